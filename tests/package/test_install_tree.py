"""cmake --install into a staging folder: the files and where they go, the launcher naming the
program under the prefix given at install time, and the menu entry, metainfo, manual page and
icons as the desktop's and Debian's tools check them; the game's page, when it was built, exactly
as its build lists it, where an installed host finds it.

Run as: test_install_tree.py path/to/cmake path/to/build-folder path/to/built-page
"""

import gzip
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest

CMAKE = None
BUILD = None
PAGE = None  # the built page (make web), which is installed when it is there

ICON_SIZES = (16, 24, 32, 48, 64, 128, 256)
EXPECTED_FILES = sorted([
    "games/torvak",
    "lib/games/torvak/torvak",
    "share/applications/torvak.desktop",
    "share/doc/torvak/changelog.gz",
    "share/doc/torvak/copyright",
    "share/man/man6/torvak.6.gz",
    "share/metainfo/nl.torvak.torvak.metainfo.xml",
    *(f"share/icons/hicolor/{size}x{size}/apps/torvak.png" for size in ICON_SIZES),
])
MANUAL_SECTIONS = ("NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "KEYS", "FILES", "ENVIRONMENT",
                   "EXIT STATUS")


def page_files():
    """The page's files as its build lists them; none when it was not built."""
    listing = os.path.join(PAGE, "page-files.txt")
    if not os.path.isfile(listing):
        return []
    with open(listing) as file:
        return [line for line in file.read().splitlines() if line]


def expected_files():
    return sorted(EXPECTED_FILES + [f"share/torvak/page/{name}" for name in page_files()])


def staged(prefix):
    """Installs the build into a fresh staging folder; gives (staging folder, prefix inside)."""
    stage = tempfile.mkdtemp(prefix="torvak-stage-")
    subprocess.run([CMAKE, "--install", BUILD, "--prefix", prefix], check=True,
                   env={**os.environ, "DESTDIR": stage}, stdout=subprocess.DEVNULL)
    return stage, stage + prefix


def files_under(folder):
    found = []
    for path, _, names in os.walk(folder):
        found += [os.path.relpath(os.path.join(path, name), folder) for name in names]
    return sorted(found)


def run_tool(*command):
    if shutil.which(command[0]) is None:
        raise unittest.SkipTest(f"{command[0]} is not installed")
    return subprocess.run(command, capture_output=True, text=True)


class InstallTreeTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.stage, cls.root = staged("/usr")

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.stage, True)

    def path(self, relative):
        return os.path.join(self.root, relative)

    def test_the_files_and_their_modes(self):
        self.assertEqual(files_under(self.stage), sorted("usr/" + f for f in expected_files()))
        for executable in ("games/torvak", "lib/games/torvak/torvak"):
            self.assertEqual(os.stat(self.path(executable)).st_mode & 0o777, 0o755, executable)
        with open(self.path("lib/games/torvak/torvak"), "rb") as file:
            self.assertEqual(file.read(4), b"\x7fELF")

    def test_the_launcher_names_the_program_under_the_install_time_prefix(self):
        with open(self.path("games/torvak")) as file:
            launcher = file.read()
        self.assertTrue(launcher.startswith("#!/bin/sh\n"))
        self.assertIn("\nprogram='/usr/lib/games/torvak/torvak'\n", launcher)
        stage, root = staged("/opt/Torvak's spel")
        try:
            with open(os.path.join(root, "games", "torvak")) as file:
                self.assertIn("\nprogram='/opt/Torvak'\\''s spel/lib/games/torvak/torvak'\n",
                              file.read())
            self.assertEqual(files_under(root), expected_files())
        finally:
            shutil.rmtree(stage, True)
        checked = run_tool("sh", "-n", self.path("games/torvak"))
        self.assertEqual((checked.returncode, checked.stderr), (0, ""))

    def test_the_page_is_the_built_one_where_an_installed_host_finds_it(self):
        names = page_files()
        if not names:
            self.skipTest("the page is not built (make web)")
        for name in ("index.html", "torvak.js", "torvak.wasm"):
            self.assertIn(name, names)
        for name in names:
            installed = self.path(f"share/torvak/page/{name}")
            self.assertEqual(os.stat(installed).st_mode & 0o777, 0o644, name)
            with open(installed, "rb") as copy, open(os.path.join(PAGE, name), "rb") as built:
                self.assertEqual(copy.read(), built.read(), name)
        # The program looks for it beside itself: PREFIX/lib/games/torvak/../../../share/...
        found = os.path.normpath(os.path.join(self.path("lib/games/torvak"), "..", "..", "..",
                                              "share", "torvak", "page"))
        self.assertEqual(found, self.path("share/torvak/page"))

    def test_the_menu_entry_and_the_metainfo_validate(self):
        desktop = self.path("share/applications/torvak.desktop")
        checked = run_tool("desktop-file-validate", desktop)
        self.assertEqual((checked.returncode, checked.stdout + checked.stderr), (0, ""))
        with open(desktop) as file:
            entry = dict(line.rstrip("\n").split("=", 1) for line in file if "=" in line)
        self.assertEqual(entry["Icon"], "torvak")
        # The window front end needs no terminal; the terminal one is started without options.
        self.assertIn((entry["Exec"], entry["Terminal"]),
                      [("torvak --window", "false"), ("torvak", "true")])
        checked = run_tool("appstreamcli", "validate", "--no-net", "--pedantic",
                           self.path("share/metainfo/nl.torvak.torvak.metainfo.xml"))
        self.assertEqual(checked.returncode, 0, checked.stdout + checked.stderr)
        self.assertNotIn("W:", checked.stdout)

    def test_the_manual_page_has_its_sections_and_every_option_of_the_help(self):
        with gzip.open(self.path("share/man/man6/torvak.6.gz"), "rt") as file:
            source = file.read()
        for section in MANUAL_SECTIONS:
            self.assertRegex(source, rf'(?m)^\.SH "?{section}"?$')
        for name in ("TORVAK.HS", "XDG_DATA_HOME", "NO_COLOR", "SDL_AUDIODRIVER"):
            self.assertIn(name, source)
        helped = subprocess.run([self.path("lib/games/torvak/torvak"), "--help"],
                                capture_output=True, text=True, check=True).stdout
        options = [word for word in helped.split() if word.startswith("--")]
        self.assertGreaterEqual(len(options), 6)
        for option in options:
            self.assertIn(option.replace("-", "\\-"), source)
        rendered = run_tool("man", "--warnings", "-l", "-E", "UTF-8",
                            self.path("share/man/man6/torvak.6.gz"))
        self.assertEqual(rendered.returncode, 0)
        self.assertEqual(rendered.stderr, "")
        self.assertIn("TORVAK(6)", rendered.stdout)

    def test_each_icon_has_the_size_of_its_folder(self):
        for size in ICON_SIZES:
            with open(self.path(f"share/icons/hicolor/{size}x{size}/apps/torvak.png"), "rb") as f:
                header = f.read(24)
            self.assertEqual(header[:8], b"\x89PNG\r\n\x1a\n")
            self.assertEqual(struct.unpack(">II", header[16:24]), (size, size))


if __name__ == "__main__":
    CMAKE = sys.argv.pop(1)
    BUILD = os.path.abspath(sys.argv.pop(1))
    PAGE = os.path.abspath(sys.argv.pop(1))
    unittest.main()
