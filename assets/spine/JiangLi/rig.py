"""The video gift's entrance: a little TV drops in and bounces, its play sign pops,
a gift box hops up in front of it, the lid flies off and a coin and a gem jump out.
"chuxian" (once) fires "event" as the lid flies, when the dialog's buttons appear;
"xuanhuan" (looping) keeps the TV bobbing, the play sign pulsing and the coin and gem
floating over the open box. Origin: the middle of the picture."""

from skeleton_rig import Rig

rig = Rig("JiangLi")
rig.event("event")

rig.bone("root")
rig.bone("ground", parent="root", at=(0, -150))
rig.bone("tv", parent="root", at=(0, -100))          # squashes from its feet
rig.bone("antenna", parent="tv", at=(0, 88))
rig.bone("play", parent="tv", at=(0, 1))
rig.bone("box", parent="root", at=(0, -150))         # the box hops from the floor
rig.bone("lid", parent="box", at=(0, -38))
rig.bone("coin", parent="box", at=(-34, -70))
rig.bone("gem", parent="box", at=(34, -70))
SPARKLES = [("sp1", (-150, 60)), ("sp2", (150, 104)), ("sp3", (128, -52)), ("sp4", (-126, -70))]
for bone, at in SPARKLES:
    rig.bone(bone, parent="root", at=at)

rig.slot("shadow", bone="ground", part="shadow", at=(0, -150))
rig.slot("antenna", bone="antenna", part="antenna", at=(0, 116))
rig.slot("tv", bone="tv", part="tv", at=(0, -5))
rig.slot("play", bone="play", part="play", at=(0, 1))
rig.slot("coin", bone="coin", part="coin", at=(-34, -70))
rig.slot("gem", bone="gem", part="gem", at=(34, -70))
rig.slot("box", bone="box", part="box", at=(0, -94))
rig.slot("lid", bone="lid", part="lid", at=(0, -28))
rig.slot("bow", bone="lid", part="bow", at=(0, -4))
for bone, at in SPARKLES:
    rig.slot(bone, bone=bone, part="sparkle", at=at, blend="additive", color="ffffff00")

LID_OFF = dict(x=118, y=96, rotate=-34)
COIN_UP = dict(x=-40, y=92, rotate=12)
GEM_UP = dict(x=40, y=104, rotate=-10)

# ---------------------------------------------------------------- appear
appear = rig.animation("chuxian", duration=1.7)
appear.key(0, "rest", only=["tv"], tv=dict(y=260, sx=0.9, sy=1.1))
appear.key(0.3, "rest", ease="in", only=["tv"], tv=dict(sx=1.16, sy=0.82))
appear.key(0.45, "rest", ease="out", only=["tv"], tv=dict(y=24, sx=0.95, sy=1.06))
appear.key(0.6, "rest", ease="back_out", only=["tv"])
appear.key(0, "rest", only=["antenna"], antenna=dict(rotate=0))
appear.key(0.35, "rest", only=["antenna"], antenna=dict(rotate=-14))
appear.key(0.55, "rest", ease="inout", only=["antenna"], antenna=dict(rotate=10))
appear.key(0.75, "rest", ease="soft", only=["antenna"])
appear.key(0, "rest", only=["play"], play=dict(scale=0.01))
appear.key(0.45, "rest", only=["play"], play=dict(scale=0.01))
appear.key(0.62, "rest", ease="out", only=["play"], play=dict(scale=1.3))
appear.key(0.75, "rest", ease="back_out", only=["play"])
appear.key(0, "rest", only=["box"], box=dict(scale=0.01))
appear.key(0.6, "rest", only=["box"], box=dict(scale=0.01))
appear.key(0.8, "rest", ease="out", only=["box"], box=dict(y=40, sx=0.9, sy=1.12))
appear.key(0.95, "rest", ease="in", only=["box"], box=dict(sx=1.12, sy=0.88))
appear.key(1.1, "rest", ease="back_out", only=["box"])
appear.key(0, "rest", only=["lid"])
appear.key(1.0, "rest", only=["lid"], lid=dict(y=-6))
appear.key(1.25, "rest", ease="out", only=["lid"], lid=dict(x=70, y=150, rotate=-40))
appear.key(1.5, "rest", ease="back_out", only=["lid"], lid=LID_OFF)
for bone, up in (("coin", COIN_UP), ("gem", GEM_UP)):
    appear.key(0, "rest", only=[bone], **{bone: dict(scale=0.3)})
    appear.key(1.05, "rest", only=[bone], **{bone: dict(scale=0.3)})
    appear.key(1.3, "rest", ease="out", only=[bone],
               **{bone: dict(up, y=up["y"] + 30, scale=1.15)})
    appear.key(1.5, "rest", ease="back_out", only=[bone], **{bone: up})
    appear.color(0, bone, "ffffff00")
    appear.color(1.05, bone, "ffffff00")
    appear.color(1.12, bone, "ffffffff")
appear.event(1.1, "event")
for i, (bone, _) in enumerate(SPARKLES):
    t = 1.05 + i * 0.08
    appear.key(0, "rest", only=[bone], **{bone: dict(scale=0.2)})
    appear.key(t, "rest", only=[bone], **{bone: dict(scale=0.2)})
    appear.key(t + 0.18, "rest", ease="out", only=[bone], **{bone: dict(scale=1.2, rotate=-45)})
    appear.key(t + 0.36, "rest", ease="in", only=[bone], **{bone: dict(scale=0.2, rotate=-90)})
    appear.color(0, bone, "ffffff00")
    appear.color(t, bone, "ffffff00")
    appear.color(t + 0.16, bone, "ffffffff")
    appear.color(t + 0.36, bone, "ffffff00", ease="in")

# ---------------------------------------------------------------- loop
loop = rig.animation("xuanhuan", loop=True, duration=2.4)
loop.key(0, "rest", only=["tv"])
loop.key(1.2, "rest", ease="soft", only=["tv"], tv=dict(sx=1.02, sy=1.03))
loop.key(2.4, "rest", ease="soft", only=["tv"])
loop.key(0, "rest", only=["antenna"], antenna=dict(rotate=-5))
loop.key(1.2, "rest", ease="soft", only=["antenna"], antenna=dict(rotate=5))
loop.key(2.4, "rest", ease="soft", only=["antenna"], antenna=dict(rotate=-5))
loop.key(0, "rest", only=["play"])
loop.key(0.6, "rest", ease="soft", only=["play"], play=dict(scale=1.12))
loop.key(1.2, "rest", ease="soft", only=["play"])
loop.key(0, "rest", only=["box"])
loop.key(1.6, "rest", only=["box"])
loop.key(1.75, "rest", ease="out", only=["box"], box=dict(rotate=6))
loop.key(1.9, "rest", ease="inout", only=["box"], box=dict(rotate=-5))
loop.key(2.05, "rest", ease="inout", only=["box"], box=dict(rotate=3))
loop.key(2.2, "rest", ease="soft", only=["box"])
loop.key(0, "rest", only=["lid"], lid=LID_OFF)
loop.key(1.2, "rest", ease="soft", only=["lid"], lid=dict(LID_OFF, y=LID_OFF["y"] + 8, rotate=-24))
loop.key(2.4, "rest", ease="soft", only=["lid"], lid=LID_OFF)
for bone, up, phase in (("coin", COIN_UP, 0.0), ("gem", GEM_UP, 0.6)):
    loop.key(0, "rest", only=[bone], **{bone: up})
    loop.key(0.6 + phase, "rest", ease="soft", only=[bone],
             **{bone: dict(up, y=up["y"] + 12, rotate=-up["rotate"])})
    loop.key(1.8 + phase if phase else 1.2, "rest", ease="soft", only=[bone], **{bone: up})
    loop.key(2.4, "rest", ease="soft", only=[bone], **{bone: up})
    loop.color(0, bone, "ffffffff")
for i, (bone, _) in enumerate(SPARKLES):
    t = 0.1 + i * 0.55
    loop.key(0, "rest", only=[bone], **{bone: dict(scale=0.2)})
    loop.key(t, "rest", only=[bone], **{bone: dict(scale=0.2)})
    loop.key(t + 0.2, "rest", ease="out", only=[bone], **{bone: dict(scale=1.0, rotate=-45)})
    loop.key(t + 0.45, "rest", ease="in", only=[bone], **{bone: dict(scale=0.2, rotate=-90)})
    loop.color(0, bone, "ffffff00")
    loop.color(t, bone, "ffffff00")
    loop.color(t + 0.18, bone, "ffffffff")
    loop.color(t + 0.45, bone, "ffffff00", ease="in")
