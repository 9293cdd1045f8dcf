#!/usr/bin/python3
"""Prints every character the game can show: the printable ASCII range and every other
character in the game's sources and data, so the shipped font can be cut down to them."""
import pathlib
import sys

root = pathlib.Path(sys.argv[1])
chars = {chr(c) for c in range(0x20, 0x7F)}
for folder in ("game", "engine", "app"):
    for path in (root / folder).rglob("*"):
        if path.suffix in (".cpp", ".h", ".json", ".txt") and path.is_file():
            chars.update(c for c in path.read_text(encoding="utf-8", errors="ignore") if ord(c) > 0x7F)
chars -= {"\ufeff"}
sys.stdout.write("".join(sorted(chars)))
