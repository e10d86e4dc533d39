#!/usr/bin/env python3
"""Checks TORVAK's translations and compiles them into the program.

    make_catalogue.py --root DIR --potfiles po/POTFILES.in --linguas po/LINGUAS
                      --template po/torvak.pot --output catalogue.cpp
                      [--sweep src] [--xgettext PATH] [--msgfmt PATH]

The texts are marked in the sources (paths relative to --root, listed in POTFILES) by three
calls whose numbers are literals:

    screenText(WIDTH, "Dutch text", VALUE_WIDTH...)   a text on the 80 x 25 screen
    outsideText(WIDTH, "Dutch text", VALUE_WIDTH...)  a text shown outside the screen
    screenKey("screen", "J")                          a key letter; msgctxt is the screen

From these marks xgettext makes the template, which is written to --template when it changed
(each entry noting its width); every PO file named in LINGUAS passes msgfmt --check and then the
rules below, and the translations become a C++ table (--output). A broken rule names the message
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
import tempfile
from dataclasses import dataclass, field

MARKERS = ("screenText", "outsideText", "screenKey")
KEYWORDS = ["screenText:2", "outsideText:2", "screenKey:1c,2"]
PLACEHOLDER = re.compile(r"\{([1-9])\}")
KEY_NAME = re.compile(r"\[[^\[\]]+\]")
MENU_DIGIT = re.compile(r"^[0-9]\. ")


class Failure(Exception):
    pass


@dataclass
class Mark:
    kind: str
    context: str
    msgid: str
    width: int
    value_widths: list
    where: str


@dataclass
class Field:
    """What all the marks of one message id ask of its texts."""
    context: str
    msgid: str
    kinds: set = field(default_factory=set)
    width: int = 10**9
    value_widths: list = field(default_factory=list)
    where: list = field(default_factory=list)

    @property
    def is_key(self):
        return "screenKey" in self.kinds

    @property
    def on_screen(self):
        return "screenText" in self.kinds or self.is_key


@dataclass
class Entry:
    context: str
    msgid: str
    msgstr: str
    fuzzy: bool
    line: int
    has_plural: bool = False


def read_list(path):
    names = []
    with open(path, encoding="utf-8") as listed:
        for line in listed:
            names.extend(line.split("#", 1)[0].split())
    return names


# --- The sources' marks ------------------------------------------------------------------------

TOKEN = re.compile(
    r"""(?P<newline>\n)
      | (?P<space>[ \t\r\f\v]+|\\\n)
      | (?P<comment>//[^\n]*|/\*.*?\*/)
      | (?P<raw>(?:u8|u|U|L)?R"(?P<delim>[^(\s]{0,16})\((?P<rawbody>.*?)\)(?P=delim)")
      | (?P<string>(?:u8|u|U|L)?"(?:[^"\\\n]|\\.)*")
      | (?P<char>(?:u8|u|U|L)?'(?:[^'\\\n]|\\.)*')
      | (?P<number>\.?[0-9](?:[eEpP][+-]|[0-9A-Za-z_.]|'[0-9A-Za-z])*)
      | (?P<ident>[A-Za-z_][A-Za-z0-9_]*)
      | (?P<punct>.)""",
    re.S | re.X,
)

SIMPLE_ESCAPES = {"n": "\n", "t": "\t", "r": "\r", "a": "\a", "b": "\b", "f": "\f", "v": "\v",
                  "\\": "\\", '"': '"', "'": "'", "?": "?"}


def unescape_c(body, where):
    out = []
    i = 0
    while i < len(body):
        c = body[i]
        if c != "\\":
            out.append(c)
            i += 1
            continue
        e = body[i + 1]
        if e in SIMPLE_ESCAPES:
            out.append(SIMPLE_ESCAPES[e])
            i += 2
        elif e in "01234567":
            m = re.match(r"[0-7]{1,3}", body[i + 1:])
            value = int(m.group(0), 8)
            i += 1 + len(m.group(0))
            if value > 0x7F:
                raise Failure(f"{where}: write the character itself, not a byte escape")
            out.append(chr(value))
        elif e == "x":
            m = re.match(r"[0-9A-Fa-f]+", body[i + 2:])
            value = int(m.group(0), 16)
            i += 2 + len(m.group(0))
            if value > 0x7F:
                raise Failure(f"{where}: write the character itself, not a byte escape")
            out.append(chr(value))
        elif e in "uU":
            size = 4 if e == "u" else 8
            out.append(chr(int(body[i + 2:i + 2 + size], 16)))
            i += 2 + size
        else:
            raise Failure(f"{where}: unknown escape \\{e} in a marked text")
    return "".join(out)


def tokens(text, path):
    """(kind, value, line) of a C++ or JavaScript text; a string's value is its literal body."""
    line = 1
    for m in TOKEN.finditer(text):
        kind = m.lastgroup
        value = m.group(0)
        if kind in ("newline", "space", "comment"):
            line += value.count("\n")
            continue
        if kind == "raw":
            yield ("prefixed", value, line)
        elif kind == "string":
            yield ("string", value[1:-1], line) if value.startswith('"') else \
                ("prefixed", value, line)
        else:
            yield (kind, value, line)
        line += value.count("\n")


def split_arguments(toks, start, path):
    """The arguments of the call whose '(' is toks[start], and the index after its ')'."""
    arguments, current, depth = [], [], 0
    i = start + 1
    while i < len(toks):
        kind, value, _ = toks[i]
        if kind == "punct" and value in "([{":
            depth += 1
        elif kind == "punct" and value in ")]}":
            if depth == 0:
                arguments.append(current)
                return arguments, i + 1
            depth -= 1
        elif kind == "punct" and value == "," and depth == 0:
            arguments.append(current)
            current = []
            i += 1
            continue
        current.append(toks[i])
        i += 1
    raise Failure(f"{path}: a mark without its closing parenthesis")


def number_of(argument):
    if len(argument) == 1 and argument[0][0] == "number" and re.fullmatch(r"[0-9]+", argument[0][1]):
        return int(argument[0][1])
    return None


def text_of(argument, where):
    if argument and all(kind == "string" for kind, _, _ in argument):
        return "".join(unescape_c(value, where) for _, value, _ in argument)
    return None


def marks_in(root, path):
    with open(os.path.join(root, path), encoding="utf-8") as source:
        toks = list(tokens(source.read(), path))
    marks = []
    for i, (kind, value, line) in enumerate(toks):
        if kind != "ident" or value not in MARKERS:
            continue
        if i + 1 >= len(toks) or toks[i + 1][1] != "(":
            continue
        where = f"{path}:{line}"
        arguments, _ = split_arguments(toks, i + 1, path)
        unreadable = Failure(f"{where}: the build cannot read this {value}(): its widths must be "
                             "number literals and its texts string literals")
        if value == "screenKey":
            if len(arguments) != 2:
                raise unreadable
            screen, letter = text_of(arguments[0], where), text_of(arguments[1], where)
            if screen is None or letter is None:
                raise unreadable
            marks.append(Mark(value, screen, letter, 1, [], where))
        else:
            if len(arguments) < 2:
                raise unreadable
            width, msgid = number_of(arguments[0]), text_of(arguments[1], where)
            value_widths = [number_of(a) for a in arguments[2:]]
            if width is None or msgid is None or None in value_widths:
                raise unreadable
            marks.append(Mark(value, "", msgid, width, value_widths, where))
    return marks


def marks_anything(root, path):
    """Whether the file calls a marker with a literal, comments aside."""
    with open(os.path.join(root, path), encoding="utf-8") as source:
        toks = list(tokens(source.read(), path))
    return any(kind == "ident" and value in MARKERS and toks[i + 1][1] == "(" and
               toks[i + 2][0] in ("number", "string")
               for i, (kind, value, _) in enumerate(toks[:-2]))


def unlisted_marking_files(root, sweep, listed):
    found = []
    for folder in sweep:
        for here, _, files in os.walk(os.path.join(root, folder)):
            for name in sorted(files):
                if not name.endswith((".cpp", ".h")):
                    continue
                path = os.path.relpath(os.path.join(here, name), root).replace(os.sep, "/")
                if path not in listed and marks_anything(root, path):
                    found.append(path)
    return found


def fields_of(marks):
    fields = {}
    for mark in marks:
        key = (mark.context, mark.msgid)
        f = fields.setdefault(key, Field(mark.context, mark.msgid))
        f.kinds.add(mark.kind)
        f.width = min(f.width, mark.width)
        f.where.append(mark.where)
        if f.value_widths and len(f.value_widths) != len(mark.value_widths):
            raise Failure(f"{mark.where}: msgid \"{mark.msgid}\" is marked with "
                          f"{len(mark.value_widths)} placeholder widths here and "
                          f"{len(f.value_widths)} at {f.where[0]}")
        f.value_widths = [max(a, b) for a, b in zip(f.value_widths, mark.value_widths)] \
            if f.value_widths else list(mark.value_widths)
    for f in fields.values():
        if len(f.kinds) > 1 and f.is_key:
            raise Failure(f"{f.where[0]}: \"{f.msgid}\" is marked as a key and as a text")
    return fields


# --- PO files ----------------------------------------------------------------------------------

PO_ESCAPES = {"n": "\n", "t": "\t", "r": "\r", "a": "\a", "b": "\b", "f": "\f", "v": "\v",
              "\\": "\\", '"': '"'}


def po_string(text, where):
    m = re.fullmatch(r'\s*"((?:[^"\\]|\\.)*)"\s*', text)
    if not m:
        raise Failure(f"{where}: not a PO string: {text.strip()}")
    body, out, i = m.group(1), [], 0
    while i < len(body):
        if body[i] == "\\":
            e = body[i + 1]
            if e in PO_ESCAPES:
                out.append(PO_ESCAPES[e])
                i += 2
                continue
            m2 = re.match(r"[0-7]{1,3}", body[i + 1:])
            if m2:
                out.append(chr(int(m2.group(0), 8)))
                i += 1 + len(m2.group(0))
                continue
            raise Failure(f"{where}: unknown escape \\{e}")
        out.append(body[i])
        i += 1
    return "".join(out)


def read_po(path, text=None):
    """The live entries of a PO file, header included (msgid "")."""
    if text is None:
        with open(path, encoding="utf-8") as po:
            text = po.read()
    entries = []
    current = None  # the entry being read: its parts, flags and line
    part = None
    flags = set()

    def finish():
        nonlocal current, part
        if current is not None and "msgid" in current:
            entries.append(Entry(current.get("msgctxt", ""), current["msgid"],
                                 current.get("msgstr", ""), "fuzzy" in current["flags"],
                                 current["line"], "msgid_plural" in current))
        current, part = None, None

    for number, line in enumerate(text.splitlines(), 1):
        where = f"{path}:{number}"
        stripped = line.strip()
        if not stripped or stripped.startswith("#~"):
            if not stripped:
                finish()
            continue
        if stripped.startswith("#"):
            if current is not None and "msgstr" in current:
                finish()
            if stripped.startswith("#,"):
                flags |= {flag.strip() for flag in stripped[2:].split(",")}
            continue
        m = re.match(r"(msgctxt|msgid_plural|msgid|msgstr(?:\[\d+\])?)\s+(.*)", stripped)
        if m:
            keyword, rest = m.groups()
            if keyword in ("msgctxt", "msgid") and current is not None and "msgstr" in current:
                finish()
            if current is None:
                current = {"flags": flags, "line": number}
                flags = set()
            part = "msgstr" if keyword.startswith("msgstr") else keyword
            if part == "msgid":
                current["line"] = number
            current[part] = current.get(part, "") + po_string(rest, where)
        elif stripped.startswith('"') and part is not None:
            current[part] += po_string(stripped, where)
        else:
            raise Failure(f"{where}: cannot read this line: {stripped}")
    finish()
    return entries


def header_field(entries, name):
    for entry in entries:
        if entry.msgid == "" and entry.context == "":
            for line in entry.msgstr.splitlines():
                if line.lower().startswith(name.lower() + ":"):
                    return line.split(":", 1)[1].strip()
    return None


# --- The template ------------------------------------------------------------------------------

def run_xgettext(xgettext, root, potfiles):
    with tempfile.TemporaryDirectory() as scratch:
        listed = os.path.join(scratch, "files")
        with open(listed, "w", encoding="utf-8") as out:
            out.write("\n".join(potfiles) + "\n")
        pot = os.path.join(scratch, "torvak.pot")
        command = [xgettext, "--language=C++", "--from-code=UTF-8", "--keyword",
                   *[f"--keyword={k}" for k in KEYWORDS],
                   "--add-comments=TRANSLATORS:", "--add-location=file",
                   "--package-name=TORVAK", "--msgid-bugs-address=",
                   f"--directory={root}", f"--files-from={listed}", f"--output={pot}"]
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


# --- Checks of one text ------------------------------------------------------------------------

def is_cp437(character):
    try:
        byte = character.encode("cp437")[0]
    except UnicodeEncodeError:
        return False
    return byte >= 0x20 and byte != 0x7F


def columns(text, value_widths):
    return len(PLACEHOLDER.sub("", text)) + sum(value_widths)


def text_problems(text, f, is_translation):
    """What is wrong with `text` (the id itself or a translation) in the field `f`."""
    problems = []
    if any(ord(c) < 0x20 or 0x7F <= ord(c) < 0xA0 for c in text):
        problems.append("it holds a control character")
    if f.on_screen:
        bad = sorted({c for c in text if ord(c) >= 0x20 and not is_cp437(c)})
        if bad:
            problems.append("code page 437 has no " + ", ".join(repr(c) for c in bad))
    if f.is_key:
        if not re.fullmatch(r"[A-Z]", text):
            problems.append("a key is one capital letter A to Z")
        return problems
    stray = PLACEHOLDER.sub("", text)
    if "{" in stray or "}" in stray:
        problems.append("a brace that is no placeholder {1} to {9}")
    uses = [int(n) for n in PLACEHOLDER.findall(text)]
    wanted = list(range(1, len(f.value_widths) + 1))
    if sorted(uses) != wanted:
        have = " ".join(f"{{{n}}}" for n in sorted(uses)) or "none"
        need = " ".join(f"{{{n}}}" for n in wanted) or "none"
        problems.append(f"placeholders {have}, where the id has {need}")
    width = columns(text, f.value_widths)
    if width > f.width:
        problems.append(f"{width} columns wide, its field {f.width}")
    if is_translation:
        if sorted(KEY_NAME.findall(text)) != sorted(KEY_NAME.findall(f.msgid)):
            problems.append("the key names in brackets must stay as the id has them: " +
                            (" ".join(KEY_NAME.findall(f.msgid)) or "none"))
        digit = MENU_DIGIT.match(f.msgid)
        if digit and not text.startswith(digit.group(0)):
            problems.append(f"it must begin with \"{digit.group(0)}\" like the id")
    return problems


def key_problems(fields, shown):
    """Clashes of the keys of one screen, and texts naming keys as (J/N) that do not follow."""
    problems = []
    screens = {}
    for f in fields.values():
        if f.is_key:
            screens.setdefault(f.context, []).append(f)
    for screen, keys in screens.items():
        letters = {}
        for f in keys:
            letter = shown(f).upper()
            if letter in letters:
                problems.append((f, f"key \"{letter}\" clashes with msgid \"{letters[letter].msgid}\""
                                    f" on the screen \"{screen}\""))
            letters[letter] = f
        for a in keys:
            for b in keys:
                named = f"({a.msgid}/{b.msgid})"
                for f in fields.values():
                    if a is b or f.is_key or named not in f.msgid:
                        continue
                    wanted = f"({shown(a)}/{shown(b)})"
                    if wanted in shown(f):
                        continue
                    if shown(f) == f.msgid:
                        problems.append((f, f"it shows in Dutch, naming the keys as {named}, "
                                            f"where they are {wanted}: translate it"))
                    else:
                        problems.append((f, f"it names the keys of \"{screen}\" as {named} in "
                                            f"Dutch, so here as {wanted}"))
    return problems


# --- The compiled table ------------------------------------------------------------------------

def cpp_literal(text):
    out = ['"']
    for c in text:
        if c in '"\\':
            out.append("\\" + c)
        elif ord(c) < 0x20 or ord(c) == 0x7F:
            out.append(f"\\{ord(c):03o}")
        else:
            out.append(c)
    out.append('"')
    return "".join(out)


def catalogue_source(codes, fields, translations):
    keys = sorted(fields, key=lambda k: (k[0].encode(), k[1].encode()))
    lines = ["// Made by tools/make_catalogue.py from the PO files; do not edit.",
             '#include "lang/catalogue_table.h"', "", "#include <array>", "",
             "namespace torvak {", "namespace {", ""]
    lines.append(f"constexpr std::array<std::string_view, {len(codes)}> kCodes = {{"
                 + ", ".join(cpp_literal(c) for c in codes) + "};")
    lines.append("")
    count = max(len(keys) * len(codes), 1)
    lines.append(f"constexpr std::array<std::string_view, {count}> kTranslations = {{{{")
    for key in keys:
        for code in codes:
            lines.append(f"    {cpp_literal(translations[code].get(key, ''))},")
    lines.append("}};")
    lines.append("")
    lines.append(f"constexpr std::array<CatalogueEntry, {len(keys)}> kEntries = {{{{")
    for i, (context, msgid) in enumerate(keys):
        lines.append(f"    {{{cpp_literal(context)}, {cpp_literal(msgid)}, "
                     f"&kTranslations[{i * len(codes)}]}},")
    lines.append("}};")
    lines += ["", "}  // namespace", "",
              "std::span<const std::string_view> catalogueLanguageCodes() {",
              "  return kCodes;", "}", "",
              "std::span<const CatalogueEntry> catalogueEntries() {",
              "  return kEntries;", "}", "", "}  // namespace torvak", ""]
    return "\n".join(lines)


# --- The whole run -----------------------------------------------------------------------------

def check_language(code, po_path, fields, msgfmt, errors, warnings):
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
        translations[code] = check_language(code, po_path, fields, arguments.msgfmt,
                                            errors, warnings)
    if not errors:
        write_if_changed(arguments.output, catalogue_source(codes, fields, translations))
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
