"""The puppy's rig: bones, slots in draw order, attachments and every act.

Run `python3 rig.py OUT.json` to write the skeleton JSON (bones, slots, a
default skin of region attachments, animations with bone rotate / translate
/ scale and slot attachment / colour timelines). Region names are the part
file names in parts/ (and the outfit attachments "maozi_00", ...), so the
atlas packed from that folder matches.

Dog space: design units, origin between the feet, y up, angles
counter-clockwise. A hanging arm turns inward with a positive angle on the
left arm (viewer's left) and a negative angle on the right arm.

Every act starts from the rest pose: at time 0 each act keys every bone and
face slot that any act moves, so no act inherits a leftover from the one
before. Acts that the game replays end exactly where they start.
"""

import json
import math
import os
import sys

sys.dont_write_bytecode = True

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "..", "sheets", "SpineSkin"))
import dogart  # noqa: E402
import skins  # noqa: E402

P = dogart.PARTS

# ------------------------------------------------------------------ bones
# name: (parent, x, y) in dog space, setup rotation 0.
BONES = {
    "root": (None, 0, 0),
    "shadow": ("root", 0, 0),
    "move": ("root", 0, 0),          # the whole dog: hops, leans toward the viewer
    "leg_l": ("move", -30, 66),
    "leg_r": ("move", 30, 66),
    "foot_l": ("leg_l", -36, 16),
    "foot_r": ("leg_r", 36, 16),
    "sit_l": ("move", -22, 40),      # seated legs stick out to the front
    "sit_r": ("move", 22, 40),
    "hip": ("move", 0, 44),          # body pivot, low so the body sways from the hips
    "body": ("hip", 0, 44),
    "tail": ("body", 62, 96),
    "paper": ("body", 0, 150),
    "arm_l": ("body", -62, 158),
    "arm_r": ("body", 62, 158),
    "head": ("body", 0, 176),        # pivot under the chin
    "ear_l": ("head", -84, 318),
    "ear_r": ("head", 84, 318),
    "eyes": ("head", 0, 262),
    "mouth": ("head", 0, 200),
    "tear_l": ("head", -52, 236),
    "tear_r": ("head", 52, 236),
    "fx_head": ("head", 0, 340),     # things above the head: zzz, stars, hearts
    "zzz": ("fx_head", 118, 330),
    "stars": ("fx_head", 0, 356),
    "fx_face": ("head", 0, 190),     # things out of the mouth: foam, spit, water
    "spit": ("fx_face", 0, 176),
    "fx_body": ("move", 0, 200),     # things round the whole dog: bubbles, sparkles
}

ABS = {}


def _abs(name):
    if name not in ABS:
        parent, x, y = BONES[name]
        ABS[name] = (x, y)
    return ABS[name]


for b in BONES:
    _abs(b)

# ------------------------------------------------------------------ slots
# (slot, bone, setup attachment or None, [attachments...])
# Attachment entries are part names (placed where dogart puts them) or
# (attachment name, region, x, y) for outfit placements.
SIT_Y = -36  # the hips drop this far in the seated pose

SHOE_L, SHOE_R = dogart.PARTS["foot_l"], dogart.PARTS["foot_r"]
SOLE_L, SOLE_R = dogart.PARTS["sole_l"], dogart.PARTS["sole_r"]
EYES = [f"eye_{k}" for k in dogart.EYE_KINDS]
MOUTHS = [f"mouth_{k}" for k in dogart.MOUTH_KINDS]


def outfit(kind, name, x=None, y=None, dy=0):
    w, h, kx, ky = skins.KINDS[kind]
    return (name, name, kx if x is None else x, (ky if y is None else y) + dy, w, h)


SLOTS = [
    ("shadow", "shadow", "shadow", ["shadow"]),
    ("tail", "tail", "tail", ["tail"]),
    ("leg_l", "leg_l", "leg_l", ["leg_l"]),
    ("leg_r", "leg_r", "leg_r", ["leg_r"]),
    ("foot_l", "foot_l", "foot_l", ["foot_l"]),
    ("foot_r", "foot_r", "foot_r", ["foot_r"]),
    ("skin_xiezi1_left", "foot_l", None, [outfit("xiezi1", "xiezi1_00", SHOE_L["cx"], SHOE_L["cy"] + 2)]),
    ("skin_xiezi1_right", "foot_r", None, [outfit("xiezi1", "xiezi1_00", SHOE_R["cx"], SHOE_R["cy"] + 2)]),
    ("body", "body", "body", ["body"]),
    ("belly", "body", "belly", ["belly"]),
    ("skin_yifu", "body", None, [outfit("yifu", "yifu_00")]),
    ("sitleg_l", "sit_l", None, ["sitleg_l"]),
    ("sitleg_r", "sit_r", None, ["sitleg_r"]),
    ("sole_l", "sit_l", None, ["sole_l"]),
    ("sole_r", "sit_r", None, ["sole_r"]),
    ("skin_xiezi2_left", "sit_l", None, [outfit("xiezi2", "xiezi2_00", SOLE_L["cx"], SOLE_L["cy"])]),
    ("skin_xiezi2_right", "sit_r", None, [outfit("xiezi2", "xiezi2_00", SOLE_R["cx"], SOLE_R["cy"])]),
    ("head", "head", "head", ["head"]),
    ("eye_l", "eyes", "eye_open_l", [e + "_l" for e in EYES]),
    ("eye_r", "eyes", "eye_open_r", [e + "_r" for e in EYES]),
    ("brow_l", "eyes", None, ["brow_sad_l", "brow_angry_l"]),
    ("brow_r", "eyes", None, ["brow_sad_r", "brow_angry_r"]),
    ("muzzle", "head", "muzzle", ["muzzle"]),
    ("mouth", "mouth", "mouth_smile", MOUTHS),
    ("nose", "head", "nose", ["nose"]),
    ("drool", "mouth", None, ["drool"]),
    ("woshi_naizui", "mouth", None, [outfit("woshi_naizui", "woshi_naizui_00")]),
    ("paper", "paper", None, ["newspaper"]),
    ("ear_l", "ear_l", "ear_l", ["ear_l"]),
    ("ear_r", "ear_r", "ear_r", ["ear_r"]),
    ("arm_l", "arm_l", "arm_l", ["arm_l"]),
    ("arm_r", "arm_r", "arm_r", ["arm_r"]),
    ("snack", "fx_face", None, ["snack"]),
    ("bowl", "fx_face", None, ["bowl"]),
    ("bottle", "mouth", None, ["bottle"]),
    ("tear_l", "tear_l", None, ["tear_l"]),
    ("tear_r", "tear_r", None, ["tear_r"]),
    ("stream_l", "head", None, ["stream_l"]),
    ("stream_r", "head", None, ["stream_r"]),
    ("foam", "mouth", None, ["foam"]),
    ("spit", "spit", None, ["spit"]),
    ("splash", "spit", None, ["splash"]),
]

# Marks: thorns, scars and cuts as numbered in the wound table, then the dirt
# spots. Each mark's attachment carries its slot's name.
MARK_BONE = {"ci_01": "head", "ci_02": "arm_r", "ci_03": "body", "ci_04": "body",
             "shangba_01": "head", "shangba_02": "body", "shangba_03": "arm_l", "shangba_04": "body",
             "shangkou_01": "head", "shangkou_02": "body", "shangkou_03": "arm_r",
             "wugou_01": "body", "wugou_02": "head", "wugou_03": "body", "wugou_04": "arm_l",
             "wugou_05": "body"}
for m, b in MARK_BONE.items():
    SLOTS.append((m, b, m, [m]))

SLOTS += [
    ("skin_woshi_maozi", "head", None, [outfit("woshi_maozi", "woshi_maozi_00")]),
    ("skin_maozi", "head", None, [outfit("maozi", "maozi_00")]),
    ("bump", "head", None, ["bump"]),
    ("suds", "head", None, ["suds"]),
    ("zzz", "zzz", None, ["zzz"]),
    ("stars", "stars", None, ["stars"]),
    ("sweat", "fx_head", None, ["sweat"]),
    ("vein", "fx_head", None, ["vein"]),
    ("hearts", "fx_head", None, ["hearts"]),
    ("notes", "fx_head", None, ["notes"]),
    ("exclaim", "fx_head", None, ["exclaim"]),
    ("question", "fx_head", None, ["question"]),
    ("dream", "fx_head", None, ["dream_sweet", "dream_bad"]),
    ("bulb", "fx_head", None, ["bulb"]),
    ("sick", "fx_head", None, ["sick"]),
    ("sparkle", "fx_body", None, ["sparkle"]),
    ("bubbles", "fx_body", None, ["bubbles"]),
    ("rumble_l", "body", None, ["rumble_l"]),
    ("rumble_r", "body", None, ["rumble_r"]),
    ("knock", "arm_r", None, ["knock"]),
    ("shout_l", "head", None, ["shout_l"]),
    ("shout_r", "head", None, ["shout_r"]),
]

SLOT_BONE = {s[0]: s[1] for s in SLOTS}
SLOT_SETUP = {s[0]: s[2] for s in SLOTS}
# Slots the game dresses or marks: no act touches them.
GAME_SLOTS = {s[0] for s in SLOTS if s[0].startswith("skin_") or s[0] == "woshi_naizui" or s[0] in MARK_BONE}

# ------------------------------------------------------------ animations

EASE = [0.25, 0, 0.75, 1]
ACTS = {}


class Act:
    """One animation. Keys are (time, value...) lists per bone channel."""

    def __init__(self, name, dur, loop, what, rooms, seated=False):
        self.name, self.dur, self.loop, self.what, self.rooms = name, dur, loop, what, rooms
        self.seated = seated
        self.bones = {}   # (bone, channel) -> {time: (values, curve)}
        self.slots = {}   # (slot, 'attachment'|'color') -> {time: value}
        ACTS[name] = self

    def _k(self, bone, ch, keys, curve):
        tr = self.bones.setdefault((bone, ch), {})
        for k in keys:
            t = round(k[0], 4)
            tr[t] = (tuple(k[1:]), curve)
        return self

    def r(self, bone, *keys, curve=EASE):
        return self._k(bone, "rotate", keys, curve)

    def t(self, bone, *keys, curve=EASE):
        return self._k(bone, "translate", keys, curve)

    def s(self, bone, *keys, curve=EASE):
        return self._k(bone, "scale", keys, curve)

    def att(self, slot, *keys):
        tr = self.slots.setdefault((slot, "attachment"), {})
        for t, name in keys:
            tr[round(t, 4)] = name
        return self

    def col(self, slot, *keys):
        tr = self.slots.setdefault((slot, "color"), {})
        for t, c in keys:
            tr[round(t, 4)] = c
        return self

    # ---- readable helpers
    def face(self, t, eyes=None, mouth=None, brows="keep"):
        if eyes:
            self.att("eye_l", (t, f"eye_{eyes}_l")).att("eye_r", (t, f"eye_{eyes}_r"))
        if mouth:
            self.att("mouth", (t, f"mouth_{mouth}"))
        if brows != "keep":
            self.att("brow_l", (t, f"brow_{brows}_l" if brows else None))
            self.att("brow_r", (t, f"brow_{brows}_r" if brows else None))
        return self

    def blink(self, t, eyes="open"):
        return self.face(t, "closed").face(t + 0.12, eyes)

    def show(self, slot, t0, t1=None, fade=0.0):
        """Show an effect from t0 (fading in over `fade`) until t1 (fading out)."""
        name = [a for a in dict((s[0], s[3]) for s in SLOTS)[slot]][0]
        self.att(slot, (t0, name))
        if fade:
            self.col(slot, (t0, "ffffff00"), (t0 + fade, "ffffffff"))
        if t1 is not None:
            if fade:
                self.col(slot, (t1 - fade, "ffffffff"), (t1, "ffffff00"))
            self.att(slot, (t1, None))
        return self

    def wag(self, bone, t0, t1, cycles, amp, base=0.0):
        """Swing a bone's angle base+amp, base-amp ... and back to base."""
        n = int(cycles * 4)
        step = (t1 - t0) / n
        vals = [base, base + amp, base, base - amp]
        return self.r(bone, *[(t0 + i * step, vals[i % 4]) for i in range(n + 1)])

    def bob(self, bone, t0, t1, cycles, dx, dy, bx=0.0, by=0.0):
        n = int(cycles * 2)
        step = (t1 - t0) / n
        return self.t(bone, *[(t0 + i * step, bx + (dx if i % 2 else 0), by + (dy if i % 2 else 0))
                              for i in range(n + 1)])

    def pulse(self, bone, t0, t1, cycles, sx, sy):
        n = int(cycles * 2)
        step = (t1 - t0) / n
        return self.s(bone, *[(t0 + i * step, sx if i % 2 else 1, sy if i % 2 else 1) for i in range(n + 1)])

    def breathe(self, t0, t1, cycles=1, amount=0.03):
        return self.pulse("body", t0, t1, cycles, 1 + amount * 0.5, 1 + amount)

    def hop(self, t0, t1, height, squash=0.9):
        """A jump: crouch, fly, land with a squash."""
        d = t1 - t0
        self.t("move", (t0, 0, 0), (t0 + d * 0.2, 0, 0), (t0 + d * 0.5, 0, height), (t0 + d * 0.8, 0, 0),
               (t1, 0, 0))
        self.s("hip", (t0, 1, 1), (t0 + d * 0.2, 1.06, squash), (t0 + d * 0.45, 0.96, 1.06),
               (t0 + d * 0.8, 1.06, squash), (t1, 1, 1))
        self.s("shadow", (t0, 1, 1), (t0 + d * 0.5, 0.7, 0.7), (t0 + d * 0.8, 1, 1))
        return self

    def tears(self, t0, t1, n, side="both", fall=56):
        step = (t1 - t0) / n
        for i in range(n):
            a = t0 + i * step
            for s in (("l", "r") if side == "both" else (side,)):
                self.att(f"tear_{s}", (a, f"tear_{s}"))
                self.t(f"tear_{s}", (a, 0, 4), (a + step * 0.95, 0, -fall), curve=None)
                self.col(f"tear_{s}", (a, "ffffffff"), (a + step * 0.7, "ffffffff"), (a + step * 0.95, "ffffff00"))
            for s in (("l", "r") if side == "both" else (side,)):
                self.t(f"tear_{s}", (a + step, 0, 4))
        for s in (("l", "r") if side == "both" else (side,)):
            self.att(f"tear_{s}", (t1, None))
            self.t(f"tear_{s}", (t1, 0, 4))
        return self

    def rise(self, slot, bone, t0, t1, dy=40, grow=1.15, at=(0, 0)):
        """An effect floats up (from `at`, an offset of its bone) and fades out."""
        self.show(slot, t0, t1, fade=min(0.2, (t1 - t0) / 4))
        self.t(bone, (t0, at[0], at[1]), (t1, at[0], at[1] + dy), curve=None)
        self.s(bone, (t0, 0.7, 0.7), (t0 + (t1 - t0) * 0.3, 1, 1), (t1, grow, grow))
        return self


# The sleeping pose: lying on its tummy with its chin on its crossed front paws, the hind
# feet poking out at the sides (the standing shoes stay on them), the tail up behind. Seen
# from the front, the lying body is a low mound behind the head: the body is squashed and
# the head, paws and tail undo the squash so they keep their shapes.
NAP_SQUASH = 0.4
NAP = {
    "hip": dict(t=(0, -40), r=-5),
    "body": dict(s=(1.06, NAP_SQUASH)),
    "head": dict(s=(1 / 1.06, 1 / NAP_SQUASH), r=4),
    "leg_l": dict(t=(4, -34), r=-84), "leg_r": dict(t=(-4, -34), r=84),
    "foot_l": dict(r=84), "foot_r": dict(r=-84),
    "arm_l": dict(t=(0, 0), r=86, s=(1 / NAP_SQUASH, 1)), "arm_r": dict(t=(0, 0), r=-84, s=(1 / NAP_SQUASH, 1)),
    "ear_l": dict(r=-6), "ear_r": dict(r=10),
    "tail": dict(t=(0, 30), s=(1, 1 / NAP_SQUASH)),
    "shadow": dict(s=(1.4, 1.15)),
}
REST = dict(t=(0, 0), r=0, s=(1, 1))


def nap(a, t0=0.0, t1=None, skip=(), to=None, curve=EASE):
    """Holds the sleeping pose from t0 to t1 (the act's end by default) on every bone it moves
    but those in `skip`; with `to`, gets up again and is back at rest by then."""
    t1 = a.dur if t1 is None else t1
    for bone, ch in NAP.items():
        if bone in skip:
            continue
        for c, v in ch.items():
            keys = [(t0,) + (v if isinstance(v, tuple) else (v,)), (t1,) + (v if isinstance(v, tuple) else (v,))]
            if to is not None:
                rv = REST[c]
                keys.append((to,) + (rv if isinstance(rv, tuple) else (rv,)))
            {"t": a.t, "r": a.r, "s": a.s}[c](bone, *keys, curve=curve)


def nap_value(bone, ch):
    v = NAP.get(bone, {}).get(ch, REST[ch])
    return v if isinstance(v, tuple) else (v,)


def arms(a, t, left, right, curve=EASE):
    a.r("arm_l", (t, left), curve=curve)
    a.r("arm_r", (t, right), curve=curve)


# ----------------------------------------------------------- the acts
# Rooms: hub = outdoor hub, dining, living, bedroom, bathroom, hospital,
# dressing, title, games = minigame selection.

a = Act("stand", 4.0, True, "idle: breathes, wags its tail, blinks, tilts its head", "every room (default)")
a.breathe(0, 4.0, 2).wag("tail", 0, 4.0, 4, 14).r("head", (0, 0), (1.0, 3), (3.0, -3), (4.0, 0))
a.wag("ear_l", 0, 4.0, 2, 3).wag("ear_r", 0, 4.0, 2, -3).blink(1.4).blink(3.3)
arms(a, 0, 0, 0); arms(a, 2.0, 3, -3); arms(a, 4.0, 0, 0)

a = Act("niaoji", 1.6, True, "needs the toilet: knees pressed, hops from foot to foot, sweats",
        "any room when hygiene is low (default)")
# Knock-kneed with the knees squeezed together and the toes turned in, both paws pressed low
# in front, it hops from one foot to the other: left, right, left, right.
KNEE = 22
lk, rk = [(0, KNEE)], [(0, -KNEE)]
lt, rt, mv, hp = [(0, 0, 0)], [(0, 0, 0)], [(0, 0, 0)], [(0, 0)]
for i in range(4):
    t, up = i * 0.4, i % 2 == 0  # left foot up on even hops
    lk += [(t + 0.2, KNEE + (10 if up else 0)), (t + 0.4, KNEE)]
    rk += [(t + 0.2, -KNEE - (0 if up else 10)), (t + 0.4, -KNEE)]
    lt += [(t + 0.2, 0, 14 if up else 0), (t + 0.4, 0, 0)]
    rt += [(t + 0.2, 0, 0 if up else 14), (t + 0.4, 0, 0)]
    mv += [(t + 0.2, 5 if up else -5, 7), (t + 0.4, 0, 0)]
    hp += [(t + 0.2, -5 if up else 5), (t + 0.4, 0)]
a.r("leg_l", *lk).r("leg_r", *rk).t("leg_l", *lt).t("leg_r", *rt).t("move", *mv).r("hip", *hp)
a.r("foot_l", (0, -8), (1.6, -8)).r("foot_r", (0, 8), (1.6, 8))
# paws held low and pressed together, the tummy pulled in
a.r("arm_l", (0, 26), (0.2, 32), (0.4, 26), (0.6, 32), (0.8, 26), (1.0, 32), (1.2, 26), (1.4, 32), (1.6, 26))
a.r("arm_r", (0, -26), (0.2, -32), (0.4, -26), (0.6, -32), (0.8, -26), (1.0, -32), (1.2, -26), (1.4, -32),
    (1.6, -26))
a.t("arm_l", (0, 8, -18), (1.6, 8, -18)).t("arm_r", (0, -8, -18), (1.6, -8, -18))
a.s("body", (0, 1.03, 0.96), (1.6, 1.03, 0.96)).r("head", (0, 4), (0.4, -4), (0.8, 4), (1.2, -4), (1.6, 4))
a.r("tail", (0, -25), (1.6, -25))
# a tight, worried little grimace, glancing round for the toilet
a.face(0, "wide", "wavy", "sad").face(0.55, "look", "grit").face(1.05, "wide", "wavy")
a.show("sweat", 0, 1.6, 0.2).t("fx_head", (0, 0, 0), (1.6, 0, -24), curve=None)

a = Act("ganou", 2.0, True, "feels sick: turns pale green, gags with a heave", "any room when health is low "
        "(default), hospital")
a.col("head", (0, "d9f0c4ff"), (2.0, "d9f0c4ff")).col("muzzle", (0, "e4f5d2ff"), (2.0, "e4f5d2ff"))
a.face(0, "half", "wavy", "sad").face(0.9, "cry", "wide").face(1.3, "half", "wavy")
a.r("head", (0, 0), (0.8, -4), (1.0, 8), (1.3, 6), (2.0, 0))
a.t("head", (0, 0, 0), (1.0, 0, -10), (1.3, 0, -8), (2.0, 0, 0))
a.s("hip", (0, 1, 1), (0.9, 1, 1), (1.05, 1.05, 0.92), (1.4, 1, 1), (2.0, 1, 1))
arms(a, 0, 70, -70)
a.show("sick", 0, 2.0).wag("fx_head", 0, 2.0, 1, 6)

a = Act("jie", 2.0, True, "hungry: rubs its rumbling tummy and drools", "any room when hunger is low (default)")
a.face(0, "sad", "lap", "sad").show("drool", 0.2, 2.0)
a.r("arm_l", (0, 60), (0.5, 75), (1.0, 60), (1.5, 75), (2.0, 60))
a.r("arm_r", (0, -75), (0.5, -60), (1.0, -75), (1.5, -60), (2.0, -75))
a.r("head", (0, -4), (1.0, 4), (2.0, -4)).r("hip", (0, -2), (1.0, 2), (2.0, -2))
a.show("rumble_l", 0.3, 0.9).show("rumble_r", 1.1, 1.7)
a.pulse("body", 0.3, 0.9, 2, 1.02, 0.98)

a = Act("tili", 2.8, True, "tired: droopy eyes, nods off and jerks awake, yawns", "any room when strength is "
        "low (default)")
a.face(0, "half", "smile", "sad").face(0.9, "closed", "sleep").face(1.6, "open", "o").face(1.8, "half", "yawn")
a.face(2.5, "half", "smile")
a.r("head", (0, 0), (0.9, -6), (1.5, -14), (1.62, 2), (2.0, 4), (2.8, 0))
a.t("head", (0, 0, 0), (1.5, 0, -8), (1.62, 0, 0), (2.8, 0, 0))
a.r("ear_l", (0, -6), (1.5, -12), (1.62, 6), (2.8, -6)).r("ear_r", (0, 6), (1.5, 12), (1.62, -6), (2.8, 6))
arms(a, 0, 6, -6); arms(a, 1.8, -150, 0); arms(a, 2.4, 6, -6)
a.s("hip", (0, 1, 0.98), (1.5, 1.02, 0.95), (1.62, 1, 1.01), (2.8, 1, 0.98))

a = Act("ku01", 1.6, True, "sobs: paws rub its eyes, tears drop", "idle escalation (50 s), any room when mood "
        "is low (default)")
# Big wet eyes brimming over, tears running down both cheeks one after another, the mouth
# wobbling, and a sniffly hitch of the shoulders; one paw comes up to rub an eye.
a.face(0, "sad", "sad", "sad")
for i in range(8):
    a.face(i * 0.2, None, "sad" if i % 2 == 0 else "wavy")
a.tears(0, 1.6, 4, fall=84)
a.s("hip", (0, 1, 1), (0.12, 1.03, 0.95), (0.3, 1, 1), (0.42, 1.03, 0.95), (0.6, 1, 1), (0.92, 1, 1),
    (1.04, 1.03, 0.95), (1.2, 1, 1), (1.6, 1, 1))
a.r("head", (0, -4), (0.4, -2), (0.8, -5), (1.2, -2), (1.6, -4)).t("head", (0, 0, -4), (1.6, 0, -4))
a.r("arm_l", (0, 24), (0.5, 166), (0.7, 156), (0.9, 168), (1.1, 156), (1.3, 24), (1.6, 24))
a.r("arm_r", (0, -24), (1.6, -24))
a.r("ear_l", (0, 12), (1.6, 12)).r("ear_r", (0, -12), (1.6, -12)).r("tail", (0, -30), (1.6, -30))

a = Act("ku02", 1.8, True, "sits down and bawls, kicking its feet, tears flying", "idle escalation (60 s)",
        seated=True)
a.face(0, "cry", "wide", "sad").tears(0, 1.8, 3)
a.r("head", (0, 6), (0.9, -6), (1.8, 6))
a.r("arm_l", (0, -30), (0.45, -80), (0.9, -30), (1.35, -80), (1.8, -30))
a.r("arm_r", (0, 80), (0.45, 30), (0.9, 80), (1.35, 30), (1.8, 80))
a.wag("sit_l", 0, 1.8, 3, 14).wag("sit_r", 0, 1.8, 3, -14)
a.pulse("body", 0, 1.8, 3, 1.03, 0.96)

a = Act("ku03", 1.6, True, "wails with streams of tears, stamping its feet", "idle escalation (70 s and on)")
a.face(0, "cry", "wide", "sad").show("stream_l", 0, 1.6).show("stream_r", 0, 1.6)
a.col("stream_l", (0, "ffffffcc"), (0.4, "ffffffff"), (0.8, "ffffffcc"), (1.2, "ffffffff"), (1.6, "ffffffcc"))
a.col("stream_r", (0, "ffffffff"), (0.4, "ffffffcc"), (0.8, "ffffffff"), (1.2, "ffffffcc"), (1.6, "ffffffff"))
a.r("head", (0, 10), (0.8, 6), (1.6, 10))
a.t("leg_l", (0, 0, 0), (0.2, 0, 12), (0.4, 0, 0), (1.6, 0, 0)).t("leg_r", (0, 0, 0), (0.8, 0, 0), (1.0, 0, 12),
                                                                (1.2, 0, 0), (1.6, 0, 0))
arms(a, 0, -20, 20); a.wag("arm_l", 0, 1.6, 2, 12, -20).wag("arm_r", 0, 1.6, 2, 12, 20)
a.bob("hip", 0, 1.6, 4, 0, -5)

a = Act("dianji", 2.0, False, "taps on the glass to get attention: leans in, knocks three times",
        "idle escalation (10 s)")
a.s("move", (0, 1, 1), (0.4, 1.06, 1.06), (1.6, 1.06, 1.06), (2.0, 1, 1))
a.r("arm_r", (0, 0), (0.4, 130), (0.6, 112), (0.8, 130), (1.0, 112), (1.2, 130), (1.4, 112), (1.7, 130), (2.0, 0))
a.r("head", (0, 0), (0.4, -8), (1.6, -8), (2.0, 0))
a.face(0, "open", "o").face(0.6, None, "open").face(1.6, "open", "smile").blink(1.75)
# the "?" hangs beside the head, inside the picture
a.show("question", 0.3, 1.7, 0.15).t("fx_head", (0, 6, -44), (2.0, 6, -44))
for t in (0.6, 1.0, 1.4):
    a.show("knock", t - 0.02, t + 0.14)

a = Act("wunai01", 2.4, False, "bored: a deep sigh, rolling its eyes", "idle escalation (20 s)")
a.face(0, "look", "wavy").face(1.2, "half", "o").face(1.8, "look", "wavy")
a.s("hip", (0, 1, 1), (1.0, 0.98, 1.05), (1.4, 1.03, 0.94), (2.4, 1, 1))
a.r("head", (0, 0), (1.0, -6), (1.4, 10), (2.4, 0))
arms(a, 0, 0, 0); arms(a, 1.0, -15, 15); arms(a, 1.4, 8, -8); arms(a, 2.4, 0, 0)
a.show("spit", 1.3, 1.9, 0.15).t("spit", (1.3, 0, 0), (1.9, 30, 10), curve=None)

a = Act("wunai02", 2.6, False, "bored: shrugs and shakes its head, a question mark", "idle escalation (30 s)")
a.face(0, "half", "wavy", "sad").blink(2.2, "half")
arms(a, 0, 0, 0); arms(a, 0.5, -70, 70); arms(a, 1.4, -70, 70); arms(a, 1.9, 0, 0); arms(a, 2.6, 0, 0)
a.t("body", (0, 0, 0), (0.5, 0, 6), (1.4, 0, 6), (1.9, 0, 0), (2.6, 0, 0))
a.wag("head", 0.5, 1.9, 2, 8).r("head", (2.6, 0))
a.show("question", 0.4, 2.2, 0.2)

a = Act("wunai03", 2.4, False, "impatient: arms crossed, taps its foot", "idle escalation (40 s), a body tap")
a.face(0, "angry", "wavy").blink(1.2, "angry")
arms(a, 0, 0, 0); arms(a, 0.3, 80, -80); arms(a, 2.1, 80, -80); arms(a, 2.4, 0, 0)
a.r("foot_r", (0, 0), (0.4, 18), (0.6, 0), (0.8, 18), (1.0, 0), (1.2, 18), (1.4, 0), (1.6, 18), (1.8, 0),
    (2.4, 0))
a.r("head", (0, 0), (0.3, -6), (2.1, -6), (2.4, 0)).r("hip", (0, 0), (0.3, 3), (2.1, 3), (2.4, 0))

a = Act("tianping", 2.2, False, "licks the screen: a big pink tongue, happy eyes, hearts",
        "a tap while the dog is bored or crying")
a.s("move", (0, 1, 1), (0.3, 1.08, 1.08), (1.9, 1.08, 1.08), (2.2, 1, 1))
a.face(0, "happy", "tongue").face(2.0, "happy", "smile")
a.wag("head", 0.3, 1.9, 3, 10).r("head", (2.2, 0))
a.t("mouth", (0, 0, 0), (0.3, 0, 0), (0.55, 0, -6), (0.8, 0, 0), (1.05, 0, -6), (1.3, 0, 0), (1.55, 0, -6),
    (1.9, 0, 0))
arms(a, 0, 0, 0); arms(a, 0.3, 100, -100); arms(a, 1.9, 100, -100); arms(a, 2.2, 0, 0)
a.rise("hearts", "fx_head", 0.4, 2.0, 20, 1.05, at=(-26, 0))

a = Act("manyi", 2.0, False, "content: happy eyes, sways, hearts float up", "a head tap when all is well")
a.face(0, "happy", "smile").wag("hip", 0, 2.0, 1, 5).wag("head", 0, 2.0, 1, -6)
a.wag("tail", 0, 2.0, 4, 20)
arms(a, 0, 0, 0); arms(a, 0.5, 40, -40); arms(a, 1.6, 40, -40); arms(a, 2.0, 0, 0)
a.rise("hearts", "fx_head", 0.2, 1.9, 36)

a = Act("xiao01", 1.6, False, "giggles: bounces with a big open smile", "head taps, dressing room after "
        "putting something on")
a.face(0, "happy", "open").bob("move", 0, 1.6, 3, 0, 10).pulse("hip", 0, 1.6, 3, 1.04, 0.95)
arms(a, 0, 0, 0); arms(a, 0.3, 60, -60); arms(a, 1.3, 60, -60); arms(a, 1.6, 0, 0)
a.wag("head", 0, 1.6, 2, 5).wag("tail", 0, 1.6, 4, 20)

a = Act("xiao02", 2.0, False, "laughs out loud: leans back, paws on tummy, tears of joy", "head taps")
a.face(0, "happy", "wide").tears(0.4, 1.8, 2)
a.r("hip", (0, 0), (0.3, 8), (1.7, 8), (2.0, 0)).wag("head", 0.3, 1.7, 3, 6, 6).r("head", (0, 0), (2.0, 0))
arms(a, 0, 0, 0); arms(a, 0.3, 60, -60)
a.wag("arm_l", 0.3, 1.7, 3, 10, 60).wag("arm_r", 0.3, 1.7, 3, -10, -60); arms(a, 2.0, 0, 0)
a.bob("move", 0.3, 1.7, 4, 0, 6).wag("tail", 0, 2.0, 4, 22)

a = Act("beida", 1.4, False, "bonked on the head: squashes, a red bump pops up", "head taps")
a.face(0, "cry", "wide", "sad").face(0.9, "sad", "sad")
a.s("head", (0, 1, 1), (0.1, 1.12, 0.82), (0.35, 0.96, 1.05), (0.55, 1, 1), (1.4, 1, 1))
a.s("hip", (0, 1, 1), (0.1, 1.05, 0.92), (0.4, 1, 1), (1.4, 1, 1))
a.show("bump", 0.08, 1.4).s("fx_head", (0.08, 0.2, 0.2), (0.3, 1.2, 1.2), (0.5, 1, 1), (1.4, 1, 1))
a.r("ear_l", (0, 0), (0.1, -16), (0.5, 0)).r("ear_r", (0, 0), (0.1, 16), (0.5, 0))
arms(a, 0, 0, 0); arms(a, 0.2, 30, -30); arms(a, 1.4, 0, 0)

a = Act("daziji", 1.8, False, "bonks its own head twice, then looks puzzled", "head taps, bedroom in the dark")
arms(a, 0, 0, 0)
a.r("arm_r", (0.3, 170), (0.45, 150), (0.6, 170), (0.75, 150), (1.2, 150), (1.6, 0))
a.s("head", (0, 1, 1), (0.45, 1.08, 0.9), (0.55, 1, 1), (0.75, 1.08, 0.9), (0.85, 1, 1), (1.8, 1, 1))
a.face(0, "angry", "grit", "angry").face(0.45, "cry").face(0.9, "open", "o", None).blink(1.5)
a.show("bump", 0.75, 1.8).show("question", 1.0, 1.8, 0.15).r("head", (0, 0), (1.1, 8), (1.8, 0))

a = Act("yun", 2.4, False, "dizzy: spiral eyes, stars circle its head, it wobbles", "head taps")
a.face(0, "dizzy", "wavy").show("stars", 0, 2.4)
a.s("stars", (0, 1, 1), (0.3, -1, 1), (0.6, 1, 1), (0.9, -1, 1), (1.2, 1, 1), (1.5, -1, 1), (1.8, 1, 1),
    (2.1, -1, 1), (2.4, 1, 1), curve=None)
a.r("hip", (0, 0), (0.3, 6), (0.9, -6), (1.5, 6), (2.1, -6), (2.4, 0))
a.t("move", (0, 0, 0), (0.6, 6, 0), (1.2, 0, 0), (1.8, -6, 0), (2.4, 0, 0))
a.wag("head", 0, 2.4, 2, -8)
arms(a, 0, 0, 0); arms(a, 1.2, -30, 30); arms(a, 2.4, 0, 0)

a = Act("nu01", 1.8, False, "angry: a throbbing vein, gritted teeth, stamps its feet", "body taps")
a.face(0, "angry", "grit", "angry").show("vein", 0, 1.8)
a.pulse("fx_head", 0, 1.8, 4, 1.25, 1.25).col("head", (0, "ffffffff"), (0.4, "ffdcd4ff"), (1.4, "ffdcd4ff"),
                                                (1.8, "ffffffff"))
a.t("leg_l", (0, 0, 0), (0.2, 0, 14), (0.35, 0, 0), (0.9, 0, 0), (1.1, 0, 14), (1.25, 0, 0), (1.8, 0, 0))
a.t("leg_r", (0, 0, 0), (0.55, 0, 0), (0.7, 0, 14), (0.85, 0, 0), (1.45, 0, 0), (1.6, 0, 14), (1.75, 0, 0))
arms(a, 0, 0, 0); arms(a, 0.2, -120, 120); a.wag("arm_l", 0.2, 1.6, 3, 12, -120)
a.wag("arm_r", 0.2, 1.6, 3, -12, 120); arms(a, 1.8, 0, 0)
a.bob("hip", 0, 1.8, 4, 0, -4)

a = Act("houjiao", 1.6, False, "barks out loud: leans in, mouth wide, ears fly up", "body taps")
a.face(0, "angry", "smile", "angry").face(0.3, None, "wide").face(0.6, None, "smile").face(0.8, None, "wide")
a.face(1.2, "open", "smile", None)
a.s("move", (0, 1, 1), (0.3, 1.05, 1.05), (1.1, 1.05, 1.05), (1.6, 1, 1))
a.s("head", (0, 1, 1), (0.3, 1.06, 1.06), (0.55, 1, 1), (0.8, 1.06, 1.06), (1.1, 1, 1), (1.6, 1, 1))
a.r("head", (0, 0), (0.3, 4), (0.55, 0), (0.8, 4), (1.1, 0), (1.6, 0))
# each bark flaps the ears up and out a little; they stay hung on the head
for s, sign in (("l", -1), ("r", 1)):
    a.r(f"ear_{s}", (0, 0), (0.3, 20 * sign), (0.42, 10 * sign), (0.55, 0), (0.8, 20 * sign), (0.92, 10 * sign),
        (1.1, 0))
    a.t(f"ear_{s}", (0, 0, 0), (0.3, 0, 6), (0.55, 0, 0), (0.8, 0, 6), (1.1, 0, 0))
arms(a, 0, 0, 0); arms(a, 0.3, -35, 35); arms(a, 1.1, -35, 35); arms(a, 1.6, 0, 0)
# the "!" sits above the head between the tuft and the right ear
a.show("exclaim", 0.3, 1.2, 0.1).t("fx_head", (0, -48, 12), (1.6, -48, 12)).s("fx_head", (0, 0.85, 0.85),
                                                                              (1.6, 0.85, 0.85))
for t in (0.3, 0.8):
    a.show("shout_l", t, t + 0.3).show("shout_r", t, t + 0.3)

a = Act("tiaowu01", 2.0, False, "dance one: sways side to side, paws up in turn, music notes",
        "title, living room (dance toy), body taps")
a.face(0, "happy", "open")
a.t("hip", (0, 0, 0), (0.5, -10, 0), (1.0, 0, 0), (1.5, 10, 0), (2.0, 0, 0))
a.r("hip", (0, 0), (0.5, 8), (1.0, 0), (1.5, -8), (2.0, 0)).r("head", (0, 0), (0.5, -10), (1.0, 0), (1.5, 10),
                                                              (2.0, 0))
a.r("arm_l", (0, 0), (0.5, -160), (1.0, 0), (2.0, 0)).r("arm_r", (0, 0), (1.0, 0), (1.5, 160), (2.0, 0))
a.show("notes", 0.1, 1.9, 0.2).wag("fx_head", 0, 2.0, 2, 8).wag("tail", 0, 2.0, 4, 20)
a.t("fx_head", (0, -2, 14), (2.0, -2, 14))

a = Act("tiaowu02", 2.0, False, "dance two: hops and twirls round with paws in the air",
        "title, living room (dance toy), body taps")
a.face(0, "happy", "open").hop(0, 1.0, 36).hop(1.0, 2.0, 36)
# each twirl is a quick flip at the top of the hop
a.s("move", (0, 1, 1), (0.42, 1, 1), (0.52, -1, 1), (0.9, -1, 1), (1.0, 1, 1), (1.42, 1, 1), (1.52, -1, 1),
    (1.9, -1, 1), (2.0, 1, 1))
arms(a, 0, 0, 0); arms(a, 0.3, -160, 160)
a.wag("arm_l", 0.3, 1.7, 3, 15, -160).wag("arm_r", 0.3, 1.7, 3, -15, 160); arms(a, 2.0, 0, 0)
a.show("notes", 0.1, 1.9, 0.2)

a = Act("tiaowu03", 2.0, False, "dance three: kicks its legs in turn and pumps its paws, ends in a sparkle",
        "title, living room (dance toy), body taps")
a.face(0, "happy", "open").face(1.6, "happy", "wide")
# kick left, kick right, twice: the kicking leg swings out and up, the body leans away from it,
# and the paw on the other side punches up into the air
a.r("leg_l", (0, 0), (0.25, -50), (0.5, 0), (1.0, 0), (1.25, -50), (1.5, 0), (2.0, 0))
a.t("leg_l", (0, 0, 0), (0.25, 0, 12), (0.5, 0, 0), (1.0, 0, 0), (1.25, 0, 12), (1.5, 0, 0), (2.0, 0, 0))
a.r("leg_r", (0, 0), (0.5, 0), (0.75, 50), (1.0, 0), (1.5, 0), (1.75, 50), (2.0, 0))
a.t("leg_r", (0, 0, 0), (0.5, 0, 0), (0.75, 0, 12), (1.0, 0, 0), (1.5, 0, 0), (1.75, 0, 12), (2.0, 0, 0))
a.r("arm_r", (0, 0), (0.25, 155), (0.5, 40), (0.75, 40), (1.0, 40), (1.25, 155), (1.5, 40), (1.62, 100),
    (1.75, 150), (2.0, 0))
a.r("arm_l", (0, 0), (0.25, -40), (0.5, -40), (0.75, -155), (1.0, -40), (1.25, -40), (1.5, -40), (1.62, -100),
    (1.75, -150), (2.0, 0))
a.bob("head", 0, 2.0, 8, 0, -6).r("hip", (0, 0), (0.25, -7), (0.5, 0), (0.75, 7), (1.0, 0), (1.25, -7), (1.5, 0),
                                     (1.75, 7), (2.0, 0))
a.r("head", (0, 0), (0.25, 6), (0.5, 0), (0.75, -6), (1.0, 0), (1.25, 6), (1.5, 0), (1.75, -6), (2.0, 0))
a.wag("tail", 0, 2.0, 4, 22)
a.rise("sparkle", "fx_body", 1.4, 2.0, 10)

a = Act("yaotou_buchi", 1.6, False, "shakes its head: no, thank you", "head and body taps when a need is low")
a.face(0, "closed", "sad", "angry").wag("head", 0, 1.2, 3, 14).r("head", (1.6, 0))
arms(a, 0, 0, 0); arms(a, 0.2, 0, 120); arms(a, 1.2, 0, 120); arms(a, 1.6, 0, 0)
a.wag("arm_r", 0.2, 1.2, 3, 10, 120).face(1.3, "sad", None)

a = Act("chi01", 2.0, False, "eats: holds the food to its mouth and chews, cheeks full", "dining room (food)")
a.face(0, "happy", "open")
for i in range(5):
    t = 0.2 + i * 0.36
    a.face(t, None, "chew").face(t + 0.18, None, "smile" if i % 2 else "open")
a.face(1.95, None, "smile")
# the biscuit gets smaller bite by bite
a.show("snack", 0.15, 1.85)
a.s("fx_face", (0, 1, 1), (0.38, 1, 1), (0.45, 0.8, 1), (0.74, 0.8, 1), (0.81, 0.6, 1), (1.1, 0.6, 1),
    (1.17, 0.4, 1), (1.46, 0.4, 1), (1.53, 0.25, 1), (1.85, 0.25, 1), (2.0, 1, 1))
a.pulse("mouth", 0.2, 2.0, 5, 1.15, 0.85)
a.bob("head", 0, 2.0, 5, 0, -5)
arms(a, 0, 0, 0); arms(a, 0.2, 105, -105); arms(a, 1.8, 105, -105); arms(a, 2.0, 0, 0)
a.wag("tail", 0, 2.0, 4, 18)

a = Act("heyinliao", 2.0, False, "drinks: eyes shut, laps with its little tongue", "dining room (drink)")
a.face(0, "happy", "smile")
for i in range(6):
    t = 0.15 + i * 0.3
    a.face(t, None, "lap").face(t + 0.15, None, "smile")
a.r("head", (0, 0), (0.2, -8), (1.9, -8), (2.0, 0)).bob("head", 0.15, 1.95, 6, 0, -4).show("bowl", 0.1, 1.9)
arms(a, 0, 0, 0); arms(a, 0.2, 100, -100); arms(a, 1.8, 100, -100); arms(a, 2.0, 0, 0)

a = Act("chinai", 2.0, False, "sucks its milk: cheeks puff in and out, rocks gently", "in the sound table; no room asks for it yet")
a.face(0, "closed", "o")
for i in range(4):
    t = 0.1 + i * 0.45
    a.face(t, None, "sleep").face(t + 0.22, None, "o")
a.pulse("mouth", 0.1, 1.9, 4, 1.2, 0.9).r("hip", (0, 0), (1.0, 4), (2.0, 0))
arms(a, 0, 0, 0); arms(a, 0.3, 110, -110); arms(a, 1.7, 110, -110); arms(a, 2.0, 0, 0)
a.show("hearts", 0.5, 1.8, 0.2).show("bottle", 0, 2.0)

a = Act("dage", 1.4, False, "burps: its tummy puffs up, then a big burp bubble", "dining room when full")
a.face(0, "open", "chew").face(0.55, "closed", "wide").face(1.0, "happy", "smile")
a.s("body", (0, 1, 1), (0.5, 1.08, 1.04), (0.6, 0.97, 1.0), (1.0, 1, 1), (1.4, 1, 1))
a.r("head", (0, 0), (0.5, -4), (0.6, 10), (1.0, 0), (1.4, 0))
arms(a, 0, 50, -50); arms(a, 1.4, 50, -50)
a.show("spit", 0.55, 1.3, 0.1).t("spit", (0.55, 0, 0), (1.3, 10, 70), curve=None)
a.s("spit", (0.55, 0.5, 0.5), (1.3, 1.6, 1.6))

a = Act("duzie", 1.2, True, "sees food coming: bounces, tongue out, drooling", "dining room (while food "
        "is dragged)")
a.face(0, "open", "tongue").show("drool", 0, 1.2).blink(0.8)
a.bob("move", 0, 1.2, 2, 0, 12).pulse("hip", 0, 1.2, 2, 0.97, 1.04)
arms(a, 0, 100, -100); a.wag("arm_l", 0, 1.2, 2, 12, 100).wag("arm_r", 0, 1.2, 2, -12, -100)
a.wag("tail", 0, 1.2, 4, 22).show("rumble_l", 0, 0.6).show("rumble_r", 0.6, 1.2)

a = Act("close_light", 1.6, True, "in the dark: trembles, big scared eyes, ears down", "living room (light bulb)")
a.face(0, "wide", "wavy", "sad").blink(1.0, "wide")
a.bob("move", 0, 1.6, 8, 3, 0)
a.r("ear_l", (0, 20), (1.6, 20)).r("ear_r", (0, -20), (1.6, -20))
arms(a, 0, 80, -80); arms(a, 1.6, 80, -80)
a.s("hip", (0, 1, 0.95), (1.6, 1, 0.95)).show("sweat", 0.2, 1.4, 0.2)

a = Act("kaideng", 1.4, False, "switches the light on: reaches up, a bulb lights above it",
        "bedroom (lamp, or waking up rested)")
a.face(0, "open", "o").face(0.6, "happy", "open").face(1.2, "open", "smile")
arms(a, 0, 0, 0); arms(a, 0.4, 0, 170); arms(a, 0.7, 0, 150); arms(a, 1.4, 0, 0)
a.show("bulb", 0.55, 1.35).s("fx_head", (0.55, 0.3, 0.3), (0.8, 1.2, 1.2), (1.0, 1, 1), (1.35, 1, 1))
a.col("bulb", (0.55, "808080ff"), (0.7, "ffffffff"))
a.t("fx_head", (0, 184, -8), (1.4, 184, -8))  # the bulb lights just over the raised paw
a.hop(0.3, 0.9, 20)

a = Act("guandeng", 1.4, False, "switches the light off: reaches up, the bulb dims, a sleepy yawn",
        "in the sound table; no room asks for it yet")
a.face(0, "open", "smile").face(0.8, "half", "yawn").face(1.2, "half", "smile")
arms(a, 0, 0, 0); arms(a, 0.4, 0, 170); arms(a, 0.8, 0, 0); arms(a, 1.4, 0, 0)
a.show("bulb", 0.3, 1.2).col("bulb", (0.3, "ffffffff"), (0.6, "ffffffff"), (0.8, "6b6b80ff"), (1.2, "6b6b8000"))
a.t("fx_head", (0, 184, -8), (1.4, 184, -8))  # over the raised paw

a = Act("shuijiao", 3.0, True, "asleep: lies down with its chin on its paws, eyes shut, slow deep breaths, zzz "
        "drifts up", "bedroom (light off)")
nap(a, skip=("body", "head"))
a.face(0, "closed", "sleep")


def breath(a, t0, t1, head_turn=(4, 2)):
    """One slow breath from t0 to t1: the back rises, the head lifts a little on its paws."""
    lo, hi = NAP_SQUASH, NAP_SQUASH * 1.1
    tm = (t0 + t1) / 2
    a.s("body", (t0, 1.06, lo), (tm, 1.08, hi), (t1, 1.06, lo))
    a.s("head", (t0, 1 / 1.06, 1 / lo), (tm, 1 / 1.08, 1 / hi), (t1, 1 / 1.06, 1 / lo))


breath(a, 0, 3.0)
a.r("head", (0, 4), (1.5, 2), (3.0, 4))
a.r("tail", (0, 0), (1.5, 6), (3.0, 0))
a.rise("zzz", "zzz", 0.2, 2.8, 26, 1.15).t("fx_head", (0, -4, -12), (3.0, -4, -12))

a = Act("shuijiao_shuomenghua", 3.0, True, "talks in its sleep: mumbles and smiles at a sweet dream",
        "bedroom (sometimes while asleep)")
nap(a, skip=("body", "head"))
a.face(0, "closed", "sleep")
for i, m in enumerate(["smile", "chew", "sleep", "lap", "smile", "sleep"]):
    a.face(0.5 + i * 0.3, None, m)
a.pulse("mouth", 0.5, 2.3, 3, 1.05, 1.12)
breath(a, 0, 3.0)
a.r("head", (0, 4), (0.8, 0), (1.6, 6), (2.4, 0), (3.0, 4))
# a dream bubble of a big biscuit floats up, and the tail gives a happy little wag
a.show("dream", 0.3, 2.7, 0.3).t("fx_head", (0, 20, -30), (3.0, 20, -30))
a.s("fx_head", (0, 0.9, 0.9), (0.3, 0.7, 0.7), (0.7, 0.95, 0.95), (1.5, 0.9, 0.9), (2.3, 0.95, 0.95),
    (3.0, 0.9, 0.9))
a.r("tail", (0, 0), (1.2, 0), (1.35, 14), (1.5, 0), (1.65, 14), (1.8, 0), (3.0, 0))

a = Act("emeng", 2.4, False, "a bad dream: frowns and shivers in its sleep, then wakes with a start",
        "in the sound table; no room asks for it yet")
# Asleep with a worried frown and a stormy dream bubble, it shivers; then it wakes with a start,
# sits bolt upright and blinks round.
nap(a, 0, 1.6, to=1.8, curve=EASE)
a.face(0, "cry", "wavy", "sad").face(1.65, "wide", "o").face(2.15, "sad", "sad")
a.bob("move", 0, 1.6, 12, 2, 0).t("move", (1.65, 0, 0), (1.8, 0, 22), (2.05, 0, 0), (2.4, 0, 0))
a.att("dream", (0.2, "dream_bad"), (1.65, None)).col("dream", (0.2, "ffffff00"), (0.5, "ffffffff"))
a.t("fx_head", (0, 20, -30), (1.6, 20, -30), (1.65, 0, 0), (2.4, 0, 0))
a.s("fx_head", (0, 0.9, 0.9), (1.6, 0.9, 0.9), (1.65, 1, 1), (2.4, 1, 1))
a.show("exclaim", 1.68, 2.3, 0.05).show("sweat", 1.7, 2.4, 0.1)

a = Act("jingxi", 1.6, False, "a happy surprise: jumps up, paws high, sparkles", "in the sound table; no room asks for it yet")
a.face(0, "open", "o").face(0.3, "happy", "wide").face(1.3, "happy", "open").hop(0.1, 1.0, 50)
arms(a, 0, 0, 0); arms(a, 0.35, -150, 150); arms(a, 1.1, -150, 150); arms(a, 1.6, 0, 0)
a.rise("sparkle", "fx_body", 0.3, 1.5, 10).wag("tail", 0, 1.6, 4, 24)

a = Act("jingxia01", 1.6, False, "startled by a bang: leaps high, ears up, then trembles",
        "living room (firecracker)")
a.face(0, "wide", "o", "sad").face(1.2, "wide", "wavy").hop(0, 0.9, 80, 0.85)
# the ears jump up with it but stay hung on the head
a.r("ear_l", (0, 0), (0.35, -22), (0.9, 0)).r("ear_r", (0, 0), (0.35, 22), (0.9, 0))
a.t("ear_l", (0, 0, 0), (0.35, 0, 8), (0.9, 0, 0)).t("ear_r", (0, 0, 0), (0.35, 0, 8), (0.9, 0, 0))
arms(a, 0, 0, 0); arms(a, 0.3, -160, 160); arms(a, 0.6, -50, 50); arms(a, 0.9, 60, -60); arms(a, 1.6, 0, 0)
a.show("exclaim", 0.15, 1.2, 0.05).bob("hip", 0.9, 1.6, 4, 3, 0)
a.t("fx_head", (0, -48, 10), (1.6, -48, 10)).s("fx_head", (0, 0.85, 0.85), (1.6, 0.85, 0.85))

a = Act("jingxia02", 1.4, False, "a mouse! hops back and forth on tiptoe", "living room (mouse)")
a.face(0, "wide", "wide", "sad")
a.t("move", (0, 0, 0), (0.2, -16, 24), (0.45, -24, 0), (0.7, 0, 24), (0.95, 20, 0), (1.2, 8, 20), (1.4, 0, 0))
arms(a, 0, 90, -90); arms(a, 1.4, 90, -90)
a.r("leg_l", (0, 0), (0.2, -20), (0.45, 0), (0.7, -20), (0.95, 0), (1.4, 0))
a.r("leg_r", (0, 0), (0.2, 20), (0.45, 0), (0.95, 20), (1.2, 0), (1.4, 0))
a.show("sweat", 0.1, 1.3, 0.1).show("exclaim", 0, 0.6, 0.05)

a = Act("jingxia03", 2.0, False, "a ghost! recoils, covers its eyes, peeks, turns pale",
        "living room (ghost)")
a.col("head", (0, "ffffffff"), (0.3, "e0e8ffff"), (1.8, "e0e8ffff"), (2.0, "ffffffff"))
a.face(0, "wide", "wavy", "sad").face(1.1, "cry").face(1.4, "wide")
a.r("hip", (0, 0), (0.3, 12), (1.7, 12), (2.0, 0)).t("move", (0, 0, 0), (0.3, 10, 0), (1.7, 10, 0), (2.0, 0, 0))
arms(a, 0, 0, 0); arms(a, 0.4, 160, -160); arms(a, 1.3, 160, -160); arms(a, 1.45, 130, -160)
arms(a, 1.8, 130, -160); arms(a, 2.0, 0, 0)
a.bob("head", 0.4, 1.8, 10, 2, 0).show("sweat", 0.3, 1.9, 0.1)

a = Act("kanbaozhi", 3.0, True, "sits on the toilet reading the newspaper, swinging its feet", "bathroom "
        "(toilet)", seated=True)
a.face(0, "open", "smile").blink(1.1).blink(2.4).show("paper", 0, 3.0)
arms(a, 0, 95, -95); arms(a, 3.0, 95, -95)
a.r("head", (0, 0), (0.8, 5), (1.6, -5), (2.4, 0), (3.0, 0)).t("head", (0, 0, 0), (1.5, 0, 3), (3.0, 0, 0))
a.t("eyes", (0, 0, 0), (0.7, -5, -2), (1.5, 5, -2), (2.3, 0, 0), (3.0, 0, 0))
a.wag("sit_l", 0, 3.0, 2, 10).wag("sit_r", 0, 3.0, 2, -10)

a = Act("kanbaozhi2", 2.0, False, "caught on the toilet: jerks the paper up to hide, blushing", "bathroom "
        "(door opened)", seated=True)
a.face(0, "wide", "o").face(1.4, "look", "wavy").show("paper", 0, 2.0)
arms(a, 0, 95, -95); arms(a, 0.2, 125, -125); arms(a, 1.2, 125, -125); arms(a, 2.0, 95, -95)
a.t("paper", (0, 0, 0), (0.2, 0, 50), (1.2, 0, 50), (1.6, 0, 20), (2.0, 0, 0))
a.t("head", (0, 0, 0), (0.2, 0, -10), (1.2, 0, -10), (2.0, 0, 0))
a.show("exclaim", 0.05, 0.9, 0.05).show("sweat", 0.6, 2.0, 0.1)
a.col("head", (0, "ffffffff"), (0.4, "ffe6e0ff"), (1.8, "ffe6e0ff"), (2.0, "ffffffff"))

a = Act("qiangshui", 1.6, False, "chokes on bath water: coughs three times, water sprays", "in the sound table; no room asks for it yet")
a.face(0, "cry", "o", "sad")
for i in range(3):
    t = 0.1 + i * 0.45
    a.face(t + 0.1, None, "wide").face(t + 0.3, None, "o")
a.r("head", (0, 0), (0.2, 10), (0.4, 0), (0.65, 10), (0.85, 0), (1.1, 10), (1.3, 0), (1.6, 0))
a.s("hip", (0, 1, 1), (0.2, 1.04, 0.95), (0.4, 1, 1), (0.65, 1.04, 0.95), (0.85, 1, 1), (1.1, 1.04, 0.95),
    (1.3, 1, 1), (1.6, 1, 1))
a.show("splash", 0.2, 1.4).t("spit", (0.2, 0, 0), (1.4, 0, -30), curve=None)
arms(a, 0, 40, -40); arms(a, 1.6, 40, -40)

a = Act("shuaya", 1.2, True, "teeth brushed: a foamy grin, the head wiggles", "bathroom (washing up)")
a.face(0, "happy", "teeth").show("foam", 0, 1.2)
a.wag("head", 0, 1.2, 2, 5).pulse("fx_face", 0, 1.2, 2, 1.1, 1.1)
a.bob("mouth", 0, 1.2, 4, 4, 0)
arms(a, 0, 30, -30); arms(a, 1.2, 30, -30)

a = Act("shuaya_tushui", 1.6, False, "rinses and spits: cheeks puff, then a spit of foam", "bathroom "
        "(washing up)")
a.face(0, "closed", "chew").face(0.6, "open", "o").face(1.1, "happy", "smile")
a.show("foam", 0, 0.8, 0.2)
a.pulse("mouth", 0, 0.5, 2, 1.2, 1.1)
a.r("head", (0, 0), (0.5, -6), (0.6, 10), (1.0, 4), (1.6, 0)).t("head", (0, 0, 0), (0.6, 0, -8), (1.0, 0, 0))
a.show("spit", 0.6, 1.4, 0.1).t("spit", (0.6, 0, 0), (1.4, 0, -80), curve=None)
arms(a, 0, 30, -30); arms(a, 1.6, 0, 0)

a = Act("tupaomo", 1.6, False, "blows soap bubbles out of its mouth", "in the sound table; no room asks for it yet")
a.face(0, "happy", "o").face(1.3, "happy", "smile").pulse("mouth", 0, 1.2, 3, 1.2, 1.2)
a.show("spit", 0.2, 1.5, 0.1).t("spit", (0.2, 0, 0), (1.5, 30, 120), curve=None)
a.s("spit", (0.2, 0.6, 0.6), (1.5, 1.8, 1.8)).show("bubbles", 0.4, 1.5, 0.2)
arms(a, 0, 0, 0); arms(a, 0.4, 40, -40); arms(a, 1.6, 0, 0)

a = Act("tushui", 1.4, False, "spits out water in a splash", "in the sound table; no room asks for it yet")
a.face(0, "closed", "chew").face(0.5, "open", "o").face(1.1, "open", "smile")
# cheeks full, it turns its head aside and the water sprays out sideways
a.pulse("mouth", 0, 0.45, 1, 1.25, 1.1).r("head", (0, 0), (0.45, 6), (0.55, -10), (1.1, -6), (1.4, 0))
a.show("splash", 0.5, 1.2, 0.1).t("spit", (0.5, 16, 0), (0.8, 64, 8), (1.2, 96, -34), curve=None)
a.s("spit", (0.5, 0.6, 0.6), (1.2, 1.3, 1.3))

a = Act("teng01", 1.2, False, "ouch: flinches, eyes squeezed, a tear pops", "hospital (thorn pulled)")
# It snatches its sore paw in to its chest and cradles it in the other one, wincing, then
# gives it a careful little shake.
a.face(0, "cry", "wide", "sad").face(0.35, None, "grit").face(0.85, "sad", "sad")
a.s("hip", (0, 1, 1), (0.08, 1.08, 0.9), (0.3, 0.98, 1.03), (0.5, 1, 1), (1.2, 1, 1))
a.r("head", (0, 0), (0.1, 10), (0.6, 6), (1.2, 0)).t("head", (0, 0, 0), (0.1, 0, -8), (0.6, 0, -4), (1.2, 0, 0))
a.r("arm_r", (0, 0), (0.1, -96), (0.55, -92), (0.65, -100), (0.75, -90), (0.85, -100), (1.0, -96), (1.2, 0))
a.r("arm_l", (0, 0), (0.14, 66), (1.0, 66), (1.2, 0))
a.r("ear_l", (0, 0), (0.1, 14), (0.6, 8), (1.2, 0)).r("ear_r", (0, 0), (0.1, -14), (0.6, -8), (1.2, 0))
# a little burst of pain at the paw
a.show("knock", 0.06, 0.5, 0.06)
a.tears(0.15, 1.1, 1, "l")

a = Act("teng02", 1.4, False, "ow ow: hops up holding itself, tears fly", "hospital (thorn pulled)")
# Both paws clutch its sore head and it hops twice on one foot, the other foot tucked up:
# "ow!" and "ow!", a little star of pain by the head.
a.face(0, "cry", "wide", "sad").face(0.45, None, "grit").face(0.6, None, "wide").face(1.0, None, "grit")
a.face(1.25, "sad", "sad")
a.hop(0.05, 0.55, 30).hop(0.55, 1.05, 30)
a.t("leg_l", (0, 0, 0), (0.1, 0, 16), (1.05, 0, 16), (1.3, 0, 0)).r("leg_l", (0, 0), (0.1, 24), (1.05, 24),
                                                                  (1.3, 0))
arms(a, 0, 0, 0); arms(a, 0.12, -162, 162); arms(a, 1.1, -162, 162); arms(a, 1.4, 0, 0)
a.wag("head", 0.1, 1.1, 2, 6)
a.r("ear_l", (0, 0), (0.12, 12), (1.1, 12), (1.4, 0)).r("ear_r", (0, 0), (0.12, -12), (1.1, -12), (1.4, 0))
a.show("knock", 0.1, 0.4, 0.05).show("knock", 0.6, 0.9, 0.05)
a.tears(0.1, 1.3, 2)

a = Act("tuozhuai1", 0.6, False, "picked up: surprised, feet leave the floor", "bathroom (dragged to the "
        "toilet)")
a.face(0, "wide", "o").t("move", (0, 0, 0), (0.3, 0, 24), (0.6, 0, 20)).s("shadow", (0, 1, 1), (0.6, 0.6, 0.6))
arms(a, 0, 0, 0); arms(a, 0.3, -150, 150); arms(a, 0.6, -130, 130)
a.r("leg_l", (0, 0), (0.6, -10)).r("leg_r", (0, 0), (0.6, 10)).show("exclaim", 0.05, 0.6, 0.05)

a = Act("tuozhuai2", 0.8, True, "dangling: kicks its legs and flails its paws", "bathroom (while dragged)")
a.face(0, "cry", "wide", "sad").t("move", (0, 0, 20), (0.4, 0, 24), (0.8, 0, 20)).s("shadow", (0, 0.6, 0.6),
                                                                                    (0.8, 0.6, 0.6))
a.r("leg_l", (0, -10), (0.2, 20), (0.4, -10), (0.6, 20), (0.8, -10))
a.r("leg_r", (0, 10), (0.2, -20), (0.4, 10), (0.6, -20), (0.8, 10))
a.r("arm_l", (0, -130), (0.2, -160), (0.4, -130), (0.6, -160), (0.8, -130))
a.r("arm_r", (0, 130), (0.2, 160), (0.4, 130), (0.6, 160), (0.8, 130))
a.r("hip", (0, -4), (0.4, 4), (0.8, -4)).show("sweat", 0, 0.8)

a = Act("xizao", 2.0, True, "bath time: suds on its head, scrubs happily, bubbles float", "bathroom (bath)")
a.face(0, "happy", "open").show("suds", 0, 2.0).show("bubbles", 0, 2.0)
a.t("fx_body", (0, 0, 0), (1.0, 0, 12), (2.0, 0, 0)).s("fx_body", (0, 1, 1), (1.0, 1.05, 1.05), (2.0, 1, 1))
a.wag("hip", 0, 2.0, 2, 5).wag("tail", 0, 2.0, 4, 20)
a.r("arm_l", (0, 50), (0.25, 80), (0.5, 50), (0.75, 80), (1.0, 50), (1.25, 80), (1.5, 50), (1.75, 80), (2.0, 50))
a.r("arm_r", (0, -80), (0.25, -50), (0.5, -80), (0.75, -50), (1.0, -80), (1.25, -50), (1.5, -80), (1.75, -50),
    (2.0, -80))
a.bob("head", 0, 2.0, 4, 0, -4)

a = Act("dazhaohu", 2.0, False, "says hello: waves a paw high with a happy hop", "dining, living, bedroom, "
        "bathroom, hospital, dressing room (first room of the day)")
a.face(0, "happy", "open").face(1.7, "open", "smile").hop(0, 0.6, 20)
arms(a, 0, 0, 0); arms(a, 0.3, 0, 135); a.wag("arm_r", 0.3, 1.5, 3, 15, 135).r("arm_r", (1.9, 0))
a.r("head", (0, 0), (0.4, -8), (1.5, -8), (2.0, 0)).wag("tail", 0, 2.0, 4, 22)

a = Act("xuanguan01", 2.0, False, "pops up from the bottom left edge, looks round, waves, ducks away",
        "minigame selection (intro)")
# The room puts the dog just under the bottom edge, to the left: it rises at a slant and leans
# in toward the middle of the screen, as if peeking round the corner, then ducks back down.
# No floor there, so no shadow.
a.col("shadow", (0, "ffffff00"), (2.0, "ffffff00"))
a.t("move", (0, 0, 0), (0.45, 34, 240), (0.62, 30, 222), (1.55, 30, 222), (2.0, 0, 0))
a.r("move", (0, 0), (0.45, -16), (0.62, -13), (1.55, -13), (2.0, 0))
a.face(0, "open", "o").face(0.5, "open", "smile").face(1.0, "happy", "open").face(1.6, "open", "o")
a.r("head", (0, 0), (0.5, 10), (0.8, -10), (1.1, 0), (2.0, 0))
a.wag("tail", 0.5, 1.5, 2, 20)
arms(a, 0, 0, 0); arms(a, 0.9, 0, 150); a.wag("arm_r", 0.9, 1.5, 2, 16, 150); arms(a, 1.8, 0, 0)

a = Act("xuanguan02", 2.0, False, "pops up from the bottom right edge, cheers with both paws, ducks away",
        "minigame selection (intro)")
# The mirror of the first: under the bottom edge to the right, it springs up leaning in toward
# the middle, cheers with both paws up, and ducks back down.
a.col("shadow", (0, "ffffff00"), (2.0, "ffffff00"))
a.t("move", (0, 0, 0), (0.45, -34, 240), (0.62, -30, 222), (0.8, -30, 240), (0.98, -30, 222), (1.55, -30, 222),
    (2.0, 0, 0))
a.r("move", (0, 0), (0.45, 16), (0.62, 13), (1.55, 13), (2.0, 0))
a.face(0, "open", "o").face(0.5, "happy", "wide").face(1.5, "open", "smile")
a.wag("tail", 0.5, 1.5, 2, 22)
arms(a, 0, 0, 0); arms(a, 0.6, -160, 160); a.wag("arm_l", 0.6, 1.4, 2, 10, -160)
a.wag("arm_r", 0.6, 1.4, 2, -10, 160); arms(a, 1.9, 0, 0)
a.rise("sparkle", "fx_body", 0.6, 1.5, 10)

# ------------------------------------------------------------- output

def _rest(ch):
    return {"rotate": (0,), "translate": (0, 0), "scale": (1, 1)}[ch]


def _fmt(v):
    return round(v, 3)


def build():
    moved = set()
    slot_ch = set()
    for act in ACTS.values():
        moved.update(act.bones)
        slot_ch.update(act.slots)
    for act in ACTS.values():
        for key in act.slots:
            assert key[0] not in GAME_SLOTS, (act.name, key)
    seated_slots = {"leg_l": None, "leg_r": None, "foot_l": None, "foot_r": None,
                    "sitleg_l": "sitleg_l", "sitleg_r": "sitleg_r", "sole_l": "sole_l", "sole_r": "sole_r"}
    for s in seated_slots:
        slot_ch.add((s, "attachment"))
    moved.add(("hip", "translate"))

    bones = []
    for name, (parent, x, y) in BONES.items():
        b = {"name": name}
        if parent:
            px, py = ABS[parent]
            b["parent"] = parent
            if x - px:
                b["x"] = x - px
            if y - py:
                b["y"] = y - py
        bones.append(b)

    slots, skin = [], {}
    for name, bone, setup, atts in SLOTS:
        s = {"name": name, "bone": bone}
        if setup:
            s["attachment"] = setup
        slots.append(s)
        bx, by = ABS[bone]
        entries = {}
        for att in atts:
            if isinstance(att, tuple):
                aname, region, x, y, w, h = att
                rot = 0
            else:
                p = P[att]
                aname, region, x, y, w, h, rot = att, att, p["cx"], p["cy"], p["w"], p["h"], p["rot"]
            e = {"x": _fmt(x - bx), "y": _fmt(y - by), "width": w, "height": h}
            if rot:
                e["rotation"] = rot
            if region != aname:
                e["name"] = region
            entries[aname] = e
        skin[name] = entries

    anims = {}
    for act in ACTS.values():
        out_b, out_s = {}, {}
        tracks = dict(act.bones)
        for key in moved:  # every act starts from rest
            tracks.setdefault(key, {})
            if 0.0 not in tracks[key]:
                tracks[key] = dict(tracks[key])
                tracks[key][0.0] = (_rest(key[1]), EASE)
        if act.seated:
            tracks[("hip", "translate")] = {t: ((v[0][0], v[0][1] + SIT_Y), v[1])
                                           for t, v in tracks[("hip", "translate")].items()}
        end = tracks.setdefault(("shadow", "scale"), {0.0: ((1, 1), EASE)})
        if max(end) < act.dur:
            end[act.dur] = end[max(end)]
        for (bone, ch), keys in sorted(tracks.items()):
            lst = []
            for t in sorted(keys):
                vals, curve = keys[t]
                k = {"time": t}
                if ch == "rotate":
                    k["angle"] = _fmt(vals[0])
                else:
                    k["x"], k["y"] = _fmt(vals[0]), _fmt(vals[1])
                if curve is None:
                    pass
                elif curve == "stepped":
                    k["curve"] = "stepped"
                else:
                    k["curve"] = curve
                lst.append(k)
            out_b.setdefault(bone, {})[ch] = lst
        stracks = dict(act.slots)
        for key in slot_ch:
            stracks.setdefault(key, {})
        for s, on in seated_slots.items():
            want = on if act.seated else SLOT_SETUP[s]
            stracks[(s, "attachment")] = dict(stracks[(s, "attachment")])
            stracks[(s, "attachment")].setdefault(0.0, want)
        for (slot, ch), keys in sorted(stracks.items()):
            keys = dict(keys)
            if 0.0 not in keys:
                keys[0.0] = SLOT_SETUP[slot] if ch == "attachment" else "ffffffff"
            lst = []
            for t in sorted(keys):
                if ch == "attachment":
                    lst.append({"time": t, "name": keys[t]})
                else:
                    lst.append({"time": t, "color": keys[t]})
            out_s.setdefault(slot, {})[ch] = lst
        anims[act.name] = {"slots": out_s, "bones": out_b}

    return {
        "skeleton": {"hash": "woofdales-dog", "spine": "3.7.94", "x": -130, "y": 0, "width": 260,
                     "height": 400, "images": "./parts/"},
        "bones": bones,
        "slots": slots,
        "skins": {"default": skin},
        "animations": anims,
    }


FX_BONES = {"fx_head", "zzz", "stars", "fx_face", "spit", "fx_body", "tear_l", "tear_r"}


def check_loops(data):
    """Acts the game replays must end where they start."""
    bad = []
    for act in ACTS.values():
        if not act.loop:
            continue
        for bone, chs in data["animations"][act.name]["bones"].items():
            if bone in FX_BONES:
                continue  # effects are hidden at the loop point
            for ch, keys in chs.items():
                first, last = keys[0], keys[-1]
                fv = {k: v for k, v in first.items() if k not in ("time", "curve")}
                lv = {k: v for k, v in last.items() if k not in ("time", "curve")}
                if fv != lv:
                    bad.append((act.name, bone, ch, fv, lv))
    return bad


def _bezier(curve, u):
    """Spine's cubic bezier ease: the y at x = u for handles (x1, y1, x2, y2)."""
    x1, y1, x2, y2 = curve
    lo, hi = 0.0, 1.0
    for _ in range(40):
        m = (lo + hi) / 2
        x = 3 * (1 - m) ** 2 * m * x1 + 3 * (1 - m) * m * m * x2 + m ** 3
        lo, hi = (m, hi) if x < u else (lo, m)
    m = (lo + hi) / 2
    return 3 * (1 - m) ** 2 * m * y1 + 3 * (1 - m) * m * m * y2 + m ** 3


def _value_at(keys, t, fields):
    """A timeline's value at t, as the runtime plays it (the curve sits on the earlier key)."""
    if t <= keys[0]["time"]:
        return [keys[0][f] for f in fields]
    for k0, k1 in zip(keys, keys[1:]):
        if k0["time"] <= t <= k1["time"]:
            u = (t - k0["time"]) / max(1e-9, k1["time"] - k0["time"])
            c = k0.get("curve")
            if c == "stepped":
                u = 0.0 if t < k1["time"] else 1.0
            elif isinstance(c, list):
                u = _bezier(c, u)
            return [k0[f] + (k1[f] - k0[f]) * u for f in fields]
    return [keys[-1][f] for f in fields]


def _curve_into(keys, t0, t1):
    """The curve of the stretch of a timeline that runs from t0 to t1, or None."""
    for k0, k1 in zip(keys, keys[1:]):
        if k0["time"] <= t0 + 1e-9 and t1 <= k1["time"] + 1e-9:
            return k0.get("curve")
    return None


def make_rig():
    """The same skeleton as the skeleton authoring tool's Rig (tools/skeleton)."""
    from skeleton_rig import Rig

    data = build()
    r = Rig("Dog")
    for name, (parent, x, y) in BONES.items():
        r.bone(name, parent=parent, at=(x, y))
    for name, bone, setup, atts in SLOTS:
        first = True
        for att in atts:
            if isinstance(att, tuple):
                aname, region, x, y, w, h = att
                rot = 0
            else:
                p = P[att]
                aname, region, x, y, w, h, rot = att, att, p["cx"], p["cy"], p["w"], p["h"], p["rot"]
            if first:
                # a slot's first picture is the one it shows at rest, if any
                assert region == aname and setup in (None, aname), name
                r.slot(name, bone, part=region, at=(x, y), rotate=rot, hidden=setup is None, size=(w, h))
                first = False
            else:
                r.attachment(name, aname, part=region, at=(x, y), rotate=rot, size=(w, h))
    fields = {"rotate": ["angle"], "translate": ["x", "y"], "scale": ["x", "y"]}
    for act in ACTS.values():
        anim = r.animation(act.name, loop=act.loop, duration=act.dur)
        out = data["animations"][act.name]
        for bone, chs in out["bones"].items():
            times = sorted({k["time"] for keys in chs.values() for k in keys})
            prev = None
            for t in times:
                pose = {}
                for ch, keys in chs.items():
                    v = _value_at(keys, t, fields[ch])
                    if ch == "rotate":
                        pose["rotate"] = v[0]
                    elif ch == "translate":
                        pose["x"], pose["y"] = v
                    else:
                        pose["sx"], pose["sy"] = v
                ease = None
                if prev is not None:
                    curves = [_curve_into(keys, prev, t) for keys in chs.values()]
                    bez = [c for c in curves if isinstance(c, list)]
                    ease = tuple(bez[0]) if bez else ("stepped" if "stepped" in curves else None)
                anim.key(t, "rest", ease=ease, only=[bone], **{bone: pose})
                prev = t
        for slot, chs in out["slots"].items():
            for k in chs.get("attachment", []):
                if k["name"] is None:
                    anim.hide(k["time"], slot)
                else:
                    anim.show(k["time"], slot, k["name"])
            for k in chs.get("color", []):
                anim.color(k["time"], slot, k["color"])
    return r


try:
    import skeleton_rig  # noqa: F401  (present when the authoring tool runs this file)
    rig = make_rig()
except ImportError:
    rig = None


if __name__ == "__main__":
    data = build()
    bad = check_loops(data)
    for b in bad:
        print("loop mismatch:", b, file=sys.stderr)
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "dog.json")
    with open(out, "w") as f:
        json.dump(data, f, separators=(",", ":"))
    print(len(data["animations"]), "animations,", len(data["slots"]), "slots,", len(data["bones"]), "bones")
