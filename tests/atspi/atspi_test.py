#!/usr/bin/python3
"""The clock read by assistive technologies on Linux, end to end.

The real clock on its own Xvfb and its own D-Bus session (dbus-run-session),
read through libatspi, the client library Orca uses. An idle clock must not
start the accessibility bus launcher; once accessibility is enabled, without
a restart, the registry lists the clock with its frame, label and button,
their names, states and text; the label's name changes are heard; focus and
activation events come when the window loses and regains the focus; and the
button's action ends the clock with status 0. Then, under a window manager,
a clock started while a screen reader listens is announced, its label's
characters are placed where they are drawn, and every key goes to the
screen reader first: a consumed KP_Enter leaves the clock ticking, an
unconsumed Return still ends it with status 0.

    atspi_test.py CLOCK          (exits 77, skipped, when a server cannot start)
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

SKIP = 77
HERE = os.path.dirname(os.path.abspath(__file__))


def skip(reason):
    print("SKIPPED:", reason)
    sys.exit(SKIP)


def outer(clock):
    for tool in ("Xvfb", "dbus-run-session", "xdotool", "xclock", "openbox"):
        if not shutil.which(tool):
            skip(tool + " is not installed")
    if subprocess.run(["/usr/bin/python3", "-c", "import gi; gi.require_version('Atspi', '2.0')"],
                      capture_output=True).returncode != 0:
        skip("python3-gi with gir1.2-atspi-2.0 is not installed")
    read, write = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "800x600x24", "-nolisten", "tcp"],
                              pass_fds=(write,), stderr=subprocess.DEVNULL)
    os.close(write)
    try:
        number = os.read(read, 16).decode().strip()
        if not number:
            skip("Xvfb did not start")
        with tempfile.TemporaryDirectory() as home:
            # Accessibility once enabled is kept in the user's settings: a fresh place for them.
            env = dict(os.environ, DISPLAY=":" + number, XDG_CONFIG_HOME=home, XDG_CACHE_HOME=home)
            for name in ("AT_SPI_BUS_ADDRESS", "NO_AT_BRIDGE", "DBUS_SESSION_BUS_ADDRESS"):
                env.pop(name, None)
            result = subprocess.run(["dbus-run-session", "--", "/usr/bin/python3", __file__, "--inside", clock],
                                    env=env, timeout=120)
            return result.returncode
    finally:
        server.kill()
        server.wait()


def session_call(*args):
    """A call on the session bus; its output, or None when it failed."""
    result = subprocess.run(["dbus-send", "--session", "--print-reply=literal"] + list(args), capture_output=True,
                            text=True)
    return result.stdout if result.returncode == 0 else None


def inside(clock):
    failures = []

    def check(condition, what):
        print(("ok    " if condition else "FAIL  ") + what)
        if not condition:
            failures.append(what)

    program = subprocess.Popen([clock])
    try:
        time.sleep(2)
        # Asking the bus who owns the name starts nothing.
        owner = session_call("--dest=org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner",
                             "string:org.a11y.Bus")
        check(owner is not None and owner.split() == ["boolean", "false"],
              "an idle clock did not start the accessibility bus launcher")
        check(program.poll() is None, "the clock runs")

        # Enabled later: the launcher starts and says so; the clock joins without a restart.
        session_call("--dest=org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties.Set",
                     "string:org.a11y.Status", "string:IsEnabled", "variant:boolean:true")
        probe = subprocess.run(["/usr/bin/python3", os.path.join(HERE, "atspi_probe.py"), "clock"],
                               capture_output=True, text=True, timeout=60)
        print(probe.stdout, end="")
        lines = probe.stdout.splitlines()
        check(probe.returncode == 0, "the probe ran: " + probe.stderr.strip()[-400:])
        check("frame: 'clock' frame" in lines, "the form is a frame named as its window")
        check("frame states: active enabled sensitive showing visible" in lines, "the frame's states")
        check("button: 'Close' push button focusable focused enabled sensitive showing visible" in lines,
              "Close is a focused push button")
        check("button actions: ['click']" in lines, "Close has the action click")
        label = next((line for line in lines if line.startswith("label: ")), "")
        match = re.fullmatch(r"label: '(\d{1,2}:\d{2}:\d{2}[^']*)' text='([^']*)' whole='([^']*)' characters=(\d+)",
                             label)
        check(match is not None and match[1] == match[2] == match[3] and int(match[4]) == len(match[1]),
              "the label's name and text are the time, counted in characters: " + label)
        check(any(re.fullmatch(r"event: object:property-change:accessible-name label \d{1,2}:\d{2}:\d{2}.*", line)
                  for line in lines), "the label's name changes are heard")
        check("event: window:deactivate frame" in lines, "losing the focus deactivates the frame")
        check("event: object:state-changed:focused push button 0" in lines, "Close loses the focus with it")
        check("event: window:activate frame" in lines, "regaining the focus activates the frame")
        check("event: object:state-changed:focused push button 1" in lines, "and Close has the focus again")
        check("extents: 204 204 225 232" in lines, "the frame's extents are the window's place on the screen")
        check("do action: True" in lines, "the action is accepted")
        check("dbind-WARNING" not in probe.stderr, "no client warns (the cache answers)")
        try:
            check(program.wait(timeout=3) == 0, "the action ended the clock with status 0")
        except subprocess.TimeoutExpired:
            check(False, "the action ended the clock")
    finally:
        if program.poll() is None:
            program.kill()
            program.wait()
    reader(clock, check)
    return 1 if failures else 0


def reader(clock, check):
    """A clock started while a screen reader listens, under a window manager."""
    manager = subprocess.Popen(["openbox", "--sm-disable"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        time.sleep(1)
        probe = subprocess.run(["/usr/bin/python3", os.path.join(HERE, "atspi_reader_probe.py"), clock],
                               capture_output=True, text=True, timeout=60)
    finally:
        manager.terminate()
        manager.wait()
    print(probe.stdout, end="")
    lines = probe.stdout.splitlines()
    check(probe.returncode == 0, "the reader's probe ran: " + probe.stderr.strip()[-400:])
    heard = [line for line in lines if line.startswith("event: ")]
    check("event: window:activate frame" in heard and "event: object:state-changed:focused push button 1" in heard
          and heard.index("event: window:activate frame") < heard.index(
              "event: object:state-changed:focused push button 1"),
          "a clock started under a screen reader announces its frame, then the focused Close")
    extents = dict(line.split(": ", 1) for line in lines if ": " in line and "extents" in line)
    label = [int(n) for n in extents.get("label extents", "0 0 0 0").split()]
    characters = [[int(n) for n in b.split()] for b in extents.get("character extents", "").split(", ") if b]
    check(extents.get("range extents") == extents.get("label extents") and label[2] > 0,
          "the time's range extents are the label's, on the drawn digits")
    check(len(characters) > 0 and characters[0][0] == label[0] and
          all(a[0] + a[2] == b[0] and a[1] == label[1] and a[3] == label[3] for a, b in zip(characters, characters[1:]))
          and characters[-1][0] + characters[-1][2] == label[0] + label[2],
          "its characters lie side by side across the label")
    check("offset at the first character: 0" in lines, "the point on the first character is offset 0")
    check("key: press KP_Enter" in lines and "key: release KP_Enter" in lines,
          "the screen reader is offered KP_Enter's press and release")
    check("after KP_Enter the clock runs: True" in lines, "a consumed KP_Enter does not end the clock")
    check("the time went on: True" in lines, "the clock kept ticking meanwhile")
    check("key: press Return" in lines, "Return is offered too")
    check("exit: 0" in lines, "an unconsumed Return ends the clock with status 0")
    check("ended before the screen reader answered: True" in lines,
          "a screen reader that hangs does not stall the clock: the key is its own after a short wait")


if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[1] == "--inside":
        sys.exit(inside(sys.argv[2]))
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    sys.exit(outer(os.path.abspath(sys.argv[1])))
