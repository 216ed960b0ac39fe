"""Pip, the sample skeleton: a round little puppy that breathes, wags and blinks
("idle", looping) and hops ("jump", once, with the events "hop" at take-off and
"land" on touch-down). Parts are the SVGs in parts/; positions are in character
space (design units, origin between the feet, y up).

    python3 tools/skeleton/make_skeleton.py assets/spine/Sample/rig.py sample.json
"""

from skeleton_rig import Rig

rig = Rig("Sample")

# ----------------------------------------------------------------- bones
rig.bone("root")
rig.bone("ground", parent="root")                         # the shadow stays on the floor
rig.bone("move", parent="root")                           # the whole pup: hops
rig.bone("body", parent="move", at=(0, 14), length=100)   # pivot at the belly's bottom: squash from the feet
rig.bone("leg_l", parent="move", at=(-30, 24))
rig.bone("leg_r", parent="move", at=(30, 24))
rig.bone("tail", parent="body", at=(50, 78), length=30)
rig.bone("head", parent="body", at=(0, 118), length=100)  # neck
rig.bone("ear_l", parent="head", at=(-56, 214))           # ears hang from their tops
rig.bone("ear_r", parent="head", at=(56, 214))
rig.bone("fx", parent="move", at=(62, 236))

# ----------------------------------------------------------------- slots, back to front
rig.slot("shadow", bone="ground", part="shadow", at=(0, 4))
rig.slot("tail", bone="tail", part="tail", at=(66, 96))
rig.slot("leg_l", bone="leg_l", part="leg", at=(-30, 22))
rig.slot("leg_r", bone="leg_r", part="leg", at=(30, 22))
rig.slot("body", bone="body", part="body", at=(0, 70))
rig.slot("belly", bone="body", part="belly", at=(0, 60))
rig.slot("ear_l", bone="ear_l", part="ear", at=(-64, 186), rotate=-18)
rig.slot("ear_r", bone="ear_r", part="ear", at=(64, 186), rotate=18)
rig.slot("head", bone="head", part="head", at=(0, 160))
rig.slot("cheek_l", bone="head", part="cheek", at=(-50, 140))
rig.slot("cheek_r", bone="head", part="cheek", at=(50, 140))
rig.slot("eye_l", bone="head", part="eye_open", at=(-30, 166))
rig.slot("eye_r", bone="head", part="eye_open", at=(30, 166))
rig.attachment("eye_l", "eye_closed", at=(-30, 160))
rig.attachment("eye_r", "eye_closed", at=(30, 160))
rig.slot("nose", bone="head", part="nose", at=(0, 140))
rig.slot("mouth", bone="head", part="mouth", at=(0, 124))
rig.slot("sparkle", bone="fx", part="sparkle", blend="additive", hidden=True)

rig.event("hop", int=1)
rig.event("land")

# ----------------------------------------------------------------- poses (relative to rest)
rig.pose("breathe",
         body=dict(sx=0.985, sy=1.035),
         head=dict(y=2, rotate=2),
         ear_l=dict(rotate=5), ear_r=dict(rotate=-5))
rig.pose("crouch",
         body=dict(sx=1.12, sy=0.84),
         head=dict(y=-14),
         ear_l=dict(rotate=12), ear_r=dict(rotate=-12),
         leg_l=dict(x=-3), leg_r=dict(x=3),
         ground=dict(sx=1.08))
rig.pose("air",
         move=dict(y=90),
         ground=dict(scale=0.7),
         body=dict(sx=0.92, sy=1.1),
         head=dict(y=6, rotate=-4),
         ear_l=dict(rotate=-22), ear_r=dict(rotate=22),
         leg_l=dict(y=-4, rotate=-12), leg_r=dict(y=-4, rotate=12),
         fx=dict(scale=1.3))
rig.pose("fall", base="air", move=dict(y=28), ground=dict(scale=0.9), body=dict(sx=0.96, sy=1.05),
         ear_l=dict(rotate=-30), ear_r=dict(rotate=30))
rig.pose("land",
         body=dict(sx=1.1, sy=0.88),
         head=dict(y=-10),
         ear_l=dict(rotate=16), ear_r=dict(rotate=-16))

# ----------------------------------------------------------------- idle: breathe, wag, blink
idle = rig.animation("idle", loop=True, duration=2.4)
idle.key(0, "rest")
idle.key(1.2, "breathe", ease="soft")          # and softly back to rest by 2.4
idle.key(0, "rest", only="tail")
idle.key(0.6, "rest", ease="soft", only="tail", tail=dict(rotate=18))
idle.key(1.2, "rest", ease="soft", only="tail", tail=dict(rotate=-8))
idle.key(1.8, "rest", ease="soft", only="tail", tail=dict(rotate=18))
for eye in ("eye_l", "eye_r"):
    idle.show(0, eye, "eye_open")
    idle.show(1.9, eye, "eye_closed")
    idle.show(2.02, eye, "eye_open")

# ----------------------------------------------------------------- jump
jump = rig.animation("jump")
jump.key(0, "rest")
jump.key(0.18, "crouch", ease="out")
jump.key(0.42, "air", ease="out")
jump.key(0.62, "fall", ease="in")
jump.key(0.72, "land", ease="in")
jump.key(0.95, "rest", ease="back_out")
jump.event(0.18, "hop")
jump.event(0.72, "land")
for eye in ("eye_l", "eye_r"):
    jump.show(0, eye, "eye_open")
    jump.show(0.3, eye, "eye_closed")   # happy squint in the air
    jump.show(0.66, eye, "eye_open")
jump.show(0.36, "sparkle", "sparkle")
jump.color(0.36, "sparkle", "ffffff00")
jump.color(0.46, "sparkle", "ffffffff", ease="out")
jump.color(0.8, "sparkle", "ffffff00", ease="in")
jump.hide(0.8, "sparkle")
for cheek in ("cheek_l", "cheek_r"):
    jump.color(0, cheek, "ffffffff")
    jump.color(0.42, cheek, "ffffffff")
    jump.color(0.5, cheek, "ff9090ff", ease="out")
    jump.color(0.95, cheek, "ffffffff", ease="soft")
