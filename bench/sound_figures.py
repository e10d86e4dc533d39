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
from terminal_harness import LEAVE_ALTERNATE_SCREEN, Torvak  # noqa: E402
from terminal_figures import idle_cpu, menu_shown  # noqa: E402
from test_sound_server import SilentServer  # noqa: E402


class DiskAudio:
    """Follows the file SDL's disk driver writes, also across a close and reopen (which truncates
    it)."""

    def __init__(self, path):
        self.path = path
        self.offset = 0

    def first_sound_since(self, deadline):
        """(when the first non-silent sample reached the file, when a sound card would have played
        it). The driver hands SDL's buffers over in real time but the file takes them through a
        stdio buffer, in chunks: sample k of a file that has just grown to S samples was handed
        over (S - k) sample periods before it reached the file."""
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
                arrived = time.perf_counter()
                start = self.offset
                self.offset += len(data) - len(data) % 2
                for i in range(0, len(data) - 1, 2):
                    if data[i] or data[i + 1]:
                        samples_after = (size - (start + i)) // 2
                        return arrived, arrived - samples_after / SAMPLE_RATE_HZ
            time.sleep(0.0002)
        return None

    def skip_to_end(self):
        try:
            self.offset = os.path.getsize(self.path)
        except FileNotFoundError:
            self.offset = 0


SAMPLE_RATE_HZ = 44100


def beep_after_silence(binary, directory, silence_seconds=10.0, samples=5):
    delays, arrivals = [], []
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
            found = disk.first_sound_since(sent + 2.0)
            if found is None:
                raise AssertionError("the beep was never heard")
            arrivals.append((found[0] - sent) * 1000)
            delays.append((found[1] - sent) * 1000)
        torvak.send(b"9")
        torvak.wait_exit()
    return delays, arrivals


def exit_with_hung_server(binary, directory, samples=5):
    """Key 9 to the terminal given back, and to the end of the process, while a sound server
    takes the connection and never answers."""
    path = os.path.join(directory, "pulse-native")
    server = SilentServer(path)
    env = {"SDL_AUDIODRIVER": "pulseaudio", "PULSE_SERVER": "unix:" + path,
           "XDG_RUNTIME_DIR": directory}
    back, ended = [], []
    try:
        for _ in range(samples):
            with Torvak(binary, [], cwd=directory, env=env) as torvak:
                torvak.wait_for(lambda: menu_shown(torvak))
                torvak.settle()
                mark = len(torvak.output)
                sent = torvak.send(b"9")
                while LEAVE_ALTERNATE_SCREEN not in bytes(torvak.output[mark:]):
                    torvak.pump(0.001)
                back.append((time.perf_counter() - sent) * 1000)
                torvak.wait_exit(timeout=60)
                ended.append((time.perf_counter() - sent) * 1000)
    finally:
        server.close()
        os.unlink(path)
    return back, ended


def main():
    binary = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else
                             os.path.join(HERE, "..", "build", "torvak"))
    with tempfile.TemporaryDirectory() as directory:
        use, _ = idle_cpu(binary, directory, [])  # the harness picks SDL's dummy driver
        print(f"idle CPU in the main menu over 10 s with sound (dummy driver): {use.describe()}")
        delays, arrivals = beep_after_silence(binary, directory)
        print(f"refused key after 10 s of silence to the first audible sample (disk driver): "
              f"median {statistics.median(delays):.1f} ms, max {max(delays):.1f} ms "
              f"({len(delays)} samples: {', '.join(f'{d:.1f}' for d in delays)}); "
              f"to its arrival in the file: median {statistics.median(arrivals):.1f} ms, "
              f"max {max(arrivals):.1f} ms")
        back, ended = exit_with_hung_server(binary, directory)
        print(f"key 9 with a hung sound server: terminal given back after median "
              f"{statistics.median(back):.1f} ms (max {max(back):.1f}), program ended after median "
              f"{statistics.median(ended):.1f} ms (max {max(ended):.1f})")


if __name__ == "__main__":
    main()
