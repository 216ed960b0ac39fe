"""The four bedroom beds, each in three layers that share one 560 x 440 canvas.

    ui_<bed>chuang_01  headboard ("@Image_CT", behind the dog)
    ui_<bed>chuang_02  blanket ("@Image_BZ", in front of the sleeping dog)
    ui_<bed>chuang_03  mattress, pillow and frame ("@Image_CD", behind the dog)

Put the three images at the same point and they line up (the packer keeps the
trimmed margins as frame offsets). Rainbow and cloud go to Images/WoShiChuang1,
castle and starry night to Images/WoShiChuang2.

    python3 assets/sheets/WoShiChuang1/beds.py
"""

import math
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "WoShi"))
from roomkit import (GOLD, OUTLINE, Svg, bubble, clear, dark, light, puffy,  # noqa: E402,F401
                     save, sparkle_star)

W, H = 560, 440
WOOD = "#C98C66"


def clip(s, d):
    cid = s._id("c")
    s.defs.append('<clipPath id="%s"><path d="%s"/></clipPath>' % (cid, d))
    return 'clip-path="url(#%s)"' % cid


def cloud_row(cx, cy, w, h):
    """Circles of a small cloud centred at (cx, cy)."""
    return [(cx - w * 0.3, cy + h * 0.1, h * 0.42), (cx, cy - h * 0.12, h * 0.55),
            (cx + w * 0.3, cy + h * 0.08, h * 0.45), (cx - w * 0.12, cy + h * 0.2, h * 0.4),
            (cx + w * 0.14, cy + h * 0.22, h * 0.4)]


# ------------------------------------------------------------------ common parts
def base(s, frame, mattress, pillow, trim=None):
    """Frame box with legs, the mattress on it and the pillow at the head."""
    s.shadow_ellipse(280, 424, 262, 14, 0.16)
    for x in (44, 480):
        s.rect(x, 360, 36, 66, 14, fill=s.ball(dark(frame, 0.1)), sw=4)
    s.rect(22, 262, 516, 128, 30, fill=s.ball(frame, 0.3, 0.2, 1.0), sw=4)
    s.gloss("M50 282 L300 282", width=6, alpha=0.45)
    if trim:
        trim(s)
    s.rect(34, 212, 492, 80, 34, fill=s.vgrad(light(mattress, 0.6), mattress), sw=4)
    s.gloss("M64 230 L260 230", width=6, alpha=0.7)
    # pillow: a soft cushion with pinched corners
    d = ("M188 146 Q280 130 372 146 Q392 148 388 166 Q384 184 390 202 Q392 220 372 222 "
         "Q280 236 188 222 Q168 220 170 202 Q176 184 172 166 Q168 148 188 146 Z")
    s.path(d, fill=s.ball(pillow, 0.3, 0.25, 0.9), sw=4)
    s.path("M212 166 Q280 158 348 166", stroke=dark(pillow, 0.12), sw=3, extra='opacity="0.6"')
    s.gloss("M198 166 Q210 154 240 152", width=5, alpha=0.8)


def _scallops(x0, x1, y, n, depth):
    """Round bumps hanging down from y, right to left."""
    step = (x1 - x0) / n
    d = ""
    for i in range(n):
        xa = x1 - i * step
        d += " C%g %g %g %g %g %g" % (xa - step * 0.1, y + depth, xa - step * 0.9, y + depth,
                                      xa - step, y)
    return d


BLANKET = ("M36 250 Q36 236 52 236 L508 236 Q524 236 524 250 L528 340"
           + _scallops(32, 528, 340, 10, 26) + " Z")


def blanket(s, colour, pattern, cuff="#FFFFFF", hem=None):
    s.path(BLANKET, fill="#000", stroke=None, extra='opacity="0.16" transform="translate(0 6)"')
    s.path(BLANKET, fill=s.ball(colour, 0.3, 0.2, 1.0), sw=4)
    s.raw('<g %s>' % clip(s, BLANKET))
    pattern(s)
    s.raw("</g>")
    if hem:
        s.path("M44 330 L516 330", stroke=hem, sw=6, extra='opacity="0.9" stroke-dasharray="2 14"')
    s.path(BLANKET, fill="none", sw=4)
    # folded top edge
    s.rect(28, 228, 504, 44, 22, fill=s.vgrad("#FFFFFF", light(cuff, 0.2)) if cuff else None,
           sw=4)
    s.gloss("M52 242 L300 242", width=5, alpha=0.8)


# ------------------------------------------------------------------ rainbow
RAINBOW = ["#FF8A8A", "#FFB066", "#FFE074", "#A6E08A", "#7CC8F6", "#B79CF2"]


def rainbow_head(s):
    for x in (30, 480):
        s.rect(x, 110, 50, 220, 22, fill=s.ball("#FFD3E2"), sw=4)
        s.circle(x + 25, 104, 26, fill=s.ball("#FF9EC0"), sw=4)
        s.gloss("M%g 132 L%g 300" % (x + 14, x + 14), width=5, alpha=0.6)
    cx, cy = 280, 214
    outer, band = 196, 20
    for i, c in enumerate(RAINBOW):
        r = outer - i * band - band / 2
        s.raw('<path d="M%g %g A%g %g 0 0 1 %g %g" fill="none" stroke="%s" stroke-width="%g"/>'
              % (cx - r, cy, r, r, cx + r, cy, c, band))
    inner = outer - band * len(RAINBOW)
    s.path("M%g %g A%g %g 0 0 1 %g %g L%g %g A%g %g 0 0 0 %g %g Z"
           % (cx - outer, cy, outer, outer, cx + outer, cy, cx + inner, cy, inner, inner,
              cx - inner, cy), sw=4)
    s.gloss("M%g %g A%g %g 0 0 1 %g %g" % (cx - 184, cy - 20, 184, 184, cx - 80, cy - 166),
            width=6, alpha=0.5)
    for c in (cloud_row(cx - 178, 200, 110, 56), cloud_row(cx + 178, 200, 110, 56)):
        puffy(s, c, "#FFFFFF")


def rainbow_trim(s):
    for i, x in enumerate(range(110, 470, 60)):
        s.circle(x, 374, 10, fill=s.ball(RAINBOW[i % 6]), sw=3)


def rainbow_blanket(s):
    def pattern(s):
        for i, c in enumerate(RAINBOW):
            s.rect(0, 268 + i * 15, W, 15, 0, fill=light(c, 0.3), stroke=None)
        s.rect(0, 260, W, 120, 0, fill=s.glow("#FFFFFF", 0.35), stroke=None)
        for x in range(78, 520, 100):
            heart(s, x, 312, 12, "#FFFFFF", 0.85)
    blanket(s, "#FFC9DA", pattern, hem="#FFFFFF")


def heart(s, cx, cy, r, colour, alpha=1.0):
    d = ("M%g %g C%g %g %g %g %g %g C%g %g %g %g %g %g Z"
         % (cx, cy + r, cx - r * 1.6, cy, cx - r * 0.8, cy - r * 1.3, cx, cy - r * 0.45,
            cx + r * 0.8, cy - r * 1.3, cx + r * 1.6, cy, cx, cy + r))
    s.path(d, fill=colour, stroke=None, extra='opacity="%g"' % alpha)


# ------------------------------------------------------------------ cloud
SKYBLUE = "#9FD8FF"


def cloud_head(s):
    circles = [(92, 238, 74), (170, 168, 86), (280, 128, 104), (390, 168, 86), (468, 238, 74),
               (140, 270, 70), (280, 250, 96), (420, 270, 70)]
    puffy(s, circles, "#F4FBFF")
    for (x, y, r) in ((180, 150, 16), (300, 102, 22), (400, 156, 14)):
        s.gloss("M%g %g A%g %g 0 0 1 %g %g" % (x - r, y + r * 0.3, r, r, x, y - r), width=6,
                alpha=0.8)
    for (x, y, r) in ((120, 200, 12), (444, 196, 10), (282, 190, 8)):
        sparkle_star(s, x, y, r, "#FFE074")


def cloud_trim(s):
    for x in range(80, 500, 70):
        puffy(s, [(x - 9, 378, 9), (x + 4, 374, 12), (x + 17, 378, 9)], "#FFFFFF", sw=3)


def cloud_blanket(s):
    def pattern(s):
        for (x, y) in ((96, 296), (236, 322), (382, 294), (480, 324)):
            puffy(s, cloud_row(x, y, 70, 32), "#FFFFFF", sw=2.5)
        for (x, y) in ((150, 284), (320, 292), (470, 284), (60, 336)):
            s.circle(x, y, 5, fill="#FFFFFF", stroke=None, extra='opacity="0.8"')
    blanket(s, SKYBLUE, pattern, hem="#FFFFFF")


# ------------------------------------------------------------------ castle
WALL = "#E2D2FF"
ROOF = "#FF8FB8"


def tower(s, x0, x1, top, bottom, roof_h):
    w = x1 - x0
    s.rect(x0, top, w, bottom - top, 10, fill=s.ball(WALL, 0.3, 0.2, 1.0), sw=4)
    s.gloss("M%g %g L%g %g" % (x0 + 12, top + 18, x0 + 12, bottom - 20), width=5, alpha=0.6)
    s.path("M%g %g L%g %g L%g %g Z" % (x0 - 14, top + 4, (x0 + x1) / 2, top - roof_h, x1 + 14,
                                       top + 4), fill=s.ball(ROOF), sw=4)
    px, py = (x0 + x1) / 2, top - roof_h
    s.path("M%g %g L%g %g" % (px, py, px, py - 34), sw=4)
    s.path("M%g %g L%g %g L%g %g Z" % (px + 2, py - 34, px + 30, py - 26, px + 2, py - 18),
           fill=s.ball(GOLD), sw=3)
    # arched window with a heart
    wx = (x0 + x1) / 2
    wy = top + 18
    s.path("M%g %g L%g %g A14 14 0 0 1 %g %g L%g %g Z" % (wx - 14, wy + 30, wx - 14, wy,
                                                         wx + 14, wy, wx + 14, wy + 30),
           fill=s.ball("#7E6BC9"), sw=3.5)
    heart(s, wx, wy + 10, 6, "#FFE074")


def castle_head(s):
    # wall with battlements between the towers
    d = "M110 330 L110 166"
    x = 110
    while x < 450:
        d += " L%g 166 L%g 146 L%g 146 L%g 166" % (x + 12, x + 12, x + 36, x + 36)
        x += 48
    d += " L450 166 L450 330 Z"
    s.path(d, fill=s.ball(WALL, 0.3, 0.2, 1.0), sw=4)
    for yy in (196, 236):
        s.path("M124 %g L436 %g" % (yy, yy), stroke=dark(WALL, 0.12), sw=3)
    tower(s, 30, 120, 122, 330, 60)
    tower(s, 440, 530, 122, 330, 60)
    tower(s, 214, 346, 96, 330, 58)


def castle_trim(s):
    for x in range(70, 500, 56):
        s.path("M%g 374 L%g 362 L%g 374 L%g 386 Z" % (x - 14, x, x + 14, x), fill=s.ball(GOLD),
               sw=3)


def castle_blanket(s):
    def pattern(s):
        for row, y in enumerate(range(286, 380, 30)):
            for x in range(-20 + (row % 2) * 34, W + 40, 68):
                s.path("M%g %g L%g %g L%g %g L%g %g Z" % (x, y - 14, x + 14, y, x, y + 14,
                                                          x - 14, y),
                       fill="#FFFFFF", stroke=None, extra='opacity="0.22"')
        # a little crown in the middle
        s.path("M244 336 L238 298 L262 316 L280 290 L298 316 L322 298 L316 336 Z",
               fill=s.ball(GOLD), sw=3.5)
        for x in (238, 280, 322):
            s.circle(x, 296 if x != 280 else 288, 5, fill=s.ball("#FF8FB8"), sw=2.5)
    blanket(s, "#B48CF2", pattern, hem=GOLD)


# ------------------------------------------------------------------ starry night
NAVY = "#3B3F86"


def star_head(s):
    d = "M40 330 L40 170 Q280 -30 520 170 L520 330 Z"
    s.path(d, fill=s.ball("#5057A8", 0.3, 0.2, 1.0), sw=4)
    s.path("M62 318 L62 182 Q280 6 498 182 L498 318 Z", fill="none", stroke="#8E95E0", sw=4,
           extra='opacity="0.7"')
    # crescent moon
    s.path("M136 96 A46 46 0 1 0 169 175 A37 37 0 1 1 136 96 Z", fill=s.ball("#FFE074"), sw=4)
    for (x, y, r) in ((104, 194, 12), (262, 92, 12), (410, 122, 15), (466, 196, 11),
                      (330, 100, 8), (214, 196, 9), (396, 194, 9)):
        sparkle_star(s, x, y, r)
    for (x, y) in ((130, 150), (300, 120), (440, 160), (96, 230)):
        s.circle(x, y, 3, fill="#FFFFFF", stroke=None, extra='opacity="0.8"')
    for x in (40, 520):
        s.path(s.star_path(x, 156, 30, 15), fill=s.ball(GOLD), sw=4)


def star_trim(s):
    for i, x in enumerate(range(80, 500, 62)):
        sparkle_star(s, x, 368 + (i % 2) * 8, 10)


def star_blanket(s):
    def pattern(s):
        for (x, y, r) in ((80, 296, 14), (180, 326, 10), (260, 292, 12), (350, 330, 14),
                          (440, 300, 11), (510, 334, 9), (120, 340, 8), (300, 344, 8)):
            sparkle_star(s, x, y, r)
        for (x, y) in ((140, 284), (220, 312), (400, 318), (480, 282), (50, 326)):
            s.circle(x, y, 3, fill="#FFFFFF", stroke=None, extra='opacity="0.8"')
        s.path("M392 276 A14 14 0 1 0 404 300 A11 11 0 1 1 392 276 Z", fill=s.ball("#FFE074"),
               sw=3)
    blanket(s, NAVY, pattern, cuff="#E6E8FF", hem="#8E95E0")


BEDS = {
    # name: sheet, headboard, frame colour, mattress, pillow, trim, blanket
    "caihong": ("WoShiChuang1", rainbow_head, "#FFB3CC", "#FFF4F8", "#FFFFFF", rainbow_trim,
                rainbow_blanket),
    "yunduo": ("WoShiChuang1", cloud_head, "#7CC0F0", "#F4FBFF", "#FFFFFF", cloud_trim,
               cloud_blanket),
    "chengbao": ("WoShiChuang2", castle_head, "#C9A8F8", "#FFF4FB", "#FFD6E6", castle_trim,
                 castle_blanket),
    "xingxing": ("WoShiChuang2", star_head, "#7C84D6", "#E6E8FF", "#FFF6D6", star_trim,
                 star_blanket),
}


def main():
    clear("WoShiChuang1", "ui_")
    clear("WoShiChuang2", "ui_")
    for name, (sheet, head, frame, mattress, pillow, trim, cover) in BEDS.items():
        stem = "ui_%schuang_0" % name
        s = Svg(W, H)
        head(s)
        save(sheet, stem + "1", s)
        s = Svg(W, H)
        cover(s)
        save(sheet, stem + "2", s)
        s = Svg(W, H)
        base(s, frame, mattress, pillow, trim)
        save(sheet, stem + "3", s)


if __name__ == "__main__":
    main()
