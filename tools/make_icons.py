#!/usr/bin/env python3
"""The program's icons: one die as the game draws it, a box of 11 x 5 text cells in bright white
on blue with the pips as square blocks, in the sizes a desktop asks for.

    python3 tools/make_icons.py [output-folder]

Writes torvak-<size>.png into packaging/icons/ (or the folder given); the PNGs are committed, so
building needs no Python. Needs Pillow (Debian: python3-pil).

A text cell of the VGA screen is 9 x 16 pixels, shown on a 4:3 monitor, so the 11 x 5 cells of
the die look square: the box fills a square here. Lines and pips keep the glyphs' proportions
(a line is one pixel of the cell, a pip five of its nine columns and seven of its sixteen rows)
but never get thinner than the icon's own pixels allow.
"""

import os
import sys

from PIL import Image, ImageDraw

SIZES = (16, 24, 32, 48, 64, 128, 256)
COLUMNS, ROWS = 11, 5
CELL_WIDTH, CELL_HEIGHT = 9, 16
BLUE = (0x00, 0x00, 0xAA, 0xFF)  # PC colour 1, the dice's background
WHITE = (0xFF, 0xFF, 0xFF, 0xFF)  # PC colour 15, their lines and pips
# The five: pips in the cells the game puts them in (row, column of the 11 x 5 box).
PIPS = ((1, 2), (1, 8), (2, 5), (3, 2), (3, 8))


def span(start, end, least):
    """Whole pixels from start to end (floats), at least `least` of them, centred on the span."""
    first, last = round(start), round(end)
    if last - first < least:
        middle = (start + end) / 2
        first = round(middle - least / 2)
        last = first + least
    return first, last - 1


def draw_die(size):
    image = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    draw = ImageDraw.Draw(image)
    margin = round(size / 32)
    side = size - 2 * margin
    cell_w, cell_h = side / COLUMNS, side / ROWS

    def x(column):
        return margin + column * cell_w

    def y(row):
        return margin + row * cell_h

    draw.rectangle((margin, margin, margin + side - 1, margin + side - 1), fill=BLUE)

    # ┌─┐ │ │ └─┘: single lines through the middle of the outer cells.
    line_w = max(1, round(cell_w / CELL_WIDTH))
    line_h = max(1, round(cell_h / CELL_HEIGHT))
    right = span(x(COLUMNS - 0.5) - line_w / 2, x(COLUMNS - 0.5) + line_w / 2, line_w)
    left = span(x(0.5) - line_w / 2, x(0.5) + line_w / 2, line_w)
    top = span(y(0.5) - line_h / 2, y(0.5) + line_h / 2, line_h)
    bottom = span(y(ROWS - 0.5) - line_h / 2, y(ROWS - 0.5) + line_h / 2, line_h)
    draw.rectangle((left[0], top[0], right[1], top[1]), fill=WHITE)
    draw.rectangle((left[0], bottom[0], right[1], bottom[1]), fill=WHITE)
    draw.rectangle((left[0], top[0], left[1], bottom[1]), fill=WHITE)
    draw.rectangle((right[0], top[0], right[1], bottom[1]), fill=WHITE)

    # ■: columns 1 to 5 of the glyph's nine, rows 5 to 11 of its sixteen.
    least = 1 if size < 24 else 2
    for row, column in PIPS:
        across = span(x(column + 1 / CELL_WIDTH), x(column + 6 / CELL_WIDTH), least)
        down = span(y(row + 5 / CELL_HEIGHT), y(row + 12 / CELL_HEIGHT), least + 1)
        draw.rectangle((across[0], down[0], across[1], down[1]), fill=WHITE)
    return image


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "packaging", "icons")
    os.makedirs(folder, exist_ok=True)
    for size in SIZES:
        draw_die(size).save(os.path.join(folder, f"torvak-{size}.png"), optimize=True)


if __name__ == "__main__":
    main()
