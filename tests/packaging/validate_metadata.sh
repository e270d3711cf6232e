#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the installed desktop entry, AppStream metainfo and changelog: the
# first two pass their validators, and all agree with each other, with the
# installed files and with the version being built.
# Usage: validate_metadata.sh STAGE_DIR PREFIX LAUNCHER SOURCE_DIR
#   LAUNCHER: the installed launcher's path (e.g. /usr/games/daradazev)
set -uo pipefail
source "$(dirname "$0")/lib.sh"
stage=$1 prefix=$2 launcher=$3 source_dir=$4

desktop=$stage$prefix/share/applications/daradazev.desktop
metainfo_dir=$stage$prefix/share/metainfo
metainfo=$metainfo_dir/io.github.daradazev.Daradazev.metainfo.xml

[ -f "$desktop" ] || { echo "No desktop entry at $desktop" >&2; exit 1; }
[ -f "$metainfo" ] || { echo "No metainfo at $metainfo" >&2; exit 1; }

desktop-file-validate "$desktop" || fail "desktop-file-validate rejects the desktop entry"
appstreamcli validate --no-net --strict "$metainfo" || fail "appstreamcli rejects the metainfo"

# The value of KEY in the desktop entry's main group.
entry() {
  sed -n '/^\[Desktop Entry\]/,/^\[/p' "$desktop" | sed -n "s/^$1=//p"
}

# The menu runs the installed launcher, with no arguments.
exec_line=$(entry Exec)
[ "$exec_line" = "$launcher" ] || fail "Exec is '$exec_line', not $launcher"
[ -x "$stage$exec_line" ] || fail "Exec names $exec_line, which is not installed as a program"

[ "$(entry Type)" = Application ] || fail "Type is not Application"
[ "$(entry Name)" = Daradazev ] || fail "Name is not Daradazev"
[ "$(entry Terminal)" = false ] || fail "Terminal is not false"
case ";$(entry Categories)" in
  *";Game;"*) ;;
  *) fail "Categories do not hold Game: $(entry Categories)" ;;
esac
[ -n "$(entry Keywords)" ] || fail "no Keywords"

# The icon the entry names is in the hicolor theme, at every usual size.
icon=$(entry Icon)
[ "$icon" = daradazev ] || fail "Icon is '$icon', not daradazev"
for size in 16 22 24 32 48 64 128 256; do
  [ -f "$stage$prefix/share/icons/hicolor/${size}x$size/apps/$icon.png" ] || fail "no ${size}x$size icon"
done
[ -f "$stage$prefix/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "no scalable icon"

# The metainfo's file name is its id, and it names the desktop entry.
id=$(sed -n 's|.*<id>\(.*\)</id>.*|\1|p' "$metainfo")
[ "$id.metainfo.xml" = "$(basename "$metainfo")" ] || fail "metainfo id '$id' does not match its file name"
launchable=$(sed -n 's|.*<launchable type="desktop-id">\(.*\)</launchable>.*|\1|p' "$metainfo")
[ "$launchable" = "$(basename "$desktop")" ] || fail "metainfo launches '$launchable', not $(basename "$desktop")"
[ "$(find "$metainfo_dir" -type f | wc -l)" -eq 1 ] || fail "more than one file in $metainfo_dir"

# It names no web address: the project has none of its own yet, and a
# software centre would fetch and show whatever another's address serves.
addresses=$(grep -oE '(https?|ftp)://[^<" ]*' "$metainfo")
[ -z "$addresses" ] || fail "the metainfo names web addresses: $addresses"
grep -q '<project_license>GPL-3.0-or-later</project_license>' "$metainfo" || fail "the metainfo's project_license is not GPL-3.0-or-later"

# The README shows a picture of the source tree too.
readme_shot=$(sed -n 's|^!\[[^]]*\](\([^)]*\))$|\1|p' "$source_dir/README.md" | head -n1)
[ -n "$readme_shot" ] && [ -f "$source_dir/$readme_shot" ] || fail "the README's picture '$readme_shot' is not in the tree"

# The version it announces is the one being built, and the changelog's
# latest entry is that release, of the same day.
version=$(sed -n 's/^project(daradazev VERSION \([0-9.]*\).*/\1/p' "$source_dir/CMakeLists.txt")
grep -q "<release version=\"$version\"" "$metainfo" || fail "no release $version in the metainfo"
# Its note is in German too, as the rest of the metainfo is.
sed -n "/<release version=\"$version\"/,/<\/release>/p" "$metainfo" | grep -q '<p xml:lang="de">' ||
  fail "the release note of $version has no German text"
release_date=$(sed -n "s|.*<release version=\"$version\" date=\"\([0-9-]*\)\".*|\1|p" "$metainfo")
changelog=$stage$prefix/share/doc/daradazev/changelog.gz
if latest=$(gzip -dc "$changelog" 2>/dev/null); then
  heading=$(head -n1 <<<"$latest")
  [[ $heading =~ ^daradazev\ \(([^\)]*)\)\  ]] && [ "${BASH_REMATCH[1]}" = "$version" ] ||
    fail "the changelog's latest entry is not $version: $heading"
  trailer=$(grep -m1 '^ -- ' <<<"$latest")
  # The day as the entry writes it ("Wed, 16 Dec 2026 12:00:00 +0000").
  read -r _ entry_day entry_month entry_year _ <<<"${trailer#*>  }"
  entry_date=$(LC_ALL=C date -d "$entry_day $entry_month $entry_year" +%F 2>/dev/null)
  [ -n "$entry_date" ] && [ "$entry_date" = "$release_date" ] ||
    fail "the changelog's $version is of '${trailer#*>  }', the metainfo's of '$release_date'"
  # The manual pages name the release and its month.
  entry_month_name=$(LC_ALL=C date -d "$entry_day $entry_month $entry_year" '+%B %Y' 2>/dev/null)
  for page in man6/daradazev.6.gz man1/daradazev-pack.1.gz; do
    heading=$(gzip -dc "$stage$prefix/share/man/$page" 2>/dev/null | grep -m1 '^\.TH ')
    [[ $heading == *"\"$entry_month_name\" \"Daradazev $version\""* ]] ||
      fail "$page is not dated $entry_month_name for Daradazev $version: $heading"
  done
  # The German pages in German.
  german_months=(Januar Februar März April Mai Juni Juli August September Oktober November Dezember)
  entry_month_number=$(LC_ALL=C date -d "$entry_day $entry_month $entry_year" +%-m 2>/dev/null)
  german_month_name="${german_months[${entry_month_number:-1} - 1]} $entry_year"
  for page in de/man6/daradazev.6.gz de/man1/daradazev-pack.1.gz; do
    heading=$(gzip -dc "$stage$prefix/share/man/$page" 2>/dev/null | grep -m1 '^\.TH ')
    [[ $heading == *"\"$german_month_name\" \"Daradazev $version\""* ]] ||
      fail "$page is not dated $german_month_name for Daradazev $version: $heading"
  done
else
  fail "no readable changelog at $changelog"
fi

# Wherever the README names a version (a package's or tarball's file name),
# it is this one.
other_versions=$(grep -noE '[0-9]+\.[0-9]+\.[0-9]+' "$source_dir/README.md" | grep -v ":$version\$")
[ -z "$other_versions" ] || fail "the README names versions other than $version: $other_versions"

finish
