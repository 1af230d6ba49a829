#!/usr/bin/python3
"""Reads a program's accessible tree over AT-SPI, as a screen reader does.

usage: atspi_tree_check.py EXPECTED PROGRAM [ARGUMENT...]

Starts an X server (Xvfb) and the AT-SPI bus launcher, then PROGRAM in a
window with Qt's xcb platform and its AT-SPI bridge always on, and waits
until the program's tree holds every control listed in EXPECTED, one a
line as "role: name" with the AT-SPI role name ("push button: Sign in"),
optionally followed by " [state, ...]" with states it must have, or, with
a "!", must not have ("check box: Remember me [checked, !enabled]").
Lines starting with # are comments.

Run it inside a D-Bus session of its own (dbus-run-session): the AT-SPI
bus is announced there.
"""
import os
import re
import subprocess
import sys
import time

from gi.repository import Gio, GLib

# Every wait below ends as soon as what it waits for is there.
DEADLINE_SECONDS = 40
POLL_SECONDS = 0.1


def parse_expected(path):
    expected = []
    with open(path, encoding="utf-8") as lines:
        for line in lines:
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            match = re.fullmatch(r"([^:]+):\s*(.*?)(?:\s*\[([^\]]*)\])?", line)
            if not match:
                sys.exit(f"unreadable line in {path}: {line}")
            states = {s.strip() for s in (match.group(3) or "").split(",") if s.strip()}
            absent = {s[1:] for s in states if s.startswith("!")}
            expected.append((match.group(1).strip(), match.group(2), states - {"!" + s for s in absent}, absent))
    return expected


def wait_until(condition, what, deadline):
    while not condition():
        if time.monotonic() > deadline:
            raise TimeoutError(f"timed out waiting for {what}")
        time.sleep(POLL_SECONDS)


def start_x_server():
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24",
                               "-nolisten", "tcp"], pass_fds=(write_end,))
    os.close(write_end)
    with os.fdopen(read_end) as display:
        number = display.readline().strip()
    if not number:
        server.kill()
        sys.exit("Xvfb did not start")
    return server, ":" + number


def start_display_and_bus(children, deadline):
    """Starts an X server and the AT-SPI bus on it, adding both to `children`;
    returns the environment a program shows itself in there."""
    server, display = start_x_server()
    children.append(server)
    environment = dict(os.environ, DISPLAY=display)
    children.append(subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                                     env=environment))
    wait_until(lambda: bus_has_owner("org.a11y.Bus"), "the AT-SPI bus", deadline)
    return environment


def stop(children):
    """Ends the children, the last started first: a program before its X server."""
    for child in reversed(children):
        child.terminate()
        try:
            child.wait(timeout=5)
        except subprocess.TimeoutExpired:
            child.kill()
            child.wait()


def bus_has_owner(name):
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    reply = bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                          "NameHasOwner", GLib.Variant("(s)", (name,)), GLib.VariantType("(b)"),
                          Gio.DBusCallFlags.NONE, -1, None)
    return reply.unpack()[0]


def describe(accessible):
    states = {state.value_nick for state in accessible.getState().getStates()}
    return accessible.getRoleName(), accessible.name or "", states


def tree_of(accessible, depth=0):
    """(role, name, states) of every node below `accessible`."""
    found = []
    if depth > 64:
        return found
    for index in range(accessible.childCount):
        child = accessible.getChildAtIndex(index)
        if child is None:
            continue
        found.append(describe(child))
        found.extend(tree_of(child, depth + 1))
    return found


def application_of(pyatspi, pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for index in range(desktop.childCount):
        application = desktop.getChildAtIndex(index)
        if application is not None and application.get_process_id() == pid:
            return application
    return None


def missing_from(tree, expected):
    def present(role, name, states, absent):
        return any(r == role and n == name and states <= s and not absent & s for r, n, s in tree)
    return [entry for entry in expected if not present(*entry)]


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    expected = parse_expected(sys.argv[1])
    deadline = time.monotonic() + DEADLINE_SECONDS
    children = []
    try:
        environment = start_display_and_bus(children, deadline)

        program = subprocess.Popen(sys.argv[2:], env=dict(environment, QT_QPA_PLATFORM="xcb",
                                                          QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1"))
        children.append(program)

        # Read only now: pyatspi finds the AT-SPI bus when it is imported.
        import pyatspi

        tree = []
        missing = expected
        while missing:
            if program.poll() is not None:
                sys.exit(f"the program ended with {program.returncode} before its tree was read")
            if time.monotonic() > deadline:
                break
            try:
                application = application_of(pyatspi, program.pid)
                if application is not None:
                    tree = tree_of(application)
                    missing = missing_from(tree, expected)
            except GLib.Error:
                pass  # the tree changed while it was read: read it again
            if missing:
                time.sleep(POLL_SECONDS)
        if missing:
            print("not found over AT-SPI:", file=sys.stderr)
            for role, name, states, absent in missing:
                wanted = sorted(states) + sorted("!" + state for state in absent)
                print(f"  {role}: {name} {wanted if wanted else ''}", file=sys.stderr)
            print("the tree held:", file=sys.stderr)
            for role, name, states in tree:
                print(f"  {role}: {name} {sorted(states)}", file=sys.stderr)
            return 1
        print(f"found all {len(expected)} controls over AT-SPI")
        return 0
    except TimeoutError as error:
        print(error, file=sys.stderr)
        return 1
    finally:
        stop(children)


if __name__ == "__main__":
    sys.exit(main())
