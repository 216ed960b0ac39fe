"""The party firecracker: its fuse fizzes down for a moment, then it goes off with a
golden bang, stars and confetti ("animation", once; the bang comes at 1.7 s).
Character space: design units, origin on the floor under the cracker, y up.
"""

from skeleton_rig import Rig

rig = Rig("BianPao")

rig.bone("root")
rig.bone("cracker", parent="root", at=(0, 4), length=160)
rig.bone("spark", parent="cracker", at=(14, 226))
rig.bone("burst", parent="root", at=(0, 110))
STARS = [("star_1", (-150, 120), -170), ("star_2", (150, 150), 170),
         ("star_3", (-90, 230), -160), ("star_4", (100, 260), 160)]
BITS = [("bit_1", (-190, 40), "confetti"), ("bit_2", (190, 70), "confetti_b"),
        ("bit_3", (-60, 260), "confetti_b"), ("bit_4", (50, 300), "confetti")]
for name, _, _ in STARS:
    rig.bone(name, parent="burst", at=(0, 110))
for name, _, _ in BITS:
    rig.bone(name, parent="burst", at=(0, 110))

rig.slot("shadow", bone="root", part="shadow", at=(0, 6))
rig.slot("fuse", bone="cracker", part="fuse", at=(10, 194))
rig.slot("cracker", bone="cracker", part="cracker", at=(0, 84))
rig.slot("spark", bone="spark", part="spark", at=(14, 226), blend="additive")
rig.slot("burst", bone="burst", part="burst", at=(0, 110), hidden=True)
for name, _, _ in STARS:
    rig.slot(name, bone=name, part="star", at=(0, 110), hidden=True)
for name, _, part in BITS:
    rig.slot(name, bone=name, part=part, at=(0, 110), hidden=True)

flown = {name: dict(x=x, y=y, rotate=r) for name, (x, y), r in STARS}
flown.update({name: dict(x=x, y=y - 60, rotate=90) for name, (x, y), _ in BITS})
rig.pose("fizz", cracker=dict(sx=1.03, sy=0.97), spark=dict(scale=1.3))
rig.pose("fuse_end", spark=dict(x=-8, y=-36, scale=0.9))
rig.pose("windup", base="fuse_end", cracker=dict(sx=1.12, sy=0.88), spark=dict(x=-8, y=-36, scale=1.6))
rig.pose("bang", burst=dict(scale=0.2), **{n: dict(scale=0.3) for n, _, _ in STARS + BITS})
rig.pose("boom", burst=dict(scale=1.5), **flown)

anim = rig.animation("animation", duration=2.5)
anim.key(0, "rest")
# Every slot the bang changes starts from its own look, whatever played before.
anim.show(0, "cracker", "cracker")
anim.show(0, "fuse", "fuse")
anim.show(0, "spark", "spark")
anim.show(0, "shadow", "shadow")
anim.hide(0, "burst")
for name, _, _ in STARS + BITS:
    anim.hide(0, name)
anim.key(0.3, "fizz", spark=dict(x=-2, y=-8, scale=1.3))
anim.key(0.6, "rest", spark=dict(x=-4, y=-16))
anim.key(0.9, "fizz", spark=dict(x=-6, y=-24, scale=1.3))
anim.key(1.2, "rest", spark=dict(x=-8, y=-30))
anim.key(1.5, "fuse_end")
anim.key(1.68, "windup", ease="in")
anim.key(1.7, "bang", ease="stepped")
anim.key(2.1, "boom", ease="out")
for slot in ("cracker", "fuse", "spark", "shadow"):
    anim.hide(1.7, slot)
anim.show(1.7, "burst", "burst")
for name, _, _ in STARS:
    anim.show(1.7, name, "star")
for name, _, part in BITS:
    anim.show(1.7, name, part)
for slot in ["burst"] + [n for n, _, _ in STARS + BITS]:
    anim.alpha(1.7, slot, 1.0)
    anim.alpha(2.0, slot, 1.0)
    anim.alpha(2.45, slot, 0.0, ease="in")
