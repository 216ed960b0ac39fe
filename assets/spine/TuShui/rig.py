"""The dog spits into the sink ("shuaya_tushui", once, 2 s; it starts with the dog's own
"shuaya_tushui"): a blob of foam drops from the mouth, splashes into the basin with a
ring of foam and flying drops, and a few bubbles float up.
Character space: design units, origin on the basin's water under the dog's mouth
(about 110 below it), y up.
"""

from skeleton_rig import Rig

rig = Rig("TuShui")

rig.bone("root")
rig.bone("blob", parent="root", at=(0, 110))
rig.bone("ring", parent="root", at=(0, 0))
DROPS = [("drop_1", -70, 70, -40), ("drop_2", -34, 96, -14), ("drop_3", 36, 92, 16),
         ("drop_4", 74, 64, 40)]
BUBBLES = [("bubble_1", -40, 110), ("bubble_2", 10, 140), ("bubble_3", 50, 100)]
for name, _, _, _ in DROPS:
    rig.bone(name, parent="root", at=(0, 8))
for name, _, _ in BUBBLES:
    rig.bone(name, parent="root", at=(0, 10))

rig.slot("ring", bone="ring", part="ring", at=(0, 0), hidden=True)
for name, _, _, _ in DROPS:
    rig.slot(name, bone=name, part="drop", at=(0, 8), hidden=True)
for name, _, _ in BUBBLES:
    rig.slot(name, bone=name, part="bubble", at=(0, 10), hidden=True)
rig.slot("blob", bone="blob", part="foam", at=(0, 110), hidden=True)

SPLASH = 1.1
anim = rig.animation("shuaya_tushui", duration=2.0)
anim.key(0, "rest", blob=dict(scale=0.6), ring=dict(scale=0.3),
         **{n: dict(scale=0.4) for n, _, _, _ in DROPS}, **{n: dict(scale=0.5) for n, _, _ in BUBBLES})
anim.key(0.85, "rest", blob=dict(scale=0.6), ring=dict(scale=0.3),
         **{n: dict(scale=0.4) for n, _, _, _ in DROPS}, **{n: dict(scale=0.5) for n, _, _ in BUBBLES})
anim.key(SPLASH, "rest", ease="in", blob=dict(y=-100, scale=1.0), ring=dict(scale=0.3),
         **{n: dict(scale=0.6) for n, _, _, _ in DROPS}, **{n: dict(scale=0.5) for n, _, _ in BUBBLES})
anim.key(SPLASH + 0.2, "rest", ease="out", blob=dict(y=-100, sx=1.6, sy=0.4), ring=dict(scale=1.0),
         **{n: dict(x=x, y=y, rotate=r, scale=1.0) for n, x, y, r in DROPS},
         **{n: dict(x=x * 0.5, y=y * 0.3, scale=0.8) for n, x, y in BUBBLES})
anim.key(SPLASH + 0.45, "rest", ease="in", blob=dict(y=-100, sx=1.6, sy=0.4), ring=dict(scale=1.4),
         **{n: dict(x=x * 1.4, y=-6, rotate=r * 2, scale=0.7) for n, x, y, r in DROPS},
         **{n: dict(x=x * 0.8, y=y * 0.7, scale=1.0) for n, x, y in BUBBLES})
anim.key(2.0, "rest", ease="soft", blob=dict(y=-100, sx=1.6, sy=0.4), ring=dict(scale=1.5),
         **{n: dict(x=x * 1.4, y=-6, scale=0.7) for n, x, y, r in DROPS},
         **{n: dict(x=x, y=y, scale=1.1) for n, x, y in BUBBLES})
for slot in ["blob", "ring"] + [n for n, _, _, _ in DROPS] + [n for n, _, _ in BUBBLES]:
    anim.hide(0, slot)
anim.show(0.85, "blob", "foam").hide(SPLASH + 0.25, "blob")
anim.show(SPLASH, "ring", "ring").alpha(SPLASH, "ring", 1.0).alpha(SPLASH + 0.7, "ring", 0.0, ease="in")
for name, _, _, _ in DROPS:
    anim.show(SPLASH, name, "drop").hide(SPLASH + 0.45, name)
for i, (name, _, _) in enumerate(BUBBLES):
    anim.show(SPLASH + 0.1 + 0.05 * i, name, "bubble").alpha(1.5, name, 1.0)
    anim.alpha(2.0, name, 0.0, ease="in")
