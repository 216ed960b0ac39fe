"""Bathroom props for Images/WeiShengJian, for the four views of the room:

- entrance: the little bathtub, the sink and mirror, the left/right arrows, towel,
  plant, bath mat;
- bath: the big tub in two layers on one 620 x 420 canvas (back, then the dog, then
  front), the shower head and its water, foam patches, bubbles, soap, dirt spot;
- washing: the teeth spot, toothpaste, the tooth mug, and the two brushes as held
  over the dog (upright, head at the top, so the head sits at 80 % of the height);
- toilet: the toilet, the paper roll, the door frame, a newspaper and the flush swirl;
- the slide-in item panel and its tiles and tags.

The cup and the bath items seen in the room (scene_wash_watercup, scene_bath_*) are
drawn by assets/artgen/make_room_items.py from the same little objects as their icons.

    python3 assets/sheets/WeiShengJian/wsj.py
"""

import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "WoShi"))
from roomkit import (BLUE, CREAM, GOLD, GREEN, HYGIENE, MOOD, OUTLINE, Svg,  # noqa: E402,F401
                     arrow_tab, bubble, count_tag, dark, item_tile, light, lock_tag, price_tag,
                     puffy, save, side_panel, sparkle_star)
import roomkit  # noqa: E402

SHEET = "WeiShengJian"
AQUA = "#8FDCEA"
WATER = "#7FD3E8"
PORCELAIN = "#FFFFFF"
TUB = "#FFFFFF"
TUB_BAND = "#7FD3E8"


def new(w, h):
    return Svg(w, h)


# ------------------------------------------------------------------ big tub (bath view)
TW, TH = 620, 420
RIM_Y, RIM_RX, RIM_RY = 170, 292, 62


def tub_back(s):
    """Rim, inside and water: drawn behind the dog."""
    cx = TW / 2
    # faucet on the left of the rim
    s.path("M64 150 L64 96 Q64 70 92 70 L128 70 Q146 70 146 88 L146 100", stroke=OUTLINE,
           sw=26)
    s.path("M64 150 L64 96 Q64 70 92 70 L128 70 Q146 70 146 88 L146 100", stroke=GOLD, sw=17)
    s.gloss("M58 132 L58 98", width=4, alpha=0.6)
    s.rect(130, 96, 32, 18, 8, fill=s.ball(GOLD), sw=4)
    s.ellipse(cx, RIM_Y, RIM_RX, RIM_RY, fill=s.ball(TUB, 0.3, 0.2, 1.0), sw=4)
    s.ellipse(cx, RIM_Y + 4, RIM_RX - 26, RIM_RY - 18, fill=s.vgrad("#B9EAF3", WATER), sw=4)
    # water lines and a few bubbles on the water
    s.path("M%g %g Q%g %g %g %g" % (cx - 170, RIM_Y + 8, cx - 120, RIM_Y - 2, cx - 70,
                                    RIM_Y + 8), stroke="#FFFFFF", sw=4, extra='opacity="0.7"')
    s.path("M%g %g Q%g %g %g %g" % (cx + 60, RIM_Y + 16, cx + 110, RIM_Y + 6, cx + 160,
                                    RIM_Y + 16), stroke="#FFFFFF", sw=4, extra='opacity="0.7"')
    s.gloss("M%g %g Q%g %g %g %g" % (cx - 250, RIM_Y - 10, cx - 200, RIM_Y - 48, cx - 90,
                                     RIM_Y - 56), width=6, alpha=0.8)


def tub_front(s):
    """Tub front, feet and foam along the rim: drawn in front of the dog."""
    cx = TW / 2
    for x in (90, 530):
        s.path("M%g 372 Q%g 410 %g 412 Q%g 410 %g 372 Z" % (x - 24, x - 20, x, x + 20, x + 24),
               fill=s.ball(GOLD), sw=4)
    body = ("M%g %g A%g %g 0 0 0 %g %g L%g %g Q%g %g %g %g L%g %g Q%g %g %g %g Z"
            % (cx - RIM_RX, RIM_Y, RIM_RX, RIM_RY, cx + RIM_RX, RIM_Y, cx + RIM_RX - 6, 300,
               cx + RIM_RX - 14, 384, cx + RIM_RX - 90, 384, cx - RIM_RX + 90, 384,
               cx - RIM_RX + 14, 384, cx - RIM_RX + 6, 300))
    s.path(body, fill=s.ball(TUB, 0.3, 0.2, 1.0), sw=4)
    cid = s._id("c")
    s.defs.append('<clipPath id="%s"><path d="%s"/></clipPath>' % (cid, body))
    s.raw('<g clip-path="url(#%s)">' % cid)
    s.path("M%g 300 Q%g 330 %g 300" % (cx - RIM_RX - 20, cx, cx + RIM_RX + 20), fill="none",
           stroke=TUB_BAND, sw=16)
    s.path("M%g 300 Q%g 330 %g 300" % (cx - RIM_RX + 8, cx, cx + RIM_RX - 8), fill="none",
           stroke="#FFFFFF", sw=3, extra='opacity="0.8" stroke-dasharray="2 16"')
    s.raw("</g>")
    s.path(body, fill="none", sw=4)
    s.gloss("M%g %g Q%g %g %g %g" % (cx - RIM_RX + 30, 250, cx - RIM_RX + 40, 320,
                                     cx - RIM_RX + 80, 350), width=7, alpha=0.8)
    # foam over the front rim
    foam = []
    for i, x in enumerate(range(int(cx - 230), int(cx + 240), 46)):
        y = RIM_Y + RIM_RY * 0.86 - (8 if i % 2 else 0)
        foam.append((x, y, 26 + (i % 3) * 4))
    puffy(s, foam, "#FFFFFF", sw=3.5)
    for (x, y, r) in ((cx - 160, RIM_Y + 18, 12), (cx + 120, RIM_Y + 26, 10),
                      (cx + 30, RIM_Y + 36, 8)):
        bubble(s, x, y - 30, r)


def big_tub():
    s = new(TW, TH)
    tub_back(s)
    save(SHEET, "wsj_yugang_hou", s)
    s = new(TW, TH)
    tub_front(s)
    save(SHEET, "wsj_yugang_qian", s)


def small_tub():
    """The tub on the entrance view (the way into the bath): both layers, smaller."""
    s = new(340, 250)
    s.shadow_ellipse(170, 238, 150, 10, 0.16)
    s.group("translate(0 4) scale(0.55)", lambda t: (tub_back(t), tub_front(t)))
    for (x, y, r) in ((110, 44, 16), (160, 26, 11), (220, 40, 14), (250, 18, 8)):
        bubble(s, x, y, r)
    save(SHEET, "wsj_yugang_xiao", s)


# ------------------------------------------------------------------ shower
def shower():
    """The hand shower ("@Image_LinShui"): handle at the top, head facing down."""
    s = new(170, 240)
    s.rect(68, 8, 34, 120, 16, fill=s.ball("#E8F8FB"), sw=4)
    for y in (40, 64, 88):
        s.path("M74 %g L96 %g" % (y, y), stroke=AQUA, sw=4)
    s.path("M85 124 L85 150", stroke=OUTLINE, sw=22)
    s.path("M85 124 L85 150", stroke=GOLD, sw=14)
    s.path("M14 200 Q14 150 85 146 Q156 150 156 200 Z", fill=s.ball(AQUA, 0.3, 0.2, 1.0), sw=4)
    s.ellipse(85, 204, 74, 20, fill=s.ball("#E8F8FB"), sw=4)
    for (x, y) in ((55, 200), (85, 198), (115, 200), (70, 210), (100, 210), (42, 207),
                   (128, 207), (85, 216)):
        s.circle(x, y, 3.5, fill=dark(AQUA, 0.2), stroke=None)
    s.gloss("M34 182 Q40 162 66 156", width=6, alpha=0.8)
    s.gloss("M76 22 L76 60", width=4, alpha=0.7)
    save(SHEET, "wsj_linyu", s)


def water_stream():
    """Falling water under the shower head, 120 wide and 250 tall like the rinse area."""
    s = new(124, 254)
    for i, x in enumerate((14, 34, 52, 70, 88, 108)):
        s.path("M%g 4 L%g 240" % (62 + (x - 62) * 0.55, x), stroke=s.vgrad("#DDF6FB", "#9FE3F0"),
               sw=8, extra='opacity="0.75"')
    for (x, y, r) in ((20, 200, 7), (56, 226, 8), (98, 210, 7), (40, 150, 5), (84, 120, 5)):
        s.path("M%g %g Q%g %g %g %g A%g %g 0 1 1 %g %g Q%g %g %g %g Z"
               % (x, y - r * 2, x + r * 0.2, y - r, x + r, y, r, r, x - r, y, x - r * 0.2, y - r,
                  x, y - r * 2), fill=s.ball("#BFEFFF"), stroke=HYGIENE, sw=2.5)
    save(SHEET, "wsj_shuiliu", s)


# ------------------------------------------------------------------ foam, bubbles, dirt
FOAMS = [
    [(34, 56, 22), (60, 40, 28), (92, 48, 24), (112, 64, 20), (74, 68, 24), (46, 74, 18)],
    [(30, 50, 20), (56, 34, 24), (84, 42, 22), (70, 64, 24), (40, 70, 16), (100, 62, 16)],
    [(36, 44, 18), (62, 34, 22), (88, 46, 20), (60, 60, 22), (30, 64, 14)],
]


def foam(n, circles):
    s = new(140, 104)
    puffy(s, circles, "#FFFFFF", sw=3)
    for (x, y, r) in circles[:3]:
        s.gloss("M%g %g A%g %g 0 0 1 %g %g" % (x - r * 0.55, y, r * 0.55, r * 0.55, x,
                                               y - r * 0.55), width=3.5, alpha=0.6)
    for (x, y, r) in ((18, 30, 6), (124, 34, 7), (110, 90, 5)):
        bubble(s, x, y, r, sw=2.5)
    save(SHEET, "wsj_paomo_%02d" % n, s)


def bubbles():
    s = new(64, 64)
    bubble(s, 32, 32, 28)
    save(SHEET, "wsj_paopao", s)
    s = new(150, 130)
    for (x, y, r) in ((40, 86, 30), (94, 70, 22), (120, 106, 14), (70, 30, 16), (122, 28, 10)):
        bubble(s, x, y, r)
    save(SHEET, "wsj_paopao_qun", s)


def dirt():
    s = new(100, 80)
    s.path("M20 42 Q14 20 38 18 Q52 6 66 18 Q90 16 86 40 Q96 60 72 64 Q56 78 38 66 Q12 66 20 42 Z",
           fill=s.ball("#A8794E", 0.35, 0.3, 0.9), stroke=dark("#A8794E", 0.3), sw=3)
    for (x, y, r) in ((10, 18, 5), (92, 14, 4), (88, 72, 5), (52, 40, 7), (36, 44, 4)):
        s.circle(x, y, r, fill=light("#A8794E", 0.15), stroke=None, extra='opacity="0.9"')
    save(SHEET, "wsj_wugou", s)


def teeth_spot():
    """A yellow stain on a tooth: the teeth spots of the washing view fade from it."""
    s = new(48, 40)
    s.path("M10 22 Q8 8 22 8 Q36 4 40 16 Q46 30 32 34 Q16 38 10 22 Z",
           fill=s.ball("#DDB448", 0.35, 0.3, 0.9), stroke="#9A7426", sw=3)
    s.circle(30, 24, 4, fill="#B98F32", stroke=None)
    s.circle(19, 17, 3, fill="#FFF1B8", stroke=None)
    save(SHEET, "wsj_yachi_wugou", s)


def sparkle():
    s = new(80, 80)
    s.sparkle(40, 40, 34, "#FFFFFF")
    s.sparkle(40, 40, 22, "#E9FBFF")
    s.path(s.star_path(40, 40, 36, 8, 4, -90), fill="none", stroke=HYGIENE, sw=3,
           extra='opacity="0.5"')
    save(SHEET, "wsj_shanguang", s)


# ------------------------------------------------------------------ soap, towel, mat
def soap():
    s = new(160, 110)
    s.shadow_ellipse(80, 100, 66, 7, 0.16)
    # shell dish
    s.path("M14 64 Q20 96 80 96 Q140 96 146 64 Q80 78 14 64 Z", fill=s.ball(AQUA), sw=4)
    s.path("M40 76 L46 92 M80 80 L80 96 M120 76 L114 92", stroke=dark(AQUA, 0.2), sw=3)
    s.rect(36, 36, 88, 40, 18, fill=s.ball("#FFB3CC", 0.3, 0.2, 1.0), sw=4)
    s.path("M58 56 Q80 48 102 56", stroke="#FFFFFF", sw=4, extra='opacity="0.7"')
    for (x, y, r) in ((48, 26, 10), (70, 14, 7), (110, 22, 9), (128, 8, 5)):
        bubble(s, x, y, r, sw=2.5)
    save(SHEET, "wsj_feizao", s)


def towel():
    """Towel rail with a striped towel folded over it."""
    s = new(210, 230)
    for x in (16, 194):
        s.rect(x - 10, 14, 20, 30, 8, fill=s.ball(GOLD), sw=4)
    s.path("M16 30 L194 30", stroke=OUTLINE, sw=16)
    s.path("M16 30 L194 30", stroke=GOLD, sw=8)
    d = "M36 22 Q105 10 174 22 L170 206 Q105 222 40 206 Z"
    s.path(d, fill=s.ball("#FFC4D8", 0.3, 0.2, 1.0), sw=4)
    for y in (150, 172):
        s.path("M40 %g Q105 %g 170 %g" % (y, y + 12, y), stroke="#FFFFFF", sw=8)
    s.path("M40 198 L40 214 M62 204 L62 218 M84 206 L84 220 M106 208 L106 222 M128 206 L128 220 "
           "M150 204 L150 218 M170 198 L170 214", stroke=OUTLINE, sw=3)
    s.path(d, fill="none", sw=4)
    s.path("M36 22 Q105 10 174 22 L172 66 Q105 54 38 66 Z", fill=s.ball("#FFD8E6"), sw=4)
    s.gloss("M56 88 L56 136", width=6, alpha=0.6)
    save(SHEET, "wsj_maojin", s)


def mat():
    s = new(400, 110)
    s.rect(8, 22, 384, 80, 40, fill="#000", stroke=None, extra='opacity="0.12"')
    s.rect(8, 14, 384, 80, 40, fill=s.ball(AQUA, 0.4, 0.3, 1.0), sw=4)
    s.rect(26, 28, 348, 52, 26, fill="none", stroke="#FFFFFF", sw=5, extra='opacity="0.8"')
    for x in range(60, 360, 40):
        s.circle(x, 54, 6, fill="#FFFFFF", stroke=None, extra='opacity="0.7"')
    save(SHEET, "wsj_didian", s)


def plant():
    s = new(150, 220)
    s.shadow_ellipse(75, 210, 50, 7, 0.16)
    for (d, c) in (("M75 140 Q20 110 26 50 Q70 70 75 140 Z", "#8ED47A"),
                   ("M75 140 Q130 110 124 50 Q80 70 75 140 Z", "#8ED47A"),
                   ("M75 140 Q50 70 75 12 Q100 70 75 140 Z", "#A6E08A")):
        s.path(d, fill=s.ball(c), sw=4)
        s.path("M75 138 L75 %s" % ("40" if "12" in d else "110"), stroke=dark(c, 0.2), sw=3)
    s.path("M36 140 L114 140 L104 206 L46 206 Z", fill=s.ball("#FFB3CC", 0.3, 0.2, 1.0), sw=4)
    s.rect(30, 132, 90, 20, 8, fill=s.ball("#FFC9DA"), sw=4)
    s.gloss("M50 162 L54 194", width=5, alpha=0.6)
    save(SHEET, "wsj_zhiwu", s)


# ------------------------------------------------------------------ sink, mirror (washing)
def mirror(name, w, h):
    s = new(w, h)
    cx, cy, rx, ry = w / 2, h / 2, w / 2 - 8, h / 2 - 8
    s.ellipse(cx, cy + 4, rx, ry, fill="#000", stroke=None, extra='opacity="0.16"')
    s.ellipse(cx, cy, rx, ry, fill=s.ball(GOLD), sw=4)
    s.ellipse(cx, cy, rx - 16, ry - 16, fill=s.vgrad("#F4FDFF", "#BFEAF3"), sw=4)
    s.path("M%g %g L%g %g M%g %g L%g %g" % (cx - rx * 0.5, cy - ry * 0.05, cx - rx * 0.05,
                                           cy - ry * 0.55, cx - rx * 0.42, cy + ry * 0.22,
                                           cx + rx * 0.12, cy - ry * 0.5),
           stroke="#FFFFFF", sw=max(6, w * 0.04), extra='opacity="0.85"')
    sparkle_star(s, cx + rx * 0.6, cy - ry * 0.72, max(8, w * 0.05))
    save(SHEET, name, s)


def sink(name, w):
    """A pedestal sink with a tap, front view; w wide, 1.1 w tall."""
    k = w / 240.0
    s = new(w, round(w * 1.12))
    s.raw('<g transform="scale(%g)">' % k)
    s.shadow_ellipse(120, 258, 70, 8, 0.16)
    s.path("M92 120 L148 120 L140 250 Q120 258 100 250 Z", fill=s.ball(PORCELAIN, 0.3, 0.2, 1.0),
           sw=4)
    s.path("M10 66 Q10 138 120 140 Q230 138 230 66 Z", fill=s.ball(PORCELAIN, 0.3, 0.2, 1.0),
           sw=4)
    s.rect(4, 54, 232, 26, 13, fill=s.ball("#E8F8FB"), sw=4)
    s.path("M30 96 Q120 114 210 96", stroke=AQUA, sw=8)
    # tap
    s.path("M120 56 L120 26 Q120 14 134 14 L150 14", stroke=OUTLINE, sw=18)
    s.path("M120 56 L120 26 Q120 14 134 14 L150 14", stroke=GOLD, sw=10)
    s.circle(86, 44, 10, fill=s.ball("#FF8A8A"), sw=3.5)
    s.circle(154, 44, 10, fill=s.ball(BLUE), sw=3.5)
    s.gloss("M26 78 Q34 110 70 124", width=6, alpha=0.8)
    s.raw("</g>")
    save(SHEET, name, s)


def toothpaste():
    s = new(180, 84)
    s.shadow_ellipse(90, 76, 76, 6, 0.16)
    s.path("M20 20 L132 14 Q144 14 144 26 L144 56 Q144 68 132 68 L20 62 Q10 40 20 20 Z",
           fill=s.ball("#FFFFFF", 0.3, 0.2, 1.0), sw=4)
    s.path("M60 18 L60 64 M20 20 Q30 40 20 62", stroke=HYGIENE, sw=4)
    s.path("M84 30 Q100 24 116 30 L116 50 Q100 56 84 50 Z", fill=s.ball(MOOD), sw=3)
    s.rect(144, 26, 26, 30, 8, fill=s.ball(HYGIENE), sw=4)
    s.gloss("M72 24 L128 22", width=4, alpha=0.7)
    save(SHEET, "wsj_yagao", s)


def brush_head(s, x, y, bristle=HYGIENE):
    """Brush head at (x, y) top-left, a block of bristles facing right."""
    s.rect(x, y, 22, 56, 11, fill=s.ball("#FFFFFF"), sw=4)
    s.rect(x + 18, y + 4, 26, 48, 9, fill=s.ball(bristle, 0.3, 0.2, 1.0), sw=4)
    for yy in (y + 16, y + 28, y + 40):
        s.path("M%g %g L%g %g" % (x + 24, yy, x + 40, yy), stroke="#FFFFFF", sw=3,
               extra='opacity="0.85"')


def toothbrush_upright(name, electric):
    s = new(90, 210)
    if electric:
        s.rect(26, 64, 30, 24, 8, fill=s.ball("#E8F8FB"), sw=4)
        s.rect(14, 84, 54, 118, 26, fill=s.ball("#FFFFFF", 0.3, 0.2, 1.0), sw=4)
        s.circle(41, 120, 10, fill=s.ball(GREEN), sw=3.5)
        s.rect(30, 150, 22, 34, 10, fill=s.ball(light(GREEN, 0.3)), sw=3)
        s.gloss("M24 100 L24 178", width=5, alpha=0.7)
        brush_head(s, 30, 14)
    else:
        s.rect(28, 56, 26, 148, 13, fill=s.ball(BLUE, 0.3, 0.2, 1.0), sw=4)
        s.rect(32, 150, 18, 40, 9, fill=s.ball(light(BLUE, 0.4)), sw=3)
        s.gloss("M36 72 L36 140", width=4, alpha=0.7)
        brush_head(s, 30, 14)
        s.path("M38 62 L44 44", stroke=OUTLINE, sw=12)
        s.path("M38 62 L44 44", stroke="#FFFFFF", sw=5)
    # a blob of toothpaste on the bristles
    puffy(s, [(62, 22, 9), (74, 14, 9), (82, 24, 7)], "#FFFFFF", sw=2.5)
    s.path("M60 20 Q72 10 84 22", stroke=light(HYGIENE, 0.2), sw=3)
    save(SHEET, name, s)


def tooth_mug():
    s = new(130, 170)
    s.shadow_ellipse(65, 160, 44, 6, 0.16)
    s.path("M54 80 L40 18", stroke=OUTLINE, sw=14)
    s.path("M54 80 L40 18", stroke="#FF8A8A", sw=7)
    s.path("M72 80 L92 26", stroke=OUTLINE, sw=14)
    s.path("M72 80 L92 26", stroke=GREEN, sw=7)
    s.rect(30, 8, 18, 22, 6, fill="#FFFFFF", sw=3, extra='transform="rotate(-13 39 19)"')
    s.rect(84, 14, 18, 22, 6, fill="#FFFFFF", sw=3, extra='transform="rotate(20 93 25)"')
    s.path("M96 90 Q122 92 120 114 Q118 134 96 132", stroke=OUTLINE, sw=14)
    s.path("M96 90 Q122 92 120 114 Q118 134 96 132", stroke=light(HYGIENE, 0.2), sw=6)
    s.path("M24 70 L106 70 L100 152 Q65 160 30 152 Z", fill=s.ball(light(HYGIENE, 0.2)), sw=4)
    s.path("M48 104 q0 -10 10 -10 q10 0 10 10 q0 10 -10 18 q-10 -8 -10 -18 Z",
           fill="#FFFFFF", stroke=None, extra='opacity="0.7"')
    s.gloss("M38 82 L42 138", width=5, alpha=0.7)
    save(SHEET, "wsj_yashuabei", s)


# ------------------------------------------------------------------ toilet
def toilet():
    s = new(280, 370)
    s.shadow_ellipse(140, 360, 100, 10, 0.16)
    # tank
    s.rect(50, 24, 180, 140, 26, fill=s.ball(PORCELAIN, 0.3, 0.2, 1.0), sw=4)
    s.rect(38, 10, 204, 30, 14, fill=s.ball("#E8F8FB"), sw=4)
    s.circle(196, 6, 11, fill=s.ball(GOLD), sw=3.5)
    s.path("M80 90 Q140 104 200 90", stroke=AQUA, sw=8)
    s.gloss("M70 54 L70 132", width=6, alpha=0.7)
    # pedestal and bowl
    s.path("M92 250 L188 250 L176 350 Q140 358 104 350 Z", fill=s.ball(PORCELAIN, 0.3, 0.2, 1.0),
           sw=4)
    s.path("M22 196 Q26 280 140 284 Q254 280 258 196 Z", fill=s.ball(PORCELAIN, 0.3, 0.2, 1.0),
           sw=4)
    # seat seen from the front
    s.ellipse(140, 192, 122, 28, fill=s.ball(AQUA, 0.3, 0.2, 1.0), sw=4)
    s.ellipse(140, 190, 86, 14, fill=s.vgrad("#D9F4F7", "#B9EAF3"), sw=3.5)
    s.gloss("M40 226 Q52 262 96 274", width=6, alpha=0.8)
    save(SHEET, "wsj_matong", s)


def paper_roll():
    s = new(130, 170)
    s.rect(10, 20, 26, 40, 10, fill=s.ball(GOLD), sw=4)
    s.path("M24 40 L60 40", stroke=OUTLINE, sw=14)
    s.path("M24 40 L60 40", stroke=GOLD, sw=7)
    s.path("M60 64 L60 150 Q60 160 70 156 L82 160 L94 154 L106 160 L116 154 L116 64 Z",
           fill=s.ball("#FFFFFF"), sw=4)
    s.ellipse(88, 40, 34, 30, fill=s.ball("#FFFFFF"), sw=4)
    s.ellipse(88, 40, 10, 10, fill=s.ball("#E8CFA8"), sw=3)
    s.path("M72 100 L104 100 M72 128 L104 128", stroke=CREAM, sw=3,
           extra='stroke-dasharray="3 6" opacity="0.9"')
    s.circle(88, 114, 6, fill=MOOD, stroke=None, extra='opacity="0.5"')
    save(SHEET, "wsj_juanzhi", s)


def flush_swirl():
    """The swirl of water of a flush."""
    s = Svg(130, 130)
    s.path("M65 65 m0 -8 a8 8 0 1 1 -8 8 a16 16 0 0 1 16 -16 a26 26 0 0 1 26 26 "
           "a36 36 0 0 1 -36 36 a46 46 0 0 1 -46 -46 a54 54 0 0 1 54 -54",
           stroke=OUTLINE, sw=14)
    s.path("M65 65 m0 -8 a8 8 0 1 1 -8 8 a16 16 0 0 1 16 -16 a26 26 0 0 1 26 26 "
           "a36 36 0 0 1 -36 36 a46 46 0 0 1 -46 -46 a54 54 0 0 1 54 -54",
           stroke=light(HYGIENE, 0.3), sw=7)
    for (x, y, r) in ((112, 24, 7), (20, 110, 6), (118, 104, 5)):
        bubble(s, x, y, r, sw=2.5)
    save(SHEET, "wsj_chongshui", s)


def door_frame():
    """The frame around the toilet's door (the door itself moves as a skeleton)."""
    s = Svg(320, 480)
    d = "M20 476 L20 120 Q20 20 160 20 Q300 20 300 120 L300 476"
    s.path(d, stroke=OUTLINE, sw=36)
    s.path(d, stroke="#FFF8EC", sw=28)
    s.path(d, stroke="#E8CFA8", sw=4, extra='opacity="0.8" transform="translate(0 0)"')
    s.path("M14 130 Q16 34 120 22", stroke="#FFFFFF", sw=5, extra='opacity="0.8"')
    s.circle(160, 20, 16, fill=s.ball(HYGIENE), sw=4)
    save(SHEET, "wsj_menkuang", s)


def newspaper():
    s = Svg(170, 130)
    s.path("M14 22 L84 14 L84 118 L14 124 Z", fill=s.ball("#FFFFFF"), sw=4)
    s.path("M84 14 L156 22 L156 124 L84 118 Z", fill=s.ball("#F1ECE2"), sw=4)
    s.rect(24, 28, 50, 16, 4, fill=s.ball(HYGIENE), sw=3)
    for y in (56, 70, 84, 98):
        s.path("M24 %g L74 %g" % (y, y - 2), stroke="#B9A990", sw=4)
    s.rect(94, 32, 52, 36, 6, fill=s.ball(light(MOOD, 0.2)), sw=3)
    s.circle(110, 48, 7, fill=s.ball(GOLD), stroke=None)
    for y in (80, 94, 108):
        s.path("M94 %g L146 %g" % (y, y + 1), stroke="#B9A990", sw=4)
    save(SHEET, "wsj_baozhi", s)


def arrows():
    from roomkit import Svg as S
    for name, flip in (("wsj_jiantou_zuo", 1), ("wsj_jiantou_you", -1)):
        s = S(112, 112)
        s.button_round(56, 53, 48, HYGIENE)
        s.raw('<g transform="translate(56 53) scale(%d 1)">' % flip)
        s.path("M8 -22 L-14 0 L8 22", stroke=OUTLINE, sw=16)
        s.path("M8 -22 L-14 0 L8 22", stroke="#FFFFFF", sw=9)
        s.raw("</g>")
        save(SHEET, name, s)


# ------------------------------------------------------------------ hints
def hints():
    """What to drag where: a soft ring that pulses on the drop target (the toilet seat,
    the dog's mouth) and a bouncy arrow over it."""
    s = new(200, 120)
    s.ellipse(100, 60, 92, 50, fill=s.glow("#FFFFFF", 0.75), stroke=None)
    s.ellipse(100, 60, 84, 44, fill="none", stroke=OUTLINE, sw=9, extra='opacity="0.55"')
    s.ellipse(100, 60, 84, 44, fill="none", stroke="#FFFFFF", sw=5,
              extra='stroke-dasharray="16 12"')
    save(SHEET, "wsj_mubiao", s)
    s = new(90, 110)
    d = "M30 8 L60 8 Q66 8 66 14 L66 50 L82 50 Q90 50 84 58 L50 100 Q45 106 40 100 L6 58 Q0 50 8 50 L24 50 L24 14 Q24 8 30 8 Z"
    s.path(d, fill="#000", stroke=None, extra='opacity="0.16" transform="translate(0 4)"')
    s.path(d, fill=s.ball(GOLD, 0.3, 0.2, 1.0), sw=4)
    s.gloss("M32 18 L32 50", width=6, alpha=0.7)
    save(SHEET, "wsj_zhiyin", s)


def gem_price_tag():
    """The price strip of an item paid in gems: the cream strip with a gem on the left."""
    s = new(140, 48)
    s.rect(4, 8, 132, 36, 18, fill="#000", stroke=None, extra='opacity="0.18"')
    s.rect(4, 4, 132, 36, 18, fill=s.vgrad("#FFFFFF", CREAM), sw=4)
    s.gem(26, 22, 14, sw=3)
    save(SHEET, "wsj_price_gem", s)


def main():
    roomkit.clear(SHEET, "wsj_")
    big_tub()
    small_tub()
    shower()
    water_stream()
    for i, c in enumerate(FOAMS):
        foam(i + 1, c)
    bubbles()
    dirt()
    teeth_spot()
    sparkle()
    soap()
    towel()
    mat()
    plant()
    mirror("wsj_jingzi", 220, 250)
    sink("wsj_xishoupen", 240)
    sink("wsj_xishoupen_da", 340)
    toothpaste()
    toothbrush_upright("scene_wash_toothbrush", False)
    toothbrush_upright("scene_wash_electricbrush", True)
    tooth_mug()
    toilet()
    paper_roll()
    flush_swirl()
    door_frame()
    newspaper()
    arrows()
    hints()
    side_panel(SHEET, "wsj", "#B9EAF3")
    side_panel(SHEET, "wsj", "#B9EAF3", w=190, h=520, name="liebiao")
    arrow_tab(SHEET, "wsj", HYGIENE)
    item_tile(SHEET, "wsj", "#D9F4F7")
    count_tag(SHEET, "wsj", HYGIENE)
    price_tag(SHEET, "wsj")
    gem_price_tag()
    lock_tag(SHEET, "wsj")


if __name__ == "__main__":
    main()
