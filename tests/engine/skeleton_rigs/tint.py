# Blend modes and two-colour tint, one slot each.
from skeleton_rig import Rig

rig = Rig("tint")
rig.bone("root")
for i, blend in enumerate(("normal", "additive", "multiply", "screen")):
    rig.slot(blend, bone="root", part="dot", at=(i * 10 + 5, 5), size=(10, 10), blend=blend)
    rig.attachment(blend, "dot", at=(i * 10 + 5, 5), size=(10, 10))
rig.slot("dark", bone="root", part="dot", at=(45, 5), size=(10, 10), dark="ff0000")
glow = rig.animation("glow")
glow.dark(0, "dark", "ffffffff", "ff0000")
glow.dark(1, "dark", "ffffff80", "0000ff")
