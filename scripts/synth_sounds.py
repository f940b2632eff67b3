#!/usr/bin/env python3
"""Makes the game's stand-in sound clips: short synthesized WAV files
(16-bit mono, 22050 Hz) in content/Audio/, for every sound the game has no
recording of yet. Deterministic: running it again writes the same bytes.

    scripts/synth_sounds.py [output folder]
"""
import math
import os
import random
import struct
import sys
import wave

RATE = 22050


def write(folder, name, samples):
    peak = max(1e-9, max(abs(s) for s in samples))
    scale = 0.8 / peak if peak > 0.8 else 1.0
    path = os.path.join(folder, name + ".wav")
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s * scale)) * 32767)) for s in samples))
    return path


def envelope(n, attack, release):
    a, r = max(1, int(attack * RATE)), max(1, int(release * RATE))
    return [min(1.0, i / a, (n - i) / r) for i in range(n)]


def tone(freq, seconds, attack=0.005, release=0.05, shape="sine", slide=0.0):
    n = int(seconds * RATE)
    env = envelope(n, attack, release)
    out, phase = [], 0.0
    for i in range(n):
        f = freq * (1 + slide * i / n)
        phase += 2 * math.pi * f / RATE
        if shape == "square":
            v = 1.0 if math.sin(phase) >= 0 else -1.0
            v *= 0.5
        elif shape == "saw":
            v = (phase / math.pi) % 2 - 1
        else:
            v = math.sin(phase)
        out.append(v * env[i])
    return out


def noise(seconds, rng, attack=0.002, release=0.2, lowpass=0.3):
    n = int(seconds * RATE)
    env = envelope(n, attack, release)
    out, y = [], 0.0
    for i in range(n):
        y += lowpass * (rng.uniform(-1, 1) - y)
        out.append(y * env[i])
    return out


def mix(*tracks):
    n = max(len(t) for t in tracks)
    return [sum(t[i] for t in tracks if i < len(t)) for i in range(n)]


def concat(*parts):
    out = []
    for p in parts:
        out.extend(p)
    return out


def engine_loop(base, seconds):
    # A whole number of firing cycles so the loop point does not click.
    cycles = max(1, round(base * seconds))
    n = int(round(cycles * RATE / base))
    out = []
    for i in range(n):
        t = i / RATE
        p = 2 * math.pi * base * t
        v = 0.6 * math.sin(p) + 0.3 * math.sin(2 * p + 0.5) + 0.2 * math.sin(3 * p + 1.1) + 0.15 * math.sin(0.5 * p)
        out.append(math.tanh(1.8 * v))
    return out


def race_music(bpm=128, bars=8):
    # A looping backing track: a driving bass, a minor-key arpeggio and a
    # hi-hat, a whole number of bars long so the loop point falls on a beat.
    rng = random.Random(3128)
    beat = 60.0 / bpm
    step = beat / 4  # sixteenths
    n = int(round(bars * 16 * step * RATE))
    out = [0.0] * n
    # A-minor, F, C, G: one chord per bar, twice round.
    chords = [(220.0, 261.63, 329.63), (174.61, 220.0, 261.63), (261.63, 329.63, 392.0), (196.0, 246.94, 293.66)]
    for i16 in range(bars * 16):
        start = int(round(i16 * step * RATE))
        chord = chords[(i16 // 16) % len(chords)]
        # Bass on every eighth, an octave below the chord's root.
        if i16 % 2 == 0:
            bass = tone(chord[0] / 2, step * 2, attack=0.003, release=0.05, shape="saw")
            for k, v in enumerate(bass):
                if start + k < n:
                    out[start + k] += 0.35 * v
        # Arpeggio on every sixteenth, up through the chord and its octave.
        note = (chord + tuple(f * 2 for f in chord))[i16 % 6]
        arp = tone(note, step * 0.9, attack=0.002, release=0.04, shape="square")
        for k, v in enumerate(arp):
            if start + k < n:
                out[start + k] += 0.12 * v
        # Kick on the beat, hi-hat on the off-beats.
        if i16 % 4 == 0:
            kick = tone(90, 0.12, attack=0.001, release=0.1, slide=-0.6)
            for k, v in enumerate(kick):
                if start + k < n:
                    out[start + k] += 0.5 * v
        elif i16 % 2 == 0:
            hat = noise(0.04, rng, attack=0.001, release=0.035, lowpass=0.95)
            for k, v in enumerate(hat):
                if start + k < n:
                    out[start + k] += 0.15 * v
    return out


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "content", "Audio")
    os.makedirs(folder, exist_ok=True)
    rng = random.Random(20240611)
    clips = {
        "ButtonClick": tone(1400, 0.06, release=0.04, shape="square"),
        "Coin": concat(tone(988, 0.07, release=0.01), tone(1319, 0.18, release=0.12)),
        "Star": concat(tone(1047, 0.08), tone(1319, 0.08), tone(1568, 0.22, release=0.15)),
        "Reward": concat(tone(523, 0.1), tone(659, 0.1), tone(784, 0.1), tone(1047, 0.3, release=0.2)),
        "Countdown": tone(660, 0.2, release=0.08, shape="square"),
        "RaceStart": tone(1320, 0.5, release=0.2, shape="square"),
        "Checkpoint": concat(tone(880, 0.08), tone(1175, 0.2, release=0.12)),
        "SpeedTrap": tone(1800, 0.25, release=0.1, slide=-0.3),
        "Buzzer": tone(110, 0.6, release=0.1, shape="saw"),
        "Crash": mix(noise(0.7, rng, release=0.6, lowpass=0.5), tone(70, 0.5, release=0.4)),
        "Skid": noise(0.8, rng, attack=0.05, release=0.1, lowpass=0.9),
        "Nitro": mix(noise(1.0, rng, attack=0.05, release=0.3, lowpass=0.6), tone(180, 1.0, attack=0.05, release=0.3, slide=1.0)),
        "GearShift": mix(tone(200, 0.12, release=0.08, slide=-0.4), noise(0.08, rng, release=0.06)),
        "Whoosh": noise(0.5, rng, attack=0.2, release=0.3, lowpass=0.15),
        "SpinWheel": concat(*[tone(1200, 0.03, release=0.02, shape="square") + [0.0] * int(0.05 * RATE) for _ in range(6)]),
        "Engine": engine_loop(45, 1.0),
        "EngineIdle": engine_loop(22, 1.0),
        "RaceMusic": race_music(),
    }
    for name, samples in sorted(clips.items()):
        print(write(folder, name, samples))


if __name__ == "__main__":
    main()
