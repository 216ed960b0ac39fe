"""The random corner icon of the hub: a gamepad badge (minigames) or a video gift
badge. "xiaoyouxi_chuxian" / "liwuhe_chuxian" pop the badge in with a bounce;
"xiaoyouxi_stand" / "liwuhe_stand" (looping) keep it wobbling and twinkling so it
invites a tap. Only the badge an animation names is shown. Origin: the badge's middle."""

from skeleton_rig import Rig

rig = Rig("Random4Icon")

rig.bone("root")
rig.bone("icon", parent="root", at=(0, -56))     # squashes from its bottom
rig.bone("sparkle", parent="root", at=(-34, 40))

rig.slot("xiaoyouxi", bone="icon", part="xiaoyouxi", at=(0, 0), hidden=True)
rig.slot("liwuhe", bone="icon", part="liwuhe", at=(0, 0), hidden=True)
rig.slot("sparkle", bone="sparkle", part="sparkle", at=(-34, 40), blend="additive",
         color="ffffff00")

for kind in ("xiaoyouxi", "liwuhe"):
    appear = rig.animation(kind + "_chuxian", duration=0.7)
    appear.show(0, kind, kind)
    appear.key(0, "rest", icon=dict(scale=0.05), sparkle=dict(scale=0.2))
    appear.key(0.25, "rest", ease="out", icon=dict(sx=1.22, sy=1.12, rotate=-8))
    appear.key(0.4, "rest", ease="inout", icon=dict(sx=0.92, sy=1.06, rotate=5),
               sparkle=dict(scale=1.1, rotate=-45))
    appear.key(0.7, "rest", ease="back_out", sparkle=dict(scale=0.2, rotate=-90))
    appear.color(0, "sparkle", "ffffff00")
    appear.color(0.3, "sparkle", "ffffffff")
    appear.color(0.7, "sparkle", "ffffff00", ease="in")

    stand = rig.animation(kind + "_stand", loop=True, duration=2.0)
    stand.show(0, kind, kind)
    stand.key(0, "rest", only=["icon"])
    stand.key(0.5, "rest", ease="soft", only=["icon"], icon=dict(scale=1.04))
    stand.key(1.0, "rest", ease="soft", only=["icon"])
    stand.key(1.15, "rest", ease="out", only=["icon"], icon=dict(rotate=9))
    stand.key(1.3, "rest", ease="inout", only=["icon"], icon=dict(rotate=-8))
    stand.key(1.45, "rest", ease="inout", only=["icon"], icon=dict(rotate=5))
    stand.key(1.6, "rest", ease="soft", only=["icon"])
    stand.key(0, "rest", only=["sparkle"], sparkle=dict(scale=0.2))
    stand.key(0.2, "rest", only=["sparkle"], sparkle=dict(scale=0.2))
    stand.key(0.4, "rest", ease="out", only=["sparkle"], sparkle=dict(scale=1.0, rotate=-45))
    stand.key(0.7, "rest", ease="in", only=["sparkle"], sparkle=dict(scale=0.2, rotate=-90))
    stand.color(0, "sparkle", "ffffff00")
    stand.color(0.2, "sparkle", "ffffff00")
    stand.color(0.38, "sparkle", "ffffffff")
    stand.color(0.7, "sparkle", "ffffff00", ease="in")
