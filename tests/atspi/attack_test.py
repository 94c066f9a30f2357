#!/usr/bin/python3
"""The clock's bridge to assistive technologies against peers that mean harm.

One case for each way a peer once held the clock up, grew it or made it run
a command: a bus that never answers (silent, with a full backlog, or with junk
for an answer), calls piling up on a bus that stops, forged and malformed
listener registrations, a command as the bus address, integers at the ends of
their range, a forged NameOwnerChanged, and a bus that goes and comes anew (or
that a peer makes the clock drop). Each case runs the real clock on its own
private buses (dbus-daemon) with stand-in services (standin.py) and checks that
the time keeps changing on the screen, that memory stays within a bound, that
no command ran, and that Enter still ends the clock with status 0.

    attack_test.py CLOCK          (exits 77, skipped, when a server cannot start)
"""
import os
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time

SKIP = 77
HERE = os.path.dirname(os.path.abspath(__file__))
PYTHON = "/usr/bin/python3"
INT_MAX, INT_MIN = 2**31 - 1, -2**31
RSS_GROWTH_KB = 12 * 1024  # what any case may add to the clock's memory

try:
    import dbus
    import dbus.lowlevel
except ImportError:
    dbus = None


def skip(reason):
    print("SKIPPED:", reason)
    sys.exit(SKIP)


def wait_for(condition, seconds):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if condition():
            return True
        time.sleep(0.1)
    return condition()


class Case:
    """One clock with its own folder, buses and stand-ins; all of it goes at the end."""

    def __init__(self, display, folder):
        self.display, self.folder = display, folder
        self.processes, self.failures = [], []
        self.clock = None

    def check(self, condition, what):
        print(("ok    " if condition else "FAIL  ") + what)
        if not condition:
            self.failures.append(what)

    def path(self, name):
        return os.path.join(self.folder, name)

    def start(self, argv, **options):
        process = subprocess.Popen(argv, **options)
        self.processes.append(process)
        return process

    def bus(self, name):
        """A private dbus-daemon; (process, address)."""
        address = "unix:path=" + self.path(name)
        process = self.start(["dbus-daemon", "--session", "--nofork", "--nopidfile", "--address=" + address,
                              "--print-address=1"], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        process.stdout.readline()  # printed once it listens
        return process, address

    def standin(self, *args):
        log = self.path("standin-%d.log" % len(self.processes))
        args = [a if a != "LOG" else log for a in args]
        self.start([PYTHON, os.path.join(HERE, "standin.py")] + list(args))
        wait_for(lambda: "ready" in self.log(log), 15)
        return log

    @staticmethod
    def log(path):
        try:
            with open(path) as source:
                return source.read()
        except FileNotFoundError:
            return ""

    def run_clock(self, **env):
        environment = dict(os.environ, DISPLAY=self.display)
        for name in ("AT_SPI_BUS_ADDRESS", "NO_AT_BRIDGE", "DBUS_SESSION_BUS_ADDRESS"):
            environment.pop(name, None)
        environment.update(env)
        # The bound is on what the clock keeps; under AddressSanitizer its
        # quarantine would keep every freed block as well.
        environment["ASAN_OPTIONS"] = ":".join(filter(None, (os.environ.get("ASAN_OPTIONS"), "quarantine_size_mb=0")))
        self.stderr = open(self.path("stderr"), "w+")
        self.clock = self.start([CLOCK], env=environment, cwd=self.folder, stderr=self.stderr)
        found = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(self.clock.pid)],
                               env=environment, capture_output=True, text=True, timeout=30)
        self.window = found.stdout.split()[0]
        time.sleep(1)  # the bridge starts once the window is on the screen
        self.rss_before = self.rss()

    def picture(self):
        return subprocess.run(["xwd", "-silent", "-id", self.window], capture_output=True,
                              env=dict(os.environ, DISPLAY=self.display)).stdout

    def ticking(self, seconds=3):
        """The picture changes within `seconds`, as the time does."""
        first = self.picture()
        return wait_for(lambda: self.picture() != first, seconds)

    def rss(self):
        with open("/proc/%d/status" % self.clock.pid) as status:
            return next(int(line.split()[1]) for line in status if line.startswith("VmRSS:"))

    def children(self):
        found = []
        for task in os.listdir("/proc/%d/task" % self.clock.pid):
            with open("/proc/%d/task/%s/children" % (self.clock.pid, task)) as children:
                found += children.read().split()
        return found

    def finish(self):
        """The common checks, then Enter."""
        self.check(self.ticking(), "the time keeps changing")
        grown = self.rss() - self.rss_before
        self.check(grown < RSS_GROWTH_KB, "memory stays within its bound (grew %d kB)" % grown)
        self.check(not self.children() and not os.path.exists(self.path("EXECUTED")), "no command ran")
        subprocess.run(["xdotool", "windowfocus", "--sync", self.window, "key", "Return"],
                       env=dict(os.environ, DISPLAY=self.display), timeout=20)
        try:
            self.check(self.clock.wait(timeout=8) == 0, "Enter ends the clock with status 0")
        except subprocess.TimeoutExpired:
            self.check(False, "Enter ends the clock")

    def said(self, text):
        self.stderr.seek(0)
        return text in self.stderr.read()

    def close(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.send_signal(signal.SIGCONT)
                process.kill()
            process.wait()
        if self.clock and self.clock.stdout:
            self.clock.stdout.close()


def name_of(connection, pid):
    """The unique name of the process `pid` on the bus of `connection`."""
    bus = connection.get_object("org.freedesktop.DBus", "/org/freedesktop/DBus")
    for name in bus.ListNames(dbus_interface="org.freedesktop.DBus"):
        if name.startswith(":"):
            try:
                if bus.GetConnectionUnixProcessID(name, dbus_interface="org.freedesktop.DBus") == pid:
                    return str(name)
            except dbus.DBusException:
                pass
    return None


def clock_on(case, address):
    """A connection to `address` and the clock's name there, once it has joined."""
    connection = dbus.bus.BusConnection(address)
    name = [None]
    wait_for(lambda: name.__setitem__(0, name_of(connection, case.clock.pid)) or name[0], 10)
    return connection, name[0]


def signal_to(connection, destination, path, interface, member, signature, *args):
    message = dbus.lowlevel.SignalMessage(path, interface, member)
    message.set_destination(destination)
    message.append(*args, signature=signature)
    connection.send_message(message)


def events_heard(case, address, seconds):
    """How many object events the clock sends on `address` in `seconds`."""
    monitor = subprocess.run(["timeout", str(seconds), "dbus-monitor", "--address", address,
                              "type='signal',interface='org.a11y.atspi.Event.Object'"],
                             capture_output=True, text=True)
    return monitor.stdout.count("interface=org.a11y.atspi.Event.Object")


def never_answers(case):
    listener = socket.socket(socket.AF_UNIX)
    listener.bind(case.path("silent"))
    listener.listen(8)
    case.run_clock(AT_SPI_BUS_ADDRESS="unix:path=" + case.path("silent"))
    case.check(case.ticking(), "the time changes while the bus has not answered")
    case.check(wait_for(lambda: case.said("the bridge to assistive technologies is off"), 8),
               "the clock says the bridge is off")
    case.finish()
    listener.close()


def full_backlog(case):
    listener = socket.socket(socket.AF_UNIX)
    listener.bind(case.path("full"))
    listener.listen(0)
    waiting = []
    while True:  # connections nobody accepts, until the backlog takes no more
        client = socket.socket(socket.AF_UNIX)
        client.setblocking(False)
        waiting.append(client)
        if client.connect_ex(case.path("full")) != 0:
            break
    case.run_clock(AT_SPI_BUS_ADDRESS="unix:path=" + case.path("full"))
    case.finish()
    for client in waiting + [listener]:
        client.close()


def junk_at_authentication(case):
    listener = socket.socket(socket.AF_UNIX)
    listener.bind(case.path("junk"))
    listener.listen(8)
    connections = []

    def serve():
        connection, _ = listener.accept()
        connections.append(connection)
        connection.sendall(b"junk, and no end of line " * 100)

    threading.Thread(target=serve, daemon=True).start()
    case.run_clock(AT_SPI_BUS_ADDRESS="unix:path=" + case.path("junk"))
    case.finish()
    for connection in connections + [listener]:
        connection.close()


def bus_stops_with_calls_in_flight(case):
    daemon, address = case.bus("a11y")
    case.run_clock(AT_SPI_BUS_ADDRESS=address)
    connection, clock = clock_on(case, address)
    case.check(clock is not None, "the clock joined the bus")
    for _ in range(20000):
        message = dbus.lowlevel.MethodCallMessage(clock, "/org/a11y/atspi/accessible/root",
                                                  "org.freedesktop.DBus.Properties", "GetAll")
        message.append("org.a11y.atspi.Accessible", signature="s")
        connection.send_message(message)  # the replies are never read
    connection.flush()
    time.sleep(0.5)
    daemon.send_signal(signal.SIGSTOP)
    case.check(case.ticking(), "the time changes while the bus is stopped")
    daemon.send_signal(signal.SIGCONT)
    case.finish()


def forged_registrations(case):
    daemon, address = case.bus("a11y")
    registry = case.standin("registry", address, "LOG")
    case.run_clock(AT_SPI_BUS_ADDRESS=address)
    case.check(wait_for(lambda: "embed" in case.log(registry), 10), "the registry embedded the clock")
    connection, clock = clock_on(case, address)
    for i in range(20000):
        signal_to(connection, clock, "/org/a11y/atspi/registry", "org.a11y.atspi.Registry",
                  "EventListenerRegistered", "ss", ":9.%d" % i, ("object:junk-%d:" % i).ljust(100, "x"))
    for i in range(12):
        signal_to(connection, clock, "/org/a11y/atspi/registry", "org.a11y.atspi.Registry",
                  "EventListenerRegistered", "ss", ":9.%d" % i, "object:" + "x" * 1000000)
    signal_to(connection, clock, "/org/a11y/atspi/registry", "org.a11y.atspi.Registry",
              "EventListenerRegistered", "ss", ":9.0", "object:")
    connection.flush()
    case.check(events_heard(case, address, 3) == 0, "a peer that is not the registry registers nobody")
    case.finish()


def malformed_registration(case):
    daemon, address = case.bus("a11y")
    registry = case.standin("registry", address, "LOG")
    case.run_clock(AT_SPI_BUS_ADDRESS=address)
    case.check(wait_for(lambda: "embed" in case.log(registry), 10), "the registry embedded the clock")
    connection, clock = clock_on(case, address)
    signal_to(connection, clock, "/anything", "org.a11y.atspi.Registry", "EventListenerRegistered", "ii", 1, 2)
    connection.flush()
    case.check(events_heard(case, address, 3) == 0, "two integers register no listener of every event")
    case.finish()


def command_as_address(case):
    subprocess.run(["xprop", "-root", "-f", "AT_SPI_BUS", "8s", "-set", "AT_SPI_BUS",
                    "unixexec:path=/bin/sh,argv0=sh,argv1=-c,argv2=touch%20EXECUTED"],
                   env=dict(os.environ, DISPLAY=case.display), check=True)
    try:
        case.run_clock()
        time.sleep(1)
        case.check(case.said("not a local socket"), "the clock says why the bridge is off")
        case.finish()
    finally:
        subprocess.run(["xprop", "-root", "-remove", "AT_SPI_BUS"], env=dict(os.environ, DISPLAY=case.display))


def integers_at_the_ends(case):
    daemon, address = case.bus("a11y")
    case.run_clock(AT_SPI_BUS_ADDRESS=address)
    connection, clock = clock_on(case, address)

    def call(path, interface, member, *args):
        return connection.get_object(clock, path, introspect=False).get_dbus_method(member, interface)(*args)

    frame = call("/org/a11y/atspi/accessible/root", "org.a11y.atspi.Accessible", "GetChildren")[0][1]
    label = next(path for name, path in call(frame, "org.a11y.atspi.Accessible", "GetChildren")
                 if call(path, "org.a11y.atspi.Accessible", "GetRole") == 29)
    count = call(label, "org.freedesktop.DBus.Properties", "Get", "org.a11y.atspi.Text", "CharacterCount")
    text, start, end = call(label, "org.a11y.atspi.Text", "GetTextAtOffset", dbus.Int32(INT_MAX), dbus.UInt32(0))
    case.check(text == "" and start == end == count, "a character past the end is the empty end: %r" %
               ((str(text), int(start), int(end)),))
    case.check(not call(frame, "org.a11y.atspi.Component", "Contains", dbus.Int32(INT_MIN), dbus.Int32(INT_MIN),
                        dbus.UInt32(0)), "the frame does not contain the far corner")
    point = call(frame, "org.a11y.atspi.Component", "GetAccessibleAtPoint", dbus.Int32(INT_MAX),
                 dbus.Int32(INT_MAX), dbus.UInt32(1))
    case.check(point[1] == "/org/a11y/atspi/null", "nothing is at the far corner")
    case.finish()


def forged_owner_change(case):
    daemon, address = case.bus("session")
    status = case.standin("status", address, case.path("address"), "LOG", "off")
    case.run_clock(DBUS_SESSION_BUS_ADDRESS=address)
    case.check(wait_for(lambda: case.log(status).count("getall") == 1, 10), "the clock read the status")
    connection, clock = clock_on(case, address)
    for i in range(200):
        signal_to(connection, clock, "/org/freedesktop/DBus", "org.freedesktop.DBus", "NameOwnerChanged", "sss",
                  "org.a11y.Bus", "", ":1.%d" % (1000 + i))
    connection.flush()
    time.sleep(2)
    case.check(case.log(status).count("getall") == 1, "a NameOwnerChanged from a peer is not believed (%d reads)" %
               case.log(status).count("getall"))
    case.finish()


def bus_comes_anew(case):
    session, session_address = case.bus("session")
    first, first_address = case.bus("a11y-1")
    first_registry = case.standin("registry", first_address, "LOG")
    with open(case.path("address"), "w") as out:
        out.write(first_address)
    status = case.standin("status", session_address, case.path("address"), "LOG", "on")
    case.run_clock(DBUS_SESSION_BUS_ADDRESS=session_address)
    case.check(wait_for(lambda: "embed" in case.log(first_registry), 10), "the clock joined the first bus")
    first.kill()
    first.wait()
    second, second_address = case.bus("a11y-2")
    second_registry = case.standin("registry", second_address, "LOG")
    with open(case.path("address"), "w") as out:
        out.write(second_address)
    status_process = next(p for p in case.processes if status in p.args)
    status_process.send_signal(signal.SIGUSR1)
    case.check(wait_for(lambda: "embed" in case.log(second_registry), 10), "the clock joined the new bus")
    # A message over the clock's limit makes it drop the bus; it comes back.
    time.sleep(6)
    connection, clock = clock_on(case, second_address)
    signal_to(connection, clock, "/", "org.example.Junk", "Junk", "s", "x" * 5000000)
    connection.flush()
    case.check(wait_for(lambda: case.log(second_registry).count("embed") == 2, 10),
               "the clock joined again after a peer made it drop the bus")
    case.finish()


CASES = (never_answers, full_backlog, junk_at_authentication, bus_stops_with_calls_in_flight, forged_registrations, malformed_registration,
         command_as_address, integers_at_the_ends, forged_owner_change, bus_comes_anew)


def main():
    for tool in ("Xvfb", "dbus-daemon", "dbus-monitor", "xdotool", "xwd", "xprop"):
        if not shutil.which(tool):
            skip(tool + " is not installed")
    if dbus is None or subprocess.run([PYTHON, "-c", "import dbus.mainloop.glib, gi"]).returncode != 0:
        skip("python3-dbus or python3-gi is not installed")
    read, write = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "800x600x24", "-nolisten", "tcp",
                               "-noreset"], pass_fds=(write,), stderr=subprocess.DEVNULL)
    os.close(write)
    failed = []
    try:
        number = os.read(read, 16).decode().strip()
        if not number:
            skip("Xvfb did not start")
        only = os.environ.get("ATTACK_CASES", "").split()
        for run in CASES:
            if only and run.__name__ not in only:
                continue
            print("--", run.__name__.replace("_", " "))
            with tempfile.TemporaryDirectory() as folder:
                case = Case(":" + number, folder)
                try:
                    run(case)
                except Exception as error:  # a case that broke down fails, the others still run
                    case.check(False, "the case ran: %r" % error)
                finally:
                    case.close()
                if case.failures:
                    failed.append(run.__name__)
    finally:
        server.kill()
        server.wait()
    print("failed cases:", " ".join(failed) if failed else "none")
    return 1 if failed else 0


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    CLOCK = os.path.abspath(sys.argv[1])
    sys.exit(main())
