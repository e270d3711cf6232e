#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a test program on a private X server (Xvfb) under a window manager
# that frames and places windows as a desktop's does:
#   on_x11.sh [--wm twm|kwin|xfwm4] [--scale N] [--screen WxH] [--dpi N]
#             PROGRAM [ARGUMENT...]
# twm by default; kwin_x11 (KDE Plasma's, compositing off as Xvfb has no
# GL) and xfwm4 (Xfce's) each in a session bus of their own. At scale 2 the
# screen has twice the pixels and Qt draws everything twice as large.
# --screen gives the screen's size instead; --dpi sets Xft.dpi on the
# server, as GNOME's Large Text and KDE's font DPI do.
# Exits 77 (skipped) when Xvfb or the window manager is not installed.
set -eu
manager_name=twm
scale=1
screen=
dpi=
while [ $# -gt 0 ]; do
  case "$1" in
    --wm) manager_name=$2; shift 2 ;;
    --scale) scale=$2; shift 2 ;;
    --screen) screen=$2; shift 2 ;;
    --dpi) dpi=$2; shift 2 ;;
    *) break ;;
  esac
done
case "$manager_name" in
  twm) manager_program=twm ;;
  kwin) manager_program=kwin_x11 ;;
  xfwm4) manager_program=xfwm4 ;;
  *) echo "on_x11.sh: unknown window manager $manager_name" >&2; exit 2 ;;
esac

. "$(dirname "$0")/../harness/desktop_session.sh"
work=$(mktemp -d)
server=
manager=
finish() {
  # The window manager leads a process group of its own, with the session
  # bus it runs on and what that bus started for it (xfconfd): all go.
  stop_group "$work/manager.group" 2
  [ -n "$manager" ] && kill "$manager" 2>/dev/null || true
  [ -n "$server" ] && kill "$server" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap finish EXIT
# Without them the test cannot be made here: CTest's skip code, and why.
tools="Xvfb $manager_program"
[ -n "$dpi" ] && tools="$tools xprop"
for tool in $tools; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIP: $tool is not installed (./run test installs it)"
    exit 77
  fi
done
if [ "$manager_name" != twm ] && ! command -v dbus-run-session >/dev/null 2>&1; then
  echo "SKIP: dbus-run-session is not installed (./run test installs dbus-daemon)"
  exit 77
fi

# The server picks a free display itself and writes its number once ready.
# Big enough for the main window and its frame at either scale.
width=$((1280 * scale))
height=$((1024 * scale))
[ -n "$screen" ] || screen="${width}x${height}"
# A server resets, forgetting the resources set on it, each time its last
# client leaves: with Xft.dpi to keep, it does not.
keep=
[ -n "$dpi" ] && keep=-noreset
Xvfb -displayfd 3 -screen 0 "${screen}x24" $keep -nolisten tcp 3>"$work/display" 2>"$work/server.log" &
server=$!
if ! await_file "$work/display" "$server" 30; then
  echo "on_x11.sh: Xvfb did not start" >&2
  cat "$work/server.log" >&2
  exit 1
fi
DISPLAY=":$(cat "$work/display")"
export DISPLAY
# Before any client reads the server's resources.
if [ -n "$dpi" ]; then
  xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "Xft.dpi:	$dpi
"
fi

# Each window manager with settings of its own, in an empty home, in the C
# locale, whose fonts the bare server has.
mkdir -m 700 "$work/home" "$work/runtime"
# A session bus of their own (xfwm4 has it start its settings daemon).
write_bus_config "$work/session.conf" "unix:dir=$work/runtime" services
case "$manager_name" in
  twm)
    # It places every window itself: left to the user, a window without a
    # position of its own would hold the server grabbed until somebody
    # clicks.
    cat >"$work/home/.twmrc" <<'SETTINGS'
RandomPlacement
UsePPosition "on"
SETTINGS
    HOME="$work/home" LC_ALL=C twm >"$work/manager.log" 2>&1 &
    ;;
  kwin)
    HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_RUNTIME_DIR="$work/runtime" LC_ALL=C \
      KWIN_COMPOSE=N QT_QPA_PLATFORM=xcb setsid sh -c 'echo $$ >"$1/manager.group"; exec dbus-run-session --config-file="$1/session.conf" -- kwin_x11' \
      sh "$work" >"$work/manager.log" 2>&1 &
    ;;
  xfwm4)
    HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_RUNTIME_DIR="$work/runtime" LC_ALL=C \
      setsid sh -c 'echo $$ >"$1/manager.group"; exec dbus-run-session --config-file="$1/session.conf" -- xfwm4 --compositor=off' \
      sh "$work" >"$work/manager.log" 2>&1 &
    ;;
esac
manager=$!

# In a build with AddressSanitizer: libxkbcommon-x11 copies the keymap's
# names with strndup from buffers that are not NUL-terminated, as strndup
# allows, and strict string checks take that for an overflow.
if [ -n "${ASAN_OPTIONS:-}" ]; then
  ASAN_OPTIONS="$ASAN_OPTIONS:strict_string_checks=0"
  export ASAN_OPTIONS
fi
DARADAZEV_TEST_WM=$manager_name
export DARADAZEV_TEST_WM
status=0
if [ "$scale" = 1 ]; then
  QT_QPA_PLATFORM=xcb "$@" || status=$?
else
  QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR="$scale" "$@" || status=$?
fi
if [ "$status" -ne 0 ] && [ "$status" -ne 77 ]; then
  echo "on_x11.sh: what $manager_name said:" >&2
  tail -n 20 "$work/manager.log" >&2
fi
exit "$status"
