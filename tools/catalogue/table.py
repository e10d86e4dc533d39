"""The catalogues as a C++ table, for src/lang/catalogue_table.h, and the marks as a C++ list;
the page's texts as a script for the browser page."""

import json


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
    keys = sorted((k for k, f in fields.items() if f.in_program), key=lambda k: (k[0].encode(), k[1].encode()))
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


def marks_header(fields):
    """Every marked text as a constexpr list of its marks, for the tests: the narrowest field
    any of its marks gives it and the widest values."""
    lines = ["// Made by tools/make_catalogue.py from the marks in the sources; do not edit.",
             "#pragma once", "", '#include "lang/message.h"', "", "namespace torvak {", "",
             "inline constexpr Message kAllMarkedTexts[] = {"]
    for f in fields.values():
        if not f.in_program:
            continue
        if f.is_key:
            lines.append(f"    screenKey({cpp_literal(f.context)}, {cpp_literal(f.msgid)}),")
            continue
        marker = "screenText" if f.on_screen else "outsideText"
        values = "".join(f", {width}" for width in f.value_widths)
        lines.append(f"    {marker}({f.width}, {cpp_literal(f.msgid)}{values}),")
    lines += ["};", "", "}  // namespace torvak", ""]
    return "\n".join(lines)


def page_texts_script(codes, fields, translations):
    """torvak-texts.js: {code: {Dutch: translation}} of the page's translated texts."""
    keys = sorted(k for k, f in fields.items() if f.on_page)
    catalogue = {code: {msgid: translations[code][(context, msgid)] for context, msgid in keys
                        if translations[code].get((context, msgid))} for code in codes}
    text = json.dumps(catalogue, ensure_ascii=False, indent=1, sort_keys=True)
    # Older script parsers take line and paragraph separators for the end of a line.
    text = text.replace("\u2028", "\\u2028").replace("\u2029", "\\u2029")
    return ("// Made by tools/make_catalogue.py from the PO files; do not edit.\n"
            "// The browser page's own texts in every language but Dutch, the page's own.\n"
            "'use strict';\n"
            f"const torvakPageTexts = {text};\n")
