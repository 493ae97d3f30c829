#!/usr/bin/env python3
"""The folders of src/ include one another without a cycle.

Reads every #include "folder/File.h" in each folder of src/ (a folder inside another, such
as hostlink/transport, counts as a folder of its own), prints which folder includes which,
and fails when the folders include one another in a circle: each folder must build on the
ones below it only.
"""
import re
import sys
from pathlib import Path

INCLUDE = re.compile(r'^\s*#\s*include\s+"((?:[A-Za-z0-9_]+/)+)[^"/]+"', re.MULTILINE)


def owner(folders, include_dir):
    """The deepest folder that holds an included file's folder, or None."""
    parts = include_dir.strip("/").split("/")
    for n in range(len(parts), 0, -1):
        name = "/".join(parts[:n])
        if name in folders:
            return name
    return None


def folder_graph(src):
    folders = sorted(p.relative_to(src).as_posix() for p in src.rglob("*") if p.is_dir())
    graph = {}
    for name in folders:
        uses = set()
        for f in sorted((src / name).iterdir()):
            if f.suffix in (".h", ".cpp"):
                text = f.read_text(encoding="utf-8", errors="replace")
                for include_dir in INCLUDE.findall(text):
                    used = owner(folders, include_dir)
                    if used:
                        uses.add(used)
        uses.discard(name)
        graph[name] = sorted(uses)
    return graph


def find_cycle(graph):
    state = {}  # 1 while on the path, 2 when done
    path = []

    def visit(node):
        state[node] = 1
        path.append(node)
        for nxt in graph.get(node, []):
            if state.get(nxt) == 1:
                return path[path.index(nxt):] + [nxt]
            if nxt not in state:
                found = visit(nxt)
                if found:
                    return found
        path.pop()
        state[node] = 2
        return None

    for node in graph:
        if node not in state:
            found = visit(node)
            if found:
                return found
    return None


def main():
    src = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "src"
    graph = folder_graph(src)
    for folder, uses in graph.items():
        print(f"{folder}: {' '.join(uses) if uses else '-'}")
    cycle = find_cycle(graph)
    if cycle:
        print("folders include one another in a circle: " + " -> ".join(cycle))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
