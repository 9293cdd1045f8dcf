"""Signal building blocks for the game's sounds: oscillators, envelopes, filters, a reverb and
WAV output. Plain Python lists of floats at one sample rate; every random choice goes through a
seeded generator so the same source always gives the same files."""

import math
import random
import struct
import wave

SR = 22050
TAU = 2.0 * math.pi


def seconds(n):
    return n / SR


def samples(t):
    return int(round(t * SR))


def midi_hz(note):
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


_NAMES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def note(name):
    """'C4' = 60, 'F#5', 'Bb3'."""
    pitch = _NAMES[name[0]]
    rest = name[1:]
    while rest and rest[0] in "#b":
        pitch += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return pitch + 12 * (int(rest) + 1)


# --- Envelopes -----------------------------------------------------------------------------

def adsr(n, attack, decay, sustain, release, gate=None):
    """Attack, decay, sustain while the gate is open (gate seconds, default: until the release
    must start), then release to zero at the end of n samples."""
    a, d, r = max(1, samples(attack)), max(1, samples(decay)), max(1, samples(release))
    g = n - r if gate is None else min(n, samples(gate))
    env = [0.0] * n
    level = 0.0
    for i in range(n):
        if i < g:
            if i < a:
                level = i / a
            elif i < a + d:
                level = 1.0 - (1.0 - sustain) * (i - a) / d
            else:
                level = sustain
            env[i] = level
        else:
            env[i] = level * max(0.0, 1.0 - (i - g) / r)
    return env


def expdecay(n, tau, attack=0.002):
    a = max(1, samples(attack))
    k = math.exp(-1.0 / (tau * SR))
    env, level = [0.0] * n, 1.0
    for i in range(n):
        env[i] = (i / a if i < a else 1.0) * level
        level *= k
    return env


def fade_out(x, t):
    m = min(len(x), samples(t))
    for j in range(m):
        x[len(x) - m + j] *= 1.0 - (j + 1) / m
    return x


# --- Oscillators ---------------------------------------------------------------------------

def _blep(t, dt):
    if t < dt:
        t /= dt
        return t + t - t * t - 1.0
    if t > 1.0 - dt:
        t = (t - 1.0) / dt
        return t * t + t + t + 1.0
    return 0.0


def osc(kind, freqs):
    """One oscillator following a frequency per sample (a list) or a constant frequency (a
    number with a length: (hz, n)). kind: sine, tri, saw, square. Saw and square are
    band-limited (polyBLEP) so high notes do not alias at this low sample rate."""
    if isinstance(freqs, tuple):
        hz, n = freqs
        freqs = [hz] * n
    out = [0.0] * len(freqs)
    phase = 0.0
    for i, f in enumerate(freqs):
        dt = f / SR
        if kind == "sine":
            v = math.sin(TAU * phase)
        elif kind == "tri":
            v = 4.0 * abs(phase - 0.5) - 1.0
        elif kind == "saw":
            v = 2.0 * phase - 1.0 - _blep(phase, dt)
        else:
            v = (1.0 if phase < 0.5 else -1.0) + _blep(phase, dt) - _blep((phase + 0.5) % 1.0, dt)
        out[i] = v
        phase += dt
        phase -= math.floor(phase)
    return out


def vibrato(hz, n, rate, depth, delay=0.0, glide_to=None):
    """Per-sample frequency: optional glide to another pitch over the note, and a vibrato of
    depth (fraction of the pitch) that fades in after delay seconds."""
    out = [0.0] * n
    d = samples(delay)
    ramp = max(1, samples(0.15))
    for i in range(n):
        f = hz if glide_to is None else hz * (glide_to / hz) ** (i / max(1, n - 1))
        amount = 0.0 if i < d else min(1.0, (i - d) / ramp) * depth
        out[i] = f * (1.0 + amount * math.sin(TAU * rate * i / SR))
    return out


def sweep(f0, f1, n, tau):
    """Frequency falling exponentially from f0 toward f1 with time constant tau (drums)."""
    return [f1 + (f0 - f1) * math.exp(-i / (tau * SR)) for i in range(n)]


def noise(n, rng):
    return [rng.uniform(-1.0, 1.0) for _ in range(n)]


# --- Filters -------------------------------------------------------------------------------

def svf(x, cutoff, q=0.707, mode="low"):
    """State-variable filter (topology-preserving form, stable under fast cutoff changes).
    cutoff: Hz, or a list of Hz per sample."""
    varying = isinstance(cutoff, list)
    k = 1.0 / q
    ic1 = ic2 = 0.0
    out = [0.0] * len(x)

    def coeffs(fc):
        g = math.tan(math.pi * min(fc, SR * 0.45) / SR)
        a1 = 1.0 / (1.0 + g * (g + k))
        return a1, g * a1, g * g * a1

    a1, a2, a3 = coeffs(cutoff[0] if varying else cutoff)
    for i, v0 in enumerate(x):
        if varying and (i & 7) == 0:
            a1, a2, a3 = coeffs(cutoff[i])
        v3 = v0 - ic2
        v1 = a1 * ic1 + a2 * v3
        v2 = ic2 + a2 * ic1 + a3 * v3
        ic1 = 2.0 * v1 - ic1
        ic2 = 2.0 * v2 - ic2
        if mode == "low":
            out[i] = v2
        elif mode == "band":
            out[i] = v1
        else:
            out[i] = v0 - k * v1 - v2
    return out


def onepole_low(x, cutoff):
    a = math.exp(-TAU * cutoff / SR)
    y, out = 0.0, [0.0] * len(x)
    for i, v in enumerate(x):
        y = (1.0 - a) * v + a * y
        out[i] = y
    return out


def highpass(x, cutoff):
    low = onepole_low(x, cutoff)
    return [v - l for v, l in zip(x, low)]


def saturate(x, drive):
    norm = math.tanh(drive)
    return [math.tanh(v * drive) / norm for v in x]


# --- Mixing --------------------------------------------------------------------------------

def mul(a, b):
    return [p * q for p, q in zip(a, b)]


def scale(x, g):
    return [v * g for v in x]


def mix_into(buf, x, start, gain=1.0, wrap=False):
    """Adds x into buf from sample start. wrap: what runs past the end comes in again at the
    start, so a loop's last notes ring on into its first bar without a seam."""
    n = len(buf)
    for j, v in enumerate(x):
        i = start + j
        if i >= n:
            if not wrap:
                break
            i %= n
        buf[i] += v * gain


def reverb(x, room=0.82, damp=0.35, wet=1.0, loop=False):
    """A small Schroeder reverb (four damped combs, two allpasses) tuned for 22.05 kHz. loop:
    the signal is treated as endless, so the tail of the end is heard at the start."""
    pre = min(len(x), samples(3.0)) if loop else 0
    src = (x[len(x) - pre:] + x) if loop else x + [0.0] * samples(1.5)
    combs = [[0.0] * L for L in (557, 593, 641, 677)]
    comb_pos = [0, 0, 0, 0]
    comb_low = [0.0] * 4
    alls = [[0.0] * L for L in (277, 219)]
    all_pos = [0, 0]
    out = [0.0] * len(src)
    for i, v in enumerate(src):
        acc = 0.0
        for c in range(4):
            line, p = combs[c], comb_pos[c]
            y = line[p]
            comb_low[c] = y * (1.0 - damp) + comb_low[c] * damp
            line[p] = v * 0.03 + comb_low[c] * room
            comb_pos[c] = (p + 1) % len(line)
            acc += y
        for a in range(2):
            line, p = alls[a], all_pos[a]
            b = line[p]
            line[p] = acc + b * 0.5
            acc = b - acc
            all_pos[a] = (p + 1) % len(line)
        out[i] = acc * wet
    return out[pre:] if loop else out


def peak(x):
    return max(abs(v) for v in x) if x else 0.0


def normalize(x, target):
    p = peak(x)
    return scale(x, target / p) if p > 0 else x


def soft_limit(x, knee=0.7):
    """Leaves the signal alone below the knee and bends peaks above it smoothly under 1."""
    room = 1.0 - knee
    out = [0.0] * len(x)
    for i, v in enumerate(x):
        a = abs(v)
        if a > knee:
            a = knee + room * math.tanh((a - knee) / room)
            v = a if v > 0 else -a
        out[i] = v
    return out


def loudness(x, rms_target, ceiling):
    """Brings a track to a set loudness (root mean square) and keeps its peaks under ceiling,
    so the three loops sound equally loud when one follows another."""
    rms = math.sqrt(sum(v * v for v in x) / len(x))
    y = soft_limit(scale(x, rms_target / rms))
    return normalize(y, ceiling) if peak(y) > ceiling else y


def write_wav(path, x):
    with wave.open(str(path), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(SR)
        frames = bytearray()
        for v in x:
            frames += struct.pack("<h", int(round(max(-1.0, min(1.0, v)) * 32767)))
        w.writeframes(bytes(frames))


def read_wav(path):
    with wave.open(str(path), "rb") as w:
        assert w.getsampwidth() == 2 and w.getnchannels() == 1
        raw = w.readframes(w.getnframes())
        return [s / 32768.0 for s in struct.unpack("<%dh" % (len(raw) // 2), raw)], w.getframerate()


def rng_for(name):
    """A generator of its own for each sound, so changing one never changes another."""
    return random.Random(sum((i + 1) * ord(c) for i, c in enumerate(name)))
