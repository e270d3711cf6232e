#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Renders the game's pictures from their SVG sources: each picture at its own
# size and at twice that size (for high-DPI screens), and the program icon at
# the sizes of the hicolor theme. The PNGs are committed, so building the game
# needs no drawing tool; run this after changing an SVG. Needs rsvg-convert
# (Debian package librsvg2-bin).
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")/../assets"

render() {  # source width height target
  rsvg-convert --width "$2" --height "$3" --keep-aspect-ratio --format png --output "$4" "$1"
}

mkdir -p pictures
# name width height
while read -r name width height; do
  render "svg/$name.svg" "$width" "$height" "pictures/$name.png"
  render "svg/$name.svg" $((width * 2)) $((height * 2)) "pictures/$name@2x.png"
done <<'LIST'
start_normal 103 21
start_highlight 103 21
start_pressed 103 21
exit 23 26
gameplay 23 23
help 31 32
web 32 32
ok 18 18
cancel 18 18
LIST

icon=icons/hicolor/scalable/apps/daradazev.svg
for size in 16 22 24 32 48 64 128 256; do
  mkdir -p "icons/hicolor/${size}x${size}/apps"
  source=$icon
  # The smallest sizes have a simplified drawing of their own where it exists.
  [ "$size" -le 24 ] && [ -f svg/icon_small.svg ] && source=svg/icon_small.svg
  render "$source" "$size" "$size" "icons/hicolor/${size}x${size}/apps/daradazev.png"
done
