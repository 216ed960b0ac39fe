"""Images/RewardIcon: the item, reward and task icons the tables name (docs/icons.md),
about 100 x 100 like the CommonUI icons. Outfit icons show the dog's own outfit
pictures (assets/sheets/SpineSkin) on a soft shadow, so shop and dog always match.
Icons that other sheets already hold (food, toys, gold packs) are not repeated here.

    python3 assets/artgen/make_reward_icons.py
"""

import os
import re
import sys

import toyobjects as o
from toykit import BLUE, GEM, GOLD, GREEN, HUNGER, HYGIENE, MOOD, OUTLINE, RED, Svg, repo_path

sys.dont_write_bytecode = True
sys.path.insert(0, repo_path("assets", "spine", "Dog"))
sys.path.insert(0, repo_path("assets", "sheets", "SpineSkin"))
import skins as wardrobe  # noqa: E402  (the outfit pictures and the part of them a hat fills)

SHEET = "RewardIcon"
SHOE_PAIR = [(2, 22, 66, 48), (32, 40, 66, 48)]   # the back shoe, then the front one


def frame(name, svg):
    svg.save(repo_path("assets", "sheets", SHEET, name + ".svg"))


def icon(name, draw, *args, size=100, **kw):
    s = Svg(size, size)
    o.put(s, draw, 0, 0, size, 0, *args, **kw)
    frame(name, s)


def skin_icon(name, *skins, box=(8, 10, 84, 76), boxes=None, crop=None):
    """The dog's outfit pictures, fitted into the icon (side by side, or each into its own
    box of `boxes`). `crop` (x0, y0, x1, y1) is the part of the pictures' canvas to show, for
    pictures that fill only some of it (a hat's canvas covers the whole top of the head)."""
    s = Svg(100, 100)
    s.shadow_ellipse(50, 90, 36, 6, 0.16)
    x0, y0, bw, bh = box
    each = bw / len(skins)
    for i, skin in enumerate(skins):
        if boxes:
            x0, y0, each, bh = boxes[i]
            x0 -= i * each
        path = repo_path("assets", "sheets", "SpineSkin", skin + ".svg")
        text = open(path).read()
        w, h = (float(v) for v in re.search(r'width="([\d.]+)" height="([\d.]+)"', text).groups())
        inner = re.sub(r"^<svg[^>]*>", "", text.strip()).rsplit("</svg>", 1)[0]
        vx, vy, vw, vh = 0, 0, w, h
        if crop:
            vx, vy, vw, vh = crop[0], crop[1], crop[2] - crop[0], crop[3] - crop[1]
        k = min(each / vw, bh / vh)
        x = x0 + i * each + (each - vw * k) / 2
        y = y0 + (bh - vh * k) / 2
        s.raw('<svg x="%g" y="%g" width="%g" height="%g" viewBox="%g %g %g %g">%s</svg>'
              % (x, y, vw * k, vh * k, vx, vy, vw, vh, inner))
    frame(name, s)


def windup_fish(s):
    o.fish(s, HUNGER)
    s.path("M50 40 L50 24", stroke=OUTLINE, sw=4)
    s.path("M40 20 Q50 8 50 22 Q50 8 60 20 Q50 30 40 20 Z", fill=s.ball(GOLD), sw=3)


def bed_kind(s, kind):
    colours = {"rainbow": MOOD, "cloud": "#BFE6FF", "castle": GEM, "star": "#3E4A8C"}
    o.bed(s, colours[kind])
    if kind == "rainbow":
        for i, c in enumerate((RED, GOLD, GREEN, BLUE)):
            s.path("M%g 50 Q%g %g %g 50" % (34 + i * 6, 60, 10 + i * 6, 86 - i * 6), stroke=c, sw=4)
    elif kind == "cloud":
        for (x, y, r) in ((50, 46, 10), (64, 40, 13), (78, 46, 10)):
            s.circle(x, y, r, fill="#FFFFFF", sw=3)
    elif kind == "castle":
        s.path("M8 28 L8 18 L13 18 L13 23 L17 23 L17 18 L22 18 L22 23 L26 23 L26 28 Z",
               fill=s.ball(GEM), sw=2.5)
    else:
        for (x, y) in ((50, 60), (66, 66), (82, 58)):
            s.path(s.star_path(x, y, 6, 3), fill=GOLD, stroke=None)
        s.path("M28 22 A10 10 0 1 0 38 34 A8 8 0 1 1 28 22 Z", fill=GOLD, sw=2.5)


def badge(s, colour, draw):
    s.button_round(50, 48, 44, colour)
    o.put(s, draw, 20, 18, 60)


def task_title(name, words):
    s = Svg(380, 56)
    s.text(190, 40, words, 32, fill=OUTLINE, stroke="#FFFFFF", sw=6)
    frame(name, s)


def main():
    # gold and gems
    icon("icon_gold", lambda s: (o.floor_shadow(s), s.coin(50, 48, 36)))
    icon("icon_gem", lambda s: (o.floor_shadow(s), s.gem(50, 50, 38)))
    # care tools
    icon("icon_tool_tweezers", o.tweezers)
    # the alcohol and the band-aid are also laid on the dog's sore spots: no floor shadow
    icon("icon_tool_alcohol", o.alcohol, shadow=False)
    icon("icon_tool_bandaid", o.bandaid, shadow=False)
    icon("icon_wash_watercup", o.cup)
    icon("icon_wash_toothbrush", o.toothbrush)
    icon("icon_wash_electricbrush", o.toothbrush, True)
    # bath
    icon("icon_bath_sponge", o.sponge)
    icon("icon_bath_starsponge", o.sponge, True)
    icon("icon_bath_rubberduck", o.duck)
    icon("icon_bath_toyboat", o.boat)
    icon("icon_bath_windupfish", windup_fish)
    skin_icon("icon_bath_showercap", "scene_bath_showercap")
    skin_icon("icon_bath_frogcap", "scene_bath_frogcap")
    skin_icon("icon_bath_bubblecap", "scene_bath_bubblecap")
    icon("icon_bathe_group_1", o.sponge)
    icon("icon_bathe_group_2", o.duck)
    skin_icon("icon_bathe_group_3", "scene_bath_showercap")
    # bedroom
    for kind in ("rainbow", "cloud", "castle", "star"):
        icon("icon_bed_" + kind, bed_kind, kind)
    icon("icon_bedroom_group_3", bed_kind, "cloud")
    skin_icon("icon_bedroom_group_2", "woshi_maozi_01")
    skin_icon("icon_bedroom_group_1", "woshi_naizui_01", box=(22, 18, 56, 64))
    for n, kind in ((1, "blue"), (2, "moon"), (3, "bunny")):
        skin_icon("icon_sleepcap_" + kind, "woshi_maozi_%02d" % n)
    for n, kind in ((1, "pink"), (2, "bear"), (3, "gold")):
        skin_icon("icon_pacifier_" + kind, "woshi_naizui_%02d" % n, box=(22, 18, 56, 64))
    # fashion
    for n, kind in enumerate(("straw", "baseball", "party", "crown", "wizard", "pirate"), 1):
        skin_icon("icon_hat_" + kind, "dog_maozi_%02d" % n, crop=wardrobe.ICON_BOX["dog_maozi_%02d" % n])
    for n, kind in enumerate(("stripes", "raincoat", "sweater", "cape", "sailor", "tuxedo"), 1):
        skin_icon("icon_clothes_" + kind, "dog_yifu_%02d" % n)
    for n, kind in enumerate(("sneakers", "rainboots", "slippers", "golden"), 1):
        skin_icon("icon_shoes_" + kind, "dog_xiezi1_%02d" % n, "dog_xiezi1_%02d" % n,
                  boxes=SHOE_PAIR)
    skin_icon("icon_fashion_group_1", "dog_maozi_01", crop=wardrobe.ICON_BOX["dog_maozi_01"])
    skin_icon("icon_fashion_group_2", "dog_yifu_01")
    skin_icon("icon_fashion_group_3", "dog_xiezi1_01", "dog_xiezi1_01", boxes=SHOE_PAIR)
    # daily tasks: a picture on a round badge and a title
    tasks = [("feed", HUNGER, o.bowl, "Feed your puppy"),
             ("wash", HYGIENE, o.tub, "Keep your puppy clean"),
             ("toys", MOOD, o.ball, "Play with a toy"),
             ("sleep", GEM, o.moon_zzz, "Put your puppy to bed"),
             ("dressup", "#FF8FB8", o.shirt, "Dress up your puppy"),
             ("playgames", BLUE, o.gamepad, "Play a minigame"),
             ("treatment", RED, o.bandaid, "Treat a sore spot")]
    for kind, colour, draw, words in tasks:
        icon("task_icon_" + kind, badge, colour, draw)
        task_title("task_title_" + kind, words)


if __name__ == "__main__":
    os.makedirs(repo_path("assets", "sheets", SHEET), exist_ok=True)
    main()
