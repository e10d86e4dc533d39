"""End to end: the built torvak on a pseudo-terminal under the pyte terminal emulator.

Run as: test_terminal.py path/to/torvak
"""

import os
import signal
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from terminal_harness import (ENTER_ALTERNATE_SCREEN, LEAVE_ALTERNATE_SCREEN, SHOW_CURSOR,
                              Torvak)

BINARY = None


class TerminalTest(unittest.TestCase):
    def setUp(self):
        self.directory = tempfile.TemporaryDirectory()

    def tearDown(self):
        self.directory.cleanup()

    def start(self, *args, **kwargs):
        torvak = Torvak(BINARY, args, cwd=self.directory.name, **kwargs)
        self.addCleanup(torvak.close)
        return torvak

    def wait_for_menu(self, torvak):
        torvak.wait_for_text(20, 30, "Kies een mogelijkheid")
        # The rest of the screen may still be on its way, and keys sent before the menu waits
        # are emptied away.
        torvak.settle()

    def assert_terminal_given_back(self, torvak, sent_from):
        after = bytes(torvak.output[sent_from:])
        self.assertIn(LEAVE_ALTERNATE_SCREEN, after)
        self.assertIn(SHOW_CURSOR, after)
        self.assertEqual(torvak.terminal_mode(), torvak.original_mode)

    def test_title_screen_menu_refused_key_and_choice_nine(self):
        torvak = self.start()
        self.wait_for_menu(torvak)
        self.assertIn(ENTER_ALTERNATE_SCREEN, torvak.output)
        self.assertEqual(torvak.text(14, 31, 16), "1. Torvak spelen")
        self.assertEqual(torvak.text(17, 31, 18), "9. Einde programma")
        self.assertEqual(torvak.text(2, 1, 5), "░░░╔═")
        self.assertEqual(torvak.text(24, 27, 33), " Dobbelspel voor 1 tot 4 spelers ")
        self.assertEqual(torvak.cell(5, 12).data, "▓")
        menu = torvak.cell(14, 31)
        # Bright white on red; pyte shows the bright colours (SGR 90-97) as bold.
        self.assertEqual((menu.fg, menu.bg, menu.bold), ("white", "red", True))
        self.assertTrue(torvak.screen.cursor.hidden)

        torvak.settle()
        torvak.send(b"x")
        self.assertEqual(torvak.quiet(0.3), 0, "a refused key must send nothing")

        sent_from = len(torvak.output)
        torvak.send(b"9")
        self.assertEqual(torvak.wait_exit(), 0)
        self.assert_terminal_given_back(torvak, sent_from)

    def test_signals_end_the_program_and_give_the_terminal_back(self):
        # The program ends by the signal itself, as the shell expects of an interrupted program.
        for how, expected in (("ctrl-c", -signal.SIGINT), (signal.SIGTERM, -signal.SIGTERM),
                              (signal.SIGHUP, -signal.SIGHUP)):
            with self.subTest(how=how):
                torvak = self.start()
                self.wait_for_menu(torvak)
                sent_from = len(torvak.output)
                torvak.interrupt(how)
                self.assertEqual(torvak.wait_exit(), expected)
                self.assert_terminal_given_back(torvak, sent_from)

    def test_crash_still_gives_the_terminal_back(self):
        torvak = self.start()
        self.wait_for_menu(torvak)
        sent_from = len(torvak.output)
        torvak.signal(signal.SIGSEGV)
        self.assertNotEqual(torvak.wait_exit(), 0)
        self.assert_terminal_given_back(torvak, sent_from)

    def test_ctrl_z_suspends_and_fg_brings_the_whole_screen_back(self):
        # Under a job-control shell, as a player would run it.
        shell = Torvak("/bin/bash", ["--norc", "--noprofile", "-i"], cwd=self.directory.name,
                       env={"PS1": "READY> "})
        self.addCleanup(shell.close)
        shell.wait_for(lambda: "READY>" in shell.dump(), what="the shell prompt")
        shell.send(BINARY.encode() + b"\r")
        self.wait_for_menu(shell)
        shell.send(b"3")
        shell.wait_for_text(14, 30, "Bestand niet gevonden")
        shell.settle()
        sent_from = len(shell.output)
        shell.send(b"\x1a")
        shell.wait_for(lambda: b"Stopped" in shell.output[sent_from:], what="the job to stop")
        self.assertIn(LEAVE_ALTERNATE_SCREEN, shell.output[sent_from:])
        self.assertIn(SHOW_CURSOR, shell.output[sent_from:])

        shell.screen.reset()  # forget what the shell wrote, so the redraw must be whole
        shell.send(b"fg\r")
        shell.wait_for_text(14, 30, "Bestand niet gevonden")
        shell.settle()
        self.assertEqual(shell.text(2, 1, 5), "░░░╔═")
        self.assertEqual(shell.text(20, 30, 21), "Kies een mogelijkheid")
        shell.send(b"\x1b")
        shell.wait_for(lambda: "Bestand" not in shell.dump(), what="the box to go")
        shell.settle()
        sent_from = len(shell.output)
        shell.send(b"9")
        shell.wait_for(lambda: b"READY>" in shell.output[sent_from:], what="the prompt again")
        shell.send(b"exit\r")
        self.assertEqual(shell.wait_exit(), 0)

    def test_keys_work_and_escape_closes_the_disk_error_box(self):
        torvak = self.start()
        self.wait_for_menu(torvak)
        torvak.send(b"3")  # no TORVAK.HS here
        torvak.wait_for_text(14, 30, "Bestand niet gevonden")
        torvak.send(b"\x1b")
        torvak.wait_for(lambda: "Bestand" not in torvak.dump(), what="the box to go")
        self.wait_for_menu(torvak)

    def test_burst_of_keys_is_survived(self):
        torvak = self.start("--speed", "20", "--mute")
        self.wait_for_menu(torvak)
        torvak.send(("x\x1b[A\x1bOP\u00e9\u20ac\x7f" * 60).encode() + b"\x1b[1;5")
        torvak.settle()
        self.assertEqual(torvak.text(14, 31, 16), "1. Torvak spelen")
        # Refused keys beep; the queues are bounded, so the menu soon listens again.
        for _ in range(50):
            if torvak.process.poll() is not None:
                break
            torvak.send(b"9")
            torvak.pump(0.2)
        self.assertEqual(torvak.wait_exit(), 0)

    def test_sequences_that_are_no_keys_leave_no_key_behind(self):
        torvak = self.start()
        self.wait_for_menu(torvak)
        # An X10 mouse report, a device control string and a control sequence longer than a
        # read, each with a "1" in it that would start a game.
        torvak.send(b"\x1b[M 11" + b"\x1bP1$r1\x1b\\" + b"\x1b[" + b"1" * 5000 + b"m")
        self.assertEqual(torvak.quiet(0.5), 0, "nothing may happen on the screen")
        torvak.send(b"9")
        self.assertEqual(torvak.wait_exit(), 0)

    def test_too_small_window_shows_message_until_it_is_large_enough(self):
        torvak = self.start(rows=20, columns=60)
        torvak.wait_for(lambda: "te klein voor TORVAK" in torvak.dump(), what="the message")
        torvak.send(b"9")  # discarded while the message shows
        torvak.settle()
        torvak.resize(25, 80)
        self.wait_for_menu(torvak)
        self.assertIsNone(torvak.process.poll())
        torvak.resize(24, 80)
        torvak.wait_for(lambda: "te klein voor TORVAK" in torvak.dump(), what="the message")
        torvak.resize(25, 80)
        self.wait_for_menu(torvak)
        torvak.send(b"9")
        self.assertEqual(torvak.wait_exit(), 0)

    def test_monochrome_without_colour_sequences(self):
        torvak = self.start(env={"NO_COLOR": "1"})
        self.wait_for_menu(torvak)
        menu = torvak.cell(14, 31)
        self.assertEqual((menu.fg, menu.bg, menu.bold), ("default", "default", True))
        self.assertNotIn(b"\x1b[48;5;", torvak.output)

    def test_command_line_without_a_terminal(self):
        def run(*args):
            return subprocess.run([BINARY, *args], stdin=subprocess.DEVNULL, capture_output=True,
                                  timeout=10, cwd=self.directory.name)

        version = run("--version")
        self.assertEqual(version.returncode, 0)
        self.assertRegex(version.stdout.decode(), r"^torvak \d+\.\d+\.\d+\n$")
        unknown = run("--colour")
        self.assertEqual(unknown.returncode, 2)
        self.assertIn(b"--colour", unknown.stderr)
        self.assertIn(b"Usage: torvak", unknown.stderr)
        no_terminal = run()
        self.assertEqual(no_terminal.returncode, 1)
        self.assertIn(b"terminal", no_terminal.stderr)
        self.assertEqual(no_terminal.stdout, b"")

    def test_help_and_version_that_cannot_be_written_fail(self):
        with open("/dev/full", "wb") as full:
            for option in ("--help", "--version"):
                with self.subTest(option=option):
                    result = subprocess.run([BINARY, option], stdin=subprocess.DEVNULL,
                                            stdout=full, stderr=subprocess.PIPE, timeout=10)
                    self.assertNotEqual(result.returncode, 0)
                    self.assertIn(b"torvak: cannot write", result.stderr)

    def test_hostile_option_and_terminal_name_are_shown_escaped(self):
        hostile = b"\x1b]0;owned\x07\x1b[2J\x9b"
        option = subprocess.run([BINARY, b"--" + hostile], stdin=subprocess.DEVNULL,
                                capture_output=True, timeout=10)
        self.assertEqual(option.returncode, 2)
        self.assertIn(b"--\\x1b]0;owned\\x07\\x1b[2J\\x9b", option.stderr)
        torvak = self.start(term=hostile.decode("utf-8", "surrogateescape"))
        self.assertEqual(torvak.wait_exit(), 1)
        self.assertIn(b"\\x1b]0;owned\\x07\\x1b[2J\\x9b", torvak.output)
        for shown in (option.stderr, bytes(torvak.output)):
            self.assertEqual([b for b in shown if b < 0x20 and b not in b"\r\n" or b >= 0x7F], [])

    def test_unusable_terminal_is_left_untouched(self):
        for term in (None, "no-such-terminal", "dumb"):
            with self.subTest(term=term):
                torvak = self.start(term=term)
                self.assertEqual(torvak.wait_exit(), 1)
                self.assertNotIn(b"\x1b", torvak.output)
                self.assertIn(b"TERM" if term is None else term.encode(), torvak.output)
                self.assertEqual(torvak.terminal_mode(), torvak.original_mode)


if __name__ == "__main__":
    BINARY = os.path.abspath(sys.argv.pop(1))
    unittest.main()
