#!/usr/bin/env python3
"""Time from a signal to the end of the real program where it used to wait without limit.

    python3 bench/interruption_figures.py [build/torvak] [runs] [torvak options, e.g. --mute]

Needs a Python with pyte (Debian: python3-pyte). For SIGTERM, SIGINT and SIGHUP it measures the
time from the signal to the program's exit while it waits for TORVAK.HS whose lock another
process holds (menu choice 3), and while the terminal takes no more output (nothing reads the
pseudo-terminal, and resizes made the program redraw until its buffer was full); then how long
choice 3 waits for a lock that is never let go before the disk-error box shows. For comparison,
the same at the idle menu, with sound and with --mute: the rest of the time is the sound's own
shutting down.
"""

import os
import select
import signal
import statistics
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))
from terminal_harness import LockHolder, Torvak, waits_for_lock  # noqa: E402

MENU = (20, 30, "Kies een mogelijkheid")


def started(binary, directory, args=()):
    torvak = Torvak(binary, args, cwd=directory)
    torvak.wait_for_text(*MENU)
    torvak.settle()
    return torvak


def exit_after(torvak, number):
    """Milliseconds from sending `number` to the process's end, or None if it did not end."""
    pidfd = os.pidfd_open(torvak.process.pid)
    try:
        sent = time.perf_counter()
        os.kill(torvak.process.pid, number)
        ready, _, _ = select.select([pidfd], [], [], 5.0)
        ended = time.perf_counter()
    finally:
        os.close(pidfd)
    if not ready:
        return None
    torvak.process.wait()
    if torvak.process.returncode != -number:
        raise AssertionError(f"ended with {torvak.process.returncode}, not by the signal")
    return (ended - sent) * 1000


def while_waiting_for_lock(binary, directory, number, args):
    with started(binary, directory, args) as torvak:
        torvak.send(b"3")
        torvak.wait_for(lambda: waits_for_lock(torvak.process.pid), what="the lock wait")
        time.sleep(0.05)  # well inside the wait
        return exit_after(torvak, number)


def while_output_blocked(binary, directory, number, args):
    with started(binary, directory, args) as torvak:
        torvak.stall_output()
        return exit_after(torvak, number)


def at_the_menu(binary, directory, args):
    with started(binary, directory, args) as torvak:
        return exit_after(torvak, signal.SIGTERM)


def describe(times):
    if any(t is None for t in times):
        return f"{sum(t is None for t in times)} of {len(times)} runs did not end within 5 s"
    return (f"median {statistics.median(times):.1f} ms, max {max(times):.1f} ms "
            f"({len(times)} runs)")


def lock_given_up_after(binary, directory):
    with started(binary, directory) as torvak:
        sent = torvak.send(b"3")
        torvak.wait_for_text(14, 26, "║         Disk fout         ║", timeout=30.0)
        return time.perf_counter() - sent


def main():
    binary = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build/torvak")
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 10
    args = tuple(sys.argv[3:])
    with tempfile.TemporaryDirectory() as directory:
        for compared in ((), ("--mute",)):
            times = [at_the_menu(binary, directory, compared) for _ in range(runs)]
            print(f"for comparison, SIGTERM to exit at the menu {' '.join(compared)}: "
                  f"{describe(times)}")
        score_file = os.path.join(directory, "TORVAK.HS")
        with open(score_file, "wb") as scores:
            scores.write(bytes(114))
        with LockHolder(score_file):
            for number in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
                times = [while_waiting_for_lock(binary, directory, number, args)
                         for _ in range(runs)]
                print(f"{number.name} to exit, waiting for a held lock: {describe(times)}")
            given_up = lock_given_up_after(binary, directory)
            print(f"held lock given up, disk-error box after {given_up:.2f} s")
        for number in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
            times = [while_output_blocked(binary, directory, number, args) for _ in range(runs)]
            print(f"{number.name} to exit, output blocked: {describe(times)}")


if __name__ == "__main__":
    main()
