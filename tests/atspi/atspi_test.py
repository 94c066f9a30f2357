#!/usr/bin/python3
"""The clock read by assistive technologies on Linux, end to end.

The real clock on its own Xvfb and its own D-Bus session (dbus-run-session),
read through libatspi, the client library Orca uses. An idle clock must not
start the accessibility bus launcher; once accessibility is enabled, without
a restart, the registry lists the clock with its frame, label and button,
their names, states and text; the label's name changes are heard; focus and
activation events come when the window loses and regains the focus; and the
button's action ends the clock with status 0.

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
    for tool in ("Xvfb", "dbus-run-session", "xdotool", "xclock"):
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
    return 1 if failures else 0


if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[1] == "--inside":
        sys.exit(inside(sys.argv[2]))
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    sys.exit(outer(os.path.abspath(sys.argv[1])))
