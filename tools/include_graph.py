#!/usr/bin/env python3
"""The layers of src/ and tests/ and the includes between them, as the last build found them.

    python3 tools/include_graph.py [BUILD]      (BUILD defaults to build/)

The build checks every include against tools/layers/layers.cmake as it compiles and fails on one
that its layer may not use; it leaves the table (BUILD/layers.txt) and, beside each object, the
includes it saw (OBJECT.edges, resolved as the compiler resolves them). This prints the layers
level by level, one line per edge between two layers (from -> to, number of includes, marked
"sideways" where it runs between layers of one level) for src/ and for tests/, and every edge
against the table. Exits 1 when there is one, or when the build left no edges.
"""

import collections
import json
import os
import shlex
import sys


def read_table(build):
    uses, levels, sideways, test_uses = {}, {}, set(), []
    with open(os.path.join(build, "layers.txt"), encoding="utf-8") as table:
        for line in table:
            head, _, tail = line.partition(":")
            if head == "sideways":
                sideways = {tuple(edge.split("->")) for edge in tail.split()}
                continue
            if head == "tests":
                test_uses = tail.split()
                continue
            name, level = head.split()
            uses[name] = tail.split()
            levels[name] = int(level)
    return uses, levels, sideways, test_uses


def reach(uses, layer):
    seen, pending = [], list(uses.get(layer, []))
    while pending:
        next_layer = pending.pop(0)
        if next_layer not in seen:
            seen.append(next_layer)
            pending.extend(uses.get(next_layer, []))
    return set(seen)


def current_objects(build):
    """The objects the build compiles now (from compile_commands.json), or None without it, so
    that objects of deleted sources are left out."""
    try:
        with open(os.path.join(build, "compile_commands.json"), encoding="utf-8") as commands:
            entries = json.load(commands)
    except OSError:
        return None
    objects = set()
    for entry in entries:
        words = shlex.split(entry["command"])
        if "-o" in words:
            objects.add(os.path.realpath(os.path.join(entry["directory"],
                                                      words[words.index("-o") + 1])))
    return objects


def read_edges(build):
    """Distinct includes between files: (from layer, from path, to layer, to path)."""
    objects = current_objects(build)
    edges = set()
    for root, _, files in os.walk(build):
        for name in files:
            object_path = os.path.realpath(os.path.join(root, name[:-len(".edges")]))
            if not name.endswith(".edges") or not os.path.exists(object_path):
                continue
            if objects is not None and object_path not in objects:
                continue
            with open(os.path.join(root, name), encoding="utf-8") as found:
                for line in found:
                    fields = line.rstrip("\n").split("\t")
                    if len(fields) == 4:
                        edges.add(tuple(fields))
    return edges


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..",
                                                                 "build")
    uses, levels, sideways, test_uses = read_table(build)
    edges = read_edges(build)
    if not edges:
        print(f"no includes recorded in {build}: build it first")
        return 1

    print("layers, bottom first (a layer uses the ones it names and what they use):")
    for level in sorted(set(levels.values())):
        for layer in sorted(name for name in levels if levels[name] == level):
            print(f"  {level}  {layer:18} uses {', '.join(uses[layer]) or '-'}")
    print(f"sideways edges allowed: {', '.join(f'{a} -> {b}' for a, b in sorted(sideways))}")
    print(f"tests may also use: {', '.join(test_uses)}")

    against = 0
    for tree in ("src", "tests"):
        counts = collections.Counter(
            (here, there) for here, path, there, _ in edges
            if path.startswith(tree + "/") and here != there)
        print(f"\n{tree}/:")
        for (here, there), count in sorted(counts.items()):
            allowed = reach(uses, here)
            if tree == "tests":
                for extra in test_uses:
                    allowed |= {extra} | reach(uses, extra)
            if there not in allowed:
                mark = "  AGAINST THE LAYERS"
                against += 1
            elif levels.get(here) == levels.get(there):
                mark = "  sideways"
            else:
                mark = ""
            print(f"  {here:18} -> {there:18} {count:3}{mark}")
        print(f"  {len(counts)} edges, "
              f"{sum(1 for e in counts if levels.get(e[0]) == levels.get(e[1]))} sideways")
    print(f"\n{against} against the layers")
    return 1 if against else 0


if __name__ == "__main__":
    sys.exit(main())
