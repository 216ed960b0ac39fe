"""The minigame result's banner: a blue ribbon with a gold trophy standing on it, three
stars around the cup, confetti and sparkles. "chuxian" (once) swings the ribbon in,
drops the trophy onto it with a bounce and pops the stars; "xunhuan" (looping) rocks
the trophy gently, twinkles the stars and lets the ribbon breathe. The caption skeleton
(wenzi) lies on the ribbon's face. Origin: the middle of the ribbon."""

from skeleton_rig import Rig

rig = Rig("gameshengli")

rig.bone("root")
rig.bone("ribbon", parent="root", at=(0, 0))
rig.bone("trophy", parent="ribbon", at=(0, 34))
STARS = [("star_l", (-112, 84), 18, 0.74), ("star_r", (112, 84), -18, 0.74),
         ("star_t", (0, 172), 0, 0.56)]
for bone, at, _, _ in STARS:
    rig.bone(bone, parent="ribbon", at=at)
CONFETTI = [("c1", "confetti_pink", (-160, 120)), ("c2", "confetti_gold", (160, 130)),
            ("c3", "confetti_green", (-90, 170)), ("c4", "confetti_pink", (96, 176)),
            ("c5", "confetti_gold", (-200, 40)), ("c6", "confetti_green", (206, 36))]
for bone, _, _ in CONFETTI:
    rig.bone(bone, parent="root", at=(0, 60))
SPARKLES = [("sp1", (-70, 150)), ("sp2", (76, 120)), ("sp3", (180, -10))]
for bone, at in SPARKLES:
    rig.bone(bone, parent="root", at=at)

for bone, part, _ in CONFETTI:
    rig.slot(bone, bone=bone, part=part, at=(0, 60), color="ffffff00")
rig.slot("trophy", bone="trophy", part="trophy", at=(0, 96), sx=0.8, sy=0.8)
rig.slot("ribbon", bone="ribbon", part="ribbon", at=(0, 2), sx=0.94, sy=0.94)
for bone, at, turn, scale in STARS:
    rig.slot(bone, bone=bone, part="star", at=at, rotate=turn, sx=scale, sy=scale)
for bone, at in SPARKLES:
    rig.slot(bone, bone=bone, part="sparkle", at=at, blend="additive", color="ffffff00")

# ---------------------------------------------------------------- appear
appear = rig.animation("chuxian", duration=1.2)
appear.key(0, "rest", only=["ribbon"], ribbon=dict(sx=0.3, sy=0.5))
appear.key(0.3, "rest", ease="back_out", only=["ribbon"], ribbon=dict(sx=1.06, sy=1.04))
appear.key(0.45, "rest", ease="soft", only=["ribbon"])
appear.key(0, "rest", only=["trophy"], trophy=dict(y=260, scale=0.6))
appear.key(0.25, "rest", only=["trophy"], trophy=dict(y=260, scale=0.6))
appear.key(0.5, "rest", ease="in", only=["trophy"], trophy=dict(sx=0.92, sy=1.08))
appear.key(0.6, "rest", ease="out", only=["trophy"], trophy=dict(sx=1.12, sy=0.86))
appear.key(0.8, "rest", ease="back_out", only=["trophy"])
for i, (bone, _, _, _) in enumerate(STARS):
    t = 0.55 + i * 0.12
    appear.key(0, "rest", only=[bone], **{bone: dict(scale=0.01)})
    appear.key(t, "rest", only=[bone], **{bone: dict(scale=0.01, rotate=-60)})
    appear.key(t + 0.2, "rest", ease="out", only=[bone], **{bone: dict(scale=1.3, rotate=8)})
    appear.key(t + 0.4, "rest", ease="back_out", only=[bone])
for bone, _, at in CONFETTI:
    appear.key(0, "rest", only=[bone], **{bone: dict(scale=0.3)})
    appear.key(0.55, "rest", only=[bone], **{bone: dict(scale=0.3)})
    appear.key(0.85, "rest", ease="out", only=[bone],
               **{bone: dict(x=at[0], y=at[1] - 60, rotate=150 if at[0] > 0 else -150)})
    appear.key(1.2, "rest", ease="in", only=[bone],
               **{bone: dict(x=at[0] * 1.1, y=at[1] - 140, rotate=290 if at[0] > 0 else -290)})
    appear.color(0, bone, "ffffff00")
    appear.color(0.55, bone, "ffffff00")
    appear.color(0.62, bone, "ffffffff")
    appear.color(0.95, bone, "ffffffff")
    appear.color(1.2, bone, "ffffff00", ease="in")

# ---------------------------------------------------------------- loop
loop = rig.animation("xunhuan", loop=True, duration=2.4)
loop.key(0, "rest", only=["ribbon"])
loop.key(1.2, "rest", ease="soft", only=["ribbon"], ribbon=dict(sx=1.02, sy=1.03))
loop.key(0, "rest", only=["trophy"])
loop.key(0.6, "rest", ease="soft", only=["trophy"], trophy=dict(rotate=4, y=40))
loop.key(1.2, "rest", ease="soft", only=["trophy"])
loop.key(1.8, "rest", ease="soft", only=["trophy"], trophy=dict(rotate=-4, y=40))
loop.key(2.4, "rest", ease="soft", only=["trophy"])
for i, (bone, _, _, _) in enumerate(STARS):
    t = 0.3 + i * 0.3
    loop.key(0, "rest", only=[bone])
    loop.key(t, "rest", only=[bone])
    loop.key(t + 0.2, "rest", ease="out", only=[bone], **{bone: dict(scale=1.15, rotate=-8)})
    loop.key(t + 0.5, "rest", ease="back_out", only=[bone])
for i, (bone, _) in enumerate(SPARKLES):
    t = 0.2 + i * 0.65
    loop.key(0, "rest", only=[bone], **{bone: dict(scale=0.2)})
    loop.key(t, "rest", only=[bone], **{bone: dict(scale=0.2)})
    loop.key(t + 0.2, "rest", ease="out", only=[bone], **{bone: dict(scale=1.1, rotate=-45)})
    loop.key(t + 0.45, "rest", ease="in", only=[bone], **{bone: dict(scale=0.2, rotate=-90)})
    loop.color(0, bone, "ffffff00")
    loop.color(t, bone, "ffffff00")
    loop.color(t + 0.18, bone, "ffffffff")
    loop.color(t + 0.45, bone, "ffffff00", ease="in")
