"""Art of the fruit-catching game: an orchard on a sunny day, the monkey with its
basket, the fruit and bombs that fall from the trees, and the little effects of a
catch and a bang.

    python3 assets/artgen/make_jieshuiguo.py

Writes assets/sheets/JieShuiGuo (Images/JieShuiGuo: every frame the game shows) and
the orchard background assets/backgrounds/JieShuiGuo_BG.svg.
"""

import math

from toykit import (GOLD, GREEN, OUTLINE, RED, Svg, dark, light, mix, repo_path)

FUR, FUR_SHADE = "#B0743F", "#8E5A30"
FACE = "#FFDDB5"
EAR_INNER = "#FF9FB0"
EYES = "#2B1A10"
WICKER, WICKER_DARK = "#E2A968", "#C07F45"
LEAF, LEAF_DARK = "#6CC46A", "#4FA457"
SOOT = "#6B6460"


def frame(name, svg):
    svg.save(repo_path("assets", "sheets", "JieShuiGuo", name + ".svg"))


# ---------------------------------------------------------------- the monkey
MONKEY_W, MONKEY_H = 200, 236


def basket(s, cx, top, tilt=0, sooty=False):
    """The woven basket held over the head, open side up; top is its rim's centre y."""
    face = mix(WICKER, SOOT, 0.45) if sooty else WICKER
    rim = mix(WICKER_DARK, SOOT, 0.45) if sooty else WICKER_DARK
    s.raw('<g transform="rotate(%g %g %g)">' % (tilt, cx, top + 24))
    # the inside of the basket, seen over the front rim
    s.ellipse(cx, top, 74, 15, fill=dark(rim, 0.35), sw=4)
    # the body, narrower at the bottom
    d = "M%g %g L%g %g Q%g %g %g %g L%g %g Z" % (cx - 74, top, cx - 54, top + 50, cx, top + 60,
                                              cx + 54, top + 50, cx + 74, top)
    s.path(d, fill=s.ball(face, 0.3, 0.2, 1.0), sw=4)
    # the weave: a few bands and uprights
    for k in (0.33, 0.66):
        y = top + 50 * k
        half = 74 - 20 * k
        s.path("M%g %g Q%g %g %g %g" % (cx - half + 3, y, cx, y + 9, cx + half - 3, y),
               stroke=rim, sw=3.5)
    for x in (-44, -22, 0, 22, 44):
        s.path("M%g %g L%g %g" % (cx + x, top + 8, cx + x * 0.74, top + 54), stroke=rim, sw=3,
               extra='opacity="0.8"')
    # the front rim band
    s.path("M%g %g Q%g %g %g %g" % (cx - 74, top, cx, top + 22, cx + 74, top), stroke=OUTLINE,
           sw=12)
    s.path("M%g %g Q%g %g %g %g" % (cx - 74, top, cx, top + 22, cx + 74, top), stroke=rim, sw=6)
    s.gloss("M%g %g Q%g %g %g %g" % (cx - 60, top + 16, cx - 58, top + 30, cx - 48, top + 40),
            width=4, alpha=0.55)
    s.raw("</g>")


def monkey(name, step=0, stunned=False):
    """The cheeky monkey holding its basket over its head. step 1 is the other foot of
    its waddle; stunned is the sooty, dizzy monkey after a bomb."""
    s = Svg(MONKEY_W, MONKEY_H)
    fur = mix(FUR, SOOT, 0.45) if stunned else FUR
    shade = mix(FUR_SHADE, SOOT, 0.45) if stunned else FUR_SHADE
    face = mix(FACE, "#C9B8A8", 0.4) if stunned else FACE
    cx = 100
    bob = -3 if step else 0
    s.shadow_ellipse(cx, 228, 54, 7, 0.18)

    # the tail: a curl behind the body, swinging with the waddle
    tail = ("M118 190 C150 196 170 176 164 152 C160 136 140 136 142 152 C144 162 154 160 152 152"
            if step == 0 else
            "M118 190 C152 188 176 168 166 144 C160 130 140 134 144 150 C146 160 156 156 154 148")
    s.path(tail, stroke=OUTLINE, sw=15)
    s.path(tail, stroke=fur, sw=7)

    # legs and feet
    for side, dy in ((-1, 0), (1, -8 if step else 0)):
        x = cx + side * 20
        s.path("M%g %g L%g %g" % (x, 196 + bob, x + side * 3, 212 + dy), stroke=OUTLINE, sw=18)
        s.path("M%g %g L%g %g" % (x, 196 + bob, x + side * 3, 212 + dy), stroke=shade, sw=10)
        s.ellipse(x + side * 7, 216 + dy, 15, 9, fill=s.ball(face), sw=4)

    s.raw('<g transform="translate(0 %g)">' % bob)
    # the body with its peach belly
    s.ellipse(cx, 180, 34, 28, fill=s.ball(fur, 0.3, 0.25, 0.9), sw=4)
    s.ellipse(cx, 186, 21, 17, fill=s.ball(face, 0.35, 0.3, 0.9), stroke=None)

    # arms up to the basket's sides; the hands follow the basket when it tilts
    tilt = -7 if stunned else (4 if step else 0)
    pivot = (cx, 54)

    def hand(side):
        a = math.radians(tilt)
        dx, dy = side * 66, 60 - pivot[1]
        return (pivot[0] + dx * math.cos(a) - dy * math.sin(a),
                pivot[1] + dx * math.sin(a) + dy * math.cos(a))

    for side in (-1, 1):
        sx, sy = cx + side * 26, 164
        hx, hy = hand(side)
        mx, my = cx + side * 58, 122
        d = "M%g %g Q%g %g %g %g" % (sx, sy, mx, my, hx, hy)
        s.path(d, stroke=OUTLINE, sw=19)
        s.path(d, stroke=fur, sw=11)
    s.raw('<g transform="rotate(%g %g %g)">' % (tilt, pivot[0], pivot[1]))
    basket(s, cx, 30, sooty=stunned)
    s.raw("</g>")
    for side in (-1, 1):   # the hands gripping the rim
        hx, hy = hand(side)
        s.ellipse(hx, hy, 11, 10, fill=s.ball(face), sw=3.5)

    # the head: ears, a tuft, the face mask
    hy = 126
    for side in (-1, 1):
        ex = cx + side * 46
        s.circle(ex, hy + 2, 18, fill=s.ball(fur), sw=4)
        s.circle(ex, hy + 3, 10, fill=EAR_INNER, stroke=None)
    if stunned:   # the tuft frizzed by the bang
        s.path("M%g %g L%g %g L%g %g L%g %g L%g %g L%g %g Z" % (
            cx - 16, hy - 36, cx - 12, hy - 56, cx - 4, hy - 44, cx + 4, hy - 60, cx + 10,
            hy - 44, cx + 18, hy - 54), fill=fur, sw=4)
    else:
        s.path("M%g %g Q%g %g %g %g Q%g %g %g %g" % (cx - 8, hy - 38, cx - 2, hy - 54, cx + 6,
                                                    hy - 46, cx + 10, hy - 56, cx + 12, hy - 36),
               fill=fur, sw=4)
    s.circle(cx, hy, 42, fill=s.ball(fur, 0.35, 0.3, 0.85), sw=4)
    # the heart-shaped face
    d = ("M{cx} {t} C{a} {t2} {l} {m} {l2} {b1} C{l3} {b} {r3} {b} {r2} {b1} "
         "C{r} {m} {c} {t2} {cx} {t} Z").format(cx=cx, t=hy - 14, t2=hy - 34, a=cx - 18,
                                                c=cx + 18, l=cx - 38, r=cx + 38, m=hy - 12,
                                                l2=cx - 29, r2=cx + 29, b1=hy + 20, l3=cx - 15,
                                                r3=cx + 15, b=hy + 38)
    s.path(d, fill=s.ball(face, 0.35, 0.3, 0.9), sw=3.5)
    if stunned:
        # dizzy spiral eyes, a round "oh!" and smudges of soot
        for side in (-1, 1):
            ex = cx + side * 15
            s.circle(ex, hy - 1, 10, fill="#FFFFFF", sw=3)
            s.path("M%g %g a5 5 0 1 1 5 5 a2.6 2.6 0 1 1 -2.6 -2.6" % (ex - 5, hy - 2),
                   stroke=EYES, sw=2.8)
        s.ellipse(cx, hy + 22, 7, 8, fill="#7A3A2A", sw=3)
        for (x, y, r) in ((cx - 27, hy + 10, 6), (cx + 24, hy - 18, 5), (cx + 8, hy + 34, 4)):
            s.circle(x, y, r, fill=SOOT, stroke=None, extra='opacity="0.5"')
    else:
        for side in (-1, 1):
            ex = cx + side * 15
            s.ellipse(ex, hy - 2, 9, 11, fill=EYES, stroke=None)
            s.circle(ex + 3.4, hy - 6.5, 3.8, fill="#FFFFFF", stroke=None)
            s.circle(ex - 2.8, hy + 2.5, 1.9, fill="#FFFFFF", stroke=None)
        # a cheeky lopsided grin with the tongue out
        s.path("M%g %g Q%g %g %g %g" % (cx - 15, hy + 16, cx + 2, hy + 32, cx + 17, hy + 13),
               fill="#7A3A2A", sw=3.5)
        s.path("M%g %g Q%g %g %g %g Z" % (cx - 2, hy + 23, cx + 6, hy + 34, cx + 12, hy + 20),
               fill="#FF7A8A", sw=3)
        s.circle(cx - 3.5, hy + 10, 2.2, fill="#7A3A2A", stroke=None)
        s.circle(cx + 3.5, hy + 10, 2.2, fill="#7A3A2A", stroke=None)
        for side in (-1, 1):
            s.ellipse(cx + side * 27, hy + 13, 6.5, 4, fill="#FF9FB8", stroke=None,
                      extra='opacity="0.8"')
    s.gloss("M%g %g Q%g %g %g %g" % (cx - 33, hy - 16, cx - 29, hy - 32, cx - 16, hy - 37),
            width=4, alpha=0.6)
    s.raw("</g>")
    if stunned:   # a puff of smoke over the basket and stars round the head
        for (x, y, r) in ((150, 26, 14), (166, 14, 10), (132, 12, 9)):
            s.circle(x, y, r, fill=s.ball("#E3DDD7"), sw=3)
        for (x, y) in ((38, 118), (162, 112), (56, 84)):
            s.star(x, y, 9, sw=2.5)
    frame(name, s)


# ---------------------------------------------------------------- fruit
def fruit_frame(name, draw, w=96, h=96):
    s = Svg(w, h)
    draw(s)
    frame(name, s)


def leaf(s, x, y, angle, size=1.0):
    s.raw('<g transform="translate(%g %g) rotate(%g) scale(%g)">' % (x, y, angle, size))
    s.path("M0 0 Q10 -12 26 -8 Q16 6 0 0 Z", fill=s.ball(LEAF), sw=3)
    s.path("M3 -1 Q12 -5 20 -6", stroke=LEAF_DARK, sw=2)
    s.raw("</g>")


def apple(s, colour=RED, shine=False):
    if shine:
        s.circle(48, 52, 46, fill=s.glow("#FFF3B0", 0.95), stroke=None)
    d = ("M48 28 Q60 18 74 24 Q92 36 84 62 Q76 88 56 86 Q48 82 40 86 Q20 88 12 62 "
         "Q4 36 22 24 Q36 18 48 28 Z")
    s.path(d, fill=s.ball(colour, 0.32, 0.28, 0.9), sw=4)
    s.path("M48 28 Q48 16 54 8", stroke=OUTLINE, sw=4.5)
    leaf(s, 52, 16, -20)
    s.gloss("M22 44 Q24 34 32 30", width=6, alpha=0.75)
    if shine:
        s.sparkle(78, 22, 10)
        s.sparkle(16, 74, 7)
        s.sparkle(70, 74, 5, alpha=0.9)


def orange(s):
    s.circle(48, 52, 36, fill=s.ball("#FF9F2E", 0.32, 0.28, 0.9), sw=4)
    for (x, y) in ((34, 40), (44, 34), (58, 44), (40, 58), (60, 62), (50, 70), (66, 52)):
        s.circle(x, y, 1.6, fill=dark("#FF9F2E", 0.2), stroke=None, extra='opacity="0.7"')
    s.circle(48, 18, 4, fill=LEAF_DARK, sw=2.5)
    leaf(s, 50, 18, -30, 0.9)
    s.gloss("M24 42 Q26 30 36 26", width=6, alpha=0.75)


def banana(s):
    body = "M14 30 Q22 76 64 80 Q86 80 90 68 Q70 70 52 60 Q30 48 26 22 Z"
    s.path(body, fill=s.ball("#FFE066", 0.3, 0.25, 1.0), sw=4)
    s.path("M24 34 Q34 62 64 72", stroke=dark("#FFE066", 0.25), sw=3)
    s.path("M26 22 L22 10 L16 12 L14 30", fill=s.ball("#8BC34A"), sw=3.5)
    s.path("M90 68 L94 64", stroke=OUTLINE, sw=7)
    s.gloss("M22 40 Q28 58 40 66", width=5, alpha=0.7)


def grapes(s):
    s.path("M48 20 Q50 10 58 6", stroke=OUTLINE, sw=4.5)
    leaf(s, 52, 14, -10, 1.0)
    purple = "#A66BD8"
    bunch = ((28, 36), (48, 32), (68, 36), (38, 52), (58, 52), (24, 56), (72, 56), (48, 68),
             (34, 70), (62, 70), (48, 84))
    for (x, y) in sorted(bunch, key=lambda p: -p[1]):
        s.circle(x, y, 12.5, fill=s.ball(purple, 0.32, 0.28, 0.9), sw=3.5)
        s.circle(x - 4, y - 4, 3, fill="#FFFFFF", stroke=None, extra='opacity="0.7"')


def watermelon(s):
    # a thick slice, rind down
    s.path("M4 26 Q48 126 92 26 Z", fill=s.ball("#6CC46A", 0.3, 0.3, 1.0), sw=4)
    s.path("M12 28 Q48 112 84 28 Z", fill="#FFF4D6", stroke=None)
    s.path("M17 28 Q48 104 79 28 Z", fill=s.ball("#FF6B7A", 0.35, 0.2, 1.0), stroke=None)
    s.path("M4 26 L92 26", stroke=OUTLINE, sw=4)
    s.path("M4 26 Q48 126 92 26", stroke=OUTLINE, sw=4)
    for (x, y) in ((32, 40), (48, 52), (64, 40), (40, 62), (56, 62), (48, 36), (48, 72)):
        s.ellipse(x, y, 2.8, 4.4, fill=EYES, stroke=None)
    s.gloss("M18 33 L42 33", width=5, alpha=0.7)


def golden_apple(s):
    apple(s, GOLD, shine=True)


# ---------------------------------------------------------------- bombs
def bomb(name, r=32, band=None, size=96):
    """A round bomb with a cheeky face and its fuse; the spark is a separate frame that
    the game sets on the fuse's tip (at the top right of the picture)."""
    s = Svg(size, size)
    c = size / 2
    cy = c + 6
    body = "#4A5A78"
    # the fuse: a curl from the cap up to the top right
    fuse = "M%g %g Q%g %g %g %g" % (c + r * 0.5, cy - r * 0.85, c + r * 0.9, cy - r * 1.3,
                                     c + r * 1.25, cy - r * 1.35)
    s.path(fuse, stroke=OUTLINE, sw=8)
    s.path(fuse, stroke="#E8CFA8", sw=4)
    s.circle(c, cy, r, fill=s.ball(body, 0.32, 0.28, 0.9), sw=4)
    if band:
        s.path("M%g %g Q%g %g %g %g" % (c - r * 0.98, cy + r * 0.1, c, cy + r * 0.5, c + r * 0.98,
                                        cy + r * 0.1), stroke=OUTLINE, sw=r * 0.34)
        s.path("M%g %g Q%g %g %g %g" % (c - r * 0.96, cy + r * 0.1, c, cy + r * 0.5, c + r * 0.96,
                                        cy + r * 0.1), stroke=band, sw=r * 0.22)
    # the cap the fuse comes out of
    s.raw('<g transform="rotate(35 %g %g)">' % (c + r * 0.5, cy - r * 0.82))
    s.rect(c + r * 0.5 - 11, cy - r * 0.82 - 8, 22, 14, 4, fill=s.ball("#9AA6BC"), sw=3.5)
    s.raw("</g>")
    # a grumpy little face: frowning brows and a pout, so it reads "don't catch me"
    for side in (-1, 1):
        ex = c + side * r * 0.34
        s.ellipse(ex, cy + r * 0.02, r * 0.13, r * 0.17, fill="#FFFFFF", stroke=None)
        s.circle(ex + side * -1, cy + r * 0.06, r * 0.08, fill=EYES, stroke=None)
        # frowning brows: low at the middle, up at the sides
        s.path("M%g %g L%g %g" % (ex - side * r * 0.2, cy - r * 0.2, ex + side * r * 0.16,
                                  cy - r * 0.36), stroke="#FFFFFF", sw=max(3, r * 0.1))
    s.path("M%g %g Q%g %g %g %g" % (c - r * 0.16, cy + r * 0.42, c, cy + r * 0.3, c + r * 0.16,
                                    cy + r * 0.42), stroke="#FFFFFF", sw=max(3, r * 0.09))
    s.gloss("M%g %g Q%g %g %g %g" % (c - r * 0.72, cy - r * 0.2, c - r * 0.66, cy - r * 0.62,
                                     c - r * 0.28, cy - r * 0.78), width=r * 0.16, alpha=0.55)
    frame(name, s)


def spark(name, k):
    """One frame of the fizzing spark on the fuse: a hot core with rays that change."""
    s = Svg(48, 48)
    c = 24
    s.circle(c, c, 22, fill=s.glow("#FFE38A", 0.9), stroke=None)
    rays = 8
    for i in range(rays):
        a = math.radians(i * 360.0 / rays + k * 22)
        length = (16, 11, 19)[(i + k) % 3]
        s.path("M%g %g L%g %g" % (c + math.cos(a) * 5, c + math.sin(a) * 5,
                                  c + math.cos(a) * length, c + math.sin(a) * length),
               stroke=("#FF9F43" if i % 2 else "#FFCF4D"), sw=3.5)
    s.circle(c, c, 6 + k % 2, fill="#FFFFFF", stroke="#FF9F43", sw=2.5)
    frame(name, s)


# ---------------------------------------------------------------- effects
def effects():
    s = Svg(200, 180)   # the bang: a round cartoon cloud of smoke with a hot heart
    puffs = ((100, 96, 54), (52, 100, 34), (148, 100, 34), (70, 60, 32), (132, 58, 30),
             (100, 46, 30), (66, 136, 28), (134, 134, 28))
    for (x, y, r) in puffs:
        s.circle(x, y, r, fill=s.ball("#EDE7E1", 0.35, 0.3, 0.9), sw=4)
    s.path(s.star_path(100, 96, 46, 24, 8, -90), fill=s.ball("#FFB347", 0.35, 0.35, 0.9), sw=4)
    s.path(s.star_path(100, 96, 24, 13, 8, -70), fill=s.ball("#FFF3B0", 0.4, 0.4, 0.9), sw=3)
    frame("jieshuiguo_baozha_yan", s)

    s = Svg(72, 72)   # one star of the catch burst
    s.star(36, 38, 30, sw=3.5)
    s.gloss("M24 28 L30 22", width=5, alpha=0.8)
    frame("jieshuiguo_xingxing", s)

    s = Svg(140, 140)   # the ring of light where a fruit lands in the basket
    s.circle(70, 70, 64, fill=s.glow("#FFF3B0", 0.9), stroke=None)
    for i in range(8):
        a = math.radians(i * 45)
        s.path("M%g %g L%g %g" % (70 + math.cos(a) * 40, 70 + math.sin(a) * 40,
                                  70 + math.cos(a) * 62, 70 + math.sin(a) * 62),
               stroke="#FFFFFF", sw=6, extra='opacity="0.9"')
    frame("jieshuiguo_guang", s)

    s = Svg(56, 56)   # the goal flag beside the score: reach its number to win
    s.ellipse(22, 50, 14, 4, fill="#000", stroke=None, extra='opacity="0.15"')
    s.path("M16 50 L16 6", stroke=OUTLINE, sw=8)
    s.path("M16 50 L16 6", stroke="#C98C66", sw=3.5)
    s.path("M18 8 Q32 4 48 12 Q34 18 48 28 Q32 22 18 30 Z", fill=s.ball(RED), sw=3.5)
    s.circle(16, 6, 4.5, fill=s.ball(GOLD), sw=2.5)
    frame("jieshuiguo_mubiao", s)

    s = Svg(220, 80)   # "drag me sideways": a finger between two arrows
    for side in (-1, 1):
        x0 = 110 + side * 30
        d = "M%g 40 L%g 40 M%g 24 L%g 40 L%g 56" % (x0, x0 + side * 64, x0 + side * 48,
                                                  x0 + side * 66, x0 + side * 48)
        s.path(d, stroke=OUTLINE, sw=14)
        s.path(d, stroke="#FFFFFF", sw=7)
    s.circle(110, 40, 22, fill=s.ball("#FFDDB5"), sw=4)
    s.circle(110, 40, 9, fill=s.glow("#FFFFFF", 0.9), stroke=None)
    frame("jieshuiguo_tuodong", s)

    s = Svg(64, 64)   # the tick once the goal is reached
    s.circle(32, 32, 26, fill=s.ball(GREEN), sw=4)
    s.path("M19 33 L28 42 L45 22", stroke="#FFFFFF", sw=7)
    frame("jieshuiguo_dacheng", s)


def leaf_clump(s, x, y, r, colour):
    """A round clump of leaves: a soft ball with leaf tips all round its lower half."""
    for i in range(7):
        a = math.radians(10 + i * 26.7)
        lx, ly = x + math.cos(a) * r * 0.92, y + math.sin(a) * r * 0.92
        s.raw('<g transform="translate(%g %g) rotate(%g)">' % (lx, ly, math.degrees(a) - 90))
        s.path("M-11 -6 Q0 22 11 -6 Z", fill=dark(colour, 0.08), sw=3.5)
        s.raw("</g>")
    s.circle(x, y, r, fill=s.ball(colour, 0.35, 0.3, 0.9), sw=4)
    s.ellipse(x - r * 0.35, y - r * 0.3, r * 0.28, r * 0.16, fill="#FFFFFF", stroke=None,
              extra='opacity="0.22" transform="rotate(-30 %g %g)"' % (x - r * 0.35, y - r * 0.3))
    for i in range(3):   # a few veins of leaves drawn on the ball
        a = math.radians(200 + i * 60)
        s.path("M%g %g q%g %g %g %g" % (x + math.cos(a) * r * 0.45, y + math.sin(a) * r * 0.45,
                                         6, 8, 14, 4), stroke=dark(colour, 0.2), sw=3,
               extra='opacity="0.6"')


def canopy():
    """Leafy branches hanging along the top edge, with fruit on them; wide enough for
    any phone, drawn on the top of the screen above the falling things."""
    w, h = 960, 250
    s = Svg(w, h)
    s.path("M-10 0 L%g 0 L%g 40 Q%g 70 -10 40 Z" % (w + 10, w + 10, w / 2), fill=LEAF_DARK,
           stroke=None)
    # a back row of darker clumps, then a front row of lighter ones
    for row, (colour, y0, r0) in enumerate(((LEAF_DARK, 34, 58), (LEAF, 22, 54))):
        for k in range(11):
            x = k * 96 + (48 if row == 0 else 0) - 20
            r = r0 + ((k * 37 + row * 11) % 3) * 9
            y = y0 + ((k * 53 + row * 7) % 4) * 11
            leaf_clump(s, x, y, r, colour)
    # a branch showing between the clumps
    s.path("M-10 12 Q240 40 480 14 Q720 -6 970 20", stroke=OUTLINE, sw=14)
    s.path("M-10 12 Q240 40 480 14 Q720 -6 970 20", stroke="#B7844F", sw=7)
    for k in range(11):
        x = k * 96 - 20
        r = 54 + ((k * 37 + 11) % 3) * 9
        y = 22 + ((k * 53 + 7) % 4) * 11
        if k % 2:
            leaf_clump(s, x, y, r * 0.8, LEAF)
    # blossoms among the leaves (no fruit up here: only the falling fruit is fruit)
    for (x, y, c) in ((70, 118, "#FFFFFF"), (150, 96, "#FFD1DC"), (230, 132, "#FFFFFF"),
                      (372, 112, "#FFD1DC"), (440, 88, "#FFFFFF"), (520, 130, "#FFD1DC"),
                      (662, 114, "#FFFFFF"), (740, 92, "#FFD1DC"), (812, 130, "#FFFFFF"),
                      (918, 110, "#FFD1DC")):
        for i in range(5):
            a = math.radians(i * 72 - 90)
            s.circle(x + math.cos(a) * 8, y + math.sin(a) * 8, 6.5, fill=c, sw=2.5)
        s.circle(x, y, 4.5, fill=GOLD, stroke=None)
    frame("jieshuiguo_shuguan", s)


# ---------------------------------------------------------------- background
def background():
    """The orchard: a bright sky with clouds and the sun, rows of round trees on rolling
    hills, a wooden fence and the grass where the monkey stands. 720 x 1440, standing on
    the bottom edge: taller phones show more sky."""
    w, h = 720, 1440
    s = Svg(w, h)
    s.rect(0, 0, w, h, 0, fill=s.vgrad("#8ED3FF", "#DDF3FF"), stroke=None)
    s.circle(590, 520, 120, fill=s.glow("#FFF6C8", 0.9), stroke=None)
    s.circle(590, 520, 52, fill=s.ball("#FFE27A", 0.4, 0.4, 0.9), stroke="#FFCF4D", sw=4)
    for (x, y, k) in ((120, 380, 1.0), (430, 250, 0.8), (250, 640, 0.7), (600, 760, 0.6)):
        s.raw('<g transform="translate(%g %g) scale(%g)">' % (x, y, k))
        for (dx, dy, r) in ((-50, 10, 34), (0, -8, 46), (52, 8, 36), (0, 22, 30)):
            s.circle(dx, dy, r, fill="#FFFFFF", stroke=None, extra='opacity="0.92"')
        s.raw("</g>")
    # far hills with little trees
    s.path("M0 960 Q180 860 360 930 Q540 880 720 920 L720 1440 L0 1440 Z",
           fill=s.vgrad("#B5E6A0", "#9ED98B"), stroke=None)
    for k in range(9):
        x = 30 + k * 84
        y = 930 + (k % 3) * 10 - (20 if 2 < k < 6 else 0)
        s.path("M%g %g L%g %g" % (x, y, x, y + 26), stroke=dark("#B5E6A0", 0.35), sw=6)
        s.circle(x, y - 8, 24, fill=s.ball("#8FCF7E", 0.35, 0.3, 0.9), stroke=None)
    # the orchard's near trees, left and right, with fruit on them
    # (a softer outline and paler colours keep them behind the falling fruit)
    far = "#6E9A5E"
    for (x, y, flip) in ((70, 1000, 1), (650, 990, -1)):
        s.path("M%g %g Q%g %g %g %g L%g %g Q%g %g %g %g Z" % (
            x - 16, y + 240, x - 10, y + 120, x - 4, y + 40, x + 20, y + 40, x + 16, y + 120,
            x + 26, y + 240), fill=s.ball("#C99A68"), stroke=far, sw=3.5)
        for (dx, dy, r) in ((-60, -10, 70), (50, -30, 80), (0, -90, 78), (-10, 30, 60)):
            s.circle(x + dx * flip, y + dy, r, fill=s.ball("#8DD58A", 0.35, 0.3, 0.9), stroke=far,
                     sw=3.5)
        for (dx, dy) in ((-40, -40), (30, -70), (60, 10)):
            s.circle(x + dx * flip, y + dy, 9, fill="#F4A3A3", stroke=far, sw=2.5)
    # the fence across the meadow
    fy = 1150
    for k in range(-1, 11):
        x = k * 72 + 20
        s.rect(x, fy, 26, 110, 10, fill=s.ball("#F2D2A4", 0.3, 0.2, 1.0), sw=4)
    for y in (fy + 28, fy + 70):
        s.rect(-10, y, w + 20, 16, 8, fill=s.ball("#E8BF88", 0.3, 0.2, 1.0), sw=4)
    # the grass in front, with flowers and tufts
    s.path("M0 1236 Q200 1212 360 1230 Q540 1250 720 1226 L720 1440 L0 1440 Z",
           fill=s.vgrad("#A6E08F", "#7BC96F"), sw=4)
    for (x, y) in ((60, 1300), (200, 1340), (330, 1290), (470, 1350), (610, 1305), (690, 1380),
                   (120, 1400), (540, 1410)):
        s.path("M%g %g Q%g %g %g %g M%g %g Q%g %g %g %g" % (
            x - 10, y, x - 12, y - 16, x - 4, y - 22, x + 8, y, x + 12, y - 14, x + 6, y - 20),
            stroke=dark("#7BC96F", 0.25), sw=3)
    for (x, y, c) in ((150, 1262, "#FFFFFF"), (420, 1278, GOLD), (580, 1258, "#FFB3C1"),
                      (260, 1392, "#FFFFFF"), (660, 1356, GOLD)):
        for i in range(5):
            a = math.radians(i * 72)
            s.circle(x + math.cos(a) * 7, y + math.sin(a) * 7, 5.5, fill=c, sw=2)
        s.circle(x, y, 4, fill="#FF9F43", stroke=None)
    s.save(repo_path("assets", "backgrounds", "JieShuiGuo_BG.svg"))


if __name__ == "__main__":
    monkey("jieshuiguo_houzi_01")
    monkey("jieshuiguo_houzi_02", step=1)
    monkey("jieshuiguo_houzi_baozha", stunned=True)
    fruit_frame("jieshuiguo_pingguo", apple)
    fruit_frame("jieshuiguo_juzi", orange)
    fruit_frame("jieshuiguo_xiangjiao", banana)
    fruit_frame("jieshuiguo_putao", grapes, h=104)
    fruit_frame("jieshuiguo_xigua", watermelon)
    fruit_frame("jieshuiguo_jinpingguo", golden_apple)
    bomb("jieshuiguo_zhadan")
    bomb("jieshuiguo_zhadan_da", r=40, band="#FF5A5A", size=116)
    for k in range(3):
        spark("jieshuiguo_huohua_%02d" % (k + 1), k)
    effects()
    canopy()
    background()
