#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Plays heard in real time: what a blind player hears of the game, and when.

As orca_round.py, in a private X display, session and accessibility bus
under mutter, but speech is played at the speed a listener hears it: Orca's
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
line by line and closed with Esc; the keys told once. A second game, with a
faster clock (fast_clock_game), lets the time run out: the one-minute
warning, the time-out, and the reset after trying again.

usage: orca_real_time.py <game> <fast clock game> <game data folder> <daily source> <bonus source>
Exit codes: 0 passed, 1 failed, 77 skipped (Orca or the sound server cannot run here).
"""

import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True  # nothing written beside the sources
import orca_round as common  # noqa: E402  (the private session's pieces)

INSIDE = "DARADAZEV_PRIVATE_ORCA_REAL_TIME"
WHOLE_TEST_SECONDS = 420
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
# The faster clock's period for the second game, in milliseconds.
FAST_TICK_MS = 100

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


def skip(why):
    print("SKIP: " + why)
    sys.exit(common.SKIP)


def fail(why):
    print("FAIL: " + why)
    sys.exit(1)


# ---- Outside: a private home and a private session bus ----

def outside(argv):
    for tool in ("dbus-run-session", "Xvfb", "mutter", "xdotool", "speech-dispatcher", "pulseaudio"):
        if shutil.which(tool) is None:
            skip(tool + " is not installed")
    for path in (common.ORCA, common.PYTHON, common.LAUNCHER):
        if not os.path.exists(path):
            skip(path + " is missing")
    with tempfile.TemporaryDirectory(prefix="daradazev-orca-rt-") as home:
        env = {name: value for name, value in os.environ.items()
               if name in ("PATH", "LANG", "LC_ALL", "ASAN_OPTIONS", "UBSAN_OPTIONS",
                           "LSAN_OPTIONS", "TERM", "DARADAZEV_ORCA_KEEP_LOG")}
        env["HOME"] = home
        for name, folder in (("XDG_RUNTIME_DIR", "run"), ("XDG_CONFIG_HOME", "config"),
                             ("XDG_CACHE_HOME", "cache"), ("XDG_DATA_HOME", "data"),
                             ("XDG_STATE_HOME", "state"), ("TMPDIR", "tmp")):
            path = os.path.join(home, folder)
            os.mkdir(path, 0o700)
            env[name] = path
        speechd = os.path.join(env["XDG_CONFIG_HOME"], "speech-dispatcher")
        os.mkdir(speechd)
        with open(os.path.join(speechd, "speechd.conf"), "w", encoding="ascii") as conf:
            conf.write('AudioOutputMethod "pulse"\nDefaultModule espeak-ng\n'
                       'AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"\n'
                       'Timeout 600\n')
        env["PULSE_SERVER"] = "unix:" + os.path.join(env["XDG_RUNTIME_DIR"], "pulse", "native")
        env[INSIDE] = "1"
        try:
            result = subprocess.run(["dbus-run-session", "--", common.PYTHON] + argv, env=env,
                                    timeout=WHOLE_TEST_SECONDS + 120)
            return result.returncode
        finally:
            common.stop_speech_dispatcher(env["XDG_RUNTIME_DIR"])


# ---- Inside ----

def start_sound_server(processes, log):
    """A private PulseAudio with one null sink: it takes the samples at the
    rate a sound card plays them, and nothing is heard."""
    processes.start(["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1",
                     "--use-pid-file=no", "--disallow-module-loading",
                     "-L", "module-null-sink sink_name=listener",
                     "-L", "module-native-protocol-unix"], stdout=log, stderr=log)
    socket = os.environ["PULSE_SERVER"][len("unix:"):]
    deadline = time.monotonic() + 30
    while not os.path.exists(socket):
        if time.monotonic() > deadline:
            skip("PulseAudio did not start")
        time.sleep(0.1)


def orca_launcher(folder):
    """Orca's launcher as orca_round.py changes it, recording each utterance."""
    path = common.orca_launcher(folder)
    with open(path, encoding="utf-8") as f:
        source = f.read()
    marker = 'if __name__ == "__main__":'
    if marker not in source:
        skip("this Orca's launcher is not the one this test knows")
    source = source.replace(marker, SPEECH_RECORDER + marker)
    with open(path, "w", encoding="utf-8") as f:
        f.write(source)
    return path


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

    def wait_heard(self, what, moment, match, begin_within=RESULT_BEGINS_WITHIN, echo=None):
        """The first utterance after `moment` that `match`es: it must begin
        within `begin_within` seconds of `moment` and be heard whole. With
        `echo`, the key Orca echoes so ("return "), the time counts from
        the echo: a loaded machine may deliver a key late, and the game
        cannot answer a key before it has it."""
        deadline = time.monotonic() + HEARD_WHOLE_WITHIN
        if echo is not None:
            while True:
                echoed = [u for u in self.after(moment) if u["text"] == echo]
                if echoed:
                    moment = max(moment, echoed[0]["queue"])
                    break
                if time.monotonic() > deadline:
                    break
                time.sleep(0.05)
        while True:
            found = [u for u in self.after(moment) if match(u["text"])]
            if found:
                u = found[0]
                if "cancel" in u:
                    fail("%s was cut off: %r (begun %+.2fs, cancelled %+.2fs)%s"
                         % (what, u["text"], u.get("begin", u["queue"]) - moment,
                            u["cancel"] - moment, self.describe(moment)))
                if "end" in u:
                    begun = u.get("begin", u["queue"]) - moment
                    if begun > begin_within:
                        fail("%s began %.2fs after the key, later than %.1fs: %r%s"
                             % (what, begun, begin_within, u["text"], self.describe(moment)))
                    print("heard %s: %r, begun %+.2fs, whole at %+.2fs"
                          % (what, u["text"], begun, u["end"] - moment))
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


def check_time(what, utterance, pattern, screen, moment, ticking=True):
    """The time spoken equals the time on screen within TIME_WITHIN: the
    clock is read a little later, once any reset has been ticked over."""
    said = spoken_seconds(utterance["text"], pattern)
    time.sleep(1.2)
    shown, read_at = screen.clock()
    expected = said - (read_at - utterance["queue"]) if ticking else said
    if abs(expected - shown) > TIME_WITHIN:
        fail("%s: spoken %d s left, the screen shows %d s %.1f s later"
             % (what, said, shown, read_at - utterance["queue"]))
    print("time %s: spoken %d s, screen %d s after %.1f s" % (what, said, shown, read_at - utterance["queue"]))


def inside(game, fast_game, data_folder, daily_source, bonus_source):
    begun = time.monotonic()
    work = os.environ["HOME"]
    log = open(os.path.join(work, "session.log"), "w")
    processes = common.Processes()
    try:
        display = common.start_x_server(processes, log)
        os.environ["DISPLAY"] = display
        os.environ.pop("WAYLAND_DISPLAY", None)
        processes.start(["mutter", "--x11", "--replace", "--sm-disable"], stdout=log, stderr=log)
        start_sound_server(processes, log)
        utterances_file = os.path.join(work, "utterances.jsonl")
        os.environ["DARADAZEV_UTTERANCES"] = utterances_file
        debug_file = os.path.join(work, "orca-debug.out")
        prefs = os.path.join(work, "orca-prefs")
        os.mkdir(prefs)
        launcher = orca_launcher(work)
        orca = processes.start([common.PYTHON, launcher, "--debug-file", debug_file, "-u", prefs],
                               stdout=log, stderr=log)
        heard = Utterances(utterances_file)
        deadline = time.monotonic() + 120
        while not [u for u in heard.all() if "end" in u]:
            if orca.poll() is not None:
                skip("Orca ended with %d before it spoke" % orca.returncode)
            if time.monotonic() > deadline:
                skip("Orca's speech was never heard within two minutes (no sound server?)")
            time.sleep(0.2)
        heard.wait_quiet()
        daily, bonus = common.read_rounds(daily_source, bonus_source)
        screen = Screen()

        env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        env.pop("QT_ACCESSIBILITY", None)
        env.pop("DARADAZEV_UTTERANCES", None)
        if env.get("ASAN_OPTIONS"):
            env["ASAN_OPTIONS"] += ":strict_string_checks=0"
        try:
            moment = time.monotonic()
            game_process = processes.start([os.path.abspath(game)], cwd=data_folder, env=env,
                                           stdout=log, stderr=log)
            heard.wait_heard("the keys as the game opens", moment, lambda t: "Keys: F2 Start" in t,
                             begin_within=60)
            play(heard, screen, game_process, daily, bonus, begun)
            game_process.terminate()
            game_process.wait(30)
            heard.wait_quiet()
            fast = processes.start([os.path.abspath(fast_game), str(FAST_TICK_MS)], cwd=data_folder,
                                   env=env, stdout=log, stderr=log)
            moment = time.monotonic()
            heard.wait_heard("the fast game opening", moment, lambda t: "Exit" in t, begin_within=60)
            run_out_of_time(heard, screen, fast, begun)
        finally:
            for u in heard.all():
                fate = "whole" if "end" in u else "CANCELLED" if "cancel" in u else "pending"
                print("SPOKEN %8.2f %-9s %r" % (u["queue"] - begun, fate, u["text"]))
        print("PASS")
        return 0
    finally:
        keep = os.environ.get("DARADAZEV_ORCA_KEEP_LOG")
        if keep and os.path.exists(os.path.join(work, "orca-debug.out")):
            shutil.copy(os.path.join(work, "orca-debug.out"), keep)
        processes.end_all()
        log.close()


def press(*names):
    moment = time.monotonic()
    common.key(*names)
    return moment


def play(heard, screen, game_process, daily, bonus, begun):
    def check_alive(what):
        if time.monotonic() - begun > WHOLE_TEST_SECONDS:
            fail("the test ran out of time before " + what)
        if game_process.poll() is not None:
            fail("the game ended with %d before %s" % (game_process.returncode, what))

    def open_word(slot):
        check_alive("opening word %d" % slot)
        moment = press(str(slot))
        heard.wait_heard("word %d's answer window" % slot, moment,
                         lambda t: "Enter your answer" in t, begin_within=HEARD_WHOLE_WITHIN)

    def answer(slot, typed, expect, what, begin_within=RESULT_BEGINS_WITHIN):
        open_word(slot)
        common.type_text(typed)
        moment = press("Return")
        return heard.wait_heard(what, moment, expect, begin_within, echo="return "), moment

    # Keys told once: Tab to Game Play and back to Exit.
    for _ in range(2):
        moment = press("Tab")
        heard.wait_heard("the focus on Tab", moment, lambda t: "push button" in t)
    heard.wait_quiet()

    # Round 1: a word wrong then right, so no bonus; the clock goes on
    # after the play-again.
    words = daily[0]
    moment = press("F2")
    start = heard.wait_heard("Start's news", moment, lambda t: "Time Left: 05:00. " in t, echo="F2 ")
    check_time("on Start", start, "Time Left: ", screen, moment)
    heard.wait_quiet()
    answer(1, words[0].lower(), lambda t: "%s, CORRECT. Your Score: 25" % words[0] in t, "word 1 right")
    heard.wait_quiet()
    # The time key in the main window.
    moment = press("F3")
    told = heard.wait_heard("F3 in the main window", moment, lambda t: "Overall Score: 25." in t,
                            echo="F3 ")
    check_time("F3 in the main window", told, "Time Left: ", screen, moment)
    heard.wait_quiet()
    # The time key in an answer window, where the player thinks.
    open_word(2)
    heard.wait_quiet()
    moment = press("F3")
    told = heard.wait_heard("F3 in an answer window", moment, lambda t: "Overall Score: 25." in t,
                            echo="F3 ")
    check_time("F3 in an answer window", told, "Time Left: ", screen, moment)
    heard.wait_quiet()
    common.type_text("zzzzz")
    moment = press("Return")
    heard.wait_heard("a wrong answer, with its scramble", moment,
                     lambda t: re.search(r"[A-Z]{4,}, WRONG\. Your Score: 8", t) is not None,
                     echo="return ")
    heard.wait_quiet()
    answer(2, words[1].lower(), lambda t: "%s, CORRECT. Your Score: 33" % words[1] in t, "word 2 right")
    heard.wait_quiet()
    answer(3, words[2].lower(), lambda t: "%s, CORRECT. Your Score: 58" % words[2] in t, "word 3 right")
    heard.wait_quiet()
    # The fourth: its result before "Would you like to play again?" is answered.
    answer(4, words[3].lower(), lambda t: "%s, CORRECT. Your Score: 83" % words[3] in t,
           "the fourth word's result with the play-again question", BOX)
    heard.wait_quiet()
    moment = press("Return")  # Yes
    reset = heard.wait_heard("the reset after Yes, the clock running", moment,
                             lambda t: "The clock is still running: " in t, echo="return ")
    check_time("after Yes, the clock running", reset, "The clock is still running: ", screen, moment)
    heard.wait_quiet()

    # Round 2: perfect, then a wrong bonus answer.
    words = daily[1]
    moment = press("F2")
    start = heard.wait_heard("Start's news while the clock ran", moment,
                             lambda t: "Time Left: 05:00. " in t, echo="F2 ")
    check_time("F2 while the clock ran", start, "Time Left: ", screen, moment)
    heard.wait_quiet()
    for slot in range(1, 4):
        answer(slot, words[slot - 1].lower(),
               lambda t, s=slot: "%s, CORRECT. Your Score: %d" % (words[s - 1], 25 * s) in t,
               "word %d right" % slot)
        heard.wait_quiet()
    answer(4, words[3].lower(), lambda t: "%s, CORRECT. Your Score: 100" % words[3] in t,
           "the fourth word's result with the bonus message", BOX)
    heard.wait_quiet()
    moment = press("Return")
    heard.wait_heard("the bonus letters", moment, lambda t: "Now, unscramble the letters: " in t)
    heard.wait_quiet()
    moment = press("5")
    heard.wait_heard("the bonus window", moment, lambda t: "Enter your answer" in t,
                     begin_within=HEARD_WHOLE_WITHIN)
    if not [u for u in heard.after(moment) if "Bonus Round" in u["text"]]:
        fail("the bonus window was not named: %s" % heard.describe(moment))
    heard.wait_quiet()
    common.type_text("wrong")
    moment = press("Return")
    heard.wait_heard("the wrong bonus answer with its message", moment,
                     lambda t: re.search(r"WRONG\. Your Score: 0\b", t) is not None, BOX)
    heard.wait_quiet()
    moment = press("Return")  # OK on "So close"
    heard.wait_heard("the play-again question", moment, lambda t: "play again" in t)
    heard.wait_quiet()
    moment = press("Return")  # Yes
    reset = heard.wait_heard("the reset after Yes, the clock stopped", moment,
                             lambda t: "Next round. Time Left: 05:00." in t, echo="return ")
    check_time("after Yes, the clock stopped", reset, "Time Left: ", screen, moment, ticking=False)
    heard.wait_quiet()

    # Help, read line by line, closed with Esc.
    moment = press("F1")
    heard.wait_heard("the help window", moment, lambda t: "Help Topics" in t,
                     begin_within=HEARD_WHOLE_WITHIN)
    heard.wait_quiet()
    for _ in range(4):
        moment = press("Tab")
        time.sleep(0.5)
        heard.wait_quiet(0.5)
        if any("read only" in u["text"] or "text." in u["text"] for u in heard.after(moment)):
            break
    moment = press("Down")
    line = heard.wait_heard("a line of the topic", moment, lambda t: t.strip() != "")
    if len(line["text"]) > 300:
        fail("Down read more than a line: %r" % line["text"])
    heard.wait_quiet()
    moment = press("Escape")
    heard.wait_heard("the game again after Esc in help", moment,
                     lambda t: "Daradazev" in t or "push button" in t)
    heard.wait_quiet()

    keys = [u for u in heard.all() if "Keys: F2 Start" in u["text"]]
    if len(keys) != 1:
        fail("the keys were told %d times" % len(keys))


def run_out_of_time(heard, screen, game_process, begun):
    """With a clock ten times as fast: the one-minute warning, the time-out,
    and the reset after trying again."""
    if time.monotonic() - begun > WHOLE_TEST_SECONDS:
        fail("the test ran out of time before the fast game")
    heard.wait_quiet()
    moment = press("F2")
    heard.wait_heard("Start's news in the fast game", moment, lambda t: "Time Left: " in t)
    # 4 minutes of ticks at FAST_TICK_MS each.
    warning_at = 240 * FAST_TICK_MS / 1000.0
    heard.wait_heard("the one-minute warning", moment, lambda t: "One minute left." in t,
                     begin_within=warning_at + RESULT_BEGINS_WITHIN + 10)
    heard.wait_heard("the time-out", moment, lambda t: "Game Over!" in t,
                     begin_within=warning_at * 1.25 + 30)
    heard.wait_quiet()
    moment = press("Return")  # OK on Game Over
    heard.wait_heard("the try-again question", moment, lambda t: "try again" in t)
    heard.wait_quiet()
    moment = press("Return")  # Yes
    reset = heard.wait_heard("the reset after trying again", moment,
                             lambda t: "The same words again. Time Left: 05:00." in t,
                             echo="return ")
    check_time("after trying again", reset, "Time Left: ", screen, moment, ticking=False)


def main():
    if len(sys.argv) != 6:
        print(__doc__)
        return 2
    if os.environ.get(INSIDE) != "1":
        return outside(sys.argv)
    return inside(*sys.argv[1:6])


if __name__ == "__main__":
    sys.exit(main())
