"""A one-player game of torvak played on a pseudo-terminal, shared by the launcher and package
tests: whatever launches the program, the scores must end up in the data folder's TORVAK.HS.

`play_one_player_game` is a generator, so two games can be played at once, step by step.
"""

import os
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "e2e"))
from terminal_harness import ENTER, Torvak  # noqa: E402,F401

# Fast enough that every animation is over within a millisecond, so a screen that has stopped
# changing is waiting for a key; Enter is what every wait of a game accepts.
SPEED = "100000"
QUIET_SECONDS = 0.06
GAME_TIME_LIMIT = 150.0


def wait_for_menu(torvak):
    torvak.wait_for_text(20, 30, "Kies een mogelijkheid")
    torvak.settle()


def quit_from_menu(torvak):
    """Chooses 9 in the main menu; gives the exit status."""
    wait_for_menu(torvak)
    torvak.send(b"9")
    return torvak.wait_exit()


def ranking(torvak, first_row, places):
    """(name, score) rows of the result screen or the high-score table."""
    return [(torvak.text(row, 30, 15).rstrip(), int(torvak.text(row, 47, 7)))
            for row in range(first_row, first_row + places)]


def play_one_player_game(torvak, name):
    """From the main menu through a whole game of one player to the main menu again, yielding
    whenever it waits for the program. Returns (the result screen's score, the high-score table
    as shown after the game)."""
    deadline = time.perf_counter() + GAME_TIME_LIMIT

    def wait_until(condition, what):
        while not condition():
            if time.perf_counter() > deadline:
                raise AssertionError(f"timed out waiting for {what}; screen:\n" + torvak.dump())
            if torvak.process.poll() is not None:
                raise AssertionError(f"torvak ended ({torvak.process.returncode}) before {what}")
            torvak.pump(0.01)
            yield

    def quiet_for(seconds):
        return torvak.arrivals and time.perf_counter() - torvak.arrivals[-1][0] >= seconds

    yield from wait_until(lambda: torvak.shows(20, 30, "Kies een mogelijkheid")
                          and quiet_for(QUIET_SECONDS), "the main menu")
    torvak.send(b"1")
    yield from wait_until(lambda: torvak.shows(20, 30, "Kies het aantal spelers")
                          and quiet_for(QUIET_SECONDS), "the player count")
    torvak.send(b"1")
    yield from wait_until(lambda: torvak.shows(13, 20, "Speler 1, wat is Uw naam? ")
                          and not torvak.screen.cursor.hidden, "the name field")
    torvak.send(name.encode())
    yield from wait_until(lambda: torvak.shows(13, 46, name), "the typed name")
    torvak.send(ENTER)

    result = table = None
    sent_at = 0.0
    while table is None or not torvak.shows(20, 30, "Kies een mogelijkheid"):
        yield from wait_until(lambda: quiet_for(QUIET_SECONDS)
                              or torvak.shows(14, 54, "   [Enter] = Loten"), "a wait for a key")
        now = time.perf_counter()
        if now - sent_at < QUIET_SECONDS:
            torvak.pump(0.01)  # the draw runs on until Enter: do not flood it
            continue
        if torvak.shows(12, 37, "UITSLAG") and torvak.shows(21, 32, "Druk op een toets"):
            result = ranking(torvak, 15, 1)[0]
        elif torvak.shows(12, 33, "HOOGSTE SCORES"):
            table = ranking(torvak, 14, 6)
        elif table is not None and torvak.shows(20, 30, "Kies een mogelijkheid"):
            break
        torvak.send(ENTER)
        sent_at = now
    if result is None:
        raise AssertionError("the game ended without showing its result")
    return result, table


def play(torvak, name):
    """The whole game at once; gives what play_one_player_game gives."""
    game = play_one_player_game(torvak, name)
    while True:
        try:
            next(game)
        except StopIteration as finished:
            return finished.value


def high_score_file(path):
    """(name, score) of the six records of a TORVAK.HS, names without their padding."""
    with open(path, "rb") as file:
        data = file.read().ljust(114, b"\0")
    return [(data[19 * k:19 * k + 15].decode("cp437").rstrip(" \0"),
             int.from_bytes(data[19 * k + 15:19 * k + 19], "little", signed=True))
            for k in range(6)]
