"""The game's sound effects: the rifle shot, the button click, the alien's laugh, the victory
and failure jingles, the hit, the countdown bell and the two sounds of a missed shot (a
ricochet off metal or glass, a thud into concrete)."""

import math

import instruments as ins
from synth import (SR, TAU, adsr, expdecay, fade_out, highpass, midi_hz, mix_into, mul, noise,
                   normalize, note, onepole_low, osc, reverb, rng_for, samples, saturate, scale,
                   svf, sweep, vibrato)


def bomb():
    """A sniper rifle: a supersonic crack, the low boom of the muzzle and a short echo."""
    rng = rng_for("bomb")
    n = samples(1.3)
    out = [0.0] * n
    crack = mul(highpass(noise(samples(0.03), rng), 1500.0), expdecay(samples(0.03), 0.0025, 0.0003))
    pop = mul(svf(noise(samples(0.3), rng), 900.0, 0.8, "band"), expdecay(samples(0.3), 0.03, 0.001))
    m = n
    boom = mul(osc("sine", sweep(115.0, 38.0, m, 0.06)), expdecay(m, 0.2, 0.002))
    rumble = mul(onepole_low(noise(m, rng), 250.0), expdecay(m, 0.15, 0.004))
    mix_into(out, crack, 0, 1.0)
    mix_into(out, pop, 0, 1.4)
    mix_into(out, boom, 0, 0.9)
    mix_into(out, rumble, 0, 2.2)
    # The shot comes back from the buildings: two darker, later copies and a diffuse tail.
    first = out[:samples(0.35)]
    for delay, gain, cut in ((0.13, 0.3, 2500.0), (0.29, 0.16, 1500.0)):
        mix_into(out, onepole_low(first, cut), samples(delay), gain)
    tail = reverb(scale(out, 0.5), room=0.8, damp=0.5)
    out = [o + 0.6 * t for o, t in zip(out, tail)]
    out = saturate(out, 1.6)
    return fade_out(normalize(out, 0.9), 0.15)


def button():
    """A short wooden tick; the game plays it an octave up, where it turns crisp."""
    rng = rng_for("button(1)")
    n = samples(0.12)
    body = mul(osc("sine", sweep(900.0, 720.0, n, 0.01)), expdecay(n, 0.018, 0.0005))
    ring = mul(osc("sine", (1800.0, n)), expdecay(n, 0.008, 0.0005))
    tick = mul(highpass(noise(n, rng), 2500.0), expdecay(n, 0.0015, 0.0002))
    out = [b + 0.35 * r + 0.5 * t for b, r, t in zip(body, ring, tick)]
    return fade_out(normalize(out, 0.85), 0.02)


def formant_voice(f0_track, rng, breath=0.0):
    """A voice: a buzzing source through the resonances of an open 'a', nudged up as if the
    throat were smaller than a human's."""
    n = len(f0_track)
    src = osc("saw", f0_track)
    if breath:
        src = [s + breath * v for s, v in zip(src, noise(n, rng))]
    out = [0.0] * n
    for hz, q, gain in ((870.0, 7.0, 1.0), (1450.0, 9.0, 0.6), (2900.0, 12.0, 0.25)):
        band = svf(src, hz, q, "band")
        out = [o + gain * b for o, b in zip(out, band)]
    return out


def laugh():
    """A mocking alien chuckle: breathy 'ha's falling in pitch, with a warble no human has."""
    rng = rng_for("laugh")
    syllables = [(0.0, 0.11, 360.0, 330.0), (0.17, 0.11, 345.0, 310.0), (0.34, 0.11, 325.0, 295.0),
                 (0.51, 0.11, 305.0, 270.0), (0.70, 0.34, 290.0, 170.0)]
    n = samples(1.25)
    out = [0.0] * n
    for start, voiced, f_from, f_to in syllables:
        h = samples(0.035)
        m = h + samples(voiced)
        f0 = [f_from] * h + vibrato(f_from, m - h, 11.0, 0.06, glide_to=f_to)
        voice = formant_voice(f0, rng, breath=0.25)
        env = [0.0] * m
        for i in range(m):
            if i < h:  # the 'h': breath only, rising
                env[i] = 0.25 * i / h
            else:
                j = i - h
                env[i] = min(1.0, 0.25 + j / samples(0.012)) * (
                    1.0 if j < m - h - samples(0.05) else max(0.0, (m - i) / samples(0.05)))
        breath_only = mul(svf(noise(m, rng), 1500.0, 1.5, "band"), [e if i < h else 0.0 for i, e in enumerate(env)])
        syl = [v * e + 0.8 * b for v, e, b in zip(voice, env, breath_only)]
        mix_into(out, syl, samples(start))
    # A slow ring modulation gives the voice its not-of-this-world shimmer.
    out = [v * (0.75 + 0.25 * math.sin(TAU * 48.0 * i / SR)) for i, v in enumerate(out)]
    tail = reverb(out, room=0.6, damp=0.4)
    out = [o + 0.35 * t for o, t in zip(out, tail)]
    return fade_out(normalize(out, 0.88), 0.08)


def levelsuccess():
    """Ta-da-da-daaa: a rising fanfare onto a held major chord, with a crash and sparkle."""
    rng = rng_for("levelsuccess")
    n = samples(2.4)
    out = [0.0] * n
    for i, name in enumerate(("G4", "C5", "E5")):
        mix_into(out, ins.brass(note(name), 0.1, 1.0), samples(0.11 * i), 1.3)
    hold = 0.33
    for name in ("C4", "E4", "G4", "C5"):
        mix_into(out, ins.brass(note(name), 1.1, 0.9, vib=0.006), samples(hold), 0.55)
    mix_into(out, ins.brass(note("G5"), 1.1, 1.0, vib=0.008), samples(hold), 0.5)
    mix_into(out, ins.kick(rng), samples(hold), 0.7)
    mix_into(out, ins.crash(rng, 1.8), samples(hold), 0.2)
    for i, name in enumerate(("C6", "E6", "G6", "C7")):
        mix_into(out, ins.glock(note(name), 0.3, 0.7), samples(hold + 0.05 + 0.07 * i), 0.5)
    for i in range(3):
        mix_into(out, ins.snare(rng), samples(0.11 * i), 0.2)
    tail = reverb(out, room=0.8, damp=0.35)
    out = [o + 0.45 * t for o, t in zip(out, tail[:n])]
    return fade_out(normalize(out, 0.9), 0.3)


def hit():
    """A meaty impact: a deep thump with a wet smack on top."""
    rng = rng_for("hit")
    n = samples(0.4)
    thump = mul(osc("sine", sweep(170.0, 52.0, n, 0.03)), expdecay(n, 0.09, 0.001))
    smack = mul(onepole_low(noise(n, rng), 1600.0), expdecay(n, 0.018, 0.0005))
    flesh = mul(svf(noise(n, rng), 420.0, 2.0, "band"), expdecay(n, 0.05, 0.001))
    out = [1.0 * t + 1.2 * s + 2.0 * f for t, s, f in zip(thump, smack, flesh)]
    out = svf(saturate(out, 2.2), 2200.0, 0.7)
    return fade_out(normalize(out, 0.9), 0.06)


def ding():
    """The countdown's tick: one small bright bell strike, gone before the next second."""
    out = ins.bell(midi_hz(note("E6")), 0.45, ring=0.5)
    return fade_out(normalize(out, 0.85), 0.05)


def fail():
    """The sad trombone: four falling 'wah's, the last one long and wobbling."""
    rng = rng_for("fail")
    n = samples(2.6)
    out = [0.0] * n
    notes = [("D4", 0.0, 0.34), ("C#4", 0.38, 0.34), ("C4", 0.76, 0.34), ("B3", 1.14, 1.1)]
    for name, start, dur in notes:
        last = name == "B3"
        tone = ins.brass(note(name), dur, 1.0, wah=True, vib=0.018 if last else 0.0,
                         glide_to=note(name) - (1 if last else 0))
        mix_into(out, tone, samples(start), 0.7)
    low = mul(osc("sine", vibrato(midi_hz(note("B2")), samples(1.2), 5.5, 0.01)),
              adsr(samples(1.2), 0.05, 0.3, 0.7, 0.4))
    mix_into(out, low, samples(1.14), 0.25)
    tail = reverb(out, room=0.7, damp=0.45)
    out = [o + 0.3 * t for o, t in zip(out, tail[:n])]
    return fade_out(normalize(out, 0.88), 0.2)


def ricochet():
    """A bullet glancing off metal: a bright tick, then the whine of the round spinning away."""
    rng = rng_for("ricochet")
    n = samples(0.7)
    out = [0.0] * n
    tick = mul(highpass(noise(samples(0.02), rng), 3000.0), expdecay(samples(0.02), 0.003, 0.0002))
    whine_n = samples(0.6)
    whine = mul(osc("sine", vibrato(2600.0, whine_n, 31.0, 0.012, glide_to=1300.0)),
                adsr(whine_n, 0.01, 0.2, 0.35, 0.3))
    mix_into(out, tick, 0, 1.0)
    mix_into(out, whine, samples(0.012), 0.55)
    tail = reverb(out, room=0.6, damp=0.5)
    out = [o + 0.25 * t for o, t in zip(out, tail[:n])]
    return fade_out(normalize(out, 0.8), 0.12)


def thud():
    """A bullet going into concrete: a dull knock and a short patter of falling grit."""
    rng = rng_for("thud")
    n = samples(0.45)
    out = [0.0] * n
    knock = mul(osc("sine", sweep(140.0, 60.0, n, 0.02)), expdecay(n, 0.05, 0.001))
    dust = mul(svf(noise(n, rng), 700.0, 0.9, "band"), expdecay(n, 0.04, 0.001))
    grit = mul(highpass(noise(n, rng), 2500.0), expdecay(n, 0.12, 0.02))
    mix_into(out, knock, 0, 1.0)
    mix_into(out, dust, 0, 1.6)
    mix_into(out, grit, samples(0.03), 0.25)
    out = saturate(out, 1.5)
    return fade_out(normalize(out, 0.85), 0.08)


EFFECTS = {"bomb": bomb, "button(1)": button, "laugh": laugh, "levelsuccess": levelsuccess,
           "hit": hit, "ding": ding, "fail": fail, "ricochet": ricochet, "thud": thud}
