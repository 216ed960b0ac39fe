# Skins: a hat and a coat worn apart or together; the coat brings a bone and an IK
# constraint of its own.
from skeleton_rig import Rig

rig = Rig("skins")
rig.bone("root")
rig.bone("body", parent="root", at=(0, 0), length=40)
rig.bone("tail", parent="body", at=(40, 0), length=20, skin=True)
rig.bone("tip", parent="root", at=(40, 20))
rig.slot("hat", bone="body")
rig.slot("coat", bone="body")
rig.slot("tail", bone="tail")
rig.slots["hat"]["attachment"] = "hat"
rig.slots["coat"]["attachment"] = "coat"
rig.slots["tail"]["attachment"] = "tail"
rig.attachment("hat", "hat", part="cap", at=(0, 30), size=(10, 10), skin="hat")
rig.attachment("coat", "coat", part="jacket", at=(10, 0), size=(20, 20), skin="coat")
rig.attachment("tail", "tail", part="fluff", at=(50, 0), size=(20, 4), skin="coat")
rig.ik("wag", "tail", "tip", skin=True)
rig.skin("coat", bones=["tail"], ik=["wag"])
