"""The rating prompt's entrance: the puppy pops up hugging a heart, then five gold
stars pop in one by one in an arc over its head. "chuxian" (once) fires "event" as
the last star lands, when the dialog's buttons appear; "xuanhuan" (looping) lets the
stars twinkle in a wave, the heart beat and the puppy tilt its head.
Origin: the middle of the picture."""

import math

from skeleton_rig import Rig

rig = Rig("Rate")
rig.event("event")

rig.bone("root")
rig.bone("ground", parent="root", at=(0, -140))
rig.bone("pup", parent="root", at=(0, -130))          # pops up from the floor
rig.bone("face", parent="pup", at=(0, -60))           # tilts at the chin
rig.bone("heart", parent="pup", at=(0, -100))
rig.bone("paw_l", parent="heart", at=(-38, -96))
rig.bone("paw_r", parent="heart", at=(38, -96))
STARS = []
for i in range(5):
    a = math.radians(160 - i * 35)
    STARS.append(("star%d" % (i + 1), (round(150 * math.cos(a)), round(10 + 130 * math.sin(a)))))
for bone, at in STARS:
    rig.bone(bone, parent="root", at=at)
SPARKLES = [("sp1", (-118, -30)), ("sp2", (126, -60)), ("sp3", (0, 170))]
for bone, at in SPARKLES:
    rig.bone(bone, parent="root", at=at)

rig.slot("shadow", bone="ground", part="shadow", at=(0, -152))
rig.slot("face", bone="face", part="face", at=(0, 8))
rig.slot("heart", bone="heart", part="heart", at=(0, -92))
rig.slot("paw_l", bone="paw_l", part="paw", at=(-38, -106), rotate=20)
rig.slot("paw_r", bone="paw_r", part="paw", at=(38, -106), rotate=-20)
for i, (bone, at) in enumerate(STARS):
    rig.slot(bone, bone=bone, part="star", at=at, rotate=(i - 2) * -12)
for bone, at in SPARKLES:
    rig.slot(bone, bone=bone, part="sparkle", at=at, blend="additive", color="ffffff00")

# ---------------------------------------------------------------- appear
appear = rig.animation("chuxian", duration=1.7)
appear.key(0, "rest", only=["pup"], pup=dict(scale=0.05))
appear.key(0.25, "rest", ease="out", only=["pup"], pup=dict(sx=1.15, sy=1.2))
appear.key(0.4, "rest", ease="inout", only=["pup"], pup=dict(sx=1.06, sy=0.92))
appear.key(0.55, "rest", ease="back_out", only=["pup"])
appear.key(0, "rest", only=["heart"], heart=dict(scale=0.01))
appear.key(0.3, "rest", only=["heart"], heart=dict(scale=0.01))
appear.key(0.48, "rest", ease="out", only=["heart"], heart=dict(scale=1.25))
appear.key(0.62, "rest", ease="back_out", only=["heart"])
for i, (bone, _) in enumerate(STARS):
    t = 0.45 + i * 0.15
    appear.key(0, "rest", only=[bone], **{bone: dict(scale=0.01)})
    appear.key(t, "rest", only=[bone], **{bone: dict(scale=0.01, rotate=-90)})
    appear.key(t + 0.16, "rest", ease="out", only=[bone], **{bone: dict(scale=1.35, rotate=10)})
    appear.key(t + 0.32, "rest", ease="back_out", only=[bone])
appear.event(1.25, "event")
for i, (bone, _) in enumerate(SPARKLES):
    t = 1.1 + i * 0.08
    appear.key(0, "rest", only=[bone], **{bone: dict(scale=0.2)})
    appear.key(t, "rest", only=[bone], **{bone: dict(scale=0.2)})
    appear.key(t + 0.18, "rest", ease="out", only=[bone], **{bone: dict(scale=1.2, rotate=-45)})
    appear.key(t + 0.36, "rest", ease="in", only=[bone], **{bone: dict(scale=0.2, rotate=-90)})
    appear.color(0, bone, "ffffff00")
    appear.color(t, bone, "ffffff00")
    appear.color(t + 0.16, bone, "ffffffff")
    appear.color(t + 0.36, bone, "ffffff00", ease="in")

# ---------------------------------------------------------------- loop
loop = rig.animation("xuanhuan", loop=True, duration=2.5)
loop.key(0, "rest", only=["face"])
loop.key(0.8, "rest", ease="soft", only=["face"], face=dict(rotate=7))
loop.key(1.6, "rest", ease="soft", only=["face"], face=dict(rotate=-4))
loop.key(2.5, "rest", ease="soft", only=["face"])
loop.key(0, "rest", only=["heart"])
loop.key(0.15, "rest", ease="out", only=["heart"], heart=dict(scale=1.12))
loop.key(0.3, "rest", ease="in", only=["heart"])
loop.key(0.45, "rest", ease="out", only=["heart"], heart=dict(scale=1.08))
loop.key(0.6, "rest", ease="in", only=["heart"])
for i, (bone, _) in enumerate(STARS):
    t = 0.3 + i * 0.2
    loop.key(0, "rest", only=[bone])
    loop.key(t, "rest", only=[bone])
    loop.key(t + 0.18, "rest", ease="out", only=[bone], **{bone: dict(scale=1.18, rotate=-10)})
    loop.key(t + 0.45, "rest", ease="back_out", only=[bone])
for i, (bone, _) in enumerate(SPARKLES):
    t = 0.2 + i * 0.7
    loop.key(0, "rest", only=[bone], **{bone: dict(scale=0.2)})
    loop.key(t, "rest", only=[bone], **{bone: dict(scale=0.2)})
    loop.key(t + 0.2, "rest", ease="out", only=[bone], **{bone: dict(scale=1.0, rotate=-45)})
    loop.key(t + 0.45, "rest", ease="in", only=[bone], **{bone: dict(scale=0.2, rotate=-90)})
    loop.color(0, bone, "ffffff00")
    loop.color(t, bone, "ffffff00")
    loop.color(t + 0.18, bone, "ffffffff")
    loop.color(t + 0.45, bone, "ffffff00", ease="in")
