#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The installed game, started through its installed launcher from an ordinary
# folder: it runs in the data folder with the shipped puzzles, keeps running,
# and a SIGTERM from the session ends it with exit code 0 without writing the
# progress file.
# Usage: test_staged_game.sh STAGE_DIR DATA_DIR GAME LAUNCHER
#   DATA_DIR, GAME, LAUNCHER: installed paths (e.g. /usr/share/daradazev)
set -uo pipefail
source "$(dirname "$0")/lib.sh"
stage=$1 data_dir=$2 game=$3 launcher=$4

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
relocate_launcher "$stage$launcher" "$work/daradazev" "$stage$data_dir" "$stage$game" "$data_dir" "$game"
use_private_home "$work"
mkdir -p "$work/start"

# No progress file yet: none may appear.
start_and_terminate "first start" "$work/start" "$stage$data_dir" "$stage$game" "$work/daradazev"
written=$(find "$work" -name daradazev.ini)
[ -z "$written" ] || fail "first start: SIGTERM wrote a progress file: $written"

# A progress file from earlier games: it stays as it was, byte for byte.
printf '[Config]\r\nScrangle=17\r\nBonus=7\r\nOverall=-34\r\n' >"$XDG_CONFIG_HOME/daradazev.ini"
cp -p "$XDG_CONFIG_HOME/daradazev.ini" "$work/before.ini"
start_and_terminate "start with progress" "$work/start" "$stage$data_dir" "$stage$game" "$work/daradazev"
cmp -s "$work/before.ini" "$XDG_CONFIG_HOME/daradazev.ini" || fail "start with progress: SIGTERM changed the progress file"
[ "$(stat -c %Y "$work/before.ini")" = "$(stat -c %Y "$XDG_CONFIG_HOME/daradazev.ini")" ] ||
  fail "start with progress: SIGTERM rewrote the progress file"

finish
