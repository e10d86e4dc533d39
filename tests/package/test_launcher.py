"""The launcher: which folder the game runs in, the score file it makes there once, what it says
when no data folder can be used, and the arguments it passes on.

Run as: test_launcher.py path/to/torvak.sh.in path/to/built/launcher

The first tests run the launcher's template with a stand-in program that records its folder and
arguments; the last ones run the built launcher with the real game on a pseudo-terminal.
"""

import json
import os
import shutil
import stat
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import session  # noqa: E402

TEMPLATE = None
LAUNCHER = None

STAND_IN = """#!/usr/bin/python3
import json, os, sys
folder = os.getcwd()
with open(os.environ["RECORD"], "w") as record:
    json.dump({"folder": folder, "arguments": sys.argv[1:],
               "files": sorted(os.listdir(folder)) if folder != "/" else None}, record)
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
        """Runs the launcher with exactly `environment` (plus PATH and RECORD); gives
        (exit status, stderr, what the program recorded or None if it did not run)."""
        if os.path.exists(self.record):
            os.remove(self.record)
        env = {"PATH": "/usr/bin:/bin", "RECORD": self.record, **environment}
        done = subprocess.run([*prefix, self.launcher, *arguments], env=env, cwd=cwd or self.root,
                              capture_output=True, timeout=30)
        recorded = None
        if os.path.exists(self.record):
            with open(self.record) as file:
                recorded = json.load(file)
        return done.returncode, done.stderr.decode(), recorded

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
                status, errors, recorded = self.launch(environment, ["--mute"])
                self.assertEqual(status, 0)
                self.assertIn(f"torvak: {message}, so no scores are kept.", errors)
                self.assertEqual(errors.count("\n"), 1, errors)
                # In a folder that holds no score file, so the game shows its disk-error box.
                self.assertEqual(recorded["folder"], "/")
                self.assertEqual(recorded["arguments"], ["--mute"])

    def test_control_characters_of_a_path_are_not_sent_to_the_terminal(self):
        a_file = os.path.join(self.root, "red\x1b[31m\nfile\x07")
        open(a_file, "w").close()
        status, errors, recorded = self.launch({"XDG_DATA_HOME": a_file})
        self.assertEqual(
            errors, f"torvak: cannot make the data folder {self.root}/red?[31m?file?/torvak, so "
            "no scores are kept.\n")
        self.assertEqual((status, recorded["folder"]), (0, "/"))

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
        torvak = self.start({"HOME": self.home, "XDG_DATA_HOME": a_file}, "--mute")
        session.wait_for_menu(torvak)
        self.assertIn(b"cannot make the data folder", bytes(torvak.output))
        torvak.send(b"3")
        torvak.wait_for_text(14, 26, "║   Bestand niet gevonden   ║")
        torvak.settle()
        torvak.send(b" ")
        self.assertEqual(session.quit_from_menu(torvak), 0)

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
