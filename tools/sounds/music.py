"""The three music loops: the main menu (calm), the lucky wheel (bright) and the level (tense).
Each is a bar-by-bar score mixed into a buffer exactly one loop long; notes and reverb that ring
past the end come in again at the start, so the loop point has no seam."""

import functools

import instruments as ins
from synth import loudness, mix_into, note, reverb, rng_for, samples


class Song:
    def __init__(self, name, bpm, bars, beats=4):
        self.name = name
        self.beat_s = 60.0 / bpm
        self.beats = beats
        self.n = samples(bars * beats * self.beat_s)
        self.dry = [0.0] * self.n
        self.send = [0.0] * self.n
        self.rng = rng_for(name)

    def at(self, bar, beat=0.0):
        return samples((bar * self.beats + beat) * self.beat_s)

    def put(self, bar, beat, sound, gain=1.0, send=0.15):
        start = self.at(bar, beat)
        mix_into(self.dry, sound, start, gain, wrap=True)
        if send:
            mix_into(self.send, sound, start, gain * send, wrap=True)

    def melody(self, bar, text, play, gain=1.0, send=0.3, transpose=0):
        """text: 'B4:.5 D5:1 R:1 ...' (note or R for a rest, then beats) from the bar's start."""
        beat = 0.0
        for token in text.split():
            name, dur = token.split(":")
            dur = float(dur)
            if name != "R":
                self.put(bar, beat, play(note(name) + transpose, dur * self.beat_s), gain, send)
            beat += dur

    def render(self, room, wet):
        tail = reverb(self.send, room=room, loop=True)
        out = [d + wet * t for d, t in zip(self.dry, tail)]
        return loudness(out, rms_target=0.15, ceiling=0.85)


# Notes repeat a great deal (arpeggios, ostinatos): render each distinct one once.
@functools.lru_cache(maxsize=None)
def cached(instrument, midi, dur, vel=1.0):
    return tuple(getattr(ins, instrument)(midi, round(dur, 4), vel))


def play_with(instrument, vel=1.0):
    return lambda midi, dur: cached(instrument, midi, round(dur, 4), vel)


def drums(song):
    """One copy of each drum, made once per song so every hit of a kind sounds the same."""
    r = song.rng
    return {"kick": ins.kick(r), "snare": ins.snare(r), "brush": ins.brush(r), "clap": ins.clap(r),
            "hat": ins.hat(r), "openhat": ins.hat(r, open_=True), "shaker": ins.shaker(r),
            "tom": ins.tom(r), "tomhi": ins.tom(r, 140.0, 0.45), "crash": ins.crash(r),
            "snarelow": ins.snare(r, 0.35, 150.0)}


def chord(names):
    return [note(n) for n in names.split()]


# --- music1: the main menu -------------------------------------------------------------------

def music1():
    s = Song("music1", bpm=76, bars=8)
    d = drums(s)
    bars = [  # pad voicing, arpeggio tones, bass
        ("F3 A3 C4 E4", "F4 A4 C5 E5", "F2"),
        ("E3 G3 A3 C4", "E4 A4 C5 G5", "A2"),
        ("F3 A3 Bb3 D4", "F4 Bb4 D5 A5", "Bb2"),
        ("G3 C4 E4", "G4 C5 E5 G5", "C3"),
        ("F3 A3 C4 D4", "D4 A4 C5 F5", "D3"),
        ("E3 G3 A3 C4", "E4 A4 C5 E5", "A2"),
        ("F3 G3 Bb3 D4", "G4 Bb4 D5 F5", "G2"),
        ("E3 G3 Bb3 C4", "E4 G4 Bb4 C5", "C3"),
    ]
    arp_order = [0, 1, 2, 3, 4, 3, 2, 1]
    for bar, (pad_v, arp_v, bass) in enumerate(bars):
        for m in chord(pad_v):
            s.put(bar, 0, cached("pad", m, 4 * s.beat_s, 1.0), 0.16, send=0.35)
        tones = chord(arp_v)
        tones.append(tones[0] + 12)
        for step, idx in enumerate(arp_order):
            vel = 0.5 if step % 2 == 0 else 0.38
            s.put(bar, step * 0.5, cached("epiano", tones[idx], 0.45 * s.beat_s, vel), 0.45, send=0.3)
        root = note(bass)
        s.put(bar, 0, cached("bass_soft", root, 2.4 * s.beat_s), 0.55, send=0)
        s.put(bar, 2.5, cached("bass_soft", root + 7, 0.5 * s.beat_s, 0.8), 0.5, send=0)
        s.put(bar, 3, cached("bass_soft", root + 12, 0.9 * s.beat_s, 0.7), 0.45, send=0)
        s.put(bar, 0, d["kick"], 0.45, send=0)
        s.put(bar, 2.5, d["kick"], 0.3, send=0)
        for beat in (1, 3):
            s.put(bar, beat, d["brush"], 0.22, send=0.2)
        for step in range(8):
            s.put(bar, step * 0.5, d["shaker"], 0.09 if step % 2 else 0.05, send=0)
    melody = [
        "A4:1 C5:1 E5:2",
        "E5:1.5 D5:.5 C5:2",
        "D5:1 F5:1 E5:1 D5:1",
        "C5:3 R:1",
        "A4:1 C5:1 F5:2",
        "E5:1.5 D5:.5 C5:1 A4:1",
        "Bb4:1 D5:1 C5:1 Bb4:1",
        "G4:2.5 R:1.5",
    ]
    for bar, line in enumerate(melody):
        s.melody(bar, line, play_with("lead", 0.9), gain=0.5, send=0.35)
    return s.render(room=0.84, wet=0.9)


# --- music2: the lucky wheel -----------------------------------------------------------------

def music2():
    s = Song("music2", bpm=124, bars=12)
    d = drums(s)
    bars = [  # stab voicing, bass root
        ("G4 B4 D5", "G2"), ("F#4 A4 D5", "D2"), ("G4 B4 E5", "E2"), ("G4 C5 E5", "C2"),
        ("G4 B4 D5", "G2"), ("F#4 A4 D5", "D2"), ("G4 C5 E5", "C2"), ("F#4 A4 D5", "D2"),
        ("G4 B4 E5", "E2"), ("G4 C5 E5", "C2"), ("G4 C#5 E5", "A2"), ("F#4 C5 D5", "D2"),
    ]
    for bar, (stab, bass) in enumerate(bars):
        for beat in (0.5, 1.5, 2.5, 3.5):
            for m in chord(stab):
                s.put(bar, beat, cached("epiano", m, 0.22 * s.beat_s, 0.8), 0.22, send=0.15)
        root = note(bass)
        line = [0, 12, 0, 12, 0, 12, 7, 12]
        for step, off in enumerate(line):
            s.put(bar, step * 0.5, cached("bass_pluck", root + off, 0.35 * s.beat_s, 1.0), 0.42, send=0)
        s.put(bar, 0, d["kick"], 0.6, send=0)
        s.put(bar, 2, d["kick"], 0.55, send=0)
        s.put(bar, 2.5, d["kick"], 0.35, send=0)
        s.put(bar, 1, d["clap"], 0.4, send=0.2)
        s.put(bar, 3, d["clap"], 0.4, send=0.2)
        for step in range(8):
            s.put(bar, step * 0.5, d["hat"], 0.16 if step % 2 else 0.09, send=0)
        s.put(bar, 3.5, d["openhat"], 0.12, send=0.1)
    for step in range(8):  # a fill into the top of the loop
        s.put(11, 2 + step * 0.25, d["snare"], 0.15 + 0.03 * step, send=0.15)
    s.put(0, 0, d["crash"], 0.18, send=0.2)
    melody = [
        "B4:.5 D5:.5 G5:1 F#5:.5 G5:.5 D5:1",
        "A4:.5 D5:.5 F#5:1 E5:.5 F#5:.5 A5:1",
        "G5:.5 F#5:.5 E5:1 B4:.5 E5:.5 G5:1",
        "E5:1.5 D5:.5 C5:1 R:1",
        "B4:.5 D5:.5 G5:1 F#5:.5 G5:.5 B5:1",
        "A5:.5 G5:.5 F#5:.5 E5:.5 D5:1 F#5:1",
        "E5:.5 G5:.5 E5:.5 C5:.5 D5:.5 E5:.5 C5:1",
        "D5:2 R:1 D5:.25 E5:.25 F#5:.5",
        "G5:1 E5:.5 G5:.5 B5:1 G5:1",
        "A5:.5 G5:.5 E5:.5 C5:.5 E5:1 G5:1",
        "C#5:.5 E5:.5 A5:1 G5:.5 E5:.5 C#5:1",
        "D5:.5 F#5:.5 A5:.5 C6:.5 A5:.5 F#5:.5 D5:1",
    ]
    for bar, line in enumerate(melody):
        s.melody(bar, line, play_with("chip", 1.0), gain=0.5, send=0.25)
        if bar >= 4:
            s.melody(bar, line, play_with("glock", 0.8), gain=0.22, send=0.35, transpose=12)
    return s.render(room=0.78, wet=0.7)


# --- music3: a level -------------------------------------------------------------------------

def music3():
    s = Song("music3", bpm=100, bars=12)
    d = drums(s)
    bars = [  # string voicing, bass root, semitone of the pedal's upper neighbour
        ("D3 F3 A3", "D2"), ("D3 F3 A3", "D2"), ("D3 F3 Bb3", "Bb1"), ("E3 G3 C4", "C2"),
        ("D3 F3 A3", "D2"), ("D3 F3 A3", "D2"), ("D3 G3 Bb3", "G2"), ("C#3 E3 A3", "A2"),
        ("D3 F3 Bb3", "Bb2"), ("D3 G3 Bb3", "G2"), ("Eb3 G3 Bb3", "Eb2"), ("C#3 E3 A3", "A2"),
    ]
    ostinato = [0, 0, 12, 0, 0, 0, 10, 0, 0, 0, 12, 0, 1, 0, 7, 0]
    accents = {0: 1.0, 3: 0.8, 6: 0.8, 8: 0.9, 11: 0.7, 14: 0.7}
    for bar, (strings, bass) in enumerate(bars):
        for m in chord(strings):
            s.put(bar, 0, cached("pad", m, 4 * s.beat_s, 1.0), 0.15, send=0.4)
        root = note(bass)
        for step, off in enumerate(ostinato):
            accent = accents.get(step, 0.0)
            snd = tuple(ins.bass_dark(root + off, 0.18 * s.beat_s, 0.7 + 0.3 * accent, accent))
            s.put(bar, step * 0.25, snd, 0.38, send=0.05)
        s.put(bar, 0, d["kick"], 0.7, send=0)
        s.put(bar, 2, d["kick"], 0.55, send=0)
        for beat, vel in ((0, 0.9), (0.75, 0.45), (2, 0.7), (2.5, 0.5), (3.5, 0.55)):
            s.put(bar, beat, d["tom"], 0.45 * vel, send=0.3)
        if bar % 4 == 3:
            for beat in (3, 3.25, 3.5, 3.75):
                s.put(bar, beat, d["tomhi"], 0.3 + 0.05 * (beat - 3) * 4, send=0.3)
        for beat in (1, 3):
            s.put(bar, beat, d["snarelow"], 0.25, send=0.25)
        for step in range(16):
            s.put(bar, step * 0.25, d["hat"], 0.14 if step % 4 == 2 else 0.07, send=0)
    for bar in (0, 8):
        s.put(bar, 0, d["crash"], 0.12, send=0.3)
    for bar in (0, 4, 8):
        for m in chord("D3 A3"):
            s.put(bar, 0, cached("brass", m, 1.2 * s.beat_s, 0.9), 0.3, send=0.3)
    motif = {2: "R:2 A5:.5 Bb5:.5 A5:1", 3: "R:2 E5:.5 F5:.5 E5:1", 6: "R:2 A5:.5 Bb5:.5 A5:1",
             7: "R:2 G5:.5 A5:.5 E5:1", 10: "R:2 Bb5:.5 A5:.5 G5:1", 11: "R:2 E5:.5 F5:.5 C#5:1"}
    for bar, line in motif.items():
        s.melody(bar, line, play_with("glock", 0.8), gain=0.4, send=0.6)
    return s.render(room=0.86, wet=0.8)


SONGS = {"music1": music1, "music2": music2, "music3": music3}
