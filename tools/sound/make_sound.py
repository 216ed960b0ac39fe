#!/usr/bin/env python3
"""Synthesises one sound from a short recipe (NAME.sox) with sox, into Ogg Vorbis.

Usage: make_sound.py [--sox sox] RECIPE.sox OUTPUT.ogg

A recipe is plain text, one statement per line; '#' at the start of a line or
after a space starts a comment.

  rate 44100                 sample rate (default 44100)
  length SECONDS             length of the result; with `loop`, the loop length
  loop                       music: whatever sounds past `length` (note tails,
                             reverb) is folded back onto the start, so the file
                             loops without a seam
  peak DB                    level of the loudest sample after normalising (default -1)
  quality Q                  Ogg Vorbis quality 0..10 (default 4)
  tone [at=S] : SYNTH... [| EFFECT...]
                             one voice: `sox -n synth SYNTH...` then the effects,
                             starting S seconds into the sound
  notes [at=S] [bpm=N] [wave=W] [gain=DB] [release=S] [swing=F] : SEQ [| EFFECT...]
                             a melody or chord line. SEQ is notes with lengths in
                             beats: C4/1 E4/0.5 G4+B4/2 R/1 (R is a rest, + makes a
                             chord, F#4 and Bb3 are sharps and flats). Each note
                             rings for its length plus `release` seconds and fades;
                             W is a sox synth wave (sine, triangle, square, pluck...).
                             @NAME in SEQ stands for the notes of a `part`.
  part NAME : SEQ            names a stretch of notes (a bar, a phrase, a section)
                             for later `notes` and `part` lines to use as @NAME, so
                             a tune in sections writes each section once
  effects EFFECT...          sox effects applied to the whole mix (reverb 40, ...)

In a loop no voice may start at or after `length` (a line with a beat too many
would wrap round to the start); a note that starts before it and rings on past
it is folded back like any tail.
"""

import math
import os
import re
import shlex
import subprocess
import sys
import tempfile

NOTE_RE = re.compile(r"^([A-Ga-g])([#b]?)(-?\d)$")
PART_RE = re.compile(r"^[A-Za-z_][A-Za-z0-9_]*$")
SEMITONES = {"c": 0, "d": 2, "e": 4, "f": 5, "g": 7, "a": 9, "b": 11}


class RecipeError(Exception):
    pass


def note_frequency(name):
    m = NOTE_RE.match(name)
    if not m:
        raise RecipeError("bad note '%s' (write C4, F#5, Bb3 or R)" % name)
    letter, accidental, octave = m.groups()
    semitone = SEMITONES[letter.lower()] + (1 if accidental == "#" else -1 if accidental == "b" else 0)
    midi = 12 * (int(octave) + 1) + semitone
    return 440.0 * 2.0 ** ((midi - 69) / 12.0)


def number(text, what):
    try:
        return float(text)
    except ValueError:
        raise RecipeError("%s needs a number, not '%s'" % (what, text))


def split_voice(rest):
    """'k=v k=v : body | effects' -> ({k: v}, body words, effect words)."""
    if ":" not in rest:
        raise RecipeError("expected ':' between the options and the voice")
    head, body = rest.split(":", 1)
    options = {}
    for word in shlex.split(head):
        if "=" not in word:
            raise RecipeError("options are written key=value, not '%s'" % word)
        key, value = word.split("=", 1)
        options[key] = value
    effects = []
    if "|" in body:
        body, fx = body.split("|", 1)
        effects = shlex.split(fx)
    return options, shlex.split(body), effects


def check_options(options, allowed):
    for key in options:
        if key not in allowed:
            raise RecipeError("unknown option '%s' (allowed: %s)" % (key, ", ".join(sorted(allowed))))


class Recipe:
    def __init__(self):
        self.rate = 44100
        self.length = None
        self.loop = False
        self.peak = -1.0
        self.quality = 4
        self.voices = []  # (start seconds, synth args, effects)
        self.notes = []  # Note, rendered in lanes (see lanes_of)
        self.effects = []
        self.parts = {}  # part name -> list of note words


class Note:
    """One note of a `notes` line: a sox synth voice of `ring` seconds from `start`."""

    def __init__(self, start, ring, wave, frequency, fade_out, gain, effects):
        self.start = start
        self.ring = ring
        self.wave = wave
        self.frequency = frequency
        self.fade_out = fade_out
        self.gain = gain
        self.effects = effects


def expand_parts(words, parts):
    """Note words with every @NAME replaced by that part's words."""
    out = []
    for word in words:
        if word.startswith("@"):
            name = word[1:]
            if name not in parts:
                raise RecipeError("no part named '%s' before this line" % name)
            out += parts[name]
        else:
            out.append(word)
    return out


def parse(text):
    recipe = Recipe()
    for number_, raw in enumerate(text.splitlines(), 1):
        # A comment is a '#' at the start or after a space; F#4 is a sharp.
        line = re.split(r"(?:^|\s)#", raw, maxsplit=1)[0].strip()
        if not line:
            continue
        try:
            word, _, rest = line.partition(" ")
            rest = rest.strip()
            if word == "rate":
                recipe.rate = int(number(rest, "rate"))
                if not 8000 <= recipe.rate <= 96000:
                    raise RecipeError("rate must lie in 8000..96000")
            elif word == "length":
                recipe.length = number(rest, "length")
                if not 0 < recipe.length <= 120:
                    raise RecipeError("length must lie in (0, 120] seconds")
            elif word == "loop":
                recipe.loop = True
            elif word == "peak":
                recipe.peak = number(rest, "peak")
            elif word == "quality":
                recipe.quality = number(rest, "quality")
            elif word == "effects":
                recipe.effects += shlex.split(rest)
            elif word == "tone":
                options, body, effects = split_voice(rest)
                check_options(options, {"at"})
                if not body:
                    raise RecipeError("tone needs sox synth arguments after ':'")
                recipe.voices.append((number(options.get("at", "0"), "at"), body, effects))
            elif word == "notes":
                add_notes(recipe, rest)
            elif word == "part":
                add_part(recipe, rest)
            else:
                raise RecipeError("unknown statement '%s'" % word)
        except (RecipeError, ValueError) as e:
            raise RecipeError("line %d: %s" % (number_, e))
    if not recipe.voices and not recipe.notes:
        raise RecipeError("the recipe has no tone or notes line")
    if recipe.loop and recipe.length is None:
        raise RecipeError("a loop needs a length")
    if recipe.loop:
        starts = [v[0] for v in recipe.voices] + [n.start for n in recipe.notes]
        latest = max(starts)
        if latest >= recipe.length - 0.0005:
            raise RecipeError("a voice starts at %.3f s, past the loop's length %g s "
                              "(a notes line too long?)" % (latest, recipe.length))
    return recipe


def add_part(recipe, rest):
    if ":" not in rest:
        raise RecipeError("write part NAME : NOTES")
    name, body = rest.split(":", 1)
    name = name.strip()
    if not PART_RE.match(name):
        raise RecipeError("a part name is letters, digits and '_', not '%s'" % name)
    if name in recipe.parts:
        raise RecipeError("part '%s' is named twice" % name)
    words = expand_parts(shlex.split(body), recipe.parts)
    for item in words:
        if "/" not in item:
            raise RecipeError("a note needs a length in beats: '%s/1'" % item)
    recipe.parts[name] = words


def add_notes(recipe, rest):
    options, seq, effects = split_voice(rest)
    seq = expand_parts(seq, recipe.parts)
    check_options(options, {"at", "bpm", "wave", "gain", "release", "swing"})
    at = number(options.get("at", "0"), "at")
    bpm = number(options.get("bpm", "96"), "bpm")
    if not 20 <= bpm <= 1000:
        raise RecipeError("bpm must lie in 20..1000")
    wave = options.get("wave", "pluck")
    gain = number(options.get("gain", "-6"), "gain")
    release = number(options.get("release", "0.25"), "release")
    swing = number(options.get("swing", "0"), "swing")
    beat = 60.0 / bpm
    t = at
    index = 0
    for item in seq:
        if "/" not in item:
            raise RecipeError("a note needs a length in beats: '%s/1'" % item)
        name, beats_text = item.split("/", 1)
        beats = number(beats_text, "note length")
        duration = beats * beat
        start = t + (swing * beat if index % 2 == 1 else 0.0)
        if name.upper() != "R":
            ring = duration + release
            fade_out = min(ring * 0.9, release + duration * 0.6)
            # sox gives each wave of one synth its own channel, so every note of
            # a chord is a voice of its own.
            for n in name.split("+"):
                recipe.notes.append(Note(start, ring, wave, note_frequency(n), fade_out, gain, effects))
        t += duration
        index += 1


def run(cmd):
    result = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    if result.returncode != 0:
        raise RecipeError("sox failed: %s\n  %s" % (" ".join(cmd), result.stderr.strip()))


# Effects that keep a note exactly as long as it is: a lane of notes (below) may
# only use these, or its notes would drift off the beat.
SAME_LENGTH_EFFECTS = {"allpass", "band", "bandpass", "bandreject", "bass", "contrast",
                       "dcshift", "equalizer", "gain", "highpass", "lowpass", "overdrive",
                       "treble", "tremolo", "vol"}


def keeps_length(effects):
    names = [w for w in effects if re.match(r"^[a-z]{2,}$", w)]
    return all(n in SAME_LENGTH_EFFECTS for n in names)


def lanes_of(notes, rate):
    """Notes laid into lanes in which none overlaps the next: [(start, length, note)]
    in samples, each lane in time order (first fit: not always the fewest lanes, but few)."""
    lanes = []  # [end sample, [(start, length, note)]]
    timed = sorted(((int(round(n.start * rate)), max(1, int(round(n.ring * rate))), n)
                    for n in notes), key=lambda t: t[0])
    for start, length, note in timed:
        for lane in lanes:
            if lane[0] <= start:
                break
        else:
            lane = [0, []]
            lanes.append(lane)
        lane[1].append((start, length, note))
        lane[0] = start + length
    return [lane[1] for lane in lanes]


def note_chain(length, note):
    return (["synth", "%ds" % length, note.wave, "%.3f" % note.frequency,
             "fade", "q", "0.006", "%ds" % length, "%.4f" % note.fade_out,
             "gain", "%.2f" % note.gain] + note.effects)


def render(recipe, sox, output):
    with tempfile.TemporaryDirectory(prefix="woof_sound_") as tmp:
        # The parts are 32-bit float, so that quiet voices keep their detail and
        # the sum never clips before it is normalised.
        fmt = ["-r", str(recipe.rate), "-c", "1", "-e", "floating-point", "-b", "32"]
        # Synthesise at the output's rate (sox's null input is 48 kHz otherwise,
        # then resampled), so that lengths in samples are exact.
        null = ["-r", str(recipe.rate), "-c", "1", "-n"]
        parts = []
        for i, (start, synth, effects) in enumerate(recipe.voices):
            part = os.path.join(tmp, "v%03d.wav" % i)
            # Voices are summed at full level; the mix is normalised at the end.
            run([sox] + null + fmt + [part, "synth"] + synth + effects + ["pad", "%.4f" % start])
            parts.append(part)
        # Notes: one sox run per lane, each note an effects chain of its own (sox
        # plays chains split by ':' one after the other into one file), so a
        # minute of music takes a few dozen runs rather than one per note.
        in_lanes = [n for n in recipe.notes if keeps_length(n.effects)]
        for n in recipe.notes:
            if not keeps_length(n.effects):
                part = os.path.join(tmp, "n%04d.wav" % len(parts))
                length = max(1, int(round(n.ring * recipe.rate)))
                run([sox] + null + fmt + [part] + note_chain(length, n) +
                    ["pad", "%ds" % int(round(n.start * recipe.rate))])
                parts.append(part)
        for i, lane in enumerate(lanes_of(in_lanes, recipe.rate)):
            part = os.path.join(tmp, "lane%03d.wav" % i)
            cmd = [sox] + null + fmt + [part]
            at = 0
            for j, (start, length, note) in enumerate(lane):
                if j:
                    cmd.append(":")
                cmd += note_chain(length, note)
                if start > at:
                    cmd += ["pad", "%ds" % (start - at)]
                at = start + length
            run(cmd)
            parts.append(part)
        mix = os.path.join(tmp, "mix.wav")
        if len(parts) == 1:
            os.replace(parts[0], mix)
        else:
            cmd = [sox, "-m"]
            for p in parts:
                cmd += ["-v", "1", p]
            run(cmd + [mix])
        shaped = os.path.join(tmp, "shaped.wav")
        tail = ["pad", "0", "1.5"] if recipe.loop else []
        run([sox, mix, shaped] + tail + (recipe.effects or ["gain", "0"]))
        final = os.path.join(tmp, "final.wav")
        if recipe.loop:
            samples = int(round(recipe.length * recipe.rate))
            head = os.path.join(tmp, "head.wav")
            rest = os.path.join(tmp, "rest.wav")
            run([sox, shaped, head, "trim", "0", "%ds" % samples])
            run([sox, shaped, rest, "trim", "%ds" % samples, "%ds" % samples])
            looped = os.path.join(tmp, "looped.wav")
            run([sox, "-m", "-v", "1", head, "-v", "1", rest, looped])
            run([sox, looped, final, "trim", "0", "%ds" % samples, "gain", "-n", "%.2f" % recipe.peak])
        else:
            trim = ["trim", "0", "%.4f" % recipe.length, "fade", "t", "0", "%.4f" % recipe.length, "0.01"] \
                if recipe.length else []
            run([sox, shaped, final] + trim + ["gain", "-n", "%.2f" % recipe.peak])
        run([sox, final, "-C", "%g" % recipe.quality, output])


def main(argv):
    sox = "sox"
    args = argv[1:]
    if len(args) >= 2 and args[0] == "--sox":
        sox = args[1]
        args = args[2:]
    if len(args) != 2 or not args[1].endswith(".ogg"):
        sys.stderr.write("usage: make_sound.py [--sox sox] RECIPE.sox OUTPUT.ogg\n")
        return 2
    recipe_path, output = args
    try:
        with open(recipe_path, encoding="utf-8") as f:
            recipe = parse(f.read())
        render(recipe, sox, output)
    except OSError as e:
        sys.stderr.write("make_sound: error: %s\n" % e)
        return 1
    except RecipeError as e:
        sys.stderr.write("make_sound: error: %s: %s\n" % (recipe_path, e))
        if os.path.exists(output):
            os.remove(output)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
