#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The source tarball of a release: OUT_DIR/daradazev-<version>.tar.gz, one
# folder daradazev-<version>/ holding exactly the files git tracks in the
# commit checked out, with the modes a tarball is expected to have
# (rw-r--r--, programs rwxr-xr-x), dated by that commit and compressed
# without a name or time of its own, so the same commit gives the same bytes.
# The version is the one project() gives in CMakeLists.txt.
# Usage: source_tarball.sh SOURCE_DIR OUT_DIR      (prints the tarball's path)
set -euo pipefail
source_dir=$1 out_dir=$2

if ! command -v git >/dev/null 2>&1; then
  echo "source_tarball.sh: git is needed to know which files belong in the tarball" >&2
  exit 1
fi
if ! git -C "$source_dir" rev-parse --verify --quiet HEAD >/dev/null 2>&1; then
  echo "source_tarball.sh: $source_dir is not a git checkout with a commit; the tarball is made from one" >&2
  exit 1
fi
version=$(git -C "$source_dir" show HEAD:CMakeLists.txt | sed -n 's/^project(daradazev VERSION \([0-9][0-9.]*\)[ )].*/\1/p')
if [ -z "$version" ]; then
  echo "source_tarball.sh: no version in the project() line of CMakeLists.txt" >&2
  exit 1
fi
if [ -n "$(git -C "$source_dir" status --porcelain --untracked-files=no)" ]; then
  echo "source_tarball.sh: warning: changes not committed are not in the tarball" >&2
fi

name=daradazev-$version
mkdir -p "$out_dir"
tarball=$out_dir/$name.tar.gz
# git's own default leaves files group-writable (tar.umask 0002).
git -C "$source_dir" -c tar.umask=0022 archive --format=tar --prefix="$name/" HEAD |
  gzip -9 -n >"$tarball.part"
mv "$tarball.part" "$tarball"
echo "$tarball"
