#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the game as the Debian package is built (packaging/debian_settings.cmake)
# in its own build tree, then installs it into a fresh staging folder.
# Usage: stage_install.sh SOURCE_DIR BUILD_DIR STAGE_DIR GENERATOR BUILD_TYPE
set -euo pipefail
source_dir=$1 build_dir=$2 stage_dir=$3 generator=$4 build_type=$5

cmake -C "$source_dir/packaging/debian_settings.cmake" -S "$source_dir" -B "$build_dir" -G "$generator" \
  -DCMAKE_BUILD_TYPE="$build_type" >/dev/null
# Only what gets installed, and the probe that tells this tree's settings:
# the tests of this second tree are never run.
cmake --build "$build_dir" --target daradazev_install_payload daradazev_settings_probe --parallel "$(nproc)"
rm -rf "$stage_dir"
DESTDIR="$stage_dir" cmake --install "$build_dir" >/dev/null
echo "Installed into $stage_dir:"
(cd "$stage_dir" && find . -type f -o -type l | sort)
