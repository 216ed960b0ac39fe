"""The victory ribbon of the reward and level-up dialogs: a coral banner with three
gold stars above it, confetti and sparkles. "chuxian" (once) swings the banner in
and pops the stars one by one while confetti bursts; "xunhuan" (looping) lets the
stars twinkle and the banner breathe. A caption skeleton lies on the banner's face.
Origin: the middle of the banner."""

from skeleton_rig import Rig

rig = Rig("DialogTip")

rig.bone("root")
rig.bone("ribbon", parent="root", at=(0, 0))
STARS = [("star_l", "star_small", (-112, 74), 16), ("star_r", "star_small", (112, 74), -16),
         ("star_m", "star_big", (0, 96), 0)]
for bone, _, at, _ in STARS:
    rig.bone(bone, parent="ribbon", at=at)
CONFETTI = [("c1", "confetti_blue", (-150, 110)), ("c2", "confetti_pink", (150, 120)),
            ("c3", "confetti_green", (-70, 150)), ("c4", "confetti_blue", (80, 156)),
            ("c5", "confetti_pink", (-190, 40)), ("c6", "confetti_green", (196, 30))]
for bone, _, _ in CONFETTI:
    rig.bone(bone, parent="root", at=(0, 40))
SPARKLES = [("sp1", (-160, 70)), ("sp2", (60, 140)), ("sp3", (170, -20))]
for bone, at in SPARKLES:
    rig.bone(bone, parent="root", at=at)

for bone, part, _ in CONFETTI:
    rig.slot(bone, bone=bone, part=part, at=(0, 40), color="ffffff00")
rig.slot("ribbon", bone="ribbon", part="ribbon", at=(0, 2))
for bone, part, at, turn in STARS:
    rig.slot(bone, bone=bone, part=part, at=at, rotate=turn)
for bone, at in SPARKLES:
    rig.slot(bone, bone=bone, part="sparkle", at=at, blend="additive", color="ffffff00")

# ---------------------------------------------------------------- appear
appear = rig.animation("chuxian", duration=1.0)
appear.key(0, "rest", only=["ribbon"], ribbon=dict(sx=0.3, sy=0.5))
appear.key(0.3, "rest", ease="back_out", only=["ribbon"], ribbon=dict(sx=1.06, sy=1.04))
appear.key(0.45, "rest", ease="soft", only=["ribbon"])
for i, (bone, _, _, _) in enumerate(STARS):
    t = 0.25 + i * 0.12
    appear.key(0, "rest", only=[bone], **{bone: dict(scale=0.01)})
    appear.key(t, "rest", only=[bone], **{bone: dict(scale=0.01, rotate=-60)})
    appear.key(t + 0.2, "rest", ease="out", only=[bone], **{bone: dict(scale=1.3, rotate=8)})
    appear.key(t + 0.4, "rest", ease="back_out", only=[bone])
for bone, _, at in CONFETTI:
    appear.key(0, "rest", only=[bone], **{bone: dict(scale=0.3)})
    appear.key(0.15, "rest", only=[bone], **{bone: dict(scale=0.3)})
    appear.key(0.55, "rest", ease="out", only=[bone],
               **{bone: dict(x=at[0], y=at[1] - 40, rotate=150 if at[0] > 0 else -150)})
    appear.key(1.0, "rest", ease="in", only=[bone],
               **{bone: dict(x=at[0] * 1.1, y=at[1] - 110, rotate=290 if at[0] > 0 else -290)})
    appear.color(0, bone, "ffffff00")
    appear.color(0.15, bone, "ffffff00")
    appear.color(0.22, bone, "ffffffff")
    appear.color(0.75, bone, "ffffffff")
    appear.color(1.0, bone, "ffffff00", ease="in")

# ---------------------------------------------------------------- loop
loop = rig.animation("xunhuan", loop=True, duration=2.0)
loop.key(0, "rest", only=["ribbon"])
loop.key(1.0, "rest", ease="soft", only=["ribbon"], ribbon=dict(sx=1.02, sy=1.03))
for i, (bone, _, _, _) in enumerate(STARS):
    t = 0.3 + i * 0.25
    loop.key(0, "rest", only=[bone])
    loop.key(t, "rest", only=[bone])
    loop.key(t + 0.2, "rest", ease="out", only=[bone], **{bone: dict(scale=1.15, rotate=-8)})
    loop.key(t + 0.5, "rest", ease="back_out", only=[bone])
for i, (bone, _) in enumerate(SPARKLES):
    t = 0.2 + i * 0.55
    loop.key(0, "rest", only=[bone], **{bone: dict(scale=0.2)})
    loop.key(t, "rest", only=[bone], **{bone: dict(scale=0.2)})
    loop.key(t + 0.2, "rest", ease="out", only=[bone], **{bone: dict(scale=1.1, rotate=-45)})
    loop.key(t + 0.45, "rest", ease="in", only=[bone], **{bone: dict(scale=0.2, rotate=-90)})
    loop.color(0, bone, "ffffff00")
    loop.color(t, bone, "ffffff00")
    loop.color(t + 0.18, bone, "ffffffff")
    loop.color(t + 0.45, bone, "ffffff00", ease="in")
