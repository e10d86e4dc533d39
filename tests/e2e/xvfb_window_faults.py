#!/usr/bin/env python3
"""The real window under a virtual X server when it is treated roughly:

- resized to 1 x 1 and back, full screen toggled 50 times (Alt+Enter and F11), a burst of 500
  keys, Ctrl, Alt and Super with a digit: the program lives on, refuses what it must and shows
  the menu as stored afterwards, and "9" still ends it with status 0;
- SIGTERM while the window waits at the menu ends the program by that signal at once;
- the X server killed under a running game: the program ends by SIGHUP at once, as when a
  terminal hangs up, and TORVAK.HS is left whole.

    python3 tests/e2e/xvfb_window_faults.py build/torvak

Needs Xvfb (xvfb), xdotool and ImageMagick's import and convert.
"""

import os
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xvfb_window as xw  # noqa: E402

# Where a fault would hang, the program is given this long to end.
END_LIMIT = 5.0


def record(name, score):
    return name.ljust(15, b" ")[:15] + score.to_bytes(4, "little", signed=True)


HIGH_SCORES = b"".join(record(name, score) for name, score in
                       ((b"Renee", 412), (b"Bram", 398), (b"Ilse", 377), (b"Joost", 351),
                        (b"Mia", 320), (b"Sem", 299)))


def start_game(program, folder, *arguments):
    game = subprocess.Popen([program, "--mute", "--scale", "whole", *arguments], cwd=folder,
                            env=xw.ENV, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                            stderr=subprocess.PIPE)
    window = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "^TORVAK$"],
                            check=True, capture_output=True, text=True, env=xw.ENV,
                            timeout=20).stdout.split()[0]
    focus(window)
    return game, window


def focus(window):
    subprocess.run(["xdotool", "windowfocus", "--sync", window], env=xw.ENV, check=False,
                   timeout=10)


def keys(*names, delay=20):
    subprocess.run(["xdotool", "key", "--delay", str(delay), *names], check=True, env=xw.ENV,
                   timeout=60)


def ended_within(game, seconds):
    """The exit status, or None if the program still runs after `seconds`."""
    try:
        return game.wait(timeout=seconds)
    except subprocess.TimeoutExpired:
        game.kill()
        game.wait()
        return None


class Checks:
    def __init__(self, golden):
        self.golden = golden
        self.failures = []

    def fail(self, what):
        self.failures.append(what)

    def differing(self, window):
        return xw.differing_pixels(xw.window_as_vga(window)[0], self.golden)

    def shows_menu(self, window, what):
        """The window, brought to 720 x 540, shows the stored title screen. It passes through
        another size first: without a window manager, SDL keeps the full-screen size as the
        window's after full screen ends, and only a size the server does not have yet brings a
        ConfigureNotify that puts it right. Full-screen changes still on their way may undo
        that, so it is done again until the picture is right."""
        def resized_and_right():
            for size in (("800", "600"), ("720", "540")):
                subprocess.run(["xdotool", "windowsize", "--sync", window, *size], env=xw.ENV,
                               check=False, timeout=10)
            time.sleep(0.2)
            return self.differing(window) == 0

        try:
            xw.wait_for(resized_and_right, what)
            return True
        except AssertionError:
            self.fail(f"{what}: the menu is not as stored ({self.differing(window)} pixels "
                      f"differ, window {xw.window_geometry(window)})")
            return False

    def stays_menu(self, window, what, seconds=0.7):
        time.sleep(seconds)
        if self.differing(window) != 0:
            self.fail(f"{what}: the screen changed")

    def alive(self, game, what):
        if game.poll() is not None:
            self.fail(f"{what}: the program ended with status {game.returncode}; stderr: "
                      f"{game.stderr.read().decode(errors='replace')}")
            return False
        return True

    def rough_handling(self, program, folder):
        game, window = start_game(program, folder)
        try:
            if not self.shows_menu(window, "at the start"):
                return
            subprocess.run(["xdotool", "windowsize", "--sync", window, "1", "1"], env=xw.ENV,
                           check=False, timeout=10)
            time.sleep(0.5)
            if not self.alive(game, "resized to 1 x 1") or not self.shows_menu(
                    window, "resized from 1 x 1 to 720 x 540"):
                return

            for chord in ("ctrl+2", "alt+2", "super+2", "ctrl+alt+2", "ctrl+c", "alt+F4"):
                keys(chord)
                self.stays_menu(window, chord, seconds=0.3)
            if not self.alive(game, "keys with Ctrl, Alt and Super"):
                return

            keys(*(["x"] * 500), delay=1)
            if not self.alive(game, "500 keys"):
                return
            # The type-ahead buffer holds 15 keys and drops what comes while it is full, so "2"
            # is pressed again until the refused keys are worked off.
            def instructions_shown():
                if self.differing(window) == 0:
                    keys("2")
                    time.sleep(0.2)
                return self.differing(window) > 1000

            try:
                xw.wait_for(instructions_shown, "the instructions after 500 keys")
            except AssertionError as failure:
                self.fail(str(failure))
                return
            keys("Escape")
            if not self.shows_menu(window, "Esc after 500 keys and the instructions"):
                return

            # Last, as nothing tells from outside when the program has worked them all off.
            keys(*(["alt+Return", "F11"] * 25), delay=40)
            time.sleep(0.5)
            if not self.alive(game, "full screen toggled 50 times"):
                return
            focus(window)
            if not self.shows_menu(window, "after full screen toggled 50 times"):
                return
            keys("9")
            status = ended_within(game, END_LIMIT)
            if status != 0:
                self.fail(f"9 after rough handling: status {status}")
        finally:
            if game.poll() is None:
                game.kill()
                game.wait()

    def signal_at_the_menu(self, program, folder):
        game, window = start_game(program, folder)
        if not self.shows_menu(window, "before SIGTERM"):
            game.kill()
            game.wait()
            return
        game.send_signal(signal.SIGTERM)
        status = ended_within(game, END_LIMIT)
        if status != -signal.SIGTERM:
            self.fail(f"SIGTERM at the menu: status {status}, not ended by the signal within "
                      f"{END_LIMIT} s")

    def display_lost_during_a_game(self, program):
        server, display = xw.start_x_server()
        xw.ENV["DISPLAY"] = display
        with tempfile.TemporaryDirectory() as folder:
            scores = os.path.join(folder, "TORVAK.HS")
            with open(scores, "wb") as file:
                file.write(HIGH_SCORES)
            game = None
            enters = None
            try:
                game, _ = start_game(program, folder, "--seed", "11", "--speed", "1000")
                keys("1", "1", "Return", delay=200)
                enters = subprocess.Popen(["xdotool", "key", "--delay", "30", "--repeat", "200",
                                           "Return"], env=xw.ENV, stdout=subprocess.DEVNULL,
                                          stderr=subprocess.DEVNULL)
                time.sleep(1.5)
                if not self.alive(game, "playing before the display goes away"):
                    return
            finally:
                server.kill()
                server.wait()
                if enters:
                    enters.kill()
                    enters.wait()
            status = ended_within(game, END_LIMIT)
            if status != -signal.SIGHUP:
                self.fail(f"display gone: status {status}, not ended by SIGHUP within "
                          f"{END_LIMIT} s; stderr: {game.stderr.read().decode(errors='replace')}")
            with open(scores, "rb") as file:
                if file.read() != HIGH_SCORES:
                    self.fail("display gone: TORVAK.HS changed")


def main():
    program = os.path.abspath(sys.argv[1])
    checks = Checks(xw.rgb_pixels(["convert", xw.GOLDEN], xw.VGA_WIDTH, xw.VGA_HEIGHT))
    server, display = xw.start_x_server()
    xw.ENV.update(DISPLAY=display, SDL_AUDIODRIVER="dummy")
    xw.ENV.pop("WAYLAND_DISPLAY", None)
    try:
        with tempfile.TemporaryDirectory() as folder:
            checks.rough_handling(program, folder)
            checks.signal_at_the_menu(program, folder)
    finally:
        server.terminate()
        server.wait()
    checks.display_lost_during_a_game(program)
    if checks.failures:
        print("\n".join(checks.failures))
        sys.exit(1)
    print("window under Xvfb: 1 x 1, full screen 50 times, modifiers, 500 keys, SIGTERM, the "
          "display gone: ok")


if __name__ == "__main__":
    main()
