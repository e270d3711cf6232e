#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a test program on a private X server (Xvfb) under a window manager
# (twm) that frames and places windows as a desktop's does:
#   on_x11.sh PROGRAM [ARGUMENT...]
# Exits 77 (skipped) when Xvfb or twm is not installed.
set -eu
work=$(mktemp -d)
server=
manager=
finish() {
  [ -n "$manager" ] && kill "$manager" 2>/dev/null || true
  [ -n "$server" ] && kill "$server" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap finish EXIT
# Without them the test cannot be made here: CTest's skip code, and why.
for tool in Xvfb twm; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIP: $tool is not installed (./run test installs it)"
    exit 77
  fi
done

# The server picks a free display itself and writes its number once ready.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/server.log" &
server=$!
tries=0
while [ ! -s "$work/display" ]; do
  tries=$((tries + 1))
  if [ "$tries" -gt 300 ] || ! kill -0 "$server" 2>/dev/null; then
    echo "on_x11.sh: Xvfb did not start" >&2
    cat "$work/server.log" >&2
    exit 1
  fi
  sleep 0.1
done
DISPLAY=":$(cat "$work/display")"
export DISPLAY

# twm with settings of its own (in an empty home), in the C locale, whose
# fonts the bare server has. It places every window itself: left to the
# user, a window without a position of its own would hold the server
# grabbed until somebody clicks.
cat >"$work/.twmrc" <<'SETTINGS'
RandomPlacement
UsePPosition "on"
SETTINGS
HOME="$work" LC_ALL=C twm >"$work/twm.log" 2>&1 &
manager=$!

# In a build with AddressSanitizer: libxkbcommon-x11 copies the keymap's
# names with strndup from buffers that are not NUL-terminated, as strndup
# allows, and strict string checks take that for an overflow.
if [ -n "${ASAN_OPTIONS:-}" ]; then
  ASAN_OPTIONS="$ASAN_OPTIONS:strict_string_checks=0"
  export ASAN_OPTIONS
fi
QT_QPA_PLATFORM=xcb "$@"
