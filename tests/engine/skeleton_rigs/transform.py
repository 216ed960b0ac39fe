# Transform constraints: world and absolute, local and relative, and a mix key.
from skeleton_rig import Rig

rig = Rig("transform")
rig.bone("root")
rig.bone("leader", parent="root", at=(10, 20), rotate=30, sx=2)
rig.bone("follower", parent="root", at=(0, 0))
rig.bone("twin", parent="root", at=(0, 50), rotate=5)
rig.transform("follow", ["follower"], "leader", rotate=10, x=5)
rig.transform("copy", ["twin"], "leader", local=True, relative=True,
              mix=dict(x=0, y=0, sx=0, sy=0, shy=0))
fade = rig.animation("fade")
fade.transform(0, "follow", rotate=1, x=1, y=1, sx=1, sy=1, shy=1)
fade.transform(1, "follow", rotate=0, x=0, y=0, sx=0, sy=0, shy=0)
