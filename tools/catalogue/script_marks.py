"""The texts the browser page's scripts mark with pageText('…'), read as xgettext reads them."""

import re

from catalogue import Failure

TOKEN = re.compile(
    r"""(?P<newline>\n)
      | (?P<space>[ \t\r\f\v]+)
      | (?P<comment>//[^\n]*|/\*.*?\*/)
      | (?P<string>'(?:[^'\\\n]|\\.|\\\n)*'|"(?:[^"\\\n]|\\.|\\\n)*")
      | (?P<template>`(?:[^`\\]|\\.)*`)
      | (?P<number>\.?[0-9][0-9A-Za-z_.]*)
      | (?P<ident>[A-Za-z_$][A-Za-z0-9_$]*)
      | (?P<punct>.)""",
    re.S | re.X,
)
REGEX = re.compile(r"/(?:[^/\\\n\[]|\\.|\[(?:[^\]\\\n]|\\.)*\])+/[A-Za-z]*")
# After these a slash begins a regular expression rather than a division.
BEFORE_REGEX_WORDS = {"return", "typeof", "case", "do", "else", "in", "of", "new", "delete",
                      "void", "throw", "yield", "await"}

SIMPLE_ESCAPES = {"n": "\n", "t": "\t", "r": "\r", "b": "\b", "f": "\f", "v": "\v", "0": "\0",
                  "\\": "\\", '"': '"', "'": "'", "`": "`", "\n": ""}


def unescape_js(body, where):
    out = []
    i = 0
    while i < len(body):
        c = body[i]
        if c != "\\":
            out.append(c)
            i += 1
            continue
        e = body[i + 1]
        if e in SIMPLE_ESCAPES and not (e == "0" and body[i + 2:i + 3].isdigit()):
            out.append(SIMPLE_ESCAPES[e])
            i += 2
        elif e == "x" and re.fullmatch(r"[0-9A-Fa-f]{2}", body[i + 2:i + 4]):
            out.append(chr(int(body[i + 2:i + 4], 16)))
            i += 4
        elif e == "u" and re.fullmatch(r"[0-9A-Fa-f]{4}", body[i + 2:i + 6]):
            out.append(chr(int(body[i + 2:i + 6], 16)))
            i += 6
        elif e == "u" and (m := re.match(r"\{([0-9A-Fa-f]{1,6})\}", body[i + 2:])):
            out.append(chr(int(m.group(1), 16)))
            i += 2 + len(m.group(0))
        else:
            raise Failure(f"{where}: unknown escape \\{e} in a marked text")
    return "".join(out)


def tokens(text):
    """(kind, value, line) of a script; a string's value is its literal body."""
    line = 1
    at = 0
    previous = None
    while at < len(text):
        if text[at] == "/" and text[at + 1:at + 2] not in ("/", "*") and (
                previous is None or (previous[0] == "punct" and previous[1] not in ")]}") or
                (previous[0] == "ident" and previous[1] in BEFORE_REGEX_WORDS)):
            m = REGEX.match(text, at)
            if m:
                at = m.end()
                previous = ("regex", m.group(0), line)
                yield previous
                continue
        m = TOKEN.match(text, at)
        kind, value = m.lastgroup, m.group(0)
        at = m.end()
        if kind in ("newline", "space", "comment"):
            line += value.count("\n")
            continue
        previous = ("string", value[1:-1], line) if kind == "string" else (kind, value, line)
        yield previous
        line += value.count("\n")


def text_of(argument, where):
    """The text of 'a' + "b" + ..., or None when the argument is anything else."""
    if not argument or len(argument) % 2 == 0:
        return None
    parts = []
    for i, (kind, value, _) in enumerate(argument):
        if i % 2 == 0 and kind == "string":
            parts.append(unescape_js(value, where))
        elif i % 2 == 1 and kind == "punct" and value == "+":
            continue
        else:
            return None
    return "".join(parts)


def page_marks_in(path, text, split_arguments, make_mark, marker):
    toks = list(tokens(text))
    marks = []
    for i, (kind, value, line) in enumerate(toks):
        if kind != "ident" or value != marker or i + 1 >= len(toks) or toks[i + 1][1] != "(":
            continue
        if i > 0 and toks[i - 1][:2] == ("ident", "function"):
            continue
        where = f"{path}:{line}"
        arguments, _ = split_arguments(toks, i + 1, path)
        if arguments and not arguments[-1]:
            arguments.pop()
        msgid = text_of(arguments[0], where) if arguments else None
        if msgid is None:
            raise Failure(f"{where}: the build cannot read this {marker}(): its text must be "
                          "string literals, joined by + if need be")
        marks.append(make_mark(msgid, len(arguments) - 1, where))
    return marks


def marks_page_text(text, marker):
    """Whether the script calls the marker with a literal, comments aside."""
    if marker not in text:
        return False
    toks = list(tokens(text))
    return any(kind == "ident" and value == marker and toks[i + 1][1] == "(" and
               toks[i + 2][0] == "string" for i, (kind, value, _) in enumerate(toks[:-2]))
