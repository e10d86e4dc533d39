"""The Debian package: built with CPack, checked by lintian, installed with dpkg on this machine,
played through the installed /usr/games/torvak, and removed again without a trace outside the
player's data folder. With the game's page built (make web) the package carries it, and the
installed torvak --host serves it to browsers.

Run as root (it changes the machine's package database): test_debian_package.py path/to/cpack
path/to/build-folder version path/to/built-page. Anyone else gets a skip (exit status 77).
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import unittest
import urllib.request

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import session  # noqa: E402

SKIPPED = 77
CPACK = None
BUILD = None
VERSION = None
PAGE = None
LAUNCHER = "/usr/games/torvak"
INSTALLED_PAGE = "/usr/share/torvak/page"
OWN_FOLDERS = ("/usr/lib/games/torvak", "/usr/share/doc/torvak", "/usr/share/torvak")


def page_files():
    """The page's files as its build lists them; none when it was not built."""
    listing = os.path.join(PAGE, "page-files.txt")
    if not os.path.isfile(listing):
        return []
    with open(listing) as file:
        return [line for line in file.read().splitlines() if line]


def package_status():
    """dpkg's status of torvak ("installed", "config-files" ...), or None when it has none."""
    query = subprocess.run(["dpkg-query", "-W", "-f=${db:Status-Status}", "torvak"],
                           capture_output=True, text=True)
    if query.returncode != 0 or query.stdout.strip() in ("", "not-installed"):
        return None
    return query.stdout.strip()


def dpkg(*arguments):
    """dpkg, waiting while another package tool holds its lock."""
    deadline = time.monotonic() + 300
    while True:
        done = subprocess.run(["dpkg", *arguments], capture_output=True, text=True)
        if done.returncode == 0 or "lock" not in done.stderr or time.monotonic() > deadline:
            return done
        time.sleep(2)


class DebianPackageTest(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="torvak-package-")
        self.addCleanup(shutil.rmtree, self.root, True)
        self.home = os.path.join(self.root, "home")
        self.data_home = os.path.join(self.root, "data")
        os.mkdir(self.home)

    def build_package(self):
        output = os.path.join(self.root, "package")
        subprocess.run([CPACK, "-G", "DEB", "-B", output], cwd=BUILD, check=True,
                       stdout=subprocess.DEVNULL)
        architecture = subprocess.run(["dpkg", "--print-architecture"], capture_output=True,
                                      text=True, check=True).stdout.strip()
        deb = os.path.join(output, f"torvak_{VERSION}_{architecture}.deb")
        self.assertTrue(os.path.isfile(deb), os.listdir(output))
        return deb

    def field(self, deb, name):
        return subprocess.run(["dpkg-deb", "-f", deb, name], capture_output=True, text=True,
                              check=True).stdout.strip()

    def files_of(self, deb):
        listing = subprocess.run(["dpkg-deb", "-c", deb], capture_output=True, text=True,
                                 check=True).stdout
        return [line.split(None, 5)[5].lstrip(".") for line in listing.splitlines()
                if not line.startswith("d")]

    def start(self, *args):
        torvak = session.Torvak(LAUNCHER, args, cwd=self.root,
                                env={"HOME": self.home, "XDG_DATA_HOME": self.data_home})
        self.addCleanup(torvak.close)
        return torvak

    def test_build_check_install_play_and_remove(self):
        deb = self.build_package()
        self.assertEqual(self.field(deb, "Package"), "torvak")
        self.assertEqual(self.field(deb, "Version"), VERSION)
        self.assertEqual(self.field(deb, "Section"), "games")
        depends = self.field(deb, "Depends")
        for library in ("libc6", "libstdc++6", "libtinfo6"):
            self.assertIn(library, depends)
        self.assertGreater(len(self.field(deb, "Description").splitlines()), 3)

        lint = subprocess.run(["lintian", "--fail-on", "error,warning", deb],
                              capture_output=True, text=True)
        self.assertEqual(lint.returncode, 0, lint.stdout + lint.stderr)
        self.assertEqual([line for line in lint.stdout.splitlines() if line[:2] in ("E:", "W:")],
                         [])

        files = self.files_of(deb)
        self.assertIn(LAUNCHER, files)
        page = page_files()
        self.assertEqual(sorted(f for f in files if f.startswith(INSTALLED_PAGE + "/")),
                         sorted(f"{INSTALLED_PAGE}/{name}" for name in page))
        # Removed again however the test ends, from here on.
        self.addCleanup(lambda: package_status() and dpkg("--purge", "torvak"))
        installed = dpkg("-i", deb)
        self.assertEqual(installed.returncode, 0, installed.stdout + installed.stderr)
        self.assertEqual(package_status(), "installed")

        torvak = self.start("--mute")
        session.wait_for_menu(torvak)
        self.assertEqual(torvak.text(14, 31, 16), "1. Torvak spelen")
        self.assertEqual(session.quit_from_menu(torvak), 0)
        scores = os.path.join(self.data_home, "torvak", "TORVAK.HS")
        self.assertEqual(os.path.getsize(scores), 0)

        torvak = self.start("--seed", "7", "--speed", session.SPEED, "--mute")
        result, table = session.play(torvak, "Pakket")
        self.assertEqual(session.quit_from_menu(torvak), 0)
        self.assertEqual(result[0], "Pakket")
        self.assertGreater(result[1], 0)
        self.assertEqual(table[0], result)
        self.assertEqual(session.high_score_file(scores), [result] + [("", 0)] * 5)

        if page:
            self.check_the_hosts_page()
        else:
            print("the page is not built (make web): the package carries none")

        removed = dpkg("-r", "torvak")
        self.assertEqual(removed.returncode, 0, removed.stdout + removed.stderr)
        self.assertIsNone(package_status())
        self.assertEqual([path for path in files if os.path.lexists(path)], [])
        self.assertEqual([path for path in OWN_FOLDERS if os.path.lexists(path)], [])
        self.assertEqual(os.listdir(os.path.join(self.data_home, "torvak")), ["TORVAK.HS"])


    def check_the_hosts_page(self):
        """The installed host finds the installed page and serves it, as built."""
        host = self.start("--host", "127.0.0.1:0", "--mute")
        host.wait_for(lambda: b"Press Enter" in bytes(host.output), what="the host's address")
        printed = bytes(host.output).decode()
        self.assertIn("Join in a browser at that address", printed)
        url = re.search(r"at (http://\S+)/#join=", printed).group(1)
        for name, path in (("index.html", "/"), ("torvak.wasm", "/torvak.wasm")):
            with urllib.request.urlopen(url + path, timeout=10) as answer:
                served = answer.read()
            with open(os.path.join(INSTALLED_PAGE, name), "rb") as file:
                self.assertEqual(served, file.read(), name)
        host.interrupt("ctrl-c")
        host.wait_exit()


if __name__ == "__main__":
    if os.geteuid() != 0:
        print("skipped: installing the package with dpkg changes the machine's package database, "
              "so this test runs only as root (as in CI)")
        sys.exit(SKIPPED)
    if package_status() is not None:
        print("skipped: a torvak package is already installed on this machine; "
              "the test leaves it alone")
        sys.exit(SKIPPED)
    for tool in ("lintian", "dpkg-deb", "dpkg-shlibdeps"):
        if shutil.which(tool) is None:
            print(f"skipped: {tool} is not installed (Debian packages lintian, dpkg-dev)")
            sys.exit(SKIPPED)
    CPACK = sys.argv.pop(1)
    BUILD = os.path.abspath(sys.argv.pop(1))
    VERSION = sys.argv.pop(1)
    PAGE = os.path.abspath(sys.argv.pop(1))
    unittest.main()
