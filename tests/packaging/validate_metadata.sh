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

# Its screenshots are pictures kept in the source tree, of the size it says.
shots=0
while IFS='|' read -r width height address; do
  shots=$((shots + 1))
  path=${address#https://raw.githubusercontent.com/daradazev/daradazev/main/}
  if [ "$path" = "$address" ] || [ ! -f "$source_dir/$path" ]; then
    fail "screenshot $address is not a picture of the source tree"
    continue
  fi
  picture=$(file -b "$source_dir/$path")
  [[ $picture == "PNG image data, $width x $height,"* ]] ||
    fail "the metainfo gives $path as $width x $height, but it is: $picture"
done < <(sed -n 's|.*<image type="source" width="\([0-9]*\)" height="\([0-9]*\)">\(.*\)</image>.*|\1\|\2\|\3|p' "$metainfo")
[ "$shots" -gt 0 ] || fail "the metainfo shows no screenshot"
grep -q '<screenshot type="default">' "$metainfo" || fail "no default screenshot"

# The README shows a picture of the source tree too.
readme_shot=$(sed -n 's|^!\[[^]]*\](\([^)]*\))$|\1|p' "$source_dir/README.md" | head -n1)
[ -n "$readme_shot" ] && [ -f "$source_dir/$readme_shot" ] || fail "the README's picture '$readme_shot' is not in the tree"

# The version it announces is the one being built.
version=$(sed -n 's/^project(daradazev VERSION \([0-9.]*\).*/\1/p' "$source_dir/CMakeLists.txt")
grep -q "<release version=\"$version\"" "$metainfo" || fail "no release $version in the metainfo"

finish
