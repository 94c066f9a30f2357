#!/usr/bin/python3
"""Stand-ins for the services around the clock's bridge, on a bus given by its address.

    standin.py registry ADDRESS LOG             org.a11y.atspi.Registry: answers Embed and
                                                GetRegisteredEvents (nobody listens)
    standin.py status ADDRESS FILE LOG on|off   org.a11y.Bus: the status says enabled (on) or
                                                not; GetAddress answers FILE's text; on
                                                SIGUSR1 it says enabled again

Each writes "ready" to LOG once it owns its name, then a line per call it answers
("embed SENDER", "getall"), and ends when its bus goes.
"""
import signal
import sys

import dbus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

ROOT = "/org/a11y/atspi/accessible/root"


def note(log, line):
    with open(log, "a") as out:
        out.write(line + "\n")


class Socket(dbus.service.Object):
    def __init__(self, bus, log):
        super().__init__(bus, ROOT)
        self.bus, self.log = bus, log

    @dbus.service.method("org.a11y.atspi.Socket", in_signature="(so)", out_signature="(so)",
                         sender_keyword="sender")
    def Embed(self, plug, sender=None):
        note(self.log, "embed " + sender)
        return (self.bus.get_unique_name(), dbus.ObjectPath(ROOT))


class Registry(dbus.service.Object):
    @dbus.service.method("org.a11y.atspi.Registry", out_signature="a(ss)")
    def GetRegisteredEvents(self):
        return dbus.Array([], signature="(ss)")


class Status(dbus.service.Object):
    def __init__(self, bus, address_file, log, enabled):
        super().__init__(bus, "/org/a11y/bus")
        self.address_file, self.log, self.enabled = address_file, log, enabled

    @dbus.service.method("org.freedesktop.DBus.Properties", in_signature="s", out_signature="a{sv}")
    def GetAll(self, interface):
        note(self.log, "getall")
        return {"IsEnabled": self.enabled, "ScreenReaderEnabled": False}

    @dbus.service.method("org.a11y.Bus", out_signature="s")
    def GetAddress(self):
        with open(self.address_file) as source:
            return source.read().strip()

    @dbus.service.signal("org.freedesktop.DBus.Properties", signature="sa{sv}as")
    def PropertiesChanged(self, interface, changed, invalidated):
        pass

    def say_enabled(self):
        self.enabled = True
        self.PropertiesChanged("org.a11y.Status", {"IsEnabled": True}, dbus.Array([], signature="s"))
        return True


def main(kind, address, *rest):
    DBusGMainLoop(set_as_default=True)
    bus = dbus.bus.BusConnection(address)
    loop = GLib.MainLoop()
    bus.call_on_disconnection(lambda connection: loop.quit())
    if kind == "registry":
        log, = rest
        keep = (Socket(bus, log), Registry(bus, "/org/a11y/atspi/registry"))
        bus.request_name("org.a11y.atspi.Registry")
    else:
        address_file, log, enabled = rest
        keep = Status(bus, address_file, log, enabled == "on")
        bus.request_name("org.a11y.Bus")
        GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGUSR1, keep.say_enabled)
    note(log, "ready")
    loop.run()
    del keep


if __name__ == "__main__":
    main(*sys.argv[1:])
