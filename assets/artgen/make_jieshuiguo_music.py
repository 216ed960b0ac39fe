"""The fruit-catching game's music: writes the recipe
assets/sounds/Game_Jieshuiguo_Background.sox (the build synthesises it with sox).

    python3 assets/artgen/make_jieshuiguo_music.py

A sunny orchard tune in F major at 108 bpm, 32 bars (71 s) in four sections so a long
game does not grate: A, a skipping marimba tune over F - Bb - C - F - Dm - Bb - C - F;
A', the tune answered and lifted, with a glockenspiel on top; B, a bridge that sings
over Bb - Bb - F - F - Gm - C - Am - C7 with off-beat plucks and a walking bass; and
A'' the first tune again, doubled, turning back to the top. Under it all a ukulele
strum, a bouncy bass, a woodblock and a soft kick, and a shaker from the bridge on.
"""

from toykit import repo_path

BPM = 108
BARS = 32
BEAT = 60.0 / BPM

CHORDS = ("F Bb C F Dm Bb C F " "F Bb C F Dm Bb C F " "Bb Bb F F Gm C Am C7 "
          "F Bb C F Dm Bb C C7").split()
VOICING = {"F": "A3+C4+F4", "Bb": "Bb3+D4+F4", "C": "G3+C4+E4", "C7": "Bb3+C4+E4",
           "Dm": "A3+D4+F4", "Gm": "Bb3+D4+G4", "Am": "A3+C4+E4"}
ROOT = {"F": ("F2", "C3"), "Bb": ("Bb2", "F2"), "C": ("C3", "G2"), "C7": ("C3", "G2"),
        "Dm": ("D3", "A2"), "Gm": ("G2", "D3"), "Am": ("A2", "E2")}

TUNE_A = ["C5/0.5 F5/0.5 A5/0.5 F5/0.5 C6/1 A5/1", "Bb5/0.5 A5/0.5 G5/0.5 F5/0.5 D5/1 F5/1",
          "E5/0.5 G5/0.5 C6/0.5 G5/0.5 E5/1 C5/1", "F5/1 A5/0.5 G5/0.5 F5/2",
          "D5/0.5 F5/0.5 A5/0.5 D6/0.5 C6/1 A5/1", "Bb5/1 D6/0.5 Bb5/0.5 F5/1 D5/1",
          "C5/0.5 E5/0.5 G5/0.5 Bb5/0.5 A5/1 G5/1", "F5/2 R/1 C5/1"]
TUNE_A2 = ["A5/0.5 C6/0.5 F6/1 E6/0.5 D6/0.5 C6/1", "D6/0.5 C6/0.5 Bb5/1 A5/0.5 G5/0.5 F5/1",
           "G5/0.5 A5/0.5 Bb5/1 C6/0.5 Bb5/0.5 G5/1", "A5/1.5 G5/0.5 F5/2",
           "F5/0.5 A5/0.5 D6/1 C6/0.5 A5/0.5 F5/1", "G5/0.5 Bb5/0.5 D6/1 C6/1 Bb5/1",
           "A5/0.5 G5/0.5 E5/0.5 G5/0.5 C6/1 Bb5/1", "A5/1 F5/1 C5/1 R/1"]
TUNE_B = ["D5/1.5 F5/0.5 Bb5/2", "A5/1 G5/1 F5/1 D5/1", "C5/1.5 F5/0.5 A5/2",
          "G5/1 F5/1 E5/1 C5/1", "D5/1 G5/1 Bb5/1.5 A5/0.5", "G5/1 E5/1 C5/2",
          "E5/1 A5/1 C6/1.5 A5/0.5", "G5/1 Bb5/1 C6/1 E5/1"]
TUNE_A3 = TUNE_A[:7] + ["F5/1 R/0.5 C5/0.5 E5/0.5 G5/0.5 Bb5/1"]
REST8 = ["R/4"] * 8


def up(bar, octaves=1):
    """A bar of notes moved up by octaves."""
    out = []
    for word in bar.split():
        note, length = word.split("/")
        if note != "R":
            note = note[:-1] + str(int(note[-1]) + octaves)
        out.append(note + "/" + length)
    return " ".join(out)


def strum():
    return " ".join("R/1 {c}/1 R/0.5 {c}/0.5 {c}/1".format(c=VOICING[c]) for c in CHORDS)


def bass():
    bars = []
    for k, chord in enumerate(CHORDS):
        root, fifth = ROOT[chord]
        if 16 <= k < 24:   # the bridge bounces up the octave
            bars.append("%s/1 %s/1 %s %s/1" % (root, fifth, up(root + "/1"), fifth))
        else:
            bars.append("%s/1.5 %s/0.5 %s/1 %s/1" % (root, fifth, root, fifth))
    return " ".join(bars)


def plucks():
    """Off-beat answers in the bridge only: the chord's top note."""
    bars = []
    for k, chord in enumerate(CHORDS):
        if 16 <= k < 24:
            top = up(VOICING[chord].split("+")[-1] + "/0.5").split("/")[0]
            bars.append(" ".join("R/0.5 %s/0.5" % top for _ in range(4)))
        else:
            bars.append("R/4")
    return " ".join(bars)


def tone_loop(at, synth, effects, every_beats, count):
    """One hit repeated `count` times, one every `every_beats` beats."""
    hit = float(synth.split()[0])
    pad = every_beats * BEAT - hit
    return "tone at=%.7f : %s | %s pad 0 %.7f repeat %d" % (at, synth, effects, pad, count - 1)


def main():
    lines = [
        "# The fruit-catching game: a sunny orchard tune in F major at 108 bpm, 32 bars in four",
        "# sections (A, A' lifted with a glockenspiel, the singing bridge B, A'' turning back).",
        "# Written by assets/artgen/make_jieshuiguo_music.py: change the script, not this file.",
        "length %.7f" % (BARS * 4 * BEAT),
        "loop",
        "peak -3",
        "# Marimba tune: A, A', a rest through the bridge, A''.",
        "notes at=0 bpm=%d wave=sine gain=-5 release=0.18 : %s" % (
            BPM, " ".join(TUNE_A + TUNE_A2 + REST8 + TUNE_A3)),
        "# Its bright octave doubling in A' and A''.",
        "notes at=0 bpm=%d wave=triangle gain=-19 release=0.1 : %s" % (
            BPM, " ".join(REST8 + [up(b) for b in TUNE_A2] + REST8 + [up(b) for b in TUNE_A3])),
        "# Glockenspiel sparkles on the lifted A'.",
        "notes at=0 bpm=%d wave=sine gain=-21 release=0.35 : %s" % (
            BPM, " ".join(REST8 + [up(b, 2) for b in TUNE_A2] + REST8 + REST8)),
        "# The bridge's singing tune.",
        "notes at=0 bpm=%d wave=triangle gain=-7 release=0.22 : %s" % (
            BPM, " ".join(REST8 + REST8 + TUNE_B + REST8)),
        "notes at=0 bpm=%d wave=pluck gain=-16 release=0.12 : %s" % (BPM, plucks()),
        "# Ukulele strum.",
        "notes at=0 bpm=%d wave=pluck gain=-17 release=0.12 : %s" % (BPM, strum()),
        "# Bass.",
        "notes at=0 bpm=%d wave=sine gain=-9 release=0.1 : %s" % (BPM, bass()),
        "# Woodblock on every beat, a soft kick on one and three, a shaker on the off-beats",
        "# from the bridge on.",
        tone_loop(0, "0.05 pluck 1568", "highpass 1200 fade q 0.002 0.05 0.04 gain -24", 1,
                  BARS * 4),
        tone_loop(0, "0.14 sine 110:50", "fade q 0.002 0.14 0.12 gain -12", 2, BARS * 2),
        tone_loop(16 * 4 * BEAT + BEAT / 2, "0.05 whitenoise",
                  "highpass 6000 fade q 0.002 0.05 0.045 gain -30", 1, 16 * 4),
        "effects reverb 30 50 60 100 10",
    ]
    with open(repo_path("assets", "sounds", "Game_Jieshuiguo_Background.sox"), "w") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
