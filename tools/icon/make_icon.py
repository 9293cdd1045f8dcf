#!/usr/bin/env python3
"""Draws the game's desktop icon: a scope reticle over a green alien head on night blue.

Standard library only. Writes packaging/sniper.png (256 x 256 RGBA).
"""
import math
import struct
import sys
import zlib

SIZE = 256


def png(path, pixels):
    raw = b"".join(b"\x00" + bytes(row) for row in pixels)
    def chunk(tag, data):
        c = struct.pack(">I", len(data)) + tag + data
        return c + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


def blend(dst, src, a):
    return [int(d + (s - d) * a) for d, s in zip(dst, src)]


def coverage(d, edge):
    """Anti-aliased coverage of a point at signed distance d from an edge (inside < 0)."""
    return max(0.0, min(1.0, 0.5 - (d - edge)))


def main(out):
    c = SIZE / 2
    rows = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            px, py = x + 0.5 - c, y + 0.5 - c
            r = math.hypot(px, py)
            # Rounded-square background, night blue to teal.
            t = y / SIZE
            col = [int(12 + 10 * t), int(28 + 40 * t), int(58 + 40 * t)]
            box = max(abs(px), abs(py)) - (c - 10)
            alpha = coverage(box, 0)
            # Alien head: an ellipse with two dark eyes.
            head = math.hypot(px / 58, (py + 6) / 70) - 1
            if head < 0.05:
                col = blend(col, [110, 220, 90], coverage(head * 60, 0))
            for ex in (-24, 24):
                eye = math.hypot((px - ex) / 19, (py - 4) / 14) - 1
                col = blend(col, [15, 20, 25], coverage(eye * 12, 0))
            # Scope: dark lens ring and crosshair in orange.
            ring = abs(r - 96) - 7
            col = blend(col, [30, 30, 36], coverage(ring, 0))
            ring2 = abs(r - 96) - 2
            col = blend(col, [255, 160, 40], coverage(ring2, 0))
            if r < 92:
                line = min(abs(px), abs(py)) - 1.5
                if r > 14:
                    col = blend(col, [255, 160, 40], coverage(line, 0))
            row += col + [int(255 * alpha)]
        rows.append(row)
    png(out, rows)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "packaging/sniper.png")
