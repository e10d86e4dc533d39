"""The launcher: which folder the game runs in, the score file it makes there once, the data
folders it refuses, what it says when no data folder can be used, and the arguments it passes on.

Run as: test_launcher.py path/to/torvak.sh.in path/to/built/launcher

The first tests run the launcher's template with a stand-in program that records its folder and
arguments; the last ones run the built launcher with the real game on a pseudo-terminal.
"""

import json
import os
import pwd
import shutil
import stat
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import session  # noqa: E402

TEMPLATE = None
LAUNCHER = None

STAND_IN = """#!/usr/bin/python3
import json, os, sys
here = os.stat(".")
with open(os.environ["RECORD"], "w") as record:
    json.dump({"folder": os.readlink("/proc/self/cwd"), "arguments": sys.argv[1:],
               "files": sorted(os.listdir(".")), "owner": here.st_uid,
               "mode": here.st_mode & 0o7777, "removed": here.st_nlink == 0}, record)
sys.exit(int(os.environ.get("EXIT_STATUS", "0")))
"""


def as_nobody():
    """The prefix that runs a command as an unprivileged user (root ignores permissions), or
    None when that is not possible."""
    if os.geteuid() != 0:
        return []
    if shutil.which("setpriv") is None:
        return None
    return ["setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups"]


class LauncherTest(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="torvak-launcher-")
        self.addCleanup(shutil.rmtree, self.root, True)
        os.chmod(self.root, 0o755)
        self.home = os.path.join(self.root, "home")
        os.mkdir(self.home)
        self.record = os.path.join(self.root, "record.json")
        self.temporary = os.path.join(self.root, "tmp")
        os.mkdir(self.temporary)
        program = os.path.join(self.root, "program")
        with open(program, "w") as file:
            file.write(STAND_IN)
        os.chmod(program, 0o755)
        with open(TEMPLATE) as file:
            text = file.read().replace("@TORVAK_PROGRAM_QUOTED@", f"'{program}'")
        self.launcher = os.path.join(self.root, "torvak")
        with open(self.launcher, "w") as file:
            file.write(text)
        os.chmod(self.launcher, 0o755)

    def launch(self, environment, arguments=(), prefix=(), cwd=None):
        """Runs the launcher with exactly `environment` (plus PATH, RECORD and a TMPDIR of the
        test's own); gives (exit status, stderr, what the program recorded or None if it did not
        run). Bytes of stderr that are not UTF-8 come as surrogate escapes."""
        if os.path.exists(self.record):
            os.remove(self.record)
        env = {"PATH": "/usr/bin:/bin", "RECORD": self.record, "TMPDIR": self.temporary,
               **environment}
        done = subprocess.run([*prefix, self.launcher, *arguments], env=env, cwd=cwd or self.root,
                              capture_output=True, timeout=30)
        recorded = None
        if os.path.exists(self.record):
            with open(self.record) as file:
                recorded = json.load(file)
        return done.returncode, done.stderr.decode(errors="surrogateescape"), recorded

    def assert_started_where_nothing_is_kept(self, recorded):
        """The game ran, not in /, but in a private empty folder that was removed once entered:
        it finds no score file there, and nobody (the game included) can write a file there."""
        self.assertIsNotNone(recorded, "the game did not start")
        self.assertNotEqual(recorded["folder"], "/")
        self.assertEqual(recorded["files"], [])
        self.assertTrue(recorded["removed"], recorded["folder"])
        self.assertEqual((recorded["owner"], recorded["mode"] & 0o077), (os.geteuid(), 0))
        self.assertEqual(os.listdir(self.temporary), [])

    def test_the_data_folder_is_chosen_by_the_base_directory_rules(self):
        odd = os.path.join(self.root, "Mijn spellen", "Renée ü")
        cases = [
            # (environment, data folder expected)
            ({"HOME": self.home}, f"{self.home}/.local/share/torvak"),
            ({"HOME": self.home, "XDG_DATA_HOME": ""}, f"{self.home}/.local/share/torvak"),
            ({"HOME": self.home, "XDG_DATA_HOME": "relative/data"},
             f"{self.home}/.local/share/torvak"),
            ({"HOME": self.home, "XDG_DATA_HOME": odd}, f"{odd}/torvak"),
            ({"XDG_DATA_HOME": odd}, f"{odd}/torvak"),  # HOME unset, and not needed
        ]
        for environment, folder in cases:
            with self.subTest(environment=environment):
                status, errors, recorded = self.launch(environment)
                self.assertEqual((status, errors), (0, ""))
                self.assertEqual(recorded["folder"], folder)
                self.assertEqual(recorded["files"], ["TORVAK.HS"])
                self.assertEqual(os.path.getsize(os.path.join(folder, "TORVAK.HS")), 0)
        # The relative XDG_DATA_HOME made nothing where the launcher was started.
        self.assertFalse(os.path.exists(os.path.join(self.root, "relative")))
        self.assertEqual(stat.S_IMODE(os.stat(f"{odd}/torvak").st_mode), 0o700)

    def test_an_existing_score_file_is_left_as_it_is(self):
        folder = os.path.join(self.home, ".local", "share", "torvak")
        os.makedirs(folder)
        scores = os.path.join(folder, "TORVAK.HS")
        kept = b"Anna".ljust(15) + (1234).to_bytes(4, "little") + b"tail"
        with open(scores, "wb") as file:
            file.write(kept)
        for _ in range(2):
            self.assertEqual(self.launch({"HOME": self.home})[:2], (0, ""))
        with open(scores, "rb") as file:
            self.assertEqual(file.read(), kept)

    def test_without_a_usable_data_folder_the_game_still_starts_and_says_why(self):
        a_file = os.path.join(self.root, "a file")
        open(a_file, "w").close()
        cases = [
            ({}, "neither XDG_DATA_HOME nor HOME is an absolute path"),
            ({"HOME": ""}, "neither XDG_DATA_HOME nor HOME is an absolute path"),
            ({"HOME": "home", "XDG_DATA_HOME": "data"},
             "neither XDG_DATA_HOME nor HOME is an absolute path"),
            ({"HOME": self.home, "XDG_DATA_HOME": a_file},
             f"cannot make the data folder {a_file}/torvak"),
        ]
        for environment, message in cases:
            with self.subTest(environment=environment):
                # Started from / as a desktop may do: the game does not stay there either.
                status, errors, recorded = self.launch(environment, ["--mute"], cwd="/")
                self.assertEqual(status, 0)
                self.assertIn(f"torvak: {message}, so no scores are kept.", errors)
                self.assertEqual(errors.count("\n"), 1, errors)
                # In a folder that holds no score file, so the game shows its disk-error box.
                self.assert_started_where_nothing_is_kept(recorded)
                self.assertEqual(recorded["arguments"], ["--mute"])

    def test_without_any_folder_to_start_in_the_game_does_not_start(self):
        a_file = os.path.join(self.root, "a file")
        open(a_file, "w").close()
        status, errors, recorded = self.launch({"TMPDIR": a_file}, cwd="/")
        self.assertEqual((status, recorded), (1, None))
        self.assertEqual(errors, "torvak: neither XDG_DATA_HOME nor HOME is an absolute path, so "
                         "no scores are kept.\ntorvak: cannot make an empty folder to start in, "
                         "so the game cannot start.\n")

    def test_control_characters_of_a_path_are_not_sent_to_the_terminal(self):
        a_file = os.path.join(self.root, "red\x1b[31m\nfile\x07")
        open(a_file, "w").close()
        status, errors, recorded = self.launch({"XDG_DATA_HOME": a_file})
        self.assertEqual(
            errors, f"torvak: cannot make the data folder {self.root}/red?[31m?file?/torvak, so "
            "no scores are kept.\n")
        self.assertEqual(status, 0)
        self.assert_started_where_nothing_is_kept(recorded)

    def test_c0_and_c1_controls_of_a_path_never_reach_the_terminal_raw(self):
        # Under a file, so that the launcher names the path in its message.
        a_file = os.path.join(self.root, "a file").encode()
        open(a_file, "w").close()
        utf8 = {"LC_ALL": "C.UTF-8"}
        cases = [
            # (locale, bytes in the path, as the message shows them)
            ({}, b"bel\x07 tab\t nl\n cr\r esc\x1b[2J del\x7f",
             b"bel? tab? nl? cr? esc?[2J del?"),
            # 8-bit CSI, OSC, string terminator, next line, DCS
            ({}, b"csi\x9b2J osc\x9d0;x\x9c nel\x85 dcs\x90", b"csi?2J osc?0;x? nel? dcs?"),
            # An 8-bit terminal would act on the bytes 80..9F inside UTF-8 characters too.
            ({}, "€ Пётр".encode(), b"\xe2?\xac \xd0?\xd1?\xd1?\xd1?"),
            ({"LANG": "nl_NL.UTF-8"}, "€".encode(), b"\xe2?\xac"),  # a locale that is not there
            # Where the locale is UTF-8 the characters stay; the C1 controls do not.
            (utf8, "Renée € Пётр ü".encode(), "Renée € Пётр ü".encode()),
            (utf8, "csi\u009b2J nel\u0085 esc\x1b[2J".encode(), b"csi?2J nel? esc?[2J"),
            # Not UTF-8 after all: byte by byte, as for an 8-bit terminal.
            (utf8, b"raw\x9b2J \xe2\x82\xac", b"raw?2J \xe2?\xac"),
            (utf8, b"overlong\xc0\x9b", b"overlong\xc0?"),
        ]
        for locale, raw, shown in cases:
            with self.subTest(locale=locale, path=raw):
                status, errors, recorded = self.launch(
                    {**locale, "XDG_DATA_HOME": a_file + b"/" + raw})
                self.assertEqual(
                    errors.encode(errors="surrogateescape"),
                    b"torvak: cannot make the data folder " + a_file + b"/" + shown +
                    b"/torvak, so no scores are kept.\n")
                self.assertEqual(status, 0)
                self.assert_started_where_nothing_is_kept(recorded)

    def test_a_data_folder_that_someone_else_owns_or_may_write_is_refused(self):
        nobody = pwd.getpwnam("nobody").pw_uid
        elsewhere = os.path.join(self.root, "elsewhere")

        def owned_by_nobody(folder):
            os.chown(folder, nobody, -1)

        def mode(bits):
            return lambda folder: os.chmod(folder, bits)

        def link_to(bits, owner=None):
            def make(folder):
                os.mkdir(elsewhere, bits)
                os.chmod(elsewhere, bits)
                if owner is not None:
                    os.chown(elsewhere, owner, -1)
                os.rmdir(folder)
                os.symlink(elsewhere, folder)
            return make

        foreign = "belongs to another user"
        writable = "can be written by other users"
        cases = [
            # (what the data folder is like, what the launcher says of it or None if it is used)
            ("owned by another user", owned_by_nobody, foreign),
            ("writable by all", mode(0o777), writable),
            ("writable by all, sticky", mode(0o1777), writable),
            ("writable by its group", mode(0o770), writable),
            ("writable by its group only", mode(0o720), writable),
            ("a link to a folder of another user", link_to(0o700, nobody), foreign),
            ("a link to a folder writable by all", link_to(0o777), writable),
            ("readable by all", mode(0o755), None),
            ("setgid, readable by its group", mode(0o2750), None),
            ("a link to a private folder", link_to(0o700), None),
        ]
        if os.geteuid() != 0:
            cases = [case for case in cases if "another user" not in case[0]]
        data_home = os.path.join(self.root, "data")
        folder = os.path.join(data_home, "torvak")
        for what, prepare, complaint in cases:
            with self.subTest(what):
                shutil.rmtree(data_home, ignore_errors=True)
                shutil.rmtree(elsewhere, ignore_errors=True)
                os.makedirs(folder, 0o700)
                prepare(folder)
                status, errors, recorded = self.launch({"XDG_DATA_HOME": data_home}, cwd="/")
                self.assertEqual(status, 0)
                if complaint is None:
                    self.assertEqual(errors, "")
                    self.assertEqual(recorded["folder"], os.path.realpath(folder))
                    self.assertEqual(recorded["files"], ["TORVAK.HS"])
                else:
                    self.assertEqual(errors, f"torvak: the data folder {folder} {complaint}, so "
                                     "no scores are kept.\n")
                    self.assert_started_where_nothing_is_kept(recorded)
                    self.assertEqual(os.listdir(folder), [])

    def test_a_data_home_that_others_may_write_holds_a_private_data_folder(self):
        data_home = os.path.join(self.root, "shared")
        os.mkdir(data_home)
        os.chmod(data_home, 0o1777)
        status, errors, recorded = self.launch({"XDG_DATA_HOME": data_home})
        self.assertEqual((status, errors), (0, ""))
        self.assertEqual(recorded["folder"], f"{data_home}/torvak")
        self.assertEqual((recorded["owner"], recorded["mode"]), (os.geteuid(), 0o700))

    def test_a_score_file_that_is_a_folder_is_reported(self):
        folder = os.path.join(self.home, ".local", "share", "torvak")
        os.makedirs(os.path.join(folder, "TORVAK.HS"))
        status, errors, recorded = self.launch({"HOME": self.home})
        self.assertEqual(status, 0)
        self.assertIn(f"cannot make the score file {folder}/TORVAK.HS", errors)
        self.assertEqual(recorded["folder"], folder)

    def test_a_read_only_data_folder_is_reported_and_the_game_still_starts(self):
        prefix = as_nobody()
        if prefix is None:
            self.skipTest("running as root without setpriv: permissions cannot be tested")
        record_folder = os.path.join(self.root, "records")
        os.mkdir(record_folder)
        os.chmod(record_folder, 0o777)
        self.record = os.path.join(record_folder, "record.json")
        data_home = os.path.join(self.root, "read only")
        folder = os.path.join(data_home, "torvak")
        os.makedirs(folder)
        if prefix:  # the data folder of the player the launcher runs as
            os.chown(folder, pwd.getpwnam("nobody").pw_uid, -1)
        try:
            os.chmod(folder, 0o555)
            # No score file yet, and none can be made.
            status, errors, recorded = self.launch({"XDG_DATA_HOME": data_home}, prefix=prefix)
            self.assertEqual(status, 0)
            self.assertIn(f"cannot make the score file {folder}/TORVAK.HS", errors)
            self.assertEqual((recorded["folder"], recorded["files"]), (folder, []))
            # A score file that can be read but not written.
            os.chmod(folder, 0o755)
            with open(os.path.join(folder, "TORVAK.HS"), "wb"):
                pass
            os.chmod(os.path.join(folder, "TORVAK.HS"), 0o444)
            os.chmod(folder, 0o555)
            status, errors, recorded = self.launch({"XDG_DATA_HOME": data_home}, prefix=prefix)
            self.assertEqual(status, 0)
            self.assertIn(f"the score file {folder}/TORVAK.HS cannot be read and written", errors)
            self.assertEqual((recorded["folder"], recorded["files"]), (folder, ["TORVAK.HS"]))
        finally:
            os.chmod(folder, 0o755)

    def test_arguments_and_the_exit_status_pass_through_unchanged(self):
        arguments = ["--seed", "1 2", "", "  spaced  ", "Renée ü", "a\nb", "*", "$HOME", "'\"",
                     "--speed=20", "-"]
        status, errors, recorded = self.launch({"HOME": self.home, "EXIT_STATUS": "3"},
                                               arguments)
        self.assertEqual((status, errors), (3, ""))
        self.assertEqual(recorded["arguments"], arguments)

    def test_two_launchers_starting_at_once_make_one_score_file(self):
        data_home = os.path.join(self.root, "together")
        env = {"PATH": "/usr/bin:/bin", "XDG_DATA_HOME": data_home,
               "RECORD": os.path.join(self.root, "ignored.json")}
        for _ in range(10):
            shutil.rmtree(data_home, ignore_errors=True)
            runs = [subprocess.Popen([self.launcher], env=env, stderr=subprocess.PIPE)
                    for _ in range(4)]
            errors = [run.communicate(timeout=30)[1] for run in runs]
            self.assertEqual(errors, [b""] * 4)
            self.assertEqual([run.returncode for run in runs], [0] * 4)
            self.assertEqual(os.listdir(os.path.join(data_home, "torvak")), ["TORVAK.HS"])


class LauncherGameTest(unittest.TestCase):
    """The built launcher starting the real game."""

    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="torvak-launcher-game-")
        self.addCleanup(shutil.rmtree, self.root, True)
        self.home = os.path.join(self.root, "home")
        os.mkdir(self.home)

    def start(self, env, *args):
        torvak = session.Torvak(LAUNCHER, args, env=env, cwd=self.root)
        self.addCleanup(torvak.close)
        return torvak

    def test_first_start_makes_an_empty_score_file_and_choice_nine_ends(self):
        data_home = os.path.join(self.root, "gegevens ü")
        torvak = self.start({"HOME": self.home, "XDG_DATA_HOME": data_home}, "--mute")
        session.wait_for_menu(torvak)
        self.assertEqual(torvak.text(14, 31, 16), "1. Torvak spelen")
        self.assertEqual(session.quit_from_menu(torvak), 0)
        self.assertEqual(os.listdir(os.path.join(data_home, "torvak")), ["TORVAK.HS"])
        self.assertEqual(os.path.getsize(os.path.join(data_home, "torvak", "TORVAK.HS")), 0)
        self.assertEqual(os.listdir(self.root), ["home", "gegevens ü"])

    def test_without_a_data_folder_the_game_shows_the_disk_error_box(self):
        a_file = os.path.join(self.root, "not a folder")
        open(a_file, "w").close()
        # A folder anyone may write, with a score file someone put there: not shown.
        shared = os.path.join(self.root, "shared")
        os.makedirs(os.path.join(shared, "torvak"))
        os.chmod(os.path.join(shared, "torvak"), 0o777)
        with open(os.path.join(shared, "torvak", "TORVAK.HS"), "wb") as file:
            file.write(b"Planted".ljust(15) + (99999).to_bytes(4, "little"))
        cases = [
            (a_file, b"cannot make the data folder"),
            (shared, b"can be written by other users"),
        ]
        for data_home, message in cases:
            with self.subTest(data_home=data_home):
                torvak = self.start({"HOME": self.home, "XDG_DATA_HOME": data_home}, "--mute")
                session.wait_for_menu(torvak)
                self.assertIn(message, bytes(torvak.output))
                torvak.send(b"3")
                torvak.wait_for_text(14, 26, "║   Bestand niet gevonden   ║")
                torvak.settle()
                torvak.send(b" ")
                self.assertEqual(session.quit_from_menu(torvak), 0)
        self.assertEqual(os.listdir(os.path.join(shared, "torvak")), ["TORVAK.HS"])

    def test_two_games_at_once_both_keep_their_scores(self):
        env = {"HOME": self.home}
        names = ("Een", "Twee")
        games = [self.start(env, "--seed", str(seed), "--speed", session.SPEED, "--mute")
                 for seed in (3, 5)]
        steps = [session.play_one_player_game(torvak, name) for torvak, name in zip(games, names)]
        results = [None, None]
        while any(result is None for result in results):
            for index, step in enumerate(steps):
                if results[index] is None:
                    try:
                        next(step)
                    except StopIteration as finished:
                        results[index] = finished.value[0]
        for torvak in games:
            self.assertEqual(session.quit_from_menu(torvak), 0)
        self.assertEqual([name for name, _ in results], list(names))
        stored = session.high_score_file(
            os.path.join(self.home, ".local", "share", "torvak", "TORVAK.HS"))
        self.assertEqual(sorted(stored[:2]), sorted(results))
        self.assertEqual(stored[2:], [("", 0)] * 4)
        self.assertGreaterEqual(stored[0][1], stored[1][1])


if __name__ == "__main__":
    TEMPLATE = os.path.abspath(sys.argv.pop(1))
    LAUNCHER = os.path.abspath(sys.argv.pop(1))
    unittest.main()
