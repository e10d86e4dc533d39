"""End to end: the title screen, the menu, the high-score table, the disk-error box and the
instructions of the built torvak, on a pseudo-terminal under pyte.

Run as: test_screens.py path/to/torvak
"""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from terminal_harness import (ENTER, ESCAPE, PAGE_DOWN, PAGE_UP, Torvak,  # noqa: E402
                              colour_renditions)

BINARY = None

# xterm-256color as pyte names the program's colours: 15 on 4, 15 on 0, 15 on 3, 15 on 5, as
# (foreground, background, bold): pyte shows the bright colours (SGR 90-97) as bold.
WHITE_ON_RED = ("white", "red", True)
WHITE_ON_BLACK = ("white", "black", True)
WHITE_ON_CYAN = ("white", "cyan", True)
WHITE_ON_MAGENTA = ("white", "magenta", True)

MENU = ((14, 31, "1. Torvak spelen"), (15, 31, "2. Instrukties"), (16, 31, "3. Hoogste scores"),
        (17, 31, "9. Einde programma"), (20, 30, "Kies een mogelijkheid"))


def record(name, score):
    return name.ljust(15, b" ")[:15] + score.to_bytes(4, "little", signed=True)


class ScreensTest(unittest.TestCase):
    def setUp(self):
        self.directory = tempfile.TemporaryDirectory()
        self.addCleanup(self.directory.cleanup)

    def start(self, *args, **kwargs):
        torvak = Torvak(BINARY, args, cwd=self.directory.name, **kwargs)
        self.addCleanup(torvak.close)
        torvak.wait_for_text(*MENU[-1])
        torvak.settle()  # keys sent while a screen is drawn are emptied away
        return torvak

    def write_high_scores(self, data):
        with open(os.path.join(self.directory.name, "TORVAK.HS"), "wb") as file:
            file.write(data)

    def colours(self, torvak, row, column):
        cell = torvak.cell(row, column)
        return cell.fg, cell.bg, cell.bold

    def assert_menu(self, torvak):
        for row, column, text in MENU:
            self.assertEqual(torvak.text(row, column, len(text)), text)

    def quit(self, torvak):
        torvak.settle()
        torvak.send(b"9")
        self.assertEqual(torvak.wait_exit(), 0)

    def test_title_screen_and_menu_in_colour(self):
        torvak = self.start()
        torvak.settle()
        self.assert_menu(torvak)
        self.assertEqual(torvak.text(1, 1, 80), "░" * 79 + " ")
        self.assertEqual(torvak.text(2, 1, 80), "░░░╔" + "═" * 71 + "╗░░░ ")
        for row in range(3, 23):
            self.assertEqual(torvak.text(row, 1, 5) + torvak.text(row, 75, 6), "░░░║  ║░░░ ",
                             f"row {row}")
        self.assertEqual(torvak.text(23, 1, 80), "░░░╚" + "═" * 71 + "╝░░░ ")
        self.assertEqual(torvak.text(25, 1, 80), " " * 80)
        banner = [torvak.text(row, 12, 58) for row in range(5, 10)]
        self.assertTrue(all(set(line) <= {"▓", " "} and "▓" in line for line in banner))
        self.assertEqual(banner[1], banner[3])
        self.assertEqual(torvak.text(10, 5, 71), " " * 71)

        for row, column in ((1, 1), (2, 4), (3, 40), (7, 12), (14, 31), (20, 50), (24, 1)):
            self.assertEqual(self.colours(torvak, row, column), WHITE_ON_RED, (row, column))
        self.assertEqual(self.colours(torvak, 24, 30), WHITE_ON_BLACK)
        self.assertNotEqual(torvak.cell(24, 30).data, "░")
        for row, column in ((25, 1), (25, 80), (12, 80)):
            self.assertEqual(torvak.cell(row, column).bg, "black", (row, column))
        # The sixteen ANSI colours, never the 256-colour palette.
        self.assertEqual([sgr for sgr in colour_renditions(bytes(torvak.output))
                          if b"38;" in sgr or b"48;" in sgr], [])
        self.quit(torvak)

    def test_high_scores_from_an_empty_file(self):
        self.write_high_scores(b"")
        torvak = self.start()
        torvak.send(b"3")
        torvak.wait_for_text(12, 33, "HOOGSTE SCORES")
        torvak.settle()
        for rank in range(1, 7):
            row = 13 + rank
            self.assertEqual(torvak.text(row, 5, 71),
                             " " * 20 + f"{rank:2}." + " " * 19 + "0".rjust(7) + " " * 22)
        self.assertEqual(self.colours(torvak, 14, 26), WHITE_ON_RED)
        self.assertEqual(torvak.text(5, 12, 2), "▓▓")  # the banner stays

        torvak.settle()
        torvak.send(b"x")  # any key
        torvak.wait_for(lambda: "HOOGSTE" not in torvak.dump(), what="the table to go")
        torvak.wait_for_text(*MENU[-1])
        torvak.settle()
        self.assert_menu(torvak)
        self.quit(torvak)

    def test_high_score_names_are_shown_as_characters_never_sent_as_controls(self):
        hostile = b"\x1b[2J\x1b]0;x\x07\x82\x00"
        self.write_high_scores(record(b"Ren\x82e", 1234) + record(hostile, 99))
        torvak = self.start()
        torvak.send(b"3")
        torvak.wait_for_text(21, 32, "Druk op een toets")
        torvak.settle()
        self.assertEqual(torvak.text(14, 25, 29), " 1.  " + "Renée".ljust(15) + "1234".rjust(9))
        self.assertEqual(torvak.text(15, 30, 15), "←[2J←]0;x•é" + " " * 4)
        self.assertEqual(torvak.text(16, 30, 24), " " * 17 + "0".rjust(7))
        self.assertNotIn(b"\x1b]", torvak.output)
        self.assertNotIn(b"\x07", torvak.output)
        torvak.send(ENTER)
        torvak.wait_for_text(*MENU[0])
        self.quit(torvak)

    def test_without_a_file_the_disk_error_box_then_the_menu(self):
        torvak = self.start()
        torvak.send(b"3")
        torvak.wait_for_text(16, 26, "║    (Druk op een toets)    ║")
        torvak.settle()
        self.assertEqual(torvak.text(12, 26, 29), "╔" + "═" * 27 + "╗")
        self.assertEqual(torvak.text(14, 26, 29), "║   Bestand niet gevonden   ║")
        self.assertEqual(torvak.text(18, 26, 29), "╚" + "═" * 27 + "╝")
        self.assertEqual(self.colours(torvak, 14, 30), WHITE_ON_MAGENTA)
        self.assertEqual(torvak.text(14, 5, 21), " " * 21)  # the menu stays around the box

        torvak.settle()
        torvak.send(PAGE_DOWN)  # extended keys close it too
        torvak.wait_for(lambda: "Bestand" not in torvak.dump(), what="the box to go")
        torvak.settle()
        self.assert_menu(torvak)
        self.assertEqual(torvak.text(12, 26, 29), " " * 29)
        self.assertFalse(os.path.exists(os.path.join(self.directory.name, "TORVAK.HS")))
        self.quit(torvak)

    def test_instructions_turn_pages_and_escape_goes_back(self):
        torvak = self.start()
        torvak.send(b"2")
        torvak.wait_for_text(6, 6, "DEELNEMERS : 1, 2, 3 of 4")
        torvak.settle()
        self.assertEqual(torvak.text(3, 5, 71), " INSTRUKTIES TORVAK".ljust(71))
        self.assertEqual(
            torvak.text(22, 5, 71),
            " [Esc] Hoofdmenu     [PgUp] Vorige pagina     [PgDn] Volgende pagina   ")
        self.assertEqual(self.colours(torvak, 3, 10), WHITE_ON_CYAN)
        self.assertEqual(self.colours(torvak, 22, 10), WHITE_ON_CYAN)
        self.assertEqual(torvak.text(8, 6, 45), "ALGEMEEN   : Een spel bestaat uit 50 beurten.")
        self.assertEqual(torvak.text(19, 19, 56),
                         "aantal ogen dat U in totaal met vijf stenen kunt gooien.")
        self.assertEqual(self.colours(torvak, 8, 6), WHITE_ON_RED)
        self.assertEqual(torvak.text(5, 12, 58), " " * 58)  # no banner behind the pages

        torvak.send(PAGE_UP)  # nothing before page 1
        self.assertEqual(torvak.quiet(0.3), 0)
        torvak.send(PAGE_DOWN)
        torvak.wait_for_text(6, 19, "Na elke worp wordt het totaal van de stenen bepaald.")
        torvak.settle()
        self.assertEqual(torvak.text(20, 19, 41), "getal wordt zonder sterretjes aangegeven.")
        self.assertEqual(torvak.text(8, 6, 13), " " * 13)  # page 1 is gone
        self.assertEqual(torvak.text(3, 5, 20), " INSTRUKTIES TORVAK ")

        torvak.send(PAGE_UP)
        torvak.wait_for_text(6, 6, "DEELNEMERS : 1, 2, 3 of 4")
        torvak.settle()
        self.assertEqual(torvak.text(20, 19, 41), " " * 41)
        torvak.send(ESCAPE)
        torvak.wait_for_text(*MENU[-1])
        torvak.settle()
        self.assert_menu(torvak)
        self.assertEqual(torvak.text(5, 12, 58).strip(" ▓"), "")
        self.assertIn("▓", torvak.text(5, 12, 58))
        self.quit(torvak)

    def test_monochrome_is_bright_white_on_black_without_colours(self):
        for args, env in ((("--mono",), {}), ((), {"NO_COLOR": "1"})):
            with self.subTest(args=args, env=env):
                torvak = self.start(*args, env=env)
                torvak.send(b"3")  # no file: the box shows in reverse video
                torvak.wait_for_text(14, 26, "║   Bestand niet gevonden   ║")
                torvak.settle()
                for row, column in ((2, 4), (7, 12), (19, 31), (20, 30), (24, 30)):
                    cell = torvak.cell(row, column)
                    self.assertEqual((cell.fg, cell.bg, cell.bold, cell.reverse),
                                     ("default", "default", True, False), (row, column))
                box = torvak.cell(14, 30)
                self.assertEqual((box.fg, box.bg, box.reverse), ("default", "default", True))
                self.assertEqual(colour_renditions(bytes(torvak.output)), [])
                torvak.send(ENTER)
                torvak.wait_for(lambda: "Bestand" not in torvak.dump(), what="the box to go")
                self.quit(torvak)


if __name__ == "__main__":
    BINARY = os.path.abspath(sys.argv.pop(1))
    unittest.main()
