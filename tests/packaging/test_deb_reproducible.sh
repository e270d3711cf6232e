#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package, made by packaging/make_deb.sh from a build tree
# configured as the package's, without SOURCE_DATE_EPOCH: under umask 002
# and 022 it comes out byte for byte the same; no folder or file in it and
# none of its three archive members is group- or world-writable; and every
# file in it is dated the changelog's latest entry. Works below WORK_DIR,
# which is removed at the end. Exits 77 where Debian's packaging tools are
# missing.
# Usage: test_deb_reproducible.sh SOURCE_DIR BUILD_DIR WORK_DIR
set -uo pipefail
source "$(dirname "$0")/lib.sh"
source_dir=$1 build_dir=$2 work=$3

for tool in cpack dpkg-deb dpkg-parsechangelog dpkg-shlibdeps ar; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIP: $tool is not installed (./run test installs dpkg-dev and binutils)"
    exit 77
  fi
done

rm -rf "$work"
mkdir -p "$work"
trap 'rm -rf "$work"' EXIT
unset SOURCE_DATE_EPOCH

for mask in 002 022; do
  deb=$( (umask "$mask" && bash "$source_dir/packaging/make_deb.sh" "$source_dir" "$build_dir") 2>"$work/$mask.log") ||
    { echo "FAIL: make_deb.sh under umask $mask: $(tail -n 20 "$work/$mask.log")" >&2; exit 1; }
  cp "$deb" "$work/$mask.deb"
done
# The same bytes need looking into once: the package under umask 002, where
# group-writable modes would come from.
checked_masks="002"
cmp -s "$work/002.deb" "$work/022.deb" || {
  fail "the package made under umask 002 differs from the one under 022"
  checked_masks="002 022"
}

for mask in $checked_masks; do
  deb=$work/$mask.deb
  # ar: "rw-r--r-- 0/0 4 Jan  1 00:00 1970 debian-binary"
  members=$(ar tv "$deb")
  [ "$(wc -l <<<"$members")" -eq 3 ] || fail "umask $mask: not three archive members: $members"
  writable=$(awk 'substr($1, 5, 1) == "w" || substr($1, 8, 1) == "w"' <<<"$members")
  [ -z "$writable" ] || fail "umask $mask: group- or world-writable archive members: $writable"
  for part in control data; do
    mkdir -p "$work/$mask-$part"
    if [ "$part" = control ]; then
      dpkg-deb --ctrl-tarfile "$deb" >"$work/$mask-$part.tar"
    else
      dpkg-deb --fsys-tarfile "$deb" >"$work/$mask-$part.tar"
    fi
    listing=$(TZ=UTC tar -tv --full-time -f "$work/$mask-$part.tar")
    [ -n "$listing" ] || fail "umask $mask: the $part archive is empty"
    writable=$(awk 'substr($1, 6, 1) == "w" || substr($1, 9, 1) == "w"' <<<"$listing")
    [ -z "$writable" ] || fail "umask $mask: group- or world-writable entries in the $part archive:
$(head -n 20 <<<"$writable")"
    if [ "$part" = data ]; then
      release=$(dpkg-parsechangelog -l "$source_dir/packaging/changelog" -S Timestamp)
      expected=$(TZ=UTC date -d "@$release" '+%F %T')
      dates=$(awk '{ print $4 " " $5 }' <<<"$listing" | sort -u)
      [ "$dates" = "$expected" ] || fail "umask $mask: the files are not all dated $expected (the changelog's): $dates"
    fi
  done
done

finish
