"""The toilet's stall door: a half-height door on a hinge at its left edge, so the dog
on the seat behind it still shows its head and the top of its newspaper. It swings by
squashing toward the hinge. Animations, each played once (the last pose holds):
"open_stand" (open, at rest), "close" (swings shut with a little bump), "close_stand"
(shut), "open" (swings open), "qiaomen" (one knock: the door jolts and a burst pops
on its upper corner; the room plays it three times in a row).
Character space: design units, origin on the floor under the middle of the door, y up.
"""

from skeleton_rig import Rig

rig = Rig("Door")

HINGE_X = -125
rig.bone("root")
rig.bone("door", parent="root", at=(HINGE_X, 0), length=230)
rig.bone("knock", parent="root", at=(70, 178))

rig.slot("shadow", bone="root", part="shadow", at=(0, 4))
rig.slot("door", bone="door", part="door", at=(0, 115))
rig.slot("hinge_top", bone="root", part="hinge", at=(HINGE_X + 3, 186))
rig.slot("hinge_bottom", bone="root", part="hinge", at=(HINGE_X + 3, 58))
rig.slot("knock", bone="knock", part="knock", at=(70, 178), hidden=True)

OPEN = 0.14   # the door seen edge-on against the frame
rig.pose("open", door=dict(sx=OPEN, shy=-8))
rig.pose("bump", door=dict(sx=0.96))
rig.pose("jolt", door=dict(sx=0.985, rotate=-1.2, x=3))
SIDE = "c9e6ec"   # the door's edge is in its own shade when it stands open

anim = rig.animation("open_stand", duration=0.1)
anim.key(0, "open")
anim.color(0, "door", SIDE)

anim = rig.animation("close_stand", duration=0.1)
anim.key(0, "rest")
anim.color(0, "door", "ffffff")

anim = rig.animation("close", duration=0.55)
anim.key(0, "open")
anim.color(0, "door", SIDE)
anim.key(0.3, "rest", ease="in")
anim.color(0.3, "door", "ffffff", ease="in")
anim.key(0.4, "bump", ease="out")
anim.key(0.55, "rest", ease="soft")

anim = rig.animation("open", duration=0.5)
anim.key(0, "rest")
anim.color(0, "door", "ffffff")
anim.key(0.08, "bump", ease="out")
anim.key(0.45, "open", ease="out")
anim.color(0.45, "door", SIDE, ease="out")

anim = rig.animation("qiaomen", duration=0.32)
anim.key(0, "rest", knock=dict(scale=0.5))
anim.key(0.05, "jolt", ease="snap", knock=dict(scale=1.1))
anim.key(0.12, "rest", ease="out", knock=dict(scale=1.0))
anim.key(0.28, "rest", knock=dict(scale=0.9))
anim.hide(0, "knock")
anim.show(0.03, "knock", "knock")
anim.hide(0.26, "knock")
