"""The online gift box on the hub. "stand" (looping): the box rests and breathes.
"light" (looping): the gift is ready: golden rays turn behind it and it wiggles
and hops. "open" (once): the box squashes, the lid pops off and stars burst out,
then the lid settles back. Origin: the middle of the box."""

from skeleton_rig import Rig

rig = Rig("OnLineGift")

rig.bone("root")
rig.bone("rays", parent="root", at=(0, -4))
rig.bone("shadow", parent="root", at=(0, -62))
rig.bone("box", parent="root", at=(0, -60))          # squashes and hops from its base
rig.bone("lid", parent="box", at=(0, 24))
rig.bone("bow", parent="lid", at=(0, 46))
SPARKLES = [("sp1", (-58, 40)), ("sp2", (60, 8)), ("sp3", (-30, -44))]
for name, at in SPARKLES:
    rig.bone(name, parent="root", at=at)
STARS = [("st1", (-70, 70)), ("st2", (0, 96)), ("st3", (72, 66))]
for name, _ in STARS:
    rig.bone(name, parent="root", at=(0, 20))

rig.slot("rays", bone="rays", part="rays", at=(0, -4), color="ffffff00")
rig.slot("shadow", bone="shadow", part="shadow", at=(0, -62))
for name, _ in STARS:
    rig.slot(name, bone=name, part="star", at=(0, 20), color="ffffff00")
rig.slot("box", bone="box", part="box", at=(0, -16))
rig.slot("lid", bone="lid", part="lid", at=(0, 30))
rig.slot("bow", bone="bow", part="bow", at=(0, 62))
for name, at in SPARKLES:
    rig.slot(name, bone=name, part="sparkle", at=at, blend="additive", color="ffffff00")

rig.pose("breathe", box=dict(sx=1.02, sy=1.035), bow=dict(rotate=4))

# ---------------------------------------------------------------- stand
stand = rig.animation("stand", loop=True, duration=2.4)
stand.key(0, "rest")
stand.key(1.2, "breathe", ease="soft")

# ---------------------------------------------------------------- light
light = rig.animation("light", loop=True, duration=1.2)
light.key(0, "rest", only=["rays"])
light.key(1.2, "rest", only=["rays"], rays=dict(rotate=-30))   # 12 rays: a 30 degree turn loops
light.key(0, "rest", only=["box", "lid", "bow", "shadow"])
light.key(0.15, "rest", ease="out", only=["box", "lid", "bow", "shadow"],
          box=dict(sx=1.1, sy=0.9))
light.key(0.35, "rest", ease="out", only=["box", "lid", "bow", "shadow"],
          box=dict(y=22, sx=0.95, sy=1.08, rotate=6), lid=dict(y=6, rotate=-4),
          shadow=dict(scale=0.8))
light.key(0.55, "rest", ease="in", only=["box", "lid", "bow", "shadow"],
          box=dict(sx=1.08, sy=0.92, rotate=-3))
light.key(0.75, "rest", ease="back_out", only=["box", "lid", "bow", "shadow"],
          box=dict(rotate=-5), bow=dict(rotate=8))
light.key(0.95, "rest", ease="soft", only=["box", "lid", "bow", "shadow"],
          box=dict(rotate=4), bow=dict(rotate=-6))
light.color(0, "rays", "ffffffff")
for i, (name, _) in enumerate(SPARKLES):
    t = 0.1 + i * 0.35
    light.key(0, "rest", only=[name], **{name: dict(scale=0.2)})
    light.key(t, "rest", only=[name], **{name: dict(scale=0.2)})
    light.key(t + 0.18, "rest", ease="out", only=[name], **{name: dict(scale=1.1, rotate=-40)})
    light.key(t + 0.4, "rest", ease="in", only=[name], **{name: dict(scale=0.2, rotate=-80)})
    light.color(0, name, "ffffff00")
    light.color(t, name, "ffffff00")
    light.color(t + 0.15, name, "ffffffff")
    light.color(t + 0.4, name, "ffffff00", ease="in")

# ---------------------------------------------------------------- open
opened = rig.animation("open", duration=1.0)
opened.key(0, "rest")
opened.key(0.14, "rest", ease="out", box=dict(sx=1.16, sy=0.82))
opened.key(0.34, "rest", ease="out", box=dict(sx=0.96, sy=1.06), lid=dict(y=80, x=-10, rotate=24),
           st1=dict(x=-70, y=50, scale=1.1), st2=dict(y=76, scale=1.2),
           st3=dict(x=72, y=46, scale=1.0))
opened.key(0.6, "rest", ease="soft", box=dict(sx=1.02, sy=0.98), lid=dict(y=66, x=-14, rotate=30),
           st1=dict(x=-96, y=66, scale=0.8, rotate=40), st2=dict(y=110, scale=0.9, rotate=-30),
           st3=dict(x=98, y=60, scale=0.8, rotate=-40))
opened.key(0.85, "rest", ease="in", box=dict(sx=1.06, sy=0.94), lid=dict(y=-2),
           st1=dict(x=-110, y=70, scale=0.5), st2=dict(y=124, scale=0.5),
           st3=dict(x=112, y=64, scale=0.5))
opened.key(1.0, "rest", ease="back_out")
for name, _ in STARS:
    opened.color(0, name, "ffffff00")
    opened.color(0.18, name, "ffffff00")
    opened.color(0.3, name, "ffffffff")
    opened.color(0.6, name, "ffffffff")
    opened.color(0.85, name, "ffffff00", ease="in")
opened.color(0, "rays", "ffffff00")
opened.color(0.25, "rays", "ffffffcc", ease="out")
opened.color(0.9, "rays", "ffffff00", ease="in")
