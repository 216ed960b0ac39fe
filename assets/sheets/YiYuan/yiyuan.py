"""Hospital pictures for Images/YiYuan: the tweezers in two pieces (the arm that is
dragged and the moving jaw), the pulled thorn, the kidney dish that carries it away,
the room's props (medicine cabinet, eye chart of paw prints, exam mat, first-aid
trolley, potted plant, the cross sign) and the slide-in tool panel pieces.

    python3 assets/sheets/YiYuan/yiyuan.py

The tweezers follow the room's rules for the dragged tool: the arm picture
(ui_yiyuan_niezi_1_01, 240 x 80) is held at 80 % of its width and half its height,
and its tip, the point that must touch a thorn, is the left edge at a quarter of
the height from the bottom. The jaw (ui_yiyuan_niezi_1_03, 236 x 40) hangs on the
arm's right end by its own right middle: turned 10 degrees it stands open, at 0 its
tip closes on the arm's tip, with the thorn (ui_yiyuan_ci_01) held between them.
"""

import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "WoShi"))
from roomkit import (BLUE, CREAM, CREAM_EDGE, GOLD, GREEN, HYGIENE, MOOD, OUTLINE, RED,  # noqa
                     Svg, arrow_tab, clear, count_tag, dark, item_tile, light, lock_tag,
                     price_tag, puffy, save, sparkle_star)

SHEET = "YiYuan"
MINT = "#8ED8B0"
MINT_DARK = "#4FB386"
PALE = "#EAF7EE"
STEEL = "#C9DCEA"
CROSS = "#FF6B6B"


def red_cross(s, cx, cy, r, colour=CROSS, sw=3.5):
    """A rounded plus sign of arm half-length r."""
    w = r * 0.62
    d = ("M{a} {t} L{b} {t} L{b} {c} L{rr} {c} L{rr} {e} L{b} {e} L{b} {bt} L{a} {bt} L{a} {e} "
         "L{ll} {e} L{ll} {c} L{a} {c} Z").format(
        a=cx - w / 2, b=cx + w / 2, t=cy - r, bt=cy + r, c=cy - w / 2, e=cy + w / 2,
        ll=cx - r, rr=cx + r)
    s.path(d, fill=s.ball(colour), sw=sw)


# ------------------------------------------------------------------ tweezers


def tweezers_arm():
    """The lower arm and the joined end, tip at the left (0, 60) in picture space."""
    s = Svg(240, 80)
    # the arm: thin at the tip, wider toward the spring end
    arm = "M3 60 Q3 53 11 52 L196 28 L212 54 L12 66 Q3 67 3 60 Z"
    s.path(arm, fill=s.ball(STEEL, 0.3, 0.2, 1.2), sw=4)
    s.path("M16 56 L192 34", stroke="#FFFFFF", sw=3.5, extra='opacity="0.8"')
    # the rounded spring end where both arms meet, with a mint grip under the finger
    s.path("M186 22 L220 19 Q238 19 238 39 Q238 59 220 59 L186 56 Z",
           fill=s.ball(STEEL, 0.3, 0.2, 1.1), sw=4)
    s.rect(150, 36, 64, 20, 9, fill=s.ball(MINT, 0.3, 0.2, 1.1), sw=3.5,
           extra='transform="rotate(-6 182 46)"')
    for x in (164, 176, 188, 200):
        s.path("M%g 40 L%g 52" % (x, x - 1), stroke=MINT_DARK, sw=2.5,
               extra='transform="rotate(-6 182 46)"')
    s.circle(224, 40, 5, fill=s.ball(GOLD), sw=2.5)
    s.gloss("M196 30 L220 29", width=3, alpha=0.8)
    save(SHEET, "ui_yiyuan_niezi_1_01", s)


def tweezers_jaw():
    """The upper arm: pivot at its right middle (236, 20), tip at the lower left."""
    s = Svg(236, 40)
    arm = "M3 33 Q3 27 10 26 L204 4 L226 8 L218 30 L11 38 Q3 39 3 33 Z"
    s.path(arm, fill=s.ball(STEEL, 0.3, 0.2, 1.2), sw=4)
    s.path("M16 30 L198 10", stroke="#FFFFFF", sw=3.5, extra='opacity="0.8"')
    save(SHEET, "ui_yiyuan_niezi_1_03", s)


def thorn():
    """The pulled thorn, upright with its point at the top (turned in the tweezers)."""
    s = Svg(56, 84)
    spike = "M15 76 C 18 58, 21 34, 29 5 C 35 34, 39 58, 41 76 Q28 82 15 76 Z"
    barbs = "M18 56 L 5 45 L 21 45 Z M 38 40 L 51 30 L 37 28 Z"
    s.path(barbs, fill=s.ball("#9AA846"), sw=3.5)
    s.path(spike, fill=s.ball("#A9B553", 0.3, 0.2, 1.1), sw=3.5)
    s.path("M24 68 C 25 52, 27 34, 29 16", stroke="#D9E08E", sw=3)
    s.ellipse(28, 76, 12, 4.5, fill=s.ball("#7E6A3A"), sw=3)
    save(SHEET, "ui_yiyuan_ci_01", s)


def kidney_dish():
    """The steel kidney dish the thorn is dropped into."""
    s = Svg(200, 96)
    s.shadow_ellipse(100, 84, 88, 9, 0.18)
    rim = ("M20 40 Q14 14 54 14 Q84 14 100 26 Q116 14 146 14 Q186 14 180 40 "
           "Q176 76 100 76 Q24 76 20 40 Z")
    s.path(rim, fill=s.ball(STEEL, 0.3, 0.2, 1.1), sw=4)
    inner = ("M36 40 Q32 26 58 26 Q84 26 100 36 Q116 26 142 26 Q168 26 164 40 "
             "Q160 64 100 64 Q40 64 36 40 Z")
    s.path(inner, fill=s.vgrad(dark(STEEL, 0.18), light(STEEL, 0.4)), sw=3)
    s.gloss("M40 30 Q46 20 62 20", width=4, alpha=0.85)
    s.gloss("M150 60 Q162 54 166 44", width=3, alpha=0.5)
    save(SHEET, "ui_yiyuan_pan", s)


# ------------------------------------------------------------------ room props


def cabinet():
    """A white medicine cabinet for the wall: glass doors, bottles, a cross on top."""
    s = Svg(230, 290)
    s.rect(12, 30, 210, 256, 24, fill="#000", stroke=None, extra='opacity="0.14"')
    s.rect(8, 22, 214, 258, 24, fill=s.ball("#FFFFFF", 0.3, 0.2, 1.1), sw=4)
    # the sign on top
    s.rect(76, 4, 78, 40, 14, fill=s.ball("#FFFFFF"), sw=4)
    red_cross(s, 115, 24, 13, sw=3)
    # shelves behind the glass
    s.rect(26, 56, 178, 204, 14, fill=s.vgrad("#E2F5EA", "#C6EAD6"), sw=3.5)
    for y in (126, 196):
        s.path("M28 %g L202 %g" % (y, y), stroke=OUTLINE, sw=9)
        s.path("M28 %g L202 %g" % (y, y), stroke=MINT, sw=4)
    # top shelf: three bottles
    for (x, c, h) in ((56, "#FFB3B3", 48), (96, "#9FD8FF", 58), (136, "#FFE074", 42)):
        s.rect(x - 14, 122 - h, 28, h, 8, fill=s.ball(c), sw=3)
        s.rect(x - 8, 114 - h, 16, 10, 4, fill=s.ball("#FFFFFF"), sw=3)
        s.rect(x - 9, 122 - h * 0.62, 18, 12, 3, fill="#FFFFFF", stroke=None, extra='opacity="0.9"')
    s.circle(176, 104, 16, fill=s.ball(MOOD), sw=3)
    s.path("M164 104 L188 104", stroke="#FFFFFF", sw=3)
    # middle shelf: a jar of cotton balls and a box of band-aids
    s.rect(40, 150, 56, 44, 12, fill=s.ball("#EAFBFF", 0.3, 0.2, 1.0), sw=3)
    puffy(s, [(56, 160, 10), (72, 158, 11), (84, 166, 9), (62, 172, 9)], "#FFFFFF", sw=2)
    s.rect(110, 160, 84, 34, 8, fill=s.ball("#F6C99A"), sw=3)
    s.rect(140, 166, 24, 22, 5, fill="#FFE7CF", sw=2.5)
    # bottom shelf: rolled bandages
    for x in (58, 106, 154):
        s.ellipse(x, 238, 20, 18, fill=s.ball("#FFFFFF"), sw=3)
        s.circle(x, 238, 6, fill=dark("#FFFFFF", 0.12), sw=2.5)
    # the glass doors
    s.path("M115 56 L115 260", stroke=OUTLINE, sw=3.5)
    s.path("M40 70 L70 60 M40 100 L98 64 M134 76 L176 62", stroke="#FFFFFF", sw=6,
           extra='opacity="0.55"')
    for x in (103, 127):
        s.rect(x - 4, 148, 8, 28, 4, fill=s.ball(GOLD), sw=2.5)
    s.gloss("M20 60 L20 250", width=5, alpha=0.8)
    save(SHEET, "yiyuan_yaogui", s)


def eye_chart(s):
    """The eye chart of the dog doctor (170 x 230): rows of paw prints getting smaller."""
    s.rect(10, 14, 154, 212, 16, fill="#000", stroke=None, extra='opacity="0.14"')
    s.rect(6, 6, 158, 214, 16, fill=s.vgrad("#FFFFFF", CREAM), sw=4)
    s.rect(18, 18, 134, 190, 8, fill="none", stroke=MINT, sw=3)

    def paw(cx, cy, k, colour):
        s.ellipse(cx, cy + 4 * k, 8 * k, 7 * k, fill=colour, stroke=None)
        for (dx, dy) in ((-8, -6), (-3, -11), (3, -11), (8, -6)):
            s.circle(cx + dx * k, cy + dy * k, 2.6 * k, fill=colour, stroke=None)

    paw(85, 50, 2.0, "#5B3A29")
    for i, x in enumerate((60, 110)):
        paw(x, 96, 1.2, (OUTLINE, "#8A5A33")[i])
    for i, x in enumerate((48, 85, 122)):
        paw(x, 132, 0.8, "#8A5A33")
    for x in range(38, 140, 20):
        paw(x, 160, 0.5, "#8A5A33")
    s.path("M40 186 L130 186", stroke=CROSS, sw=3)
    for x in range(40, 135, 12):
        s.circle(x, 198, 2.5, fill="#8A5A33", stroke=None)
    s.circle(85, 4, 6, fill=s.ball(RED), sw=3)


def mat():
    """The round exam mat the puppy stands on."""
    s = Svg(440, 130)
    s.ellipse(220, 70, 214, 56, fill="#000", stroke=None, extra='opacity="0.12"')
    s.ellipse(220, 64, 214, 56, fill=s.ball(light(MINT, 0.25), 0.4, 0.3, 0.9), sw=4)
    s.ellipse(220, 64, 178, 40, fill="none", stroke="#FFFFFF", sw=6, extra='opacity="0.85"')
    s.raw('<g transform="translate(0 64) scale(1 0.42) translate(0 -64)">')
    red_cross(s, 220, 64, 44, colour="#FFFFFF", sw=6)
    s.raw("</g>")
    for (x, y) in ((92, 64), (348, 64)):
        s.circle(x, y, 8, fill="#FFFFFF", stroke=None, extra='opacity="0.7"')
    save(SHEET, "yiyuan_didian", s)


def trolley():
    """A little first-aid trolley: a red-cross kit on top, cotton and bandages below."""
    s = Svg(210, 230)
    s.shadow_ellipse(105, 220, 90, 8, 0.18)
    for x in (30, 180):
        s.path("M%g 60 L%g 206" % (x, x), stroke=OUTLINE, sw=12)
        s.path("M%g 60 L%g 206" % (x, x), stroke=STEEL, sw=6)
        s.circle(x, 210, 10, fill=s.ball("#7E8FA3"), sw=3.5)
    for y in (110, 176):
        s.rect(16, y - 10, 178, 20, 9, fill=s.ball("#FFFFFF"), sw=4)
    # the first-aid kit
    s.rect(34, 36, 142, 72, 16, fill=s.ball(CROSS, 0.3, 0.2, 1.1), sw=4)
    s.path("M82 36 Q82 18 105 18 Q128 18 128 36", stroke=OUTLINE, sw=10)
    s.path("M82 36 Q82 18 105 18 Q128 18 128 36", stroke=dark(CROSS, 0.1), sw=5)
    s.rect(82, 50, 46, 46, 10, fill="#FFFFFF", sw=3)
    red_cross(s, 105, 73, 14, sw=3)
    s.gloss("M46 50 Q48 42 58 42", width=4, alpha=0.7)
    # lower shelf
    s.rect(44, 126, 50, 42, 12, fill=s.ball("#EAFBFF"), sw=3)
    puffy(s, [(58, 136, 9), (72, 134, 10), (82, 142, 8)], "#FFFFFF", sw=2)
    s.ellipse(138, 152, 22, 16, fill=s.ball("#FFFFFF"), sw=3)
    s.circle(138, 152, 6, fill=dark("#FFFFFF", 0.12), sw=2.5)
    save(SHEET, "yiyuan_tuiche", s)


def plant():
    """A round potted plant with soft leaves."""
    s = Svg(140, 200)
    s.shadow_ellipse(70, 192, 50, 7, 0.18)
    for (x, y, rx, ry, rot) in ((46, 78, 22, 44, -28), (94, 78, 22, 44, 28),
                                (70, 56, 22, 50, 0), (36, 112, 18, 36, -60),
                                (104, 112, 18, 36, 60)):
        s.ellipse(x, y, rx, ry, fill=s.ball(GREEN, 0.3, 0.2, 1.1), sw=3.5,
                  extra='transform="rotate(%g %g %g)"' % (rot, x, y))
        s.path("M%g %g L%g %g" % (x, y + ry * 0.7, x, y - ry * 0.6), stroke=dark(GREEN, 0.25),
               sw=2.5, extra='transform="rotate(%g %g %g)"' % (rot, x, y))
    s.path("M30 130 L110 130 L100 190 Q70 196 40 190 Z", fill=s.ball("#FFB3CC"), sw=4)
    s.rect(24, 124, 92, 20, 9, fill=s.ball(light("#FFB3CC", 0.2)), sw=4)
    s.circle(70, 164, 9, fill="#FFFFFF", stroke=None, extra='opacity="0.7"')
    save(SHEET, "yiyuan_zhiwu", s)


def sign(s):
    """A round sign (150 x 150) with a heart and a cross: "we care"."""
    s.circle(75, 79, 66, fill="#000", stroke=None, extra='opacity="0.14"')
    s.circle(75, 75, 66, fill=s.ball("#FFFFFF"), sw=4)
    s.circle(75, 75, 54, fill=s.ball(light(MINT, 0.3)), sw=3.5)
    heart = "M75 112 C 30 82, 36 44, 60 44 C 68 44, 73 50, 75 56 C 77 50, 82 44, 90 44 C 114 44, 120 82, 75 112 Z"
    s.path(heart, fill=s.ball(CROSS), sw=3.5)
    red_cross(s, 75, 74, 14, colour="#FFFFFF", sw=3)
    s.gloss("M36 56 Q44 34 66 28", width=5, alpha=0.7)


# ------------------------------------------------------------------ background

BG_DEFS = """
<linearGradient id="wall" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="#EAF7EE"/><stop offset="1" stop-color="#DCF1E3"/></linearGradient>
<pattern id="crosses" width="80" height="80" patternUnits="userSpaceOnUse">
  <path d="M20 14 V26 M14 20 H26" stroke="#FFFFFF" stroke-width="4" stroke-linecap="round" opacity="0.8"/>
  <path d="M60 54 V66 M54 60 H66" stroke="#FFFFFF" stroke-width="4" stroke-linecap="round" opacity="0.8"/></pattern>
<linearGradient id="dado" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="#BFE8D1"/><stop offset="1" stop-color="#A9DEC1"/></linearGradient>
<pattern id="dadotiles" width="60" height="60" patternUnits="userSpaceOnUse" x="0" y="600">
  <rect x="2" y="2" width="56" height="56" rx="8" fill="#FFFFFF" opacity="0.22"/></pattern>
<linearGradient id="floor" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="#E3F3E9"/><stop offset="1" stop-color="#CDE9D8"/></linearGradient>
<pattern id="floortiles" width="120" height="120" patternUnits="userSpaceOnUse" x="0" y="860">
  <rect x="0" y="0" width="60" height="60" fill="#FFFFFF" opacity="0.55"/>
  <rect x="60" y="60" width="60" height="60" fill="#FFFFFF" opacity="0.55"/></pattern>
<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="#9ED8FF"/><stop offset="1" stop-color="#D9F0FF"/></linearGradient>
<radialGradient id="light" cx="0.15" cy="0.12" r="0.95">
  <stop offset="0" stop-color="#FFFFFF" stop-opacity="0.45"/><stop offset="1" stop-color="#FFFFFF" stop-opacity="0"/></radialGradient>
<radialGradient id="shade" cx="0.5" cy="0.5" r="0.5">
  <stop offset="0" stop-color="#000000" stop-opacity="0.07"/><stop offset="1" stop-color="#000000" stop-opacity="0"/></radialGradient>
"""

BG_WINDOW = """
<rect x="-10" y="6" width="260" height="300" rx="24" fill="#000" opacity="0.12"/>
<rect x="-10" y="-10" width="260" height="300" rx="24" fill="#FFFFFF" stroke="#5B3A29" stroke-width="4"/>
<rect x="8" y="8" width="224" height="264" rx="12" fill="url(#sky)" stroke="#5B3A29" stroke-width="3.5"/>
<path d="M30 120 C30 104 48 100 58 108 C62 92 88 90 96 104 C110 98 122 108 118 120 Z" fill="#FFFFFF"/>
<path d="M150 272 C150 236 170 222 196 226 C212 206 240 214 232 240 L232 272 Z" fill="#9ED98B" stroke="#5B3A29" stroke-width="3.5"/>
<path d="M120 8 V272 M8 140 H232" stroke="#FFFFFF" stroke-width="12"/>
<path d="M120 8 V272 M8 140 H232" stroke="#5B3A29" stroke-width="3" opacity="0.45"/>
<path d="M24 40 L50 20 M24 70 L80 24" stroke="#FFFFFF" stroke-width="6" stroke-linecap="round" opacity="0.6"/>
<path d="M-30 -24 H270" stroke="#5B3A29" stroke-width="10" stroke-linecap="round"/>
<path d="M-30 -24 H270" stroke="#FFCF4D" stroke-width="5" stroke-linecap="round"/>
<path d="M-24 -20 Q-4 -22 16 -20 Q22 90 6 200 Q-12 208 -28 200 Q-36 90 -24 -20 Z" fill="#FFD6E6" stroke="#5B3A29" stroke-width="4" stroke-linejoin="round"/>
<path d="M-12 -10 Q-16 90 -14 190" stroke="#FFFFFF" stroke-width="4" stroke-linecap="round" opacity="0.7"/>
<path d="M224 -20 Q244 -22 264 -20 Q276 90 268 200 Q252 208 234 200 Q218 90 224 -20 Z" fill="#FFD6E6" stroke="#5B3A29" stroke-width="4" stroke-linejoin="round"/>
<path d="M236 -10 Q232 90 238 190" stroke="#FFFFFF" stroke-width="4" stroke-linecap="round" opacity="0.7"/>
"""

BG_FLOOR = """
<rect y="840" width="720" height="440" fill="url(#floor)"/>
<rect y="860" width="720" height="420" fill="url(#floortiles)"/>
<g stroke="#5B3A29" stroke-opacity="0.10" stroke-width="3">
  <path d="M0 920 H720 M0 980 H720 M0 1040 H720 M0 1100 H720 M0 1160 H720 M0 1220 H720"/>
  <path d="M60 860 V1280 M120 860 V1280 M180 860 V1280 M240 860 V1280 M300 860 V1280 M360 860 V1280 M420 860 V1280 M480 860 V1280 M540 860 V1280 M600 860 V1280 M660 860 V1280"/>
</g>
<rect y="818" width="720" height="30" fill="#FFFFFF" stroke="#5B3A29" stroke-width="4"/>
<rect y="846" width="720" height="10" fill="#000000" opacity="0.08"/>
<ellipse cx="330" cy="1060" rx="300" ry="90" fill="url(#shade)"/>
"""


def background():
    """The room behind everything (720 x 1280, BGImages/YiYuan_BG.jpg): a mint wall with
    little crosses, a tiled dado, a curtained window between the dog doctor's eye chart
    and a heart sign, and a floor of soft mint and white tiles. The room shows it from
    the bottom up (floor line at 493 design units), so the wall pictures sit high enough
    that the smallest phone keeps them behind the status bar and taller ones show them."""
    s = Svg(720, 1280)
    s.defs.append(BG_DEFS)
    s.raw('<rect width="720" height="1280" fill="url(#wall)"/>')
    s.raw('<rect width="720" height="600" fill="url(#crosses)"/>')
    s.raw('<rect y="600" width="720" height="240" fill="url(#dado)"/>')
    s.raw('<rect y="600" width="720" height="240" fill="url(#dadotiles)"/>')
    s.raw('<rect y="588" width="720" height="20" rx="6" fill="#FFFFFF" stroke="#5B3A29" '
          'stroke-width="4"/>')
    s.raw('<rect y="606" width="720" height="6" fill="#000000" opacity="0.06"/>')
    s.raw('<g transform="translate(216 276) scale(0.9)">' + BG_WINDOW + "</g>")
    s.raw('<g transform="translate(480 262) scale(0.7)">')
    eye_chart(s)
    s.raw("</g>")
    s.raw('<g transform="translate(92 300) scale(0.66)">')
    sign(s)
    s.raw("</g>")
    s.raw(BG_FLOOR)
    s.raw('<rect width="720" height="1280" fill="url(#light)"/>')
    s.save(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "backgrounds",
                        "YiYuan_BG.svg"))


def panel():
    """The tool panel's frame, nine-sliced behind the list (40 px corners)."""
    s = Svg(200, 200)
    s.rect(6, 10, 188, 186, 28, fill="#000", stroke=None, extra='opacity="0.18"')
    s.rect(6, 6, 188, 186, 28, fill=s.vgrad("#FFFFFF", light(MINT, 0.7)), sw=4)
    s.rect(16, 16, 168, 166, 22, fill="none", stroke=light(MINT, 0.2), sw=4)
    save(SHEET, "yiyuan_panel", s)


def main():
    clear(SHEET, "yiyuan_")
    clear(SHEET, "ui_yiyuan_")
    tweezers_arm()
    tweezers_jaw()
    thorn()
    kidney_dish()
    cabinet()
    background()
    mat()
    trolley()
    plant()
    panel()
    arrow_tab(SHEET, "yiyuan", MINT_DARK)
    item_tile(SHEET, "yiyuan", PALE)
    count_tag(SHEET, "yiyuan", CROSS)
    price_tag(SHEET, "yiyuan")
    lock_tag(SHEET, "yiyuan")


if __name__ == "__main__":
    main()
