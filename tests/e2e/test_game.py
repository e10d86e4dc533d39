"""End to end: a whole two-player game of the built torvak on a pseudo-terminal under pyte, from
the names to the result, the high-score table and the high-score file.

Run as: test_game.py path/to/torvak
"""

import os
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from terminal_harness import ENTER, Torvak  # noqa: E402

BINARY = None

NAMES = ("Renée", "Bram")
SPEED = "300"  # a game in a few seconds
RESEND_AFTER = 1.5  # seconds a prompt may stand before Enter is sent again
GAME_TIME_LIMIT = 50.0

BOTTOM_LINE = "╚" + "═" * 75 + "╝"


def bottom_line_with_marks(throws):
    line = list(BOTTOM_LINE)
    for throw in range(1, throws + 1):
        start = 15 * throw - 6 - 2  # column of the mark, as an index into the line from column 2
        line[start:start + 3] = " * "
    return "".join(line)


def prompt(torvak):
    """The wait for Enter that the game screen shows, as (kind, turn, name, throws made), or
    None. Kinds: "first throw", "hold", "draw", "end of turn"."""
    turn = torvak.text(2, 57, 3).strip()
    if not (torvak.shows(2, 50, "║ Beurt ") and turn.isdigit()):
        return None  # not the game screen, or the result screen is being drawn over it
    marks = sum(torvak.shows(25, 15 * throw - 6, " * ") for throw in range(1, 6))
    if not torvak.shows(25, 2, bottom_line_with_marks(marks)):
        return None
    if torvak.shows(14, 54, "   [Enter] = Loten"):
        kind = "draw"
    elif torvak.shows(15, 54, "   [Enter] = Gooien") and torvak.shows(13, 54, "   [1]-[5] = Vast"):
        kind = "hold"
    elif torvak.shows(14, 54, "   [Enter] = Gooien") and marks == 0:
        kind = "first throw"  # the prompt stays during the throw, but the mark comes at once
    elif torvak.shows(13, 56, "Druk op een toets"):
        kind = "end of turn"
    else:
        return None
    return kind, int(turn), torvak.text(2, 9, 32).strip(), marks


def prompts_of_a_game():
    for turn in range(1, 51):
        for name in NAMES:
            yield "first throw", turn, name, 0
            for throws in range(1, 5):
                yield "hold", turn, name, throws
            yield "end of turn", turn, name, 5


def die_face(torvak, die):
    left = 15 * (die - 1) + 5
    return [torvak.text(row, left, 11) for row in (20, 21, 22, 23, 24)]


def score_panel(torvak):
    """(name, score) of each player as the score panel shows them."""
    rows = (torvak.text(4 + player, 54, 21) for player in (1, 2))
    return [(row[:17].rstrip("."), int(row[17:])) for row in rows]


def ranking(torvak, first_row, places):
    """(rank, name, score) rows of the result screen or the high-score table."""
    found = []
    for row in range(first_row, first_row + places):
        found.append((torvak.text(row, 25, 3), torvak.text(row, 30, 15).rstrip(),
                      torvak.text(row, 47, 7)))
    return found


class GameTest(unittest.TestCase):
    def setUp(self):
        self.directory = tempfile.TemporaryDirectory()
        self.addCleanup(self.directory.cleanup)
        self.high_score_path = os.path.join(self.directory.name, "TORVAK.HS")
        open(self.high_score_path, "wb").close()

    def test_two_players_through_fifty_turns_to_the_result_and_the_high_scores(self):
        torvak = Torvak(BINARY, ("--seed", "11", "--speed", SPEED), cwd=self.directory.name)
        self.addCleanup(torvak.close)
        # Keys go once the program waits (settled): those sent while a screen is drawn are
        # emptied away.
        torvak.wait_for_text(20, 30, "Kies een mogelijkheid")
        torvak.settle()
        torvak.send(b"1")
        torvak.wait_for_text(20, 30, "Kies het aantal spelers")
        torvak.settle()
        torvak.send(b"2")
        for player, name in enumerate(NAMES, start=1):
            row = 2 * player + 11
            torvak.wait_for_text(row, 20, f"Speler {player}, wat is Uw naam? ")
            torvak.wait_for(lambda: (torvak.screen.cursor.y, torvak.screen.cursor.x) ==
                            (row - 1, 45) and not torvak.screen.cursor.hidden,
                            what="the cursor in the name field")
            torvak.send(name.encode())
            torvak.wait_for_text(row, 46, name)
            torvak.send(ENTER)

        self.hold_a_die_through_the_next_throw(torvak)
        expected_prompts = prompts_of_a_game()
        next(expected_prompts)  # the first throw and hold are done
        next(expected_prompts)
        last_panel = self.play_to_the_result(torvak, expected_prompts)

        torvak.wait_for_text(21, 32, "Druk op een toets")
        torvak.settle()
        result = ranking(torvak, 15, 2)
        self.assertEqual([rank for rank, _, _ in result], [" 1.", " 2."])
        self.assertEqual(sorted(name for _, name, _ in result), sorted(NAMES))
        scores = {name: int(score) for _, name, score in result}
        self.assertEqual(scores, dict(last_panel))
        self.assertGreaterEqual(scores[result[0][1]], scores[result[1][1]])
        self.assertTrue(all(score > 0 for score in scores.values()))
        self.assertEqual(torvak.text(17, 25, 29), " " * 29)  # no third place

        torvak.send(ENTER)
        torvak.wait_for_text(12, 33, "HOOGSTE SCORES")
        torvak.settle()
        table = ranking(torvak, 14, 6)
        self.assertEqual(table[:2], result)
        self.assertEqual(table[2:], [(f"{rank:2}.", "", "      0") for rank in range(3, 7)])

        torvak.send(ENTER)
        torvak.wait_for_text(20, 30, "Kies een mogelijkheid")
        torvak.settle()
        torvak.send(b"9")
        self.assertEqual(torvak.wait_exit(), 0)

        with open(self.high_score_path, "rb") as file:
            data = file.read()
        self.assertEqual(len(data), 114)
        records = [data[19 * k:19 * k + 19] for k in range(6)]
        for (_, name, score), stored in zip(result, records):
            self.assertEqual(stored[:15], name.encode("cp437").ljust(15, b" "))
            self.assertEqual(int.from_bytes(stored[15:], "little", signed=True), int(score))
        self.assertIn(b"Ren\x82e" + b" " * 10, data)
        self.assertEqual(records[2:], [bytes(19)] * 4)

    def hold_a_die_through_the_next_throw(self, torvak):
        torvak.wait_for(lambda: prompt(torvak) == ("first throw", 1, NAMES[0], 0),
                        what="the first throw")
        torvak.settle()
        torvak.send(ENTER)
        torvak.wait_for(lambda: prompt(torvak) == ("hold", 1, NAMES[0], 1),
                        what="the holding step")
        torvak.settle()
        torvak.send(b"3")
        torvak.wait_for_text(18, 35, "    Vast   ")
        held = die_face(torvak, 3)
        torvak.send(ENTER)
        torvak.wait_for(lambda: prompt(torvak) == ("hold", 1, NAMES[0], 2),
                        what="the holding step after throw 2")
        self.assertEqual(die_face(torvak, 3), held)
        self.assertEqual(torvak.text(18, 35, 11), "    Vast   ")

    def play_to_the_result(self, torvak, expected_prompts):
        """Presses Enter at each prompt in the order a game brings them, until the result
        shows; gives the score panel at the last turn's end."""
        expected = next(expected_prompts, None)
        answered, answered_at = None, 0.0
        draws = {}
        last_panel = None
        deadline = time.perf_counter() + GAME_TIME_LIMIT
        while not (torvak.shows(12, 37, "UITSLAG") and torvak.shows(21, 32, "Druk op een toets")):
            now = time.perf_counter()
            if now > deadline:
                self.fail(f"no result after {GAME_TIME_LIMIT} s, waiting for {expected}; "
                          "screen:\n" + torvak.dump())
            if torvak.process.poll() is not None:
                self.fail(f"torvak ended ({torvak.process.returncode}) during the game")
            changed = torvak.pump(0.05)
            shown = prompt(torvak)
            if shown is None:
                continue
            if shown[0] == "draw":  # it flickers on until Enter; keys are not emptied first
                if shown in draws and now - draws[shown] < RESEND_AFTER:
                    continue
                draws[shown] = now
            elif changed and torvak.pump(0.005):
                continue  # only a screen that has stopped changing is read
            elif shown == expected:
                if shown[0] == "first throw":  # a fresh turn: no holds left
                    self.assertEqual(torvak.text(18, 3, 75), " " * 75, torvak.dump())
                elif shown[0] == "end of turn":
                    last_panel = score_panel(torvak)
                answered, answered_at = shown, now
                expected = next(expected_prompts, None)
            elif shown == answered and now - answered_at >= RESEND_AFTER:
                answered_at = now  # sent before the wait emptied the keys
            else:
                continue  # a screen on its way, or the answer not yet taken
            torvak.send(ENTER)
        self.assertIsNone(expected, "the result came early")
        return last_panel


if __name__ == "__main__":
    BINARY = os.path.abspath(sys.argv.pop(1))
    unittest.main()
