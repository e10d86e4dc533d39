"""End to end: a sound server that accepts the connection and never answers.

The sound system is opened on a thread of its own; whichever way the program ends, the terminal
is given back at once and the program does not wait long for that thread.

Run as: test_sound_server.py path/to/torvak
"""

import os
import signal
import socket
import sys
import tempfile
import threading
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from terminal_harness import LEAVE_ALTERNATE_SCREEN, SHOW_CURSOR, Torvak

BINARY = None


class SilentServer:
    """A Unix socket that takes every connection and never says a word."""

    def __init__(self, path):
        self.socket = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.socket.bind(path)
        self.socket.listen(8)
        self.connections = []
        threading.Thread(target=self._accept, daemon=True).start()

    def _accept(self):
        while True:
            try:
                connection, _ = self.socket.accept()
            except OSError:
                return
            self.connections.append(connection)

    def close(self):
        self.socket.close()
        for connection in self.connections:
            connection.close()


class HungSoundServerTest(unittest.TestCase):
    def setUp(self):
        self.directory = tempfile.TemporaryDirectory()
        self.addCleanup(self.directory.cleanup)
        path = os.path.join(self.directory.name, "pulse-native")
        self.server = SilentServer(path)
        self.addCleanup(self.server.close)
        self.environment = {"SDL_AUDIODRIVER": "pulseaudio", "PULSE_SERVER": "unix:" + path,
                            "XDG_RUNTIME_DIR": self.directory.name}

    def end_with(self, how):
        torvak = Torvak(BINARY, [], cwd=self.directory.name, env=self.environment)
        self.addCleanup(torvak.close)
        torvak.wait_for_text(20, 30, "Kies een mogelijkheid")
        torvak.settle()
        if not self.server.connections:
            self.skipTest("this SDL does not try the pulseaudio driver")
        mark = len(torvak.output)
        sent = torvak.send(b"9") if how == "9" else torvak.interrupt(how) or time.perf_counter()
        # Without the bound this takes the sound library's own time-out, about half a minute.
        deadline = sent + 5
        while LEAVE_ALTERNATE_SCREEN not in bytes(torvak.output[mark:]):
            self.assertLess(time.perf_counter(), deadline, "the terminal was not given back")
            torvak.pump(0.01)
        status = torvak.wait_exit(timeout=5)
        self.assertIn(SHOW_CURSOR, bytes(torvak.output[mark:]))
        self.assertEqual(torvak.terminal_mode(), torvak.original_mode)
        return status

    def test_choice_nine(self):
        self.assertEqual(self.end_with("9"), 0)

    def test_signals(self):
        for number in (signal.SIGTERM, signal.SIGHUP):
            with self.subTest(signal=number):
                self.assertEqual(self.end_with(number), -number)

    def test_ctrl_c(self):
        self.assertEqual(self.end_with("ctrl-c"), -signal.SIGINT)


if __name__ == "__main__":
    BINARY = os.path.abspath(sys.argv.pop(1))
    unittest.main()
