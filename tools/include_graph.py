#!/usr/bin/env python3
"""Which folder of src/ includes which, and whether any include points up the layers.

    python3 tools/include_graph.py [SRC]

Prints one line per edge (from -> to, number of includes) and every edge that runs against the
layers: app on top; savegame below it; game, scores, input and help beside each other; frame below them; console
(and its front-end folders) and files at the bottom. Exits 1 when an edge points up.
"""

import os
import re
import sys
from collections import Counter

LAYER = {"app": 4, "savegame": 3, "game": 2, "scores": 2, "input": 2, "help": 2, "frame": 1, "console": 0, "files": 0}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def folder_of(path):
    parts = path.split("/")
    if parts[0] == "console" and len(parts) > 2:
        return "console/" + parts[1]
    return parts[0]


def layer_of(folder):
    return LAYER.get(folder.split("/")[0])


def main():
    src = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "src")
    edges = Counter()
    for root, _, files in os.walk(src):
        for name in files:
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(root, name)
            here = folder_of(os.path.relpath(path, src).replace(os.sep, "/"))
            with open(path, encoding="utf-8") as source:
                for target in INCLUDE.findall(source.read()):
                    if "/" not in target:
                        continue
                    there = folder_of(target)
                    if there != here:
                        edges[(here, there)] += 1
    upward = []
    for (here, there), count in sorted(edges.items()):
        up = layer_of(here) is not None and layer_of(there) is not None and \
            layer_of(there) > layer_of(here)
        sideways_cycle = (there, here) in edges and layer_of(here) == layer_of(there)
        mark = "  UP" if up else ("  CYCLE" if sideways_cycle else "")
        print(f"{here:18} -> {there:18} {count:3}{mark}")
        if up or sideways_cycle:
            upward.append((here, there))
    print(f"{len(edges)} edges, {len(upward)} against the layers")
    return 1 if upward else 0


if __name__ == "__main__":
    sys.exit(main())
