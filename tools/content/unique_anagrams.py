#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Helps a puzzle author pick daily answers that have exactly one solution.

Reads words (one per line, any case) from the arguments or stdin and says
for each whether it is a lower-case entry of the word list and whether any
other lower-case entry is an anagram of it. Entries with an apostrophe or a
capital letter (proper nouns) do not count as words, so the game never has
to reject a real word a player found.

    tools/content/unique_anagrams.py plate crane ...
    tools/content/unique_anagrams.py --ok < candidates.txt   # print good ones only
"""
import sys
from collections import defaultdict

WORD_LIST = "/usr/share/dict/american-english"


def load(path):
    classes = defaultdict(set)
    words = set()
    with open(path, encoding="utf-8", errors="replace") as f:
        for line in f:
            w = line.strip()
            if not w or not w.isascii() or not w.isalpha() or not w.islower():
                continue
            words.add(w)
            classes["".join(sorted(w))].add(w)
    return words, classes


def main(argv):
    only_ok = "--ok" in argv
    args = [a for a in argv if a != "--ok"]
    words, classes = load(WORD_LIST)
    candidates = args if args else sys.stdin.read().split()
    status = 0
    for raw in candidates:
        w = raw.strip().lower()
        if not w:
            continue
        if w not in words:
            verdict = "not in the word list"
        else:
            others = sorted(classes["".join(sorted(w))] - {w})
            verdict = "ok" if not others else "anagrams: " + " ".join(others)
        if only_ok:
            if verdict == "ok":
                print(w.upper())
        else:
            print(f"{w.upper():12} {verdict}")
            status |= verdict != "ok"
    return status


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
