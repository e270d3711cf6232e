# SPDX-License-Identifier: GPL-3.0-or-later
"""The private desktop the Orca tests hear the game in.

Everything lives in a private folder that is removed afterwards: a home with
its own XDG folders, a private D-Bus session with its own accessibility bus,
a private X server (Xvfb) under GNOME's window manager (mutter), Orca with
its own settings folder and a private copy of its launcher, and
speech-dispatcher, which Orca's speech starts in that folder. Speech goes
either to a silent ALSA sink, which takes no time, or to a private
PulseAudio null sink, which takes as long as a loudspeaker would.

A test script runs twice: `run_private` starts it again inside the private
session (marked by an environment variable), where it makes a `Session`.
"""

import contextlib
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SKIP = 77
ORCA = "/usr/bin/orca"
PYTHON = "/usr/bin/python3"
LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
# What the private session keeps of the caller's environment.
KEPT_VARIABLES = ("PATH", "LANG", "LC_ALL", "ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS",
                  "TERM", "DARADAZEV_ORCA_KEEP_LOG")
# Set to a file name, Orca's whole debug file is copied there at the end, to
# see why a test failed.
KEEP_LOG = "DARADAZEV_ORCA_KEEP_LOG"


def skip(why):
    print("SKIP: " + why)
    sys.exit(SKIP)


def fail(why):
    print("FAIL: " + why)
    sys.exit(1)


# ---- Outside: a private home and a private session bus ----

def check_tools(tools):
    """Skips unless every tool is on PATH and Orca's pieces are in place."""
    for tool in ("dbus-run-session", "Xvfb", "mutter", "xdotool", "speech-dispatcher") + tuple(tools):
        if shutil.which(tool) is None:
            skip(tool + " is not installed (Orca cannot run here)")
    for path in (ORCA, PYTHON, LAUNCHER):
        if not os.path.exists(path):
            skip(path + " is missing (Orca cannot run here)")


def run_private(argv, inside_variable, seconds, real_time=False):
    """Runs `argv` again, under this Python, in a private home and session
    bus, with `inside_variable` set; returns its exit code. With
    `real_time`, speech goes to PulseAudio (start_sound_server), else to a
    silent ALSA sink."""
    with tempfile.TemporaryDirectory(prefix="daradazev-orca-") as home:
        env = {name: value for name, value in os.environ.items() if name in KEPT_VARIABLES}
        env["HOME"] = home
        for name, folder in (("XDG_RUNTIME_DIR", "run"), ("XDG_CONFIG_HOME", "config"),
                             ("XDG_CACHE_HOME", "cache"), ("XDG_DATA_HOME", "data"),
                             ("XDG_STATE_HOME", "state"), ("TMPDIR", "tmp")):
            path = os.path.join(home, folder)
            os.mkdir(path, 0o700)
            env[name] = path
        if real_time:
            output = "pulse"
            env["PULSE_SERVER"] = "unix:" + os.path.join(env["XDG_RUNTIME_DIR"], "pulse", "native")
        else:
            # No sound device here: speech-dispatcher's ALSA output goes to a
            # null sink (without one it waits for a device forever).
            output = "alsa"
            with open(os.path.join(home, ".asoundrc"), "w", encoding="ascii") as sink:
                sink.write("pcm.!default { type null }\nctl.!default { type hw card 0 }\n")
        speechd = os.path.join(env["XDG_CONFIG_HOME"], "speech-dispatcher")
        os.mkdir(speechd)
        with open(os.path.join(speechd, "speechd.conf"), "w", encoding="ascii") as conf:
            conf.write('AudioOutputMethod "%s"\nDefaultModule espeak-ng\n'
                       'AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"\n'
                       'Timeout 600\n' % output)
        env[inside_variable] = "1"
        try:
            result = subprocess.run(["dbus-run-session", "--", PYTHON] + list(argv), env=env,
                                    timeout=seconds)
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


def orca_launcher(folder, added_source=""):
    """Orca's own launcher, changed in three ways for a private session:
    its debug file is written line by line (Orca buffers it, so a test would
    read it only at the end), it calls itself by a name of its own and it
    does not look for other Orcas of the same user: the user's real screen
    reader, or another test, must neither stop ours nor be stopped.
    `added_source` runs as the launcher is loaded, before Orca starts."""
    with open(ORCA, encoding="utf-8") as f:
        source = f.read()
    changes = [("open(args.debug_file, 'w')", "open(args.debug_file, 'w', buffering=1)"),
               ("setProcessName('orca')", "setProcessName('orca-daradazev')"),
               ("    if otherOrcas():\n", "    if False:\n")]
    if added_source:
        marker = 'if __name__ == "__main__":'
        changes.append((marker, added_source + marker))
    for old, new in changes:
        if old not in source:
            skip("this Orca's launcher is not the one this test knows (%r)" % old)
        source = source.replace(old, new)
    path = os.path.join(folder, "orca-private")
    with open(path, "w", encoding="utf-8") as f:
        f.write(source)
    return path


class Session(contextlib.AbstractContextManager):
    """The private desktop, inside the private session bus: its processes
    end, in reverse order, as the session is left."""

    def __init__(self):
        self.work = os.environ["HOME"]
        self.log_path = os.path.join(self.work, "session.log")
        self.log = open(self.log_path, "w")
        self.processes = Processes()
        self.debug_file = os.path.join(self.work, "orca-debug.out")

    def __exit__(self, *exc):
        keep = os.environ.get(KEEP_LOG)
        if keep and os.path.exists(self.debug_file):
            shutil.copy(self.debug_file, keep)
        self.processes.end_all()
        self.log.close()
        return False

    def start(self, argv, **kwargs):
        kwargs.setdefault("stdout", self.log)
        kwargs.setdefault("stderr", self.log)
        return self.processes.start(argv, **kwargs)

    def start_desktop(self):
        """Xvfb with mutter on it; DISPLAY names it from here on."""
        read_end, write_end = os.pipe()
        self.start(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24",
                    "-nolisten", "tcp"], pass_fds=(write_end,))
        os.close(write_end)
        with os.fdopen(read_end, "rb") as pipe:
            number = pipe.readline().strip()
        if not number:
            fail("Xvfb did not start")
        os.environ["DISPLAY"] = ":" + number.decode()
        os.environ.pop("WAYLAND_DISPLAY", None)
        self.start(["mutter", "--x11", "--replace", "--sm-disable"])

    def start_sound_server(self):
        """A private PulseAudio with one null sink: it takes the samples at
        the rate a sound card plays them, and nothing is heard."""
        self.start(["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1",
                    "--use-pid-file=no", "--disallow-module-loading",
                    "-L", "module-null-sink sink_name=listener",
                    "-L", "module-native-protocol-unix"])
        socket = os.environ["PULSE_SERVER"][len("unix:"):]
        deadline = time.monotonic() + 30
        while not os.path.exists(socket):
            if time.monotonic() > deadline:
                skip("PulseAudio did not start")
            time.sleep(0.1)

    def start_orca(self, added_source=""):
        """Orca with private settings, writing its debug file."""
        prefs = os.path.join(self.work, "orca-prefs")
        os.mkdir(prefs)
        launcher = orca_launcher(self.work, added_source)
        return self.start([PYTHON, launcher, "--debug-file", self.debug_file, "-u", prefs])

    def log_tail(self):
        self.log.flush()
        with open(self.log_path, encoding="utf-8", errors="replace") as f:
            return f.read()[-2000:]

    def start_game(self, argv, data_folder):
        """The game on the private desktop, its accessibility always on."""
        env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        env.pop("QT_ACCESSIBILITY", None)
        if env.get("ASAN_OPTIONS"):
            # libxkbcommon-x11 copies names with strndup from buffers that are
            # not NUL-terminated, as strndup allows.
            env["ASAN_OPTIONS"] += ":strict_string_checks=0"
        return self.start([os.path.abspath(argv[0])] + list(argv[1:]), cwd=data_folder, env=env)


class Speech:
    """Orca's utterances as its debug file gives them."""

    MARK = "SPEECH OUTPUT: '"

    def __init__(self, path, seconds):
        self.path = path
        self.seconds = seconds
        self.heard = []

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

    def since(self, mark):
        self.refresh()
        return self.heard[mark:]

    def mark(self):
        self.refresh()
        return len(self.heard)

    def wait_for(self, what, mark, match, seconds=None):
        """Waits until an utterance after `mark` satisfies `match`."""
        deadline = time.monotonic() + (self.seconds if seconds is None else seconds)
        while True:
            for said in self.since(mark):
                if match(said):
                    return said
            if time.monotonic() > deadline:
                fail("Orca did not speak %s; it spoke %r" % (what, self.since(mark)))
            time.sleep(0.1)

    def wait_for_text(self, text, mark, seconds=None):
        return self.wait_for(repr(text), mark, lambda said: text in said, seconds)


def key(*names, delay=120):
    subprocess.run(["xdotool", "key", "--delay", str(delay)] + list(names), check=True, timeout=30)


def type_text(text, delay=120):
    subprocess.run(["xdotool", "type", "--delay", str(delay), text], check=True, timeout=60)


def read_rounds(daily_source, bonus_source):
    """The puzzles' plain sources: each round's words, each bonus's clue
    and answer."""
    def lines(path):
        with open(path, encoding="utf-8") as f:
            return [line.strip() for line in f
                    if line.strip() and not line.lstrip().startswith("#")]
    daily = [line.split() for line in lines(daily_source)]
    bonus = [[part.strip() for part in line.split("|")] for line in lines(bonus_source)]
    return daily, bonus
