#!/usr/bin/env python3
"""The folder graph of game/: which folder includes which, and the rules its floors keep.

    tools/game_layers.py                 print the graph as text, check it
    tools/game_layers.py --dot FILE      also write it as a Graphviz file (dot -Tsvg FILE)
    tools/game_layers.py --root DIR      check another checkout

A folder of game/ is an arrow's start when one of its files includes a header of another
folder of game/. The check fails (exit status 1, one line per fault) when
  - the folders include each other in a loop;
  - a feature folder includes game/flow/ (features ask the session of game/play/);
  - a base folder (core, data, save, services, ui, play) includes a feature folder or flow;
  - GameManager.h is included outside game/flow/, app/, tests/ and bench/;
  - the autopilot (app/Autopilot*) includes GameManager.h or a feature's screen (a header of a
    feature folder named UI...): it plays through what a player has, the session, the state
    dump and named UI elements;
  - a file of another game folder but flow includes a header of game/sea/ that is not one of
    the sea's public headers (its classes stay behind Sea.h and SeaParts.h).
"""

import argparse
import os
import re
import sys
from collections import defaultdict

BASE = ["core", "data", "save", "services", "play", "ui"]
CONDUCTOR = "flow"
INCLUDE = re.compile(r'^\s*#\s*include\s+"game/([A-Za-z0-9_]+)/([^"]+)"', re.M)
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".inl")
# The benchmarks start the whole game as the tests do.
GAME_MANAGER_HOMES = ("game/flow/", "app/", "tests/", "bench/")
AUTOPILOT = "app/Autopilot"
# What the other features may include of the sea: its public face, the stage-part registry,
# the physics layers and the models they draw.
SEA = "sea"
# A caught fish, the camera that follows the boat and a character's figure have their own
# small faces: SeaFish.h, SeaCamera.h and SeaCharacter.h.
SEA_PUBLIC = {"Sea.h", "SeaParts.h", "DockArea.h", "StageTemplates.h", "SeaLayers.h", "SeaModels.h",
              "SeaFish.h", "SeaCamera.h", "SeaCharacter.h"}


def source_files(top):
    for folder, dirs, files in os.walk(top):
        dirs[:] = sorted(d for d in dirs if not d.startswith(".") and d != "build")
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                yield os.path.join(folder, name)


def read_includes(root):
    """(file relative to root, included folder, included file) for every game/ include."""
    found = []
    for top in ("game", "app", "tests", "bench", "tools", "fuzz"):
        for path in source_files(os.path.join(root, top)):
            with open(path, encoding="utf-8", errors="replace") as f:
                text = f.read()
            rel = os.path.relpath(path, root).replace(os.sep, "/")
            for match in INCLUDE.finditer(text):
                found.append((rel, match.group(1), match.group(2)))
    return found


def folder_of(rel):
    parts = rel.split("/")
    return parts[1] if parts[0] == "game" and len(parts) > 2 else None


def find_loops(graph):
    """Every strongly connected group of more than one folder (Tarjan), each sorted."""
    index, low, on_stack, stack, groups = {}, {}, set(), [], []
    counter = [0]

    def visit(node):
        index[node] = low[node] = counter[0]
        counter[0] += 1
        stack.append(node)
        on_stack.add(node)
        for nxt in sorted(graph[node]):
            if nxt not in index:
                visit(nxt)
                low[node] = min(low[node], low[nxt])
            elif nxt in on_stack:
                low[node] = min(low[node], index[nxt])
        if low[node] == index[node]:
            group = []
            while True:
                top = stack.pop()
                on_stack.discard(top)
                group.append(top)
                if top == node:
                    break
            if len(group) > 1:
                groups.append(sorted(group))

    for node in sorted(graph):
        if node not in index:
            visit(node)
    return groups


def floors(graph):
    """Each folder's floor: 0 for a folder that includes none, else one above its highest."""
    level = {}

    def floor_of(node, trail):
        if node in level:
            return level[node]
        if node in trail:
            return 0  # a loop: reported separately
        below = [floor_of(n, trail | {node}) for n in graph[node]]
        level[node] = 1 + max(below) if below else 0
        return level[node]

    for node in graph:
        floor_of(node, frozenset())
    return level


def check(root):
    includes = read_includes(root)
    folders = sorted(d for d in os.listdir(os.path.join(root, "game")) if os.path.isdir(os.path.join(root, "game", d)))
    graph = {f: set() for f in folders}
    lines_between = defaultdict(list)
    faults = []
    for rel, target, header in includes:
        source = folder_of(rel)
        if header == "GameManager.h" and target == CONDUCTOR and not rel.startswith(GAME_MANAGER_HOMES):
            faults.append(f"{rel}: includes game/flow/GameManager.h (only game/flow, app, tests and bench may)")
        if source is None or source == target or target not in graph:
            continue
        if target == SEA and source != CONDUCTOR and header not in SEA_PUBLIC:
            faults.append(f"{rel}: includes game/sea/{header} (other features reach the sea through game/sea/Sea.h)")
        graph[source].add(target)
        lines_between[(source, target)].append(f"{rel} -> game/{target}/{header}")
    features = [f for f in folders if f not in BASE and f != CONDUCTOR]
    for rel, target, header in includes:
        if not rel.startswith(AUTOPILOT):
            continue
        if target == CONDUCTOR and header == "GameManager.h":
            faults.append(f"{rel}: the autopilot includes game/flow/GameManager.h (it asks the session)")
        elif target not in BASE and target != CONDUCTOR and os.path.basename(header).startswith("UI"):
            faults.append(f"{rel}: the autopilot includes game/{target}/{header}, a feature's screen "
                          "(it taps named elements and reads the state dump)")
    for (source, target), lines in sorted(lines_between.items()):
        if source in features and target == CONDUCTOR:
            faults += [f"{line} (a feature includes the conductor)" for line in lines]
        if source in BASE and (target in features or target == CONDUCTOR):
            faults += [f"{line} (the base includes a feature or the conductor)" for line in lines]
    for group in find_loops(graph):
        faults.append("a loop of includes among: " + ", ".join(group))
        for (source, target), lines in sorted(lines_between.items()):
            if source in group and target in group:
                faults.append(f"  {source} -> {target}: {lines[0]}" + (f" (and {len(lines) - 1} more)" if len(lines) > 1 else ""))
    return folders, graph, features, faults


def kind_of(folder, features):
    if folder in BASE:
        return "base"
    return "feature" if folder in features else "conductor"


def text_picture(graph, features):
    level = floors(graph)
    out = []
    for floor in sorted(set(level.values()), reverse=True):
        for folder in sorted(f for f in graph if level[f] == floor):
            below = ", ".join(sorted(graph[folder])) or "-"
            out.append(f"floor {floor:2}  {folder:10} {kind_of(folder, features):9} includes {below}")
    return "\n".join(out)


def dot_picture(graph, features):
    level = floors(graph)
    colours = {"base": "#d9e8f5", "feature": "#e3f2d9", "conductor": "#f5e3d9"}
    out = ["digraph game {", "  rankdir=BT;", '  node [shape=box, style=filled, fontname="DejaVu Sans"];']
    for floor in sorted(set(level.values())):
        names = " ".join(f'"{f}";' for f in sorted(graph) if level[f] == floor)
        out.append(f"  {{ rank=same; {names} }}")
    for folder in sorted(graph):
        out.append(f'  "{folder}" [fillcolor="{colours[kind_of(folder, features)]}"];')
    for folder in sorted(graph):
        for target in sorted(graph[folder]):
            out.append(f'  "{folder}" -> "{target}";')
    out.append("}")
    return "\n".join(out) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    parser.add_argument("--dot", help="write the graph as a Graphviz file")
    parser.add_argument("--quiet", action="store_true", help="print only the faults")
    args = parser.parse_args()
    root = os.path.abspath(args.root)
    if not os.path.isdir(os.path.join(root, "game")):
        print(f"game_layers: no game/ folder under {root}", file=sys.stderr)
        return 2
    _, graph, features, faults = check(root)
    if not args.quiet:
        print(text_picture(graph, features))
    if args.dot:
        with open(args.dot, "w", encoding="utf-8") as f:
            f.write(dot_picture(graph, features))
    for fault in faults:
        print("game_layers: " + fault, file=sys.stderr)
    if faults:
        print(f"game_layers: {len(faults)} fault(s) in the folder graph of game/", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
