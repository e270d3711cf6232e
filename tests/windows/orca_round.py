#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A round played by ear: what the Orca screen reader speaks of the game.

Starts, all in a private folder that is removed afterwards: a private X
server (Xvfb), GNOME's window manager (mutter) on it, a private D-Bus
session with its own accessibility bus, Orca with speech going to a silent
ALSA sink, and the real game. Then plays with the keys alone, as a blind
player does: a perfect round, its bonus, Yes to play again, and a wrong
answer, with Orca's review of the window before and after the first answer
and in the bonus round. Orca writes every utterance to its debug file as
"SPEECH OUTPUT: '...'"; the test waits for what a sighted player would read
on screen to be spoken there.

usage: orca_round.py <game binary> <game data folder> <daily source> <bonus source>
Exit codes: 0 passed, 1 failed, 77 skipped (Orca cannot run here).
"""

import os
import re
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True  # nothing written beside the sources
import orca_session as session  # noqa: E402
from orca_session import fail, key, type_text  # noqa: E402

INSIDE = "DARADAZEV_PRIVATE_ORCA_SESSION"
# The whole test, however loaded the machine: CTest's own limit is above it.
WHOLE_TEST_SECONDS = 500
# One utterance, from the key that causes it.
UTTERANCE_SECONDS = 45


def inside(game, data_folder, daily_source, bonus_source):
    begun = time.monotonic()
    with session.Session() as desktop:
        desktop.start_desktop()
        orca = desktop.start_orca()
        speech = session.Speech(desktop.debug_file, UTTERANCE_SECONDS)
        deadline = time.monotonic() + 120
        while not speech.since(0):
            if orca.poll() is not None:
                session.skip("Orca ended with %d before it spoke: %s"
                             % (orca.returncode, desktop.log_tail()))
            if time.monotonic() > deadline:
                fail("Orca spoke nothing within two minutes")
            time.sleep(0.2)
        print("Orca is up: %r" % speech.since(0))

        mark = speech.mark()
        game_process = desktop.start_game([game], data_folder)
        speech.wait_for_text("Exit", mark, 90)
        # The keys, told with the button that has the focus.
        speech.wait_for_text("Keys: F2 Start", mark)
        daily, bonus = session.read_rounds(daily_source, bonus_source)
        try:
            play(speech, game_process, daily, bonus, begun)
        finally:
            # What Orca spoke, for whoever reads the test's log.
            for said in speech.since(0):
                print("SPOKEN: %r" % said)
        print("PASS")
        return 0


def spells(said, word):
    """True when `said` has the letters of `word`, scrambled, one by one."""
    for run in re.findall(r"\b(?:[A-Z] ){2,}[A-Z]\b", said):
        if sorted(run.replace(" ", "")) == sorted(word.replace(" ", "")):
            return True
    return False


def play(speech, game_process, daily, bonus, begun):
    def step(what, keys, expect):
        if time.monotonic() - begun > WHOLE_TEST_SECONDS:
            fail("the test ran out of time before " + what)
        if game_process.poll() is not None:
            fail("the game ended with %d before %s" % (game_process.returncode, what))
        mark = speech.mark()
        keys()
        for text in expect:
            speech.wait_for_text(text, mark)
        return mark

    def review(what, line_key, lines=9):
        """Orca's flat review of the window, line by line from the focus
        (the keypad's line keys of its desktop layout): what it reads."""
        read = []
        # The news of a play comes ahead of what Orca says of the focus that
        # comes back: let those words come first, or they take the review's
        # lines.
        settled = speech.mark()
        deadline = time.monotonic() + 15
        while time.monotonic() < deadline:
            time.sleep(1.5)
            if speech.mark() == settled:
                break
            settled = speech.mark()
        for _ in range(lines):
            mark = speech.mark()
            key(line_key)
            # At the window's edge Orca says nothing more.
            deadline = time.monotonic() + 15
            while not speech.since(mark) and time.monotonic() < deadline:
                time.sleep(0.1)
            if not speech.since(mark):
                break
            read.extend(speech.since(mark))
        print("review of %s: %r" % (what, read))
        return read

    words = daily[0]
    clue, answer = bonus[0]
    step("Start", lambda: key("F2"), ["Time Left: 05:00"])
    # The hidden result labels are met here, as a running reader meets them.
    before = review("the window before an answer", "KP_Home")
    if any("CORRECT" in line for line in before):
        fail("a result is read before any answer: %r" % before)
    for slot, word in enumerate(words, start=1):
        mark = step("opening word %d" % slot, lambda: key(str(slot)), ["Daily Scrangle"])
        # The scramble, letter by letter.
        speech.wait_for("the letters of word %d" % slot, mark,
                         lambda said: spells(said, word))
        score = 25 * slot
        expect = ["%s, CORRECT. Your Score: %d" % (word, score)]
        if slot == 4:
            # The last result comes with the bonus message, before its OK.
            expect = ["Congratulations! You now get a chance at the Bonus Round.",
                      "%s, CORRECT. Your Score: 100" % word]
        step("answering word %d" % slot, lambda: (type_text(word.lower()), key("Return")), expect)
        if slot == 1:
            # The result that appeared is in the review too.
            after = review("the window after an answer", "KP_Home")
            if not any(word in line and "CORRECT" in line for line in after):
                fail("the review after a right answer misses its result: %r" % after)
    # The bonus begins as the message is closed.
    step("closing the bonus message", lambda: key("Return"),
         ["Now, unscramble the letters: ", "Phrase: " + clue])
    # The bonus letters and the phrase, below the focus, are reviewed too.
    below = review("the bonus round", "KP_Prior", 3)
    if not any(clue in line for line in below):
        fail("the review of the bonus round misses its phrase: %r" % below)
    mark = step("opening the bonus", lambda: key("5"), [clue])
    speech.wait_for("the bonus letters one by one", mark, lambda said: spells(said, answer))
    step("answering the bonus", lambda: (type_text(answer.lower()), key("Return")),
         ["A Perfect Score of 250!!!"])
    step("closing the perfect score", lambda: key("Return"), ["Would you like to play again?"])
    step("playing again", lambda: key("Return"), ["Next round. Time Left: 05:00. Your Score: 0."])
    step("Start again", lambda: key("F2"), ["Time Left: "])
    step("opening word 1", lambda: key("1"), ["Daily Scrangle"])
    step("a wrong answer", lambda: (type_text("zzzzz"), key("Return")), [", WRONG. Your Score: -17"])


def main():
    if len(sys.argv) != 5:
        print(__doc__)
        return 2
    if os.environ.get(INSIDE) != "1":
        session.check_tools(())
        return session.run_private(sys.argv, INSIDE, WHOLE_TEST_SECONDS + 60)
    return inside(*sys.argv[1:5])


if __name__ == "__main__":
    sys.exit(main())
