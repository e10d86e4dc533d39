#!/usr/bin/env python3
"""Figures of the real program in a game, on a pseudo-terminal (pyte reads the output).

    /usr/bin/python3 bench/game_figures.py [build/torvak] [cpu|bytes|memory ...]

cpu:    idle CPU over 10 s at the first throw's prompt and during the five-of-a-kind draw's
        flicker (reached with a seed from build/bench/lot_seed_search), muted and with sound.
bytes:  bytes on the wire for each visible step of the first two turns (faces of a throw, one
        arrow step, one strike blink) against the cells that step changed, and the strike
        blink's pace as the output arrives.
memory: peak resident memory (VmHWM) after a whole four-player game at --speed 1000.
Without a group name all three run. Needs a Python with pyte (Debian: python3-pyte).
"""

import os
import re
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))
from terminal_harness import Torvak  # noqa: E402
from terminal_figures import CpuUse, menu_shown  # noqa: E402

TICK = 1 / 18.20648193359375
ENTER = b"\r"


# --- playing ---------------------------------------------------------------------------------

def throw_marks(torvak):
    return sum(torvak.text(25, 15 * k - 5, 1) == "*" for k in range(1, 6))


def wait_state(torvak):
    """Which wait of a game the screen shows, as a value that changes with every new wait."""
    if torvak.text(14, 54, 18) == "   [Enter] = Loten":
        return ("draw",)
    turn = torvak.text(2, 57, 3)
    if torvak.text(13, 56, 17) == "Druk op een toets":
        return ("end", turn)
    if torvak.text(13, 54, 17) == "   [1]-[5] = Vast":
        return ("hold", turn, throw_marks(torvak))
    if torvak.text(14, 54, 19) == "   [Enter] = Gooien" and throw_marks(torvak) == 0:
        return ("throw", turn)
    return None


def start_game(torvak, players=1):
    """Menu choice 1, the player count, default names; returns at the first throw's prompt."""
    torvak.wait_for(lambda: menu_shown(torvak))
    torvak.settle()
    torvak.send(b"1")
    torvak.wait_for_text(20, 30, "Kies het aantal spelers")
    torvak.send(str(players).encode())
    for player in range(1, players + 1):
        torvak.wait_for_text(2 * player + 11, 20, f"Speler {player}, wat is Uw naam?")
        torvak.send(ENTER)
    torvak.wait_for(lambda: wait_state(torvak) == ("throw", "  1"))
    torvak.settle()


def play(torvak, stop, on_output=None, timeout=120.0):
    """Answers every wait with Enter (holding nothing) until stop(state) is true."""
    deadline = time.perf_counter() + timeout
    answered, answered_at = None, 0.0
    while True:
        state = wait_state(torvak)
        if stop(state):
            return state
        now = time.perf_counter()
        if now > deadline:
            raise AssertionError("the game did not get there; screen:\n" + torvak.dump())
        # A key sent in the instant before the wait emptied the queue is lost: send again.
        if state is not None and (state != answered or now - answered_at > 2.0):
            torvak.send(ENTER)
            answered, answered_at = state, now
        if torvak.pump(0.02) and on_output:
            on_output()


def draw_seed(binary):
    search = os.path.join(os.path.dirname(binary), "bench", "lot_seed_search")
    output = subprocess.run([search], check=True, capture_output=True, text=True).stdout
    return int(re.search(r"^seed (\d+)$", output, re.M).group(1))


# --- CPU ---------------------------------------------------------------------------------------

def cpu_over(torvak, seconds=10.0):
    use = CpuUse(torvak.process.pid)
    written = torvak.quiet(seconds)
    return use.stop(), written


def cpu_figures(binary, directory):
    seed = draw_seed(binary)
    for label, args in (("--mute", ["--mute"]), ("with sound", [])):
        with Torvak(binary, [*args, "--seed", str(seed)], cwd=directory) as torvak:
            start_game(torvak)
            use, written = cpu_over(torvak)
            print(f"idle CPU at the first throw's prompt over 10 s ({label}): {use.describe()}, "
                  f"{written} bytes written")
            play(torvak, lambda state: state == ("draw",))
            use, written = cpu_over(torvak)
            print(f"CPU during the draw's flicker over 10 s ({label}, --seed {seed}): "
                  f"{use.describe()}, {written} bytes written")


# --- bytes per visible step --------------------------------------------------------------------

def snapshot(torvak):
    return [[torvak.screen.buffer[row][column] for column in range(80)] for row in range(25)]


def changed_cells(before, after):
    return [(row + 1, column + 1) for row in range(25) for column in range(80)
            if before[row][column] != after[row][column]]


def classify(cells):
    rows = {row for row, _ in cells}
    columns = {column for _, column in cells}
    if columns <= {23, 26} and rows <= set(range(3, 16)) and len(cells) == 1:
        return "arrow"
    if len(rows) == 1 and rows <= set(range(3, 16)) and len(cells) == 4 and (
            columns <= set(range(10, 22)) or columns <= set(range(28, 40))):
        return "blink"
    dice = {(column - 5) // 15 for column in columns}
    if rows <= {21, 22, 23} and len(dice) == 1:
        return "face"
    return "other"


def record_steps(torvak, turns):
    """Every update the program sends in its first `turns` turns: when it came, the bytes, the
    cells it changed and the kind of step. Reads within 10 ms of each other are one update."""
    arrivals = []  # (time, bytes sent, screen after)
    last = {"count": len(torvak.arrivals), "offset": len(torvak.output)}

    def on_output():
        for moment, count in torvak.arrivals[last["count"]:]:
            offset = last["offset"]
            arrivals.append((moment, bytes(torvak.output[offset:offset + count]), None))
            last["offset"] += count
        last["count"] = len(torvak.arrivals)
        arrivals[-1] = arrivals[-1][:2] + (snapshot(torvak),)

    before = snapshot(torvak)
    last_turn = f"{turns + 1:3d}"
    play(torvak, lambda state: state == ("throw", last_turn) or state == ("draw",), on_output)
    steps = []
    for moment, sent, screen in arrivals:
        if steps and moment - steps[-1]["end"] < 0.010:
            steps[-1].update(end=moment, sent=steps[-1]["sent"] + sent)
        else:
            steps.append({"start": moment, "end": moment, "sent": sent})
        if screen is not None:
            steps[-1]["screen"] = screen
    for step in steps:
        step["bytes"] = len(step["sent"])
        step["cells"] = changed_cells(before, step["screen"])
        before = step["screen"]
        step["kind"] = classify(step["cells"])
    return steps


def blink_runs(steps):
    """Start times of the blink steps of each strike."""
    runs, previous = [], None
    for step in steps:
        if step["kind"] != "blink":
            previous = None
            continue
        row = step["cells"][0][0]
        if previous != row:
            runs.append([])
        runs[-1].append(step["start"])
        previous = row
    return runs


def byte_figures(binary, directory):
    for term, turns in (("xterm-256color", 2), ("xterm-16color", 1), ("xterm", 1)):
        with Torvak(binary, ["--mute", "--seed", "1"], cwd=directory, term=term) as torvak:
            start_game(torvak)
            steps = record_steps(torvak, turns)
        print(f"bytes per visible step, TERM={term}, --seed 1, turns 1 to {turns}:")
        for kind, what in (("face", "faces: one die's pips"), ("arrow", "one arrow step"),
                           ("blink", "one strike blink step")):
            chosen = [s for s in steps if s["kind"] == kind]
            if not chosen:
                continue
            sent = statistics.median(s["bytes"] for s in chosen)
            cells = statistics.median(len(s["cells"]) for s in chosen)
            print(f"  {what:24s} {len(chosen):3d} steps, median {sent:5.0f} bytes for "
                  f"{cells:.0f} changed cells ({sent / cells:.1f} bytes a cell)")
        others = [s for s in steps if s["kind"] == "other" and s["cells"]]
        print(f"  {'other updates':24s} {len(others):3d} steps, "
              f"{sum(s['bytes'] for s in others)} bytes for "
              f"{sum(len(s['cells']) for s in others)} changed cells")
        arrows = [s for s in steps if s["kind"] == "arrow"]
        if arrows:
            print(f"  one arrow step as sent: {arrows[len(arrows) // 2]['sent']!r}")
        if term == "xterm-256color":
            runs = [run for run in blink_runs(steps) if len(run) == 9]
            spans = [run[-1] - run[0] for run in runs]
            gaps = [b - a for run in runs for a, b in zip(run, run[1:])]
            print(f"  strike blink on the wire: {len(runs)} strikes, first to last visible step "
                  f"median {statistics.median(spans):.4f} s (16 ticks = {16 * TICK:.4f} s), "
                  f"steps {min(gaps) * 1000:.1f} to {max(gaps) * 1000:.1f} ms apart "
                  f"(2 ticks = {2000 * TICK:.1f} ms)")


# --- peak memory -------------------------------------------------------------------------------

def status_kb(pid, field):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith(field + ":"):
                return int(line.split()[1])
    return 0


def memory_figures(binary, _directory):
    for label, args in (("--mute", ["--mute"]), ("with sound", [])):
        with tempfile.TemporaryDirectory() as directory:
            open(os.path.join(directory, "TORVAK.HS"), "wb").close()
            with Torvak(binary, [*args, "--speed", "1000", "--seed", "1"],
                        cwd=directory) as torvak:
                started = time.perf_counter()
                start_game(torvak, players=4)
                # Enter at every wait (and to stop every draw) up to the result screen, then on
                # through the high-score table back to the menu.
                seen_result = False
                deadline = time.perf_counter() + 300
                while not (seen_result and menu_shown(torvak)):
                    if time.perf_counter() > deadline:
                        raise AssertionError("the game did not end; screen:\n" + torvak.dump())
                    torvak.send(ENTER)
                    torvak.pump(0.003)
                    seen_result = seen_result or torvak.text(12, 37, 7) == "UITSLAG"
                seconds = time.perf_counter() - started
                torvak.settle()
                peak = status_kb(torvak.process.pid, "VmHWM")
                resident = status_kb(torvak.process.pid, "VmRSS")
                torvak.send(b"9")
                torvak.wait_exit()
            if os.path.getsize(os.path.join(directory, "TORVAK.HS")) != 6 * 19:
                raise AssertionError("the game's scores were not saved")
            print(f"peak memory after a whole four-player game ({label}, --speed 1000, "
                  f"{seconds:.1f} s): VmHWM {peak / 1024:.1f} MB, VmRSS {resident / 1024:.1f} MB")


def main():
    arguments = sys.argv[1:]
    binary = os.path.join(HERE, "..", "build", "torvak")
    if arguments and arguments[0] not in ("cpu", "bytes", "memory"):
        binary = arguments.pop(0)
    binary = os.path.abspath(binary)
    groups = arguments or ["cpu", "bytes", "memory"]
    figures = {"cpu": cpu_figures, "bytes": byte_figures, "memory": memory_figures}
    with tempfile.TemporaryDirectory() as directory:
        for group in groups:
            figures[group](binary, directory)


if __name__ == "__main__":
    main()
