#!/usr/bin/env python3
"""Writes the game's music and sound effects into game/Resources/AudioSource and checks what it
wrote. Music is encoded to OGG Vorbis with SoX when it can (SoX's -R keeps the encoding the same
from run to run); otherwise, and for the short effects, 16-bit mono WAV at 22.05 kHz."""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time
from pathlib import Path

sys.dont_write_bytecode = True  # leave no caches beside the sources

from ambient import AMBIENT
from effects import EFFECTS
from music import SONGS
from synth import SR, peak, read_wav, write_wav

ROOT = Path(__file__).resolve().parents[2]
DEFAULT_OUT = ROOT / "game" / "Resources" / "AudioSource"

# Lengths a player should get, in seconds: loops long enough not to nag, effects short enough
# not to pile up (the click is played at double speed, the tick once a second).
LENGTHS = {"music1": (20, 30), "music2": (20, 30), "music3": (20, 30), "bomb": (0.6, 1.6),
           "button(1)": (0.05, 0.2), "laugh": (0.8, 1.6), "levelsuccess": (1.2, 3.0),
           "hit": (0.2, 0.6), "ding": (0.2, 0.8), "fail": (1.5, 3.0), "ricochet": (0.3, 1.0),
           "thud": (0.2, 0.6),
           "wind": (6, 10), "traffic": (6, 10), "gulls": (6, 10), "rain": (6, 10)}


def sox_can_vorbis():
    if not shutil.which("sox"):
        return False
    help_text = subprocess.run(["sox", "-h"], capture_output=True, text=True).stdout
    return "vorbis" in help_text


def decode(path):
    """Samples of a written file, read back the way a player will hear them."""
    if path.suffix == ".wav":
        return read_wav(path)[0]
    with tempfile.TemporaryDirectory() as tmp:
        wav = Path(tmp) / "decoded.wav"
        subprocess.run(["sox", "-R", str(path), "-b", "16", "-r", str(SR), "-c", "1", str(wav)], check=True)
        return read_wav(wav)[0]


def write(folder, name, samples, as_ogg):
    folder.mkdir(parents=True, exist_ok=True)
    for stale in folder.glob(name + ".*"):  # the loader finds a clip by name alone
        stale.unlink()
    wav = folder / (name + ".wav")
    write_wav(wav, samples)
    if not as_ogg:
        return wav
    ogg = folder / (name + ".ogg")
    subprocess.run(["sox", "-R", str(wav), "-C", "3", str(ogg)], check=True)
    wav.unlink()
    return ogg


def check(path, name, loop):
    x = decode(path)
    length = len(x) / SR
    p = peak(x)
    problems = []
    lo, hi = LENGTHS[name]
    if not lo <= length <= hi:
        problems.append("length %.2f s outside %.2f ... %.2f" % (length, lo, hi))
    if p >= 0.99:
        problems.append("peak %.3f clips" % p)
    line = "%-14s %7.2f s  peak %.3f  %8d bytes" % (path.name, length, p, path.stat().st_size)
    if loop:
        # Across the loop point the wave should move no more than it does anywhere else.
        steps = sorted(abs(x[i + 1] - x[i]) for i in range(len(x) - 1))
        seam = abs(x[0] - x[-1])
        typical = steps[int(len(steps) * 0.999)]
        line += "  seam %.4f (99.9%% of steps < %.4f)" % (seam, typical)
        if seam > typical:
            problems.append("a click at the loop point")
    else:
        edge = max(abs(x[0]), abs(x[-1]))
        if edge > 0.01:
            problems.append("starts or ends off zero (%.3f)" % edge)
    print(line + ("  <- " + "; ".join(problems) if problems else ""))
    return not problems


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--out", type=Path, default=DEFAULT_OUT, help="the AudioSource folder")
    parser.add_argument("--wav", action="store_true", help="write the music as WAV too")
    parser.add_argument("names", nargs="*", help="only these clips (default: all)")
    args = parser.parse_args()

    ogg = not args.wav and sox_can_vorbis()
    if not args.wav and not ogg:
        print("SoX with Vorbis not found: writing the music as WAV", file=sys.stderr)
    jobs = [("Music", n, f, ogg) for n, f in SONGS.items()] + [("Sound", n, f, False) for n, f in EFFECTS.items()]
    jobs += [("Ambient", n, f, ogg) for n, f in AMBIENT.items()]
    ok = True
    for folder, name, make, as_ogg in jobs:
        if args.names and name not in args.names:
            continue
        started = time.time()
        path = write(args.out / folder, name, make(), as_ogg)
        print("  made %s in %.1f s" % (name, time.time() - started), file=sys.stderr)
        ok &= check(path, name, loop=folder in ("Music", "Ambient"))
    total = sum(p.stat().st_size for p in args.out.rglob("*") if p.is_file())
    print("total %d bytes in %s" % (total, os.path.relpath(args.out, ROOT)))
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
