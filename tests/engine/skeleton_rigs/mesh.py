# Meshes: an arm skin weighted between two bones, a plain mesh on the hand, a linked
# mesh that follows the plain one's deform keys, and one deform animation.
from skeleton_rig import Rig

rig = Rig("mesh")
rig.bone("root")
rig.bone("arm", parent="root", at=(0, 0), length=100)
rig.bone("hand", parent="arm", at=(100, 0), length=20)
rig.slot("skin", bone="arm")
# Left edge held by the arm alone, right edge half by the arm and half by the hand.
rig.mesh("skin", "skin", points=[(0, -10), (100, -10), (100, 10), (0, 10)],
         at=(50, 0), size=(100, 20),
         weights=[{"arm": 1}, {"arm": 0.5, "hand": 0.5}, {"arm": 0.5, "hand": 0.5}, {"arm": 1}],
         show=True)
rig.slot("palm", bone="hand")
rig.mesh("palm", "palm", points=[(100, -10), (120, -10), (120, 10), (100, 10)],
         at=(110, 0), size=(20, 20), show=True)
rig.linked_mesh("palm", "glove", parent="palm", size=(20, 20))
rig.linked_mesh("palm", "mitten", parent="palm", deform=False, size=(20, 20))

bend = rig.animation("bend")
bend.key(0, hand=dict(rotate=90))
squash = rig.animation("squash")
squash.deform(0, "palm", "palm", [(5, 0), (0, 0), (0, 0), (0, 0)])
squash.deform(1, "palm", "palm", [(10, 0), (0, 0), (0, 0), (0, 4)])
