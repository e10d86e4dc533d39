"""End to end: a table shared on one machine. The built torvak hosts it on a pseudo-terminal
(--host on the loopback), two more play in it from their own pseudo-terminals (--join, seats 1
and 2), all under pyte. A two-player game is played from the two devices to the high-score table;
every device shows the host's screen cell for cell; a key from the wrong seat changes nothing; a
device closed in the middle of its turn and opened again takes its seat back; the host's end
reaches every device. A host ended in the middle of a game (SIGTERM) leaves its devices waiting
with its words on their screens; started again in the same folder it opens the same table (code,
port), and the devices come back to their seats by themselves and play the game to the high-score
table. Ctrl-C while the host waits for Enter tells the devices that joined meanwhile.

Run as: test_table.py path/to/torvak
"""

import os
import re
import select
import signal
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from terminal_harness import ENTER, ENTER_ALTERNATE_SCREEN, ESCAPE, Torvak  # noqa: E402
from test_game import NAMES, prompt, prompts_of_a_game, ranking  # noqa: E402

BINARY = None
SPEED = "300"
RESEND_AFTER = 1.5
GAME_TIME_LIMIT = 120.0
SEAT_OF = {NAMES[0]: 1, NAMES[1]: 2}


def picture(torvak):
    """Every cell of the 80 x 25 screen as the terminal shows it, and the cursor."""
    cells = [[(cell.data, cell.fg, cell.bg, cell.bold, cell.reverse)
              for cell in (torvak.cell(row, column) for column in range(1, 81))]
             for row in range(1, 26)]
    cursor = torvak.screen.cursor
    return cells, (None if cursor.hidden else (cursor.y, cursor.x))


def pump_all(terminals, timeout):
    """Reads what any of them sends within `timeout` seconds; whether anything came."""
    ready, _, _ = select.select([t.master for t in terminals], [], [], max(0.0, timeout))
    came = False
    for terminal in terminals:
        if terminal.master in ready:
            came = terminal.pump(0) > 0 or came
    return came


class Table:
    """The host and its devices, read together."""

    def __init__(self, test, directory, devices=None):
        self.test = test
        self.host = Torvak(BINARY, ("--host", "127.0.0.1:0", "--seed", "11", "--speed", SPEED),
                           cwd=directory)
        test.addCleanup(self.host.close)
        self.host.wait_for(lambda: b"Press Enter to start the game." in self.host.output,
                           what="the address to join at")
        printed = self.host.output.decode()
        self.url = re.search(r"at (http://\S+)", printed).group(1)
        self.address, self.code = re.search(r"--join (\S+) (\S+) --seat N", printed).groups()
        self.devices = devices if devices is not None else {}

    def start(self):
        self.host.send(ENTER)
        self.host.wait_for_text(20, 30, "Kies een mogelijkheid")

    def join(self, seat, *extra):
        device = Torvak(BINARY, ("--join", self.address, self.code, "--seat", str(seat), *extra))
        self.test.addCleanup(device.close)
        self.devices[seat] = device
        return device

    def terminals(self):
        return [self.host, *self.devices.values()]

    def pump(self, timeout):
        return pump_all(self.terminals(), timeout)

    def settle(self, quiet=0.15, timeout=10.0):
        deadline = time.perf_counter() + timeout
        while self.pump(quiet):
            if time.perf_counter() > deadline:
                raise AssertionError("the terminals never settled")

    def wait_for(self, condition, what, timeout=15.0):
        deadline = time.perf_counter() + timeout
        while not condition():
            if time.perf_counter() > deadline:
                raise AssertionError(f"timed out waiting for {what}; host:\n" + self.host.dump())
            self.pump(0.05)

    def assert_every_device_shows_the_host(self, what):
        self.settle()
        shown = picture(self.host)
        for seat, device in self.devices.items():
            self.wait_for(lambda: picture(device) == shown,
                          f"seat {seat} to show the host's screen at {what}")


class TableTest(unittest.TestCase):
    def setUp(self):
        self.directory = tempfile.TemporaryDirectory()
        self.addCleanup(self.directory.cleanup)
        self.high_score_path = os.path.join(self.directory.name, "TORVAK.HS")
        open(self.high_score_path, "wb").close()

    def test_two_devices_play_a_game_to_the_high_scores_and_the_hosts_end_reaches_them(self):
        table = Table(self, self.directory.name)
        self.assertRegex(table.url, r"^http://127\.0\.0\.1:\d+/#join=[A-HJ-NP-Z]{5}-[A-HJ-NP-Z]{5}$")
        first, second = table.join(1), table.join(2)
        table.start()
        # The host chooses the game; the players name themselves from their seats, and the
        # other seat's letters are refused.
        self.name_the_players(table, other_seat_tries=True)

        # Player 1's first throw: the other seat's Enter changes nothing.
        table.wait_for(lambda: prompt(table.host) == ("first throw", 1, NAMES[0], 0),
                       "the first throw")
        table.settle()
        before = picture(table.host)
        second.send(ENTER)
        table.settle(quiet=0.5)
        self.assertEqual(picture(table.host), before)
        table.assert_every_device_shows_the_host("the first throw")

        # Player 1's device goes away in the middle of the turn and comes back.
        expected_prompts = prompts_of_a_game()
        mid_turn = ("hold", 2, NAMES[0], 2)
        self.assertEqual(self.play(table, expected_prompts, stop_at=mid_turn), mid_turn)
        self.close_and_reopen_seat_1(table)
        self.assertIsNone(self.play(table, expected_prompts, first=mid_turn,
                                    look_at=("hold", 3, NAMES[1], 1)))
        host = table.host

        # The result and the high scores are the host's screens.
        table.settle()
        result = ranking(host, 15, 2)
        self.assertEqual(sorted(name for _, name, _ in result), sorted(NAMES))
        table.assert_every_device_shows_the_host("the result")
        table.devices[1].send(ENTER)
        table.settle(quiet=0.5)
        self.assertTrue(host.shows(12, 37, "UITSLAG"))
        host.send(ENTER)
        host.wait_for_text(12, 33, "HOOGSTE SCORES")
        table.assert_every_device_shows_the_host("the high scores")
        self.assertEqual(ranking(host, 14, 6)[:2], result)
        host.send(ENTER)
        host.wait_for_text(20, 30, "Kies een mogelijkheid")
        table.settle()

        with open(self.high_score_path, "rb") as file:
            data = file.read()
        self.assertIn(b"Ren\x82e" + b" " * 10, data)
        self.assertIn(b"Bram" + b" " * 11, data)

        # 9 ends the host, and the table with it: every device says so, and goes when a key is
        # pressed, giving its terminal back with the message.
        host.send(b"9")
        self.assertEqual(host.wait_exit(), 0)
        for seat, device in table.devices.items():
            device.wait_for(lambda: "De tafel is gesloten" in device.dump(), timeout=10,
                            what=f"the table's end on seat {seat}")
            device.send(b" ")
            self.assertEqual(device.wait_exit(), 0)
            self.assertIn(b"torvak: the table has ended: De tafel is gesloten",
                          bytes(device.output))
            self.assertEqual(device.given_back_faults(0), [])

    def close_and_reopen_seat_1(self, table):
        closing = table.devices.pop(1)
        closing.interrupt("ctrl-c")
        closing.wait_exit()
        table.settle(quiet=0.3)
        before = picture(table.host)
        table.devices[2].send(ENTER)  # still not player 2's turn
        table.settle(quiet=0.5)
        self.assertEqual(picture(table.host), before)
        reopened = table.join(1)
        reopened.wait_for(lambda: reopened.shows(13, 54, "   [1]-[5] = Vast"),
                          what="the reopened device at the holding step")
        table.assert_every_device_shows_the_host("the seat taken back")

    def test_the_hosts_end_mid_game_and_the_game_resumed_bring_the_devices_back(self):
        table = Table(self, self.directory.name)
        table.join(1), table.join(2)
        table.start()
        self.name_the_players(table)
        expected_prompts = prompts_of_a_game()
        stopped_at = self.play(table, expected_prompts, stop_at=("hold", 3, NAMES[1], 2))

        # SIGTERM mid-turn: the game is saved, and its table with it; the devices keep the host's
        # words on their screens and wait.
        table.host.interrupt(signal.SIGTERM)
        self.assertEqual(table.host.wait_exit(), -signal.SIGTERM)
        for seat, device in table.devices.items():
            device.wait_for(lambda: "het spel is bewaard" in device.dump() and
                            "Wachten tot de tafel weer open is" in device.dump(), timeout=10,
                            what=f"the table's end on seat {seat}")
        kept = os.path.join(self.directory.name, "TORVAK.TAB")
        self.assertEqual(os.stat(kept).st_mode & 0o777, 0o600)
        port = table.address.rsplit(":", 1)[1]
        with open(kept, "rb") as file:
            self.assertEqual(file.read(), f"TORVAK table\n{table.code}\n{port}\n".encode())
        time.sleep(3)  # the devices try quietly meanwhile
        for device in table.devices.values():
            self.assertIsNone(device.process.poll())
            self.assertIn("Wachten tot de tafel weer open is", device.dump())

        # The host again in the same folder, asking for no port: the same table.
        again = Table(self, self.directory.name, table.devices)
        self.assertEqual((again.address, again.code), (table.address, table.code))
        self.assertIn(b"The saved game's table again", bytes(again.host.output))
        again.start()
        again.assert_every_device_shows_the_host("the resumed host's menu")
        again.host.send(b"1")
        again.host.wait_for(lambda: "Opgeslagen spel hervatten? (J/N)" in again.host.dump(),
                            what="the resume question")
        again.settle()
        again.host.send(b"J")
        again.wait_for(lambda: prompt(again.host) == stopped_at, "the game where it stood")
        again.assert_every_device_shows_the_host("the resumed game")

        # Both seats play again from their own devices, to the result.
        self.play(again, expected_prompts, first=stopped_at)
        host = again.host
        host.wait_for_text(21, 32, "Druk op een toets")
        again.settle()
        host.send(ENTER)
        host.wait_for_text(12, 33, "HOOGSTE SCORES")
        again.assert_every_device_shows_the_host("the high scores")
        self.assertEqual(sorted(name for _, name, _ in ranking(host, 14, 2)), sorted(NAMES))
        # The game has ended by choice: its table is not kept any more.
        self.assertFalse(os.path.lexists(kept))
        self.assertFalse(os.path.lexists(os.path.join(self.directory.name, "TORVAK.SAV")))
        host.send(ENTER)
        host.wait_for_text(20, 30, "Kies een mogelijkheid")
        again.settle()
        host.send(b"9")
        self.assertEqual(host.wait_exit(), 0)
        for seat, device in again.devices.items():
            device.wait_for(lambda: "het spel is beëindigd" in device.dump(), timeout=10,
                            what=f"the table's end on seat {seat}")
            device.send(b" ")
            self.assertEqual(device.wait_exit(), 0)
            self.assertEqual(device.given_back_faults(0), [])

    def name_the_players(self, table, other_seat_tries=False):
        table.assert_every_device_shows_the_host("the menu")
        table.host.send(b"1")
        table.host.wait_for_text(20, 30, "Kies het aantal spelers")
        table.settle()
        table.host.send(b"2")
        for seat, name in enumerate(NAMES, start=1):
            row = 2 * seat + 11
            table.wait_for(lambda: table.host.shows(row, 20, f"Speler {seat}, wat is Uw naam? ")
                           and not table.host.screen.cursor.hidden, f"the name of player {seat}")
            table.settle()
            if other_seat_tries:
                table.devices[3 - seat].send(b"X")  # not this seat's name: refused
            table.devices[seat].send(name.encode())
            table.wait_for(lambda: table.host.shows(row, 46, name), f"{name} typed")
            if other_seat_tries:
                table.assert_every_device_shows_the_host(f"the name of player {seat}")
                self.assertNotIn("X", table.host.text(row, 46, 15))
            table.devices[seat].send(ENTER)

    def play(self, table, expected_prompts, first=None, stop_at=None, look_at=None):
        """Answers the game's prompts from the seat whose turn it is, in order, until the result
        or until `stop_at` stands (not answered); gives the prompt it stopped at. At `look_at`
        every device must show the host's screen."""
        expected = first or next(expected_prompts)
        answered, answered_at = None, 0.0
        draws = {}
        deadline = time.perf_counter() + GAME_TIME_LIMIT
        host = table.host
        while not (host.shows(12, 37, "UITSLAG") and host.shows(21, 32, "Druk op een toets")):
            now = time.perf_counter()
            if now > deadline:
                self.fail(f"no result after {GAME_TIME_LIMIT} s, waiting for {expected}; "
                          "host:\n" + host.dump())
            for terminal in table.terminals():
                if terminal.process.poll() is not None:
                    self.fail(f"a torvak ended ({terminal.process.returncode}) during the game")
            changed = table.pump(0.05)
            shown = prompt(host)
            if shown is None:
                continue
            if shown[0] == "draw":
                if shown in draws and now - draws[shown] < RESEND_AFTER:
                    continue
                draws[shown] = now
            elif changed and table.pump(0.005):
                continue
            elif shown == expected:
                if shown == stop_at:
                    table.settle()
                    return shown
                if shown == look_at:
                    table.assert_every_device_shows_the_host(f"the prompt {look_at}")
                answered, answered_at = shown, now
                expected = next(expected_prompts, None)
            elif shown == answered and now - answered_at >= RESEND_AFTER:
                answered_at = now
            else:
                continue
            table.devices[SEAT_OF[shown[2]]].send(ENTER)
        self.assertIsNone(expected, "the result came early")
        return None

    def test_ctrl_c_while_the_host_waits_for_enter_tells_the_devices(self):
        table = Table(self, self.directory.name)
        device = table.join(1)
        # Joined, it shows the host's screen, still empty.
        device.wait_for(lambda: ENTER_ALTERNATE_SCREEN in bytes(device.output), timeout=10,
                        what="the device at the table")
        device.settle()
        self.assertEqual(device.dump().strip(), "")
        table.host.interrupt("ctrl-c")
        self.assertEqual(table.host.wait_exit(), -signal.SIGINT)
        device.wait_for(lambda: "De tafel is gesloten: het spel is beëindigd" in device.dump(),
                        timeout=10, what="the table's end")
        self.assertFalse(os.path.lexists(os.path.join(self.directory.name, "TORVAK.TAB")))
        device.send(ESCAPE)
        self.assertEqual(device.wait_exit(), 0)

    def test_a_wrong_code_is_told_before_the_screen_is_taken(self):
        table = Table(self, self.directory.name)
        table.start()
        wrong = "ABCDE-FGHJK" if table.code != "ABCDE-FGHJK" else "KLMNP-RSTUV"
        device = Torvak(BINARY, ("--join", table.address, wrong))
        self.addCleanup(device.close)
        self.assertEqual(device.wait_exit(), 1)
        self.assertIn(b"torvak: the host refused the code", bytes(device.output))
        self.assertNotIn(ENTER_ALTERNATE_SCREEN, bytes(device.output))
        # The host's game goes on as it was.
        table.host.send(b"9")
        self.assertEqual(table.host.wait_exit(), 0)


if __name__ == "__main__":
    BINARY = os.path.abspath(sys.argv.pop(1))
    unittest.main()
