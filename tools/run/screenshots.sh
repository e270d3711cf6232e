# SPDX-License-Identifier: GPL-3.0-or-later
# ./run screenshots: pictures of the main window (before the first round, in
# a round, in the bonus round) into docs/screenshots/, taken with the real
# puzzle pack. Sourced by ./run (ROOT, BUILD_DIR, configure_and_build).

configure_and_build
tool="$BUILD_DIR/tests/windows/daradazev_screenshots"
pack="$BUILD_DIR/gamedata"
if [ ! -x "$tool" ] || [ ! -f "$pack/daily_encrypt.dat" ]; then
  echo "The screenshot tool or the puzzle pack is missing from $BUILD_DIR." >&2
  exit 1
fi

out="$ROOT/docs/screenshots"
mkdir -p "$out"
# The tool plays a little: keep the player's own progress file out of it.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

take() {
  (cd "$pack" && XDG_CONFIG_HOME="$scratch" "$@" "$tool" "$out")
}

if command -v xvfb-run >/dev/null 2>&1; then
  take env QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1024x768x24" ||
    take env QT_QPA_PLATFORM=offscreen
else
  take env QT_QPA_PLATFORM=offscreen
fi
