#!/usr/bin/env python3
"""What sound costs while nothing sounds, and how soon a beep is heard after a long silence.

    python3 bench/sound_figures.py [build/torvak]

Needs a Python with pyte (Debian: python3-pyte). Runs the release binary on a pseudo-terminal:
- idle CPU in the main menu over 10 s with SDL's dummy audio driver, thread by thread;
- the time from a refused key, sent after 10 s of silence in the menu, to the first non-silent
  sample that SDL's disk driver writes (the disk driver paces its writes in real time, so a
  sample reaching the file is the moment a sound card would have played it).
"""

import os
import statistics
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))
sys.path.insert(0, HERE)
from terminal_harness import Torvak  # noqa: E402
from terminal_figures import CpuUse, menu_shown, percentile  # noqa: E402


def idle_cpu_with_sound(binary, directory, seconds=10.0):
    with Torvak(binary, [], cwd=directory, env={"SDL_AUDIODRIVER": "dummy"}) as torvak:
        torvak.wait_for(lambda: menu_shown(torvak))
        torvak.settle()
        use = CpuUse(torvak.process.pid)
        torvak.quiet(seconds)
        use.stop()
        torvak.send(b"9")
        torvak.wait_exit()
    return use


class DiskAudio:
    """Follows the file SDL's disk driver writes, also across a close and reopen (which truncates
    it)."""

    def __init__(self, path):
        self.path = path
        self.offset = 0

    def first_sound_since(self, deadline):
        while time.perf_counter() < deadline:
            try:
                size = os.path.getsize(self.path)
            except FileNotFoundError:
                size = 0
            if size < self.offset:
                self.offset = 0
            if size > self.offset:
                with open(self.path, "rb") as samples:
                    samples.seek(self.offset)
                    data = samples.read(size - self.offset)
                self.offset += len(data) - len(data) % 2
                if any(data[i] or data[i + 1] for i in range(0, len(data) - 1, 2)):
                    return time.perf_counter()
            time.sleep(0.0005)
        return None

    def skip_to_end(self):
        try:
            self.offset = os.path.getsize(self.path)
        except FileNotFoundError:
            self.offset = 0


def beep_after_silence(binary, directory, silence_seconds=10.0, samples=5):
    delays = []
    audio_file = os.path.join(directory, "disk-audio.raw")
    env = {"SDL_AUDIODRIVER": "disk", "SDL_DISKAUDIOFILE": audio_file}
    with Torvak(binary, [], cwd=directory, env=env) as torvak:
        torvak.wait_for(lambda: menu_shown(torvak))
        torvak.settle()
        disk = DiskAudio(audio_file)
        for _ in range(samples):
            torvak.quiet(silence_seconds)
            disk.skip_to_end()
            sent = torvak.send(b"x")  # refused: a beep
            heard = disk.first_sound_since(sent + 2.0)
            if heard is None:
                raise AssertionError("the beep was never heard")
            delays.append((heard - sent) * 1000)
        torvak.send(b"9")
        torvak.wait_exit()
    return delays


def main():
    binary = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else
                             os.path.join(HERE, "..", "build", "torvak"))
    with tempfile.TemporaryDirectory() as directory:
        use = idle_cpu_with_sound(binary, directory)
        print(f"idle CPU in the main menu over 10 s with sound (dummy driver): {use.describe()}")
        delays = beep_after_silence(binary, directory)
        print(f"refused key after 10 s of silence to the first audible sample (disk driver): "
              f"median {statistics.median(delays):.1f} ms, max {max(delays):.1f} ms, "
              f"p90 {percentile(delays, 0.9):.1f} ms ({len(delays)} samples: "
              f"{', '.join(f'{d:.1f}' for d in delays)})")


if __name__ == "__main__":
    main()
