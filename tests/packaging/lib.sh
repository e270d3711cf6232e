# SPDX-License-Identifier: GPL-3.0-or-later
# Helpers shared by the packaging checks (sourced, bash).

failures=0

# Reports one failed expectation and carries on, so one run shows them all.
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# Ends the check: exit 1 when anything failed.
finish() {
  if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
  fi
  echo "All checks passed"
}

# A path as one single-quoted word of sh.
sh_quote() {
  local q=\'
  printf "'%s'" "${1//$q/$q\\$q$q}"
}

# Copies the installed launcher LAUNCHER to OUT with its two paths replaced:
# the data folder by DATA_DIR and the game by GAME. First checks that the
# launcher names exactly EXPECTED_DATA_DIR and EXPECTED_GAME, as installed.
relocate_launcher() {
  local launcher=$1 out=$2 data_dir=$3 game=$4 expected_data_dir=$5 expected_game=$6
  local want_data want_game
  want_data="data_dir=$(sh_quote "$expected_data_dir")"
  want_game="game=$(sh_quote "$expected_game")"
  grep -qxF -- "$want_data" "$launcher" || fail "$launcher: no line $want_data"
  grep -qxF -- "$want_game" "$launcher" || fail "$launcher: no line $want_game"
  local line
  while IFS= read -r line || [ -n "$line" ]; do
    if [ "$line" = "$want_data" ]; then
      printf 'data_dir=%s\n' "$(sh_quote "$data_dir")"
    elif [ "$line" = "$want_game" ]; then
      printf 'game=%s\n' "$(sh_quote "$game")"
    else
      printf '%s\n' "$line"
    fi
  done <"$launcher" >"$out"
  chmod +x "$out"
}

# Waits up to SECONDS for a file to appear.
wait_for_file() {
  local file=$1 seconds=$2 i
  for ((i = 0; i < seconds * 10; i++)); do
    [ -e "$file" ] && return 0
    sleep 0.1
  done
  return 1
}

# Starts COMMAND from START_DIR as a player's session would, headless, checks
# that it keeps running in EXPECTED_CWD as EXPECTED_EXE, then ends it with
# SIGTERM as a desktop session does and expects exit code 0. The caller sets
# HOME, XDG_CONFIG_HOME and XDG_RUNTIME_DIR.
# Usage: start_and_terminate NAME START_DIR EXPECTED_CWD EXPECTED_EXE COMMAND...
start_and_terminate() {
  local name=$1 start_dir=$2 expected_cwd=$3 expected_exe=$4
  shift 4
  local log
  log=$(mktemp)
  (cd "$start_dir" && QT_QPA_PLATFORM=offscreen exec "$@") >"$log" 2>&1 &
  local pid=$!
  # Give it time to load its files and show its window; it must still run.
  # On a loaded machine start-up can take a while: the game is up once it
  # has opened its single-instance socket in the runtime folder (at most a
  # minute), and then gets two seconds more to show its window.
  local i cwd="" exe=""
  for ((i = 0; i < 600; i++)); do
    kill -0 "$pid" 2>/dev/null || break
    [ -n "$(find "${XDG_RUNTIME_DIR:-/nonexistent}" -type s 2>/dev/null)" ] && break
    sleep 0.1
  done
  sleep 2
  if ! kill -0 "$pid" 2>/dev/null; then
    wait "$pid"
    fail "$name: the game ended by itself with exit code $?; its output: $(cat "$log")"
    rm -f "$log"
    return
  fi
  cwd=$(readlink "/proc/$pid/cwd")
  exe=$(readlink "/proc/$pid/exe")
  [ "$cwd" = "$(cd "$expected_cwd" && pwd -P)" ] || fail "$name: the game runs in $cwd, not $expected_cwd"
  [ "$exe" = "$expected_exe" ] || fail "$name: the running program is $exe, not $expected_exe"
  kill -TERM "$pid"
  for ((i = 0; i < 150; i++)); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null; then
    fail "$name: the game did not end within 15 s of SIGTERM"
    kill -KILL "$pid"
  fi
  wait "$pid"
  local rc=$?
  [ "$rc" -eq 0 ] || fail "$name: exit code $rc after SIGTERM, not 0; its output: $(cat "$log")"
  rm -f "$log"
}

# Makes a private home, configuration and runtime folder under DIR and
# exports them, so a game run touches nothing of the real user's.
use_private_home() {
  local dir=$1
  mkdir -p "$dir/home" "$dir/config" "$dir/runtime"
  chmod 700 "$dir/runtime"
  export HOME=$dir/home XDG_CONFIG_HOME=$dir/config XDG_RUNTIME_DIR=$dir/runtime
}
