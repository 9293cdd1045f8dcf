#!/usr/bin/python3
"""Writes the web app's icons (192 and 512 pixels, plus a maskable one with a safe margin) from
the desktop icon."""
import sys
from PIL import Image

source, out = sys.argv[1], sys.argv[2]
icon = Image.open(source).convert("RGBA")
for size in (192, 512):
    icon.resize((size, size), Image.LANCZOS).save(f"{out}/icon-{size}.png", optimize=True)
# Maskable: the launcher may cut the outer fifth away, so the picture sits inside it.
canvas = Image.new("RGBA", (512, 512), (18, 24, 38, 255))
inner = icon.resize((410, 410), Image.LANCZOS)
canvas.alpha_composite(inner, (51, 51))
canvas.save(f"{out}/icon-maskable-512.png", optimize=True)
