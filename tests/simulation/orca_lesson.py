#!/usr/bin/python3
"""Hears the lesson as a blind student does: the program under the screen reader Orca, on a
virtual X server with a window manager, in a D-Bus session of the test's own with the
accessibility bus. The keyboard is driven with xdotool; what Orca says is read from its debug
log, whose SPEECH OUTPUT lines record every utterance (no speech server is started).

Usage, inside a D-Bus session of its own:
    dbus-run-session -- /usr/bin/python3 orca_lesson.py CENTROVA_EXECUTABLE
    dbus-run-session -- /usr/bin/python3 orca_lesson.py CENTROVA_EXECUTABLE --explore KEYS...
The second form only presses the keys (xdotool names; a comma joins keys of one step) and
prints what Orca says to each, keeping Orca's log. Every wait is bounded; everything started
here is ended by its process id, and also ends if this script is killed."""

import ctypes
import json
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SEED = "1234"
START_S = 30      # Orca up and talking; then as long for the window to take the focus
SETUP_S = 15      # the accessibility bus, and then the window manager, up
HEAR_S = 8        # one utterance after one key
QUIET_S = 0.6     # no more speech expected after this pause

# Orca run from its own script, with the debug log written line by line so that the test can
# follow it while Orca runs. Orca opens the log with open(); the wrapper opens that one file
# line-buffered. Started this way the process is not named "orca", so an Orca of a user on
# the same machine neither stops this one nor is stopped by it.
ORCA_WRAPPER = r"""
import builtins, runpy, sys
log = sys.argv[1]
real_open = builtins.open
def line_buffered(file, mode="r", *args, **kwargs):
    if file == log and "w" in mode:
        kwargs["buffering"] = 1
    return real_open(file, mode, *args, **kwargs)
builtins.open = line_buffered
sys.argv = ["orca", "-u", sys.argv[2], "--debug-file", log]
runpy.run_path("/usr/bin/orca", run_name="__main__")
"""

# An utterance: "SPEECH OUTPUT: 'text'" and, in Orca 43, the voice's settings after it.
SPEECH = re.compile(r"SPEECH OUTPUT: '(.*)'(\{[^{}]*\})?$")


def fail(message):
    raise AssertionError(message)


def end_with_parent():
    """In a child before it runs: it is sent SIGTERM when this script ends, however that
    happens (a test's time-out kills the script without a word)."""
    PR_SET_PDEATHSIG = 1
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_PDEATHSIG, signal.SIGTERM)


class Processes:
    """Everything this test starts, ended in reverse order by process id."""

    def __init__(self):
        self.started = []

    def start(self, name, argv, **kwargs):
        process = subprocess.Popen(argv, preexec_fn=end_with_parent, **kwargs)
        self.started.append((name, process))
        return process

    def end_pid(self, pid):
        try:
            os.kill(pid, signal.SIGTERM)
        except ProcessLookupError:
            return
        for _ in range(50):
            try:
                os.kill(pid, 0)
            except ProcessLookupError:
                return
            time.sleep(0.1)
        try:
            os.kill(pid, signal.SIGKILL)
        except ProcessLookupError:
            pass

    @staticmethod
    def end(process):
        if process.poll() is None:
            process.terminate()
            try:
                process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait(timeout=5)

    def end_all(self):
        for _, process in reversed(self.started):
            self.end(process)
        self.started = []


def display_works(display):
    """Whether an X client can open the display."""
    try:
        return subprocess.run(["xdotool", "getmouselocation"], env=dict(os.environ, DISPLAY=display),
                              capture_output=True, timeout=10).returncode == 0
    except (subprocess.SubprocessError, OSError):
        return False


def start_display(procs, work, env):
    """An X server with the window manager on it, on a display searched from a number of this
    test's own (the other tests that start servers search from theirs). A number lost to a
    server started elsewhere at the same moment shows as a server or a window manager that
    ends or cannot connect: both are ended and the next number tried."""
    number = 180
    for _ in range(2):
        while number < 230 and os.path.exists("/tmp/.X%d-lock" % number):
            number += 1
        if number >= 230:
            break
        display = ":%d" % number
        number += 1
        with open(os.path.join(work, "Xvfb%s.out" % display[1:]), "w") as out:
            xvfb = procs.start("Xvfb", ["Xvfb", display, "-screen", "0", "1024x768x24",
                                        "-nolisten", "tcp"], stdout=out, stderr=subprocess.STDOUT)
        deadline = time.monotonic() + SETUP_S
        while xvfb.poll() is None and time.monotonic() < deadline:
            if os.path.exists("/tmp/.X11-unix/X" + display[1:]) and display_works(display):
                break
            time.sleep(0.1)
        if xvfb.poll() is not None or not display_works(display):
            procs.end(xvfb)
            continue
        env["DISPLAY"] = display
        with open(os.path.join(work, "openbox%s.out" % display[1:]), "w") as out:
            wm = procs.start("openbox", ["openbox", "--sm-disable"], env=env, stdout=out,
                             stderr=subprocess.STDOUT)
        # Without a window manager the window would not get the keyboard as it appears.
        deadline = time.monotonic() + SETUP_S
        while wm.poll() is None and not window_manager_ready(env) and time.monotonic() < deadline:
            time.sleep(0.1)
        if wm.poll() is None and window_manager_ready(env):
            return
        procs.end(wm)
        procs.end(xvfb)
    fail("no X server with a window manager could be started (see %s)" % work)


def window_manager_ready(env):
    """Whether the window manager runs: it then supports the active-window property, which
    xdotool otherwise says it does not."""
    try:
        err = subprocess.run(["xdotool", "getactivewindow"], env=env, capture_output=True,
                             text=True, timeout=10).stderr
        return "claims not to support" not in err
    except (subprocess.SubprocessError, OSError):
        return False


def launcher_ready(env):
    """Whether our accessibility bus launcher has taken its name on the session bus. Asked
    without starting anything: asking the launcher itself too early would have the session
    bus start a second one."""
    try:
        out = subprocess.run(
            ["dbus-send", "--session", "--print-reply=literal", "--dest=org.freedesktop.DBus",
             "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner", "string:org.a11y.Bus"],
            env=env, capture_output=True, text=True, timeout=10).stdout
        return "true" in out
    except (subprocess.SubprocessError, OSError):
        return False


def accessibility_bus(env):
    """The accessibility bus's address, once its launcher answers on the session bus."""
    try:
        return subprocess.run(
            ["dbus-send", "--session", "--print-reply=literal", "--dest=org.a11y.Bus",
             "/org/a11y/bus", "org.a11y.Bus.GetAddress"],
            env=env, capture_output=True, text=True, timeout=10).stdout.strip() or None
    except (subprocess.SubprocessError, OSError):
        return None


def registry_pid(env):
    """The accessibility registry daemon is started by the accessibility bus, not by us: its
    process id, asked of that bus, so that it can be ended too."""
    try:
        address = accessibility_bus(env) if launcher_ready(env) else None
        if address is None:
            return None
        out = subprocess.run(
            ["dbus-send", "--bus=" + address, "--print-reply=literal",
             "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
             "org.freedesktop.DBus.GetConnectionUnixProcessID",
             "string:org.a11y.atspi.Registry"],
            env=env, capture_output=True, text=True, timeout=10).stdout.split()
        return int(out[-1]) if out else None
    except (subprocess.SubprocessError, ValueError, OSError):
        return None


class Log:
    """Orca's debug log, read as it grows."""

    def __init__(self, path):
        self.path = path
        self.offset = 0
        self.pending = ""

    def new_lines(self):
        try:
            with open(self.path, encoding="utf-8", errors="replace") as f:
                f.seek(self.offset)
                chunk = f.read()
                self.offset = f.tell()
        except FileNotFoundError:
            return []
        text = self.pending + chunk
        lines = text.split("\n")
        self.pending = lines.pop()
        return lines

    def speech(self):
        return [m.group(1) for line in self.new_lines() for m in [SPEECH.search(line)] if m]


class Lesson:
    def __init__(self, env, log, procs):
        self.env = env
        self.log = log
        self.procs = procs
        self.heard = []

    def key(self, *keys):
        subprocess.run(["xdotool", "key", "--delay", "60"] + list(keys), env=self.env,
                       timeout=10, check=True)

    def listen(self, until=None, timeout=HEAR_S):
        """What Orca says until `until` (a function of the utterances) holds, or it is quiet."""
        said = []
        deadline = time.monotonic() + timeout
        quiet_since = time.monotonic()
        while time.monotonic() < deadline:
            new = self.log.speech()
            if new:
                said += new
                quiet_since = time.monotonic()
            if until is not None and until(said):
                # What follows at once belongs to the same key.
                time.sleep(0.3)
                said += self.log.speech()
                break
            if until is None and said and time.monotonic() - quiet_since > QUIET_S:
                break
            time.sleep(0.05)
        self.heard += said
        return said

    def point(self, x, y, expect, timeout=HEAR_S):
        """Moves the pointer to (x, y) in the active window, in three steps a moment apart as a
        hand does, and returns what Orca says; fails without an utterance containing each of
        the texts."""
        self.log.speech()
        for dx in (-40, -20, 0):
            subprocess.run(["xdotool", "getactivewindow", "mousemove", "--window", "%1",
                            str(x + dx), str(y)], env=self.env, timeout=10, check=True)
            time.sleep(0.1)
        wanted = [expect] if isinstance(expect, str) else list(expect)
        said = self.listen(lambda s: all(any(w in u for u in s) for w in wanted), timeout)
        # What follows within a second: the report for where the value stopped.
        said += self.listen(None, 1.5)
        print("%-14s -> %r" % ("pointer", said), flush=True)
        for w in wanted:
            if not any(w in u for u in said):
                fail("after a pointer move Orca did not say %r; it said %r" % (w, said))
        return said

    def press(self, keys, expect=None, timeout=HEAR_S):
        """Presses the keys and returns what Orca says; with expect, waits for an utterance
        containing each of the texts and fails without one."""
        self.log.speech()  # what was said before is not this key's
        self.key(*keys.split())
        wanted = [expect] if isinstance(expect, str) else list(expect or [])
        said = self.listen((lambda s: all(any(w in u for u in s) for w in wanted))
                           if wanted else None, timeout)
        print("%-14s -> %r" % (keys, said), flush=True)
        for w in wanted:
            if not any(w in u for u in said):
                fail("after %s Orca did not say %r; it said %r" % (keys, w, said))
        return said


def csv_rows(exe, env, *options):
    out = subprocess.run([exe, "--seed", SEED] + list(options), env=env, capture_output=True,
                         text=True, timeout=30, check=True).stdout
    return [line.split(",") for line in out.splitlines()[1:] if line]


def expected(exe, env):
    """The sample and its measures, from the program's own print options, and the measures
    once the largest value has been moved to 0 (as Home does to a picked value)."""
    sample = [(int(p), float(v)) for p, v in csv_rows(exe, env, "--print-sample")]
    measures = {name: float(v) for name, v, *_ in csv_rows(exe, env, "--print-measures")}
    largest = max(sample, key=lambda pv: (pv[1], -pv[0]))
    moved = {name: float(v) for name, v, *_ in
             csv_rows(exe, env, "--drag", "%d:0" % largest[0], "--print-measures")}
    return {"sorted": sorted(v for _, v in sample), "measures": measures, "moved": moved}


def f2(value):
    return "%.2f" % value


def hear_the_lesson(lesson, want):
    m, order = want["measures"], want["sorted"]
    # 1. Tab from the histogram: the four measures, top down, each with its number; a measure
    # is described by how it is computed and the range it has covered.
    said = lesson.press("Tab", "Mode " + f2(m["mode"]))
    lesson.press("Tab", "Median " + f2(m["median"]))
    lesson.press("Tab", "Trimmed Mean " + f2(m["trimmed_mean"]))
    said = lesson.press("Tab", ["Mean " + f2(m["mean"]), "the sum of the 30 values divided by 30"])
    if any("increase" in u.lower() or "decrease" in u.lower() for u in said):
        fail("a measure offers actions: %r" % said)
    for button in ["Exit", "Reset", "More Data", "Next", "About"]:
        lesson.press("Tab", button + " push button")
    lesson.press("Tab", ["Help", "A random sample from a normal population"])
    lesson.press("Tab", ["Histogram.", "Histogram of 30 values"])

    # 2. and 3. "Next": the new help text, and the choice starts at the middle value.
    middle = (len(order) - 1) // 2
    lesson.press("alt+n", ["Click near a red mark", "Chosen value " + f2(order[middle])])
    lesson.press("Right", "Chosen value " + f2(order[middle + 1]))
    lesson.press("End", "Chosen value " + f2(order[-1]))
    lesson.press("Left", "Chosen value " + f2(order[-2]))
    lesson.press("End", "Chosen value " + f2(order[-1]))
    lesson.press("space", "Picked value " + f2(order[-1]))

    # 3. and 4. Each move says where the value is and how the measures reacted.
    said = lesson.press("Left", ["Value at " + f2(order[-1] - 0.1), "Mean ", "unchanged"])
    at = order[-1] - 0.1
    for _ in range(3):
        at -= 1.0
        lesson.press("shift+Left", ["Value at " + f2(at), "Mean "])
    moved = want["moved"]
    lesson.press("Home", ["Value at 0.00", "Mean " + f2(moved["mean"])])
    # 4. The pointer moves the picked value too (over the histogram, which stands below the
    # button bar, the help pane and the strip chart): the report comes without a position,
    # and, while the value moves on, with the value where it stops.
    said = lesson.point(250, 330, "Mean ")
    if any("Value at" in u for u in said):
        fail("a pointer move was said as a key move: %r" % said)
    if len([u for u in said if "Mean " in u]) != 2:
        fail("pointer moves a moment apart, not one report at once and one where the "
             "value stopped: %r" % said)
    lesson.press("Home", ["Value at 0.00", "Mean " + f2(moved["mean"])])
    # 2. Put down: where, and the help text again.
    lesson.press("Escape", ["Value put down at 0.00", "Click near a red mark"])
    # The teacher's undo and redo of that move, with the measures.
    lesson.press("ctrl+z", ["Move undone: the value is back at " + f2(order[-1]), "Mean "])
    lesson.press("ctrl+shift+z", ["Move redone: the value is at 0.00", "Mean " + f2(moved["mean"])])

    # 8. F1 lists the keys and keeps the sample: the measures read the same before and after.
    before = lesson.press("Tab", "Mode " + f2(moved["mode"]))
    said = lesson.press("F1", "Keys. Tab and Shift+Tab")
    said += lesson.press("F1", "Back to the lesson")
    said += lesson.press("shift+Tab", "Histogram of 30 values")
    said += lesson.press("Tab", "Mode " + f2(moved["mode"]))
    said += lesson.press("Tab", "Median " + f2(moved["median"]))
    if any("New sample" in u or "dialog" in u for u in said):
        fail("F1 cost the sample: %r" % said)
    lesson.press("shift+Tab", "Mode")
    lesson.press("shift+Tab", "Histogram")

    # 6. The histogram's shape, and its classes one by one.
    lesson.press("h", "30 values from 0.00 to " + f2(order[-2]))
    lesson.press("c", " to 1: ")

    # The Explain view and the trimmed mean's share are told, whatever has the focus.
    lesson.press("e", "the median is the 15th of 30 values")
    lesson.press("bracketright", ["Trim. Mean 15 %", "the 4th to the 26th"])
    lesson.press("bracketleft", "Trimmed Mean now")
    lesson.press("e", "Explanation hidden.")
    # The Influence view is a window of its own with its name; Escape closes it.
    lesson.press("i", "Influence of one value")
    lesson.press("Escape", "Histogram")

    # 2. "More Data", with the new count.
    lesson.press("alt+m", ["Now 50 values.", "Click near a red mark"])

    # 7. The About box: its title without "&", its links read as links.
    said = lesson.press("alt+a", "About dialog")
    if any("&" in u for u in said):
        fail("the About box's title keeps its access key: %r" % said)
    links = lesson.press("Tab", " link")
    links += lesson.press("Tab", " link")
    if len({u for u in links if u.endswith("link.")}) < 2:
        fail("not two links heard in the About box: %r" % links)
    # Closing the box starts a new sample, as it always did.
    lesson.press("Escape", "New sample of 30 values")


def write_settings(folder):
    """A private settings folder: speech on, key echo and its relatives off."""
    general = {"enableKeyEcho": False, "enableEchoByCharacter": False,
               "enableEchoByWord": False, "enableEchoBySentence": False,
               "enableModifierKeys": False, "enableFunctionKeys": False,
               "enableActionKeys": False, "enableNavigationKeys": False,
               "enableDiacriticalKeys": False, "enablePrintableKeys": False,
               "enableTutorialMessages": False, "enableSound": False,
               "enableBraille": False, "enableBrailleMonitor": False,
               "enableSpeech": True, "firstStart": False}
    profile = dict(general, profile=["Default", "default"])
    with open(os.path.join(folder, "user-settings.conf"), "w", encoding="utf-8") as f:
        json.dump({"general": general, "pronunciations": {}, "keybindings": {},
                   "profiles": {"default": profile}}, f)


def main():
    explore = "--explore" in sys.argv
    args = sys.argv[1:sys.argv.index("--explore")] if explore else sys.argv[1:]
    if len(args) != 1:
        print("usage: orca_lesson.py CENTROVA_EXECUTABLE [--explore]", file=sys.stderr)
        return 2
    exe = args[0]
    work = tempfile.mkdtemp(prefix="centrova-orca-")
    os.chmod(work, 0o700)
    settings = os.path.join(work, "orca")
    os.mkdir(settings)
    write_settings(settings)
    log_path = os.path.join(work, "orca-debug.log")
    env = dict(os.environ, XDG_RUNTIME_DIR=work, HOME=work, LANG="C.UTF-8", LC_ALL="C.UTF-8",
               SPEECHD_CMD="/bin/false", GTK_A11Y="none", NO_AT_BRIDGE="0",
               # Settings kept in memory: no settings service is started on the session bus.
               GSETTINGS_BACKEND="memory",
               QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1",
               XDG_CONFIG_HOME=os.path.join(work, "config"),
               XDG_DATA_HOME=os.path.join(work, "data"))
    env.pop("LANGUAGE", None)
    env.pop("AT_SPI_BUS_ADDRESS", None)
    procs = Processes()
    registry = None
    ok = False
    outputs = []
    # A polite end (SIGTERM) still runs the clean-up below.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    try:
        start_display(procs, work, env)
        bus_out = open(os.path.join(work, "at-spi-bus-launcher.out"), "w")
        outputs.append(bus_out)
        procs.start("accessibility bus", ["/usr/libexec/at-spi-bus-launcher",
                                          "--launch-immediately"], env=env,
                    stdout=bus_out, stderr=subprocess.STDOUT)
        # The program looks for the accessibility bus as it starts: the bus must be there by
        # then, or the program is never heard.
        deadline = time.monotonic() + SETUP_S
        while not launcher_ready(env) and time.monotonic() < deadline:
            time.sleep(0.1)
        if not launcher_ready(env) or accessibility_bus(env) is None:
            fail("the accessibility bus did not start within %d s (see %s)" % (SETUP_S, work))
        # Orca first: it follows the program's window from its first activation on.
        orca_out = open(os.path.join(work, "orca.out"), "w")
        outputs.append(orca_out)
        procs.start("orca", ["/usr/bin/python3", "-c", ORCA_WRAPPER, log_path, settings],
                    env=env, stdout=orca_out, stderr=subprocess.STDOUT)
        log = Log(log_path)
        lesson = Lesson(env, log, procs)
        if not lesson.listen(lambda said: len(said) > 0, START_S):
            fail("Orca said nothing within %d s" % START_S)
        program_log = open(os.path.join(work, "centrova.log"), "w")
        outputs.append(program_log)
        program = procs.start("centrova", [exe, "--seed", SEED], env=env,
                              stdout=program_log, stderr=subprocess.STDOUT)
        # The window takes the keyboard as it appears; Orca speaks the window and the
        # histogram, which has the focus.
        focused = []
        deadline = time.monotonic() + START_S
        while time.monotonic() < deadline:
            focused += lesson.listen(lambda said: any("Histogram of" in u for u in said), 5)
            if any("Histogram of" in u for u in focused):
                break
            # Not heard yet: the window is given the keyboard again.
            subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(program.pid),
                            "windowactivate", "--sync", "windowfocus", "--sync"],
                           env=env, timeout=20, capture_output=True)
        print("start          -> %r" % focused, flush=True)
        if explore:
            for keys in sys.argv[sys.argv.index("--explore") + 1:]:
                lesson.press(keys.replace(",", " "))
            ok = True
            return 0
        if not any("Histogram of 30 values" in u for u in focused):
            fail("the window did not take the focus: Orca said %r" % focused)
        if not any(u.startswith("Measures of Location frame") for u in focused):
            fail("the window is not announced as a frame: %r" % focused)
        hear_the_lesson(lesson, expected(exe, env))
        # Ctrl+Q ends the program as "Exit" does, cleanly, while Orca still listens. The keys
        # are let go only once it has ended: Qt's accessibility bridge holds a copy of each key
        # event until the registry has answered for it, and copies still waiting when the
        # program ends are never freed (a leak the sanitizer run would report as ours).
        subprocess.run(["xdotool", "keydown", "--delay", "60", "ctrl+q"], env=env, timeout=10,
                       check=True)
        try:
            code = program.wait(timeout=30)
        except subprocess.TimeoutExpired:
            fail("the program did not end on Ctrl+Q")
        finally:
            subprocess.run(["xdotool", "keyup", "ctrl+q"], env=env, timeout=10, check=False)
        if code != 0:
            fail("the program ended with code %d; its output is in %s" % (
                code, os.path.join(work, "centrova.log")))
        ok = True
        print("orca_lesson: everything was heard")
        return 0
    finally:
        # Asked while the accessibility bus still runs.
        registry = registry_pid(env)
        procs.end_all()
        if registry is not None:
            procs.end_pid(registry)
        for f in outputs:
            f.close()
        if not ok:
            print("Orca's log and the programs' output are kept in " + work, file=sys.stderr)
        elif ok and not explore:
            shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    try:
        sys.exit(main())
    except AssertionError as error:
        print("orca_lesson: %s" % error, file=sys.stderr)
        sys.exit(1)
