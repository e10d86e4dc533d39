#!/usr/bin/env python3
"""A picture of the game screen for the README.

    python3 tools/screenshot.py [build/torvak [docs/torvak.png]]

Plays the start of a two-player game with a fixed seed on a pseudo-terminal (xterm-256color,
emulated by pyte) and draws pyte's screen, every cell with its colours and boldness, into a PNG.
Needs a Python with pyte and Pillow (Debian: python3-pyte, python3-pil) and the DejaVu Sans Mono
font (fonts-dejavu-core).
"""

import os
import sys
import tempfile

from PIL import Image, ImageDraw, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))
from terminal_harness import ENTER, Torvak  # noqa: E402

SEED = "4"
NAMES = ("Renée", "Bram")
FONT_DIRECTORY = "/usr/share/fonts/truetype/dejavu"
FONT_SIZE = 16
MARGIN = 8  # pixels of black around the screen, as a monitor's border

# pyte names the eight basic colours; the 256-colour ones come as hex.
NAMED_COLOURS = {"black": "000000", "red": "aa0000", "green": "00aa00", "brown": "aa5500",
                 "blue": "0000aa", "magenta": "aa00aa", "cyan": "00aaaa", "white": "aaaaaa"}
DEFAULT_FOREGROUND = "aaaaaa"
DEFAULT_BACKGROUND = "000000"
PIP = "■"


def rgb(colour, default):
    colour = NAMED_COLOURS.get(colour, default if colour == "default" else colour)
    return tuple(int(colour[i:i + 2], 16) for i in (0, 2, 4))


def die_value(torvak, die):
    left = 15 * (die - 1) + 6
    return sum(torvak.text(row, left, 9).count(PIP) for row in (21, 22, 23))


def wait_and_press(torvak, row, column, text, key):
    torvak.wait_for_text(row, column, text)
    torvak.settle()  # the program waits for the key now
    torvak.send(key)


def hold_the_commonest_value(torvak):
    values = [die_value(torvak, die) for die in range(1, 6)]
    commonest = max(range(1, 7), key=values.count)
    for die, value in enumerate(values, start=1):
        if value == commonest:
            torvak.send(str(die).encode())
            torvak.wait_for_text(18, 15 * (die - 1) + 9, "Vast")


def play_into_a_game(torvak):
    wait_and_press(torvak, 20, 30, "Kies een mogelijkheid", b"1")
    wait_and_press(torvak, 20, 30, "Kies het aantal spelers", b"2")
    for player, name in enumerate(NAMES, start=1):
        wait_and_press(torvak, 2 * player + 11, 20, f"Speler {player}, wat is Uw naam?",
                       name.encode() + ENTER)
    # The first player's whole turn: hold what agrees, then throw on.
    wait_and_press(torvak, 14, 54, "   [Enter] = Gooien", ENTER)
    for throw in range(1, 5):
        torvak.wait_for_text(13, 54, "   [1]-[5] = Vast")
        torvak.wait_for_text(25, 15 * throw - 6, " * ")
        torvak.settle()
        if throw == 1:
            hold_the_commonest_value(torvak)
        torvak.send(ENTER)
    wait_and_press(torvak, 13, 56, "Druk op een toets", ENTER)
    # The second player: two throws, some dice held.
    torvak.wait_for_text(12, 64 - len(NAMES[1]) // 2, NAMES[1])
    wait_and_press(torvak, 14, 54, "   [Enter] = Gooien", ENTER)
    torvak.wait_for_text(13, 54, "   [1]-[5] = Vast")
    torvak.settle()
    hold_the_commonest_value(torvak)
    torvak.send(ENTER)
    torvak.wait_for_text(25, 24, " * ")
    torvak.wait_for_text(13, 54, "   [1]-[5] = Vast")
    torvak.settle()


def render(screen, path):
    regular = ImageFont.truetype(os.path.join(FONT_DIRECTORY, "DejaVuSansMono.ttf"), FONT_SIZE)
    bold = ImageFont.truetype(os.path.join(FONT_DIRECTORY, "DejaVuSansMono-Bold.ttf"), FONT_SIZE)
    ascent, descent = regular.getmetrics()
    width, height = round(regular.getlength("M")), ascent + descent
    image = Image.new("RGB", (screen.columns * width + 2 * MARGIN,
                              screen.lines * height + 2 * MARGIN))
    draw = ImageDraw.Draw(image)
    for row in range(screen.lines):
        line = screen.buffer[row]
        for column in range(screen.columns):
            cell = line[column]
            foreground = rgb(cell.fg, DEFAULT_FOREGROUND)
            background = rgb(cell.bg, DEFAULT_BACKGROUND)
            if cell.reverse:
                foreground, background = background, foreground
            x, y = MARGIN + column * width, MARGIN + row * height
            draw.rectangle((x, y, x + width - 1, y + height - 1), fill=background)
            if cell.data.strip():
                draw.text((x, y), cell.data, fill=foreground,
                          font=bold if cell.bold else regular)
    # A few colours keep the file small; the text stays crisp enough at this size.
    image.quantize(colors=48, method=Image.Quantize.MEDIANCUT).save(path, optimize=True)


def main():
    binary = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else
                             os.path.join(ROOT, "build", "torvak"))
    output = sys.argv[2] if len(sys.argv) > 2 else os.path.join(ROOT, "docs", "torvak.png")
    with tempfile.TemporaryDirectory() as directory:
        with Torvak(binary, ("--seed", SEED, "--speed", "20", "--mute"), cwd=directory) as torvak:
            torvak.wait_for_text(20, 30, "Kies een mogelijkheid")
            play_into_a_game(torvak)
            os.makedirs(os.path.dirname(os.path.abspath(output)), exist_ok=True)
            render(torvak.screen, output)
    print(f"{output}: {os.path.getsize(output)} bytes")


if __name__ == "__main__":
    main()
