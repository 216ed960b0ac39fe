# Clipping: a concave L-shaped polygon cutting a square picture, and the slot after the
# end slot drawn whole.
from skeleton_rig import Rig

rig = Rig("clip")
rig.bone("root")
rig.slot("mask", bone="root")
rig.slot("shine", bone="root", part="shine", at=(10, 10), size=(20, 20))
rig.slot("after", bone="root", part="after", at=(10, 10), size=(20, 20))
rig.clipping("mask", "mask", [(0, 0), (20, 0), (20, 10), (10, 10), (10, 20), (0, 20)],
             end="shine")
