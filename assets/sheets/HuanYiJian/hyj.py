"""Dressing-room props for Images/HuanYiJian: the open wardrobe, standing mirror, shoe
shelf, the round stage the puppy stands on, its spotlight, a sparkle for a new outfit and
the item list pieces (tile, shelf strip, price and lock tags). The group tiles use the
game's common tile backdrops; the garland is painted on the room's background.

    python3 assets/sheets/HuanYiJian/hyj.py
"""

import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "WoShi"))
from roomkit import (BLUE, CREAM, GEM, GOLD, GREEN, MOOD, OUTLINE, RED, Svg,  # noqa: E402,F401
                     count_tag, dark, item_tile, light, list_strip, lock_tag, price_tag, save,
                     sparkle_star)
import roomkit  # noqa: E402

SHEET = "HuanYiJian"
PINK = "#FFB3CC"
ROSE = "#FF8FB8"
WOODP = "#F6D2DE"


def hanger(s, x, y, k=1.0, colour=GOLD):
    """A hanger with its hook at (x, y)."""
    s.raw('<g transform="translate(%g %g) scale(%g)">' % (x, y, k))
    s.path("M0 18 Q0 0 10 2 Q18 4 14 12", stroke=OUTLINE, sw=5)
    s.path("M0 18 L-52 48 Q-58 54 -50 54 L50 54 Q58 54 52 48 Z", fill=s.ball(colour), sw=4)
    s.path("M-40 48 L40 48", stroke=dark(colour, 0.2), sw=3)
    s.raw("</g>")


def shirt(s, x, y, w, colour, kind=0):
    """A little shirt hanging from a hanger at (x, y)."""
    h = w * 1.05
    s.raw('<g transform="translate(%g %g)">' % (x, y))
    d = ("M%g 14 L%g 30 L%g 54 L%g 48 L%g %g L%g %g L%g 48 L%g 54 L%g 30 L%g 14 Q0 30 %g 14 Z"
         % (-w * 0.22, -w * 0.5, -w * 0.42, -w * 0.3, -w * 0.3, h, w * 0.3, h, w * 0.3,
            w * 0.42, w * 0.5, w * 0.22, -w * 0.22))
    s.path(d, fill=s.ball(colour, 0.3, 0.2, 1.0), sw=4)
    if kind == 1:
        for yy in range(34, int(h) - 4, 16):
            s.path("M%g %g L%g %g" % (-w * 0.28, yy, w * 0.28, yy), stroke="#FFFFFF", sw=6,
                   extra='opacity="0.85"')
        s.path(d, fill="none", sw=4)
    elif kind == 2:
        s.path(s.star_path(0, h * 0.55, w * 0.16, w * 0.08), fill=s.ball(GOLD), sw=3)
    elif kind == 3:
        for (px, py) in ((-w * 0.12, h * 0.45), (w * 0.12, h * 0.7), (w * 0.1, h * 0.38)):
            s.circle(px, py, 4, fill="#FFFFFF", stroke=None, extra='opacity="0.85"')
    s.path("M%g 14 Q0 30 %g 14" % (-w * 0.22, w * 0.22), stroke=OUTLINE, sw=4)
    s.raw("</g>")
    hanger(s, x, y - 8, w / 110.0)


def wardrobe():
    s = Svg(340, 480)
    s.shadow_ellipse(170, 470, 150, 10, 0.18)
    for x in (40, 280):
        s.rect(x, 430, 24, 40, 8, fill=s.ball(dark(WOODP, 0.2)), sw=4)
    # crown top
    s.path("M30 70 Q170 -6 310 70 Z", fill=s.ball(ROSE), sw=4)
    s.circle(170, 28, 12, fill=s.ball(GOLD), sw=3.5)
    # body and inside
    s.rect(20, 64, 300, 376, 26, fill=s.ball(WOODP, 0.3, 0.2, 1.0), sw=4)
    s.rect(44, 88, 252, 300, 14, fill=s.vgrad("#FFF0F6", "#FFD6E6"), sw=4)
    s.path("M52 122 L288 122", stroke=OUTLINE, sw=12)
    s.path("M52 122 L288 122", stroke=GOLD, sw=6)
    for (x, c, k) in ((94, BLUE, 1), (170, "#FFE074", 2), (246, GREEN, 3)):
        shirt(s, x, 134, 84, c, k)
    # drawer
    s.rect(44, 396, 252, 36, 12, fill=s.ball(PINK), sw=4)
    s.circle(170, 414, 7, fill=s.ball(GOLD), sw=3)
    # shelf with folded clothes and a hat box
    s.path("M46 372 L294 372", stroke=OUTLINE, sw=12)
    s.path("M46 372 L294 372", stroke=PINK, sw=6)
    for i, c in enumerate((MOOD, "#9FD8FF", "#FFE074")):
        s.rect(62, 344 - i * 20, 96, 22, 9, fill=s.ball(c, 0.3, 0.2, 1.0), sw=3.5)
        s.path("M74 %g L146 %g" % (355 - i * 20, 355 - i * 20), stroke="#FFFFFF", sw=2.5,
               extra='opacity="0.7" stroke-dasharray="2 8"')
    s.rect(186, 306, 90, 60, 12, fill=s.ball(GEM, 0.3, 0.2, 1.0), sw=4)
    s.rect(180, 296, 102, 22, 10, fill=s.ball(light(GEM, 0.3)), sw=4)
    s.path("M231 306 L231 366", stroke=GOLD, sw=6)
    s.path("M214 298 Q231 278 248 298", stroke=GOLD, sw=5)
    s.gloss("M34 90 L34 300", width=6, alpha=0.7)
    for (x, y) in ((30, 60), (312, 66)):
        sparkle_star(s, x, y, 10)
    save(SHEET, "hyj_yigui", s)


def mirror():
    s = Svg(230, 440)
    s.shadow_ellipse(115, 430, 90, 9, 0.18)
    for (x0, x1) in ((60, 40), (170, 190)):
        s.path("M%g 340 L%g 428" % (x0, x1), stroke=OUTLINE, sw=16)
        s.path("M%g 340 L%g 428" % (x0, x1), stroke=GOLD, sw=8)
    s.ellipse(115, 190, 100, 170, fill=s.ball(GOLD), sw=4)
    s.ellipse(115, 190, 80, 150, fill=s.vgrad("#FFFFFF", "#FFD6E6"), sw=4)
    s.path("M70 160 L120 80 M76 210 L146 96", stroke="#FFFFFF", sw=10, extra='opacity="0.8"')
    s.path("M115 20 q-14 -14 0 -14 q14 0 0 14 Z", fill=s.ball(ROSE), sw=3)
    for (x, y, r) in ((36, 90, 10), (196, 280, 9), (180, 70, 7)):
        sparkle_star(s, x, y, r)
    save(SHEET, "hyj_jingzi", s)


def shoe(s, x, y, colour, k=1.0):
    s.raw('<g transform="translate(%g %g) scale(%g)">' % (x, y, k))
    s.path("M0 0 L0 -26 Q0 -34 10 -34 L22 -34 Q28 -20 44 -16 Q62 -12 62 0 Z",
           fill=s.ball(colour), sw=4)
    s.rect(-2, -4, 66, 10, 5, fill="#FFFFFF", sw=3.5)
    s.raw("</g>")


def shoe_shelf():
    s = Svg(260, 190)
    s.shadow_ellipse(130, 182, 116, 7, 0.16)
    s.rect(10, 20, 240, 160, 20, fill=s.ball(WOODP, 0.3, 0.2, 1.0), sw=4)
    for y in (92, 168):
        s.rect(22, y - 8, 216, 12, 6, fill=s.ball(PINK), sw=3.5)
    shoe(s, 34, 82, RED, 0.9)
    shoe(s, 96, 82, RED, 0.9)
    shoe(s, 150, 82, "#FFE074", 0.9)
    shoe(s, 34, 158, BLUE, 0.9)
    shoe(s, 96, 158, BLUE, 0.9)
    shoe(s, 156, 158, "#FFFFFF", 0.9)
    s.gloss("M24 34 L120 34", width=5, alpha=0.7)
    save(SHEET, "hyj_xiejia", s)


def stage():
    s = Svg(440, 140)
    s.ellipse(220, 84, 212, 50, fill=s.ball(ROSE, 0.3, 0.2, 1.0), sw=4)
    s.rect(8, 60, 424, 26, 0, fill=s.ball(ROSE, 0.3, 0.2, 1.0), stroke=None)
    s.path("M8 60 L8 86 M432 60 L432 86", sw=4)
    s.path("M8 86 A212 50 0 0 0 432 86", fill="none", sw=4)
    s.ellipse(220, 60, 212, 50, fill=s.ball("#FFD6E6", 0.4, 0.3, 0.9), sw=4)
    s.ellipse(220, 60, 172, 36, fill="none", stroke=GOLD, sw=5)
    for (x, y) in ((70, 100), (150, 116), (220, 120), (290, 116), (370, 100)):
        sparkle_star(s, x, y, 9)
    s.gloss("M60 44 Q120 22 200 18", width=6, alpha=0.8)
    save(SHEET, "hyj_wutai", s)


def spotlight():
    s = Svg(420, 520)
    s.path("M150 0 L270 0 L410 500 Q210 540 10 500 Z", fill=s.vgrad("#FFFFFF", "#FFFFFF", [
        (0, "#FFFFFF"), (1, "#FFF3F8")]), stroke=None, extra='opacity="0.45"')
    s.ellipse(210, 496, 200, 22, fill=s.glow("#FFFFFF", 0.8), stroke=None)
    save(SHEET, "hyj_dengguang", s)


def sparkle():
    s = Svg(100, 100)
    s.path(s.star_path(50, 50, 44, 12, 4), fill=s.ball("#FFF2B0"), sw=3.5)
    sparkle_star(s, 82, 20, 10)
    sparkle_star(s, 18, 80, 8, MOOD)
    save(SHEET, "hyj_shanguang", s)


def main():
    roomkit.clear(SHEET, "hyj_")
    wardrobe()
    mirror()
    shoe_shelf()
    stage()
    spotlight()
    sparkle()
    item_tile(SHEET, "hyj", "#FFE3EF")
    list_strip(SHEET, "hyj", "#FFC9DA", w=620, h=210)
    price_tag(SHEET, "hyj")
    lock_tag(SHEET, "hyj")


if __name__ == "__main__":
    main()
