#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The game as a screen reader meets it.

Starts the real game in a private D-Bus session with its own accessibility
bus (at-spi2-core), on a private X server, and reads its tree over AT-SPI
with pyatspi, the way Orca does: roles, names, descriptions and states of
every element, then presses Start and Exit through their actions, and
listens to what the game says while its clock runs.

usage: screen_reader.py <game binary> <game data folder> <daily puzzle source>
Exit codes: 0 passed, 1 failed, 77 skipped (no accessibility bus to be had).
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
LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
INSIDE = "DARADAZEV_PRIVATE_A11Y_SESSION"


def skip(why):
    print("SKIP: " + why + " (the accessibility bus cannot be had here)")
    sys.exit(SKIP)


def fail(why):
    print("FAIL: " + why)
    sys.exit(1)


def outside(argv):
    """Re-runs this script inside a private session bus, with private folders."""
    for tool in ("dbus-run-session", "Xvfb"):
        if shutil.which(tool) is None:
            skip(tool + " is not installed")
    if not os.path.exists(LAUNCHER):
        skip("at-spi2-core's bus launcher is not installed")
    try:
        import pyatspi  # noqa: F401  (checked here, used inside)
    except ImportError:
        skip("python3-pyatspi is not installed")
    with tempfile.TemporaryDirectory(prefix="daradazev-a11y-") as home:
        env = dict(os.environ)
        for name, folder in (("XDG_RUNTIME_DIR", "run"), ("XDG_CONFIG_HOME", "config"),
                             ("XDG_CACHE_HOME", "cache"), ("XDG_DATA_HOME", "data")):
            path = os.path.join(home, folder)
            os.mkdir(path, 0o700)
            env[name] = path
        env[INSIDE] = "1"
        env.pop("DBUS_SESSION_BUS_ADDRESS", None)
        env.pop("AT_SPI_BUS_ADDRESS", None)
        env.pop("DISPLAY", None)
        env.pop("WAYLAND_DISPLAY", None)
        result = subprocess.run(["dbus-run-session", "--", sys.executable] + argv, env=env,
                                timeout=400)
        return result.returncode


def start_x_server():
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24",
                               "-nolisten", "tcp"], pass_fds=(write_end,),
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    number = b""
    with os.fdopen(read_end, "rb") as pipe:
        number = pipe.readline().strip()
    if not number:
        server.kill()
        fail("Xvfb did not start")
    return server, ":" + number.decode()


def wait_for(what, check, seconds=30.0):
    deadline = time.monotonic() + seconds
    while True:
        value = check()
        if value:
            return value
        if time.monotonic() > deadline:
            fail("waited in vain for " + what)
        time.sleep(0.1)


def first_round_answers(daily_source):
    with open(daily_source, encoding="ascii") as source:
        for line in source:
            line = line.strip()
            if line and not line.startswith("#"):
                return line.split()
    fail("no round in " + daily_source)


def inside(game, data_folder, daily_source):
    import pyatspi
    from gi.repository import GLib

    try:
        desktop = pyatspi.Registry.getDesktop(0)
        desktop.childCount
    except Exception as error:  # the registry is not on the bus
        skip("the accessibility registry does not answer: %s" % error)

    x_server, display = start_x_server()
    env = dict(os.environ, QT_QPA_PLATFORM="xcb", DISPLAY=display,
               QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    env.pop("QT_ACCESSIBILITY", None)
    if env.get("ASAN_OPTIONS"):
        # Built with AddressSanitizer: libxkbcommon-x11 copies the keymap's
        # names with strndup from buffers that are not NUL-terminated, as
        # strndup allows, and strict string checks take that for an overflow.
        env["ASAN_OPTIONS"] += ":strict_string_checks=0"
    game_process = subprocess.Popen([os.path.abspath(game)], cwd=data_folder, env=env)
    try:
        return read_the_game(pyatspi, GLib, game_process, daily_source)
    finally:
        if game_process.poll() is None:
            game_process.send_signal(signal.SIGTERM)
            try:
                game_process.wait(10)
            except subprocess.TimeoutExpired:
                game_process.kill()
        x_server.terminate()
        x_server.wait(10)


def describe(pyatspi, node):
    states = node.getState()
    flags = [name for name, state in (("enabled", pyatspi.STATE_ENABLED),
                                      ("showing", pyatspi.STATE_SHOWING),
                                      ("visible", pyatspi.STATE_VISIBLE),
                                      ("focusable", pyatspi.STATE_FOCUSABLE),
                                      ("focused", pyatspi.STATE_FOCUSED),
                                      ("read-only", pyatspi.STATE_READ_ONLY))
             if states.contains(state)]
    text = "%s %r" % (node.getRoleName(), node.name)
    if node.description:
        text += " (%s)" % node.description
    return text + " [" + " ".join(flags) + "]"


def walk(node, depth=0):
    yield node, depth
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child, depth + 1)


def read_the_game(pyatspi, GLib, game_process, daily_source):
    def find_app():
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name == "daradazev":
                for w in range(app.childCount):
                    window = app.getChildAtIndex(w)
                    if window is not None and window.name == "Daradazev":
                        return window
        if game_process.poll() is not None:
            fail("the game ended with %d before it was seen" % game_process.returncode)
        return None

    frame = wait_for("the game's window on the accessibility bus", find_app)

    def elements():
        return [node for node, _ in walk(frame)]

    def dump(title):
        print("---- " + title)
        for node, depth in walk(frame):
            print("  " * depth + describe(pyatspi, node))

    def state(node, which):
        return node.getState().contains(which)

    def one(role, name=None, description=None):
        found = [n for n in elements() if n.getRoleName() == role and
                 (name is None or n.name == name) and
                 (description is None or n.description == description)]
        if len(found) != 1:
            fail("expected one %s %r (%r), found %d" % (role, name, description, len(found)))
        return found[0]

    def press(node):
        action = node.queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        if "Press" not in names:
            fail("%r has no press action: %s" % (node.name, names))
        action.doAction(names.index("Press"))

    dump("before Start")
    if frame.getRoleName() != "frame":
        fail("the main window is a %s" % frame.getRoleName())
    start = one("push button", "Start", "Click to begin round")
    if not state(start, pyatspi.STATE_ENABLED) or state(start, pyatspi.STATE_FOCUSABLE):
        fail("Start is not an enabled button outside the focus chain")
    one("label", "Time Left: 05:00")
    one("label", "Your Score: 00")
    one("label", "Overall Score: 0")
    one("push button", "Help File")
    one("push button", "Web Support Site")
    exit_button = one("push button", "Exit")
    one("push button", "Game Play")
    # Only Exit and Game Play take the focus. (Which of them has it depends on
    # a window manager activating the window; there is none here.)
    focusable = [n.name for n in elements() if state(n, pyatspi.STATE_FOCUSABLE)]
    if focusable != ["Exit", "Game Play"]:
        fail("the focusable elements are %s" % focusable)
    for text in ("05", "00", ":", ""):
        if any(n.getRoleName() == "label" and n.name == text for n in elements()):
            fail("a bare clock or score label %r is listed" % text)
    panels = [n for n in elements() if n.getRoleName() == "push button" and
              n.description == "Click to Solve"]
    if len(panels) != 5:
        fail("expected the four word panels and the bonus letters, found %d" % len(panels))
    words, bonus = panels[:4], panels[4]
    for panel in words:
        if panel.name != "" or state(panel, pyatspi.STATE_ENABLED) or \
                not state(panel, pyatspi.STATE_SHOWING):
            fail("a word panel before Start reads %s" % describe(pyatspi, panel))
    if state(bonus, pyatspi.STATE_SHOWING):
        fail("the hidden bonus letters are exposed as showing")
    for result in [n for n in elements() if n.name == "WRONG"]:
        if state(result, pyatspi.STATE_SHOWING):
            fail("a hidden result label is exposed as showing")

    # What the game says while the clock runs: names and texts that change,
    # announcements, alerts.
    heard = []

    def listen(event):
        heard.append((event.type, event.source.name if event.source else None,
                      event.source.getRoleName() if event.source else None))

    kinds = ["object:property-change:accessible-name", "object:text-changed",
             "object:announcement", "object:state-changed:focused", "window:create"]
    pyatspi.Registry.registerEventListener(listen, *kinds)

    press(start)
    wait_for("Start to be disabled", lambda: not state(start, pyatspi.STATE_ENABLED))

    def run_loop(seconds):
        GLib.timeout_add(int(seconds * 1000), lambda: pyatspi.Registry.stop() or False)
        pyatspi.Registry.start()

    run_loop(3.5)
    pyatspi.Registry.deregisterEventListener(listen, *kinds)
    dump("during a round")

    answers = first_round_answers(daily_source)
    for panel, answer in zip(words, answers):
        if sorted(panel.name) != sorted(answer) or not state(panel, pyatspi.STATE_ENABLED):
            fail("word panel reads %s, the scrambled %s" % (describe(pyatspi, panel), answer))
    clock = [n for n in elements() if n.getRoleName() == "label" and n.name.startswith("Time Left")]
    if len(clock) != 1 or not re.fullmatch(r"Time Left: 04:[0-5][0-9]", clock[0].name):
        fail("the clock reads %s" % [c.name for c in clock])

    print("---- heard while the clock ran")
    for kind, name, role in heard:
        print("%s on %s %r" % (kind, role, name))
    ticks = [h for h in heard if h[0].startswith("object:property-change:accessible-name") and
             h[2] == "label" and (h[1] or "").startswith("Time Left: 04:")]
    if len(ticks) < 2:
        fail("the clock's name did not follow the ticks")
    # The four word panels take their words as Start is pressed; nothing
    # else may speak once the round runs.
    scrambles = [sorted(a) for a in answers]
    noise = [h for h in heard if h not in ticks and
             not (h[0].startswith("object:property-change:accessible-name") and
                  h[2] == "push button" and sorted(h[1] or "") in scrambles)]
    if noise:
        fail("the running clock makes the game speak: %s" % noise)

    # A screen reader keeps what it has read of an element (libatspi's cache,
    # live while its main loop runs and kept up to date by the events it
    # listens to) until an event tells it otherwise. Read the hidden result
    # labels that way now, as a running Orca has.
    def in_loop(check, seconds=30.0):
        """Runs the main loop until check() gives something, as Orca does."""
        found = []
        deadline = time.monotonic() + seconds

        def poll():
            value = check()
            if value or time.monotonic() > deadline:
                found.append(value)
                pyatspi.Registry.stop()
                return False
            return True
        GLib.timeout_add(100, poll)
        pyatspi.Registry.start()
        return found[0] if found else None

    def follow(event):
        pass
    # Orca's own setting: what is read is kept.
    pyatspi.setCacheLevel(pyatspi.CACHE_PROPERTIES)
    pyatspi.Registry.registerEventListener(follow, "object:state-changed", "object:children-changed")
    hidden_results = in_loop(lambda: [n for n in elements()
                                      if n.getRoleName() == "label" and n.name == "WRONG"])
    if any(state(n, pyatspi.STATE_VISIBLE) for n in hidden_results):
        fail("a hidden result label reads as visible")

    # The first word's dialog, opened through the panel's action: the word
    # is read as text, and the answer box is named by it.
    press(words[0])

    def dialog():
        app = frame.parent
        for i in range(app.childCount):
            window = app.getChildAtIndex(i)
            if window is not None and window.name == "Daily Scrangle":
                return window
        return None

    form = wait_for("the word dialog", dialog)
    print("---- the word dialog")
    for node, depth in walk(form):
        print("  " * depth + describe(pyatspi, node))
    inside_dialog = [node for node, _ in walk(form)]
    word = words[0].name
    if not any(n.getRoleName() == "label" and n.name == word for n in inside_dialog):
        fail("the dialog does not read the word %r" % word)
    entry = [n for n in inside_dialog if n.getRoleName() == "text"]
    # The box is named by the word, and by its letters one by one.
    if len(entry) != 1 or entry[0].name != word + ", " + " ".join(word) or \
            entry[0].description != "Enter your answer in box":
        fail("the answer box reads %s" % [describe(pyatspi, n) for n in entry])
    # The answer, typed through the box's text and given with OK's press.
    ok = [n for n in inside_dialog if n.getRoleName() == "push button" and n.name == "OK"]
    if len(ok) != 1:
        fail("the dialog has no OK button")
    entry[0].queryEditableText().setTextContents(answers[0])
    press(ok[0])
    wait_for("the dialog to close", lambda: dialog() is None)

    # The result label appeared: a reader that met it hidden, and keeps what
    # it read, must now find it visible as well as showing.
    def result_shown():
        found = [n for n in elements() if n.getRoleName() == "label" and n.name == "CORRECT"]
        return found if found and all(state(n, pyatspi.STATE_SHOWING) for n in found) else None
    results = in_loop(result_shown)
    if not results:
        fail("the result label did not show")
    if len(results) != 1 or not state(results[0], pyatspi.STATE_VISIBLE):
        fail("the result that appeared reads %s" % [describe(pyatspi, n) for n in results])

    # Exit through its action: the game saves and ends.
    press(exit_button)
    try:
        code = game_process.wait(30)
    except subprocess.TimeoutExpired:
        fail("the game did not end after Exit")
    if code != 0:
        fail("the game ended with %d" % code)
    progress = os.path.join(os.environ["XDG_CONFIG_HOME"], "daradazev.ini")
    if not os.path.exists(progress):
        fail("Exit saved no progress")
    print("PASS")
    return 0


def main():
    if len(sys.argv) != 4:
        print(__doc__)
        return 2
    if os.environ.get(INSIDE) != "1":
        return outside(sys.argv)
    return inside(*sys.argv[1:4])


if __name__ == "__main__":
    sys.exit(main())
