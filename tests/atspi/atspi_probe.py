#!/usr/bin/python3
"""Reads the clock through libatspi as a screen reader would, and prints what it finds."""
import subprocess
import sys
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

from atspi_tree import find  # noqa: E402

# The action's name is read as Orca 43 reads it.
warnings.simplefilter("ignore", DeprecationWarning)


def states(accessible):
    names = ("active", "focusable", "focused", "enabled", "sensitive", "showing", "visible")
    state_set = accessible.get_state_set()
    return " ".join(n for n in names if state_set.contains(getattr(Atspi.StateType, n.upper())))


def run_loop(milliseconds):
    loop = GLib.MainLoop()
    GLib.timeout_add(milliseconds, loop.quit)
    loop.run()


def main(name):
    desktop = Atspi.get_desktop(0)
    # The clock joins once it has seen the change of status.
    app = None
    for _ in range(50):
        apps = [desktop.get_child_at_index(i) for i in range(desktop.get_child_count())]
        app = next((a for a in apps if a is not None and a.get_name() == name), None)
        if app:
            break
        time.sleep(0.1)
    if app is None:
        sys.exit("no application named " + name)
    frames, labels, buttons = [], [], []
    find(app, Atspi.Role.FRAME, frames)
    find(app, Atspi.Role.LABEL, labels)
    find(app, Atspi.Role.PUSH_BUTTON, buttons)
    frame, label, button = frames[0], labels[0], buttons[0]
    print("frame: %r %s" % (frame.get_name(), frame.get_role_name()))
    print("frame states:", states(frame))
    extents = frame.get_extents(Atspi.CoordType.SCREEN)
    print("extents:", extents.x, extents.y, extents.width, extents.height)
    print("button: %r %s %s" % (button.get_name(), button.get_role_name(), states(button)))
    print("button actions:", [button.get_action_name(i) for i in range(button.get_n_actions())])
    count = label.get_character_count()
    print("label: %r text=%r whole=%r characters=%d" % (label.get_name(), label.get_text(0, count),
                                                       label.get_text(0, -1), count))

    events = []

    def heard(event):
        # A name change says the new name, a state change whether it is on; a window event only that it came.
        said = ""
        if event.type.startswith("object:property-change"):
            said = " " + str(event.any_data)
        elif event.type.startswith("object:state-changed"):
            said = " " + str(event.detail1)
        events.append(event.type + " " + event.source.get_role_name() + said)

    listener = Atspi.EventListener.new(heard)
    for kind in ("object:property-change:accessible-name", "object:state-changed:focused", "window:activate",
                 "window:deactivate"):
        listener.register(kind)
    run_loop(2500)
    # Another window takes the focus, then the clock gets it back.
    other = subprocess.Popen(["xclock", "-geometry", "60x60+600+500"])
    try:
        window = subprocess.run(["xdotool", "search", "--sync", "--pid", str(other.pid)], capture_output=True,
                                text=True, timeout=10).stdout.split()[0]
        clock = subprocess.run(["xdotool", "search", "--name", "^" + name + "$"], capture_output=True,
                               text=True, timeout=10).stdout.split()[0]
        subprocess.run(["xdotool", "windowfocus", "--sync", window], timeout=10)
        run_loop(500)
        subprocess.run(["xdotool", "windowfocus", "--sync", clock], timeout=10)
        run_loop(500)
    finally:
        other.kill()
        other.wait()
    for event in events:
        print("event:", event)
    print("do action:", button.do_action(0))


main(sys.argv[1])
