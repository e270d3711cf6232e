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
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SKIP = 77
INSIDE = "DARADAZEV_PRIVATE_ORCA_SESSION"
ORCA = "/usr/bin/orca"
PYTHON = "/usr/bin/python3"
LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
# The whole test, however loaded the machine: CTest's own limit is above it.
WHOLE_TEST_SECONDS = 500
# One utterance, from the key that causes it.
UTTERANCE_SECONDS = 45


def skip(why):
    print("SKIP: " + why + " (Orca cannot run here)")
    sys.exit(SKIP)


def fail(why):
    print("FAIL: " + why)
    sys.exit(1)


# ---- Outside: a private home and a private session bus ----

def outside(argv):
    for tool in ("dbus-run-session", "Xvfb", "mutter", "xdotool", "speech-dispatcher"):
        if shutil.which(tool) is None:
            skip(tool + " is not installed")
    for path in (ORCA, PYTHON, LAUNCHER):
        if not os.path.exists(path):
            skip(path + " is missing")
    with tempfile.TemporaryDirectory(prefix="daradazev-orca-") as home:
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
        # No sound device here: speech-dispatcher's ALSA output goes to a
        # null sink (without one it waits for a device forever).
        with open(os.path.join(home, ".asoundrc"), "w", encoding="ascii") as sink:
            sink.write("pcm.!default { type null }\nctl.!default { type hw card 0 }\n")
        speechd = os.path.join(env["XDG_CONFIG_HOME"], "speech-dispatcher")
        os.mkdir(speechd)
        with open(os.path.join(speechd, "speechd.conf"), "w", encoding="ascii") as conf:
            conf.write('AudioOutputMethod "alsa"\nDefaultModule espeak-ng\n'
                       'AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"\n'
                       'Timeout 600\n')
        env[INSIDE] = "1"
        try:
            result = subprocess.run(["dbus-run-session", "--", PYTHON] + argv, env=env,
                                    timeout=WHOLE_TEST_SECONDS + 60)
            return result.returncode
        finally:
            stop_speech_dispatcher(env["XDG_RUNTIME_DIR"])


def stop_speech_dispatcher(runtime):
    """Ends the speech-dispatcher that Orca's speech started in our folder."""
    pid_file = os.path.join(runtime, "speech-dispatcher", "pid", "speech-dispatcher.pid")
    try:
        with open(pid_file, encoding="ascii") as f:
            pid = int(f.read().strip())
    except (OSError, ValueError):
        return
    try:
        os.kill(pid, signal.SIGTERM)
        for _ in range(50):
            os.kill(pid, 0)
            time.sleep(0.1)
        os.kill(pid, signal.SIGKILL)
    except ProcessLookupError:
        pass


# ---- Inside ----

class Processes:
    """Everything this test started, ended in reverse order."""

    def __init__(self):
        self.started = []

    def start(self, argv, **kwargs):
        process = subprocess.Popen(argv, **kwargs)
        self.started.append(process)
        return process

    def end_all(self):
        for process in reversed(self.started):
            if process.poll() is None:
                process.send_signal(signal.SIGTERM)
                try:
                    process.wait(10)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait(10)


def start_x_server(processes, log):
    read_end, write_end = os.pipe()
    processes.start(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24",
                     "-nolisten", "tcp"], pass_fds=(write_end,),
                    stdout=log, stderr=log)
    os.close(write_end)
    with os.fdopen(read_end, "rb") as pipe:
        number = pipe.readline().strip()
    if not number:
        fail("Xvfb did not start")
    return ":" + number.decode()


def orca_launcher(folder):
    """Orca's own launcher, changed in three ways for a private session:
    its debug file is written line by line (Orca buffers it, so a test would
    read it only at the end), it calls itself by a name of its own and it
    does not look for other Orcas of the same user: the user's real screen
    reader, or another test, must neither stop ours nor be stopped."""
    with open(ORCA, encoding="utf-8") as f:
        source = f.read()
    changes = [("open(args.debug_file, 'w')", "open(args.debug_file, 'w', buffering=1)"),
               ("setProcessName('orca')", "setProcessName('orca-daradazev')"),
               ("    if otherOrcas():\n", "    if False:\n")]
    for old, new in changes:
        if old not in source:
            skip("this Orca's launcher is not the one this test knows (%r)" % old)
        source = source.replace(old, new)
    path = os.path.join(folder, "orca-private")
    with open(path, "w", encoding="utf-8") as f:
        f.write(source)
    return path


class Speech:
    """Orca's utterances as its debug file gives them."""

    MARK = "SPEECH OUTPUT: '"

    def __init__(self, path):
        self.path = path
        self.heard = []
        self.read_to = 0

    def refresh(self):
        try:
            with open(self.path, encoding="utf-8", errors="replace") as f:
                text = f.read()
        except OSError:
            return
        self.heard = []
        at = 0
        while True:
            start = text.find(self.MARK, at)
            if start < 0:
                break
            start += len(self.MARK)
            # An utterance may run over lines (a message box's text); it
            # ends at the quote that closes the line it ends on.
            end = start
            while True:
                newline = text.find("\n", end)
                if newline < 0:
                    return  # not written whole yet
                line = text[end:newline]
                # The closing quote is followed by the voice, if anything.
                match = re.match(r"(.*)'(\{.*\}|\[.*\]|\s.*)?$", line) if line else None
                if match is not None:
                    self.heard.append(text[start:end + len(match.group(1))])
                    at = newline
                    break
                end = newline + 1
        return

    def since(self, mark):
        self.refresh()
        return self.heard[mark:]

    def mark(self):
        self.refresh()
        return len(self.heard)

    def wait_for(self, what, mark, match, seconds=UTTERANCE_SECONDS):
        """Waits until an utterance after `mark` satisfies `match`."""
        deadline = time.monotonic() + seconds
        while True:
            for said in self.since(mark):
                if match(said):
                    return said
            if time.monotonic() > deadline:
                fail("Orca did not speak %s; it spoke %r" % (what, self.since(mark)))
            time.sleep(0.1)

    def wait_for_text(self, text, mark, seconds=UTTERANCE_SECONDS):
        return self.wait_for(repr(text), mark, lambda said: text in said, seconds)


def read_rounds(daily_source, bonus_source):
    def lines(path):
        with open(path, encoding="utf-8") as f:
            return [line.strip() for line in f
                    if line.strip() and not line.lstrip().startswith("#")]
    daily = [line.split() for line in lines(daily_source)]
    bonus = [[part.strip() for part in line.split("|")] for line in lines(bonus_source)]
    return daily, bonus


def inside(game, data_folder, daily_source, bonus_source):
    begun = time.monotonic()
    work = os.environ["HOME"]
    log = open(os.path.join(work, "session.log"), "w")
    processes = Processes()
    try:
        display = start_x_server(processes, log)
        os.environ["DISPLAY"] = display
        os.environ.pop("WAYLAND_DISPLAY", None)
        processes.start(["mutter", "--x11", "--replace", "--sm-disable"],
                        stdout=log, stderr=log)
        debug_file = os.path.join(work, "orca-debug.out")
        prefs = os.path.join(work, "orca-prefs")
        os.mkdir(prefs)
        launcher = orca_launcher(work)
        orca = processes.start([PYTHON, launcher, "--debug-file", debug_file, "-u", prefs],
                               stdout=log, stderr=log)
        speech = Speech(debug_file)
        deadline = time.monotonic() + 120
        while not speech.since(0):
            if orca.poll() is not None:
                log.flush()
                with open(os.path.join(work, "session.log"), encoding="utf-8",
                          errors="replace") as f:
                    tail = f.read()[-2000:]
                skip("Orca ended with %d before it spoke: %s" % (orca.returncode, tail))
            if time.monotonic() > deadline:
                fail("Orca spoke nothing within two minutes")
            time.sleep(0.2)
        print("Orca is up: %r" % speech.since(0))

        env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        env.pop("QT_ACCESSIBILITY", None)
        if env.get("ASAN_OPTIONS"):
            # libxkbcommon-x11 copies names with strndup from buffers that are
            # not NUL-terminated, as strndup allows.
            env["ASAN_OPTIONS"] += ":strict_string_checks=0"
        mark = speech.mark()
        game_process = processes.start([os.path.abspath(game)], cwd=data_folder, env=env,
                                       stdout=log, stderr=log)
        speech.wait_for_text("Exit", mark, 90)
        # The keys, told with the button that has the focus.
        speech.wait_for_text("Keys: F2 Start", mark)
        daily, bonus = read_rounds(daily_source, bonus_source)
        try:
            play(speech, game_process, daily, bonus, begun)
        finally:
            # What Orca spoke, for whoever reads the test's log.
            for said in speech.since(0):
                print("SPOKEN: %r" % said)
        print("PASS")
        return 0
    finally:
        # Orca's whole debug file, when asked for, to see why a test failed.
        keep = os.environ.get("DARADAZEV_ORCA_KEEP_LOG")
        if keep and os.path.exists(os.path.join(work, "orca-debug.out")):
            shutil.copy(os.path.join(work, "orca-debug.out"), keep)
        processes.end_all()
        log.close()


def key(*names):
    subprocess.run(["xdotool", "key", "--delay", "120"] + list(names), check=True, timeout=30)


def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "120", text], check=True, timeout=60)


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
        return outside(sys.argv)
    return inside(*sys.argv[1:5])


if __name__ == "__main__":
    sys.exit(main())
