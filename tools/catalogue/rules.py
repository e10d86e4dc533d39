"""What a text must be to fit where its mark says it stands."""

import re

PLACEHOLDER = re.compile(r"\{([1-9])\}")
KEY_NAME = re.compile(r"\[[^\[\]]+\]")
MENU_DIGIT = re.compile(r"^[0-9]\. ")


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
