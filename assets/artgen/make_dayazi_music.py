"""The duck pond's music: writes the recipe assets/sounds/Game_DaYaZi_Background.sox.

    python3 assets/artgen/make_dayazi_music.py

A bouncy fairground tune at 108 bpm in F major, 32 bars (71 s) in four parts:
A (8 bars) the toy-organ tune over an oom-pah bass; A' the same tune with a
glockenspiel an octave up; B (8 bars) a brighter tune that climbs on Bb and G7; B'
the same with plucked answers between its phrases. Under it all woodblock ticks and a
soft clap on two and four; a little quack answers the tune's rests.
"""

import os

BPM = 108
BEAT = 60.0 / BPM

A_CHORDS = ["F", "Bb", "C", "F", "F", "Bb", "C7", "F"]
B_CHORDS = ["Bb", "F", "C", "F", "Bb", "F", "G7", "C7"]
A_TUNE = ["C5/0.5 A4/0.5 C5/0.5 F5/0.5 A5/1 F5/1",
          "G5/0.5 F5/0.5 D5/0.5 F5/0.5 Bb5/1 G5/1",
          "E5/0.5 F5/0.5 G5/0.5 E5/0.5 C5/1 G4/1",
          "A4/0.5 C5/0.5 F5/1 F5/1 R/1",
          "C5/0.5 A4/0.5 C5/0.5 F5/0.5 A5/1 C6/1",
          "Bb5/0.5 A5/0.5 G5/0.5 F5/0.5 D5/1 Bb5/1",
          "A5/0.5 G5/0.5 E5/0.5 C5/0.5 Bb4/1 E5/1",
          "F5/2 C5/1 R/1"]
B_TUNE = ["D5/1 F5/0.5 Bb5/0.5 D6/1.5 C6/0.5",
          "A5/1 F5/1 C5/2",
          "E5/0.5 G5/0.5 C6/1 Bb5/0.5 A5/0.5 G5/1",
          "A5/1.5 F5/0.5 C5/2",
          "D5/0.5 F5/0.5 Bb5/1 A5/0.5 Bb5/0.5 D6/1",
          "C6/1 A5/0.5 F5/0.5 C6/2",
          "B5/0.5 A5/0.5 G5/0.5 F5/0.5 D5/1 G5/1",
          "E5/1 G5/1 Bb5/1 C6/1"]
# Plucked answers in B': rests under the tune's long notes, a skip of three notes there.
B_ANSWER = ["R/2 F5/0.5 A5/0.5 Bb5/1",
            "R/2 A5/0.5 C6/0.5 F6/1",
            "R/3 E6/1",
            "R/2 C6/0.5 A5/0.5 F5/1",
            "R/3 F6/1",
            "R/2 A5/0.5 C6/0.5 F6/1",
            "R/3 B5/1",
            "R/4"]
BASS = {"F": ("F2", "C3"), "Bb": ("Bb2", "F2"), "C": ("C3", "G2"), "C7": ("C3", "G2"),
        "G7": ("G2", "D3")}
PAH = {"F": "A3+C4+F4", "Bb": "Bb3+D4+F4", "C": "G3+C4+E4", "C7": "G3+Bb3+E4",
       "G7": "G3+B3+F4"}


def up(line):
    """The line an octave up."""
    out = []
    for word in line.split():
        note, length = word.split("/")
        if note != "R":
            note = note[:-1] + str(int(note[-1]) + 1)
        out.append(note + "/" + length)
    return " ".join(out)


def main():
    chords = A_CHORDS * 2 + B_CHORDS * 2
    bars = len(chords)
    length = bars * 4 * BEAT
    bass = " ".join("%s/1 R/1 %s/1 R/1" % BASS[c] for c in chords)
    pah = " ".join("R/1 %s/1 R/1 %s/1" % (PAH[c], PAH[c]) for c in chords)
    tune = " ".join(A_TUNE * 2 + B_TUNE * 2)
    glock = "R/32 " + " ".join(up(bar) for bar in A_TUNE) + " R/64"
    answers = "R/96 " + " ".join(B_ANSWER)
    lines = [
        "# The duck pond: a bouncy fairground tune at %d bpm in F major, 32 bars (%.1f s)"
        % (BPM, length),
        "# in four parts: A, A' (a glockenspiel doubles the tune), B (a brighter tune on",
        "# Bb - F - C - F - Bb - F - G7 - C7), B' (plucked answers). Written by",
        "# assets/artgen/make_dayazi_music.py; change that and run it again.",
        "length %.7f" % length,
        "loop",
        "peak -3",
        "# Oom: the bass on one and three.",
        "notes at=0 bpm=%d wave=pluck gain=-5 release=0.12 : %s" % (BPM, bass),
        "# Pah: short chords on two and four.",
        "notes at=0 bpm=%d wave=triangle gain=-19 release=0.05 : %s" % (BPM, pah),
        "# The toy organ: a square and a sine together.",
        "notes at=0 bpm=%d wave=square gain=-14 release=0.1 : %s | lowpass 2600" % (BPM, tune),
        "notes at=0 bpm=%d wave=sine gain=-9 release=0.14 : %s" % (BPM, tune),
        "# The glockenspiel over A'.",
        "notes at=0 bpm=%d wave=sine gain=-17 release=0.4 : %s | highpass 600" % (BPM, glock),
        "# Plucked answers in B'.",
        "notes at=0 bpm=%d wave=pluck gain=-14 release=0.2 : %s" % (BPM, answers),
        "# Woodblock ticks on every beat, a soft clap on two and four.",
        "tone at=0 : 0.03 pinknoise | bandpass 2400 4q fade q 0.001 0.03 0.028 gain -24 "
        "pad 0 %.4f repeat %d" % (BEAT - 0.03, bars * 4 - 1),
        "tone at=%.4f : 0.07 pinknoise | bandpass 1500 1q fade q 0.002 0.07 0.06 gain -22 "
        "pad 0 %.4f repeat %d" % (BEAT, 2 * BEAT - 0.07, bars * 2 - 1),
        "# Quack, quack in the rests that end A's phrases.",
    ]
    for bar in (3, 15):   # the rests at the ends of A's phrases
        at = (bar * 4 + 3) * BEAT
        lines.append("tone at=%.4f : 0.12 sawtooth 560-430 | bandpass 1100 1.5q lowpass 3000 "
                     "fade q 0.01 0.12 0.08 gain -9" % at)
        lines.append("tone at=%.4f : 0.12 sawtooth 600-450 | bandpass 1150 1.5q lowpass 3000 "
                     "fade q 0.01 0.12 0.08 gain -9" % (at + 0.3))
    lines.append("effects reverb 30 50 60 100 10")
    here = os.path.dirname(os.path.abspath(__file__))
    path = os.path.join(here, "..", "sounds", "Game_DaYaZi_Background.sox")
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
