"""The four ambient beds a place plays under the music: wind, traffic, gulls and rain. Each is a
seamless loop of filtered noise with a few seeded events; the loop is made seamless by
crossfading its last second into its first."""
import math

from synth import SR, TAU, mix_into, noise, normalize, onepole_low, rng_for, svf

LOOP = 8.0  # seconds


def _seamless(x, fade_s=1.0):
    """Folds the tail of a slightly longer signal over its head so the loop has no seam."""
    f = int(fade_s * SR)
    n = len(x) - f
    out = x[:n]
    for i in range(f):
        t = i / f
        out[i] = out[i] * math.sqrt(t) + x[n + i] * math.sqrt(1 - t)
    return out


def _length():
    return int((LOOP + 1.0) * SR)


def wind():
    rng = rng_for("wind")
    n = _length()
    # Slow gusts sweep the band of a soft noise.
    gust = [0.5 + 0.5 * math.sin(TAU * i / (SR * 4.5)) * math.sin(TAU * i / (SR * 2.25) + 1) for i in range(n)]
    body = svf(noise(n, rng), [300 + 500 * g for g in gust], q=1.2, mode="band")
    x = [b * (0.4 + 0.6 * g) for b, g in zip(body, gust)]
    return normalize(_seamless(x), 0.35)


def traffic():
    rng = rng_for("traffic")
    n = _length()
    x = onepole_low(noise(n, rng), 180)  # the far rumble of the streets
    for _ in range(5):  # cars passing below: a swell of band noise
        start = rng.randrange(0, n - SR * 3)
        length = int(SR * rng.uniform(1.8, 3.0))
        swell = svf(noise(length, rng), rng.uniform(500, 900), q=2.0, mode="band")
        env = [math.sin(math.pi * i / length) ** 2 for i in range(length)]
        mix_into(x, [s * e for s, e in zip(swell, env)], start, gain=0.8)
    return normalize(_seamless(x), 0.35)


def gulls():
    rng = rng_for("gulls")
    n = _length()
    x = svf(noise(n, rng), 400, q=0.8, mode="band")  # the sea against the quay
    x = [v * 0.5 for v in x]
    for _ in range(4):  # a gull's cry: a falling, wavering tone
        start = rng.randrange(0, n - SR)
        length = int(SR * rng.uniform(0.35, 0.6))
        f0 = rng.uniform(1400, 1900)
        phase, cry = 0.0, []
        for i in range(length):
            t = i / length
            f = f0 * (1 - 0.35 * t) * (1 + 0.04 * math.sin(TAU * 18 * i / SR))
            phase += TAU * f / SR
            cry.append(math.sin(phase) * math.sin(math.pi * t) ** 1.5)
        mix_into(x, cry, start, gain=0.3)
    return normalize(_seamless(x), 0.35)


def rain():
    rng = rng_for("rain")
    n = _length()
    x = svf(noise(n, rng), 2500, q=0.6, mode="low")  # the hiss of rain on the roofs
    x = [v * 0.6 for v in x]
    for _ in range(int(LOOP * 40)):  # drops close by
        start = rng.randrange(0, n - 200)
        drop = [math.exp(-i / 30.0) * rng.uniform(-1, 1) for i in range(200)]
        mix_into(x, drop, start, gain=rng.uniform(0.1, 0.35))
    return normalize(_seamless(x), 0.35)


AMBIENT = {"wind": wind, "traffic": traffic, "gulls": gulls, "rain": rain}
