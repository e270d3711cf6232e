#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The layers of the tree, checked on its includes:
#  - the puzzle data, the rules, the profile file and the basics shared with
#    the pack tool are plain C++: no Qt;
#  - the rules reach the puzzle data, never a window or a platform service;
#  - our platform stand-ins know nothing of the game;
#  - the controls need no desktop service.
set -u
root=${1:?usage: check_layers.sh <source root>}
cd "$root" || exit 2
status=0

forbid() {  # forbid <what> <regex> <folder>...
  local what=$1 regex=$2
  shift 2
  local hits
  hits=$(grep -rnE "$regex" "$@" --include='*.h' --include='*.cpp' || true)
  if [ -n "$hits" ]; then
    echo "$what:"
    echo "$hits"
    status=1
  fi
}

qt='^[[:space:]]*#[[:space:]]*include[[:space:]]*<Q'
game='^[[:space:]]*#[[:space:]]*include[[:space:]]*"(puzzle|rules|windows|shell)/'
# The desktop services, one folder a concern.
desktop='(services|x11|activation|single_copy|icon|help|language|wayland|display)'

forbid "Qt in the puzzle data" "$qt" src/puzzle
forbid "Qt in the rules" "$qt" src/rules
forbid "Qt in the profile file" "$qt" src/platform/profile
forbid "Qt in the basics" "$qt" src/platform/basics
forbid "the basics reach other platform parts" \
  '^[[:space:]]*#[[:space:]]*include[[:space:]]*"platform/(profile|controls|'"$desktop"')/' src/platform/basics
forbid "the rules reach past the puzzle data" \
  '^[[:space:]]*#[[:space:]]*include[[:space:]]*"(windows|shell|platform)/' src/rules
forbid "the puzzle data reaches past the profile file" \
  '^[[:space:]]*#[[:space:]]*include[[:space:]]*"(rules|windows|shell|platform/(controls|'"$desktop"'))/' src/puzzle
forbid "the platform layer knows the game" "$game" src/platform
forbid "the profile file reaches other platform parts" \
  '^[[:space:]]*#[[:space:]]*include[[:space:]]*"platform/(controls|'"$desktop"')/' src/platform/profile
forbid "the controls reach the desktop services" \
  '^[[:space:]]*#[[:space:]]*include[[:space:]]*"platform/'"$desktop"'/' src/platform/controls

[ "$status" -eq 0 ] && echo "layers kept"
exit "$status"
