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


def thread_times(pid):
    """{thread id: (name, CPU nanoseconds, wake-ups)} from each thread's schedstat."""
    times = {}
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/comm") as comm:
                name = comm.read().strip()
            with open(f"/proc/{pid}/task/{task}/schedstat") as schedstat:
                fields = schedstat.read().split()
        except FileNotFoundError:  # the thread has just ended
            continue
        times[task] = (name, int(fields[0]), int(fields[2]))
    return times


class CpuUse:
    """CPU used by a process between two moments: in all, and thread by thread."""

    def __init__(self, pid):
        self.pid = pid
        self.before = thread_times(pid)
        self.started = time.perf_counter()

    def stop(self):
        after = thread_times(self.pid)
        self.seconds = time.perf_counter() - self.started
        self.threads = [(name, (ns - self.before.get(task, (name, 0, 0))[1]) / 1e9,
                         wakeups - self.before.get(task, (name, 0, 0))[2])
                        for task, (name, ns, wakeups) in sorted(after.items())]
        return self

    def percent(self):
        return 100 * sum(used for _, used, _ in self.threads) / self.seconds

    def describe(self):
        parts = [f"{name} {100 * used / self.seconds:.2f} % ({wakeups} wake-ups)"
                 for name, used, wakeups in self.threads]
        return f"{self.percent():.2f} % of one core [{', '.join(parts)}]"


def idle_cpu(binary, directory, args, seconds=10.0):
    with Torvak(binary, args, cwd=directory) as torvak:
        torvak.wait_for(lambda: menu_shown(torvak))
        torvak.settle()
        use = CpuUse(torvak.process.pid)
        written = torvak.quiet(seconds)
        use.stop()
        torvak.send(b"9")
        torvak.wait_exit()
    return use, written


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
            use, written = idle_cpu(binary, directory, args)
            print(f"idle CPU in the main menu over 10 s ({label}): {use.describe()}, "
                  f"{written} bytes written")


if __name__ == "__main__":
    main()
