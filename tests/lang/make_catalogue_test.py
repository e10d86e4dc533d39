#!/usr/bin/env python3
"""The build's catalogue checks on a small project (fixture/): marks, template, PO files.

    make_catalogue_test.py MAKE_CATALOGUE XGETTEXT MSGFMT
"""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
MAKE_CATALOGUE, XGETTEXT, MSGFMT = sys.argv[1:4] if len(sys.argv) >= 4 else \
    (os.path.join(HERE, "..", "..", "tools", "make_catalogue.py"), "xgettext", "msgfmt")


class Project:
    """A copy of the fixture in a scratch folder, and runs of the generator on it."""

    def __init__(self, scratch):
        self.root = os.path.join(scratch, "project")
        shutil.copytree(os.path.join(HERE, "fixture"), self.root)

    def path(self, name):
        return os.path.join(self.root, name)

    def read(self, name):
        with open(self.path(name), encoding="utf-8") as file:
            return file.read()

    def write(self, name, text):
        with open(self.path(name), "w", encoding="utf-8") as file:
            file.write(text)

    def edit(self, name, old, new):
        text = self.read(name)
        assert old in text, f"{old!r} is not in {name}"
        self.write(name, text.replace(old, new, 1))

    def run(self):
        done = subprocess.run(
            [sys.executable, "-B", MAKE_CATALOGUE, "--root", self.root, "--potfiles", "po/POTFILES.in",
             "--linguas", "po/LINGUAS", "--template", "po/torvak.pot", "--sweep", "src",
             "--output", self.path("catalogue.cpp"), "--page-texts", self.path("torvak-texts.js"),
             "--xgettext", XGETTEXT, "--msgfmt", MSGFMT],
            capture_output=True, text=True)
        return done.returncode, done.stderr


class CatalogueChecks(unittest.TestCase):
    def setUp(self):
        scratch = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, scratch)
        self.project = Project(scratch)

    def assert_clean_run(self):
        code, errors = self.project.run()
        self.assertEqual(code, 0, errors)
        self.assertNotIn("warning:", errors)
        self.assertNotIn("error:", errors)

    def assert_fails(self, *fragments):
        if os.path.exists(self.project.path("catalogue.cpp")):
            os.remove(self.project.path("catalogue.cpp"))
        code, errors = self.project.run()
        self.assertEqual(code, 1, errors)
        for fragment in fragments:
            self.assertIn(fragment, errors)
        self.assertFalse(os.path.exists(self.project.path("catalogue.cpp")))

    def assert_warns(self, *fragments):
        code, errors = self.project.run()
        self.assertEqual(code, 0, errors)
        for fragment in fragments:
            self.assertIn("warning: ", errors)
            self.assertIn(fragment, errors)
        return self.project.read("catalogue.cpp")

    def test_good_catalogue_compiles_with_its_template(self):
        self.assert_clean_run()
        table = self.project.read("catalogue.cpp")
        for text in ['{"en"}', '"Stop? (Y/N)"', '"Player {1}"', '"Make the window 80 × 25."',
                     '{"yes/no question", "J", ']:
            self.assertIn(text, table)
        template = self.project.read("po/torvak.pot")
        for text in ['msgid "Stoppen? (J/N)"', "#. At most 20 columns on the screen",
                     "#. {1} is a value of up to 1 column.", "#. At most 40 columns outside",
                     'msgctxt "yes/no question"', "#. TRANSLATORS: a name of up to 15",
                     'msgid "Maak het venster 80 × 25 groot."', "#: src/screens.cpp\n"]:
            self.assertIn(text, template)
        # Neither a mark in a comment nor one in a string is a text of the game.
        self.assertNotIn("commented", template)
        self.assertNotIn("in a string", template)

    def test_translation_that_breaks_a_rule_fails_naming_its_id(self):
        cases = [
            ('"Stop? (Y/N)"', '"Do you want to stop? (Y/N)"',
             'msgid "Stoppen? (J/N)": 26 columns wide, its field 20'),
            ('"Player {1}"', '"Player numbered {1}"',
             'msgid "Speler {1}": 17 columns wide, its field 15'),
            ('"Player {1}"', '"Player"', 'msgid "Speler {1}": placeholders none, where the id has {1}'),
            ('"Player {1}"', '"Player {1} {2}"', 'placeholders {1} {2}, where the id has {1}'),
            ('"Player {1}"', '"Player {1} {1}"', 'placeholders {1} {1}, where the id has {1}'),
            ('"Player {1}"', '"Player {one}"', 'msgid "Speler {1}": a brace that is no placeholder'),
            ('"Stop? (Y/N)"', '"Stop\\t(Y/N)"', 'msgid "Stoppen? (J/N)": it holds a control character'),
            ('"Stop? (Y/N)"', '"Stop ✓ (Y/N)"', "code page 437 has no '✓'"),
            ('"[Enter] = Throw"', '"[Return] = Throw"',
             'msgid "[Enter] = Gooien": the key names in brackets must stay'),
            ('"1. Play Torvak"', '"Play Torvak"', 'msgid "1. Torvak spelen": it must begin with "1. "'),
            ('msgstr "Y"', 'msgstr "N"', 'key "N" clashes with msgid "J" on the screen "yes/no question"'),
            ('msgstr "Y"', 'msgstr "y"', 'msgid "J": a key is one capital letter'),
            ('msgstr "Y"', 'msgstr "YES"', 'msgid "J": a key is one capital letter'),
            ('msgstr "Y"', 'msgstr "1"', 'msgid "J": a key is one capital letter'),
            ('msgstr "Y"', 'msgstr "O"', 'msgid "Stoppen? (J/N)": it names the keys of "yes/no '
                                         'question" as (J/N) in Dutch, so here as (O/N)'),
            ('"Stop? (Y/N)"', '"Stop?', "msgfmt --check failed"),
            ("charset=UTF-8", "charset=ISO-8859-1", "the header must say charset=UTF-8"),
            # A question left in Dutch would ask for J where the key is Y.
            ('msgstr "Stop? (Y/N)"', 'msgstr ""',
             'msgid "Stoppen? (J/N)": it shows in Dutch, naming the keys as (J/N), where they '
             'are (Y/N): translate it'),
        ]
        for old, new, fragment in cases:
            with self.subTest(new):
                self.setUp()
                self.project.edit("po/en.po", old, new)
                self.assert_fails(fragment)

    def test_outside_the_screen_any_character_goes(self):
        self.project.edit("po/en.po", '"Make the window 80 × 25."', '"Make the window 80 × 25 ✓"')
        self.assert_clean_run()

    def test_untranslated_and_fuzzy_texts_warn_and_show_in_dutch(self):
        cases = [
            ('msgstr "Player {1}"', 'msgstr ""', 'msgid "Speler {1}" is untranslated'),
            ('msgid "Speler {1}"', '#, fuzzy\nmsgid "Speler {1}"',
             'msgid "Speler {1}" is fuzzy; it shows in Dutch'),
            ('msgid "Speler {1}"\nmsgstr "Player {1}"\n', '',
             'msgid "Speler {1}" is missing; it shows in Dutch'),
        ]
        for old, new, fragment in cases:
            with self.subTest(fragment):
                self.setUp()
                self.project.edit("po/en.po", old, new)
                table = self.assert_warns(fragment)
                # The entry is there, with an empty text: the lookup gives the Dutch id.
                entry = next(line for line in table.splitlines() if '"Speler {1}"' in line)
                index = int(entry.split("&kTranslations[")[1].rstrip("]},"))
                texts = table.split("kTranslations = {{\n")[1].split("}};")[0].splitlines()
                self.assertEqual(texts[index].strip(), '"",')
                self.assertNotIn("Player {1}", table)

    def test_an_entry_the_template_lacks_is_only_a_warning(self):
        self.project.write("po/en.po", self.project.read("po/en.po") +
                           '\nmsgid "Weg"\nmsgstr "Gone"\n')
        table = self.assert_warns('msgid "Weg" is not in the template')
        self.assertNotIn("Gone", table)

    def test_marks_the_build_cannot_trust_fail(self):
        source = "src/screens.cpp"
        cases = [
            ("constexpr Message kBad = screenText(kWidth, \"Fout\");",
             "src/screens.cpp:18: the build cannot read this screenText()"),
            ("constexpr Message kBad = screenText(5, \"Te lang voor dit veld\");",
             'src/screens.cpp:18: msgid "Te lang voor dit veld": 21 columns wide, its field 5'),
            ("constexpr Message kBad = screenText(20, \"Twee {1}\");",
             'msgid "Twee {1}": placeholders {1}, where the id has none'),
            ("constexpr Message kBad = screenText(20, \"Vinkje ✓\");",
             'msgid "Vinkje ✓": code page 437 has no'),
        ]
        for line, fragment in cases:
            with self.subTest(line):
                self.setUp()
                self.project.edit(source, "}  // namespace torvak", line + "\n}  // namespace torvak")
                self.assert_fails(fragment)

    def test_a_marking_file_must_be_listed(self):
        self.project.write("src/other.cpp", 'auto k = screenKey("menu", "Q");\n')
        self.assert_fails("src/other.cpp: marks texts, but po/POTFILES.in does not list it")

    def test_the_template_follows_the_sources_and_is_rewritten_only_when_they_change(self):
        self.assertEqual(self.project.run()[0], 0)
        first = self.project.read("po/torvak.pot")
        os.utime(self.project.path("po/torvak.pot"), (1, 1))
        self.assertEqual(self.project.run()[0], 0)
        self.assertEqual(os.stat(self.project.path("po/torvak.pot")).st_mtime, 1)
        self.assertEqual(self.project.read("po/torvak.pot"), first)
        # A new mark, and a second field for a text already marked: the narrower one counts.
        self.project.edit("src/screens.cpp", "}  // namespace torvak",
                          'auto a = screenText(12, "Nieuw");\n'
                          'auto b = screenText(16, "Stoppen? (J/N)");\n}  // namespace torvak')
        self.assertEqual(self.project.run()[0], 0)
        template = self.project.read("po/torvak.pot")
        self.assertIn('msgid "Nieuw"', template)
        self.assertIn("#. At most 16 columns on the screen", template)
        self.assertIn('msgid "Nieuw" is missing', self.project.run()[1])
        # A narrower field that the Dutch still fits, the English no longer.
        self.project.edit("src/screens.cpp", "screenText(16, \"Stop", "screenText(14, \"Stop")
        self.project.edit("po/en.po", '"Stop? (Y/N)"', '"Stop now? (Y/N)"')
        self.assert_fails('msgid "Stoppen? (J/N)": 15 columns wide, its field 14')

    def test_adding_a_language_is_adding_its_po_file(self):
        french = self.project.read("po/en.po").replace("Language: en", "Language: fr")
        for english, translated in [("Stop? (Y/N)", "Arrêter ? (O/N)"), ('msgstr "Y"', 'msgstr "O"'),
                                    ("Player {1}", "Joueur {1}"), ("Throw", "Lancer"),
                                    ("1. Play Torvak", "1. Jouer"), ("Make the window", "Fenêtre")]:
            french = french.replace(english, translated)
        self.project.write("po/fr.po", french)
        self.project.write("po/LINGUAS", "en fr\n")
        self.assert_clean_run()
        table = self.project.read("catalogue.cpp")
        self.assertIn('kCodes = {"en", "fr"}', table)
        self.assertIn('"Stop? (Y/N)",\n    "Arrêter ? (O/N)",', table)

    def test_page_texts_go_to_the_template_and_to_the_pages_own_catalogue(self):
        self.assert_clean_run()
        template = self.project.read("po/torvak.pot")
        for text in ['msgid "Wordt geladen…"', 'msgid "{1} kan niet: gebruik {2}."',
                     "#. A text of the browser page around the game: no field",
                     "#. {2} is a value.\n#: src/page/page.js\n"]:
            self.assertIn(text, template)
        for text in ["in a regex", "commented", "At most 1000000000"]:
            self.assertNotIn(text, template)
        page = self.project.read("torvak-texts.js")
        self.assertIn('"en": {', page)
        self.assertIn('"{1} kan niet: gebruik {2}.": "{1} will not do: use {2}."', page)
        self.assertIn('"Wordt geladen…": "Loading…"', page)
        # Each catalogue holds its own texts alone.
        self.assertNotIn("Stop? (Y/N)", page)
        self.assertNotIn("Sound", self.project.read("catalogue.cpp"))

    def test_a_page_text_has_no_field_but_the_other_rules(self):
        self.project.edit("po/en.po", '"Sound off"', '"The sound is off now ✓, ' + "x" * 100 + '"')
        self.assert_clean_run()
        cases = [
            ('"{1} will not do: use {2}."', '"{1} will not do."',
             'msgid "{1} kan niet: gebruik {2}.": placeholders {1}, where the id has {1} {2}'),
            ('"Loading…"', '"Loading\\t…"', 'msgid "Wordt geladen…": it holds a control character'),
            ('"Loading…"', '"Loading {…}"', 'msgid "Wordt geladen…": a brace that is no placeholder'),
        ]
        for old, new, fragment in cases:
            with self.subTest(new):
                self.setUp()
                self.project.edit("po/en.po", old, new)
                self.assert_fails(fragment)
                self.assertFalse(os.path.exists(self.project.path("torvak-texts.js")))

    def test_an_untranslated_page_text_stays_dutch(self):
        self.project.edit("po/en.po", 'msgstr "Loading…"', 'msgstr ""')
        self.assert_warns('msgid "Wordt geladen…" is untranslated')
        self.assertNotIn("Wordt geladen", self.project.read("torvak-texts.js"))

    def test_page_marks_the_build_cannot_trust_fail(self):
        cases = [
            ("pageText(chosen);", "src/page/page.js:13: the build cannot read this pageText()"),
            ("pageText('Een ' + name);", "the build cannot read this pageText()"),
            ("pageText(`Sjabloon`);", "the build cannot read this pageText()"),
        ]
        for line, fragment in cases:
            with self.subTest(line):
                self.setUp()
                self.project.write("src/page/page.js", self.project.read("src/page/page.js") + line)
                self.assert_fails(fragment)
        self.setUp()
        self.project.write("src/page/other.js", "say(pageText('Nieuw'));\n")
        self.assert_fails("src/page/other.js: marks texts, but po/POTFILES.in does not list it")

    def test_linguas_names_only_po_files_that_exist(self):
        self.project.write("po/LINGUAS", "en de\n")
        self.assert_fails("de.po: LINGUAS lists de, but there is no such file")
        self.project.write("po/LINGUAS", "en nl\n")
        self.assert_fails('"nl" is not a language code for a catalogue')


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
