#!/usr/bin/env python3
"""Writes src/console/vga/vga_font_data.cpp, the 8 x 16 glyphs of the VGA text screen.

    python3 tools/make_vga_font.py [OUTPUT.cpp]

The glyphs come from Debian's console-setup-linux package, whose VGA fonts are built from
u_vga16.bdf (an X11-style permissive licence) and the public-domain legacy16 fonts:
Uni2-VGA16.psf.gz first, then FullGreek-VGA16.psf.gz of the same package for the characters
Uni2 lacks or only stands in for with another character's glyph (it shows the double box lines
with the single ones, and the triangles with the arrows). The two right and left triangles that
neither has are drawn below. Each code-page-437 byte takes the glyph of the character
src/console/cp437.cpp shows it as, so the window and the terminal agree.

Only this script needs the package (apt-get install console-setup-linux); the build uses the
generated file, whose header quotes the fonts' licence from the package's copyright files.
"""

import gzip
import os
import re
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
FONT_FOLDER = "/usr/share/consolefonts"
FONTS = ("Uni2-VGA16.psf.gz", "FullGreek-VGA16.psf.gz")
COPYRIGHT = "/usr/share/doc/console-setup-linux/copyright"
FONT_COPYRIGHT = "/usr/share/doc/console-setup-linux/copyright.fonts.gz"
DEFAULT_OUTPUT = os.path.join(ROOT, "src", "console", "vga", "vga_font_data.cpp")

# Drawn here: the same size as the fonts' up and down triangles, turned on their side.
DRAWN = {
    0x25BA: """
        ........
        ........
        ........
        ........
        ##......
        ####....
        ######..
        #######.
        ######..
        ####....
        ##......
        ........
        ........
        ........
        ........
        ........""",
    0x25C4: """
        ........
        ........
        ........
        ........
        .....##.
        ...####.
        .######.
        #######.
        .######.
        ...####.
        .....##.
        ........
        ........
        ........
        ........
        ........""",
}


def drawn_glyph(picture):
    rows = picture.split()
    if len(rows) != 16 or any(len(row) != 8 or set(row) - {".", "#"} for row in rows):
        sys.exit("a drawn glyph must be 16 rows of 8 '.' or '#'")
    return bytes(int(row.replace(".", "0").replace("#", "1"), 2) for row in rows)


def read_psf(path):
    """Glyph bitmaps and a code point -> glyph index table of a PSF1 or PSF2 font, keeping only
    the first code point listed for each glyph: the others only borrow it."""
    data = gzip.open(path).read()
    mapping, named = {}, set()
    if data[:2] == b"\x36\x04":
        mode, height = data[2], data[3]
        count = 512 if mode & 1 else 256
        glyphs = [data[4 + i * height:4 + (i + 1) * height] for i in range(count)]
        position, glyph = 4 + count * height, 0
        while mode & 2 and position + 1 < len(data) and glyph < count:
            (code,) = struct.unpack_from("<H", data, position)
            position += 2
            if code == 0xFFFF:
                glyph += 1
            elif code != 0xFFFE and glyph not in named:
                mapping.setdefault(code, glyph)
                named.add(glyph)
        return glyphs, mapping, 8, height
    magic, _, header, flags, count, size, height, width = struct.unpack_from("<8I", data)
    if magic != 0x864AB572:
        sys.exit(f"{path}: not a PSF font")
    glyphs = [data[header + i * size:header + (i + 1) * size] for i in range(count)]
    position, glyph = header + count * size, 0
    while flags & 1 and position < len(data) and glyph < count:
        byte = data[position]
        if byte == 0xFF:
            glyph += 1
            position += 1
        elif byte == 0xFE:
            position += 1
        else:
            length = 1 if byte < 0x80 else 2 if byte < 0xE0 else 3 if byte < 0xF0 else 4
            if glyph not in named:
                mapping.setdefault(ord(data[position:position + length].decode("utf-8")), glyph)
                named.add(glyph)
            position += length
    return glyphs, mapping, width, height


def cp437_table():
    source = open(os.path.join(ROOT, "src", "console", "cp437.cpp"), encoding="utf-8").read()
    body = source.split("kCp437 = {", 1)[1].split("};", 1)[0]
    table = [int(value, 16) for value in re.findall(r"0x([0-9A-Fa-f]{4})", body)]
    if len(table) != 256:
        sys.exit("cp437.cpp: expected 256 entries")
    return table


def own_glyphs(path, table):
    """The glyphs a font has for the table's characters, not counting those it lends to them."""
    glyphs, mapping, width, height = read_psf(path)
    if (width, height) != (8, 16):
        sys.exit(f"{path}: glyphs are {width} x {height}, not 8 x 16")
    return {code: glyphs[mapping[code]] for code in table if code in mapping}


def licence_lines():
    """The package's words on its fonts: the general statement, u_vga16.bdf's licence and the
    legacy fonts' status, quoted from its copyright files."""
    general = open(COPYRIGHT, encoding="utf-8").read()
    statement = "All console fonts are public domain by nature."
    if statement not in general:
        sys.exit(f"{COPYRIGHT}: the fonts' statement has changed; read it again")
    sections = re.split(r"\n(?===)", gzip.open(FONT_COPYRIGHT).read().decode("utf-8"))
    wanted = [section.strip() for section in sections
              if section.startswith("== u_vga16.bdf") or "legacy16a.bdf" in section]
    if len(wanted) != 2:
        sys.exit(f"{FONT_COPYRIGHT}: the sections of u_vga16.bdf and the legacy fonts not found")
    lines = [statement, ""]
    for section in wanted:
        lines += section.splitlines() + [""]
    return [f"//   {line}".rstrip() for line in lines[:-1]]


def main():
    output = sys.argv[1] if len(sys.argv) > 1 else DEFAULT_OUTPUT
    table = cp437_table()
    sources = [(name, own_glyphs(os.path.join(FONT_FOLDER, name), table)) for name in FONTS]
    sources.append(("drawn", {code: drawn_glyph(picture) for code, picture in DRAWN.items()}))

    rows, taken = [], {}
    for byte, code in enumerate(table):
        if code in (0x0020, 0x00A0):
            glyph, source = bytes(16), FONTS[0]
        else:
            found = [(name, glyphs[code]) for name, glyphs in sources if code in glyphs]
            if not found:
                sys.exit(f"no glyph for CP437 {byte:#04x} (U+{code:04X})")
            source, glyph = found[0]
        taken.setdefault(source, []).append(byte)
        values = ", ".join(f"0x{row:02X}" for row in glyph)
        note = "" if source == FONTS[0] else f" {source.split('.')[0]}"
        rows.append(f"    {{{values}}},  // {byte:#04x} U+{code:04X}{note}")

    lines = [
        "// Generated by tools/make_vga_font.py; do not edit, run the script again.",
        "//",
        f"// The glyphs come from Debian's console-setup-linux package: {FONTS[0]}, and",
        f"// {FONTS[1]} for the {len(taken.get(FONTS[1], []))} characters the first lacks or "
        "shows with another",
        "// character's glyph (marked below). The right and left triangles (0x10, 0x11) that "
        "neither has",
        "// were drawn for this program. The package's copyright files say of its fonts:",
        "//",
        *licence_lines(),
        "#include \"console/vga/vga_font.h\"",
        "",
        "// clang-format off",
        "namespace torvak {",
        "",
        "const VgaFont kVgaFont = {{",
        *rows,
        "}};",
        "// clang-format on",
        "",
        "}  // namespace torvak",
        "",
    ]
    with open(output, "w", encoding="utf-8") as out:
        out.write("\n".join(lines))


if __name__ == "__main__":
    main()
