#!/usr/bin/python3
"""Reads the four measures from outside the program, as a screen reader does: through the
Linux accessibility bus (AT-SPI), with the program on a virtual X server, and the
histogram's description and how the median is computed. Then presses
"More Data" through the bus and hears the labels announce their new text. (What a screen
reader makes of it is heard by orca_lesson.py.)

Usage, inside a D-Bus session of its own:
    dbus-run-session -- /usr/bin/python3 atspi_measures.py CENTROVA_EXECUTABLE
Every wait is bounded; the program and the X server are ended in every case."""

import os
import subprocess
import sys
import tempfile
import time

import pyatspi
from virtual_display import end_process, start_xvfb
from gi.repository import GLib

SEED = "1234"
NAMES = {"Mean": "mean", "Trimmed Mean": "trimmed_mean", "Median": "median", "Mode": "mode"}
WAIT_S = 30


def fail(message):
    print("atspi_measures: " + message, file=sys.stderr)
    sys.exit(1)


def measures(exe, env, count):
    out = subprocess.run([exe, "--seed", SEED, "--count", str(count), "--print-measures"],
                         env=env, capture_output=True, text=True, timeout=WAIT_S, check=True)
    rows = {}
    for line in out.stdout.splitlines()[1:]:
        name, value = line.split(",")[:2]
        rows[name] = float(value)
    return rows


def walk(node, depth=0, seen=None):
    """Every accessible below node, bounded in depth and in number."""
    seen = [] if seen is None else seen
    if node is None or depth > 12 or len(seen) > 2000:
        return seen
    seen.append(node)
    try:
        children = [node.getChildAtIndex(i) for i in range(node.childCount)]
    except Exception:  # an object that went away while we looked
        children = []
    for child in children:
        walk(child, depth + 1, seen)
    return seen


def find_labels():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is None or "centrova" not in (app.name or "").lower():
            continue
        found = {}
        buttons = {}
        for node in walk(app):
            try:
                name = node.name
                role = node.getRoleName()
            except Exception:
                continue
            # A label is named and read as it shows: "Mean 8.21"; the strips above the
            # histogram carry the measures' names alone, with a description instead.
            measure = (name or "").rsplit(" ", 1)[0]
            if measure in NAMES and role != "push button" and has_text(node):
                found[measure] = node
            if role == "push button":
                buttons[name] = node
        if len(found) == 4:
            found["charts"] = [n for n in walk(app) if n.name in ("Histogram", "Strip chart")]
            return found, buttons
    return None, None


def has_text(node):
    try:
        node.queryText()
        return True
    except NotImplementedError:
        return False


def shown(node):
    text = node.queryText()
    return text.getText(0, -1)


def pump(seconds):
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while context.pending():
            context.iteration(False)
        time.sleep(0.02)


def main():
    if len(sys.argv) != 2:
        fail("usage: atspi_measures.py CENTROVA_EXECUTABLE")
    exe = sys.argv[1]
    runtime = tempfile.mkdtemp(prefix="centrova-atspi-")
    os.chmod(runtime, 0o700)
    env = dict(os.environ, XDG_RUNTIME_DIR=runtime, LANG="C", LC_ALL="C")
    env.pop("LANGUAGE", None)
    start = measures(exe, env, 30)
    more = measures(exe, env, 50)

    try:
        xvfb, display = start_xvfb()
    except RuntimeError as error:
        fail(str(error))
    program = None
    try:
        env.update(DISPLAY=display, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                   QT_ACCESSIBILITY="1", NO_AT_BRIDGE="0")
        os.environ["DISPLAY"] = display
        program = subprocess.Popen([exe, "--seed", SEED], env=env)
        labels, buttons = None, None
        deadline = time.monotonic() + WAIT_S
        while labels is None and time.monotonic() < deadline:
            if program.poll() is not None:
                fail("the program ended early with code %d" % program.returncode)
            labels, buttons = find_labels()
            if labels is None:
                time.sleep(0.25)
        if labels is None:
            fail("the four measures did not show up on the accessibility bus")

        charts = {node.name: node for node in labels.pop("charts")}
        if charts.get("Histogram") is None or \
                charts["Histogram"].description != "Histogram of 30 values":
            fail("the histogram is not described: %r" % {n: c.description for n, c in charts.items()})
        for name, node in labels.items():
            want = "%s %.2f" % (name, start[NAMES[name]])
            got = shown(node)
            if got != want or node.name != want:
                fail("%s shows %r and is named %r, expected %r" % (name, got, node.name, want))
            # Read-only: no value to set, so no increase or decrease either.
            try:
                node.queryValue()
                fail("%s offers a value to set" % name)
            except NotImplementedError:
                pass
            try:
                actions = [node.queryAction().getName(i) for i in range(node.queryAction().nActions)]
            except NotImplementedError:
                actions = []
            # Taking the focus is all a label can do.
            if [a for a in actions if a != "SetFocus"]:
                fail("%s offers actions %r" % (name, actions))
        print("read from outside: " + ", ".join(shown(labels[n]) for n in NAMES))
        median_said = "the 15th of the 30 values in order (with an even count, the lower of the " \
            "two middle values)"
        if labels["Median"].description != median_said:
            fail("the median's label is described as %r" % labels["Median"].description)

        # "More Data" pressed through the bus: the labels announce their new text.
        heard = []
        listener = lambda event: heard.append((event.source.queryText().getText(0, -1),
                                               event.type))
        pyatspi.Registry.registerEventListener(listener, "object:text-changed")
        press = buttons.get("More Data")
        if press is None:
            fail("no \"More Data\" button on the bus; buttons: %r" % sorted(buttons))
        action = press.queryAction()
        action.doAction(0)
        deadline = time.monotonic() + WAIT_S
        while time.monotonic() < deadline and shown(labels["Mean"]) != "Mean %.2f" % more["mean"]:
            pump(0.2)
        pump(0.5)
        for name, node in labels.items():
            want = "%s %.2f" % (name, more[NAMES[name]])
            if shown(node) != want:
                fail("after More Data %s shows %r, expected %r" % (name, shown(node), want))
        # The labels' descriptions follow the sample's size.
        deadline = time.monotonic() + WAIT_S
        while time.monotonic() < deadline and "50" not in labels["Mean"].description:
            pump(0.2)
        if labels["Mean"].description != "the sum of the 50 values divided by 50":
            fail("after More Data the mean's label is described as %r" % labels["Mean"].description)
        if not any(text.startswith("Mean ") for text, _ in heard):
            fail("no text change was announced for the mean; heard %r" % heard)
        print("announced: %r" % heard)
    finally:
        end_process(program)
        end_process(xvfb)
    return 0


if __name__ == "__main__":
    sys.exit(main())
