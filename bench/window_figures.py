#!/usr/bin/env python3
"""CPU and memory of the window, measured from outside on the real program:

    python3 bench/window_figures.py build/torvak [SECONDS]

- CPU while the window waits at the main menu, under a virtual X server (Xvfb) and under SDL's
  dummy video driver;
- CPU while the name editor's cursor blinks (a redraw every 8 frames of 70 Hz), under Xvfb;
- peak memory (VmHWM) of the program with the window open;
and, from build/bench/window/ (the program in-process on the window front end), under Xvfb and
the dummy driver:
- CPU during the game's strike blink and full-card flash (window_animation_cpu);
- key event to presented frame (window_key_latency);
and how soon the program ends after SIGTERM at the menu and after its X server is killed, and
how soon --window gives up without a display;
and full screen on a 1920 x 1080 screen (Xvfb with openbox, which makes full screen what a
desktop makes it), with the picture filled (1440 x 1080) and in whole steps:
- CPU while the name editor's cursor blinks;
- key event to presented frame (window_key_latency full-screen).
Needs Xvfb, xdotool and openbox.
"""

import os
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))
from xvfb_window import start_x_server  # noqa: E402
from xvfb_window_fill import start_window_manager  # noqa: E402


def cpu_seconds(pid):
    """CPU time of all the program's threads, to the nanosecond (scheduler statistics)."""
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/schedstat") as stat:
                total += int(stat.read().split()[0])
        except FileNotFoundError:
            pass
    return total / 1e9


def peak_memory_kib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


def cpu_share(pid, seconds):
    before, start = cpu_seconds(pid), time.monotonic()
    time.sleep(seconds)
    return 100 * (cpu_seconds(pid) - before) / (time.monotonic() - start)


def start_game(program, env, folder, *arguments):
    return subprocess.Popen([program, "--window", "--mute", *arguments], cwd=folder, env=env,
                            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)


def stop(game):
    game.terminate()
    game.wait(timeout=10)


def seconds_to_end(game, act):
    """Seconds from `act` to the program's end, and its status."""
    start = time.monotonic()
    act()
    status = game.wait(timeout=30)
    return time.monotonic() - start, status


def wait_for_window(env):
    window = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "^TORVAK$"],
                            check=True, capture_output=True, text=True, env=env,
                            timeout=20).stdout.split()[0]
    subprocess.run(["xdotool", "windowfocus", "--sync", window], env=env, check=False)


def in_process(program, name, env, *arguments):
    """The output of a figure program of build/bench/window/, indented."""
    binary = os.path.join(os.path.dirname(program), "bench", "window", name)
    out = subprocess.run([binary, *arguments], env=env, capture_output=True, text=True,
                         timeout=300).stdout
    return "".join(f"  {line}\n" for line in out.splitlines())


def full_screen_figures(program, seconds, folder):
    server, display = start_x_server("1920x1080x24")
    manager = None
    try:
        env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy")
        env.pop("WAYLAND_DISPLAY", None)
        env.pop("SDL_VIDEODRIVER", None)
        manager = start_window_manager(folder, env)
        for scale in ("fill", "whole"):
            game = start_game(program, env, folder, "--scale", scale)
            wait_for_window(env)
            for key in ("F11", "1", "1"):
                subprocess.run(["xdotool", "key", key], env=env, check=True)
                time.sleep(0.5)
            time.sleep(2)
            print(f"Xvfb 1920 x 1080, full screen, --scale {scale}, name editor with its blinking "
                  f"cursor, {seconds:.0f} s: {cpu_share(game.pid, seconds):.3f} % of one core")
            stop(game)
        for scale in ("fill", "whole"):
            print(f"Xvfb 1920 x 1080, full screen, --scale {scale}, key to frame:")
            print(in_process(program, "window_key_latency", env, "40", "full-screen", scale),
                  end="")
    finally:
        if manager:
            manager.terminate()
            manager.wait()
        server.terminate()
        server.wait()


def main():
    program = os.path.abspath(sys.argv[1])
    seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 10
    with tempfile.TemporaryDirectory() as folder:
        env = {name: value for name, value in os.environ.items()
               if name not in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER")}
        env.update(SDL_AUDIODRIVER="dummy", XDG_RUNTIME_DIR=folder)
        game = subprocess.Popen([program, "--window", "--mute"], cwd=folder, env=env,
                                stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)
        took, status = seconds_to_end(game, lambda: None)
        print(f"--window without a display to the end: {1000 * took:.0f} ms from the start, "
              f"status {status}")
        env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
        game = start_game(program, env, folder)
        time.sleep(3)
        print(f"dummy driver, main menu, {seconds:.0f} s: {cpu_share(game.pid, seconds):.3f} % "
              "of one core")
        stop(game)
        print("dummy driver, the game's animations:")
        print(in_process(program, "window_animation_cpu", env), end="")
        print("dummy driver, key to frame:")
        print(in_process(program, "window_key_latency", env, "40"), end="")

        server, display = start_x_server()
        try:
            env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy")
            env.pop("WAYLAND_DISPLAY", None)
            game = start_game(program, env, folder)
            wait_for_window(env)
            time.sleep(3)
            print(f"Xvfb, main menu, {seconds:.0f} s: {cpu_share(game.pid, seconds):.3f} % "
                  "of one core")
            for key in ("1", "1"):
                subprocess.run(["xdotool", "key", key], env=env, check=True)
                time.sleep(0.5)
            print(f"Xvfb, name editor with its blinking cursor, {seconds:.0f} s: "
                  f"{cpu_share(game.pid, seconds):.3f} % of one core")
            print(f"peak memory with the window open: {peak_memory_kib(game.pid) / 1024:.1f} MiB")
            stop(game)
            print("Xvfb, the game's animations:")
            print(in_process(program, "window_animation_cpu", env), end="")
            print("Xvfb, key to frame:")
            print(in_process(program, "window_key_latency", env, "40"), end="")
            game = start_game(program, env, folder)
            wait_for_window(env)
            time.sleep(1)
            took, status = seconds_to_end(game, game.terminate)
            print(f"SIGTERM at the menu to the end: {1000 * took:.0f} ms, status {status}")
            game = start_game(program, env, folder)
            wait_for_window(env)
            time.sleep(1)
            took, status = seconds_to_end(game, server.kill)
            print(f"X server killed at the menu to the end: {1000 * took:.0f} ms, status {status}")
        finally:
            server.terminate()
            server.wait()
        full_screen_figures(program, seconds, folder)


if __name__ == "__main__":
    main()
