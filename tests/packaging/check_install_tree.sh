#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks an installed tree against the list of what must be there, and that
# nothing else is. Usage: check_install_tree.sh STAGE_DIR MANIFEST DATA_DIR PROBE
# DATA_DIR is the game's installed data folder (e.g. /usr/share/daradazev).
# PROBE prints the settings fixed for the installed game (settings_probe.cpp).
# Each manifest line is "<kind> <path below STAGE_DIR>"; see CMakeLists.txt.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
stage=$1 manifest=$2 data_dir=$3 probe=$4

[ -d "$stage" ] || { echo "No installed tree at $stage" >&2; exit 1; }

expected=()
while read -r kind path; do
  [ -z "$kind" ] && continue
  expected+=("$path")
  file=$stage/$path
  if [ ! -f "$file" ]; then
    fail "$path is not installed"
    continue
  fi
  mode=$(stat -c %a "$file")
  case $kind in
    launcher)
      [ "$mode" = 755 ] || fail "$path has mode $mode, not 755"
      head -n1 "$file" | grep -qx '#!/bin/sh' || fail "$path does not start with #!/bin/sh"
      sh -n "$file" || fail "$path is not valid sh"
      ;;
    program | game)
      [ "$mode" = 755 ] || fail "$path has mode $mode, not 755"
      file -b "$file" | grep -q '^ELF .*executable' || fail "$path is not an ELF program: $(file -b "$file")"
      ;;
    lines:*)
      [ "$mode" = 644 ] || fail "$path has mode $mode, not 644"
      want=${kind#lines:}
      got=$(wc -l <"$file")
      [ "$got" -eq "$want" ] || fail "$path has $got lines, not $want"
      ;;
    png:*)
      size=${kind#png:}
      file -b "$file" | grep -q "^PNG image data, $size x $size," ||
        fail "$path is not a $size x $size PNG: $(file -b "$file")"
      ;;
    svg)
      grep -q '<svg' "$file" || fail "$path is not an SVG picture"
      ;;
    gzip)
      [ "$mode" = 644 ] || fail "$path has mode $mode, not 644"
      [ -s "$file" ] && gzip -t "$file" 2>/dev/null || fail "$path is not gzip-compressed"
      ;;
    man | man:*)
      # man:HEADING for a translated page, whose first section is HEADING.
      heading=NAME
      [ "$kind" = man ] || heading=${kind#man:}
      [ "$mode" = 644 ] || fail "$path has mode $mode, not 644"
      gzip -t "$file" 2>/dev/null || fail "$path is not gzip-compressed"
      # The page renders without a warning from groff, in UTF-8 as a
      # translated page's readers have it.
      warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings=all -l "$file" 2>&1 >/dev/null)
      [ -z "$warnings" ] || fail "$path renders with warnings: $warnings"
      LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$file" 2>/dev/null | grep -q "^$heading" ||
        fail "$path has no $heading section"
      # A German page breaks words by German rules. English patterns split
      # what German never splits: the diphthong ei before a consonant
      # (Leerze-ichen, gespe-ichert; ge-impft is fine), ch, ck and sch
      # (grafis-che). Narrow terminals make many breaks.
      if [[ $path == */man/de/* ]]; then
        for width in 30 35 40 45 50 60 70 80; do
          LC_ALL=C.UTF-8 MANWIDTH=$width man -l "$file" 2>/dev/null | sed 's/^ *//'
        done | awk -v page="$path" '
          broken != "" && /^[[:alpha:]]/ {
            if ((broken ~ /[ae]$/ && $0 ~ /^i[^aeioumnr]/) || (broken ~ /s$/ && $0 ~ /^ch/) || (broken ~ /c$/ && $0 ~ /^[hk]/))
              print page ": \"" broken "-" $1 "\" is broken against German rules"
          }
          { broken = "" }
          match($0, /[[:alpha:]]+\xe2\x80\x90$/) { broken = substr($0, RSTART, RLENGTH - 3) }
        ' | sort -u >"$stage.hyphenation"
        [ ! -s "$stage.hyphenation" ] || fail "$(cat "$stage.hyphenation")"
        rm -f "$stage.hyphenation"
      fi
      ;;
    qm)
      [ "$mode" = 644 ] || fail "$path has mode $mode, not 644"
      # Every compiled Qt translation starts with the same 16 bytes.
      [ "$(head -c 16 "$file" | od -An -tx1 | tr -d ' \n')" = 3cb86418caef9c95cd211cbf60a1bddd ] ||
        fail "$path is not a compiled Qt translation"
      ;;
    file)
      [ "$mode" = 644 ] || fail "$path has mode $mode, not 644"
      [ -s "$file" ] || fail "$path is empty"
      ;;
    *)
      fail "unknown kind $kind in the manifest"
      ;;
  esac
done <"$manifest"

# The game was built for this place: help file and support page in the data
# folder, as the build tree it came from fixed them.
if settings=$("$probe"); then
  for setting in "HelpFilePath=$data_dir/DARADAZEV.HLP" "WebSupportSite=file://$data_dir/support.html" \
    "DataDir=$data_dir"; do
    grep -qxF -- "$setting" <<<"$settings" || fail "the installed game's settings lack $setting: $settings"
  done
else
  fail "the settings probe $probe did not run"
fi

# Nothing installed beyond the list: no test program, library or header.
while IFS= read -r installed; do
  found=0
  for path in "${expected[@]}"; do
    [ "$path" = "$installed" ] && { found=1; break; }
  done
  [ "$found" -eq 1 ] || fail "unexpected file installed: $installed"
done < <(cd "$stage" && find . \( -type f -o -type l \) -printf '%P\n' | sort)

finish
