#!/usr/bin/python3
"""Compares two screenshots of one moment: both are scaled to a quarter of the smaller one's
width (so sampling and edge smoothing differences fade) and the mean absolute difference of
their channels, 0 to 255, is printed."""
import sys
from PIL import Image, ImageChops, ImageStat

a, b = (Image.open(p).convert("RGB") for p in sys.argv[1:3])
width = min(a.width, b.width) // 4
height = round(width * a.height / a.width)
a, b = (im.resize((width, height), Image.BOX) for im in (a, b))
print(f"{sum(ImageStat.Stat(ImageChops.difference(a, b)).mean) / 3:.2f}")
