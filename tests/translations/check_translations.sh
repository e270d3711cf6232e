#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every translation is complete and current: lupdate, run over a copy of
# the sources and of each daradazev_<language>.ts, finds no text without a
# finished translation (a text added to the sources comes in unfinished, and
# is named here), none left over from texts the sources no longer have, and
# each translation keeps the placeholders (%1) of its source. The .qm the
# build made is what lrelease makes of the .ts.
# Usage: check_translations.sh LUPDATE LRELEASE SOURCE_DIR QM_DIR WORK_DIR
set -uo pipefail
lupdate=$1 lrelease=$2 source_dir=$3 qm_dir=$4 work=$5
status=0
fail() { echo "FAIL: $*" >&2; status=1; }

rm -rf "$work"
mkdir -p "$work"
trap 'rm -rf "$work"' EXIT
cp -r "$source_dir/src" "$work/src"

shopt -s nullglob
ts_files=("$source_dir"/translations/daradazev_*.ts)
[ ${#ts_files[@]} -gt 0 ] || { echo "FAIL: no translations in $source_dir/translations" >&2; exit 1; }

for ts in "${ts_files[@]}"; do
  name=$(basename "$ts" .ts)
  copy=$work/$name.ts
  cp "$ts" "$copy"
  # What the maintainer's update would do (the translators' command in the README).
  (cd "$work" && "$lupdate" -silent -locations none src -ts "$copy") || { fail "lupdate failed on $name.ts"; continue; }
  python3 - "$copy" "$name" <<'PY' || status=1
import sys, xml.etree.ElementTree as ET
path, name = sys.argv[1], sys.argv[2]
bad = 0
count = 0
for context in ET.parse(path).getroot().iter("context"):
    where = context.findtext("name")
    for message in context.iter("message"):
        count += 1
        source = "".join(message.find("source").itertext())
        translation = message.find("translation")
        text = "".join(translation.itertext()) if translation is not None else ""
        kind = translation.get("type") if translation is not None else "missing"
        short = source.strip().splitlines()[0][:70] if source.strip() else repr(source)
        if kind in ("vanished", "obsolete"):
            print(f"FAIL: {name}: [{where}] \"{short}\" is no longer in the sources: run the update and drop it", file=sys.stderr)
            bad += 1
        elif kind == "unfinished" or kind == "missing" or not text:
            print(f"FAIL: {name}: [{where}] \"{short}\" has no finished translation", file=sys.stderr)
            bad += 1
        else:
            for n in range(1, 10):
                if (f"%{n}" in source) != (f"%{n}" in text):
                    print(f"FAIL: {name}: [{where}] \"{short}\": %{n} in only one of source and translation", file=sys.stderr)
                    bad += 1
if count == 0:
    print(f"FAIL: {name}: no texts at all", file=sys.stderr)
    bad += 1
print(f"{name}: {count} texts, {bad} faults")
sys.exit(1 if bad else 0)
PY
  # The build's .qm is this .ts, compiled.
  "$lrelease" -silent "$ts" -qm "$work/$name.qm" || { fail "lrelease failed on $name.ts"; continue; }
  if [ ! -f "$qm_dir/$name.qm" ]; then
    fail "the build made no $name.qm in $qm_dir"
  elif ! cmp -s "$work/$name.qm" "$qm_dir/$name.qm"; then
    fail "$qm_dir/$name.qm is not what lrelease makes of $name.ts: rebuild"
  fi
done
[ "$status" -eq 0 ] && echo "translations complete"
exit "$status"
