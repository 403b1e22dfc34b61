#!/usr/bin/env python3
"""Makes the game's four sounds: synthesises them as WAV and encodes them to
OGG Vorbis with oggenc (Debian's vorbis-tools).

usage: tools/gen_sounds.py [OUT_DIR]     (default: assets/sounds next to this tool)

  Button   a soft wooden/brass tick-click for controls, 80 ms
  click    a tiny mechanical click for puzzle pieces, 50 ms
  object   a short whoosh and chime when an item flies into the bar, 400 ms
  bgSound  a calm music-box waltz over a clockwork tick, 25.6 s, looping

Everything is made from fixed numbers and a seeded noise source, and oggenc is
given a fixed stream serial, so the same tool makes the same files.

The music loops without a click: it is exactly LOOP_SAMPLES long, and it is
rendered on a circle, so a note still ringing at the end of the loop carries on
at its start, as if the loop had always been playing. It has no fade at either
end.
"""

import math
import operator
import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile
import wave

EFFECT_RATE = 44100
MUSIC_RATE = 22050

# The waltz: 16 bars of 3/4, six eighth-note steps per bar, 5880 samples
# (0.267 s) per step: a quarter note at 112.5 per minute.
STEP_SAMPLES = 5880
STEPS = 16 * 6
LOOP_SAMPLES = STEPS * STEP_SAMPLES  # 564480 samples = 25.6 s

SERIALS = {"Button": 8201, "click": 8202, "object": 8203, "bgSound": 8204}
QUALITY = {"Button": 4, "click": 4, "object": 3, "bgSound": 2}
FILES = {"Button": "button.ogg", "click": "click.ogg", "object": "object.ogg", "bgSound": "bgsound.ogg"}


# ---------------------------------------------------------------- helpers

def seconds(t, rate):
    return int(round(t * rate))


def normalise(samples, peak):
    top = max(abs(s) for s in samples) or 1.0
    g = peak / top
    return [s * g for s in samples]


def taper_end(samples, rate, length_s):
    """A short raised-cosine fade on the last length_s seconds (effects only)."""
    n = min(len(samples), seconds(length_s, rate))
    start = len(samples) - n
    for i in range(n):
        samples[start + i] *= 0.5 * (1.0 + math.cos(math.pi * (i + 1) / n))
    return samples


def resonator(freq, tau, amp, n, rate, phase=0.0):
    """A damped sine: amp * exp(-t/tau) * sin(2 pi f t + phase)."""
    w = 2.0 * math.pi * freq / rate
    k = 1.0 / (tau * rate)
    return [amp * math.exp(-i * k) * math.sin(w * i + phase) for i in range(n)]


def add_into(out, part, at=0):
    end = min(len(out), at + len(part))
    if end <= at:
        return
    out[at:end] = list(map(operator.add, out[at:end], part[: end - at]))


def lowpass(samples, cutoff, rate):
    a = 1.0 - math.exp(-2.0 * math.pi * cutoff / rate)
    y, out = 0.0, []
    for x in samples:
        y += a * (x - y)
        out.append(y)
    return out


def bandpass_noise(n, rng, centre, q, rate):
    """White noise through a two-pole resonant band-pass at `centre` Hz."""
    r = math.exp(-math.pi * centre / (q * rate))
    c = 2.0 * r * math.cos(2.0 * math.pi * centre / rate)
    y1 = y2 = 0.0
    out = []
    for _ in range(n):
        y = (1.0 - r) * rng.uniform(-1.0, 1.0) + c * y1 - r * r * y2
        out.append(y)
        y2, y1 = y1, y
    return out


def attack(samples, rate, length_s):
    n = min(len(samples), max(1, seconds(length_s, rate)))
    for i in range(n):
        samples[i] *= i / n
    return samples


# ---------------------------------------------------------------- effects

def make_button(rng):
    rate = EFFECT_RATE
    n = seconds(0.080, rate)
    out = [0.0] * n
    # The wooden body: two low resonances that die within a few milliseconds.
    add_into(out, resonator(880.0, 0.011, 1.0, n, rate))
    add_into(out, resonator(1630.0, 0.007, 0.6, n, rate, 0.7))
    # A brass edge that rings a little longer, much softer.
    add_into(out, resonator(3120.0, 0.020, 0.22, n, rate, 1.3))
    add_into(out, resonator(4710.0, 0.009, 0.12, n, rate, 0.2))
    # The tick itself: 2 ms of soft noise.
    tick = lowpass([rng.uniform(-1.0, 1.0) for _ in range(seconds(0.002, rate))], 5000.0, rate)
    add_into(out, [0.8 * s for s in tick])
    attack(out, rate, 0.0004)
    return taper_end(normalise(out, 0.70), rate, 0.015), rate


def make_click(rng):
    rate = EFFECT_RATE
    n = seconds(0.050, rate)
    out = [0.0] * n

    def snap(at_s, amp):
        m = n - seconds(at_s, rate)
        part = [0.0] * m
        add_into(part, resonator(4250.0, 0.0030, 1.0, m, rate))
        add_into(part, resonator(6830.0, 0.0018, 0.7, m, rate, 0.9))
        add_into(part, resonator(1210.0, 0.0060, 0.45, m, rate, 0.4))
        burst = [rng.uniform(-1.0, 1.0) for _ in range(seconds(0.0008, rate))]
        add_into(part, [0.5 * s for s in burst])
        attack(part, rate, 0.0002)
        add_into(out, [amp * s for s in part], seconds(at_s, rate))

    snap(0.0, 1.0)     # the catch
    snap(0.013, 0.45)  # and the pawl falling back
    return taper_end(normalise(out, 0.60), rate, 0.010), rate


def make_object(rng):
    rate = EFFECT_RATE
    n = seconds(0.400, rate)
    out = [0.0] * n
    # The whoosh: noise through a band-pass that sweeps up, swelling then fading.
    y1 = y2 = 0.0
    for i in range(n):
        t = i / rate
        centre = 500.0 + 2600.0 * min(1.0, t / 0.26)
        r = math.exp(-math.pi * centre / (2.5 * rate))
        c = 2.0 * r * math.cos(2.0 * math.pi * centre / rate)
        y = (1.0 - r) * rng.uniform(-1.0, 1.0) + c * y1 - r * r * y2
        y2, y1 = y1, y
        env = math.sin(math.pi * min(1.0, t / 0.30)) ** 2
        out[i] += 2.2 * env * y
    # The chime: two small bells, G6 then C7, with their inharmonic partials.
    for start, f0, amp in ((0.10, 1568.0, 0.55), (0.17, 2093.0, 0.45)):
        at = seconds(start, rate)
        m = n - at
        bell = [0.0] * m
        for ratio, rel, tau in ((1.0, 1.0, 0.16), (2.0, 0.35, 0.10), (2.76, 0.25, 0.06), (5.40, 0.12, 0.03)):
            add_into(bell, resonator(f0 * ratio, tau, rel, m, rate))
        attack(bell, rate, 0.001)
        add_into(out, [amp * s for s in bell], at)
    return taper_end(normalise(out, 0.65), rate, 0.060), rate


# ---------------------------------------------------------------- music

NOTE_NAMES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def freq(note):
    """'F#5' -> Hz (A4 = 440)."""
    name, octave = note[:-1], int(note[-1])
    semis = NOTE_NAMES[name[0]] + (1 if name.endswith("#") else -1 if name.endswith("b") else 0)
    midi = 12 * (octave + 1) + semis
    return 440.0 * 2.0 ** ((midi - 69) / 12.0)


# A waltz in D major. Each bar: a chord (bass note on beat 1, two chord notes on
# beats 2 and 3) and the melody as (step 0..5, note, length in steps).
CHORDS = {
    "D": ("D3", ["F#4", "A4"]), "Bm": ("B2", ["D4", "F#4"]), "G": ("G2", ["B3", "D4"]),
    "A": ("A2", ["C#4", "E4"]), "F#m": ("F#2", ["A3", "C#4"]), "Em": ("E3", ["G3", "B3"]),
    "A7": ("A2", ["C#4", "G4"]),
}
BARS = [
    ("D", [(0, "A5", 3), (3, "F#5", 1), (4, "E5", 1), (5, "D5", 1)]),
    ("Bm", [(0, "F#5", 4), (4, "D5", 2)]),
    ("G", [(0, "B4", 2), (2, "D5", 2), (4, "G5", 2)]),
    ("A", [(0, "E5", 4), (4, "C#5", 2)]),
    ("D", [(0, "A5", 3), (3, "B5", 1), (4, "A5", 1), (5, "F#5", 1)]),
    ("F#m", [(0, "E5", 4), (4, "C#5", 2)]),
    ("G", [(0, "D5", 2), (2, "E5", 2), (4, "F#5", 2)]),
    ("A7", [(0, "E5", 6)]),
    ("Bm", [(0, "D5", 2), (2, "F#5", 2), (4, "B5", 2)]),
    ("G", [(0, "A5", 3), (3, "G5", 1), (4, "F#5", 2)]),
    ("Em", [(0, "G5", 2), (2, "F#5", 2), (4, "E5", 2)]),
    ("A", [(0, "C#5", 4), (4, "E5", 2)]),
    ("G", [(0, "D5", 2), (2, "B4", 2), (4, "D5", 2)]),
    ("D", [(0, "F#5", 3), (3, "E5", 1), (4, "D5", 2)]),
    ("Em", [(0, "G4", 2), (2, "B4", 2), (4, "E5", 2)]),
    ("A7", [(0, "C#5", 2), (2, "E5", 2), (4, "G5", 2)]),
]


def tine(f0, rate):
    """One music-box tine: a clear fundamental, a faint octave from the comb and
    the tine's bright inharmonic overtone, which fades first."""
    tau = 0.9 * min(1.0, 392.0 / f0) ** 0.5 + 0.25
    n = seconds(tau * 5.5, rate)
    tone = [0.0] * n
    add_into(tone, resonator(f0, tau, 1.0, n, rate))
    add_into(tone, resonator(2.0 * f0, tau * 0.55, 0.18, n, rate, 0.5))
    if 6.27 * f0 < rate * 0.45:
        add_into(tone, resonator(6.27 * f0, 0.045, 0.10, n, rate, 1.1))
    # Cut off at about -48 dB, the last stretch faded so the cut makes no step.
    return taper_end(attack(tone, rate, 0.003), rate, tau)


def add_circular(out, part, at):
    """Adds part into out from index at, wrapping past the end to the start."""
    size = len(out)
    pos = at % size
    rest = part
    while rest:
        take = min(len(rest), size - pos)
        out[pos : pos + take] = list(map(operator.add, out[pos : pos + take], rest[:take]))
        rest = rest[take:]
        pos = 0


def make_music(rng):
    rate = MUSIC_RATE
    out = [0.0] * LOOP_SAMPLES
    tones = {}

    def note(step, name, gain):
        if name not in tones:
            tones[name] = tine(freq(name), rate)
        add_circular(out, [gain * s for s in tones[name]], step * STEP_SAMPLES)

    for bar, (chord, melody) in enumerate(BARS):
        base = bar * 6
        bass, inner = CHORDS[chord]
        note(base, bass, 0.42)
        for beat in (2, 4):
            for name in inner:
                note(base + beat, name, 0.16)
        for step, name, _length in melody:
            note(base + step, name, 0.55)

    # The clockwork: a soft tick and tock on every beat, the pair alternating.
    for beat in range(STEPS // 2):
        n = seconds(0.012, rate)
        centre = 3200.0 if beat % 2 == 0 else 2300.0
        click = bandpass_noise(n, rng, centre, 6.0, rate)
        click = [s * math.exp(-i / (0.0025 * rate)) for i, s in enumerate(click)]
        click = attack(click, rate, 0.0005)
        add_circular(out, normalise(click, 0.05), beat * 2 * STEP_SAMPLES)

    mean = sum(out) / len(out)
    return normalise([s - mean for s in out], 0.55), rate


# ---------------------------------------------------------------- output

def write_wav(path, samples, rate):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        frames = bytearray()
        for s in samples:
            frames += struct.pack("<h", max(-32767, min(32767, int(round(s * 32767.0)))))
        w.writeframes(bytes(frames))


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    out_dir = argv[1] if len(argv) > 1 else os.path.join(here, "..", "assets", "sounds")
    oggenc = shutil.which("oggenc")
    if not oggenc:
        sys.stderr.write("gen_sounds.py: oggenc is missing: install Debian's vorbis-tools "
                         "(apt-get install vorbis-tools)\n")
        return 2
    os.makedirs(out_dir, exist_ok=True)
    makers = {"Button": make_button, "click": make_click, "object": make_object, "bgSound": make_music}
    with tempfile.TemporaryDirectory() as tmp:
        for name, make in makers.items():
            samples, rate = make(random.Random(SERIALS[name]))
            wav = os.path.join(tmp, name + ".wav")
            write_wav(wav, samples, rate)
            target = os.path.join(out_dir, FILES[name])
            subprocess.run([oggenc, "-Q", "-q", str(QUALITY[name]), "-s", str(SERIALS[name]),
                            "-o", target, wav], check=True)
            print("%-8s %-12s %7d samples at %d Hz, %6d bytes"
                  % (name, FILES[name], len(samples), rate, os.path.getsize(target)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
