"""The space flight game's music: writes the recipe
assets/sounds/Game_Taikong_Background.sox (the build synthesises it with sox).

    python3 assets/artgen/make_taikong_music.py

A bouncy space-pop tune in D major at 104 bpm, 32 bars (74 s) in four sections so a
long flight does not grate: A, a hopping square-wave tune over D - A - Bm - G - D - A -
G - A; A', the same doubled an octave down and landing home; B, a singing chorus over
G - A - F#m - Bm - G - A - Em - A7 with echoing star arpeggios; B', the chorus doubled,
turning back to the top. Under it all an octave bass, off-beat chord stabs, a soft
kick on one and three, claps on two and four and ticking hats. Every line adds up to
the loop exactly.
"""

from toykit import repo_path

BPM = 104
BEAT = 60.0 / BPM
BEATS = 128

A_CHORDS = "D A Bm G D A G A".split()
B_CHORDS = "G A F#m Bm G A Em A7".split()
BARS = A_CHORDS + A_CHORDS + B_CHORDS + B_CHORDS
ROOT = {"D": "D", "A": "A", "Bm": "B", "G": "G", "F#m": "F#", "Em": "E", "A7": "A"}
TRIAD = {"D": "D4+F#4+A4", "A": "C#4+E4+A4", "Bm": "D4+F#4+B4", "G": "D4+G4+B4",
         "F#m": "C#4+F#4+A4", "Em": "E4+G4+B4", "A7": "C#4+G4+A4"}
ARPEGGIO = {"G": "D6 B5 G5 B5", "A": "C#6 A5 E5 A5", "F#m": "C#6 A5 F#5 A5",
            "Bm": "D6 B5 F#5 B5", "Em": "B5 G5 E5 G5", "A7": "C#6 G5 E5 G5"}

A_TUNE = ("F#5/0.5 A5/0.5 D6/1 A5/0.5 F#5/0.5 A5/1 "
          "E5/0.5 A5/0.5 C#6/1 B5/0.5 A5/0.5 E5/1 "
          "F#5/0.5 B5/0.5 D6/1 C#6/0.5 B5/0.5 F#5/1 "
          "G5/1 B5/0.5 D6/0.5 E6/1 D6/1 "
          "F#5/0.5 A5/0.5 D6/1 E6/0.5 F#6/0.5 E6/1 "
          "C#6/0.5 E6/0.5 A5/1 B5/0.5 C#6/0.5 A5/1 "
          "B5/0.5 D6/0.5 G6/1 F#6/0.5 E6/0.5 D6/1 ")
A_END = "C#6/1 E6/1 A5/2 "          # the first time: open, on the dominant
A_HOME = "C#6/1 B5/0.5 C#6/0.5 D6/2 "  # the second time: home
B_TUNE = ("D6/1.5 B5/0.5 G5/1 B5/1 "
          "C#6/1.5 A5/0.5 E5/1 A5/1 "
          "A5/1 C#6/1 F#6/1.5 E6/0.5 "
          "D6/2 B5/1 C#6/1 "
          "D6/1 E6/1 G6/1.5 F#6/0.5 "
          "E6/1 C#6/1 A5/1 C#6/1 "
          "B5/1 E6/1 G6/1 F#6/1 ")
B_END = "E6/2 G5/1 A5/1 "
B_TURN = "E6/1 C#6/1 A5/1 C#6/0.5 E6/0.5 "  # back to the top


def beats(line):
    return sum(float(word.split("/")[1]) for word in line.split())


def octave(line, shift):
    out = []
    for word in line.split():
        note, length = word.split("/")
        out.append(word if note == "R" else "%s%d/%s" % (note[:-1], int(note[-1]) + shift,
                                                         length))
    return " ".join(out)


def lines():
    bass = " ".join("%s2/0.5 %s3/0.5" % (ROOT[c], ROOT[c]) for c in BARS for _ in range(4))
    stabs = " ".join("R/0.5 %s/0.5" % TRIAD[c] for c in BARS for _ in range(4))
    tune = A_TUNE + A_END + A_TUNE + A_HOME + B_TUNE + B_END + B_TUNE + B_TURN
    double = ("R/32 " + octave(A_TUNE + A_HOME, -1) + " R/32 " +
              octave(B_TUNE + B_TURN, -1))
    stars = "R/64 " + " ".join("%s/0.5" % n for c in B_CHORDS + B_CHORDS
                               for n in ARPEGGIO[c].split() * 2)
    kick = " ".join(["C2/0.25 R/1.75"] * 64)
    claps = " ".join(["R/1 C4/0.125 R/0.875"] * 64)
    hats = " ".join(["R/0.5 C4/0.0625 R/0.4375"] * 128)
    return bass, stabs, tune.strip(), double, stars, kick, claps, hats


RECIPE = """# The space game: a bouncy 104 bpm space-pop loop in D major, 74 s in four sections.
# A (8 bars, twice): D - A - Bm - G - D - A - G - A, a hopping square-wave tune over
# octave bass and off-beat chord stabs; the second time it is doubled an octave down.
# B, the chorus (8 bars, twice): G - A - F#m - Bm - G - A - Em - A7, a longer singing
# tune with echoing star arpeggios, doubled the second time, turning back to the top.
# A soft kick on one and three, claps on two and four and ticking hats keep it moving.
# Written by assets/artgen/make_taikong_music.py.
length %.6f
loop
peak -4
# Octave bass.
notes at=0 bpm=104 wave=pluck gain=-6 release=0.1 : %s
# Off-beat chord stabs.
notes at=0 bpm=104 wave=triangle gain=-19 release=0.06 : %s
# The tune.
notes at=0 bpm=104 wave=square gain=-15 release=0.12 : %s | lowpass 3200
# The doubling, second time through each section.
notes at=0 bpm=104 wave=triangle gain=-12 release=0.15 : %s
# Star arpeggios in the chorus (the echo spreads them out).
notes at=0 bpm=104 wave=sine gain=-18 release=0.2 : %s | echo 0.8 0.7 288 0.35
# A soft kick on one and three.
notes at=0 bpm=104 wave=sine gain=-8 release=0.05 : %s
# Claps on two and four.
notes at=0 bpm=104 wave=pinknoise gain=-22 release=0.03 : %s | bandpass 1600 1q
# Hats on the off-beats.
notes at=0 bpm=104 wave=whitenoise gain=-28 release=0.02 : %s | highpass 7000
effects reverb 25 50 60 100 10
"""


def main():
    parts = lines()
    for line in parts:
        assert abs(beats(line) - BEATS) < 1e-9, beats(line)
    text = RECIPE % ((BEATS * BEAT,) + parts)
    with open(repo_path("assets", "sounds", "Game_Taikong_Background.sox"), "w") as f:
        f.write(text)


if __name__ == "__main__":
    main()
