#!/usr/bin/env bash
# Checks the installed desktop entry and AppStream metainfo: both pass their
# validators, and they agree with each other and with the installed files.
# Usage: validate_metadata.sh STAGE_DIR PREFIX SOURCE_DIR
set -uo pipefail
source "$(dirname "$0")/lib.sh"
stage=$1 prefix=$2 source_dir=$3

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
[ "$exec_line" = "$prefix/bin/daradazev" ] || fail "Exec is '$exec_line', not $prefix/bin/daradazev"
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

# Its screenshot is the one kept in the source tree, and it is a real picture.
shot=$(sed -n 's|.*<image[^>]*>\(.*\)</image>.*|\1|p' "$metainfo")
case $shot in
  https://*/docs/screenshots/main-round.png) ;;
  *) fail "screenshot address '$shot' does not point at docs/screenshots/main-round.png" ;;
esac
if [ -f "$source_dir/docs/screenshots/main-round.png" ]; then
  picture=$(file -b "$source_dir/docs/screenshots/main-round.png")
  width=$(sed -n 's|.*<image[^>]* width="\([0-9]*\)".*|\1|p' "$metainfo")
  height=$(sed -n 's|.*<image[^>]* height="\([0-9]*\)".*|\1|p' "$metainfo")
  [[ $picture == "PNG image data, $width x $height,"* ]] ||
    fail "the metainfo gives the screenshot as $width x $height, but it is: $picture"
else
  echo "note: docs/screenshots/main-round.png is not in the source tree yet" >&2
fi

# The version it announces is the one being built.
version=$(sed -n 's/^project(daradazev VERSION \([0-9.]*\).*/\1/p' "$source_dir/CMakeLists.txt")
grep -q "<release version=\"$version\"" "$metainfo" || fail "no release $version in the metainfo"

finish
