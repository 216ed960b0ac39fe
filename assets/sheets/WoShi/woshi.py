"""Bedroom props for Images/WoShi: the desk lamp (on and off) with its glow and wall
switch, the bedside table, the night window, pillow, folded blanket, rug, the
strength potion, the sleeping zzz and the slide-in shop panel pieces.

    python3 assets/sheets/WoShi/woshi.py
"""

import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from roomkit import (CREAM, CREAM_EDGE, GEM, GOLD, OUTLINE, STRENGTH, Svg, arrow_tab,  # noqa
                     clear, count_tag, dark, item_tile, light, lock_tag, price_tag, save,
                     side_panel, sparkle_star)

SHEET = "WoShi"
LILAC = "#C9B3F5"
NIGHT = "#2E2A5A"
WOOD = "#C98C66"


def lamp(on):
    s = Svg(170, 250)
    s.shadow_ellipse(85, 240, 58, 8, 0.18)
    if on:
        s.circle(85, 84, 84, fill=s.glow("#FFF2B0", 0.85), stroke=None)
    # base and stem
    s.path("M40 238 Q40 210 85 208 Q130 210 130 238 Z", fill=s.ball("#FFB3CC"), sw=4)
    s.rect(77, 120, 16, 94, 8, fill=s.ball("#FFE3EF"), sw=4)
    # pull cord
    s.path("M112 128 L112 168", stroke=OUTLINE, sw=3)
    s.circle(112, 174, 7, fill=s.ball(GOLD), sw=3)
    # dome shade
    shade = "#FFE58A" if on else "#B9AEDB"
    s.path("M18 132 Q20 40 85 36 Q150 40 152 132 Q85 148 18 132 Z",
           fill=s.ball(shade, 0.3, 0.25, 0.95), sw=4)
    s.path("M18 132 Q85 148 152 132", stroke=dark(shade, 0.18), sw=3)
    for x in (48, 85, 122):
        s.circle(x, 124 + (8 if x == 85 else 4), 6, fill=s.ball("#FFFFFF" if on else "#D9D2EE"),
                 sw=3)
    s.gloss("M40 100 Q44 62 76 52", width=7, alpha=0.75 if on else 0.45)
    s.circle(85, 30, 9, fill=s.ball("#FFB3CC"), sw=3.5)
    save(SHEET, "woshi_taideng_" + ("kai" if on else "guan"), s)


def glow():
    s = Svg(420, 420)
    s.circle(210, 210, 208, fill=s.glow("#FFE9A0", 0.7), stroke=None)
    s.circle(210, 210, 120, fill=s.glow("#FFF6D0", 0.6), stroke=None)
    save(SHEET, "woshi_dengguang", s)


def switch(on):
    s = Svg(84, 120)
    s.rect(6, 8, 72, 106, 18, fill="#000", stroke=None, extra='opacity="0.18"')
    s.rect(6, 4, 72, 106, 18, fill=s.ball("#FFF8EC"), sw=4)
    s.rect(26, 24, 32, 66, 14, fill=s.ball(CREAM_EDGE), sw=3.5)
    y = 30 if on else 54
    s.rect(30, y, 24, 30, 10, fill=s.ball("#FFD86B" if on else "#B9AEDB"), sw=3.5)
    s.gloss("M16 22 L16 60", width=4, alpha=0.7)
    save(SHEET, "woshi_kaiguan_" + ("kai" if on else "guan"), s)


def nightstand():
    s = Svg(220, 190)
    s.shadow_ellipse(110, 180, 96, 9, 0.18)
    for x in (26, 172):
        s.rect(x, 140, 22, 40, 8, fill=s.ball(dark("#F3D7B8", 0.15)), sw=4)
    s.rect(10, 30, 200, 120, 22, fill=s.ball("#F3D7B8", 0.3, 0.2, 1.0), sw=4)
    s.rect(4, 16, 212, 28, 14, fill=s.ball("#FFE8D0"), sw=4)
    for y in (56, 100):
        s.rect(28, y, 164, 36, 12, fill=s.ball("#FFD0E0"), sw=3.5)
        s.circle(110, y + 18, 7, fill=s.ball(GOLD), sw=3)
    s.gloss("M22 26 L120 26", width=5, alpha=0.8)
    save(SHEET, "woshi_chuangtougui", s)


def night_window():
    """Same size and frame as the window painted on the bedroom wall, at night."""
    s = Svg(264, 264)
    s.rect(6, 12, 252, 248, 26, fill="#000", stroke=None, extra='opacity="0.16"')
    s.rect(4, 4, 256, 256, 26, fill=s.ball("#FFF8EC"), sw=4)
    s.rect(20, 20, 224, 224, 14, fill=s.vgrad("#1E1A48", "#4A3F8A"), sw=4)
    s.path("M168 52 A35 35 0 1 0 193 112 A28 28 0 1 1 168 52 Z", fill=s.ball("#FFE074"), sw=3.5)
    for (x, y, r) in ((60, 60, 10), (96, 104, 7), (58, 150, 8), (200, 176, 9), (120, 200, 6)):
        sparkle_star(s, x, y, r)
    for (x, y) in ((110, 50), (140, 150), (210, 214), (40, 210), (84, 180)):
        s.circle(x, y, 2.5, fill="#FFFFFF", stroke=None, extra='opacity="0.85"')
    s.path("M132 20 L132 244 M20 132 L244 132", stroke="#FFF8EC", sw=10)
    s.path("M132 20 L132 244 M20 132 L244 132", stroke=CREAM_EDGE, sw=3, extra='opacity="0.8"')
    s.rect(20, 20, 224, 224, 14, fill="none", sw=4)
    s.gloss("M38 70 L70 38 M38 100 L100 38", width=5, alpha=0.35)
    save(SHEET, "woshi_chuanghu_ye", s)


def pillow():
    s = Svg(210, 120)
    s.shadow_ellipse(105, 108, 86, 8, 0.16)
    d = ("M30 24 Q105 8 180 24 Q200 28 196 46 Q190 64 196 82 Q200 100 180 100 "
         "Q105 114 30 100 Q10 100 14 82 Q20 64 14 46 Q10 26 30 24 Z")
    s.path(d, fill=s.ball("#FFFFFF", 0.3, 0.25, 0.9), sw=4)
    s.path("M44 44 Q105 36 166 44", stroke=LILAC, sw=3, extra='opacity="0.6"')
    for x in (70, 105, 140):
        s.circle(x, 70, 5, fill=LILAC, stroke=None, extra='opacity="0.55"')
    s.gloss("M30 44 Q40 32 70 30", width=6, alpha=0.8)
    save(SHEET, "woshi_zhentou", s)


def folded_blanket():
    s = Svg(220, 140)
    s.shadow_ellipse(110, 130, 96, 8, 0.16)
    for i, (c, y) in enumerate((("#B48CF2", 84), ("#FFB3CC", 52), ("#9FD8FF", 20))):
        s.rect(16, y, 188, 42, 20, fill=s.ball(c, 0.3, 0.2, 1.0), sw=4)
        s.path("M40 %g L180 %g" % (y + 30, y + 30), stroke="#FFFFFF", sw=3,
               extra='opacity="0.7" stroke-dasharray="2 10"')
        s.gloss("M34 %g L110 %g" % (y + 10, y + 10), width=4, alpha=0.6)
    save(SHEET, "woshi_beizi", s)


def rug():
    s = Svg(440, 130)
    s.ellipse(220, 70, 214, 56, fill="#000", stroke=None, extra='opacity="0.12"')
    s.ellipse(220, 64, 214, 56, fill=s.ball("#D8C4FF", 0.4, 0.3, 0.9), sw=4)
    s.ellipse(220, 64, 176, 40, fill="none", stroke="#FFFFFF", sw=5, extra='opacity="0.8"')
    s.ellipse(220, 64, 130, 26, fill="none", stroke="#B48CF2", sw=4, extra='opacity="0.6"')
    for (x, y) in ((220, 40), (120, 64), (320, 64), (220, 88)):
        sparkle_star(s, x, y, 9, "#FFF2B0")
    save(SHEET, "woshi_ditan", s)


def potion():
    s = Svg(130, 160)
    s.shadow_ellipse(65, 150, 44, 7, 0.18)
    s.circle(65, 96, 58, fill=s.glow("#E8FFC0", 0.6), stroke=None)
    # round flask
    s.path("M50 40 L80 40 L80 62 Q112 76 112 106 Q112 146 65 146 Q18 146 18 106 Q18 76 50 62 Z",
           fill=s.ball("#F4FFF0", 0.3, 0.25, 0.9), sw=4)
    s.path("M24 104 Q44 94 65 102 Q86 110 106 100 Q108 140 65 140 Q22 140 24 104 Z",
           fill=s.ball(STRENGTH), stroke=None)
    s.path("M50 40 L80 40 L80 62 Q112 76 112 106 Q112 146 65 146 Q18 146 18 106 Q18 76 50 62 Z",
           fill="none", sw=4)
    # lightning bolt of strength
    s.path("M70 96 L54 120 L66 120 L60 138 L80 112 L68 112 L74 96 Z", fill=s.ball(GOLD), sw=3)
    s.rect(44, 22, 42, 22, 8, fill=s.ball("#C98C66"), sw=4)
    s.gloss("M32 92 Q34 78 48 70", width=6, alpha=0.8)
    for (x, y, r) in ((92, 24, 7), (104, 10, 4.5)):
        s.circle(x, y, r, fill="#FFFFFF", stroke=STRENGTH, sw=2.5)
    save(SHEET, "woshi_tiliyaoshui", s)


def zzz():
    s = Svg(130, 130)
    for (x, y, k) in ((20, 84, 1.0), (62, 46, 0.8), (94, 16, 0.6)):
        d = "M%g %g l%g 0 l%g %g l%g 0" % (x, y, 30 * k, -30 * k, 30 * k, 30 * k)
        s.path(d, stroke=OUTLINE, sw=12 * k)
        s.path(d, stroke="#FFFFFF", sw=6 * k)
    save(SHEET, "woshi_zzz", s)


def moonlight():
    """Moonlight falling from the window onto the bed, laid over the dark room: a soft
    beam widening downwards and a pool where it lands (no outline: it is light)."""
    s = Svg(460, 440)
    gid = s._id("b")
    s.defs.append('<linearGradient id="%s" x1="0" y1="0" x2="0" y2="1">'
                  '<stop offset="0" stop-color="#E4EAFF" stop-opacity="0.30"/>'
                  '<stop offset="0.7" stop-color="#E4EAFF" stop-opacity="0.16"/>'
                  '<stop offset="1" stop-color="#E4EAFF" stop-opacity="0"/></linearGradient>' % gid)
    fid = s._id("f")
    s.defs.append('<filter id="%s" x="-0.2" y="-0.2" width="1.4" height="1.4">'
                  '<feGaussianBlur stdDeviation="10"/></filter>' % fid)
    s.path("M140 6 L320 6 L430 370 Q230 404 30 370 Z", fill="url(#%s)" % gid, stroke=None,
           extra='filter="url(#%s)"' % fid)
    s.ellipse(230, 330, 220, 100, fill=s.glow("#EEF2FF", 0.42), stroke=None)
    save(SHEET, "woshi_yueguang", s)


def twinkle():
    """A small twinkling star for the dark room."""
    s = Svg(48, 48)
    s.path(s.star_path(24, 24, 20, 10), fill=s.ball("#FFE074"), sw=3)
    s.circle(18, 18, 3, fill="#FFFFFF", stroke=None, extra='opacity="0.8"')
    save(SHEET, "woshi_xingxing", s)


def main():
    clear(SHEET, "woshi_")
    lamp(True)
    lamp(False)
    glow()
    switch(True)
    switch(False)
    nightstand()
    night_window()
    pillow()
    folded_blanket()
    rug()
    potion()
    zzz()
    moonlight()
    twinkle()
    side_panel(SHEET, "woshi", "#D8C4FF")
    arrow_tab(SHEET, "woshi", "#B48CF2")
    item_tile(SHEET, "woshi", "#E9DDFF")
    count_tag(SHEET, "woshi", "#B48CF2")
    price_tag(SHEET, "woshi")
    lock_tag(SHEET, "woshi")


if __name__ == "__main__":
    main()
