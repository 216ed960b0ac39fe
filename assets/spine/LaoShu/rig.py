"""The wind-up mouse of the living room: it whirs in from the right, stops in front
of the dog, rears up with a squeak, then dashes off to the left ("animation", once).
Character space: design units, origin on the floor at the middle of the stage, y up.
"""

from skeleton_rig import Rig

rig = Rig("LaoShu")

rig.bone("root")
rig.bone("move", parent="root")
rig.bone("body", parent="move", at=(0, 12), length=80)      # squashes from the wheels
rig.bone("ear", parent="body", at=(-15, 80))
rig.bone("tail", parent="body", at=(66, 22), length=60)
rig.bone("key", parent="body", at=(25, 90))
rig.bone("wheel_b", parent="move", at=(-36, 14))
rig.bone("wheel_f", parent="move", at=(40, 14))

rig.slot("shadow", bone="move", part="shadow", at=(0, 4))
rig.slot("tail", bone="tail", part="tail", at=(100, 34))
rig.slot("wheel_b", bone="wheel_b", part="wheel", at=(-36, 14))
rig.slot("wheel_f", bone="wheel_f", part="wheel", at=(40, 14))
rig.slot("body", bone="body", part="body", at=(0, 56))
rig.slot("key", bone="key", part="key", at=(25, 116))
rig.slot("ear", bone="ear", part="ear", at=(-15, 92))
rig.slot("eye", bone="body", part="eye", at=(-36, 58))
rig.slot("nose", bone="body", part="nose", at=(-64, 30))

rig.pose("bob", body=dict(y=4, sy=1.03))
rig.pose("rear", body=dict(rotate=-14, sy=1.06), ear=dict(rotate=-12), tail=dict(rotate=18))

anim = rig.animation("animation", duration=2.4)
# In from the right, a little bob per turn of the wheels.
anim.key(0, "rest", move=dict(x=380))
anim.key(0.2, "bob", move=dict(x=300))
anim.key(0.4, "rest", move=dict(x=220))
anim.key(0.6, "bob", move=dict(x=150))
anim.key(0.85, "rest", ease="out", move=dict(x=90))
# Rears up and squeaks at the dog.
anim.key(1.05, "rear", ease="back_out", move=dict(x=90))
anim.key(1.25, "rear", move=dict(x=90), ear=dict(rotate=8))
anim.key(1.4, "rest", ease="in", move=dict(x=90))
# Dashes off to the left.
anim.key(1.6, "bob", move=dict(x=-20))
anim.key(1.8, "rest", move=dict(x=-140))
anim.key(2.0, "bob", move=dict(x=-260))
anim.key(2.3, "rest", move=dict(x=-420))
for wheel in ("wheel_b", "wheel_f"):
    for i, t in enumerate([0, 0.3, 0.6, 0.85, 1.4, 1.6, 1.8, 2.0, 2.2, 2.3]):
        anim.key(t, "rest", only=[wheel], **{wheel: dict(rotate=120 * i)})
for i, t in enumerate([0, 0.25, 0.5, 0.75, 1.0, 1.25, 1.5, 1.75, 2.0, 2.25]):
    anim.key(t, "rest", only=["key"], key=dict(rotate=-90 * i))
for t, r in [(0, 0), (0.3, 16), (0.6, -10), (0.9, 14), (1.4, 0), (1.7, 20), (2.0, -12), (2.3, 10)]:
    anim.key(t, "rest", ease="soft", only=["tail"], tail=dict(rotate=r))
