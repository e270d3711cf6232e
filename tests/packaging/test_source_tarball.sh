#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The source tarball as a packager gets it: made by packaging/source_tarball.sh
# from the commit checked out, it holds one folder daradazev-<version>/ with
# exactly the files git tracks, none of them group- or world-writable; and
# the unpacked tree, where no git can be reached, configures and builds with
# the tests off (only what is installed: no test is registered, Qt Test is
# not looked for, no CPack source package) and configures with them on and
# builds a test. Everything happens below WORK_DIR, which is removed at the
# end. Exits 77 where there is no git or no git checkout to make it from.
# Usage: test_source_tarball.sh SOURCE_DIR WORK_DIR GENERATOR
set -uo pipefail
source "$(dirname "$0")/lib.sh"
source_dir=$1 work=$2 generator=$3

if ! command -v git >/dev/null 2>&1; then
  echo "SKIP: git is not installed (the tarball is made from a git checkout)"
  exit 77
fi
if ! git -C "$source_dir" rev-parse --verify --quiet HEAD >/dev/null 2>&1; then
  echo "SKIP: $source_dir is not a git checkout (an unpacked tarball, say)"
  exit 77
fi

rm -rf "$work"
mkdir -p "$work"
trap 'rm -rf "$work"' EXIT

version=$(sed -n 's/^project(daradazev VERSION \([0-9.]*\).*/\1/p' "$source_dir/CMakeLists.txt")
name=daradazev-$version
tarball=$(bash "$source_dir/packaging/source_tarball.sh" "$source_dir" "$work/dist") ||
  { echo "FAIL: source_tarball.sh failed" >&2; exit 1; }
[ "$tarball" = "$work/dist/$name.tar.gz" ] || fail "the tarball is '$tarball', not $work/dist/$name.tar.gz"
[ -f "$work/dist/$name.tar.gz" ] || { echo "FAIL: no $name.tar.gz" >&2; exit 1; }
tarball=$work/dist/$name.tar.gz

# One top folder, and in it the files of the commit, no more, no fewer.
outside=$(tar -tzf "$tarball" | grep -v "^$name/" | head -n5)
[ -z "$outside" ] || fail "entries outside $name/: $outside"
tar -tzf "$tarball" | grep -v '/$' | sed "s|^$name/||" | LC_ALL=C sort >"$work/packed.txt"
git -C "$source_dir" ls-tree -r --name-only HEAD | LC_ALL=C sort >"$work/tracked.txt"
diff -u "$work/tracked.txt" "$work/packed.txt" >"$work/difference.txt" ||
  fail "the tarball does not hold exactly the tracked files:
$(head -n 40 "$work/difference.txt")"
writable=$(tar -tvzf "$tarball" | awk 'substr($1, 6, 1) == "w" || substr($1, 9, 1) == "w"' | head -n5)
[ -z "$writable" ] || fail "group- or world-writable entries: $writable"

# The same commit gives the same bytes.
sleep 1
again=$(bash "$source_dir/packaging/source_tarball.sh" "$source_dir" "$work/again")
cmp -s "$tarball" "$again" || fail "two tarballs of the same commit differ"

# Unpacked where no repository is above it, with a git that fails and tells.
mkdir -p "$work/unpacked" "$work/bin"
tar -xzf "$tarball" -C "$work/unpacked"
tree=$work/unpacked/$name
[ -f "$tree/CMakeLists.txt" ] || { echo "FAIL: no $name/CMakeLists.txt in the tarball" >&2; exit 1; }
printf '#!/bin/sh\necho "$*" >>"%s/git-calls.txt"\nexit 128\n' "$work" >"$work/bin/git"
chmod +x "$work/bin/git"
export PATH="$work/bin:$PATH" GIT_CEILING_DIRECTORIES=$work

off=$work/build-off
if cmake -S "$tree" -B "$off" -G "$generator" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >"$work/off.log" 2>&1 &&
  cmake --build "$off" --parallel "$(nproc)" >>"$work/off.log" 2>&1; then
  tests=$(ctest --test-dir "$off" -N | sed -n 's/^Total Tests: //p')
  [ "$tests" = 0 ] || fail "with BUILD_TESTING=OFF, $tests tests are registered"
  grep -q '^Qt6Test_DIR:' "$off/CMakeCache.txt" && fail "with BUILD_TESTING=OFF, Qt Test is still looked for"
  built_tests=$(find "$off" -type f -perm -u+x \( -name 'test_*' -o -name 'bench_*' -o -name '*_test' \) | head -n5)
  [ -z "$built_tests" ] || fail "with BUILD_TESTING=OFF, test programs were built: $built_tests"
  [ ! -e "$off/CPackSourceConfig.cmake" ] || fail "CPack's source package is still configured"
  DESTDIR="$work/installed" cmake --install "$off" >/dev/null 2>&1 || fail "the build with the tests off does not install"
  for program in libexec/daradazev/daradazev bin/daradazev bin/daradazev-pack; do
    [ -x "$work/installed/usr/local/$program" ] || fail "the install lacks $program"
  done
else
  fail "the unpacked tarball does not configure and build with BUILD_TESTING=OFF:
$(tail -n 30 "$work/off.log")"
fi

on=$work/build-on
if cmake -S "$tree" -B "$on" -G "$generator" -DCMAKE_BUILD_TYPE=Release >"$work/on.log" 2>&1 &&
  cmake --build "$on" --target test_line_scramble --parallel "$(nproc)" >>"$work/on.log" 2>&1; then
  tests=$(ctest --test-dir "$on" -N | sed -n 's/^Total Tests: //p')
  [ "${tests:-0}" -gt 10 ] || fail "with the tests on, only '${tests:-}' tests are registered"
else
  fail "the unpacked tarball does not configure with the tests on and build a test:
$(tail -n 30 "$work/on.log")"
fi

if [ -s "$work/git-calls.txt" ]; then
  fail "the build called git: $(head -n5 "$work/git-calls.txt")"
fi

finish
