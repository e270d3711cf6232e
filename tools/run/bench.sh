# SPDX-License-Identifier: GPL-3.0-or-later
# ./run bench [--quick]
# Builds the game and the benchmarks under bench/ in their own Release-like
# build folder and prints every figure beside its target. Start-up, memory
# and wake-ups are measured on the real game binary from outside, on a
# private X server, against an empty Qt window measured in the same run.
# --quick takes fewer runs (a rough look, not figures to quote).
BENCH_BUILD=${DARADAZEV_BENCH_BUILD_DIR:-$ROOT/build-bench}
STARTUP_RUNS=11
IDLE_RUNS=3
IDLE_SECONDS=10
CLOCK_TICKS=60
if [ "${1:-}" = "--quick" ]; then
  STARTUP_RUNS=5
  IDLE_RUNS=1
  IDLE_SECONDS=5
  CLOCK_TICKS=10
fi

cmake -S "$ROOT" -B "$BENCH_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BENCH_BUILD" --parallel "$(nproc)" --target \
  daradazev daradazev_puzzle_pack bench_puzzle bench_empty_window bench_one_line_window bench_startup bench_clock

gamedata="$BENCH_BUILD/gamedata"
scratch=$(mktemp -d "${TMPDIR:-/tmp}/daradazev-bench.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
# The game keeps its progress here; the player's own file is never touched.
export XDG_CONFIG_HOME="$scratch/config"
mkdir -p "$XDG_CONFIG_HOME"
# A session's private runtime folder, where the game's window hand-over lives.
export XDG_RUNTIME_DIR="$scratch/runtime"
mkdir -m 0700 -p "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM
xserver=(xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp")

echo "== Puzzle data (bench/puzzle)"
"$BENCH_BUILD/bench/puzzle/bench_puzzle" | awk '
  { print "  " $0 }
  /^EnDeCrypt of all/ { lines = $4; us = $(NF-2) + 0
    printf "    per line: %.1f ns\n", us * 1000 / lines }
  /^SaveProgress/ { us = $(NF-2) + 0
    printf "    per line written ([Config] and its three keys): %.1f us\n", us / 4 }'

echo "== Start-up, memory and wake-ups (real game, empty Qt window as the floor)"
"${xserver[@]}" "$BENCH_BUILD/bench/startup/bench_startup" \
  --floor "$BENCH_BUILD/bench/startup/bench_empty_window" \
  --text-floor "$BENCH_BUILD/bench/startup/bench_one_line_window" \
  --game "$BENCH_BUILD/src/shell/daradazev" \
  --dir "$gamedata" --runs "$STARTUP_RUNS" --idle-runs "$IDLE_RUNS" --idle-seconds "$IDLE_SECONDS"

echo "== Clock (bench/clock: the main window's own tick handling)"
(cd "$gamedata" && "${xserver[@]}" "$BENCH_BUILD/bench/clock/bench_clock" "$CLOCK_TICKS")
