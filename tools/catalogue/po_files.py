"""PO files as gettext writes them: the live entries, with their flags and lines."""

import re
from dataclasses import dataclass

from catalogue import Failure


@dataclass
class Entry:
    context: str
    msgid: str
    msgstr: str
    fuzzy: bool
    line: int
    has_plural: bool = False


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
