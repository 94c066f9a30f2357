#!/usr/bin/python3
"""A screen reader's first minute with the clock, through libatspi.

Registers what a screen reader registers before the clock starts (focus
events and a synchronous keystroke listener that may consume keys), starts
the clock, and prints what it heard and saw: the frame's activation and the
button's focus, where the label's characters are, the keys it was offered,
whether the clock went on after a consumed KP_Enter, and how soon and how it
ended after a Return its listener was too slow to answer.

    atspi_reader_probe.py CLOCK
"""
import subprocess
import sys
import threading
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

from atspi_tree import find  # noqa: E402

KP_ENTER = 0xFF8D
RETURN = 0xFF0D
SLOW = 1.5  # seconds a hung screen reader takes over Return


def run_loop(milliseconds, until=lambda: False):
    """Runs the main loop (which answers the registry) for a while, or until `until()`."""
    loop = GLib.MainLoop()
    GLib.timeout_add(milliseconds, loop.quit)

    def check():
        if until():
            loop.quit()
            return False
        return True

    GLib.timeout_add(50, check)
    loop.run()


def set_enabled(enabled):
    subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                    "org.freedesktop.DBus.Properties.Set", "string:org.a11y.Status", "string:IsEnabled",
                    "variant:boolean:" + ("true" if enabled else "false")], capture_output=True, timeout=10)
    return enabled


def listed_after(enabled):
    """Whether the registry lists the clock once it had time to follow the change."""
    def listed():
        desktop = Atspi.get_desktop(0)
        return any((desktop.get_child_at_index(i) or desktop).get_name() == "clock"
                   for i in range(desktop.get_child_count()))
    run_loop(3000, lambda: listed() == enabled)
    return listed()


def box(rect):
    return "%d %d %d %d" % (rect.x, rect.y, rect.width, rect.height)


def main(clock):
    events = []
    listener = Atspi.EventListener.new(lambda e: events.append(e.type + " " + e.source.get_role_name() +
                                                                (" %d" % e.detail1 if "state" in e.type else "")))
    for kind in ("window:activate", "object:state-changed:focused"):
        listener.register(kind)

    keys = []

    def offered(event):
        # Takes the keypad's Enter, as a screen reader's "where am I" does,
        # and hangs over Return's press, as a screen reader that is stuck.
        pressed = event.type == Atspi.EventType.KEY_PRESSED_EVENT
        keys.append("%s %s" % ("press" if pressed else "release", event.event_string))
        if event.id == RETURN and pressed:
            time.sleep(SLOW)
        return event.id == KP_ENTER

    keystrokes = Atspi.DeviceListener.new(offered)
    Atspi.register_keystroke_listener(keystrokes, None, 0, 3,
                                      Atspi.KeyListenerSyncType.SYNCHRONOUS | Atspi.KeyListenerSyncType.CANCONSUME)

    program = subprocess.Popen([clock])
    try:
        run_loop(5000, lambda: any(e.startswith("object:state-changed:focused") for e in events))
        # The time replaces the stored caption within a second.
        run_loop(1200)
        for event in events:
            print("event:", event)

        desktop = Atspi.get_desktop(0)
        apps = [desktop.get_child_at_index(i) for i in range(desktop.get_child_count())]
        app = next(a for a in apps if a is not None and a.get_name() == "clock")
        labels = []
        find(app, Atspi.Role.LABEL, labels)
        label = labels[0]
        count = label.get_character_count()
        print("label extents:", box(label.get_extents(Atspi.CoordType.SCREEN)))
        print("range extents:", box(label.get_range_extents(0, count, Atspi.CoordType.SCREEN)))
        print("character extents:", ", ".join(box(label.get_character_extents(i, Atspi.CoordType.SCREEN))
                                             for i in range(count)))
        first = label.get_character_extents(0, Atspi.CoordType.SCREEN)
        print("offset at the first character:",
              label.get_offset_at_point(first.x + first.width // 2, first.y + first.height // 2,
                                        Atspi.CoordType.SCREEN))
        print("line at 0:", label.get_string_at_offset(0, Atspi.TextGranularity.LINE).content)

        before = label.get_text(0, -1)
        typing = subprocess.Popen(["xdotool", "key", "KP_Enter"])
        run_loop(1500)
        typing.wait()
        print("after KP_Enter the clock runs:", program.poll() is None)
        print("the time went on:", program.poll() is None and label.get_text(0, -1) != before)

        # Accessibility switched off: the clock leaves the bus; on again: it comes back.
        print("listed while off:", listed_after(set_enabled(False)))
        print("listed when on again:", listed_after(set_enabled(True)))

        ended = []
        waiter = threading.Thread(target=lambda: ended.append((program.wait(), time.monotonic())))
        waiter.start()
        typed = time.monotonic()
        typing = subprocess.Popen(["xdotool", "key", "Return"])
        run_loop(3000, lambda: program.poll() is not None)
        typing.wait()
        waiter.join(timeout=5)
        print("ended before the screen reader answered:", bool(ended) and ended[0][1] - typed < SLOW - 0.3)
        for key in keys:
            print("key:", key)
        print("exit:", program.poll())
    finally:
        if program.poll() is None:
            program.kill()
            program.wait()


main(sys.argv[1])
