"""The jack-in-the-box ghost: the box shakes, the lid flies off, a friendly ghost springs
out with a "BOO!", sways, then sinks back down ("animation", once).
Character space: design units, origin on the floor under the box, y up.
"""

from skeleton_rig import Rig

rig = Rig("YouLing")

rig.bone("root")
rig.bone("box", parent="root", at=(0, 0), length=140)       # shakes from its bottom
rig.bone("lid", parent="box", at=(0, 140))
rig.bone("spring", parent="box", at=(0, 120), length=90)
rig.bone("ghost", parent="spring", at=(0, 200), length=190)
rig.bone("arm_l", parent="ghost", at=(-70, 280))
rig.bone("arm_r", parent="ghost", at=(70, 280))
rig.bone("boo", parent="ghost", at=(120, 400))

rig.slot("spring", bone="spring", part="spring", at=(0, 165))
rig.slot("arm_l", bone="arm_l", part="arm", at=(-96, 282), sx=-1)
rig.slot("arm_r", bone="arm_r", part="arm", at=(96, 282))
rig.slot("ghost", bone="ghost", part="ghost", at=(0, 295))
rig.slot("eyes", bone="ghost", part="eyes", at=(0, 330))
rig.slot("mouth", bone="ghost", part="mouth", at=(0, 282))
rig.slot("box", bone="box", part="box", at=(0, 70))
rig.slot("lid", bone="lid", part="lid", at=(0, 148))
rig.slot("boo", bone="boo", part="boo", at=(130, 420), hidden=True)

rig.pose("inside", spring=dict(sy=0.2), ghost=dict(y=-190, scale=0.4))
rig.pose("shake_l", base="inside", box=dict(rotate=6))
rig.pose("shake_r", base="inside", box=dict(rotate=-6))
rig.pose("sway_l", ghost=dict(rotate=8), arm_l=dict(rotate=-30), arm_r=dict(rotate=20))
rig.pose("sway_r", ghost=dict(rotate=-8), arm_l=dict(rotate=-20), arm_r=dict(rotate=30))
rig.pose("lid_off", lid=dict(x=-150, y=110, rotate=40))

anim = rig.animation("animation", duration=2.6)
anim.key(0, "inside")
anim.key(0.12, "shake_l")
anim.key(0.24, "shake_r")
anim.key(0.36, "shake_l")
anim.key(0.48, "shake_r")
anim.key(0.58, "inside")
anim.key(0.9, "rest", ease="back_out", lid=dict(x=-150, y=110, rotate=40))
anim.key(1.2, "sway_l", ease="soft", lid=dict(x=-150, y=110, rotate=40))
anim.key(1.5, "sway_r", ease="soft", lid=dict(x=-150, y=110, rotate=40))
anim.key(1.8, "sway_l", ease="soft", lid=dict(x=-150, y=110, rotate=40))
anim.key(2.0, "rest", ease="soft", lid=dict(x=-150, y=110, rotate=40))
anim.key(2.4, "inside", ease="in", lid=dict(x=-150, y=110, rotate=40))
anim.alpha(0, "lid", 1.0)
anim.alpha(0.6, "lid", 1.0)
anim.alpha(0.9, "lid", 0.0, ease="in")
for slot in ("ghost", "eyes", "mouth", "arm_l", "arm_r", "spring"):
    anim.alpha(0, slot, 0.0)
    anim.alpha(0.58, slot, 0.0)
    anim.alpha(0.7, slot, 1.0)
    anim.alpha(2.1, slot, 1.0)
    anim.alpha(2.4, slot, 0.0, ease="in")
anim.show(0.95, "boo", "boo")
anim.hide(1.9, "boo")
