#!/usr/bin/python3
"""How long after each marked beat of the dance music is heard the frame showing the new pose is presented.

The game runs for real (offscreen video, SDL's disk audio driver) with bench/DanceCaptureShim preloaded, which
logs on one clock when each audio callback hands its frames to the output and when each frame is presented;
the game's debug output names the tick that crossed a marked beat (the dancers change their frames there), and
the present after it shows that pose. A beat is heard when the output plays its frame: the capture file holds
the frames in output order, and each callback's frames play from its hand-over until the next one. The music's
start in the capture is found by matching the decoded music against it, and a beat lies at its exact place in
the music (the music is on its beat grid within a millisecond: bench/music_beat_grid.py).

    cmake --build --preset release --target pinata-pummel DanceCaptureShim
    bench/dance_capture.py menu 70     # the main menu's dance, 70 s
    bench/dance_capture.py game 80     # NEW GAME, then the dance button in the first level, 80 s

Needs numpy (python3-numpy) and oggdec. Prints one line per marked beat (with the frames presented between the
heard beat and the pose, which still show the old one, and the number of the present that shows it), the
minimum, median and maximum, and how evenly the frames came. A third argument keeps the run's log in that file.
"""
import os
import re
import statistics
import subprocess
import sys
import tempfile
import wave

import numpy as np

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
BUILD = os.path.join(ROOT, "build/release")
RATE = 44100
BEAT_FRAMES = RATE * 0.46875
# Music IDs of the dance music and their sounds.
SOUNDS = {21: "Mus_dance3_i", 20: "Mus_dance3", 29: "Mus_title_i", 28: "Mus_title"}
# On an 820 x 480 window: NEW GAME on the menu, then the dance button once the first pinata has come in.
GAME_CLICKS = "120:150:310,560:36:134"


def run_game(mode, seconds, work):
    raw = os.path.join(work, "out.raw")
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="disk", SDL_DISKAUDIODELAY="23",
               SDL_DISKAUDIOFILE=raw, LD_PRELOAD=os.path.join(BUILD, "bench/libDanceCaptureShim.so"))
    if mode == "game":
        env["DANCE_CAPTURE_CLICKS"] = GAME_CLICKS
    os.makedirs(os.path.join(work, "save"))
    proc = subprocess.run(["timeout", "-s", "TERM", str(seconds), os.path.join(BUILD, "pinata-pummel"), "--debug",
                           "--size", "820x480", "--save-dir", os.path.join(work, "save")],
                          env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    return proc.stderr.splitlines(), np.fromfile(raw, dtype="<f4").reshape(-1, 2).mean(axis=1)


def decoded(name, work):
    wav = os.path.join(work, name + ".wav")
    subprocess.run(["oggdec", "-Q", "-o", wav, os.path.join(ROOT, "assets/sounds", name + ".ogg")], check=True)
    with wave.open(wav) as w:
        return np.frombuffer(w.readframes(w.getnframes()), dtype="<i2").reshape(-1, 2).mean(axis=1) / 32768


def parse(lines):
    callbacks, beats, pending, presents = [], [], [], []
    for line in lines:
        if m := re.match(r"capture: audio ([\d.]+) (\d+)$", line):
            callbacks.append((float(m[1]), int(m[2])))
        elif m := re.match(r"dance: marked beat (-?\d+) of music (\d+) at position ([\d.]+)", line):
            # The position is that of the last callback mixed before the tick read it.
            pending.append((int(m[1]), int(m[2]), float(m[3]), callbacks[-1][1] if callbacks else 0))
        elif m := re.match(r"capture: present ([\d.]+) \d+$", line):
            presents.append(float(m[1]))
            beats += [(b, music, pos, frames, presents[-1]) for b, music, pos, frames in pending]
            pending = []
    return callbacks, beats, presents


def heard_ms(frame, callbacks):
    """When the output plays a frame of the capture: its callback's frames play until the next callback."""
    ends = [f for _, f in callbacks]
    k = int(np.searchsorted(ends, frame, side="right"))
    begin = ends[k - 1] if k > 0 else 0
    t0 = callbacks[k][0]
    t1 = callbacks[k + 1][0] if k + 1 < len(callbacks) else t0 + (ends[k] - begin) * 1000 / RATE
    return t0 + (frame - begin) / (ends[k] - begin) * (t1 - t0)


def sound_start(capture, sound, estimate):
    """The capture frame where the sound starts, near the estimate: the best match of its first 0.5 s."""
    probe = sound[:RATE // 2]
    lo = max(0, estimate - 4096)
    seg = capture[lo:estimate + 4096 + len(probe)]
    scores = [np.dot(seg[i:i + len(probe)], probe) / (np.linalg.norm(seg[i:i + len(probe)]) + 1e-12)
              for i in range(0, len(seg) - len(probe))]
    return lo + int(np.argmax(scores))


def main():
    mode, seconds = sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else 70
    with tempfile.TemporaryDirectory() as work:
        lines, capture = run_game(mode, seconds, work)
        if len(sys.argv) > 3:
            with open(sys.argv[3], "w") as log:
                log.write("\n".join(lines) + "\n")
        callbacks, beats, presents = parse(lines)
        sounds = {music: decoded(name, work) for music, name in SOUNDS.items()}
        starts = {}
        offsets = []
        print(f"{mode}: {len(callbacks)} audio callbacks, {len(beats)} marked beats")
        print("music beat  position   heard (ms)   presented   offset  between  present")
        for beat, music, pos, frames, presented in beats:
            estimate = frames - int(round(pos * RATE / 1000))
            key = (music, estimate // 8192)
            if key not in starts:
                starts[key] = sound_start(capture, sounds[music], estimate)
            heard = heard_ms(starts[key] + beat * BEAT_FRAMES, callbacks)
            offsets.append(presented - heard)
            # Frames presented after the beat was heard that still showed the old pose.
            between = sum(1 for t in presents if heard < t < presented)
            print(f"{music:5d} {beat:4d} {pos:10.1f} {heard - callbacks[0][0]:12.1f} "
                  f"{presented - callbacks[0][0]:11.1f} {presented - heard:+8.1f}  {between:7d}  "
                  f"{presents.index(presented) + 1}")
        gaps = np.diff(np.array(presents))
        print(f"frame interval: min {gaps.min():.2f} median {np.median(gaps):.2f} max {gaps.max():.2f} "
              f"sd {gaps.std():.2f} ms over {len(gaps)} frames, {int((gaps > 18).sum())} above 18 ms")
        print(f"offset heard beat -> presented pose: min {min(offsets):+.1f} median {statistics.median(offsets):+.1f} "
              f"max {max(offsets):+.1f} ms over {len(offsets)} marked beats, "
              f"{(beats[-1][4] - beats[0][4]) / 1000:.1f} s")


if __name__ == "__main__":
    main()
