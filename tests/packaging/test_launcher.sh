#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The launcher's choice of folder: the game's data folder, unless the folder it
# is started from holds its own daily_encrypt.dat. The game is a stand-in that
# records where and how it was started.
# Usage: test_launcher.sh INSTALLED_LAUNCHER DATA_DIR GAME ODD_LAUNCHER ODD_DATA_DIR ODD_GAME
#   INSTALLED_LAUNCHER  the launcher as installed, naming DATA_DIR and GAME
#   ODD_LAUNCHER        a launcher made from the same template for a data folder
#                       and game path full of characters sh would misread
set -uo pipefail
source "$(dirname "$0")/lib.sh"
installed_launcher=$1 installed_data_dir=$2 installed_game=$3
odd_launcher=$4 odd_data_dir=$5 odd_game=$6

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LAUNCHER_TEST_RECORD=$work/record

# The stand-in game: where it runs, how many arguments it got, its process id,
# its last argument.
write_fake_game() {
  mkdir -p "$(dirname "$1")"
  cat >"$1" <<'GAME'
#!/bin/sh
for last in "$@"; do :; done
printf '%s\n%s\n%s\n%s\n' "$(pwd -P)" "$#" "$$" "${last-}" >"$LAUNCHER_TEST_RECORD"
exit 7
GAME
  chmod +x "$1"
}

# Runs LAUNCHER from START_DIR with a few arguments and checks that the game
# ran in EXPECTED_DIR, got the same arguments (the round length is one, and a
# blank inside one must not split it), replaced the launcher's process, and
# that its exit code came back.
expect_start() {
  local name=$1 launcher=$2 start_dir=$3 expected_dir=$4
  rm -f "$LAUNCHER_TEST_RECORD"
  (cd "$start_dir" && exec "$launcher" --fullscreen "two words") &
  local pid=$!
  wait "$pid"
  local rc=$?
  [ "$rc" -eq 7 ] || fail "$name: exit code $rc, not the game's 7"
  if [ ! -f "$LAUNCHER_TEST_RECORD" ]; then
    fail "$name: the game did not start"
    return
  fi
  local where argc game_pid last
  { read -r where; read -r argc; read -r game_pid; read -r last; } <"$LAUNCHER_TEST_RECORD"
  expected_dir=$(cd "$expected_dir" && pwd -P)
  [ "$where" = "$expected_dir" ] || fail "$name: the game ran in $where, not $expected_dir"
  [ "$argc" = 2 ] || fail "$name: the game got $argc arguments, not the launcher's 2"
  [ "$last" = "two words" ] || fail "$name: the game's last argument is '$last', not 'two words'"
  [ "$game_pid" = "$pid" ] || fail "$name: the game runs as process $game_pid, not in the launcher's $pid (no exec)"
}

# The installed launcher, moved into the work folder.
data_dir=$work/usr/share/daradazev
game=$work/usr/libexec/daradazev/daradazev
mkdir -p "$data_dir"
write_fake_game "$game"
relocate_launcher "$installed_launcher" "$work/launcher" "$data_dir" "$game" \
  "$installed_data_dir" "$installed_game"
launcher=$work/launcher

# Table: case name | what the starting folder holds | where the game must run.
cases=(
  "plain folder|nothing|data"
  "folder with its own pack|daily_encrypt.dat|here"
  "folder with only a bonus file|bonus_encrypt.dat|data"
  "daily_encrypt.dat is a folder|daily_encrypt.dat/|data"
  "daily_encrypt.dat links to a pack elsewhere|link to a file|here"
  "daily_encrypt.dat is a dangling link|dangling link|data"
  "pack folder named with blanks, quotes and \$|daily_encrypt.dat|here"
)
i=0
for row in "${cases[@]}"; do
  IFS='|' read -r name holds expected <<<"$row"
  i=$((i + 1))
  start=$work/start$i
  [[ $name == *blanks* ]] && start="$work/my pack's \$HOME \`x\`"
  mkdir -p "$start"
  case $holds in
    nothing) ;;
    daily_encrypt.dat | bonus_encrypt.dat) echo x >"$start/$holds" ;;
    daily_encrypt.dat/) mkdir "$start/daily_encrypt.dat" ;;
    "link to a file") echo x >"$work/elsewhere.dat" && ln -s "$work/elsewhere.dat" "$start/daily_encrypt.dat" ;;
    "dangling link") ln -s "$work/missing.dat" "$start/daily_encrypt.dat" ;;
  esac
  if [ "$expected" = data ]; then
    expect_start "$name" "$launcher" "$start" "$data_dir"
  else
    expect_start "$name" "$launcher" "$start" "$start"
  fi
done

# Started from the data folder itself.
expect_start "started in the data folder" "$launcher" "$data_dir" "$data_dir"

# A missing data folder: a clear message, exit code 1, and no game.
rm -rf "$data_dir"
rm -f "$LAUNCHER_TEST_RECORD"
message=$(cd "$work" && "$launcher" 2>&1 >/dev/null)
rc=$?
[ "$rc" -eq 1 ] || fail "missing data folder: exit code $rc, not 1"
[[ $message == *"$data_dir"* ]] || fail "missing data folder: the message does not name it: $message"
[ ! -e "$LAUNCHER_TEST_RECORD" ] || fail "missing data folder: the game was started anyway"

# Paths full of characters that sh would misread are taken literally.
mkdir -p "$odd_data_dir"
write_fake_game "$odd_game"
mkdir -p "$work/odd start"
expect_start "data folder and game with odd characters" "$odd_launcher" "$work/odd start" "$odd_data_dir"

finish
