"""The game's logo on the title screen: "Woofdales" in chunky rounded letters with
a golden paw. "chuxian" drops the letters in one after another with a bounce and
pops the paw; "xunhuan" (looping) bobs the letters in a gentle wave. Origin: the
bottom middle of the word (the node sits at the bottom middle of its panel)."""

from skeleton_rig import Rig

rig = Rig("Logo")

WIDTHS = [104, 66, 66, 46, 70, 66, 34, 66, 58]
GAP = -4
BASE = 40            # the letters' baseline
total = sum(WIDTHS) + GAP * (len(WIDTHS) - 1)

rig.bone("root")
rig.bone("word", parent="root", at=(0, BASE))
x = -total / 2 - 20
centres = []
for i, w in enumerate(WIDTHS):
    cx = x + w / 2
    centres.append(cx)
    rig.bone("l%d" % i, parent="word", at=(cx, BASE))
    x += w + GAP
rig.bone("paw", parent="word", at=(total / 2 + 10, BASE + 112))
rig.bone("twinkle", parent="word", at=(centres[0] - 30, BASE + 100))

for i, cx in enumerate(centres):
    # letter pictures are 140 tall with the baseline 32 above their bottom
    rig.slot("letter_%d" % i, bone="l%d" % i, part="letter_%d" % i, at=(cx, BASE + 38))
rig.slot("paw", bone="paw", part="paw", at=(total / 2 + 10, BASE + 112), rotate=-14)
rig.slot("twinkle", bone="twinkle", part="twinkle", at=(centres[0] - 30, BASE + 100),
         blend="additive")

letters = ["l%d" % i for i in range(len(WIDTHS))]

# ---------------------------------------------------------------- appear
appear = rig.animation("chuxian", duration=1.6)
STEP = 0.07
for i, bone in enumerate(letters):
    t0 = i * STEP
    appear.key(0, "rest", only=[bone], **{bone: dict(y=200, sx=0.8, sy=1.2)})
    if t0 > 0:
        appear.key(t0, "rest", only=[bone], **{bone: dict(y=200, sx=0.8, sy=1.2)})
    appear.key(t0 + 0.28, "rest", ease="in", only=[bone], **{bone: dict(sx=1.25, sy=0.75)})
    appear.key(t0 + 0.5, "rest", ease="back_out", only=[bone])
    slot = "letter_%d" % i
    appear.color(0, slot, "ffffff00")
    if t0 > 0:
        appear.color(t0, slot, "ffffff00")
    appear.color(t0 + 0.12, slot, "ffffffff")
end = (len(letters) - 1) * STEP + 0.5
appear.key(0, "rest", only=["paw"], paw=dict(scale=0.01))
appear.key(end - 0.1, "rest", only=["paw"], paw=dict(scale=0.01))
appear.key(end + 0.2, "rest", ease="back_out", only=["paw"], paw=dict(scale=1.0, rotate=-20))
appear.key(end + 0.45, "rest", ease="soft", only=["paw"])
appear.key(0, "rest", only=["twinkle"], twinkle=dict(scale=0.1))
appear.key(end, "rest", only=["twinkle"], twinkle=dict(scale=0.1))
appear.key(end + 0.2, "rest", ease="out", only=["twinkle"], twinkle=dict(scale=1.2, rotate=-45))
appear.key(end + 0.4, "rest", ease="in", only=["twinkle"], twinkle=dict(scale=0.1, rotate=-90))
appear.color(0, "twinkle", "ffffff00")
appear.color(end, "twinkle", "ffffff00")
appear.color(end + 0.15, "twinkle", "ffffffff")
appear.color(end + 0.4, "twinkle", "ffffff00", ease="in")

# ---------------------------------------------------------------- idle wave
idle = rig.animation("xunhuan", loop=True, duration=2.4)
for i, bone in enumerate(letters):
    t = 0.2 + i * 0.09
    idle.key(0, "rest", only=[bone])
    idle.key(t, "rest", only=[bone])
    idle.key(t + 0.22, "rest", ease="out", only=[bone], **{bone: dict(y=12, sx=0.96, sy=1.05)})
    idle.key(t + 0.5, "rest", ease="back_out", only=[bone])
idle.key(0, "rest", only=["paw"])
idle.key(1.2, "rest", ease="soft", only=["paw"], paw=dict(rotate=10, scale=1.08))
idle.key(0, "rest", only=["twinkle"], twinkle=dict(scale=0.1))
idle.key(1.6, "rest", only=["twinkle"], twinkle=dict(scale=0.1))
idle.key(1.8, "rest", ease="out", only=["twinkle"], twinkle=dict(scale=1.0, rotate=-45))
idle.key(2.1, "rest", ease="in", only=["twinkle"], twinkle=dict(scale=0.1, rotate=-90))
idle.color(0, "twinkle", "ffffff00")
idle.color(1.6, "twinkle", "ffffff00")
idle.color(1.75, "twinkle", "ffffffff")
idle.color(2.1, "twinkle", "ffffff00", ease="in")
