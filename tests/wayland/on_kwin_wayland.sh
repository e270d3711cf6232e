#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a test program as a native Wayland client of KDE Plasma's compositor,
# kwin_wayland, headless on a virtual output of its own:
#   on_kwin_wayland.sh [--xwayland] [--nested] PROGRAM [ARGUMENT...]
# kwin runs on a session bus of its own (the program reaches kwin's
# scripting interface there), in a runtime folder and a home of its own,
# without Xwayland. With --xwayland, kwin starts its X server and the
# program runs as an X11 client of it (DARADAZEV_TEST_PLATFORM=xcb), as the
# game does on a Plasma desktop where Qt's Wayland plugin is not installed.
# With --nested, kwin runs in a window of an X session (a private Xvfb),
# as kwin_wayland --x11-display does, instead of on a virtual output.
# Exits 77 (skipped) when kwin_wayland or dbus-daemon (or, nested, Xvfb) is
# not installed, or when kwin_wayland cannot start on this machine.
set -eu
xwayland=no
nested=no
while [ $# -gt 0 ]; do
  case "$1" in
    --xwayland) xwayland=yes; shift ;;
    --nested) nested=yes; shift ;;
    *) break ;;
  esac
done

. "$(dirname "$0")/../harness/desktop_session.sh"
work=$(mktemp -d)
bus=
server=
finish() {
  # kwin leads a process group of its own, with whatever it started.
  stop_group "$work/kwin.group" 5
  [ -n "$bus" ] && kill "$bus" 2>/dev/null || true
  [ -n "$server" ] && kill "$server" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap finish EXIT
trap 'exit 1' INT TERM HUP

# Without them the test cannot be made here: CTest's skip code, and why.
tools="kwin_wayland dbus-daemon"
[ "$nested" = yes ] && tools="$tools Xvfb"
for tool in $tools; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIP: $tool is not installed (./run test installs it)"
    exit 77
  fi
done
kwin=$(command -v kwin_wayland)

mkdir -m 700 "$work/home" "$work/runtime"

# Nested: the X session kwin runs in, on a display it picks itself.
backend="--virtual"
if [ "$nested" = yes ]; then
  Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$work/x-display" 2>"$work/server.log" &
  server=$!
  if ! await_file "$work/x-display" "$server" 30; then
    echo "on_kwin_wayland.sh: Xvfb did not start" >&2
    cat "$work/server.log" >&2
    exit 1
  fi
  backend="--x11-display=:$(cat "$work/x-display")"
fi

# A session bus of their own, with no services to start: nothing outlives
# the test.
write_bus_config "$work/session.conf" "unix:path=$work/runtime/bus"
dbus-daemon --config-file="$work/session.conf" --nofork --nopidfile --print-address=3 \
  3>"$work/bus.address" 2>"$work/bus.log" &
bus=$!
if ! await_file "$work/bus.address" "$bus" 30; then
  echo "on_kwin_wayland.sh: the session bus did not start" >&2
  cat "$work/bus.log" >&2
  exit 1
fi
DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/bus.address")
export DBUS_SESSION_BUS_ADDRESS

# Debian gives kwin_wayland a file capability (to raise its own limits).
# Where the process may not hold it (a container's bounding set), starting
# the file fails with "Operation not permitted"; started through its ELF
# interpreter it runs without the capability, which kwin does not need here.
loader=$(file -L -b "$kwin" 2>/dev/null | sed -n 's/.*interpreter \([^,]*\),.*/\1/p')
[ -n "$loader" ] && [ -x "$loader" ] || loader=

# Its own Qt platform (not the one the tests set), in the C locale, with no
# display of the caller's. With Xwayland, kwin picks the X display itself
# and hands it to the programs it starts once Xwayland is up: a small one
# of ours writes it down.
socket=daradazev-kwin
if [ "$xwayland" = yes ]; then
  cat >"$work/tell-display.sh" <<'TELL'
#!/bin/sh
printf '%s\n' "$DISPLAY" >"$(dirname "$0")/display.new" && mv "$(dirname "$0")/display.new" "$(dirname "$0")/display"
TELL
  chmod 700 "$work/tell-display.sh"
fi
(
  unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM QT_SCALE_FACTOR XAUTHORITY
  # kwin's own arguments in place of the program's, in this subshell alone.
  if [ "$xwayland" = yes ]; then set -- --xwayland "$work/tell-display.sh"; else set --; fi
  HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share" \
    XDG_CACHE_HOME="$work/home/.cache" XDG_RUNTIME_DIR="$work/runtime" LC_ALL=C KWIN_FORCE_OWN_QPA=1 \
    exec setsid sh -c 'echo $$ >"$1/kwin.group"; shift; exec "$@"' sh "$work" \
    $loader "$kwin" "$backend" --width 1280 --height 1024 --no-lockscreen --no-global-shortcuts \
    --no-kactivities --socket "$socket" "$@"
) >"$work/kwin.log" 2>&1 &
kwin_job=$!
tries=0
while [ ! -S "$work/runtime/$socket" ]; do
  tries=$((tries + 1))
  if ! kill -0 "$kwin_job" 2>/dev/null; then
    echo "SKIP: kwin_wayland could not start headless here: $(tail -n 5 "$work/kwin.log" | tr '\n' ' ')"
    exit 77
  fi
  if [ "$tries" -gt 600 ]; then
    echo "on_kwin_wayland.sh: kwin_wayland did not open its socket within a minute" >&2
    tail -n 20 "$work/kwin.log" >&2
    exit 1
  fi
  sleep 0.1
done
if [ "$xwayland" = yes ] && ! await_file "$work/display" "$kwin_job" 60; then
  echo "on_kwin_wayland.sh: kwin_wayland started no Xwayland within a minute" >&2
  tail -n 20 "$work/kwin.log" >&2
  exit 1
fi

# In a build with AddressSanitizer: libxkbcommon copies the keymap's names
# with strndup from buffers that are not NUL-terminated, as strndup allows,
# and strict string checks take that for an overflow. And allocations that
# the libraries below Qt's Wayland plugin keep to the end (which the leak
# suppressions name) are recorded with whole call stacks: the quick unwinder
# stops at the first library built without frame pointers, short of the
# library that made them, and reports them as leaks of Qt's.
if [ -n "${ASAN_OPTIONS:-}" ]; then
  ASAN_OPTIONS="$ASAN_OPTIONS:strict_string_checks=0:fast_unwind_on_malloc=0"
  export ASAN_OPTIONS
fi
status=0
(
  unset DISPLAY XAUTHORITY QT_SCALE_FACTOR
  if [ "$xwayland" = yes ]; then
    DISPLAY=$(cat "$work/display") QT_QPA_PLATFORM=xcb DARADAZEV_TEST_PLATFORM=xcb
    export DISPLAY QT_QPA_PLATFORM DARADAZEV_TEST_PLATFORM
  else
    QT_QPA_PLATFORM=wayland
    export QT_QPA_PLATFORM
  fi
  # Nested, the X display kwin's window is on: a test may type there as a
  # player does, through kwin's own input (xdotool).
  if [ "$nested" = yes ]; then
    DARADAZEV_TEST_NESTED_DISPLAY=":$(cat "$work/x-display")"
    export DARADAZEV_TEST_NESTED_DISPLAY
  fi
  XDG_RUNTIME_DIR="$work/runtime" WAYLAND_DISPLAY="$socket" exec "$@"
) || status=$?
if [ "$status" -ne 0 ] && [ "$status" -ne 77 ]; then
  echo "on_kwin_wayland.sh: what kwin_wayland said:" >&2
  tail -n 20 "$work/kwin.log" >&2
fi
exit "$status"
