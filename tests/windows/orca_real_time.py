#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Plays heard in real time: what a blind player hears of the game, and when.

In the private session of orca_session.py (a private X display, session
and accessibility bus under mutter), but speech is played at the speed a listener hears it: Orca's
speech-dispatcher speaks through a private PulseAudio server into a null
sink, which takes as long as a loudspeaker would. A private copy of Orca's
launcher wraps its speech server's speak call to record, through
speech-dispatcher's callbacks, when each utterance was queued, begun,
finished or cancelled.

Then a table of plays, each with what must be heard: each result begun
within 3 s of the key and heard whole when the player waits; the last
word's and the bonus result heard before the box that follows is answered;
the spoken time equal to the clock on screen (read over AT-SPI) within 2 s;
the time key in the main window and in an answer window; help moved through
line by line and closed with Esc; the keys told once. Between steps the
test waits only as long as a player would: the next key comes once the
step's own words are heard, cutting off the focus words that follow. A
second game, with a faster clock (fast_clock_game: hurried down to the last
minute and a bit, then a tenth of a second a tick), lets the time run out:
the one-minute warning, the time-out, and the reset after trying again.

usage: orca_real_time.py <game> <fast clock game> <game data folder> <daily source> <bonus source>
Exit codes: 0 passed, 1 failed, 77 skipped (Orca or the sound server cannot run here).
"""

import json
import os
import re
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True  # nothing written beside the sources
import orca_session as session  # noqa: E402
from orca_session import fail  # noqa: E402

INSIDE = "DARADAZEV_PRIVATE_ORCA_REAL_TIME"
WHOLE_TEST_SECONDS = 360
# The bounds a listener needs: a result begins this soon after its key...
RESULT_BEGINS_WITHIN = 3.0
# ...and a spoken time is the screen's within this.
TIME_WITHIN = 2.0
# How long an utterance may take to be heard whole, however loaded the
# machine: a bound on the wait, not on the game.
HEARD_WHOLE_WITHIN = 40.0
# A result a box follows is read with the box: after its own words, and
# before its question is answered (the test answers once it is heard).
BOX = HEARD_WHOLE_WITHIN
# The faster clocks of the second game, in milliseconds a tick: a hurried
# one until SLOW_FROM seconds are left, then one a listener can follow.
FAST_TICK_MS = 25
SLOW_FROM = 70
SLOW_TICK_MS = 100
# A player who knows the answer types it this fast, in milliseconds a key.
TYPING_DELAY_MS = 80
# The screen's clock is read this long after a time is spoken: any reset
# has been ticked over by then.
SCREEN_AFTER = 1.2

# Added to the private copy of Orca's launcher: every utterance Orca hands
# to speech-dispatcher is written to a file with the time it was queued,
# and again as speech-dispatcher begins, ends or cancels it.
SPEECH_RECORDER = r'''
def _daradazev_record_speech():
    import itertools, json, os, threading, time
    import speechd
    from orca import speechdispatcherfactory
    log = open(os.environ["DARADAZEV_UTTERANCES"], "a", buffering=1, encoding="utf-8")
    lock = threading.Lock()
    numbers = itertools.count(1)
    kinds = (speechd.CallbackType.BEGIN, speechd.CallbackType.END, speechd.CallbackType.CANCEL)
    def write(**entry):
        entry["t"] = time.monotonic()
        with lock:
            log.write(json.dumps(entry) + "\n")
    original = speechdispatcherfactory.SpeechServer._speak
    def speak(self, text, acss, **kwargs):
        number = next(numbers)
        write(id=number, what="queue", text=str(text))
        theirs = kwargs.pop("callback", None)
        their_kinds = kwargs.pop("event_types", None)
        def callback(kind, **more):
            if kind in kinds:
                write(id=number, what=kind)
            if theirs is not None and (their_kinds is None or kind in their_kinds):
                theirs(kind, **more)
        wanted = set(kinds) | set(their_kinds or ())
        if theirs is not None and their_kinds is None:
            wanted = None
        kwargs["callback"] = callback
        kwargs["event_types"] = tuple(wanted) if wanted is not None else None
        return original(self, text, acss, **kwargs)
    speechdispatcherfactory.SpeechServer._speak = speak

_daradazev_record_speech()

'''


# ---- Inside ----

class Utterances:
    """What speech-dispatcher did with each of Orca's utterances."""

    def __init__(self, path):
        self.path = path
        self.by_id = {}
        self.order = []

    def refresh(self):
        try:
            with open(self.path, encoding="utf-8") as f:
                lines = f.readlines()
        except OSError:
            return
        for line in lines:
            if not line.endswith("\n"):
                break
            entry = json.loads(line)
            number = entry["id"]
            if entry["what"] == "queue":
                if number not in self.by_id:
                    self.by_id[number] = {"text": entry["text"], "queue": entry["t"]}
                    self.order.append(number)
            elif number in self.by_id:
                self.by_id[number].setdefault(entry["what"], entry["t"])

    def after(self, moment):
        self.refresh()
        return [self.by_id[n] for n in self.order if self.by_id[n]["queue"] >= moment]

    def all(self):
        self.refresh()
        return [self.by_id[n] for n in self.order]

    def wait_queued(self, what, moment, match, within=HEARD_WHOLE_WITHIN):
        """The first utterance after `moment` that `match`es, as soon as Orca
        hands it over: for what the player need not hear out (a window's
        title, the focus) before the next key, which would cut it off."""
        deadline = time.monotonic() + within
        while True:
            found = [u for u in self.after(moment) if match(u["text"])]
            if found:
                return found[0]
            if time.monotonic() > deadline:
                fail("%s was not spoken%s" % (what, self.describe(moment)))
            time.sleep(0.05)

    def wait_begun(self, what, moment, match, within):
        """The first utterance after `moment` that `match`es, once it has
        begun to be heard, within `within` seconds of `moment`."""
        deadline = time.monotonic() + within
        while True:
            found = [u for u in self.after(moment) if match(u["text"])]
            if found and "cancel" in found[0]:
                fail("%s was cut off before it was heard%s" % (what, self.describe(moment)))
            if found and "begin" in found[0]:
                print("begun %s: %r, at %+.2fs" % (what, found[0]["text"], found[0]["begin"] - moment))
                return found[0]
            if time.monotonic() > deadline:
                fail("%s was not heard%s" % (what, self.describe(moment)))
            time.sleep(0.05)

    def wait_heard(self, what, moment, match, begin_within=RESULT_BEGINS_WITHIN, echo=None,
                   meanwhile=None):
        """The first utterance after `moment`, the key press, that `match`es:
        it must begin within `begin_within` seconds of the press and be heard
        whole. `echo` is what Orca says of the key ("return "): when it did
        is only reported, the time counts from the press, as the player's
        does. `meanwhile` is called with the utterance SCREEN_AFTER seconds
        after it was handed over, while it is being heard."""
        deadline = time.monotonic() + HEARD_WHOLE_WITHIN
        while True:
            found = [u for u in self.after(moment) if match(u["text"])]
            if found:
                u = found[0]
                if "cancel" in u:
                    fail("%s was cut off: %r (begun %+.2fs, cancelled %+.2fs)%s"
                         % (what, u["text"], u.get("begin", u["queue"]) - moment,
                            u["cancel"] - moment, self.describe(moment)))
                if meanwhile is not None and time.monotonic() >= u["queue"] + SCREEN_AFTER:
                    meanwhile(u)
                    meanwhile = None
                if "end" in u and meanwhile is None:
                    begun = u.get("begin", u["queue"]) - moment
                    if begun > begin_within:
                        fail("%s began %.2fs after the key, later than %.1fs: %r%s"
                             % (what, begun, begin_within, u["text"], self.describe(moment)))
                    echoed = [e for e in self.after(moment) if echo is not None and e["text"] == echo]
                    print("heard %s: %r, begun %+.2fs, whole at %+.2fs%s"
                          % (what, u["text"], begun, u["end"] - moment,
                             " (key echoed at %+.2fs)" % (echoed[0]["queue"] - moment) if echoed else ""))
                    return u
            if time.monotonic() > deadline:
                fail("%s was not heard whole%s" % (what, self.describe(moment)))
            time.sleep(0.05)

    def describe(self, moment):
        lines = []
        for u in self.after(moment - 0.5):
            fate = ("whole at %+.2fs" % (u["end"] - moment) if "end" in u else
                    "cancelled at %+.2fs" % (u["cancel"] - moment) if "cancel" in u else "pending")
            lines.append("\n  %+.2fs %r begun %s, %s" % (
                u["queue"] - moment, u["text"],
                "%+.2fs" % (u["begin"] - moment) if "begin" in u else "never", fate))
        return "; heard:" + "".join(lines)

    def wait_quiet(self, seconds=1.0, limit=HEARD_WHOLE_WITHIN):
        """Until nothing has been spoken or queued for `seconds`."""
        deadline = time.monotonic() + limit
        while time.monotonic() < deadline:
            recent = self.all()
            busy = any("end" not in u and "cancel" not in u for u in recent)
            last = max([u["queue"] for u in recent] +
                       [u.get("end", u.get("cancel", 0)) for u in recent] + [0])
            if not busy and time.monotonic() - last > seconds:
                return
            time.sleep(0.1)


class Screen:
    """The game's window as AT-SPI shows it: the clock's text."""

    def __init__(self):
        import pyatspi
        self.pyatspi = pyatspi

    def clock(self):
        """The seconds on the clock on screen, and when they were read."""
        desktop = self.pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is None or "daradazev" not in (app.name or "") and "fast_clock" not in (app.name or ""):
                continue
            found = self.pyatspi.findDescendant(
                app, lambda o: o is not None and (o.name or "").startswith("Time Left: "))
            if found is not None:
                match = re.search(r"(\d\d):(\d\d)", found.name)
                if match:
                    return int(match.group(1)) * 60 + int(match.group(2)), time.monotonic()
        fail("no clock on the game's screen")


def spoken_seconds(text, pattern):
    match = re.search(pattern + r"(\d\d):(\d\d)", text)
    if not match:
        fail("no time in %r" % text)
    return int(match.group(1)) * 60 + int(match.group(2))


def same_time(what, pattern, screen, ticking=True):
    """For wait_heard's `meanwhile`: the time spoken equals the time on
    screen within TIME_WITHIN. The clock is read a little after the time
    was spoken, once any reset has been ticked over; a clock that ticks
    has gone on by then."""
    def check(utterance):
        said = spoken_seconds(utterance["text"], pattern)
        shown, read_at = screen.clock()
        later = read_at - utterance["queue"]
        expected = said - later if ticking else said
        if abs(expected - shown) > TIME_WITHIN:
            fail("%s: spoken %d s left, the screen shows %d s %.1f s later" % (what, said, shown, later))
        print("time %s: spoken %d s, screen %d s after %.1f s" % (what, said, shown, later))
    return check


def inside(game, fast_game, data_folder, daily_source, bonus_source):
    begun = time.monotonic()
    with session.Session() as desktop:
        desktop.start_desktop()
        desktop.start_sound_server()
        utterances_file = os.path.join(desktop.work, "utterances.jsonl")
        os.environ["DARADAZEV_UTTERANCES"] = utterances_file
        orca = desktop.start_orca(SPEECH_RECORDER)
        heard = Utterances(utterances_file)
        deadline = time.monotonic() + 120
        while not [u for u in heard.all() if "end" in u]:
            if orca.poll() is not None:
                session.skip("Orca ended with %d before it spoke: %s"
                             % (orca.returncode, desktop.log_tail()))
            if time.monotonic() > deadline:
                session.skip("Orca's speech was never heard within two minutes (no sound server?)")
            time.sleep(0.2)
        daily, bonus = session.read_rounds(daily_source, bonus_source)
        screen = Screen()
        del os.environ["DARADAZEV_UTTERANCES"]
        try:
            moment = time.monotonic()
            game_process = desktop.start_game([game], data_folder)
            # The keys are heard as the game opens; the player goes on with
            # Tab while they are read (orca_round hears them out).
            heard.wait_begun("the keys as the game opens", moment, lambda t: "Keys: F2 Start" in t, 60)
            play(heard, screen, game_process, daily, bonus, begun)
            game_process.terminate()
            game_process.wait(30)
            moment = time.monotonic()
            fast = desktop.start_game([fast_game, str(FAST_TICK_MS), str(SLOW_FROM), str(SLOW_TICK_MS)],
                                      data_folder)
            heard.wait_queued("the fast game opening", moment, lambda t: "Exit" in t, within=60)
            run_out_of_time(heard, screen, fast, begun)
        finally:
            for u in heard.all():
                fate = "whole" if "end" in u else "CANCELLED" if "cancel" in u else "pending"
                print("SPOKEN %8.2f %-9s %s %r" % (
                    u["queue"] - begun, fate,
                    "begun %+.2fs" % (u["begin"] - u["queue"]) if "begin" in u else "never begun",
                    u["text"]))
        print("PASS in %.0f s" % (time.monotonic() - begun))
        return 0


def press(*names):
    """The player's key: the moment it is pressed, from which what it
    causes is timed."""
    moment = time.monotonic()
    session.key(*names)
    return moment


# Whatever the game or Orca says of a key, a step waits for only as long as
# the player would: the next key comes as soon as the step's own words have
# been heard, cutting off the focus words that follow them, as a player who
# knows the game does.

def play(heard, screen, game_process, daily, bonus, begun):
    def check_alive(what):
        if time.monotonic() - begun > WHOLE_TEST_SECONDS:
            fail("the test ran out of time before " + what)
        if game_process.poll() is not None:
            fail("the game ended with %d before %s" % (game_process.returncode, what))

    def open_word(slot):
        """Opens an answer window and waits for its field to have the
        keyboard; its title and scramble are not waited out."""
        check_alive("opening word %d" % slot)
        moment = press(str(slot))
        heard.wait_queued("word %d's answer window" % slot, moment, lambda t: "Enter your answer" in t)

    def answer(slot, typed, expect, what, begin_within=RESULT_BEGINS_WITHIN):
        open_word(slot)
        session.type_text(typed, TYPING_DELAY_MS)
        moment = press("Return")
        return heard.wait_heard(what, moment, expect, begin_within, echo="return ")

    # Keys told once: Tab to Game Play and back to Exit (whatever Orca says
    # of a focus it hands over at once, so the keys would be among it).
    for _ in range(2):
        moment = press("Tab")
        heard.wait_queued("the focus on Tab", moment, lambda t: "push button" in t)

    # Round 1: a word wrong then right, so no bonus; the clock goes on
    # after the play-again.
    words = daily[0]
    moment = press("F2")
    heard.wait_heard("Start's news", moment, lambda t: "Time Left: 05:00. " in t, echo="F2 ",
                     meanwhile=same_time("on Start", "Time Left: ", screen))
    answer(1, words[0].lower(), lambda t: "%s, CORRECT. Your Score: 25" % words[0] in t, "word 1 right")
    # The time key in the main window.
    moment = press("F3")
    heard.wait_heard("F3 in the main window", moment, lambda t: "Overall Score: 25." in t, echo="F3 ",
                     meanwhile=same_time("F3 in the main window", "Time Left: ", screen))
    # The time key in an answer window, where the player thinks.
    open_word(2)
    moment = press("F3")
    heard.wait_heard("F3 in an answer window", moment, lambda t: "Overall Score: 25." in t, echo="F3 ",
                     meanwhile=same_time("F3 in an answer window", "Time Left: ", screen))
    session.type_text("zzzzz", TYPING_DELAY_MS)
    moment = press("Return")
    heard.wait_heard("a wrong answer, with its scramble", moment,
                     lambda t: re.search(r"[A-Z]{4,}, WRONG\. Your Score: 8", t) is not None,
                     echo="return ")
    answer(2, words[1].lower(), lambda t: "%s, CORRECT. Your Score: 33" % words[1] in t, "word 2 right")
    answer(3, words[2].lower(), lambda t: "%s, CORRECT. Your Score: 58" % words[2] in t, "word 3 right")
    # The fourth: its result heard before "Would you like to play again?"
    # is answered (the test answers once it is heard).
    answer(4, words[3].lower(), lambda t: "%s, CORRECT. Your Score: 83" % words[3] in t,
           "the fourth word's result with the play-again question", BOX)
    moment = press("Return")  # Yes
    heard.wait_heard("the reset after Yes, the clock running", moment,
                     lambda t: "The clock is still running: " in t, echo="return ",
                     meanwhile=same_time("after Yes, the clock running", "The clock is still running: ",
                                         screen))

    # Round 2: perfect, then a wrong bonus answer.
    words = daily[1]
    moment = press("F2")
    heard.wait_heard("Start's news while the clock ran", moment, lambda t: "Time Left: 05:00. " in t,
                     echo="F2 ", meanwhile=same_time("F2 while the clock ran", "Time Left: ", screen))
    for slot in range(1, 4):
        answer(slot, words[slot - 1].lower(),
               lambda t, s=slot: "%s, CORRECT. Your Score: %d" % (words[s - 1], 25 * s) in t,
               "word %d right" % slot)
    answer(4, words[3].lower(), lambda t: "%s, CORRECT. Your Score: 100" % words[3] in t,
           "the fourth word's result with the bonus message", BOX)
    moment = press("Return")
    heard.wait_heard("the bonus letters", moment, lambda t: "Now, unscramble the letters: " in t,
                     echo="return ")
    check_alive("opening the bonus")
    moment = press("5")
    heard.wait_queued("the bonus window", moment, lambda t: "Enter your answer" in t)
    if not [u for u in heard.after(moment) if "Bonus Round" in u["text"]]:
        fail("the bonus window was not named: %s" % heard.describe(moment))
    session.type_text("wrong", TYPING_DELAY_MS)
    moment = press("Return")
    heard.wait_heard("the wrong bonus answer with its message", moment,
                     lambda t: re.search(r"WRONG\. Your Score: 0\b", t) is not None, BOX, echo="return ")
    moment = press("Return")  # OK on "So close"
    heard.wait_heard("the play-again question", moment, lambda t: "play again" in t, echo="return ")
    moment = press("Return")  # Yes
    heard.wait_heard("the reset after Yes, the clock stopped", moment,
                     lambda t: "Next round. Time Left: 05:00." in t, echo="return ",
                     meanwhile=same_time("after Yes, the clock stopped", "Time Left: ", screen,
                                         ticking=False))

    # Help, read line by line, closed with Esc.
    check_alive("opening help")
    moment = press("F1")
    heard.wait_queued("the help window", moment, lambda t: "Help Topics" in t)
    # Tab to the topic, the read-only text after the tabs and their list.
    for _ in range(4):
        moment = press("Tab")
        heard.wait_queued("the focus in help", moment, lambda t: t != "tab ")
        time.sleep(0.5)  # all Orca says of the focus, before the next key
        if any("read only" in u["text"] or "text." in u["text"] for u in heard.after(moment)):
            break
    else:
        fail("Tab never reached the topic's text: %s" % heard.describe(moment))
    moment = press("Down")
    line = heard.wait_begun("a line of the topic", moment, lambda t: t.strip() != "" and t != "down ",
                            HEARD_WHOLE_WITHIN)
    if len(line["text"]) > 300:
        fail("Down read more than a line: %r" % line["text"])
    moment = press("Escape")
    heard.wait_queued("the game's focus again after Esc in help", moment, lambda t: "push button" in t)
    # Orca is done with the game before it ends: a game that goes while
    # Orca still asks it about its focus holds Orca up for long.
    heard.wait_quiet(0.5)

    keys = [u for u in heard.all() if "Keys: F2 Start" in u["text"]]
    if len(keys) != 1:
        fail("the keys were told %d times" % len(keys))


def run_out_of_time(heard, screen, game_process, begun):
    """With a faster clock: the one-minute warning, the time-out, and the
    reset after trying again."""
    if time.monotonic() - begun > WHOLE_TEST_SECONDS:
        fail("the test ran out of time before the fast game")
    moment = press("F2")
    # Its words may be cut off by the warning, which comes soon.
    heard.wait_queued("Start's news in the fast game", moment, lambda t: "Time Left: " in t)
    # The ticks down to the minute left, and on to none.
    warning_at = ((300 - SLOW_FROM) * FAST_TICK_MS + (SLOW_FROM - 60) * SLOW_TICK_MS) / 1000.0
    out_at = warning_at + 60 * SLOW_TICK_MS / 1000.0
    heard.wait_heard("the one-minute warning", moment, lambda t: "One minute left." in t,
                     begin_within=warning_at + RESULT_BEGINS_WITHIN + 10)
    heard.wait_heard("the time-out", moment, lambda t: "Game Over!" in t,
                     begin_within=out_at + RESULT_BEGINS_WITHIN + 20)
    if game_process.poll() is not None:
        fail("the fast game ended with %d" % game_process.returncode)
    moment = press("Return")  # OK on Game Over
    heard.wait_heard("the try-again question", moment, lambda t: "try again" in t, echo="return ")
    moment = press("Return")  # Yes
    heard.wait_heard("the reset after trying again", moment,
                     lambda t: "The same words again. Time Left: 05:00." in t, echo="return ",
                     meanwhile=same_time("after trying again", "Time Left: ", screen, ticking=False))


def main():
    if len(sys.argv) != 6:
        print(__doc__)
        return 2
    if os.environ.get(INSIDE) != "1":
        session.check_tools(("pulseaudio",))
        return session.run_private(sys.argv, INSIDE, WHOLE_TEST_SECONDS + 120, real_time=True)
    return inside(*sys.argv[1:6])


if __name__ == "__main__":
    sys.exit(main())
