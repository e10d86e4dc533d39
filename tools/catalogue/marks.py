"""The texts the sources mark, read the way the C++ compiler and xgettext read them."""

import os
import re
from dataclasses import dataclass, field

from catalogue import Failure
from catalogue.script_marks import marks_page_text, page_marks_in

MARKERS = ("screenText", "outsideText", "screenKey")
KEYWORDS = ["screenText:2", "outsideText:2", "screenKey:1c,2"]
# The browser page's scripts mark their texts with pageText('Dutch text', value...): no field.
PAGE_MARKER = "pageText"
PAGE_KEYWORDS = ["pageText:1"]
PAGE_SCRIPT = ".js"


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

    @property
    def on_page(self):
        return PAGE_MARKER in self.kinds

    @property
    def in_program(self):
        return bool(self.kinds - {PAGE_MARKER})


def read_list(path):
    names = []
    with open(path, encoding="utf-8") as listed:
        for line in listed:
            names.extend(line.split("#", 1)[0].split())
    return names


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


def is_page_script(path):
    return path.endswith(PAGE_SCRIPT)


def marks_in(root, path):
    with open(os.path.join(root, path), encoding="utf-8") as source:
        text = source.read()
    if is_page_script(path):
        return page_marks_in(path, text, split_arguments,
                             lambda msgid, values, where: Mark(PAGE_MARKER, "", msgid, 10**9,
                                                               [0] * values, where),
                             PAGE_MARKER)
    toks = list(tokens(text, path))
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
        text = source.read()
    if is_page_script(path):
        return marks_page_text(text, PAGE_MARKER)
    if not any(marker in text for marker in MARKERS):
        return False
    toks = list(tokens(text, path))
    return any(kind == "ident" and value in MARKERS and toks[i + 1][1] == "(" and
               toks[i + 2][0] in ("number", "string")
               for i, (kind, value, _) in enumerate(toks[:-2]))


def unlisted_marking_files(root, sweep, listed):
    found = []
    for folder in sweep:
        for here, _, files in os.walk(os.path.join(root, folder)):
            for name in sorted(files):
                if not name.endswith((".cpp", ".h", PAGE_SCRIPT)):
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
