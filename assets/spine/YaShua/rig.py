"""The electric toothbrush at the dog's teeth ("open", once, 2.8 s): it pops in where the
dragged brush was, its light comes on, it buzzes back and forth across the teeth with
foam on the bristles, then switches off and fades as the dog gets ready to spit.
Character space: design units, origin on the bristles (the brushing point, 80 % up the
brush picture), y up; the room puts it in the middle of the dog's mouth.
"""

import math

from skeleton_rig import Rig

rig = Rig("YaShua")

rig.bone("root")
rig.bone("brush", parent="root", at=(0, 0))
rig.bone("foam", parent="brush", at=(2, 14))
rig.bone("buzz_l", parent="brush", at=(-50, 0))
rig.bone("buzz_r", parent="brush", at=(68, 0))
rig.bone("sparkle_1", parent="root", at=(-62, 40))
rig.bone("sparkle_2", parent="root", at=(70, 52))

# The room picture is 90 x 210 with the bristles' middle at (61, 42) from its top left.
rig.slot("buzz_l", bone="buzz_l", part="buzz", at=(-50, 0), hidden=True)
rig.slot("buzz_r", bone="buzz_r", part="buzz", at=(68, 0), sx=-1, hidden=True)
rig.slot("brush", bone="brush", part="brush", at=(-16, -63))
rig.slot("light", bone="brush", part="light", at=(-20, -78), hidden=True)
rig.slot("foam", bone="foam", part="foam", at=(2, 14), hidden=True)
rig.slot("sparkle_1", bone="sparkle_1", part="sparkle", at=(-62, 40), hidden=True)
rig.slot("sparkle_2", bone="sparkle_2", part="sparkle", at=(70, 52), hidden=True)

anim = rig.animation("open", duration=2.8)
anim.key(0, "rest", brush=dict(scale=0.6), foam=dict(scale=0.3), sparkle_1=dict(scale=0.2),
         sparkle_2=dict(scale=0.2))
anim.key(0.18, "rest", ease="back_out", foam=dict(scale=0.3), sparkle_1=dict(scale=0.2),
         sparkle_2=dict(scale=0.2))
# buzzing: a quick jitter on top of a slow sweep across the teeth
t = 0.3
i = 0
while t < 2.35:
    sweep = 26 * math.sin(2 * math.pi * (t - 0.3) / 0.8)
    jitter = 4 if i % 2 else -4
    grow = min(1.0, 0.3 + (t - 0.3) * 1.2)
    anim.key(round(t, 3), "rest", brush=dict(x=sweep + jitter, rotate=-jitter * 0.5),
             foam=dict(scale=grow), buzz_l=dict(x=-jitter), buzz_r=dict(x=jitter),
             sparkle_1=dict(scale=0.2), sparkle_2=dict(scale=0.2))
    t += 0.05
    i += 1
anim.key(2.4, "rest", ease="out", foam=dict(scale=1.0), sparkle_1=dict(scale=0.2),
         sparkle_2=dict(scale=0.2))
anim.key(2.55, "rest", ease="back_out", foam=dict(scale=1.0), sparkle_1=dict(scale=1.1, rotate=30),
         sparkle_2=dict(scale=1.0, rotate=-30))
anim.key(2.8, "rest", ease="in", brush=dict(scale=0.85), foam=dict(scale=0.9),
         sparkle_1=dict(scale=0.4, rotate=60), sparkle_2=dict(scale=0.4, rotate=-60))
anim.alpha(0, "brush", 0.0).alpha(0.15, "brush", 1.0).alpha(2.5, "brush", 1.0)
anim.alpha(2.8, "brush", 0.0, ease="in")
for slot in ("light", "buzz_l", "buzz_r", "foam", "sparkle_1", "sparkle_2"):
    anim.hide(0, slot)
anim.show(0.25, "light", "light").hide(2.45, "light")
for side in ("buzz_l", "buzz_r"):
    anim.show(0.3, side, "buzz").hide(2.35, side)
anim.show(0.5, "foam", "foam").alpha(0.5, "foam", 1.0).alpha(2.5, "foam", 1.0)
anim.alpha(2.8, "foam", 0.0, ease="in")
anim.show(2.4, "sparkle_1", "sparkle").hide(2.8, "sparkle_1")
anim.show(2.45, "sparkle_2", "sparkle").hide(2.8, "sparkle_2")
