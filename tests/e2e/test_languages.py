"""End to end: the language the built torvak chooses from --lang and the locale variables, and
its English in the terminal, the too-small message included.

Run as: test_languages.py path/to/torvak
"""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from terminal_harness import Torvak

BINARY = None

DUTCH_MENU = "Kies een mogelijkheid"
ENGLISH_MENU = "Choose an option"


class LanguageTest(unittest.TestCase):
    def setUp(self):
        self.directory = tempfile.TemporaryDirectory()

    def tearDown(self):
        self.directory.cleanup()

    def start(self, *args, **kwargs):
        torvak = Torvak(BINARY, args, cwd=self.directory.name, **kwargs)
        self.addCleanup(torvak.close)
        return torvak

    def menu_language(self, torvak):
        torvak.wait_for(lambda: DUTCH_MENU in torvak.dump() or ENGLISH_MENU in torvak.dump(),
                        what="the menu")
        return "en" if ENGLISH_MENU in torvak.dump() else "nl"

    def test_the_option_then_the_locale_variables_choose_the_language(self):
        cases = [
            ((), {}, "nl"),
            ((), {"LANG": "en_GB.UTF-8"}, "en"),
            (("--lang", "nl"), {"LANG": "en_GB.UTF-8"}, "nl"),
            (("--lang=en",), {"LC_ALL": "C"}, "en"),
            ((), {"LANGUAGE": "fr:en", "LANG": "de_DE.UTF-8"}, "en"),
            ((), {"LANGUAGE": "en", "LANG": "C"}, "nl"),
            ((), {"LC_ALL": "nl_NL.UTF-8", "LANG": "en_US.UTF-8"}, "nl"),
            ((), {"LC_MESSAGES": "en_US.UTF-8", "LANG": "nl_BE.UTF-8"}, "en"),
        ]
        for args, env, language in cases:
            with self.subTest(args=args, env=env):
                torvak = self.start(*args, env=env)
                self.assertEqual(self.menu_language(torvak), language)
                torvak.settle()
                torvak.send(b"9")
                self.assertEqual(torvak.wait_exit(), 0)

    def test_an_unknown_language_is_refused_with_the_usage(self):
        torvak = self.start("--lang", "fr")
        self.assertEqual(torvak.wait_exit(), 2)
        self.assertIn(b"--lang needs one of: nl, en", torvak.output)

    def test_english_too_small_message_then_the_english_menu(self):
        torvak = self.start(rows=20, columns=60, env={"LANG": "en_US.UTF-8"})
        torvak.wait_for(lambda: "too small for TORVAK" in torvak.dump(), what="the message")
        self.assertNotIn("te klein", torvak.dump())
        torvak.resize(25, 80)
        torvak.wait_for_text(20, 32, ENGLISH_MENU)
        self.assertEqual(torvak.text(24, 27, 30), " Dice game for 1 to 4 players ")
        torvak.settle()
        torvak.send(b"9")
        self.assertEqual(torvak.wait_exit(), 0)

    def test_english_abort_question_takes_y_and_refuses_j(self):
        torvak = self.start("--lang", "en")
        self.assertEqual(self.menu_language(torvak), "en")
        torvak.settle()
        for key in (b"1", b"1", b"Ann\r"):
            torvak.send(key)
            torvak.settle()
        torvak.wait_for_text(14, 54, "   [Enter] = Throw")
        torvak.send(b"\x1b")
        torvak.wait_for_text(13, 27, "║   Abort game? (Y/N)    ║")
        torvak.settle()
        torvak.send(b"j")
        torvak.settle()
        self.assertTrue(torvak.shows(13, 27, "║   Abort game? (Y/N)    ║"))
        torvak.send(b"y")
        torvak.wait_for_text(20, 32, ENGLISH_MENU)
        torvak.settle()
        torvak.send(b"9")
        self.assertEqual(torvak.wait_exit(), 0)


if __name__ == "__main__":
    BINARY = os.path.abspath(sys.argv.pop(1))
    unittest.main()
