#!/usr/bin/env python3
"""Checks TORVAK's translations and compiles them into the program.

    make_catalogue.py --root DIR --potfiles po/POTFILES.in --linguas po/LINGUAS
                      --template po/torvak.pot --output catalogue.cpp
                      [--sweep src] [--xgettext PATH] [--msgfmt PATH]
                      [--marks-header all_marked_texts.h] [--page-texts torvak-texts.js]

The texts are marked in the sources (paths relative to --root, listed in POTFILES) by three
calls whose numbers are literals:

    screenText(WIDTH, "Dutch text", VALUE_WIDTH...)   a text on the 80 x 25 screen
    outsideText(WIDTH, "Dutch text", VALUE_WIDTH...)  a text shown outside the screen
    screenKey("screen", "J")                          a key letter; msgctxt is the screen

and the browser page's scripts (*.js) by one call, the same placeholders with no field:

    pageText('Dutch text', value...)                  a text of the page around the game

From these marks xgettext makes the template, which is written to --template when it changed
(each entry noting its width); every PO file named in LINGUAS passes msgfmt --check and then the
rules below, and the translations become a C++ table (--output), the page's own a script that
the page loads before its own (--page-texts). A broken rule names the message
id and fails; an untranslated or fuzzy entry is a warning and shows the Dutch text.

Rules for a translation: no wider than its field (a placeholder {n} counts as the width of its
value); exactly the id's placeholders, each once; no control characters; on the screen only
characters of code page 437; every key name in brackets ("[Enter]") and a leading menu digit
("1. ") kept; a key one capital letter that differs from the other keys of its screen; a text
that names keys as "(J/N)" naming the translated ones.
"""

import argparse
import os
import re
import subprocess
import sys

from catalogue import Failure
from catalogue.marks import fields_of, marks_in, read_list, unlisted_marking_files
from catalogue.po_files import header_field, read_po
from catalogue.rules import key_problems, text_problems
from catalogue.table import catalogue_source, marks_header, page_texts_script
from catalogue.template import annotated_template, keep_template_current, run_xgettext, \
    write_if_changed


def check_language(po_path, fields, msgfmt, errors, warnings):
    done = subprocess.run([msgfmt, "--check", "--output-file=/dev/null", po_path],
                          capture_output=True, text=True)
    if done.returncode != 0:
        errors.append(f"{po_path}: msgfmt --check failed:\n{done.stderr.rstrip()}")
        return {}
    entries = read_po(po_path)
    charset = (header_field(entries, "Content-Type") or "").lower()
    if "charset=utf-8" not in charset:
        errors.append(f"{po_path}: the header must say charset=UTF-8")
    translated = {}
    for entry in entries:
        key = (entry.context, entry.msgid)
        if key == ("", ""):
            continue
        where = f"{po_path}:{entry.line}"
        if key not in fields:
            warnings.append(f"{where}: msgid \"{entry.msgid}\" is not in the template; it is not "
                            "used (msgmerge --update drops it)")
            continue
        if entry.has_plural:
            errors.append(f"{where}: msgid \"{entry.msgid}\": the game uses no plural forms")
            continue
        if entry.fuzzy or not entry.msgstr:
            state = "fuzzy" if entry.fuzzy else "untranslated"
            warnings.append(f"{where}: msgid \"{entry.msgid}\" is {state}; it shows in Dutch")
            continue
        for problem in text_problems(entry.msgstr, fields[key], True):
            errors.append(f"{where}: msgid \"{entry.msgid}\": {problem}")
        translated[key] = entry.msgstr
    present = {(e.context, e.msgid) for e in entries}
    for key, f in fields.items():
        if key not in present:
            warnings.append(f"{po_path}: msgid \"{f.msgid}\" is missing; it shows in Dutch")
    for f, problem in key_problems(fields, lambda f: translated.get((f.context, f.msgid), f.msgid)):
        line = next((f":{e.line}" for e in entries if (e.context, e.msgid) == (f.context, f.msgid)),
                    "")
        errors.append(f"{po_path}{line}: msgid \"{f.msgid}\": {problem}")
    return translated


def run(arguments):
    root = arguments.root
    potfiles = read_list(os.path.join(root, arguments.potfiles))
    codes = read_list(os.path.join(root, arguments.linguas))
    po_dir = os.path.dirname(os.path.join(root, arguments.linguas))
    errors, warnings = [], []

    for path in unlisted_marking_files(root, arguments.sweep, set(potfiles)):
        errors.append(f"{path}: marks texts, but {arguments.potfiles} does not list it")
    marks = [mark for path in potfiles for mark in marks_in(root, path)]
    fields = fields_of(marks)

    pot_text = run_xgettext(arguments.xgettext, root, potfiles)
    extracted = {(e.context, e.msgid) for e in read_po("template", pot_text) if e.msgid}
    for key in sorted(extracted - set(fields)):
        errors.append(f"msgid \"{key[1]}\": xgettext finds it, but it is not in a mark the build "
                      "can read")
    for key in sorted(set(fields) - extracted):
        errors.append(f"{fields[key].where[0]}: msgid \"{key[1]}\": xgettext does not find it")
    for f in fields.values():
        for problem in text_problems(f.msgid, f, False):
            errors.append(f"{f.where[0]}: msgid \"{f.msgid}\": {problem}")
    for f, problem in key_problems(fields, lambda f: f.msgid):
        errors.append(f"{f.where[0]}: msgid \"{f.msgid}\": {problem}")
    if errors:
        return errors, warnings

    keep_template_current(os.path.join(root, arguments.template),
                          annotated_template(pot_text, fields))

    translations = {}
    for code in codes:
        if not re.fullmatch(r"[a-z]{2,3}", code) or code == "nl":
            errors.append(f"{arguments.linguas}: \"{code}\" is not a language code for a "
                          "catalogue (nl is the source itself)")
            continue
        po_path = os.path.join(po_dir, f"{code}.po")
        if not os.path.exists(po_path):
            errors.append(f"{po_path}: LINGUAS lists {code}, but there is no such file")
            continue
        translations[code] = check_language(po_path, fields, arguments.msgfmt,
                                            errors, warnings)
    if not errors:
        write_if_changed(arguments.output, catalogue_source(codes, fields, translations))
        if arguments.marks_header:
            write_if_changed(arguments.marks_header, marks_header(fields))
        if arguments.page_texts:
            write_if_changed(arguments.page_texts, page_texts_script(codes, fields, translations))
    return errors, warnings


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--root", required=True)
    parser.add_argument("--potfiles", required=True)
    parser.add_argument("--linguas", required=True)
    parser.add_argument("--template", required=True)
    parser.add_argument("--output", required=True)
    parser.add_argument("--sweep", action="append", default=[])
    parser.add_argument("--xgettext", default="xgettext")
    parser.add_argument("--msgfmt", default="msgfmt")
    parser.add_argument("--marks-header")
    parser.add_argument("--page-texts")
    arguments = parser.parse_args()
    try:
        errors, warnings = run(arguments)
    except Failure as failure:
        errors, warnings = [str(failure)], []
    for warning in warnings:
        print(f"warning: {warning}", file=sys.stderr)
    for error in errors:
        print(f"error: {error}", file=sys.stderr)
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
