#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What plain ./run builds (GAME_TARGETS in ./run) holds every language's
# puzzle pack: a player who only ever plays from ./run gets the pack of
# their language. Asks the build system what building those targets would
# run, so nothing is rebuilt. Usage: SOURCE_DIR BUILD_DIR NINJA
set -uo pipefail
source_dir=$1 build_dir=$2 ninja=$3

line=$(grep -E '^GAME_TARGETS=\(' "$source_dir/run") || { echo "FAIL: no GAME_TARGETS in ./run" >&2; exit 1; }
eval "$line"
commands=$("$ninja" -C "$build_dir" -t commands "${GAME_TARGETS[@]}") || { echo "FAIL: ninja cannot list the commands of ${GAME_TARGETS[*]}" >&2; exit 1; }

status=0
packs=0
# A pack's sources: data/daily.txt (English), data/<language>/daily.txt.
for daily in "$source_dir"/data/daily.txt "$source_dir"/data/*/daily.txt; do
  [ -f "$daily" ] || continue
  packs=$((packs + 1))
  if ! grep -E -- " build( --language [a-z]+)? $daily " <<<"$commands" >/dev/null; then
    echo "FAIL: ./run (${GAME_TARGETS[*]}) does not build the pack of $daily" >&2
    status=1
  fi
done
[ "$packs" -ge 2 ] || { echo "FAIL: found $packs packs, expected the English and the German one" >&2; status=1; }
[ $status -eq 0 ] && echo "./run builds all $packs packs: ${GAME_TARGETS[*]}"
exit $status
