"""End to end: the program ends at once on SIGTERM, SIGINT or SIGHUP wherever it waits, and never
waits without limit for something outside it.

Run as: test_interruptions.py path/to/torvak
"""

import os
import signal
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from terminal_harness import LockHolder, Torvak, waits_for_lock

BINARY = None
DISK_FAILURE = "║         Disk fout         ║"


class InterruptionTest(unittest.TestCase):
    def setUp(self):
        self.directory = tempfile.TemporaryDirectory()
        self.addCleanup(self.directory.cleanup)
        self.score_file = os.path.join(self.directory.name, "TORVAK.HS")
        with open(self.score_file, "wb") as scores:
            scores.write(bytes(114))

    def start(self, *args, **kwargs):
        torvak = Torvak(BINARY, args, cwd=self.directory.name, **kwargs)
        self.addCleanup(torvak.close)
        torvak.wait_for_text(20, 30, "Kies een mogelijkheid")
        torvak.settle()
        return torvak

    def hold_lock(self):
        holder = LockHolder(self.score_file)
        self.addCleanup(holder.release)
        return holder

    def assert_terminal_given_back(self, torvak, sent_from):
        self.assertEqual(torvak.given_back_faults(sent_from), [])

    def test_signal_ends_the_wait_for_a_score_file_another_process_holds(self):
        self.hold_lock()
        for how, expected in (("ctrl-c", -signal.SIGINT), (signal.SIGTERM, -signal.SIGTERM),
                              (signal.SIGHUP, -signal.SIGHUP)):
            with self.subTest(how=how):
                torvak = self.start()
                torvak.send(b"3")
                torvak.wait_for(lambda: waits_for_lock(torvak.process.pid),
                                what="the wait for the lock")
                sent_from = len(torvak.output)
                torvak.interrupt(how)
                self.assertEqual(torvak.wait_exit(timeout=2.0), expected)
                self.assert_terminal_given_back(torvak, sent_from)

    def test_lock_never_let_go_ends_in_the_disk_error_box(self):
        holder = self.hold_lock()
        torvak = self.start()
        torvak.send(b"3")
        torvak.wait_for_text(14, 26, DISK_FAILURE, timeout=15.0)
        holder.release()
        torvak.settle()
        torvak.send(b" ")
        torvak.wait_for(lambda: "Disk fout" not in torvak.dump(), what="the box to go")
        torvak.settle()
        torvak.send(b"3")  # the file is free now
        torvak.wait_for_text(12, 33, "HOOGSTE SCORES")

    def test_signal_ends_the_program_while_the_terminal_takes_no_output(self):
        for how in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
            with self.subTest(how=how):
                torvak = self.start()
                torvak.stall_output()
                torvak.signal(how)
                status, _ = torvak.exit_without_reading(timeout=5.0)
                self.assertEqual(status, -how)
                # The shell's terminal modes are back even though the terminal never read.
                self.assertEqual(torvak.terminal_mode(), torvak.original_mode)


if __name__ == "__main__":
    BINARY = os.path.abspath(sys.argv.pop(1))
    unittest.main()
