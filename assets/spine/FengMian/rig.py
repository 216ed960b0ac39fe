"""The title cover: a sunny meadow with the house of rooms. "animation" (looping,
6 s): clouds drift, the sun beams, flowers sway, a butterfly flutters by. Origin: the
middle of the picture (the node sits at the centre of the title's background panel);
the scene is 720 x 1600 so tall screens see more sky and meadow, never a stretch."""

from skeleton_rig import Rig

rig = Rig("FengMian")

rig.bone("root")
rig.bone("sky", parent="root")
rig.bone("sun", parent="root", at=(0, 410))
rig.bone("rays", parent="sun", at=(0, 410))
CLOUDS = [("cloud_a", "cloud_1", (150, 600)), ("cloud_b", "cloud_2", (-220, 300)),
          ("cloud_c", "cloud_3", (230, 330)), ("cloud_d", "cloud_1", (-140, 700)),
          ("cloud_e", "cloud_3", (-250, 150))]
for bone, _, at in CLOUDS:
    rig.bone(bone, parent="root", at=at)
rig.bone("house", parent="root", at=(-205, -150))
rig.bone("tree", parent="root", at=(235, -120))
FLOWERS = [("flower_pink", (-285, -250)), ("flower_white", (292, -270)),
           ("flower_blue", (-250, -560)), ("flower_pink", (-110, -650)),
           ("flower_white", (262, -470)), ("flower_blue", (120, -600)),
           ("flower_pink", (300, -660)), ("flower_white", (-300, -420)),
           ("flower_blue", (-20, -300))]
for i, (_, at) in enumerate(FLOWERS):
    rig.bone("f%d" % i, parent="root", at=at)
rig.bone("butterfly", parent="root", at=(110, -240))

# the sky in 4 x 8 tiles of 184 x 204 (pictures at half size), the meadow in 4 x 4 tiles
# of 180 x 190: large single quads are slow to fill and mangled by software renderers
for row in range(8):
    for col in range(4):
        rig.slot("sky_%d%d" % (row, col), bone="sky", part="sky_%d%d" % (row, col),
                 at=(-276 + col * 184, 714 - row * 204), sx=2.0, sy=2.0)
rig.slot("sun_rays", bone="rays", part="sun_rays", at=(0, 410), color="ffffffcc")
rig.slot("sun", bone="sun", part="sun", at=(0, 410))
for bone, part, at in CLOUDS:
    rig.slot(bone, bone=bone, part=part, at=at)
rig.slot("hills_far", bone="root", part="hills_far", at=(0, -20))
rig.slot("fence", bone="root", part="fence", at=(0, -108))
for row in range(4):
    for col in range(4):
        rig.slot("meadow_%d%d" % (row, col), bone="root", part="meadow_%d%d" % (row, col),
                 at=(-270 + col * 180, -390 + 285 - row * 190))
rig.slot("house", bone="house", part="house", at=(-205, -150 + 120), sx=0.65, sy=0.65)
rig.slot("tree", bone="tree", part="tree", at=(235, -120 + 115), sx=0.75, sy=0.75)
for x, y in ((-60, -200), (180, -380), (-200, -470), (40, -520), (-330, -640), (310, -560)):
    rig.slot("grass_%d_%d" % (abs(x), abs(y)), bone="root", part="grass", at=(x, y))
for i, (part, at) in enumerate(FLOWERS):
    rig.slot("flower_%d" % i, bone="f%d" % i, part=part, at=(at[0], at[1] + 61))
rig.slot("butterfly", bone="butterfly", part="butterfly", at=(110, -240))

anim = rig.animation("animation", loop=True, duration=6.0)
# clouds drift to one side and back, each at its own pace
for i, (bone, _, _) in enumerate(CLOUDS):
    far = (40, -34, 28, 30, -24)[i]
    anim.key(0, "rest", only=[bone])
    anim.key(3.0, "rest", ease="soft", only=[bone], **{bone: dict(x=far, y=4 if i % 2 else -3)})
# the sun beams and breathes
anim.key(0, "rest", only=["sun", "rays"])
anim.key(1.5, "rest", ease="soft", only=["sun", "rays"], sun=dict(scale=1.04),
         rays=dict(rotate=-8, scale=1.08))
anim.key(3.0, "rest", ease="soft", only=["sun", "rays"], rays=dict(rotate=-15))
anim.key(4.5, "rest", ease="soft", only=["sun", "rays"], sun=dict(scale=1.04),
         rays=dict(rotate=-8, scale=1.08))
# flowers sway from their stems, out of step with each other
for i in range(len(FLOWERS)):
    bone = "f%d" % i
    lean = 7 if i % 2 else -7
    start = (i * 0.37) % 1.5
    anim.key(0, "rest", only=[bone], **{bone: dict(rotate=-lean * 0.2)})
    anim.key(start + 0.01, "rest", ease="soft", only=[bone], **{bone: dict(rotate=-lean * 0.3)})
    anim.key(start + 1.5, "rest", ease="soft", only=[bone], **{bone: dict(rotate=lean)})
    anim.key(start + 3.0, "rest", ease="soft", only=[bone], **{bone: dict(rotate=-lean)})
    anim.key(start + 4.5, "rest", ease="soft", only=[bone], **{bone: dict(rotate=lean * 0.6)})
# the house and the tree breathe a little, as toys do
anim.key(0, "rest", only=["house", "tree"])
anim.key(3.0, "rest", ease="soft", only=["house", "tree"], house=dict(sx=1.01, sy=1.02),
         tree=dict(rotate=2, sy=1.02))
# a butterfly loops across the meadow, flapping
path = [(0, 0), (-120, 60), (-260, 10), (-180, -100), (-20, -60), (60, 30)]
for k, (x, y) in enumerate(path):
    t = k * 1.0
    anim.key(t, "rest", ease="soft" if k else None, only=["butterfly"],
             butterfly=dict(x=x, y=y, sx=-1 if k in (1, 2) else 1))
