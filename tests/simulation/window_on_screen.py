#!/usr/bin/python3
"""The window on real screens: a virtual X server with a window manager (openbox), at the
scale factors 1, 1.5 and 2 on screens of 800x600, 1024x768 and 1920x1080. At start the
window's frame lies wholly on the screen's work area; maximised (a double click on the
title bar, as a user does it), the charts and the labels grow, and the frame still fits.
Minimised, a second start brings the window back in front.
The pixels are read from the server's own frame buffer (Xvfb -fbdir), so nothing but
Xvfb, openbox, xdotool, xprop and xwininfo is needed.

Usage: window_on_screen.py CENTROVA_EXECUTABLE
Every wait is bounded; the program, the window manager and the X server are ended in every
case."""

import os
import re
import struct
import subprocess
import sys
import tempfile
import time

from virtual_display import end_process, start_xvfb

SCREENS = [(800, 600), (1024, 768), (1920, 1080)]
SCALES = ["1", "1.5", "2"]
TITLE = "Measures of Location"
WAIT_S = 10


def fail(message):
    raise AssertionError(message)


def wait_until(what, check, timeout=WAIT_S):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        value = check()
        if value:
            return value
        time.sleep(0.05)
    fail("timed out waiting for " + what)


def run(env, *args):
    return subprocess.run(list(args), env=env, capture_output=True, text=True, timeout=WAIT_S,
                          check=False).stdout


def work_area(env):
    out = run(env, "xprop", "-root", "_NET_WORKAREA")
    numbers = [int(n) for n in re.findall(r"\d+", out.split("=", 1)[-1])][:4]
    return numbers if len(numbers) == 4 else None


def geometry(env, wid):
    """The client's absolute rectangle and the frame around it, in device pixels."""
    info = run(env, "xwininfo", "-id", wid)
    fields = {}
    for key, pattern in (("x", r"Absolute upper-left X:\s+(-?\d+)"),
                         ("y", r"Absolute upper-left Y:\s+(-?\d+)"),
                         ("w", r"Width:\s+(\d+)"), ("h", r"Height:\s+(\d+)")):
        match = re.search(pattern, info)
        if not match:
            return None
        fields[key] = int(match.group(1))
    extents = re.findall(r"\d+", run(env, "xprop", "-id", wid, "_NET_FRAME_EXTENTS")
                         .split("=", 1)[-1])
    if len(extents) != 4:
        return None
    left, right, top, bottom = (int(e) for e in extents)
    client = (fields["x"], fields["y"], fields["w"], fields["h"])
    frame = (client[0] - left, client[1] - top, client[2] + left + right,
             client[3] + top + bottom)
    return client, frame


def settled(env, wid):
    """The geometry once it stayed the same for a while (the program may still fit itself)."""
    last = [None, 0]

    def check():
        now = geometry(env, wid)
        if now is not None and now == last[0]:
            last[1] += 1
        else:
            last[0], last[1] = now, 0
        return now if last[1] >= 6 else None
    return wait_until("the window to settle", check)


def read_screen(fbdir):
    """The frame buffer as (width, height, bytes per line, bytes), from its XWD file."""
    with open(os.path.join(fbdir, "Xvfb_screen0"), "rb") as f:
        data = f.read()
    header = struct.unpack(">25I", data[:100])
    header_size, width, height = header[0], header[4], header[5]
    bits_per_pixel, bytes_per_line, ncolors = header[11], header[12], header[19]
    if bits_per_pixel != 32:
        fail("unexpected frame buffer depth %d" % bits_per_pixel)
    start = header_size + 12 * ncolors
    return width, height, bytes_per_line, data[start:]


def counts(fbdir, client):
    """White pixels (the charts' areas) in the client, and the rows of the label column below
    the help pane that hold anything but the window's face colour (the labels' boxes, their
    frames and texts): both grow with the zoom, the rows whatever the fonts' rounding."""
    _, height, stride, pixels = read_screen(fbdir)
    x0, y0, w, h = client
    zoom = min(w / 666, h / 538)  # device pixels per pixel of the layout
    column = x0 + w - int(180 * zoom)
    top = y0 + int(110 * zoom) + 1
    white = rows = 0
    for y in range(max(y0, 0), min(y0 + h, height)):
        row = pixels[y * stride:(y + 1) * stride]
        marked = False
        for x in range(max(x0, 0), x0 + w):
            b, g, r = row[4 * x], row[4 * x + 1], row[4 * x + 2]
            if r == 255 and g == 255 and b == 255:
                white += 1
            if y >= top and x >= column and (r, g, b) != (192, 192, 192):
                marked = True
        rows += 1 if marked else 0
    return white, rows, zoom


def on_area(frame, area):
    x, y, w, h = frame
    ax, ay, aw, ah = area
    return x >= ax and y >= ay and x + w <= ax + aw and y + h <= ay + ah


def second_start(exe, env, app_env, wid, problems):
    """Minimised, the window comes back in front when the program is started again."""
    run(env, "xdotool", "windowminimize", wid)
    wait_until("the window to be minimised",
               lambda: "HIDDEN" in run(env, "xprop", "-id", wid, "_NET_WM_STATE"))
    second = subprocess.run([exe, "--seed", "2"], env=app_env, capture_output=True,
                            timeout=WAIT_S, check=False)
    if second.returncode != 0:
        problems.append("the second start ended with %d" % second.returncode)
    try:
        wait_until("the window to come back",
                   lambda: "HIDDEN" not in run(env, "xprop", "-id", wid, "_NET_WM_STATE"))
        wait_until("the window to be the active one",
                   lambda: int(wid) == int(run(env, "xprop", "-root", "_NET_ACTIVE_WINDOW")
                                           .split()[-1], 16))
    except AssertionError as error:
        problems.append("after a second start: %s" % error)


def one_start(exe, env, fbdir, scale, screen, problems):
    runtime = tempfile.mkdtemp(prefix="centrova-x-")
    os.chmod(runtime, 0o700)
    app_env = dict(env, QT_QPA_PLATFORM="xcb", QT_SCALE_FACTOR=scale, XDG_RUNTIME_DIR=runtime)
    app_env.pop("QT_SCREEN_SCALE_FACTORS", None)
    app = subprocess.Popen([exe, "--seed", "1234"], env=app_env, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL)
    where = "%dx%d at %s" % (screen[0], screen[1], scale)
    try:
        wid = wait_until("the window", lambda: run(env, "xdotool", "search", "--onlyvisible",
                                                  "--name", TITLE).split()[:1])[0]
        area = wait_until("the work area", lambda: work_area(env))
        client, frame = settled(env, wid)
        if not on_area(frame, area):
            problems.append("%s: frame %s not on the work area %s" % (where, frame, area))
        before = counts(fbdir, client)
        # Openbox maximises on a double click on the title bar.
        run(env, "xdotool", "mousemove", str(frame[0] + frame[2] // 2),
            str(frame[1] + max(1, (client[1] - frame[1]) // 2)), "click", "--repeat", "2",
            "--delay", "80", "1")
        wait_until("the window to be maximised",
                   lambda: "MAXIMIZED_HORZ" in run(env, "xprop", "-id", wid, "_NET_WM_STATE"))
        client2, frame2 = settled(env, wid)
        # The new size drawn (the program paints after the resize).
        time.sleep(0.3)
        after = counts(fbdir, client2)
        if not on_area(frame2, area):
            problems.append("%s: maximised frame %s not on the work area %s"
                            % (where, frame2, area))
        if client2[2] * client2[3] <= client[2] * client[3]:
            problems.append("%s: maximising did not enlarge the window (%s, %s)"
                            % (where, client, client2))
        elif after[0] <= before[0]:
            problems.append("%s: the charts did not grow (%d to %d white pixels)"
                            % (where, before[0], after[0]))
        # The labels grow with the zoom (a zoom grown by less than a label's pixel may leave
        # them as they were).
        grew = after[2] / before[2]
        if after[1] < before[1] or (grew >= 1.03 and after[1] <= before[1]):
            problems.append("%s: the labels did not grow (%d to %d rows, zoom x%.2f)"
                            % (where, before[1], after[1], grew))
        if screen == SCREENS[1] and scale == "1":
            second_start(exe, env, app_env, wid, problems)
        print("%s: frame %s, maximised %s; white %d to %d, label rows %d to %d"
              % (where, frame, frame2, before[0], after[0], before[1], after[1]))
    finally:
        end_process(app, WAIT_S)
        subprocess.run(["rm", "-rf", runtime], check=False)


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    exe = sys.argv[1]
    problems = []
    for screen in SCREENS:
        fbdir = tempfile.mkdtemp(prefix="centrova-fb-")
        xvfb, display = start_xvfb(screen[0], screen[1], fbdir)
        env = dict(os.environ, DISPLAY=display)
        wm = None
        try:
            wm = subprocess.Popen(["openbox", "--sm-disable"], env=env,
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            wait_until("the window manager",
                       lambda: "window id" in run(env, "xprop", "-root",
                                                  "_NET_SUPPORTING_WM_CHECK"))
            for scale in SCALES:
                one_start(exe, env, fbdir, scale, screen, problems)
        finally:
            for process in (wm, xvfb):
                end_process(process, WAIT_S)
            subprocess.run(["rm", "-rf", fbdir], check=False)
    for p in problems:
        print("window_on_screen: " + p, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except AssertionError as error:
        print("window_on_screen: %s" % error, file=sys.stderr)
        sys.exit(1)
