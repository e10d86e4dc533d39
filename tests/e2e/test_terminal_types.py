"""End to end: the built torvak under several terminal types (TERM), each emulated by pyte, and
the terminal given back however the program ends.

Terminal types whose terminfo entry is missing here are skipped (Debian: ncurses-base has them).

Run as: test_terminal_types.py path/to/torvak
"""

import os
import signal
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from terminal_harness import (ENTER, PAGE_DOWN, Torvak, colour_renditions,  # noqa: E402
                              has_terminfo)

BINARY = None

# How pyte shows the menu (colour style 1, bright white on red) and the footer (bright white on
# black): (foreground, background, bold). Eight-colour terminals get bright as bold; pyte shows
# the bright colours of the others (SGR 90-97) as bold too.
TERMINAL_TYPES = {
    "xterm-256color": (("white", "red", True), ("white", "black", True)),
    "xterm": (("white", "red", True), ("white", "black", True)),
    "screen": (("white", "red", True), ("white", "black", True)),
    "linux": (("white", "red", True), ("white", "black", True)),
    "vt100": (("default", "default", True), ("default", "default", True)),
}

MENU = ((14, 31, "1. Torvak spelen"), (15, 31, "2. Instrukties"), (16, 31, "3. Hoogste scores"),
        (17, 31, "9. Einde programma"), (20, 30, "Kies een mogelijkheid"))


def look(cell):
    return cell.fg, cell.bg, cell.bold


class TerminalTypesTest(unittest.TestCase):
    def setUp(self):
        self.directory = tempfile.TemporaryDirectory()
        self.addCleanup(self.directory.cleanup)

    def start(self, term, *args):
        if not has_terminfo(term):
            self.skipTest(f"no terminfo entry for {term} here")
        torvak = Torvak(BINARY, args, cwd=self.directory.name, term=term)
        self.addCleanup(torvak.close)
        return torvak

    def test_title_screen_menu_refused_key_and_choice_nine(self):
        for term, (menu_look, footer_look) in TERMINAL_TYPES.items():
            with self.subTest(term=term):
                torvak = self.start(term)
                torvak.wait_for_text(*MENU[-1])
                torvak.settle()
                for row, column, text in MENU:
                    self.assertEqual(torvak.text(row, column, len(text)), text)
                self.assertEqual(torvak.text(2, 1, 80), "░░░╔" + "═" * 71 + "╗░░░ ")
                self.assertEqual(torvak.text(12, 1, 80), "░░░║" + " " * 71 + "║░░░ ")
                self.assertEqual(torvak.text(23, 1, 80), "░░░╚" + "═" * 71 + "╝░░░ ")
                self.assertEqual(torvak.text(5, 12, 8), "▓" * 8)
                self.assertEqual(torvak.text(24, 27, 33), " Dobbelspel voor 1 tot 4 spelers ")

                self.assertEqual(look(torvak.cell(14, 31)), menu_look)
                self.assertEqual(look(torvak.cell(2, 4)), menu_look)
                self.assertEqual(look(torvak.cell(24, 30)), footer_look)
                if menu_look[0] == "default":
                    self.assertEqual(colour_renditions(bytes(torvak.output)), [])

                torvak.send(b"x")
                self.assertEqual(torvak.quiet(0.3), 0, "a refused key must send nothing")
                sent_from = len(torvak.output)
                torvak.send(b"9")
                self.assertEqual(torvak.wait_exit(), 0)
                self.assertEqual(torvak.given_back_faults(sent_from), [])

    def test_signals_anywhere_give_the_terminal_back(self):
        # At the menu this is checked on xterm-256color already; here on a terminal without an
        # alternate screen, in the middle of activities, the name field with its cursor shown.
        # Keys go once the program waits (settled): those sent while a screen is drawn are
        # emptied away.
        def name_field(torvak):
            torvak.send(b"1")
            torvak.wait_for_text(20, 30, "Kies het aantal spelers")
            torvak.settle()
            torvak.send(b"2")
            torvak.wait_for(lambda: not torvak.screen.cursor.hidden, what="the name field")

        def hold_step(torvak):
            name_field(torvak)
            torvak.send(b"A" + ENTER)
            torvak.wait_for_text(15, 20, "Speler 2, wat is Uw naam? ")
            torvak.settle()
            torvak.send(ENTER)  # the default name
            torvak.wait_for_text(14, 54, "   [Enter] = Gooien")
            torvak.settle()
            torvak.send(ENTER)
            torvak.wait_for_text(13, 54, "   [1]-[5] = Vast")

        def instructions(torvak):
            torvak.send(b"2")
            torvak.wait_for_text(3, 5, " INSTRUKTIES TORVAK")
            torvak.settle()
            torvak.send(PAGE_DOWN)
            torvak.wait_for_text(6, 19, "Na elke worp")

        for how, expected, reach in (("ctrl-c", -signal.SIGINT, name_field),
                                     (signal.SIGTERM, -signal.SIGTERM, hold_step),
                                     (signal.SIGHUP, -signal.SIGHUP, instructions)):
            with self.subTest(how=how, where=reach.__name__):
                torvak = self.start("linux", "--speed", "50")
                torvak.wait_for_text(*MENU[-1])
                torvak.settle()
                reach(torvak)
                torvak.settle()
                sent_from = len(torvak.output)
                torvak.interrupt(how)
                self.assertEqual(torvak.wait_exit(), expected)
                self.assertEqual(torvak.given_back_faults(sent_from), [])


if __name__ == "__main__":
    BINARY = os.path.abspath(sys.argv.pop(1))
    unittest.main()
