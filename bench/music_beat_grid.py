#!/usr/bin/python3
"""Where the kicks of the rendered music sit against the exact beat grid.

Each beat's kick is found by cross-correlating the low band of the music with a lone kick rendered the same way
(FluidSynth, the General MIDI kit), to a fraction of a frame; sample 0 of a finished sound is beat 0. Beats
without a kick (a weak correlation peak) are listed apart.

    scripts/install-deps sounds && cmake --build --preset release --target musicgen
    bench/music_beat_grid.py assets/sounds/Mus_dance3_i.ogg assets/sounds/Mus_dance3.ogg \
        assets/sounds/Mus_title_i.ogg assets/sounds/Mus_title.ogg

Needs numpy (python3-numpy), oggdec, fluidsynth and build/release/musicgen.
"""
import os
import re
import subprocess
import sys
import tempfile
import wave

import numpy as np

RATE = 44100
PAD = int(0.03 * RATE)  # silence before the sound, so beat 0 may be found early too
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
KICK_NOTES = """tempo 120
time 4/4
beats 4
loop no
tail 1
track kick channel=10 program=1 volume=110 velocity=104
  kick:1 r:3 |
end
"""


def read_wav(path):
    with wave.open(path) as w:
        frames = np.frombuffer(w.readframes(w.getnframes()), dtype="<i2").reshape(-1, w.getnchannels())
        return frames.astype(float).mean(axis=1) / 32768, w.getframerate()


def low_band(x, hz=150):
    spectrum = np.fft.rfft(x)
    spectrum[np.fft.rfftfreq(len(x), 1 / RATE) > hz] = 0
    return np.fft.irfft(spectrum, len(x))


def reference_kick(work):
    notes, mid, wav = (os.path.join(work, n) for n in ("kick.notes", "kick.mid", "kick.wav"))
    with open(notes, "w") as f:
        f.write(KICK_NOTES)
    subprocess.run([os.path.join(ROOT, "build/release/musicgen"), "midi", notes, mid], check=True)
    subprocess.run(["fluidsynth", "-ni", "-q", "-R", "0", "-C", "0", "-F", wav, "-r", str(RATE), "-g", "0.45",
                    "/usr/share/sounds/sf2/FluidR3_GM.sf2", mid], check=True, stdout=subprocess.DEVNULL)
    # Cut like the finished sounds, at the first sounding frame; the low band rings a little before it.
    kick = read_wav(wav)[0]
    start = int(np.argmax(kick != 0))
    return low_band(np.concatenate([np.zeros(PAD), kick[start:start + int(0.05 * RATE)]]))


def tempo_of(ogg):
    notes = os.path.join(ROOT, "assets/sounds/src/music", os.path.basename(ogg)[:-4] + ".notes")
    with open(notes) as f:
        return float(re.search(r"^tempo\s+(\S+)", f.read(), re.M).group(1))


def beat_offsets(ogg, kick, work):
    wav = os.path.join(work, "music.wav")
    subprocess.run(["oggdec", "-Q", "-o", wav, ogg], check=True)
    x, rate = read_wav(wav)
    assert rate == RATE, f"{ogg} is at {rate} Hz"
    beat = RATE * 60 / tempo_of(ogg)
    x = low_band(np.concatenate([np.zeros(2 * PAD), x]))
    n = len(x) + len(kick)
    corr = np.fft.irfft(np.fft.rfft(x, n) * np.conj(np.fft.rfft(kick, n)), n)[:len(x)]
    found = []
    for k in range(int(round((len(x) - 2 * PAD) / beat))):
        lo, hi = int(k * beat), min(len(x) - 1, int(k * beat + 2 * PAD))
        i = lo + int(np.argmax(corr[lo:hi]))
        p = float(i)
        if lo < i < hi - 1:
            a, b, c = corr[i - 1], corr[i], corr[i + 1]
            p += 0.5 * (a - c) / (a - 2 * b + c)
        found.append((k, (p - PAD - k * beat) / RATE * 1000, corr[i]))
    strong = np.median([c for _, _, c in found])
    return [(k, ms) for k, ms, c in found if c > 0.5 * strong], [k for k, _, c in found if c <= 0.5 * strong]


def main():
    with tempfile.TemporaryDirectory() as work:
        kick = reference_kick(work)
        for ogg in sys.argv[1:]:
            on, without = beat_offsets(ogg, kick, work)
            ms = np.array([m for _, m in on])
            drift = np.polyfit([k for k, _ in on], ms, 1)[0] if len(on) > 1 else 0
            print(f"{os.path.basename(ogg)}: {len(on)} kicks, offset from the grid min {ms.min():+.2f} "
                  f"max {ms.max():+.2f} ms, drift {drift:+.4f} ms/beat" +
                  (f"; beats without a kick: {without}" if without else ""))
            print("  " + " ".join(f"{k}:{m:+.2f}" for k, m in on))


if __name__ == "__main__":
    main()
