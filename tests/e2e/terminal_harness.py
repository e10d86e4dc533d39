"""The built torvak on a pseudo-terminal, its output read by the pyte terminal emulator.

Shared by the end-to-end tests and the terminal figures in bench/. Every wait is for a condition
with a time limit, never a fixed sleep, except where the point is that nothing arrives.
"""

import fcntl
import os
import re
import select
import struct
import subprocess
import sys
import termios
import time

import pyte

# What xterm-256color's terminfo sends on leaving: main screen again, cursor shown.
LEAVE_ALTERNATE_SCREEN = b"\x1b[?1049l"
ENTER_ALTERNATE_SCREEN = b"\x1b[?1049h"
SHOW_CURSOR = b"\x1b[?25h"

# Keys as xterm-like terminals send them.
ENTER = b"\r"
ESCAPE = b"\x1b"
PAGE_UP = b"\x1b[5~"
PAGE_DOWN = b"\x1b[6~"

_SELECT_GRAPHIC_RENDITION = re.compile(rb"\x1b\[([0-9;:]*)m")


def terminfo_string(term, capability):
    """`capability` of `term` as the local terminfo has it (b"" if it has none), no padding."""
    result = subprocess.run(["tput", "-T", term, capability], capture_output=True)
    return result.stdout if result.returncode == 0 else b""


def has_terminfo(term):
    return subprocess.run(["infocmp", term], capture_output=True).returncode == 0


def colour_renditions(output):
    """The SGR sequences in `output` that set a foreground or background colour."""
    found = []
    for match in _SELECT_GRAPHIC_RENDITION.finditer(output):
        codes = [int(code) for code in re.split(rb"[;:]", match.group(1)) if code]
        if any(30 <= c <= 38 or 40 <= c <= 48 or 90 <= c <= 97 or 100 <= c <= 107
               for c in codes):
            found.append(match.group(0))
    return found


class LockHolder:
    """Another process that holds the lock on `path` (as a game saving its scores does) until
    released."""

    def __init__(self, path):
        script = ("import fcntl, sys\n"
                  "f = open(sys.argv[1], 'rb')\n"
                  "fcntl.flock(f, fcntl.LOCK_EX)\n"
                  "print('held', flush=True)\n"
                  "sys.stdin.read()\n")
        self.process = subprocess.Popen([sys.executable, "-c", script, path], stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE)
        if self.process.stdout.readline() != b"held\n":
            raise AssertionError("the helper could not take the lock")

    def release(self):
        if self.process.poll() is None:
            self.process.stdin.close()
            self.process.wait(10)
        self.process.stdout.close()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.release()


def waits_for_lock(pid):
    """Whether process `pid` is blocked waiting for a file lock (a "->" line in /proc/locks)."""
    with open("/proc/locks") as locks:
        return any("->" in line and f" {pid} " in line for line in locks)


def unread_output(fd):
    """Bytes the program has written to the terminal that have not been read yet."""
    return struct.unpack("i", fcntl.ioctl(fd, termios.FIONREAD, b"\0\0\0\0"))[0]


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
        self.term = term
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

    def stall_output(self, timeout=10.0):
        """Stops reading and makes the program write until the terminal takes no more, as a
        stalled connection or a paused pane does; the program is then blocked on its output."""
        deadline = time.perf_counter() + timeout
        unchanged_since, last, flip = time.perf_counter(), -1, 0
        while time.perf_counter() < deadline:
            # Every resize redraws the whole screen.
            flip ^= 1
            set_window_size(self.slave, 25 + flip, 80 + flip)
            time.sleep(0.01)
            unread = unread_output(self.master)
            if unread != last:
                unchanged_since, last = time.perf_counter(), unread
            elif time.perf_counter() - unchanged_since > 0.3:
                return unread
        raise AssertionError("the terminal's buffer never filled")

    def exit_without_reading(self, timeout):
        """The exit status once the program ends within `timeout` seconds without its output
        being read, else None; then the time it took."""
        start = time.perf_counter()
        while time.perf_counter() - start < timeout:
            if self.process.poll() is not None:
                return self.process.returncode, time.perf_counter() - start
            time.sleep(0.001)
        return None, time.perf_counter() - start

    def signal(self, number):
        os.kill(self.process.pid, number)

    def interrupt(self, how):
        """Ends the program from outside: "ctrl-c" typed at the terminal, or a signal number."""
        if how == "ctrl-c":
            self.send(b"\x03")
        else:
            self.signal(how)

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

    def given_back_faults(self, sent_from):
        """What is wrong with the terminal after the program ended, judged by the output since
        `sent_from`, the whole output and the terminfo entry of its TERM; [] when all is well."""
        everything = bytes(self.output).replace(b"\0", b"")
        faults = []
        leave = terminfo_string(self.term, "rmcup")
        if leave and leave not in bytes(self.output[sent_from:]).replace(b"\0", b""):
            faults.append(f"no rmcup {leave!r} at the end")
        hide, show = terminfo_string(self.term, "civis"), terminfo_string(self.term, "cnorm")
        if hide and show and everything.rfind(show) < everything.rfind(hide):
            faults.append("the cursor is left hidden")
        attrs = self.screen.cursor.attrs
        if (attrs.fg, attrs.bg, attrs.bold, attrs.reverse) != ("default", "default", False, False):
            faults.append(f"the rendition is left at {attrs}")
        if self.terminal_mode() != self.original_mode:
            faults.append("the terminal modes are not the shell's")
        return faults

    def text(self, row, column, length):
        # One row's cells only: rendering the whole display on every look is slow.
        line = self.screen.buffer[row - 1]
        end = min(column - 1 + length, self.screen.columns)
        return "".join(line[x].data for x in range(column - 1, end))

    def cell(self, row, column):
        return self.screen.buffer[row - 1][column - 1]

    def dump(self):
        return "\n".join(self.screen.display)

    def shows(self, row, column, text):
        return self.text(row, column, len(text)) == text
