"""The home screen's start, CPU and memory in the real program (run through
scripts/bench-home, which signs the account in and starts the backend).

Starts `quorlin` on a virtual X display of its own and prints: the time from
the process's start to the home screen's first frame, and from the backend's
last answer before it; the CPU time per second with the home screen shown
idle and with the window closed to the tray; the peak and steady memory 60 s
after the start.
"""

import argparse
import ctypes
import json
import os
import ssl
import subprocess
import sys
import threading
import time
import urllib.request

CLOCK_TICKS = os.sysconf("SC_CLK_TCK")
TITLE = "Morvane VPN"
# Qt's note that a window without a manager cannot take its size hints.
NOISE = ("propagateSizeHints", "QSystemTrayIcon::setVisible: No Icon set")


def start_display():
    """Xvfb on a free display number; returns the process and ":N"."""
    read_end, write_end = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
        pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as numbers:
        number = numbers.readline().strip()
    if not number:
        raise SystemExit("bench-home: Xvfb did not start")
    return server, ":" + number


def process_seconds(pid):
    """CPU seconds the process has used, user and system."""
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    # utime and stime are fields 14 and 15; these start at field 3.
    return (int(fields[11]) + int(fields[12])) / CLOCK_TICKS


def started_at(pid):
    """When the process started, on the clock of time.time()."""
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    with open("/proc/uptime") as uptime:
        up = float(uptime.read().split()[0])
    return time.time() - up + int(fields[19]) / CLOCK_TICKS


def megabytes(pid, key):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith(key + ":"):
                return int(line.split()[1]) / 1024
    return 0.0


def cpu_per_second(pid, seconds):
    before = process_seconds(pid)
    time.sleep(seconds)
    return (process_seconds(pid) - before) / seconds


def top_windows(display):
    """The ids of the root's children named TITLE."""
    tree = subprocess.run(["xwininfo", "-display", display, "-root", "-children"],
                          capture_output=True, text=True).stdout
    return [line.split()[0] for line in tree.splitlines() if f'"{TITLE}"' in line]


def is_mapped(display, window):
    info = subprocess.run(["xwininfo", "-display", display, "-id", window], capture_output=True, text=True).stdout
    return "IsViewable" in info


class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class Event(ctypes.Union):
    _fields_ = [("message", ClientMessage), ("pad", ctypes.c_long * 24)]


def xlib():
    x11 = ctypes.CDLL("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.POINTER(Event)]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    x11.XDefaultRootWindow.restype = ctypes.c_ulong
    x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x11.XCreateSimpleWindow.restype = ctypes.c_ulong
    x11.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + [ctypes.c_int] * 2 + [ctypes.c_uint] * 3 \
        + [ctypes.c_ulong] * 2
    x11.XSetSelectionOwner.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_ulong]
    return x11


def open_display(x11, display):
    connection = x11.XOpenDisplay(display.encode())
    if not connection:
        raise SystemExit("bench-home: cannot open the display")
    return connection


def stand_in_tray(display):
    """Owns the system tray's selection, so that the program's tray icon
    counts as shown and closing the window hides it, as on a desktop. The
    connection stays open while the benchmark runs."""
    x11 = xlib()
    connection = open_display(x11, display)
    owner = x11.XCreateSimpleWindow(connection, x11.XDefaultRootWindow(connection), 0, 0, 1, 1, 0, 0, 0)
    x11.XSetSelectionOwner(connection, x11.XInternAtom(connection, b"_NET_SYSTEM_TRAY_S0", 0), owner, 0)
    x11.XFlush(connection)
    return connection


def close_window(display, window):
    """Asks the window to close, as a window manager's close button does."""
    x11 = xlib()
    connection = open_display(x11, display)
    event = Event()
    event.message.type = 33  # ClientMessage
    event.message.window = int(window, 16)
    event.message.message_type = x11.XInternAtom(connection, b"WM_PROTOCOLS", 0)
    event.message.format = 32
    event.message.data[0] = x11.XInternAtom(connection, b"WM_DELETE_WINDOW", 0)
    event.message.data[1] = 0  # CurrentTime
    x11.XSendEvent(connection, int(window, 16), 0, 0, ctypes.byref(event))
    x11.XFlush(connection)
    x11.XCloseDisplay(connection)


def backend_answers(website_url, certificate):
    context = ssl.create_default_context(cafile=certificate)
    with urllib.request.urlopen(website_url + "/testbed/requests", context=context, timeout=30) as answer:
        return json.load(answer)


def print_first_frame(at, start, options):
    print(f"home screen first frame: {(at - start) * 1000:.0f} ms after the process started "
          "(the splash shows for at least 1200 ms)")
    answers = [request for request in backend_answers(options.website_url, options.certificate)
               if start * 1000 <= request.get("answeredAtMs", 0) <= at * 1000]
    if answers:
        last = max(answers, key=lambda request: request["answeredAtMs"])
        print(f"  {at * 1000 - last['answeredAtMs']:.0f} ms after the backend's last answer before it "
              f"({last['method']} {last['path']}, {len(answers)} answers in all)")


def wait_until(done, seconds, what):
    deadline = time.monotonic() + seconds
    while not done():
        if time.monotonic() > deadline:
            raise SystemExit(f"bench-home: {what} within {seconds} s")
        time.sleep(0.05)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--website-url", required=True)
    parser.add_argument("--certificate", required=True)
    options = parser.parse_args()

    server, display = start_display()
    tray = stand_in_tray(display)
    environment = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb",
                       QT_LOGGING_RULES="morvane.home.info=true")
    first_frame = threading.Event()
    first_frame_at = []
    program = subprocess.Popen([options.program], env=environment, stdout=subprocess.DEVNULL,
                               stderr=subprocess.PIPE, text=True, bufsize=1)

    def read_messages():
        for line in program.stderr:
            if "first frame" in line and not first_frame.is_set():
                first_frame_at.append(time.time())
                first_frame.set()
            elif not any(noise in line for noise in NOISE):
                sys.stderr.write(line)

    reader = threading.Thread(target=read_messages, daemon=True)
    reader.start()
    try:
        pid = program.pid
        start = started_at(pid)
        if first_frame.wait(30):
            print_first_frame(first_frame_at[0], start, options)
        else:
            print("home screen first frame: not seen within 30 s")

        time.sleep(5)
        print(f"CPU with the home screen shown, idle: {cpu_per_second(pid, 20):.3f} s per second")
        windows = top_windows(display)
        if not windows:
            raise SystemExit("bench-home: the program's window was not found")
        for window in windows:
            close_window(display, window)
        wait_until(lambda: not any(is_mapped(display, window) for window in windows), 30,
                   "the window did not hide")
        time.sleep(2)
        print(f"CPU with the window closed to the tray: {cpu_per_second(pid, 20):.4f} s per second")
        time.sleep(max(0.0, start + 60 - time.time()))
        print(f"memory {time.time() - start:.0f} s after the start: peak {megabytes(pid, 'VmHWM'):.1f} MB, "
              f"steady {megabytes(pid, 'VmRSS'):.1f} MB")
    finally:
        program.terminate()
        try:
            program.wait(30)
        except subprocess.TimeoutExpired:
            program.kill()
            program.wait()
        server.terminate()
        server.wait()


if __name__ == "__main__":
    main()
