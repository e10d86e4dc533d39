#!/usr/bin/env python3
"""The real window under a virtual X server: the title screen appears as the stored VGA picture at
the window's scale, "2" shows the instructions, Esc brings the menu back and "9" ends the program
with status 0.

    python3 tests/e2e/xvfb_window.py build/torvak

Needs Xvfb (xvfb), xdotool and ImageMagick's import and convert.
"""

import os
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
GOLDEN = os.path.join(HERE, "..", "console", "vga", "golden", "title_menu.png")
VGA_WIDTH, VGA_HEIGHT = 720, 400


def start_x_server(screen="1024x768x24"):
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", screen,
                               "-nolisten", "tcp"], pass_fds=(write_end,),
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as numbers:
        display = numbers.readline().strip()
    if not display:
        server.kill()
        sys.exit("Xvfb did not start")
    return server, ":" + display


def rgb_pixels(source, width, height):
    """Raw RGB bytes of an image file or an X window ("-window ID" is passed in `source`)."""
    data = subprocess.run(source + ["-depth", "8", "rgb:-"], check=True, capture_output=True,
                          env=ENV).stdout
    if len(data) != width * height * 3:
        raise RuntimeError(f"expected {width} x {height} pixels, got {len(data)} bytes")
    return data


def window_geometry(window):
    out = subprocess.run(["xdotool", "getwindowgeometry", "--shell", window], check=True,
                         capture_output=True, text=True, env=ENV).stdout
    values = dict(line.split("=", 1) for line in out.split())
    return int(values["WIDTH"]), int(values["HEIGHT"])


def window_as_vga(window):
    """The window's picture sampled back to 720 x 400: each VGA pixel read at the centre of the
    area nearest-neighbour scaling gives it (the picture fills a 4:3 window without bars)."""
    width, height = window_geometry(window)
    shot = rgb_pixels(["import", "-window", window], width, height)
    out = bytearray(VGA_WIDTH * VGA_HEIGHT * 3)
    for y in range(VGA_HEIGHT):
        sy = int((y + 0.5) * height / VGA_HEIGHT)
        for x in range(VGA_WIDTH):
            sx = int((x + 0.5) * width / VGA_WIDTH)
            i = (sy * width + sx) * 3
            o = (y * VGA_WIDTH + x) * 3
            out[o:o + 3] = shot[i:i + 3]
    return bytes(out), (width, height)


def differing_pixels(a, b):
    return sum(1 for i in range(0, len(a), 3) if a[i:i + 3] != b[i:i + 3])


def wait_for(predicate, what, timeout=15):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if predicate():
            return
        time.sleep(0.1)
    raise AssertionError(f"timed out waiting for {what}")


def key(name):
    subprocess.run(["xdotool", "key", name], check=True, env=ENV)


def main():
    program = os.path.abspath(sys.argv[1])
    golden = rgb_pixels(["convert", GOLDEN], VGA_WIDTH, VGA_HEIGHT)
    server, display = start_x_server()
    ENV.update(DISPLAY=display, SDL_AUDIODRIVER="dummy")
    ENV.pop("WAYLAND_DISPLAY", None)
    failures = []
    try:
        with tempfile.TemporaryDirectory() as folder:
            # Neither standard input nor output is a terminal, a display is there: the window.
            game = subprocess.Popen([program, "--mute", "--scale", "whole"], cwd=folder, env=ENV,
                                    stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                    stderr=subprocess.PIPE)
            window = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name",
                                     "^TORVAK$"], check=True, capture_output=True, text=True,
                                    env=ENV, timeout=20).stdout.split()[0]
            subprocess.run(["xdotool", "windowfocus", "--sync", window], env=ENV, check=False)

            state = {}

            def shows_title():
                state["picture"], state["size"] = window_as_vga(window)
                state["diff"] = differing_pixels(state["picture"], golden)
                return state["diff"] == 0

            try:
                wait_for(shows_title, "the title screen with the menu")
            except AssertionError:
                failures.append(f"title screen: {state.get('diff')} pixels differ at window size "
                                f"{state.get('size')}")
            width, height = state["size"]
            if abs(width / height - 4 / 3) > 0.01:
                failures.append(f"window {width} x {height} is not 4:3")

            key("2")
            wait_for(lambda: differing_pixels(window_as_vga(window)[0], golden) > 1000,
                     "the instructions")
            key("Escape")
            try:
                wait_for(shows_title, "the menu again after Esc")
            except AssertionError:
                failures.append(f"after Esc: {state.get('diff')} pixels differ from the title")
            key("9")
            try:
                status = game.wait(timeout=10)
            except subprocess.TimeoutExpired:
                game.kill()
                status = "still running"
            if status != 0:
                failures.append(f"exit status after 9: {status}; stderr: "
                                f"{game.stderr.read().decode(errors='replace')}")
    finally:
        server.terminate()
        server.wait()
    if failures:
        print("\n".join(failures))
        sys.exit(1)
    print("window under Xvfb: title, instructions, Esc, 9: ok")


ENV = dict(os.environ)

if __name__ == "__main__":
    main()
