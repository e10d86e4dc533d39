#!/usr/bin/env python3
"""The window's picture fills it and stays sharp, under a virtual X server with a window manager
(openbox, so that full screen, maximising and the smallest size are what a desktop gives):

- at the window's first size (720 x 540), full screen on a 1920 x 1080 screen (1440 x 1080
  between black bars) and maximised on a 1280 x 1024 screen (1280 x 960): the centre pixel of
  every cell has the colour that area-weighted resampling of the rasteriser's picture gives it
  there, and everything beside the picture is black;
- shrunk to 200 x 150, the window keeps its smallest size, 360 x 270, and shows there the
  resampled picture pixel for pixel, so no column of a letter is dropped.

    python3 tests/e2e/xvfb_window_fill.py build/torvak

Needs Xvfb (xvfb), openbox, xdotool and ImageMagick's import and convert.
"""

import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xvfb_window as xw  # noqa: E402

VGA_WIDTH, VGA_HEIGHT = xw.VGA_WIDTH, xw.VGA_HEIGHT
SMALLEST = (360, 270)
# The window manager's own key for maximising, in a configuration of the test's own.
MAXIMISE_KEY = "ctrl+alt+m"
OPENBOX_CONFIG = """<?xml version="1.0"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <keyboard>
    <keybind key="C-A-m"><action name="ToggleMaximize"/></keybind>
  </keyboard>
</openbox_config>
"""


def fill_rect(width, height):
    """The largest 4:3 rectangle in width x height, centred: (x, y, w, h)."""
    if width * 3 <= height * 4:
        w, h = width, width * 3 // 4
    else:
        w, h = height * 4 // 3, height
    return (width - w) // 2, (height - h) // 2, w, h


def area_weights(source, output):
    """For each output pixel along an axis: its first source pixel and the overlap of its
    footprint with each source pixel from there, in units of 1 / output of a source pixel."""
    samples = []
    for i in range(output):
        begin, end = i * source, (i + 1) * source
        first = begin // output
        weights = []
        s = first
        while s * output < end:
            weights.append(min(end, (s + 1) * output) - max(begin, s * output))
            s += 1
        samples.append((first, weights))
    return samples


class Resampled:
    """The VGA picture as area-weighted resampling shows it at w x h."""

    def __init__(self, vga, w, h):
        self.vga = vga
        self.columns = area_weights(VGA_WIDTH, w)
        self.rows = area_weights(VGA_HEIGHT, h)

    def pixel(self, x, y):
        total = VGA_WIDTH * VGA_HEIGHT
        sums = [0, 0, 0]
        first_row, row_weights = self.rows[y]
        first_column, column_weights = self.columns[x]
        for j, wy in enumerate(row_weights):
            for i, wx in enumerate(column_weights):
                at = ((first_row + j) * VGA_WIDTH + first_column + i) * 3
                for c in range(3):
                    sums[c] += wy * wx * self.vga[at + c]
        return bytes((s + total // 2) // total for s in sums)


def cell_centres(w, h):
    """(row, column, x, y) of the window pixel under each cell's centre, inside the picture."""
    for row in range(25):
        for column in range(80):
            x = (18 * column + 9) * w // (2 * VGA_WIDTH)
            yield row, column, x, (16 * row + 8) * h // VGA_HEIGHT


def shot(window):
    """The window's pixels and size; none while it changes size under the shot."""
    width, height = xw.window_geometry(window)
    try:
        return xw.rgb_pixels(["import", "-window", window], width, height), (width, height)
    except (RuntimeError, subprocess.CalledProcessError):
        return None, (width, height)


def bytes_beside(pixels, size, rect):
    """How many colour bytes around the picture are not 0 (black)."""
    width, height = size
    x, y, w, h = rect
    count = 0
    for row in range(height):
        line = pixels[row * width * 3:(row + 1) * width * 3]
        beside = line[:x * 3] + line[(x + w) * 3:] if y <= row < y + h else line
        count += len(beside) - beside.count(0)
    return count


class Checks:
    def __init__(self, program, vga):
        self.program = program
        self.vga = vga
        self.failures = []

    def fail(self, what):
        self.failures.append(what)

    def picture_as_resampled(self, window, what, expected_rect=None, every_pixel=False):
        """Waits until the window's picture has the fill size and the resampled colours."""
        state = {}

        def right():
            pixels, size = shot(window)
            rect = fill_rect(*size)
            state.update(size=size, rect=rect, wrong=[])
            if pixels is None or (expected_rect and rect != expected_rect):
                return False
            x0, y0, w, h = rect
            resampled = Resampled(self.vga, w, h)
            if every_pixel:
                places = ((None, None, x, y) for y in range(h) for x in range(w))
            else:
                places = cell_centres(w, h)
            for row, column, x, y in places:
                at = ((y0 + y) * size[0] + x0 + x) * 3
                if pixels[at:at + 3] != resampled.pixel(x, y):
                    state["wrong"].append((row, column, x, y))
            state["outside"] = bytes_beside(pixels, size, rect)
            return not state["wrong"] and state["outside"] == 0

        try:
            xw.wait_for(right, what, timeout=10)
            print(f"{what}: window {state['size']}, picture {state['rect']}: ok")
        except AssertionError:
            self.fail(f"{what}: window {state.get('size')}, picture {state.get('rect')} "
                      f"(expected {expected_rect}): {len(state.get('wrong', []))} pixels differ "
                      f"from the resampled picture (first {state.get('wrong', [])[:3]}), "
                      f"{state.get('outside')} bytes beside it not black")

    def on_screen(self, screen, steps):
        server, display = xw.start_x_server(screen)
        xw.ENV.update(DISPLAY=display, SDL_AUDIODRIVER="dummy")
        xw.ENV.pop("WAYLAND_DISPLAY", None)
        xw.ENV.pop("SDL_VIDEODRIVER", None)
        game = manager = None
        try:
            with tempfile.TemporaryDirectory() as folder:
                manager = start_window_manager(folder, xw.ENV)
                game = subprocess.Popen([self.program, "--mute", "--window"], cwd=folder,
                                        env=xw.ENV, stdin=subprocess.DEVNULL,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
                window = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name",
                                         "^TORVAK$"], check=True, capture_output=True, text=True,
                                        env=xw.ENV, timeout=20).stdout.split()[0]
                subprocess.run(["xdotool", "windowfocus", "--sync", window], env=xw.ENV,
                               check=False, timeout=10)
                steps(window)
                xw.key("9")
                status = game.wait(timeout=10)
                if status != 0:
                    self.fail(f"{screen}: status {status} after 9")
        finally:
            for process in (game, manager):
                if process and process.poll() is None:
                    process.kill()
                    process.wait()
            server.terminate()
            server.wait()

    def wide_screen(self, window):
        self.picture_as_resampled(window, "first size", (0, 0, 720, 540))
        xw.key("F11")
        self.picture_as_resampled(window, "full screen at 1920 x 1080", (240, 0, 1440, 1080))
        xw.key("F11")
        self.picture_as_resampled(window, "out of full screen", (0, 0, 720, 540))

    def square_screen(self, window):
        xw.key(MAXIMISE_KEY)
        # What the window manager leaves below its title bar.
        self.picture_as_resampled(window, "maximised at 1280 x 1024", None)
        width, height = xw.window_geometry(window)
        if fill_rect(width, height)[2:] != (1280, 960):
            self.fail(f"maximised: window {width} x {height} does not show 1280 x 960")
        xw.key(MAXIMISE_KEY)
        subprocess.run(["xdotool", "windowsize", "--sync", window, "200", "150"], env=xw.ENV,
                       check=False, timeout=10)
        time.sleep(0.3)
        size = xw.window_geometry(window)
        if size != SMALLEST:
            self.fail(f"shrunk to 200 x 150: the window is {size}, not {SMALLEST}")
        self.picture_as_resampled(window, "smallest size, every pixel", (0, 0) + SMALLEST,
                                  every_pixel=True)


def start_window_manager(folder, env):
    config = os.path.join(folder, "openbox.xml")
    ready = os.path.join(folder, "window-manager-ready")
    with open(config, "w") as out:
        out.write(OPENBOX_CONFIG)
    manager = subprocess.Popen(["openbox", "--sm-disable", "--config-file", config, "--startup",
                                f"touch {ready}"], env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    xw.wait_for(lambda: os.path.exists(ready), "the window manager")
    return manager


def main():
    program = os.path.abspath(sys.argv[1])
    checks = Checks(program, xw.rgb_pixels(["convert", xw.GOLDEN], VGA_WIDTH, VGA_HEIGHT))
    checks.on_screen("1920x1080x24", checks.wide_screen)
    checks.on_screen("1280x1024x24", checks.square_screen)
    if checks.failures:
        print("\n".join(checks.failures))
        sys.exit(1)
    print("window filled at its first size, full screen, maximised and its smallest size: ok")


if __name__ == "__main__":
    main()
