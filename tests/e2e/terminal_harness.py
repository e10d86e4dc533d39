"""The built torvak on a pseudo-terminal, its output read by the pyte terminal emulator.

Shared by the end-to-end tests and the terminal figures in bench/. Every wait is for a condition
with a time limit, never a fixed sleep, except where the point is that nothing arrives.
"""

import fcntl
import os
import select
import signal
import struct
import subprocess
import termios
import time

import pyte

# What xterm-256color's terminfo sends on leaving: main screen again, cursor shown.
LEAVE_ALTERNATE_SCREEN = b"\x1b[?1049l"
ENTER_ALTERNATE_SCREEN = b"\x1b[?1049h"
SHOW_CURSOR = b"\x1b[?25h"


def set_window_size(fd, rows, columns):
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", rows, columns, 0, 0))


def _take_terminal():
    # The pty becomes the child's controlling terminal, so Ctrl-C there is SIGINT.
    fcntl.ioctl(0, termios.TIOCSCTTY, 0)


class Torvak:
    def __init__(self, binary, args=(), rows=25, columns=80, term="xterm-256color", env=None,
                 cwd=None):
        self.master, self.slave = os.openpty()
        set_window_size(self.slave, rows, columns)
        self.original_mode = termios.tcgetattr(self.slave)
        environment = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"),
                       "HOME": os.environ.get("HOME", "/tmp"),
                       "SDL_AUDIODRIVER": "dummy"}
        if term is not None:
            environment["TERM"] = term
        environment.update(env or {})
        self.screen = pyte.Screen(max(columns, 80), max(rows, 25))
        self.stream = pyte.ByteStream(self.screen)
        self.output = bytearray()
        self.arrivals = []  # (time, byte count) of each read
        self.started = time.perf_counter()
        self.process = subprocess.Popen(
            [binary, *args], stdin=self.slave, stdout=self.slave, stderr=self.slave,
            cwd=cwd, env=environment, start_new_session=True, preexec_fn=_take_terminal)

    # --- reading -----------------------------------------------------------------------------

    def pump(self, timeout):
        """Reads what the program sends within `timeout` seconds; returns the byte count."""
        ready, _, _ = select.select([self.master], [], [], max(0.0, timeout))
        if not ready:
            return 0
        try:
            data = os.read(self.master, 65536)
        except OSError:
            return 0
        now = time.perf_counter()
        self.output += data
        self.arrivals.append((now, len(data)))
        self.stream.feed(data)
        return len(data)

    def wait_for(self, condition, timeout=10.0, what="the screen"):
        deadline = time.perf_counter() + timeout
        while not condition():
            left = deadline - time.perf_counter()
            if left <= 0:
                raise AssertionError(f"timed out waiting for {what}; screen:\n" + self.dump())
            if self.process.poll() is not None and self.pump(0) == 0:
                raise AssertionError(
                    f"torvak ended ({self.process.returncode}) while waiting for {what}")
            self.pump(min(left, 0.05))

    def wait_for_text(self, row, column, text, timeout=10.0):
        self.wait_for(lambda: self.text(row, column, len(text)) == text, timeout,
                      f"{text!r} at row {row}, column {column}")

    def quiet(self, seconds):
        """Bytes that arrive during `seconds` (the point being that none should)."""
        deadline = time.perf_counter() + seconds
        count = 0
        while (left := deadline - time.perf_counter()) > 0:
            count += self.pump(left)
        return count

    def settle(self, quiet_seconds=0.1, timeout=10.0):
        """Reads until nothing has come for `quiet_seconds`."""
        deadline = time.perf_counter() + timeout
        while time.perf_counter() < deadline:
            if self.pump(quiet_seconds) == 0:
                return
        raise AssertionError("the output never settled")

    # --- writing and ending --------------------------------------------------------------------

    def send(self, data):
        os.write(self.master, data)
        return time.perf_counter()

    def resize(self, rows, columns):
        set_window_size(self.slave, rows, columns)  # the kernel sends SIGWINCH

    def signal(self, number):
        os.kill(self.process.pid, number)

    def wait_exit(self, timeout=10.0):
        deadline = time.perf_counter() + timeout
        while self.process.poll() is None:
            if time.perf_counter() > deadline:
                raise AssertionError("torvak did not end; screen:\n" + self.dump())
            self.pump(0.02)
        while self.pump(0.02):
            pass
        return self.process.returncode

    def close(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        os.close(self.master)
        os.close(self.slave)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    # --- what the terminal shows ---------------------------------------------------------------

    def terminal_mode(self):
        return termios.tcgetattr(self.slave)

    def text(self, row, column, length):
        return self.screen.display[row - 1][column - 1:column - 1 + length]

    def cell(self, row, column):
        return self.screen.buffer[row - 1][column - 1]

    def dump(self):
        return "\n".join(self.screen.display)
