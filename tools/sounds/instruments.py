"""The instruments of the game's music and jingles. Each renders one note (or one drum hit) as
a list of samples; the note rings on after its written duration by its release."""

import math

from synth import (SR, TAU, adsr, expdecay, midi_hz, mul, noise, onepole_low, osc, samples,
                   saturate, svf, sweep, vibrato, highpass, scale)


# --- Pitched --------------------------------------------------------------------------------

def epiano(midi, dur, vel=1.0):
    """Two-operator FM electric piano: a bell-like strike that mellows as it rings."""
    hz = midi_hz(midi)
    n = samples(dur + 0.6)
    gate = samples(dur)
    out = [0.0] * n
    k_amp = math.exp(-1.0 / (1.1 * SR))
    k_idx = math.exp(-1.0 / (0.35 * SR))
    k_tine = math.exp(-1.0 / (0.05 * SR))
    # The tine's partial sits 14 pitches up; on high notes it would fold back below half the
    # sample rate as a wrong note, so it fades out there.
    amp, idx, tine = 1.0, 1.6 * vel, 0.5 * vel * max(0.0, 1.0 - 14.0 * hz / 9000.0)
    rel = samples(0.25)
    for i in range(n):
        t = i / SR
        mod = idx * math.sin(TAU * hz * t) + tine * math.sin(TAU * hz * 14.0 * t)
        a = min(1.0, i / 40.0) * amp
        if i >= gate:
            a *= max(0.0, 1.0 - (i - gate) / rel)
        out[i] = a * math.sin(TAU * hz * t + mod)
        amp *= k_amp
        idx = 0.35 + (idx - 0.35) * k_idx
        tine *= k_tine
    return scale(out, vel)


def pad(midi, dur, vel=1.0, bright=1200.0, attack=0.6):
    """Two detuned saws through a soft lowpass, slow in and slow out: a warm string bed."""
    hz = midi_hz(midi)
    n = samples(dur + 1.0)
    a = osc("saw", vibrato(hz * 1.004, n, 0.3, 0.0015))
    b = osc("saw", vibrato(hz * 0.996, n, 0.23, 0.0015))
    x = svf([p + q for p, q in zip(a, b)], bright, 0.6)
    return scale(mul(x, adsr(n, attack, 0.8, 0.8, 1.0, gate=dur)), 0.5 * vel)


def lead(midi, dur, vel=1.0, glide_to=None):
    """A soft, flute-like lead: odd harmonics, a breath of noise and a vibrato that comes in."""
    hz = midi_hz(midi)
    n = samples(dur + 0.15)
    f = vibrato(hz, n, 5.2, 0.006, delay=0.18, glide_to=midi_hz(glide_to) if glide_to else None)
    s1 = osc("sine", f)
    s3 = osc("sine", [v * 3 for v in f])
    x = [p + 0.12 * q for p, q in zip(s1, s3)]
    env = adsr(n, 0.04, 0.1, 0.85, 0.15, gate=dur)
    return scale(mul(x, env), 0.6 * vel)


def chip(midi, dur, vel=1.0):
    """A square lead, filtered to take the edge off: bright and bouncy."""
    hz = midi_hz(midi)
    n = samples(dur + 0.08)
    x = osc("square", vibrato(hz, n, 6.0, 0.004, delay=0.12))
    x = svf(x, 3200.0, 0.7)
    env = adsr(n, 0.005, 0.12, 0.55, 0.08, gate=dur)
    return scale(mul(x, env), 0.35 * vel)


def glock(midi, dur, vel=1.0):
    """A glockenspiel: a pure tone with an inharmonic ring that dies fast."""
    hz = midi_hz(midi)
    n = samples(max(dur, 0.9))
    a = mul(osc("sine", (hz, n)), expdecay(n, 0.45, 0.001))
    b = mul(osc("sine", (hz * 2.76, n)), expdecay(n, 0.09, 0.001))
    c = mul(osc("sine", (hz * 5.4, n)), expdecay(n, 0.03, 0.001))
    return [vel * (p + 0.35 * q + 0.15 * r) * 0.6 for p, q, r in zip(a, b, c)]


def bell(hz, length, vel=1.0, ring=1.0):
    """A small struck bell: partials of a bell's ladder, the higher ones dying first; ring
    scales how long they last."""
    n = samples(length)
    out = [0.0] * n
    for ratio, amp, tau in ((1.0, 1.0, 0.32), (2.0, 0.45, 0.2), (3.0, 0.25, 0.12),
                            (4.2, 0.18, 0.07), (5.4, 0.1, 0.04)):
        if hz * ratio >= SR * 0.45:
            continue
        part = mul(osc("sine", (hz * ratio, n)), expdecay(n, tau * ring, 0.0015))
        out = [o + amp * p for o, p in zip(out, part)]
    return scale(out, vel)


def brass(midi, dur, vel=1.0, wah=False, glide_to=None, vib=0.0):
    """Saws through a lowpass that opens as the note is blown: a synth brass; wah closes it
    again during the note (the sad trombone)."""
    hz = midi_hz(midi)
    n = samples(dur + 0.12)
    f = vibrato(hz, n, 5.5, vib, delay=0.15, glide_to=midi_hz(glide_to) if glide_to else None)
    x = [p + q for p, q in zip(osc("saw", f), osc("saw", [v * 1.005 for v in f]))]
    cut = []
    for i in range(n):
        t = i / SR
        if wah:
            c = 450.0 + 1500.0 * math.sin(math.pi * min(1.0, t / max(0.05, dur))) ** 1.5
        else:
            c = 700.0 + 2600.0 * (1.0 - math.exp(-t / 0.03)) * (0.6 + 0.4 * math.exp(-t / 0.25))
        cut.append(c)
    x = svf(x, cut, 1.1)
    env = adsr(n, 0.02, 0.15, 0.8, 0.12, gate=dur)
    return scale(mul(x, env), 0.35 * vel)


def bass_soft(midi, dur, vel=1.0):
    """A round bass: a sine with a little second harmonic, plucked at the start."""
    hz = midi_hz(midi)
    n = samples(dur + 0.12)
    s = osc("sine", (hz, n))
    t = osc("tri", (hz, n))
    x = [0.8 * p + 0.3 * q for p, q in zip(s, t)]
    env = adsr(n, 0.01, 0.3, 0.7, 0.12, gate=dur)
    return scale(mul(x, env), 0.8 * vel)


def bass_pluck(midi, dur, vel=1.0):
    """A short, punchy synth bass for bouncing octaves."""
    hz = midi_hz(midi)
    n = samples(dur + 0.06)
    x = osc("saw", (hz, n))
    cut = [250.0 + 1800.0 * math.exp(-i / (0.06 * SR)) for i in range(n)]
    x = svf(x, cut, 1.3)
    env = adsr(n, 0.004, 0.1, 0.6, 0.05, gate=dur)
    return scale(mul(x, env), 0.9 * vel)


def bass_dark(midi, dur, vel=1.0, accent=0.0):
    """The level's ostinato bass: a resonant saw that barks on accents and stays low between."""
    hz = midi_hz(midi)
    n = samples(dur + 0.05)
    x = [p + 0.5 * q for p, q in zip(osc("saw", (hz, n)), osc("square", (hz * 0.5, n)))]
    top = 500.0 + 1400.0 * accent
    cut = [140.0 + top * math.exp(-i / (0.05 * SR)) for i in range(n)]
    x = svf(x, cut, 2.0)
    env = adsr(n, 0.003, 0.08, 0.7, 0.04, gate=dur)
    return scale(mul(x, env), 0.75 * vel)


# --- Drums ----------------------------------------------------------------------------------

def kick(rng, punch=1.0, length=0.4):
    n = samples(length)
    body = mul(osc("sine", sweep(160.0 * punch, 48.0, n, 0.035)), expdecay(n, 0.16, 0.001))
    click = mul(highpass(noise(n, rng), 2000.0), expdecay(n, 0.003, 0.0005))
    return [b + 0.25 * c for b, c in zip(body, click)]


def snare(rng, length=0.3, tone=190.0):
    n = samples(length)
    rattle = mul(svf(noise(n, rng), 2500.0, 0.6, "band"), expdecay(n, 0.09, 0.001))
    body = mul(osc("sine", sweep(tone * 1.4, tone, n, 0.02)), expdecay(n, 0.05, 0.001))
    return [1.2 * r + 0.6 * b for r, b in zip(rattle, body)]


def brush(rng, length=0.25):
    n = samples(length)
    return mul(svf(noise(n, rng), 3000.0, 0.5, "band"), adsr(n, 0.015, 0.12, 0.0, 0.05))


def clap(rng):
    n = samples(0.3)
    x = svf(noise(n, rng), 1300.0, 0.9, "band")
    env = [0.0] * n
    for burst in (0.0, 0.011, 0.022):
        b = samples(burst)
        for i in range(b, n):
            env[i] = max(env[i], math.exp(-(i - b) / (0.008 * SR)))
    tail = expdecay(n, 0.07, 0.03)
    return [v * (e + 0.5 * t) for v, e, t in zip(x, env, tail)]


def hat(rng, length=0.05, open_=False):
    n = samples(0.35 if open_ else length + 0.02)
    x = highpass(highpass(noise(n, rng), 6000.0), 6000.0)
    return mul(x, expdecay(n, 0.12 if open_ else length * 0.35, 0.0005))


def shaker(rng):
    n = samples(0.09)
    x = highpass(noise(n, rng), 4500.0)
    return mul(x, adsr(n, 0.02, 0.05, 0.0, 0.02))


def tom(rng, hz=95.0, length=0.6):
    """A taiko-like drum: a deep skin with a soft felt thump."""
    n = samples(length)
    skin = mul(osc("sine", sweep(hz * 1.6, hz, n, 0.04)), expdecay(n, 0.22, 0.001))
    thump = mul(onepole_low(noise(n, rng), 400.0), expdecay(n, 0.03, 0.001))
    return saturate([s + 1.5 * t for s, t in zip(skin, thump)], 1.5)


def crash(rng, length=1.6):
    n = samples(length)
    x = highpass(noise(n, rng), 3500.0)
    return mul(x, expdecay(n, 0.5, 0.002))
