"""A virtual X server for the tests that use the program on a real display: Xvfb picks a free
display number itself and says which (-displayfd), so tests that run at the same time never
share one. Also how those tests end what they started."""

import os
import subprocess


def start_xvfb(width=1024, height=768, fbdir=None):
    """Starts Xvfb with one screen of width x height; with fbdir its framebuffer is kept there
    as a file. Returns the process and its display name (":N"); raises RuntimeError if the
    server does not come up."""
    read_fd, write_fd = os.pipe()
    argv = ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "%dx%dx24" % (width, height)]
    if fbdir is not None:
        argv += ["-fbdir", fbdir]
    argv += ["-nolisten", "tcp"]
    xvfb = subprocess.Popen(argv, pass_fds=(write_fd,), stderr=subprocess.DEVNULL)
    os.close(write_fd)
    with os.fdopen(read_fd) as pipe:
        number = pipe.readline().strip()
    if not number:
        xvfb.kill()
        xvfb.wait()
        raise RuntimeError("the X server did not start")
    return xvfb, ":" + number


def end_process(process, timeout=10):
    """Ends a process this test started, if it still runs: asked first, killed after timeout
    seconds. None is nothing to end."""
    if process is None or process.poll() is not None:
        return
    process.terminate()
    try:
        process.wait(timeout=timeout)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait(timeout=timeout)
