# IK: a two-bone limb reaching for a target, a one-bone pointer that compresses and
# stretches, and keys that fade the limb's mix and flip its bend.
from skeleton_rig import Rig

rig = Rig("ik")
rig.bone("root")
rig.bone("upper", parent="root", at=(0, 0), length=50)
rig.bone("lower", parent="upper", at=(50, 0), length=50)
rig.bone("target", parent="root", at=(60, 60))
rig.bone("pointer", parent="root", at=(0, -100), length=100)
rig.bone("aim", parent="root", at=(50, -100))
rig.ik("limb", ["upper", "lower"], "target")
rig.ik("point", "pointer", "aim", compress=True, stretch=True)
rig.slot("upper", bone="upper")
rig.slot("lower", bone="lower")

relax = rig.animation("relax")
relax.ik(0, "limb", mix=1)
relax.ik(1, "limb", mix=0, bend=-1)
reach = rig.animation("reach")
reach.key(0, target=dict(x=90, y=-60), aim=dict(x=150))  # (150, 0) is out of reach
soft = rig.animation("soft")
soft.key(0, target=dict(x=35, y=-60))   # (95, 0)
soft.ik(0, "limb", softness=10)
