"""The template po/torvak.pot: made by xgettext from the marked sources, each entry noting its field."""

import os
import re
import subprocess
import sys
import tempfile

from catalogue import Failure
from catalogue.marks import KEYWORDS, PAGE_KEYWORDS, is_page_script
from catalogue.po_files import read_po

def run_xgettext(xgettext, root, potfiles):
    """The template of the program's sources (C++) and the page's scripts, in that order."""
    groups = [("C++", KEYWORDS, [p for p in potfiles if not is_page_script(p)]),
              ("JavaScript", PAGE_KEYWORDS, [p for p in potfiles if is_page_script(p)])]
    with tempfile.TemporaryDirectory() as scratch:
        pot = os.path.join(scratch, "torvak.pot")
        for language, keywords, files in groups:
            if not files:
                continue
            listed = os.path.join(scratch, "files")
            with open(listed, "w", encoding="utf-8") as out:
                out.write("\n".join(files) + "\n")
            command = [xgettext, f"--language={language}", "--from-code=UTF-8", "--keyword",
                       *[f"--keyword={k}" for k in keywords],
                       "--add-comments=TRANSLATORS:", "--add-location=file",
                       "--package-name=TORVAK", "--msgid-bugs-address=",
                       f"--directory={root}", f"--files-from={listed}", f"--output={pot}"]
            if os.path.exists(pot):
                command.append("--join-existing")
            done = subprocess.run(command, capture_output=True, text=True)
            if done.returncode != 0:
                raise Failure("xgettext failed:\n" + done.stderr)
        if not os.path.exists(pot):
            return ""
        with open(pot, encoding="utf-8") as made:
            return made.read()


def field_comments(f):
    if f.is_key:
        return [f"#. One capital letter: the key for this answer on the screen \"{f.context}\". "
                "It must differ from the other keys there."]
    if not f.in_program:
        lines = ["#. A text of the browser page around the game: no field; any character but a control character."]
        lines += [f"#. {{{n}}} is a value." for n in range(1, len(f.value_widths) + 1)]
        return lines
    where = "on the screen, in code page 437" if f.on_screen else "outside the screen"
    lines = [f"#. At most {f.width} columns {where}."]
    for n, width in enumerate(f.value_widths, 1):
        lines.append(f"#. {{{n}}} is a value of up to {width} column{'s' if width != 1 else ''}.")
    return lines


def annotated_template(pot_text, fields):
    blocks = pot_text.strip("\n").split("\n\n") if pot_text.strip() else []
    out = []
    for block in blocks:
        entries = read_po("template", block)
        if not entries or (entries[0].msgid == "" and entries[0].context == ""):
            out.append(block)
            continue
        f = fields[(entries[0].context, entries[0].msgid)]
        lines = block.split("\n")
        at = 0
        while at < len(lines) and lines[at].startswith("#."):
            at += 1
        out.append("\n".join(lines[:at] + field_comments(f) + lines[at:]))
    return with_own_title("\n\n".join(out) + "\n")


def with_own_title(text):
    return text.replace("# SOME DESCRIPTIVE TITLE.\n",
                        "# The texts of TORVAK to translate, made from the sources by the build.\n", 1)


def without_date(text):
    return re.sub(r'"POT-Creation-Date: [^"]*"\n', "", text)


def keep_template_current(path, text):
    try:
        with open(path, encoding="utf-8") as old:
            if without_date(old.read()) == without_date(text):
                return
    except FileNotFoundError:
        pass
    write_if_changed(path, text)
    print(f"{path}: brought up to date with the sources", file=sys.stderr)


def write_if_changed(path, text):
    try:
        with open(path, encoding="utf-8") as old:
            if old.read() == text:
                return
    except FileNotFoundError:
        pass
    scratch = path + ".new"
    with open(scratch, "w", encoding="utf-8") as out:
        out.write(text)
    os.replace(scratch, path)
