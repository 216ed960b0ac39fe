"""The caption "Well done!" of the minigame result, lying on the result's ribbon.
"chuxian" (once) pops it in with a bounce just after the ribbon; "xunhuan" (looping)
lets it breathe. Origin: the middle of the words (the ribbon's middle)."""

from skeleton_rig import Rig

rig = Rig("wenzi")

rig.bone("root")
rig.bone("words", parent="root", at=(0, 0))
rig.slot("caption", bone="words", part="caption", at=(0, 6))

appear = rig.animation("chuxian", duration=0.8)
appear.key(0, "rest", words=dict(scale=0.01))
appear.key(0.2, "rest", words=dict(scale=0.01))
appear.key(0.45, "rest", ease="out", words=dict(sx=1.25, sy=1.15))
appear.key(0.6, "rest", ease="inout", words=dict(sx=0.94, sy=1.04))
appear.key(0.8, "rest", ease="back_out")
appear.color(0, "caption", "ffffff00")
appear.color(0.2, "caption", "ffffff00")
appear.color(0.35, "caption", "ffffffff")

loop = rig.animation("xunhuan", loop=True, duration=2.4)
loop.key(0, "rest")
loop.key(1.2, "rest", ease="soft", words=dict(scale=1.04, y=2))
