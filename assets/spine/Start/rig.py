"""The start button of the title screen: a big round PLAY button that breathes
("xunhuan", looping) while a glint twinkles on its top left. Origin: the bottom
middle of the button (the node sits at the bottom middle of its panel)."""

from skeleton_rig import Rig

rig = Rig("Start")

rig.bone("root")
rig.bone("button", parent="root", at=(0, 20))     # squashes from its base
rig.bone("glint", parent="button", at=(-92, 118))
rig.bone("shine", parent="button", at=(-50, 112))

rig.slot("shadow", bone="root", part="shadow", at=(0, 20))
rig.slot("button", bone="button", part="button", at=(0, 88))
rig.slot("shine", bone="shine", part="shine", at=(-50, 112), color="ffffff00")
rig.slot("glint", bone="glint", part="glint", at=(-92, 118), blend="additive")

rig.pose("breathe", button=dict(sx=1.04, sy=1.04), glint=dict(scale=0.2))
rig.pose("lean", button=dict(sx=1.06, sy=0.97))

anim = rig.animation("xunhuan", loop=True, duration=2.0)
anim.key(0, "rest", only=["button"])
anim.key(0.9, "breathe", ease="soft", only=["button"])
anim.key(1.2, "lean", ease="soft", only=["button"])
anim.key(0, "rest", only=["glint"], glint=dict(scale=0.1, rotate=0))
anim.key(1.0, "rest", only=["glint"], glint=dict(scale=0.1, rotate=0))
anim.key(1.25, "rest", ease="out", only=["glint"], glint=dict(scale=1.1, rotate=-45))
anim.key(1.6, "rest", ease="in", only=["glint"], glint=dict(scale=0.1, rotate=-90))
anim.key(0, "rest", only=["shine"])
anim.color(0, "shine", "ffffff00")
anim.color(0.95, "shine", "ffffff00")
anim.color(1.2, "shine", "ffffffdd", ease="out")
anim.color(1.6, "shine", "ffffff00", ease="in")
anim.color(0, "glint", "ffffff00")
anim.color(1.0, "glint", "ffffff00")
anim.color(1.2, "glint", "ffffffff", ease="out")
anim.color(1.6, "glint", "ffffff00", ease="in")
