"""End to end: a game under way survives a hang-up. The built torvak is played to a holding step,
ended by SIGHUP, started again in the same folder, and resumed with 1 and J: the screen is the one
it showed before the hang-up, character by character and colour by colour. A game that cannot be
kept (a pipe planted as TORVAK.SAV.tmp) goes on all the same, and when a signal ends it the player
is told why on stderr, after the terminal is given back.

Run as: test_resume.py path/to/torvak
"""

import os
import signal
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from terminal_harness import ENTER, LEAVE_ALTERNATE_SCREEN, Torvak  # noqa: E402

BINARY = None
ARGUMENTS = ("--seed", "5", "--speed", "300")


def picture(torvak):
    """Every cell of the 80 x 25 screen as (character, foreground, background, bold, reverse)."""
    return [[(cell.data, cell.fg, cell.bg, cell.bold, cell.reverse)
             for cell in (torvak.cell(row, column) for column in range(1, 81))]
            for row in range(1, 26)]


def at_hold_wait(torvak):
    return (torvak.shows(13, 54, "   [1]-[5] = Vast") and
            torvak.shows(15, 54, "   [Enter] = Gooien"))


class ResumeTest(unittest.TestCase):
    def setUp(self):
        self.directory = tempfile.TemporaryDirectory()
        self.addCleanup(self.directory.cleanup)
        open(os.path.join(self.directory.name, "TORVAK.HS"), "wb").close()
        self.saved_game = os.path.join(self.directory.name, "TORVAK.SAV")

    def start(self):
        torvak = Torvak(BINARY, ARGUMENTS, cwd=self.directory.name)
        self.addCleanup(torvak.close)
        torvak.wait_for_text(20, 30, "Kies een mogelijkheid")
        torvak.settle()
        return torvak

    def test_a_hang_up_in_a_game_then_1_and_j_bring_back_the_same_screen(self):
        torvak = self.start()
        torvak.send(b"1")
        torvak.wait_for_text(20, 30, "Kies het aantal spelers")
        torvak.settle()
        torvak.send(b"2")
        for row, name in ((13, b"Ann"), (15, b"Bob")):
            torvak.wait_for(lambda: not torvak.screen.cursor.hidden and
                            torvak.screen.cursor.y == row - 1, what="the name field")
            torvak.send(name)
            torvak.wait_for_text(row, 46, name.decode())
            torvak.send(ENTER)
        torvak.wait_for_text(14, 54, "   [Enter] = Gooien")
        torvak.settle()
        torvak.send(ENTER)
        torvak.wait_for(lambda: at_hold_wait(torvak), what="the holding step")
        torvak.settle()
        torvak.send(b"2")
        torvak.wait_for_text(18, 20, "    Vast   ")
        torvak.settle()
        before = picture(torvak)

        torvak.signal(signal.SIGHUP)
        self.assertEqual(torvak.wait_exit(), -signal.SIGHUP)
        self.assertTrue(os.path.exists(self.saved_game))

        torvak = self.start()
        torvak.send(b"1")
        torvak.wait_for_text(13, 21, "║  Opgeslagen spel hervatten? (J/N)  ║")
        torvak.settle()
        torvak.send(b"J")
        torvak.wait_for(lambda: at_hold_wait(torvak), what="the resumed holding step")
        torvak.settle()
        after = picture(torvak)
        differences = [(row + 1, column + 1, before[row][column], after[row][column])
                       for row in range(25) for column in range(80)
                       if before[row][column] != after[row][column]]
        self.assertEqual(differences, [], torvak.dump())

        # The game goes on from there: die 2 stays held through the next throw.
        held = [torvak.text(row, 20, 11) for row in range(20, 25)]
        torvak.send(ENTER)
        torvak.wait_for(lambda: at_hold_wait(torvak) and torvak.shows(25, 24, " * "),
                        what="the holding step after the second throw")
        self.assertEqual([torvak.text(row, 20, 11) for row in range(20, 25)], held)

    def test_a_game_that_cannot_be_kept_goes_on_and_a_signal_ends_it_with_the_reason(self):
        os.mkfifo(os.path.join(self.directory.name, "TORVAK.SAV.tmp"))
        torvak = self.start()
        torvak.send(b"1")
        torvak.wait_for_text(20, 30, "Kies het aantal spelers")
        torvak.settle()
        torvak.send(b"1")
        torvak.wait_for(lambda: not torvak.screen.cursor.hidden, what="the name field")
        torvak.send(b"Ann" + ENTER)
        torvak.wait_for_text(14, 54, "   [Enter] = Gooien")
        torvak.settle()
        torvak.send(ENTER)
        torvak.wait_for(lambda: at_hold_wait(torvak), what="the holding step")
        torvak.settle()
        sent = len(torvak.output)

        torvak.signal(signal.SIGTERM)
        self.assertEqual(torvak.wait_exit(), -signal.SIGTERM)
        self.assertFalse(os.path.exists(self.saved_game))
        after = bytes(torvak.output[sent:])
        given_back = after.rfind(LEAVE_ALTERNATE_SCREEN)
        self.assertGreaterEqual(given_back, 0, after)
        # The one line comes last, on a terminal that is the shell's again.
        self.assertTrue(after[given_back:].endswith(
            b"torvak: the game could not be kept in TORVAK.SAV "
            b"(something else is called TORVAK.SAV.tmp)\r\n"), after[given_back:])
        self.assertEqual(after.count(b"torvak:"), 1)


if __name__ == "__main__":
    BINARY = os.path.abspath(sys.argv.pop(1))
    unittest.main()
