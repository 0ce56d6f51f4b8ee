#!/usr/bin/env python3
"""Synthesises the game's sound effects and music and writes them to data/.

Usage: tools/make_sounds.py [data folder]

Effects are 16-bit mono RIFF WAVE files in sound/, listed by name in
interface/sound.sfx with their names in that folder. Music tracks are rendered to WAVE and encoded with
oggenc (Debian package vorbis-tools) and lame (Debian package lame) into
music/. Everything is built from sine waves, simple envelopes and seeded
noise, so the files come out the same on every run.
"""
import math
import os
import random
import struct
import subprocess
import sys
import tempfile
import wave

EFFECT_RATE = 22050
MUSIC_RATE = 22050


def envelope(i, n, attack, release):
    """Linear attack and release over a sample count."""
    if i < attack:
        return i / attack
    if i > n - release:
        return max(0.0, (n - i) / release)
    return 1.0


def tone(freq, seconds, rate, amp=0.5, attack=0.005, decay=4.0, harmonics=(1.0,), glide=0.0):
    """A plucked or struck tone: harmonics under an exponential decay."""
    n = int(seconds * rate)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / rate
        f = freq * (1.0 + glide * t / seconds)
        phase += 2.0 * math.pi * f / rate
        s = sum(h * math.sin(phase * (k + 1)) for k, h in enumerate(harmonics))
        a = min(1.0, t / attack) if attack > 0 else 1.0
        out.append(amp * a * math.exp(-decay * t) * s)
    return out


def noise(seconds, rate, amp, decay, seed, lowpass=0.5):
    """Seeded white noise through a one-pole low-pass filter, decaying."""
    rng = random.Random(seed)
    n = int(seconds * rate)
    out = []
    last = 0.0
    for i in range(n):
        last += lowpass * (rng.uniform(-1.0, 1.0) - last)
        out.append(amp * math.exp(-decay * i / rate) * last)
    return out


def mix(target, source, offset=0):
    """Adds source into target from a sample offset, growing target as needed."""
    if len(target) < offset + len(source):
        target.extend([0.0] * (offset + len(source) - len(target)))
    for i, s in enumerate(source):
        target[offset + i] += s
    return target


def fade_ends(samples, rate, seconds=0.01):
    n = len(samples)
    edge = max(1, int(seconds * rate))
    return [s * envelope(i, n, edge, edge) for i, s in enumerate(samples)]


def write_wave(path, samples, rate):
    peak = max(1e-9, max(abs(s) for s in samples))
    gain = 0.9 / peak if peak > 0.9 else 1.0
    frames = b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s * gain)) * 32767)) for s in samples)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(frames)


def chord(freqs, seconds, rate, amp, decay):
    out = []
    for f in freqs:
        mix(out, tone(f, seconds, rate, amp / len(freqs), decay=decay, harmonics=(1.0, 0.3, 0.1)))
    return out


# Effects: name -> (file, samples, definition members)
def make_effects():
    r = EFFECT_RATE
    effects = {}
    effects["click"] = ("click.wav", fade_ends(tone(1800, 0.04, r, 0.6, 0.001, 90.0), r, 0.002), {"volume": 80, "voicetype": "single"})
    effects["invalid"] = ("invalid.wav", fade_ends(tone(140, 0.22, r, 0.5, 0.002, 6.0, (1.0, 0.6, 0.4, 0.3)), r), {"volume": 70})
    # A short rising pair of soft notes: an order is taken.
    effects["valid"] = ("valid.wav", fade_ends(mix(tone(660, 0.07, r, 0.35, 0.002, 30.0, (1.0, 0.3)),
                                                   tone(990, 0.09, r, 0.35, 0.002, 26.0, (1.0, 0.3)), int(0.05 * r)), r, 0.002),
                        {"volume": 70, "voicetype": "single"})
    effects["coins"] = ("coins.wav", mix(mix(tone(2600, 0.25, r, 0.3, 0.001, 14.0, (1.0, 0.4)),
                                            tone(3300, 0.2, r, 0.25, 0.001, 16.0, (1.0, 0.3)), int(0.06 * r)),
                                        tone(2900, 0.2, r, 0.2, 0.001, 18.0), int(0.12 * r)), {})
    effects["idea"] = ("idea.wav", mix(chord([523.25, 659.25], 0.6, r, 0.5, 3.0),
                                       chord([783.99, 1046.5], 0.6, r, 0.4, 3.0), int(0.15 * r)), {"volume": 90})
    effects["recruitment"] = ("recruitment.wav", mix(mix(noise(0.12, r, 0.7, 25.0, 11, 0.3),
                                                         noise(0.12, r, 0.6, 25.0, 12, 0.3), int(0.18 * r)),
                                                     tone(392, 0.4, r, 0.3, 0.01, 5.0, (1.0, 0.5, 0.25)), int(0.3 * r)), {})
    effects["diplomatic_notified"] = ("diplomatic_notified.wav", mix(tone(392, 0.5, r, 0.4, 0.01, 4.0, (1.0, 0.5, 0.3, 0.2)),
                                                                     tone(311.13, 0.7, r, 0.4, 0.01, 3.0, (1.0, 0.5, 0.3, 0.2)), int(0.2 * r)), {})
    effects["diplomatic_accept"] = ("diplomatic_accept.wav", mix(tone(440, 0.4, r, 0.4, 0.01, 4.0, (1.0, 0.5, 0.3)),
                                                                 tone(659.25, 0.6, r, 0.4, 0.01, 3.0, (1.0, 0.5, 0.3)), int(0.15 * r)), {})
    effects["dominance_win"] = ("dominance_win.wav", mix(mix(chord([261.63, 329.63, 392.0], 0.5, r, 0.6, 2.0),
                                                             chord([349.23, 440.0, 523.25], 0.5, r, 0.6, 2.0), int(0.25 * r)),
                                                         chord([392.0, 493.88, 587.33, 783.99], 1.0, r, 0.7, 1.5), int(0.5 * r)), {})
    effects["dominance_lose"] = ("dominance_lose.wav", mix(mix(chord([392.0, 466.16], 0.5, r, 0.6, 2.0),
                                                               chord([349.23, 415.3], 0.5, r, 0.6, 2.0), int(0.3 * r)),
                                                           chord([261.63, 311.13, 392.0], 1.0, r, 0.7, 1.5), int(0.6 * r)), {})
    effects["cannon"] = ("cannon.wav", mix(noise(0.9, r, 1.0, 5.0, 21, 0.08), tone(55, 0.6, r, 0.6, 0.002, 6.0, glide=-0.4)),
                         {"volume": 85, "pan": -2000})
    effects["swords"] = ("swords.wav", mix(mix(tone(3100, 0.3, r, 0.3, 0.001, 12.0, (1.0, 0.7, 0.5)), noise(0.05, r, 0.6, 40.0, 31, 0.9)),
                                           tone(3700, 0.25, r, 0.3, 0.001, 14.0, (1.0, 0.6)), int(0.12 * r)), {"pan": 1500})
    effects["march"] = ("march.wav", drum_pattern(r, [0.0, 0.5, 1.0, 1.25, 1.5], 2.0, 41), {"voicetype": "single", "pitch": 22050})
    effects["check"] = ("check.wav", fade_ends(tone(1200, 0.08, r, 0.5, 0.001, 40.0, (1.0, 0.3), glide=0.5), r, 0.002),
                        {"volume": 80, "voicetype": "single"})
    effects["uncheck"] = ("uncheck.wav", fade_ends(tone(1500, 0.08, r, 0.5, 0.001, 40.0, (1.0, 0.3), glide=-0.4), r, 0.002),
                          {"volume": 80, "voicetype": "single"})
    effects["over"] = ("over.wav", fade_ends(tone(2400, 0.03, r, 0.25, 0.002, 80.0), r, 0.002), {"volume": 50, "voicetype": "single"})
    # Three hammer knocks on timber: a building is ordered.
    knocks = [0.0]
    for i, at in enumerate((0.0, 0.22, 0.44)):
        knock = mix(noise(0.1, r, 0.6, 30.0, 51 + i, 0.25), tone(180 - 20 * i, 0.15, r, 0.5, 0.001, 20.0, (1.0, 0.5, 0.2)))
        knocks = mix(knocks, knock, int(at * r))
    effects["building"] = ("building.wav", knocks, {"volume": 85})
    # Two quick rising notes: an alert joins the row under the top bar.
    effects["alert"] = ("alert.wav", mix(tone(880, 0.12, r, 0.35, 0.002, 18.0, (1.0, 0.4)),
                                         tone(1174.66, 0.18, r, 0.35, 0.002, 14.0, (1.0, 0.4)), int(0.09 * r)), {"volume": 70})
    return effects


def drum_pattern(rate, beats, length, seed):
    out = [0.0] * int(length * rate)
    for k, b in enumerate(beats):
        hit = mix(noise(0.15, rate, 0.6, 20.0, seed + k, 0.2), tone(90, 0.2, rate, 0.5, 0.002, 18.0))
        mix(out, hit, int(b * rate))
    return out[: int(length * rate)]


NOTE = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}


def freq(name):
    """Note name like A4, C#5 or Bb3 to Hz."""
    step = NOTE[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        step += 1
        rest = rest[1:]
    elif rest.startswith("b"):
        step -= 1
        rest = rest[1:]
    octave = int(rest)
    return 440.0 * 2.0 ** ((step + 12 * (octave - 4)) / 12.0)


def render_track(melody, bass, beat, drums, seed):
    """melody and bass: lists of (note or None, beats); drums: beat positions in a bar of four."""
    rate = MUSIC_RATE
    out = []
    pos = 0.0
    for note, beats in melody:
        if note:
            mix(out, tone(freq(note), beats * beat * 1.3, rate, 0.35, 0.02, 2.5, (1.0, 0.45, 0.2, 0.1)), int(pos * rate))
        pos += beats * beat
    total = pos
    pos = 0.0
    for note, beats in bass:
        if note:
            mix(out, tone(freq(note), beats * beat, rate, 0.4, 0.01, 1.5, (1.0, 0.3)), int(pos * rate))
        pos += beats * beat
    bar = 0.0
    k = 0
    while bar < total:
        for b in drums:
            mix(out, noise(0.12, rate, 0.25, 22.0, seed + k, 0.25), int((bar + b * beat) * rate))
            k += 1
        bar += 4 * beat
    return fade_ends(out[: int(total * rate) + int(0.5 * rate)], rate, 0.3)


def main_theme():
    m = [("D4", 1), ("A4", 1), ("G4", 0.5), ("F4", 0.5), ("E4", 1), ("D4", 1.5), ("E4", 0.5), ("F4", 1), ("A4", 1),
         ("C5", 1), ("Bb4", 0.5), ("A4", 0.5), ("G4", 1), ("A4", 2), ("F4", 1), ("E4", 1), ("D4", 2)]
    b = [("D3", 4), ("Bb2", 4), ("F3", 4), ("C3", 2), ("D3", 2)]
    return render_track(m, b, 0.5, [0, 2, 2.5], 100)


def frontier_march():
    m = [("G4", 0.5), ("G4", 0.5), ("B4", 1), ("D5", 1), ("B4", 1), ("C5", 0.5), ("B4", 0.5), ("A4", 1), ("G4", 2),
         ("A4", 0.5), ("B4", 0.5), ("C5", 1), ("E5", 1), ("D5", 1), ("B4", 1), ("A4", 1), ("G4", 2)]
    b = [("G2", 2), ("D3", 2), ("G2", 2), ("D3", 2), ("C3", 2), ("G2", 2), ("D3", 2), ("G2", 2)]
    return render_track(m, b, 0.42, [0, 1, 2, 3], 200)


def night_watch():
    m = [("E4", 2), ("G4", 1), ("B4", 1), ("A4", 2), ("G4", 1), ("F#4", 1), ("E4", 3), (None, 1),
         ("B4", 2), ("C5", 1), ("B4", 1), ("A4", 2), ("F#4", 2), ("E4", 4)]
    b = [("E2", 4), ("C3", 4), ("E2", 4), ("G2", 4), ("B2", 4), ("E2", 4)]
    return render_track(m, b, 0.4, [0], 300)


def sfx_text(effects):
    lines = ["# Sound effects of the interface and the game, looked up by name.",
             "# file: name in the sound folder (the sound folder of a mod that replaces or extends it comes first);",
             "# volume: percent; pan: -10000 (left) to 10000 (right); pitch: playback rate in Hz;",
             "# voicetype = single: never sounds twice at once.", ""]
    for name, (file, _, members) in effects.items():
        body = ['file = "%s"' % file]
        for key in ("volume", "pan", "pitch"):
            if key in members:
                body.append("%s = %d" % (key, members[key]))
        if "voicetype" in members:
            body.append("voicetype = %s" % members["voicetype"])
        lines.append("%s = { %s }" % (name, " ".join(body)))
    return "\n".join(lines) + "\n"


def encode(wav, target):
    if target.endswith(".ogg"):
        subprocess.run(["oggenc", "-Q", "-s", "1", "-q", "0", "-o", target, wav], check=True)
    else:
        subprocess.run(["lame", "--quiet", "-m", "m", "-b", "48", "--noreplaygain", wav, target], check=True)


def main():
    data = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data")
    for sub in ("sound", "music", "interface"):
        os.makedirs(os.path.join(data, sub), exist_ok=True)
    effects = make_effects()
    for name, (file, samples, _) in effects.items():
        write_wave(os.path.join(data, "sound", file), fade_ends(samples, EFFECT_RATE, 0.003), EFFECT_RATE)
    with open(os.path.join(data, "interface", "sound.sfx"), "w", newline="\n") as f:
        f.write(sfx_text(effects))
    tracks = {"main_theme.mp3": main_theme, "frontier_march.mp3": frontier_march, "night_watch.ogg": night_watch}
    with tempfile.TemporaryDirectory() as tmp:
        for name, make in tracks.items():
            wav = os.path.join(tmp, name + ".wav")
            write_wave(wav, make(), MUSIC_RATE)
            encode(wav, os.path.join(data, "music", name))


if __name__ == "__main__":
    main()
