"""Art of the fishing game: a lake at sunset seen in cut-away, a wooden jetty with our
puppy sitting on its end holding a rod, round cartoon fish, a bobber and hook, the
sparkles on the time-giving and time-taking catches, and the bits of the top bar.

    python3 assets/artgen/make_diaoyu.py

Writes assets/sheets/DiaoYu (Images/DiaoYu: every frame of the game) and the
background assets/backgrounds/DiaoYu_BG.svg (BGImages/DiaoYu_BG.jpg). The places below
(in design units, y up from the bottom of the screen) are the ones the layout
Resources/SmallGame/DiaoYu/UI_DiaoYu.csb uses: the game stands on the bottom edge and
taller phones show more sky.
"""

import math
import os
import sys

from toykit import (GOLD, GREEN, OUTLINE, RED, Svg, dark, light, mix, repo_path)

sys.dont_write_bytecode = True
sys.path.insert(0, repo_path("assets", "spine", "Dog"))
import dogart  # noqa: E402  (the puppy's own parts, so the player is our dog)

W = 640
SURFACE = 590        # the water line
JETTY_TOP = 612      # top of the jetty's planks
PIVOT = (320, 740)   # the rod's tip: the line swings from here
DOG_AT = (172, 612)  # where the seated dog's feet meet the planks

BG_W, BG_H = 720, 1440
BG_X = (BG_W - W) / 2   # the picture is centred on the 640 wide design area

CORAL = "#FF7B7B"
ORANGE = "#FF9F43"
PINK = "#FF6FA8"
PURPLE = "#B48CF2"
TEAL = "#45C7E0"
WOOD, WOOD_DARK = "#C98C66", "#9A6446"


def frame(name, svg):
    svg.save(repo_path("assets", "sheets", "DiaoYu", name + ".svg"))


# ---------------------------------------------------------------- the player
K = 0.62                    # the dog drawn at this scale
CANVAS = (290, 218)
TIP = (250, 70)             # the rod tip on the canvas (the picture's anchor)
ORIGIN = (TIP[0] - (PIVOT[0] - DOG_AT[0]), TIP[1] + (PIVOT[1] - DOG_AT[1]))
SIT = -36                   # the seated pose lowers everything above the hips


def put_part(s, name, uid, dx=0.0, dy=0.0, turn=0.0, about=None):
    """One of the dog's own parts, placed as the rig places it (dog space, y up)."""
    p = dogart.PARTS[name]
    cx, cy = p["cx"] + dx, p["cy"] + dy
    rot = p["rot"] + turn
    if about is not None and turn:
        a = math.radians(turn)
        ox, oy = cx - about[0], cy - about[1]
        cx = about[0] + ox * math.cos(a) - oy * math.sin(a)
        cy = about[1] + ox * math.sin(a) + oy * math.cos(a)
    s.raw('<g transform="translate(%.2f %.2f) rotate(%.2f) translate(%g %g)">'
          % (cx, -cy, -rot, -p["w"] / 2, -p["h"] / 2))
    s.raw(p["body"](uid + "_" + name))
    s.raw("</g>")


def rod(s):
    """The fishing rod, from the dog's paw (dog space) up to the tip (canvas)."""
    # in dog space, y up; the tip is the picture's anchor
    tx = (TIP[0] - ORIGIN[0]) / K
    ty = -(TIP[1] - ORIGIN[1]) / K
    bx, by = 110, 88
    s.path("M%g %g L%g %g" % (bx, -by, tx, -ty), stroke=OUTLINE, sw=17)
    s.path("M%g %g L%g %g" % (bx, -by, tx, -ty), stroke="#E0A060", sw=9)
    s.path("M%g %g L%g %g" % (bx + (tx - bx) * 0.55, -(by + (ty - by) * 0.55), tx, -ty),
           stroke="#F6D28A", sw=5)
    # cork grip and a round reel
    gx, gy = bx + (tx - bx) * 0.12, by + (ty - by) * 0.12
    s.circle(gx + 8, -(gy - 12), 17, fill=s.ball("#7FD3F5"), sw=4)
    s.circle(gx + 8, -(gy - 12), 6, fill=OUTLINE, stroke=None)
    s.circle(tx, -ty, 8, fill=s.ball(GOLD), sw=4)


def player(name, eyes, mouth, brows=None):
    s = Svg(*CANVAS)
    uid = name
    s.raw('<g transform="translate(%.2f %.2f) scale(%g)">' % (ORIGIN[0], ORIGIN[1], K))
    put_part(s, "shadow", uid)
    put_part(s, "tail", uid, dy=SIT)
    put_part(s, "body", uid, dy=SIT)
    put_part(s, "belly", uid, dy=SIT)
    put_part(s, "sitleg_l", uid)
    put_part(s, "sitleg_r", uid)
    put_part(s, "sole_l", uid)
    put_part(s, "sole_r", uid)
    # the head leans a little toward the rod
    head_pivot = (0, 176 + SIT)
    for part in ("head", "eye_%s_l" % eyes, "eye_%s_r" % eyes, "muzzle", "mouth_%s" % mouth,
                 "nose", "ear_l", "ear_r") + ((brows + "_l", brows + "_r") if brows else ()):
        put_part(s, part, uid, dy=SIT, turn=-6, about=head_pivot)
    put_part(s, "arm_l", uid, dy=SIT, turn=-18, about=(-62, 158 + SIT))
    rod(s)
    put_part(s, "arm_r", uid, dy=SIT, turn=62, about=(62, 158 + SIT))
    s.raw("</g>")
    frame(name, s)


def players():
    player("diaoyu_player", "open", "smile")
    player("diaoyu_player_happy", "happy", "open")
    player("diaoyu_player_sad", "sad", "sad", brows="brow_sad")


# ---------------------------------------------------------------- line and hook
def line_and_hook():
    s = Svg(10, 40)   # a piece of fishing line, stretched to the line's length
    s.rect(1.5, -4, 7, 48, 3.5, fill="#FFFDF5", stroke=OUTLINE, sw=2.5)
    frame("diaoyu_line", s)

    # the bobber rides on the line above the hook; the picture's anchor is the hook's
    # bend, where it catches
    for name, top in (("diaoyu_hook", RED), ("diaoyu_hook_miss", "#B0B0B0")):
        s = Svg(56, 120)
        s.path("M28 4 L28 100", stroke=OUTLINE, sw=6.5)
        s.path("M28 4 L28 100", stroke="#FFFDF5", sw=2.5)
        s.rect(24, 4, 8, 16, 4, fill=s.ball(GOLD), sw=3)
        s.path("M10 38 A18 18 0 0 1 46 38 Z", fill=s.ball(top, 0.3, 0.2, 1.0), stroke=None)
        s.path("M10 38 A18 18 0 0 0 46 38 Z", fill=s.ball("#FFFFFF", 0.3, 0.2, 1.0), stroke=None)
        s.circle(28, 38, 18, fill="none", sw=4)
        s.path("M11 38 L45 38", stroke=OUTLINE, sw=3)
        s.gloss("M16 32 Q18 24 26 22", width=4, alpha=0.8)
        s.rect(25, 56, 6, 8, 2, fill=s.ball("#C9D3DD"), sw=2.5)
        # the hook: a round "J" in gold with a little barb
        s.path("M28 64 L28 96 A11 11 0 0 1 6 96 L6 90", stroke=OUTLINE, sw=8.5)
        s.path("M28 64 L28 96 A11 11 0 0 1 6 96 L6 90", stroke=light(GOLD, 0.1), sw=4)
        s.path("M6 88 L12 94", stroke=OUTLINE, sw=5)
        frame(name, s)


# ---------------------------------------------------------------- fish
def fish_face(s, ex, ey, r, mood="happy", blush=True):
    """A big friendly eye with two highlights, a small mouth, maybe brows."""
    s.circle(ex, ey, r, fill="#FFFFFF", sw=3.5)
    s.circle(ex - r * 0.1, ey + r * 0.08, r * 0.62, fill="#2B1A10", stroke=None)
    s.circle(ex - r * 0.32, ey - r * 0.2, r * 0.24, fill="#FFFFFF", stroke=None)
    s.circle(ex + r * 0.12, ey + r * 0.34, r * 0.11, fill="#FFFFFF", stroke=None)
    if mood == "cross":
        s.path("M%g %g L%g %g" % (ex - r * 1.1, ey - r * 1.45, ex + r * 0.9, ey - r * 0.95),
               stroke=OUTLINE, sw=4.5)
    if blush:
        s.ellipse(ex + r * 0.2, ey + r * 1.45, r * 0.55, r * 0.3, fill="#FF9FB8", stroke=None,
                  extra='opacity="0.7"')


def round_fish(name, w, h, colour, stars=0, pattern=None, fin=None, eye=None):
    """A plump fish facing left: body, forked tail, top and side fins, face."""
    s = Svg(w, h)
    fin = fin or dark(colour, 0.08)
    bx0, bx1 = 6, w * 0.74
    cy = h * 0.6
    ry = h * 0.36
    tail = ("M{a} {c} C{b} {t1} {e} {t0} {f} {t0} C{g} {m1} {g} {m2} {f} {b0} "
            "C{e} {b0} {b} {b1} {a} {c} Z").format(
        a=w * 0.68, c=cy, b=w * 0.78, e=w * 0.86, f=w - 5, g=w * 0.9, t0=cy - h * 0.34,
        t1=cy - h * 0.1, m1=cy - h * 0.08, m2=cy + h * 0.08, b0=cy + h * 0.34, b1=cy + h * 0.1)
    s.path(tail, fill=s.ball(fin, 0.3, 0.3, 1.0), sw=4)
    s.path("M%g %g Q%g %g %g %g Q%g %g %g %g Z" % (
        w * 0.22, cy - ry * 0.8, w * 0.28, cy - ry - h * 0.26, w * 0.5, cy - ry - h * 0.1,
        w * 0.6, cy - ry - h * 0.02, w * 0.58, cy - ry * 0.7), fill=s.ball(fin), sw=3.5)
    body = ("M{x0} {cy} C{x0} {t} {q} {top} {m} {top} C{r} {top} {x1} {t2} {x1} {cy} "
            "C{x1} {b2} {r} {bot} {m} {bot} C{q} {bot} {x0} {b} {x0} {cy} Z").format(
        x0=bx0, x1=bx1, cy=cy, top=cy - ry, bot=cy + ry, m=(bx0 + bx1) * 0.46,
        q=bx0 + (bx1 - bx0) * 0.1, r=bx1 - (bx1 - bx0) * 0.08, t=cy - ry * 0.7,
        b=cy + ry * 0.7, t2=cy - ry * 0.5, b2=cy + ry * 0.5)
    s.path(body, fill=s.ball(colour, 0.3, 0.28, 0.9), sw=4)
    if pattern:
        cid = s._id("clip")
        s.defs.append('<clipPath id="%s"><path d="%s"/></clipPath>' % (cid, body))
        s.raw('<g clip-path="url(#%s)">' % cid)
        pattern(s, bx0, bx1, cy, ry)
        s.raw("</g>")
        s.path(body, fill="none", sw=4)
    # belly shine and the side fin
    s.path("M%g %g Q%g %g %g %g" % (bx0 + 14, cy + ry * 0.5, (bx0 + bx1) / 2, cy + ry * 0.95,
                                    bx1 - 12, cy + ry * 0.45),
           stroke="#FFFFFF", sw=4, extra='opacity="0.35"')
    s.path("M%g %g Q%g %g %g %g Q%g %g %g %g Z" % (
        w * 0.44, cy + ry * 0.28, w * 0.58, cy + ry * 0.2, w * 0.62, cy + ry * 0.55,
        w * 0.52, cy + ry * 0.62, w * 0.44, cy + ry * 0.28), fill=s.ball(fin), sw=3)
    s.gloss("M%g %g Q%g %g %g %g" % (bx0 + 12, cy - ry * 0.35, bx0 + 22, cy - ry * 0.8,
                                     bx0 + 40, cy - ry * 0.85), width=max(4, h * 0.07),
            alpha=0.7)
    er = eye or max(8, h * 0.15)
    fish_face(s, bx0 + er + 10, cy - ry * 0.18, er)
    s.path("M%g %g Q%g %g %g %g" % (bx0 + 5, cy + ry * 0.32, bx0 + 11, cy + ry * 0.5,
                                    bx0 + 18, cy + ry * 0.34), stroke=OUTLINE, sw=3.5)
    frame(name, s)


def stripes(colour, count=2, width=9):
    def draw(s, x0, x1, cy, ry):
        for k in range(count):
            x = x0 + (x1 - x0) * (0.42 + 0.2 * k)
            s.path("M%g %g Q%g %g %g %g" % (x, cy - ry - 4, x + 8, cy, x, cy + ry + 4),
                   stroke=colour, sw=width)
    return draw


def spots(colour):
    def draw(s, x0, x1, cy, ry):
        for (fx, fy, r) in ((0.5, -0.35, 0.17), (0.68, 0.05, 0.14), (0.52, 0.35, 0.12),
                            (0.82, -0.3, 0.1)):
            s.circle(x0 + (x1 - x0) * fx, cy + ry * fy, ry * r * 1.6, fill=colour, stroke=None,
                     extra='opacity="0.85"')
    return draw


def scales(colour):
    def draw(s, x0, x1, cy, ry):
        for row in (-1, 0, 1):
            for k in range(4):
                x = x0 + (x1 - x0) * (0.4 + 0.13 * k) + (6 if row == 0 else 0)
                y = cy + row * ry * 0.45
                s.path("M%g %g Q%g %g %g %g" % (x, y - 7, x + 8, y, x, y + 7), stroke=colour,
                       sw=3.5)
    return draw


def sparkle_pattern(s, x0, x1, cy, ry):
    stripes(light(GOLD, 0.55), 2, 7)(s, x0, x1, cy, ry)


def clock_face(s, x0, x1, cy, ry):
    cx = x0 + (x1 - x0) * 0.62
    s.circle(cx, cy + 2, ry * 0.62, fill=s.ball("#FFFFFF", 0.35, 0.3, 1.0), sw=3.5)
    for k in range(4):
        a = math.radians(k * 90)
        s.circle(cx + math.sin(a) * ry * 0.45, cy + 2 - math.cos(a) * ry * 0.45, 2.4,
                 fill=OUTLINE, stroke=None)
    s.path("M%g %g L%g %g L%g %g" % (cx, cy + 2 - ry * 0.38, cx, cy + 2, cx + ry * 0.3, cy + 2),
           stroke=OUTLINE, sw=4)
    s.circle(cx, cy + 2, 3, fill=RED, stroke=None)


def long_fish(name, w, h, colour):
    """A long fish (it hangs head up when caught): a slim body with a frilly back fin."""
    s = Svg(w, h)
    cy = h * 0.52
    fin = dark(colour, 0.1)
    s.path("M%g %g C%g %g %g %g %g %g C%g %g %g %g %g %g C%g %g %g %g %g %g Z" % (
        w * 0.8, cy, w * 0.88, cy - h * 0.1, w * 0.9, cy - h * 0.42, w - 5, cy - h * 0.42,
        w * 0.94, cy - h * 0.1, w * 0.94, cy + h * 0.1, w - 5, cy + h * 0.42,
        w * 0.9, cy + h * 0.42, w * 0.88, cy + h * 0.1, w * 0.8, cy), fill=s.ball(fin), sw=4)
    s.path("M%g %g Q%g %g %g %g Q%g %g %g %g Q%g %g %g %g Q%g %g %g %g Z" % (
        w * 0.22, cy - h * 0.28, w * 0.3, cy - h * 0.52, w * 0.42, cy - h * 0.34,
        w * 0.52, cy - h * 0.56, w * 0.62, cy - h * 0.34, w * 0.72, cy - h * 0.5,
        w * 0.8, cy - h * 0.22, w * 0.5, cy - h * 0.26, w * 0.22, cy - h * 0.28),
        fill=s.ball(fin), sw=3.5)
    body = ("M6 {cy} C6 {t} {a} {top} {m} {top} C{b} {top} {x1} {t2} {x1} {cy} "
            "C{x1} {b2} {b} {bot} {m} {bot} C{a} {bot} 6 {bb} 6 {cy} Z").format(
        cy=cy, t=cy - h * 0.3, top=cy - h * 0.34, bot=cy + h * 0.36, a=w * 0.12, b=w * 0.7,
        m=w * 0.4, x1=w * 0.82, t2=cy - h * 0.12, b2=cy + h * 0.14, bb=cy + h * 0.3)
    s.path(body, fill=s.ball(colour, 0.28, 0.28, 0.9), sw=4)
    cid = s._id("clip")
    s.defs.append('<clipPath id="%s"><path d="%s"/></clipPath>' % (cid, body))
    s.raw('<g clip-path="url(#%s)">' % cid)
    for k in range(5):
        x = w * (0.3 + 0.11 * k)
        s.circle(x, cy + h * 0.02, h * 0.08, fill=light(colour, 0.45), stroke=None,
                 extra='opacity="0.9"')
    s.ellipse(w * 0.45, cy + h * 0.3, w * 0.4, h * 0.12, fill=light(colour, 0.6), stroke=None,
              extra='opacity="0.6"')
    s.raw("</g>")
    s.path(body, fill="none", sw=4)
    s.gloss("M18 %g Q30 %g 52 %g" % (cy - h * 0.12, cy - h * 0.3, cy - h * 0.3), width=5,
            alpha=0.7)
    fish_face(s, 30, cy - h * 0.06, h * 0.15)
    s.path("M9 %g Q14 %g 21 %g" % (cy + h * 0.12, cy + h * 0.22, cy + h * 0.14), stroke=OUTLINE,
           sw=3.5)
    frame(name, s)


def jellyfish():
    """Stings: a pink jelly with a grumpy little face and curly tentacles."""
    w, h = 92, 112
    s = Svg(w, h)
    colour = "#FF8FC8"
    for k, x in enumerate((24, 38, 54, 68)):
        wave = 6 if k % 2 else -6
        d = "M%g 56 C%g 72 %g 82 %g 96 C%g 104 %g 108 %g 106" % (
            x, x + wave, x - wave, x + wave * 0.5, x + wave, x, x - 3)
        s.path(d, stroke=OUTLINE, sw=9)
        s.path(d, stroke=light(colour, 0.25), sw=4)
    bell = "M8 58 C6 22 30 6 46 6 C62 6 86 22 84 58 C76 66 70 56 62 64 C54 56 46 68 38 60 C30 68 20 58 8 58 Z"
    s.path(bell, fill=s.ball(colour, 0.32, 0.25, 0.95), sw=4)
    s.path("M20 40 Q46 52 72 40", stroke="#FFFFFF", sw=4, extra='opacity="0.35"')
    s.gloss("M20 30 Q24 16 38 12", width=6, alpha=0.8)
    for ex in (33, 59):
        s.circle(ex, 36, 7, fill="#2B1A10", stroke=None)
        s.circle(ex - 2, 33, 2.6, fill="#FFFFFF", stroke=None)
    s.path("M24 24 L38 29 M68 24 L54 29", stroke=OUTLINE, sw=4)
    s.path("M39 48 Q46 43 53 48", stroke=OUTLINE, sw=3.5)
    frame("diaoyu_jellyfish", s)


def puffer():
    """Stings worse: a spiky puffer, puffed up and cross."""
    w, h = 112, 108
    s = Svg(w, h)
    cx, cy, r = 50, 56, 38
    colour = "#FFC94D"
    for k in range(14):
        a = math.radians(k * 360 / 14 + 8)
        x0, y0 = cx + math.cos(a) * (r - 4), cy + math.sin(a) * (r - 4)
        x1, y1 = cx + math.cos(a) * (r + 14), cy + math.sin(a) * (r + 14)
        x2, y2 = cx + math.cos(a + 0.18) * (r - 2), cy + math.sin(a + 0.18) * (r - 2)
        s.path("M%.1f %.1f L%.1f %.1f L%.1f %.1f Z" % (x0, y0, x1, y1, x2, y2),
               fill=light(colour, 0.5), sw=3)
    s.path("M86 56 L106 38 L104 74 Z", fill=s.ball(ORANGE), sw=4)
    s.circle(cx, cy, r, fill=s.ball(colour, 0.3, 0.28, 0.9), sw=4)
    s.ellipse(cx + 4, cy + 20, 26, 13, fill=light(colour, 0.6), stroke=None, extra='opacity="0.8"')
    for (x, y) in ((62, 40), (72, 58), (56, 70), (40, 66)):
        s.circle(x, y, 3.2, fill=dark(colour, 0.35), stroke=None)
    s.gloss("M22 46 Q26 30 40 24", width=6, alpha=0.75)
    fish_face(s, 30, 50, 10, mood="cross")
    s.path("M14 66 Q18 60 24 64", stroke=OUTLINE, sw=3.5)
    frame("diaoyu_puffer", s)


def hourglass_bubble():
    """Adds a lot of time: an hourglass floating in a shiny bubble."""
    s = Svg(100, 100)
    s.circle(50, 50, 44, fill=s.glow("#E9FFFF", 0.9), stroke=None)
    s.circle(50, 50, 42, fill="#D8F6FF", stroke=OUTLINE, sw=4, extra='fill-opacity="0.55"')
    s.rect(30, 20, 40, 9, 4, fill=s.ball(WOOD), sw=3.5)
    s.rect(30, 71, 40, 9, 4, fill=s.ball(WOOD), sw=3.5)
    s.path("M36 29 L64 29 Q64 44 52 50 Q64 56 64 71 L36 71 Q36 56 48 50 Q36 44 36 29 Z",
           fill="#FFFFFF", sw=3.5, extra='fill-opacity="0.85"')
    s.path("M40 34 L60 34 Q58 42 50 46 Q42 42 40 34 Z", fill=GOLD, stroke=None)
    s.path("M38 69 Q50 58 62 69 Z", fill=GOLD, stroke=None)
    s.path("M50 48 L50 64", stroke=GOLD, sw=2.5)
    s.gloss("M20 40 Q24 22 40 14", width=7, alpha=0.85)
    s.circle(74, 26, 5, fill="#FFFFFF", stroke=None, extra='opacity="0.9"')
    frame("diaoyu_bubble_time", s)


def all_fish():
    round_fish("diaoyu_fish_blue", 84, 58, "#6FC8FF", pattern=stripes("#FFFFFF", 1, 7))
    round_fish("diaoyu_fish_orange", 112, 76, ORANGE, pattern=stripes("#FFF1DC", 2, 9))
    round_fish("diaoyu_fish_green", 108, 92, "#7BD389", pattern=spots(light("#7BD389", 0.5)),
               eye=14)
    long_fish("diaoyu_fish_purple", 176, 72, PURPLE)
    round_fish("diaoyu_fish_gold", 98, 68, GOLD, pattern=scales(light(GOLD, 0.6)),
               fin="#FFB347")
    round_fish("diaoyu_fish_clock", 112, 84, TEAL, pattern=clock_face)
    jellyfish()
    puffer()
    hourglass_bubble()


# ---------------------------------------------------------------- catch effects
def sparkle_frames():
    """Round a time-giving catch: green and gold sparkles and plus signs turning."""
    count = 6
    for k in range(count):
        s = Svg(150, 150)
        s.circle(75, 75, 66, fill=s.glow("#C8FFB0", 0.35 + 0.1 * math.sin(k * math.pi / 3)),
                 stroke=None)
        for j in range(6):
            a = math.radians(j * 60 + k * 10)
            x, y = 75 + math.cos(a) * 58, 75 + math.sin(a) * 58
            size = 9 + 4 * math.sin((j + k) * math.pi / 3) ** 2
            if j % 2:
                s.path("M%g %g L%g %g M%g %g L%g %g" % (x - size * 0.6, y, x + size * 0.6, y, x,
                                                         y - size * 0.6, x, y + size * 0.6),
                       stroke=OUTLINE, sw=7)
                s.path("M%g %g L%g %g M%g %g L%g %g" % (x - size * 0.6, y, x + size * 0.6, y, x,
                                                         y - size * 0.6, x, y + size * 0.6),
                       stroke=GREEN, sw=3.5)
            else:
                s.sparkle(x, y, size, "#FFF3B0")
        frame("fish_ani_zengyi_%02d" % (k + 1), s)


def zap_frames():
    """Round a time-taking catch: red zigzag sparks flickering round it."""
    count = 6
    for k in range(count):
        s = Svg(150, 150)
        s.circle(75, 75, 66, fill=s.glow("#FF7B7B", 0.22 + 0.12 * (k % 2)), stroke=None)
        for j in range(5):
            a = math.radians(j * 72 + k * 12)
            x, y = 75 + math.cos(a) * 56, 75 + math.sin(a) * 56
            size = 1.0 if (j + k) % 3 else 0.75
            # a lightning bolt pointing outwards, turned along the ring
            bolt = ((-3, -13), (7, -2), (1, -1), (4, 13), (-7, 1), (-1, 0))
            turn = a + math.pi / 2
            pts = [(x + (px * math.cos(turn) - py * math.sin(turn)) * size * 1.6,
                    y + (px * math.sin(turn) + py * math.cos(turn)) * size * 1.6)
                   for (px, py) in bolt]
            d = "M" + " L".join("%.1f %.1f" % p for p in pts) + " Z"
            s.path(d, fill="#FFD24D" if j % 2 else CORAL, sw=3)
        frame("fish_ani_jianyi_%02d" % (k + 1), s)


def small_pieces():
    s = Svg(46, 46)   # one point flying to the score
    s.star(23, 24, 20, sw=3.5)
    s.gloss("M14 20 L19 14", width=4, alpha=0.9)
    frame("ui_minigame_floor_stars", s)

    s = Svg(52, 56)   # the goal flag on the top bar, and the flag once it is reached
    for name, colour, done in (("diaoyu_goal", CORAL, False), ("diaoyu_goal_done", GREEN, True)):
        s = Svg(52, 56)
        s.path("M12 50 L12 6", stroke=OUTLINE, sw=8)
        s.path("M12 50 L12 6", stroke="#E8CFA8", sw=4)
        s.path("M14 8 L44 14 L34 22 L44 30 L14 34 Z", fill=s.ball(colour), sw=3.5)
        s.ellipse(14, 50, 12, 4, fill="#000", stroke=None, extra='opacity="0.15"')
        if done:
            s.path("M20 21 L26 27 L36 15", stroke=OUTLINE, sw=6)
            s.path("M20 21 L26 27 L36 15", stroke="#FFFFFF", sw=3)
        frame(name, s)

    for name, w, h in (("diaoyu_cloud_1", 170, 70), ("diaoyu_cloud_2", 120, 52)):
        s = Svg(w, h)
        c = "#FFE2E6"
        s.path("M12 %g Q6 %g 24 %g Q28 %g 52 %g Q66 6 %g %g Q%g 10 %g %g Q%g %g %g %g Z" % (
            h - 10, h - 26, h - 30, h - 50, h - 42, w * 0.55, h - 48, w * 0.82, w * 0.8,
            h - 30, w - 4, h - 16, w - 14, h - 10), fill=s.vgrad("#FFFFFF", c), sw=3.5,
            extra='opacity="0.95"')
        frame(name, s)

    s = Svg(96, 150)   # a hot-air balloon drifting high up (tall phones see it)
    s.path("M48 8 C20 8 8 30 8 52 C8 78 30 96 40 108 L56 108 C66 96 88 78 88 52 C88 30 76 8 48 8 Z",
           fill=s.ball(CORAL, 0.3, 0.25, 0.95), sw=4)
    s.path("M48 8 C36 20 32 40 34 60 C36 80 42 96 44 108 L52 108 C54 96 60 80 62 60 C64 40 60 20 "
           "48 8 Z", fill=s.ball("#FFF1DC"), sw=3.5)
    s.path("M10 60 Q48 70 86 60", stroke=OUTLINE, sw=3.5)
    s.gloss("M20 40 Q22 22 38 14", width=6, alpha=0.7)
    s.path("M40 108 L36 124 M56 108 L60 124", stroke=OUTLINE, sw=3)
    s.rect(32, 122, 32, 22, 6, fill=s.ball(WOOD), sw=4)
    s.path("M34 130 L62 130", stroke=WOOD_DARK, sw=2.5)
    frame("diaoyu_balloon", s)

    s = Svg(20, 20)   # a bubble rising from the weeds
    s.circle(10, 10, 7.5, fill="#E9FBFF", stroke=OUTLINE, sw=2.5, extra='fill-opacity="0.5"')
    s.circle(7.5, 7.5, 2, fill="#FFFFFF", stroke=None)
    frame("diaoyu_bubble", s)


# ---------------------------------------------------------------- the background
def Y(y):
    """Design y (up from the screen's bottom) to picture y (down from the top)."""
    return BG_H - y


def X(x):
    return x + BG_X


def background():
    s = Svg(BG_W, BG_H)
    horizon = Y(SURFACE)
    # the sunset sky: violet high up, pink, then gold at the water
    s.rect(0, 0, BG_W, horizon + 4, 0, fill=s.vgrad("", "", [
        (0, "#6C6BC2"), (0.3, "#A88BD8"), (0.55, "#FF9FB8"), (0.8, "#FFB88A"), (1, "#FFD98A")]),
        stroke=None)
    # early stars where only tall phones look
    for (x, y, r) in ((80, 1380, 6), (210, 1330, 4), (520, 1390, 5), (640, 1300, 4),
                      (380, 1250, 3.5), (120, 1180, 3.5), (600, 1150, 3)):
        s.sparkle(X(x), Y(y), r * 1.8, "#FFF3B0", alpha=0.85)
    # a pale crescent moon high up, where only tall phones look
    mx, my = X(96), Y(1290)
    s.circle(mx, my, 44, fill=s.glow("#FFFBE0", 0.6), stroke=None)
    s.path("M%g %g A30 30 0 1 0 %g %g A24 24 0 1 1 %g %g Z" % (mx + 8, my - 28, mx + 8, my + 28,
                                                             mx + 8, my - 28),
           fill=s.ball("#FFF6C8", 0.35, 0.3, 0.9), sw=4)
    # the sun sinking into the lake, with its glow
    sx, sy = X(450), horizon + 6
    s.circle(sx, sy, 190, fill=s.glow("#FFF1B0", 0.8), stroke=None)
    s.circle(sx, sy, 66, fill=s.ball("#FFD24D", 0.4, 0.3, 0.9), sw=4)
    s.gloss("M%g %g A52 52 0 0 1 %g %g" % (sx - 46, sy - 16, sx - 14, sy - 50), width=6, alpha=0.6)
    # far hills with round trees, soft violet
    hills = ("M0 {h} L0 {a} Q90 {b} 170 {c} Q230 {d} 300 {e} L300 {h} Z M560 {h} "
             "C580 {f}, 620 {g}, 680 {g} C700 {g}, 720 {i}, 720 {i} L720 {h} Z").format(
        h=horizon + 2, a=horizon - 70, b=horizon - 120, c=horizon - 60, d=horizon - 30,
        e=horizon - 10, f=horizon - 50, g=horizon - 92, i=horizon - 88)
    s.path(hills, fill=s.vgrad("#B694D8", "#9C7CC4"), sw=4)
    for (x, y, r) in ((40, 100, 26), (86, 118, 22), (132, 96, 20), (636, 94, 20), (676, 102, 24),
                      (712, 96, 18)):
        s.circle(x, horizon - y, r, fill=s.ball("#8F75C0", 0.35, 0.3, 0.9), sw=3.5)
    # birds far off
    for (x, y, k) in ((250, 820, 1.0), (290, 850, 0.8), (560, 900, 0.9)):
        s.path("M%g %g Q%g %g %g %g Q%g %g %g %g" % (
            X(x) - 14 * k, Y(y), X(x) - 7 * k, Y(y) - 8 * k, X(x), Y(y), X(x) + 7 * k,
            Y(y) - 8 * k, X(x) + 14 * k, Y(y)), stroke="#7A5A9A", sw=3.5)

    # the lake in cut-away: gold light at the surface down to deep blue
    s.rect(0, horizon, BG_W, BG_H - horizon, 0, fill=s.vgrad("", "", [
        (0, "#8ED9E8"), (0.06, "#5CC4E0"), (0.35, "#3AA8DA"), (0.75, "#2A86C8"),
        (1, "#2270B2")]), stroke=None)
    # the sun's path on the water
    for k, (w, y) in enumerate(((120, 10), (96, 26), (70, 44), (50, 64), (30, 86))):
        s.rect(sx - w / 2, horizon + y, w, 7, 3.5, fill="#FFE9A8", stroke=None,
               extra='opacity="%g"' % (0.85 - k * 0.12))
    # light rays slanting down
    for x in (120, 300, 480, 640):
        s.path("M%g %g L%g %g L%g %g L%g %g Z" % (X(x), horizon, X(x) + 60, horizon,
                                                  X(x) - 40, BG_H - 80, X(x) - 130, BG_H - 80),
               fill="#FFFFFF", stroke=None, extra='opacity="0.06"')
    # the lake floor: sand, pebbles, weeds and a sunken pot
    floor = Y(36)
    s.path("M0 %g Q120 %g 260 %g Q420 %g 560 %g Q660 %g 720 %g L720 %g L0 %g Z" % (
        floor + 6, floor - 18, floor, floor + 12, floor - 10, floor - 20, floor - 6, BG_H, BG_H),
        fill=s.vgrad("#F6DCA8", "#E2BE82"), sw=4)
    for (x, y, rx, ry, c) in ((60, 20, 16, 10, "#C9D3DD"), (150, 14, 11, 8, "#E8B98A"),
                              (330, 22, 18, 11, "#BFC8E0"), (452, 12, 10, 7, "#C9D3DD"),
                              (620, 18, 15, 10, "#E8B98A"), (690, 26, 12, 8, "#BFC8E0")):
        s.ellipse(X(x), Y(y), rx, ry, fill=s.ball(c), sw=3)
    weeds = ((20, 120, -1), (48, 150, 1), (236, 110, 1), (396, 96, -1), (560, 140, 1),
             (590, 110, -1), (700, 130, 1))
    for (x, tall, lean) in weeds:
        for j, off in enumerate((-8, 0, 8)):
            top = Y(30 + tall - abs(off) * 2)
            d = "M%g %g Q%g %g %g %g Q%g %g %g %g" % (
                X(x + off), Y(28), X(x + off + 18 * lean), Y(30 + tall * 0.4),
                X(x + off - 6 * lean), Y(30 + tall * 0.7), X(x + off + 12 * lean), top + 20,
                X(x + off + 4 * lean), top)
            s.path(d, stroke=OUTLINE, sw=12)
            s.path(d, stroke=mix("#7BD389", "#3FA86A", j / 2.0), sw=6)
    # a starfish and a shell on the sand
    s.path(s.star_path(X(300), Y(18), 16, 7), fill=s.ball(CORAL), sw=3.5)
    s.path("M%g %g Q%g %g %g %g Z" % (X(520) - 16, Y(12), X(520), Y(40), X(520) + 16, Y(12)),
           fill=s.ball("#FFE3EF"), sw=3.5)

    # the jetty: planks from the bank on the left, posts down into the water
    top = Y(JETTY_TOP)
    end = X(258)
    for x in (28, 120, 212):
        s.rect(X(x) - 11, top + 10, 22, Y(24) - top, 8, fill=s.vgrad("#B98058", "#6E4A3A"), sw=4)
        s.path("M%g %g L%g %g" % (X(x) - 3, top + 30, X(x) - 3, Y(60)), stroke="#FFFFFF", sw=3,
               extra='opacity="0.25"')
        # the lake over the post, bluer further down, so it stands in the water
        s.rect(X(x) - 13, Y(SURFACE) + 4, 26, Y(22) - Y(SURFACE) - 4, 0, fill=s.vgrad("", "", [
            (0, "#5CC4E0"), (1, "#2270B2")]), stroke=None, extra='opacity="0.22"')
    s.rect(-10, top, end + 10, 24, 8, fill=s.vgrad("#E8B98A", WOOD), sw=4)
    for x in (60, 140, 220):
        s.path("M%g %g L%g %g" % (X(x), top + 3, X(x), top + 21), stroke=WOOD_DARK, sw=3)
    s.path("M0 %g L%g %g" % (top + 7, end - 12, top + 7), stroke="#FFFFFF", sw=3,
           extra='opacity="0.4"')
    # a bucket waiting for the catch and a little lantern post
    bx = X(60)
    s.path("M%g %g L%g %g L%g %g L%g %g Z" % (bx - 22, top - 40, bx + 22, top - 40, bx + 18,
                                              top, bx - 18, top), fill=s.ball("#7FD3F5"), sw=4)
    s.path("M%g %g Q%g %g %g %g" % (bx - 20, top - 40, bx, top - 66, bx + 20, top - 40),
           stroke=OUTLINE, sw=4)
    s.ellipse(bx, top - 40, 22, 6, fill="#2F8FD6", sw=3.5)
    s.rect(X(12) - 5, top - 96, 10, 96, 4, fill=s.ball(WOOD), sw=3.5)
    s.rect(X(12) - 14, top - 124, 28, 30, 8, fill=s.ball("#FFF1B0"), sw=3.5)
    s.circle(X(12), top - 109, 30, fill=s.glow("#FFF6C8", 0.7), stroke=None)

    # the water's skin: a wavy line and little glints, drawn over everything in the lake
    waves = []
    x = 0
    while x < BG_W:
        waves.append("Q%g %g %g %g" % (x + 15, horizon - 5, x + 30, horizon))
        x += 30
    s.path("M0 %g %s" % (horizon, " ".join(waves)), stroke="#FFFFFF", sw=4,
           extra='opacity="0.8"')
    for (x, y, w) in ((380, 20, 40), (640, 40, 30), (100, 60, 34), (560, 110, 26)):
        s.path("M%g %g L%g %g" % (X(x), horizon + y, X(x) + w, horizon + y), stroke="#FFFFFF",
               sw=4, extra='opacity="0.45"')
    s.save(repo_path("assets", "backgrounds", "DiaoYu_BG.svg"))


if __name__ == "__main__":
    players()
    line_and_hook()
    all_fish()
    sparkle_frames()
    zap_frames()
    small_pieces()
    background()
