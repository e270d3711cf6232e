#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the Debian package from a build tree configured with
# packaging/debian_settings.cmake whose installed files are built: the same
# bytes whoever builds it, whenever, under whatever umask.
#  - Dates: every file in the package carries SOURCE_DATE_EPOCH; unset, it is
#    the date of the changelog's latest entry, the release's.
#  - Modes: CPack takes the modes of the archive members it writes from the
#    files it makes on disk, so a umask of 002 would give group-writable
#    members; the folders come from the install (see CMakeLists.txt).
# Usage: make_deb.sh SOURCE_DIR BUILD_DIR      (prints the package's path)
set -euo pipefail
source_dir=$1 build_dir=$2

if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l "$source_dir/packaging/changelog" -S Timestamp)
  export SOURCE_DATE_EPOCH
fi
umask 022
rm -f "$build_dir"/daradazev_*.deb
(cd "$build_dir" && cpack -G DEB >/dev/null)
ls "$build_dir"/daradazev_*.deb
