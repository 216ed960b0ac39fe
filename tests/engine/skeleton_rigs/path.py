# Path constraints: three bones along a straight path, in tangent and chain modes,
# with a position key.
from skeleton_rig import Rig

rig = Rig("path")
rig.bone("root")
rig.bone("p1", parent="root", at=(0, 0), length=50)
rig.bone("p2", parent="p1", at=(50, 0), length=50)
rig.bone("p3", parent="p2", at=(100, 0), length=50)
rig.slot("track", bone="root")
# Per anchor: incoming handle, anchor, outgoing handle; evenly spaced, so the curve runs
# at constant speed along x from 0 to 300.
rig.path("track", "track", [(-100, 0), (0, 0), (100, 0), (200, 0), (300, 0), (400, 0)])
rig.path_constraint("follow", ["p1", "p2", "p3"], "track", position=0.1)
rig.slot("rail", bone="root")
rig.path("rail", "rail", [(0, -100), (0, 0), (0, 100), (0, 200), (0, 300), (0, 400)])
rig.bone("q1", parent="root", at=(100, 100), length=20)
rig.path_constraint("climb", ["q1"], "rail", position=60, position_mode="fixed",
                    rotate_mode="chain")
slide = rig.animation("slide")
slide.path(0, "follow", position=0.1)
slide.path(1, "follow", position=0.5)
