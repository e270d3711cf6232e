#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the seed corpora: the edge cases of the puzzle and profile files.

Run again after changing a case; the fuzzers grow their own corpora from
these in the build folder, so the seeds here stay small and readable.
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))


def encode(text: bytes) -> bytes:
    return bytes(255 - ((b + i + 1) % 256) for i, b in enumerate(text))


def write(folder, name, data: bytes):
    path = os.path.join(HERE, "corpus", folder)
    os.makedirs(path, exist_ok=True)
    with open(os.path.join(path, name), "wb") as f:
        f.write(data)


# Puzzle files: the first byte picks how the loader reads (0 whole reads,
# 1 across the 64 KiB buffer boundary, n >= 2 reads of n - 1 bytes).
round_lines = [b"tca", b"CAT", b"odg", b"DOG", b"ifhs", b"FISH", b"rdbi", b"BIRD"]
daily = b"\n".join(encode(l) for l in round_lines) + b"\n"
bonus = b"\n".join(encode(l) for l in [b"tac god", b"two pets", b"CAT DOG"]) + b"\n"
puzzles = {
    "empty": b"",
    "daily_lf": daily,
    "daily_crlf": daily.replace(b"\n", b"\r\n"),
    "bonus_padded": b"  \t" + bonus.replace(b"\n", b" \t\n  "),
    "line_13_bytes": b"ABCDEFGHIJKLM\nnext\n",
    "bonus_5_blanks_58": b"     " + b"X" * 58 + b"\n",
    "lone_cr": b"ab\rcd\nef\r\r\ngh\r",
    "cr_at_end": b"abc\r",
    "nul_and_1a": b"a\x00b\x1ac\n\x00\x00\n\x1a\n",
    "no_final_line_end": b"one\ntwo",
    "blank_lines": b"\n\n\r\n\n",
    "trailing_blank": b"abc \n \t \n",
    "high_bytes": bytes(range(128, 256)) + b"\n",
    "1100_lines": b"".join(b"%d\n" % i for i in range(1100)),
    "long_line": b"Z" * 5000 + b"\nafter\n",
}
for name, data in puzzles.items():
    write("puzzle_loader", name, b"\x00" + data)
write("puzzle_loader", "boundary_crlf", b"\x01" + b"1234567\r\nafter\r\n")
write("puzzle_loader", "boundary_cr_only", b"\x01" + b"12345678\r" + b"x\n")
write("puzzle_loader", "short_reads_1", b"\x02" + daily.replace(b"\n", b"\r\n"))
write("puzzle_loader", "short_reads_3", b"\x04" + b"ab\r\r\ncd\r\nef")

# Profile texts: six bytes that pick what to write (section, key, a 32-bit
# value; see profile_check.cpp), then the ini text as a player might have
# left it.
profiles = {
    "new": b"",
    "game": b"[Config]\nScrangle=9\nBonus=4\nOverall=133\n",
    "crlf": b"[Config]\r\nScrangle=9\r\nBonus=4\r\nOverall=-34\r\n",
    "case": b"[config]\nSCRANGLE= 17\nbonus=$A\nOVERALL=0x1f\n",
    "others": b"; comment\n[Other]\nScrangle=5\n\n[Config]\nName=x\n[Last]\nk=v",
    "duplicates": b"[Config]\nBonus=1\nBonus=7\n[Config]\nOverall=5\n",
    "odd": b"  [ Config ] \n  Overall = 12 \n=x\n[\n]\nno equals\n",
    "bad_numbers": b"[Config]\nOverall=12abc\nBonus=99999999999\nScrangle=-$80000000\n",
    "no_newline": b"[Config]\nOverall=3",
    "binary": b"[Config]\x00\nOverall=\x1a\xff\n",
}
import struct
for i, (name, data) in enumerate(profiles.items()):
    value = [133, -34, 0, 2**31 - 1, -2**31][i % 5]
    write("profile", name, bytes([i % 5, i % 7]) + struct.pack("<i", value) + data)
