#!/usr/bin/env python3
"""Terminal figures of the real program on a pseudo-terminal (pyte reads the output).

    python3 bench/terminal_figures.py [build/torvak]

Needs a Python with pyte (Debian: python3-pyte). Prints start-up time, bytes sent for the title
screen and for a refused key, idle CPU in the main menu, and the time from a key (and from Esc)
to the first byte of the answer.
"""

import os
import statistics
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))
from terminal_harness import Torvak  # noqa: E402

MENU = (20, 30, "Kies een mogelijkheid")


def menu_shown(torvak):
    return torvak.text(*MENU[:2], len(MENU[2])) == MENU[2]


def percentile(values, fraction):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(round(fraction * (len(ordered) - 1))))]


def start_up(binary, directory, runs=15):
    times, sizes = [], []
    for _ in range(runs):
        with Torvak(binary, cwd=directory) as torvak:
            torvak.wait_for(lambda: menu_shown(torvak))
            times.append((torvak.arrivals[-1][0] - torvak.started) * 1000)
            torvak.settle()
            sizes.append(len(torvak.output))
            torvak.send(b"9")
            torvak.wait_exit()
    return statistics.median(times), max(times), statistics.median(sizes)


def cpu_seconds(pid):
    """CPU time of all the process's threads, to the nanosecond where schedstat is kept."""
    try:
        total = 0
        for task in os.listdir(f"/proc/{pid}/task"):
            with open(f"/proc/{pid}/task/{task}/schedstat") as schedstat:
                total += int(schedstat.read().split()[0])
        return total / 1e9
    except (FileNotFoundError, ProcessLookupError):
        with open(f"/proc/{pid}/stat") as stat:
            fields = stat.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def idle_cpu(binary, directory, args, seconds=10.0):
    with Torvak(binary, args, cwd=directory) as torvak:
        torvak.wait_for(lambda: menu_shown(torvak))
        torvak.settle()
        before = cpu_seconds(torvak.process.pid)
        written = torvak.quiet(seconds)
        used = cpu_seconds(torvak.process.pid) - before
        torvak.send(b"9")
        torvak.wait_exit()
    return 100 * used / seconds, written


def first_reply_ms(torvak, key):
    sent = torvak.send(key)
    count_before = len(torvak.arrivals)
    deadline = sent + 5
    while len(torvak.arrivals) == count_before:
        if time.perf_counter() > deadline:
            raise AssertionError(f"no reply to {key!r}")
        torvak.pump(1)
    return (torvak.arrivals[count_before][0] - sent) * 1000


def latencies(binary, directory, samples=50):
    key_ms, escape_ms = [], []
    with Torvak(binary, ["--mute"], cwd=directory) as torvak:
        torvak.wait_for(lambda: menu_shown(torvak))
        torvak.settle()
        torvak.send(b"x")
        refused_bytes = torvak.quiet(0.5)
        for _ in range(samples):
            key_ms.append(first_reply_ms(torvak, b"3"))  # draws the disk-error box
            torvak.wait_for(lambda: "Bestand niet gevonden" in torvak.dump())
            torvak.settle(0.02)
            escape_ms.append(first_reply_ms(torvak, b"\x1b"))  # closes it
            torvak.wait_for(lambda: "Bestand" not in torvak.dump() and menu_shown(torvak))
            torvak.settle(0.02)
        quit_ms = first_reply_ms(torvak, b"9")
        torvak.wait_exit()
    return key_ms, escape_ms, refused_bytes, quit_ms


def main():
    binary = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else
                             os.path.join(HERE, "..", "build", "torvak"))
    with tempfile.TemporaryDirectory() as directory:  # no TORVAK.HS: choice 3 shows the box
        startup_median, startup_max, title_bytes = start_up(binary, directory)
        print(f"start-up to finished menu: median {startup_median:.1f} ms, max {startup_max:.1f} ms")
        print(f"bytes for the whole title screen with menu: {title_bytes:.0f}")
        key_ms, escape_ms, refused_bytes, quit_ms = latencies(binary, directory)
        print(f"bytes for a refused key: {refused_bytes}")
        print(f"key '3' to first byte of the box: median {statistics.median(key_ms):.2f} ms, "
              f"p90 {percentile(key_ms, 0.9):.2f} ms ({len(key_ms)} samples)")
        print(f"Esc to first byte of the restored screen: median {statistics.median(escape_ms):.2f}"
              f" ms, p90 {percentile(escape_ms, 0.9):.2f} ms (escape delay included)")
        print(f"key '9' to first byte of the cleared screen: {quit_ms:.2f} ms")
        for label, args, env in (("--mute", ["--mute"], None), ("with sound", [], None)):
            percent, written = idle_cpu(binary, directory, args)
            print(f"idle CPU in the main menu over 10 s ({label}): {percent:.2f} % of one core, "
                  f"{written} bytes written")


if __name__ == "__main__":
    main()
