#!/usr/bin/python3
"""Runs a program on a desktop of its own whose tray speaks StatusNotifierItem.

usage: tray_desktop.py PROGRAM [ARGUMENT...]

Starts an X server (Xvfb) and a stand-in of the tray's watcher
(status_notifier_watcher.py beside this file) on the session bus, then
PROGRAM with Qt's xcb platform, and ends with PROGRAM's exit code.

Run it inside a D-Bus session of its own (dbus-run-session).
"""
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
START_SECONDS = 20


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


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    children = []
    try:
        server, display = start_x_server()
        children.append(server)
        # Quiet: the stand-in prints every call it takes.
        children.append(subprocess.Popen(["/usr/bin/python3", "-m", "dbusmock", "--session", "--template",
                                          os.path.join(HERE, "status_notifier_watcher.py")],
                                         stdout=subprocess.DEVNULL))
        # Qt looks for the watcher once, when the first tray icon is made.
        subprocess.run(["gdbus", "wait", "--session", "--timeout", str(START_SECONDS),
                        "org.kde.StatusNotifierWatcher"], check=True)
        program = subprocess.run(sys.argv[1:], env=dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb"))
        return program.returncode
    finally:
        for child in reversed(children):
            child.terminate()
            try:
                child.wait(timeout=10)
            except subprocess.TimeoutExpired:
                child.kill()


if __name__ == "__main__":
    sys.exit(main())
