"""The six table sounds, synthesised: chips are a few damped resonances of a
hard clay disc, the card is filtered noise, the tap a damped low thump, the
beep and the chime plain tones.  Each is written as WAV and encoded to Ogg
Vorbis (oggenc) and MP3 (lame)."""

import math
import os
import subprocess
import tempfile
import wave

import numpy as np

RATE = 44100
rng = np.random.default_rng(20240607)


def silence(seconds):
    return np.zeros(int(RATE * seconds))


def at(buf, t, sound, gain=1.0):
    """Mix `sound` into `buf` at time t, tapering its last 8 ms so that a cut
    tail never clicks."""
    i = int(t * RATE)
    n = min(len(sound), len(buf) - i)
    part = sound[:n].copy()
    k = min(n, int(0.008 * RATE))
    part[n - k:] *= np.linspace(1, 0, k)
    buf[i:i + n] += gain * part


def t_axis(seconds):
    return np.arange(int(RATE * seconds)) / RATE


def biquad(x, kind, freq, q):
    """RBJ cookbook biquad ("band" or "low" or "high")."""
    w = 2 * math.pi * freq / RATE
    alpha = math.sin(w) / (2 * q)
    cw = math.cos(w)
    if kind == "band":
        b = [alpha, 0, -alpha]
    elif kind == "low":
        b = [(1 - cw) / 2, 1 - cw, (1 - cw) / 2]
    else:
        b = [(1 + cw) / 2, -(1 + cw), (1 + cw) / 2]
    a = [1 + alpha, -2 * cw, 1 - alpha]
    b = [v / a[0] for v in b]
    a1, a2 = a[1] / a[0], a[2] / a[0]
    y = np.zeros_like(x)
    x1 = x2 = y1 = y2 = 0.0
    for i, xi in enumerate(x):
        yi = b[0] * xi + b[1] * x1 + b[2] * x2 - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, xi, y1, yi
        y[i] = yi
    return y


def chip_click(brightness=1.0):
    """Two clay chips striking: a noise tick and a few short resonances."""
    t = t_axis(0.14)
    out = np.zeros_like(t)
    for f, decay, amp in ((2600, 0.022, 0.55), (4100, 0.016, 0.8), (5900, 0.011, 0.6),
                          (7800, 0.008, 0.4), (10300, 0.005, 0.25)):
        f *= rng.uniform(0.9, 1.1) * brightness
        out += amp * np.exp(-t / decay) * np.sin(2 * math.pi * f * t + rng.uniform(0, 6.28))
    tick = rng.normal(0, 1, len(t)) * np.exp(-t / 0.0015)
    out += 0.8 * biquad(tick, "high", 2500, 0.7)
    return out


def felt_thud(freq=140, decay=0.03):
    t = t_axis(0.25)
    body = np.sin(2 * math.pi * freq * t) * np.exp(-t / decay)
    body += 0.5 * np.sin(2 * math.pi * freq * 0.55 * t) * np.exp(-t / (decay * 1.4))
    noise = biquad(rng.normal(0, 1, len(t)) * np.exp(-t / 0.006), "low", 900, 0.7)
    return body + 0.6 * noise


def fade(x, seconds=0.012):
    n = int(seconds * RATE)
    x[-n:] *= np.linspace(1, 0, n)
    n = int(0.002 * RATE)
    x[:n] *= np.linspace(0, 1, n)
    return x


def normalise(x, peak=0.89):
    return x * (peak / max(1e-9, np.max(np.abs(x))))


def bet():
    buf = silence(0.42)
    at(buf, 0.0, felt_thud(170, 0.02), 0.35)
    for t, g in ((0.0, 1.0), (0.048, 0.75), (0.083, 0.6), (0.112, 0.5), (0.15, 0.32), (0.2, 0.16)):
        at(buf, t + rng.uniform(0, 0.006), chip_click(rng.uniform(0.95, 1.08)), g)
    return buf


def pot():
    buf = silence(0.9)
    # the slide of a stack over the cloth
    t = t_axis(0.75)
    slide = biquad(rng.normal(0, 1, len(t)), "band", 1800, 0.6)
    slide *= np.sin(np.pi * np.clip(t / 0.75, 0, 1)) ** 1.5
    at(buf, 0.02, slide, 0.12)
    # clicks thickest in the middle of the push
    times = np.sort(rng.beta(2.0, 2.6, 26) * 0.72)
    for tk in times:
        at(buf, tk, chip_click(rng.uniform(0.88, 1.12)), rng.uniform(0.25, 0.8))
    return buf


def card():
    t = t_axis(0.22)
    noise = rng.normal(0, 1, len(t))
    swish = biquad(noise, "band", 3200, 0.9) + 0.5 * biquad(noise, "band", 6500, 1.2)
    env = np.minimum(t / 0.025, 1) * np.exp(-np.maximum(t - 0.025, 0) / 0.05)
    buf = swish * env
    snap_t = t_axis(0.05)
    snap = biquad(rng.normal(0, 1, len(snap_t)) * np.exp(-snap_t / 0.004), "band", 1400, 1.5)
    at(buf, 0.085, snap, 1.6)
    return buf


def check():
    buf = silence(0.32)
    at(buf, 0.0, felt_thud(125, 0.028), 1.0)
    at(buf, 0.135, felt_thud(118, 0.026), 0.85)
    return buf


def beep():
    buf = silence(0.36)
    for start in (0.0, 0.18):
        t = t_axis(0.13)
        tone = np.sin(2 * math.pi * 1046.5 * t) + 0.18 * np.sin(2 * math.pi * 3 * 1046.5 * t)
        env = np.minimum(t / 0.006, 1) * np.minimum((0.13 - t) / 0.02, 1)
        at(buf, start, tone * env)
    return buf


def bell(freq, seconds):
    t = t_axis(seconds)
    out = np.zeros_like(t)
    for ratio, amp, decay in ((1, 1.0, 0.55), (2.0, 0.3, 0.28), (3.01, 0.14, 0.16), (4.2, 0.08, 0.09)):
        out += amp * np.exp(-t / decay) * np.sin(2 * math.pi * freq * ratio * t)
    return out * np.minimum(t / 0.003, 1)


def login():
    buf = silence(1.0)
    for i, f in enumerate((1046.5, 1318.5, 1568.0, 2093.0)):
        at(buf, i * 0.085, bell(f, 1.0), 1.0 - i * 0.12)
    return buf


# name: (maker, peak level, what it is); pure tones get a lower peak so that
# they sound about as loud as the short noisy ones
SOUNDS = {
    "beep": (beep, 0.45, "time warning: two short tones"),
    "bet": (bet, 0.89, "chips clinking onto the felt"),
    "card": (card, 0.8, "a card flicked across the table"),
    "check": (check, 0.89, "two knuckle taps on the felt"),
    "login": (login, 0.6, "a rising four-note chime"),
    "pot": (pot, 0.85, "a stack of chips pushed across the table"),
}


def write_wav(path, samples):
    data = (np.clip(samples, -1, 1) * 32767).astype("<i2").tobytes()
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(data)


def build(out, manifest):
    with tempfile.TemporaryDirectory() as tmp:
        for name, (make, peak, what) in SOUNDS.items():
            samples = normalise(fade(make()), peak)
            wav = os.path.join(tmp, name + ".wav")
            write_wav(wav, samples)
            ogg, mp3 = f"{out}/{name}.ogg", f"{out}/{name}.mp3"
            # a fixed stream serial keeps the Ogg file identical from run to run
            subprocess.run(["oggenc", "-Q", "-q", "4", "--serial", "1", "-o", ogg, wav], check=True)
            subprocess.run(["lame", "--quiet", "-m", "m", "-V", "4", "--noreplaygain", wav, mp3],
                           check=True)
            seconds = round(len(samples) / RATE, 3)
            manifest[name] = {"files": [f"{name}.ogg", f"{name}.mp3"],
                              "types": ["audio/ogg", "audio/mpeg"], "seconds": seconds, "what": what}
