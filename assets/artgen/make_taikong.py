"""Art of the space flight minigame: the puppy's bubble ship and its flame, the bone it
fires, the six gems, the meteorite, the satellite, the missile, the heart bubble, the
warning sign, the hit spark and the three backgrounds that scroll behind it all.

    python3 assets/artgen/make_taikong.py

Writes assets/sheets/TaiKong (Images/TaiKong) and the backgrounds
assets/smallgame/TaiKong/taikong_bg_01..03.svg (built into
SmallGame/TaiKong/taikong_bg_0N.jpg by cmake/content/TaiKong.cmake). The backgrounds
are drawn 1.5 times the design height so tall phones stay crisp; they tile
seamlessly from their right edge back to their left one.
"""

import math
import random

from toykit import (BELLY, BLUE, BLUE_DARK, EARS, EYES, FUR, GEM, GOLD, GREEN, HEALTH, HYGIENE,
                    MOOD, OUTLINE, RED, TONGUE, Svg, dark, light, mix, repo_path)

ORANGE = "#FF9F43"
SILVER = "#C9D3DD"


def frame(name, svg):
    svg.save(repo_path("assets", "sheets", "TaiKong", name + ".svg"))


# ---------------------------------------------------------------- the ship
def puppy_head(s, cx, cy, r):
    """The player's puppy seen from the front, looking ahead (to the right), happy."""
    # ears behind the head
    for side in (-1, 1):
        x = cx + side * r * 0.86
        s.path("M%g %g C%g %g %g %g %g %g C%g %g %g %g %g %g Z" % (
            x - side * r * 0.1, cy - r * 0.62,
            x + side * r * 0.5, cy - r * 0.5, x + side * r * 0.55, cy + r * 0.35,
            x + side * r * 0.2, cy + r * 0.62,
            x - side * r * 0.1, cy + r * 0.5, x - side * r * 0.32, cy - r * 0.1,
            x - side * r * 0.1, cy - r * 0.62), fill=s.ball(EARS, 0.3, 0.2, 1.0), sw=3.5)
    s.circle(cx, cy, r, fill=s.ball(FUR, 0.35, 0.3, 0.85), sw=3.5)
    # a brown patch over one eye, as the dog has
    s.ellipse(cx + r * 0.36, cy - r * 0.2, r * 0.34, r * 0.3, fill=EARS, stroke=None,
              extra='opacity="0.85"')
    s.ellipse(cx + r * 0.12, cy + r * 0.42, r * 0.48, r * 0.36, fill=BELLY, sw=3)
    s.ellipse(cx + r * 0.14, cy + r * 0.2, r * 0.16, r * 0.11, fill=EYES, stroke=None)
    s.path("M%g %g Q%g %g %g %g Q%g %g %g %g" % (
        cx - r * 0.12, cy + r * 0.42, cx + r * 0.02, cy + r * 0.58, cx + r * 0.14, cy + r * 0.44,
        cx + r * 0.26, cy + r * 0.58, cx + r * 0.4, cy + r * 0.42), stroke=OUTLINE, sw=2.5)
    s.path("M%g %g Q%g %g %g %g Z" % (cx + r * 0.04, cy + r * 0.52, cx + r * 0.14, cy + r * 0.86,
                                     cx + r * 0.26, cy + r * 0.52), fill=TONGUE, sw=2.5)
    for ex in (cx - r * 0.28, cx + r * 0.4):
        s.ellipse(ex, cy - r * 0.18, r * 0.15, r * 0.19, fill=EYES, stroke=None)
        s.circle(ex + r * 0.06, cy - r * 0.26, r * 0.065, fill="#FFFFFF", stroke=None)
        s.circle(ex - r * 0.03, cy - r * 0.1, r * 0.03, fill="#FFFFFF", stroke=None)
    for bx in (cx - r * 0.52, cx + r * 0.66):
        s.ellipse(bx, cy + r * 0.18, r * 0.12, r * 0.07, fill="#FF9FB8", stroke=None,
                  extra='opacity="0.85"')
    s.gloss("M%g %g Q%g %g %g %g" % (cx - r * 0.6, cy - r * 0.4, cx - r * 0.5, cy - r * 0.72,
                                     cx - r * 0.2, cy - r * 0.82), width=3, alpha=0.7)


def ship():
    """The bubble-canopy ship, nose to the right, the puppy looking out: 168 x 120."""
    s = Svg(168, 120)
    # tail fins at the back (left)
    s.path("M42 70 L14 40 Q8 33 17 34 L48 46 Z", fill=s.ball(RED, 0.3, 0.2, 1.0), sw=3.5)
    s.path("M42 92 L12 110 Q6 116 16 114 L50 102 Z", fill=s.ball(RED, 0.3, 0.2, 1.0), sw=3.5)
    # the engine nozzle where the flame comes out
    s.rect(10, 72, 22, 22, 6, fill=s.ball(SILVER), sw=3.5)
    # the glass bubble with the puppy in it, behind the hull's rim
    s.circle(94, 44, 40, fill=s.vgrad("#E8F7FF", "#BFE6FF"), stroke=None)
    puppy_head(s, 96, 46, 27)
    s.circle(94, 44, 40, fill="#FFFFFF", stroke=None, extra='opacity="0.08"')
    s.circle(94, 44, 40, fill="none", sw=4)
    s.gloss("M63 40 Q66 18 86 9", width=6, alpha=0.85)
    s.gloss("M120 18 Q126 22 129 29", width=4, alpha=0.6)
    # the hull: a round-nosed pod
    d = "M24 80 Q24 66 44 68 L136 68 Q162 70 164 86 Q162 102 136 106 L44 106 Q24 106 24 92 Z"
    s.path(d, fill=s.ball(BLUE, 0.3, 0.2, 1.0), sw=4)
    # a paw on the rim
    s.ellipse(116, 69, 10, 7, fill=s.ball(BELLY), sw=3)
    s.path("M113 64 L113 68 M119 64 L119 68", stroke=OUTLINE, sw=2)
    s.path("M34 88 L150 88", stroke="#FFFFFF", sw=6)
    s.path("M34 88 L150 88", stroke=light(BLUE, 0.7), sw=2)
    for x in (60, 86, 112):   # little lights along the hull
        s.circle(x, 98, 4.5, fill=s.ball(GOLD), sw=2.5)
    s.gloss("M42 74 L100 74", width=4, alpha=0.6)
    frame("taikong_feichuan", s)


def flame(k):
    """Frame k (0..2) of the engine's flame, pointing left from the nozzle: 60 x 40."""
    s = Svg(60, 40)
    lengths = (50, 40, 56)
    widths = (15, 12, 16)
    L, W = lengths[k], widths[k]
    x0 = 58
    s.path("M%g %g Q%g %g %g 20 Q%g %g %g %g Z" % (x0, 20 - W, x0 - L * 0.55, 20 - W * 1.05,
                                                  x0 - L, x0 - L * 0.55, 20 + W * 1.05, x0,
                                                  20 + W), fill=s.ball(ORANGE, 0.8, 0.5, 0.9),
           sw=3)
    s.path("M%g %g Q%g %g %g 20 Q%g %g %g %g Z" % (x0, 20 - W * 0.55, x0 - L * 0.4, 20 - W * 0.6,
                                                  x0 - L * 0.66, x0 - L * 0.4, 20 + W * 0.6, x0,
                                                  20 + W * 0.55), fill=GOLD, stroke=None)
    s.ellipse(x0 - 6, 20, 6, W * 0.32, fill="#FFFFFF", stroke=None, extra='opacity="0.9"')
    frame("taikong_feichuan_huo_%02d" % (k + 1), s)


def bone_bullet():
    """What the ship fires: a glowing golden bone, flying right. 48 x 28."""
    s = Svg(48, 28)
    s.ellipse(22, 14, 22, 12, fill=s.glow("#FFF3B0", 0.9), stroke=None)
    d = ("M12 9 A5 5 0 1 1 16 5 L32 5 A5 5 0 1 1 36 9 A5 5 0 1 1 36 19 A5 5 0 1 1 32 23 "
         "L16 23 A5 5 0 1 1 12 19 A5 5 0 1 1 12 9 Z")
    s.path(d, fill=s.ball(GOLD, 0.3, 0.3, 0.9), sw=2.5)
    s.gloss("M15 10 L32 10", width=2.5, alpha=0.8)
    frame("taikong_feichuan_zidan", s)


# ---------------------------------------------------------------- gems
GEMS = (
    # value: (colour, size, shape)
    (HYGIENE, 46, "round"),
    (GREEN, 50, "drop"),
    (GEM, 54, "diamond"),
    (MOOD, 58, "heart"),
    (GOLD, 62, "star"),
    ("#FF6FA8", 68, "rainbow"),
)


def gem_shape(s, cx, cy, r, shape):
    if shape == "round":
        pts = [(cx + r * math.cos(math.radians(a)), cy + r * math.sin(math.radians(a)))
               for a in range(-90, 270, 45)]
        return "M" + " L".join("%.1f %.1f" % p for p in pts) + " Z"
    if shape == "drop":
        return ("M%g %g Q%g %g %g %g A%g %g 0 1 1 %g %g Q%g %g %g %g Z" % (
            cx, cy - r, cx + r * 0.2, cy - r * 0.4, cx + r * 0.72, cy + r * 0.1, r * 0.74,
            r * 0.74, cx - r * 0.72, cy + r * 0.1, cx - r * 0.2, cy - r * 0.4, cx, cy - r))
    if shape == "heart":
        return ("M%g %g C%g %g %g %g %g %g C%g %g %g %g %g %g C%g %g %g %g %g %g "
                "C%g %g %g %g %g %g Z" % (
                    cx, cy + r * 0.9, cx - r * 0.6, cy + r * 0.45, cx - r, cy + r * 0.05, cx - r,
                    cy - r * 0.3, cx - r, cy - r * 0.9, cx - r * 0.2, cy - r * 0.95, cx,
                    cy - r * 0.45, cx + r * 0.2, cy - r * 0.95, cx + r, cy - r * 0.9, cx + r,
                    cy - r * 0.3, cx + r, cy + r * 0.05, cx + r * 0.6, cy + r * 0.45, cx,
                    cy + r * 0.9))
    if shape == "star":
        return s.star_path(cx, cy + r * 0.06, r, r * 0.55, 5)
    # diamond and rainbow: the classic cut
    return "M%g %g L%g %g L%g %g L%g %g L%g %g Z" % (
        cx - r, cy - r * 0.28, cx - r * 0.52, cy - r * 0.78, cx + r * 0.52, cy - r * 0.78,
        cx + r, cy - r * 0.28, cx, cy + r)


def gem(value):
    colour, size, shape = GEMS[value - 1]
    s = Svg(size + 16, size + 16)
    cx = cy = (size + 16) / 2
    r = size / 2
    s.circle(cx, cy, r + 6, fill=s.glow(light(colour, 0.5), 0.7), stroke=None)
    d = gem_shape(s, cx, cy, r * 0.92, shape)
    if shape == "rainbow":
        gid = s._id("rb")
        s.defs.append('<linearGradient id="%s" x1="0" y1="0" x2="1" y2="1">'
                      '<stop offset="0" stop-color="#FF8FB8"/><stop offset="0.3" '
                      'stop-color="#FFCF4D"/><stop offset="0.55" stop-color="#7BD389"/>'
                      '<stop offset="0.8" stop-color="#4FB3F6"/><stop offset="1" '
                      'stop-color="#B48CF2"/></linearGradient>' % gid)
        s.path(d, fill="url(#%s)" % gid, sw=3.5)
        s.path(d, fill=s.glow("#FFFFFF", 0.5), stroke=None)
    else:
        s.path(d, fill=s.ball(colour, 0.32, 0.28, 0.9), sw=3.5)
    # facets: a few lighter and darker strokes inside the cut
    k = r * 0.92
    if shape in ("diamond", "rainbow"):
        s.path("M%g %g L%g %g M%g %g L%g %g L%g %g M%g %g L%g %g" % (
            cx - k, cy - k * 0.28, cx + k, cy - k * 0.28, cx - k * 0.3, cy - k * 0.28, cx,
            cy + k, cx + k * 0.3, cy - k * 0.28, cx - k * 0.52, cy - k * 0.78, cx - k * 0.3,
            cy - k * 0.28), stroke=dark(colour, 0.12), sw=2)
    elif shape == "round":
        s.circle(cx, cy, k * 0.5, fill=light(colour, 0.35), stroke=dark(colour, 0.12), sw=2)
    else:
        s.path("M%g %g Q%g %g %g %g" % (cx - k * 0.4, cy + k * 0.1, cx, cy + k * 0.5,
                                        cx + k * 0.4, cy + k * 0.1),
               stroke=dark(colour, 0.12), sw=2)
    s.path("M%g %g L%g %g" % (cx - k * 0.5, cy - k * 0.45, cx - k * 0.2, cy - k * 0.1),
           stroke="#FFFFFF", sw=3, extra='opacity="0.85"')
    s.sparkle(cx + r * 0.55, cy - r * 0.55, r * 0.36, "#FFFFFF")
    s.sparkle(cx - r * 0.62, cy + r * 0.5, r * 0.2, "#FFFFFF", 0.8)
    frame("taikong_baoshi_%02d" % value, s)


# ---------------------------------------------------------------- what comes at the ship
def meteorite():
    """A lumpy lavender-brown space rock with craters: 96 x 96."""
    s = Svg(96, 96)
    rnd = random.Random(7)
    pts = []
    for k in range(11):
        a = 2 * math.pi * k / 11
        rr = 40 + rnd.uniform(-3.5, 3.5)
        pts.append((48 + rr * math.cos(a), 48 + rr * math.sin(a)))
    d = "M%.1f %.1f" % pts[0]
    for i in range(len(pts)):
        p0, p1 = pts[i], pts[(i + 1) % len(pts)]
        mx, my = (p0[0] + p1[0]) / 2, (p0[1] + p1[1]) / 2
        ox, oy = mx - 48, my - 48
        n = math.hypot(ox, oy)
        d += " Q%.1f %.1f %.1f %.1f" % (p0[0] + 0, p0[1] + 0, mx + ox / n * 2.5, my + oy / n * 2.5)
    d += " Z"
    rock = "#A88B7A"
    s.path(d, fill=s.ball(rock, 0.32, 0.28, 0.9), sw=4)
    for (x, y, r) in ((34, 36, 10), (62, 58, 12), (58, 28, 6), (30, 64, 6)):
        s.circle(x, y + 1.5, r, fill=light(rock, 0.25), stroke=None)
        s.circle(x, y, r, fill=dark(rock, 0.18), sw=3)
        s.path("M%g %g A%g %g 0 0 0 %g %g" % (x - r * 0.7, y + r * 0.5, r, r, x + r * 0.7,
                                              y + r * 0.5), stroke=light(rock, 0.3), sw=2)
    s.gloss("M18 40 Q22 22 40 14", width=5, alpha=0.55)
    frame("taikong_yunshi", s)


def satellite():
    """A little satellite: a gold-banded drum between two solar wings, a dish on top.
    104 x 76."""
    s = Svg(104, 76)
    for x0 in (4, 70):   # the wings
        s.path("M%g 40 L%g 40" % (x0 + 15, x0 + 15 + (16 if x0 < 50 else -16)), stroke=OUTLINE,
               sw=4)
        s.rect(x0, 22, 30, 34, 6, fill=s.ball(BLUE_DARK, 0.3, 0.2, 1.0), sw=3.5)
        for gx in (x0 + 10, x0 + 20):
            s.path("M%g 24 L%g 54" % (gx, gx), stroke=light(BLUE, 0.4), sw=2)
        s.path("M%g 39 L%g 39" % (x0 + 2, x0 + 28), stroke=light(BLUE, 0.4), sw=2)
    s.path("M52 16 L52 6", stroke=OUTLINE, sw=3.5)   # the antenna
    s.circle(52, 6, 4.5, fill=s.ball(RED), sw=2.5)
    s.path("M40 18 Q52 28 64 18 Z", fill=s.ball(SILVER), sw=3)   # the dish
    s.rect(36, 20, 32, 44, 12, fill=s.ball(SILVER, 0.3, 0.25, 0.95), sw=4)
    s.rect(36, 36, 32, 10, 3, fill=s.ball(GOLD), sw=3)
    s.circle(52, 56, 3.5, fill=s.ball(GREEN), stroke=None)
    s.gloss("M42 28 L42 34", width=3, alpha=0.8)
    frame("taikong_weixing", s)


def missile():
    """A grumpy cartoon missile, nose to the left: 116 x 52."""
    s = Svg(116, 52)
    # fins at the back (right)
    s.path("M86 16 L108 4 Q114 2 112 8 L104 22 Z", fill=s.ball(RED, 0.3, 0.2, 1.0), sw=3)
    s.path("M86 36 L108 48 Q114 50 112 44 L104 30 Z", fill=s.ball(RED, 0.3, 0.2, 1.0), sw=3)
    # little exhaust puff
    s.ellipse(110, 26, 7, 6, fill=s.ball(GOLD), sw=2.5)
    # body and nose
    s.path("M30 12 L96 12 Q104 12 104 26 Q104 40 96 40 L30 40 Z", fill=s.ball("#FFFFFF", 0.3,
                                                                               0.2, 1.0), sw=3.5)
    s.path("M30 12 Q6 14 4 26 Q6 38 30 40 Z", fill=s.ball(RED, 0.35, 0.25, 1.0), sw=3.5)
    s.rect(70, 12, 10, 28, 2, fill=s.ball(RED), sw=3)
    # the grumpy face on the body
    s.path("M38 18 L48 22", stroke=OUTLINE, sw=3)
    s.path("M58 22 L66 18", stroke=OUTLINE, sw=3)
    s.circle(44, 26, 3.2, fill=EYES, stroke=None)
    s.circle(61, 26, 3.2, fill=EYES, stroke=None)
    s.path("M46 34 Q52 31 58 34", stroke=OUTLINE, sw=2.5)
    s.gloss("M34 17 L92 17", width=3, alpha=0.7)
    frame("taikong_daodan", s)


def heart_bubble():
    """A heart in a shiny bubble: catch it for a heart back. 84 x 84."""
    s = Svg(84, 84)
    s.circle(42, 42, 38, fill=s.glow("#FFD6E6", 0.9), stroke=None)
    cx, cy, r = 42, 44, 21
    d = ("M{cx} {b} C{l2} {m1} {l} {m2} {l} {t1} C{l} {t0} {lc} {top} {cx} {n} "
         "C{rc} {top} {r} {t0} {r} {t1} C{r} {m2} {r2} {m1} {cx} {b} Z").format(
        cx=cx, b=cy + r * 0.95, l=cx - r, r=cx + r, l2=cx - r * 0.5, r2=cx + r * 0.5,
        m1=cy + r * 0.6, m2=cy + r * 0.2, t1=cy - r * 0.25, t0=cy - r * 0.8, top=cy - r * 0.95,
        lc=cx - r * 0.45, rc=cx + r * 0.45, n=cy - r * 0.45)
    s.path(d, fill=s.ball(HEALTH, 0.32, 0.28, 0.9), sw=3.5)
    s.gloss("M%g %g Q%g %g %g %g" % (cx - 14, cy - 4, cx - 14, cy - 13, cx - 6, cy - 15),
            width=3.5, alpha=0.8)
    s.circle(42, 42, 36, fill="#FFFFFF", stroke=None, extra='opacity="0.12"')
    s.circle(42, 42, 36, fill="none", stroke=light(MOOD, 0.2), sw=3.5)
    s.gloss("M16 34 Q20 16 38 10", width=5, alpha=0.85)
    s.sparkle(64, 62, 6, "#FFFFFF", 0.9)
    frame("taikong_xin", s)


def warning():
    """The sign at the right edge where a missile is about to come in: 96 x 96."""
    s = Svg(96, 96)
    s.path("M48 8 Q52 8 54 12 L90 78 Q92 86 84 86 L12 86 Q4 86 6 78 L42 12 Q44 8 48 8 Z",
           fill=s.ball(GOLD, 0.3, 0.2, 1.0), sw=4)
    s.path("M48 24 Q52 24 54 28 L80 76 L16 76 L42 28 Q44 24 48 24 Z", fill=s.ball(RED, 0.3, 0.2,
                                                                                1.0), stroke=None)
    s.rect(43, 36, 10, 24, 5, fill="#FFFFFF", sw=2.5)
    s.circle(48, 68, 5.5, fill="#FFFFFF", sw=2.5)
    frame("taikong_jinggao", s)


def hit_spark():
    """The pop where a bone hits something: a white-gold starburst, 64 x 64."""
    s = Svg(64, 64)
    s.circle(32, 32, 28, fill=s.glow("#FFF3B0", 0.95), stroke=None)
    s.path(s.star_path(32, 32, 26, 10, 8, -90), fill="#FFFFFF", stroke=GOLD, sw=2.5)
    s.circle(32, 32, 7, fill="#FFFFFF", stroke=None)
    frame("taikong_jizhong", s)


def sheet():
    ship()
    for k in range(3):
        flame(k)
    bone_bullet()
    for value in range(1, 7):
        gem(value)
    meteorite()
    satellite()
    missile()
    heart_bubble()
    warning()
    hit_spark()


# ---------------------------------------------------------------- backgrounds
W, H = 1920, 1440   # 1280 x 960 design units at 1.5 pixels each


def wrapped(draw, x, half_width):
    """Draw at x, and again one tile to the side when it crosses an edge, so the
    tile joins itself without a seam."""
    draw(x)
    if x - half_width < 0:
        draw(x + W)
    if x + half_width > W:
        draw(x - W)


def stars(s, seed, count, colours):
    rnd = random.Random(seed)
    for _ in range(count):
        x, y = rnd.uniform(0, W), rnd.uniform(0, H)
        r = rnd.choice((2.2, 2.8, 3.6))
        c = rnd.choice(colours)
        a = rnd.uniform(0.45, 0.95)
        wrapped(lambda xx: s.circle(xx, y, r, fill=c, stroke=None, extra='opacity="%g"' % a),
                x, r)
    for _ in range(count // 6):
        x, y = rnd.uniform(0, W), rnd.uniform(0, H)
        r = rnd.uniform(9, 16)
        wrapped(lambda xx: s.sparkle(xx, y, r, "#FFF8DA", 0.9), x, r)


def nebula(s, x, y, rx, ry, colour, alpha):
    def draw(xx):
        s.ellipse(xx, y, rx, ry, fill=s.glow(colour, alpha), stroke=None)
    wrapped(draw, x, rx)


def planet(s, x, y, r, colour, ring=None, bands=(), craters=(), face=False, sw=6):
    # Far away: a softer outline and a little haze, so the things that fly at the ship,
    # drawn with the full outline, stand out in front.
    edge = mix(OUTLINE, colour, 0.35)

    def draw(xx):
        s.raw('<g opacity="0.8">')
        s.circle(xx + r * 0.06, y + r * 0.08, r, fill="#000", stroke=None,
                 extra='opacity="0.18"')
        if ring:
            s.ellipse(xx, y, r * 1.75, r * 0.42, fill="none", stroke=edge, sw=sw + 10,
                      extra='transform="rotate(-14 %g %g)"' % (xx, y))
            s.ellipse(xx, y, r * 1.75, r * 0.42, fill="none", stroke=ring, sw=sw + 2,
                      extra='transform="rotate(-14 %g %g)"' % (xx, y))
        s.circle(xx, y, r, fill=s.ball(colour, 0.32, 0.28, 0.95), stroke=None)
        cid = s._id("body")
        s.defs.append('<clipPath id="%s"><circle cx="%g" cy="%g" r="%g"/></clipPath>'
                      % (cid, xx, y, r))
        s.raw('<g clip-path="url(#%s)">' % cid)
        for (dy, w, c) in bands:
            s.path("M%g %g Q%g %g %g %g" % (xx - r * 0.94, y + dy * r, xx, y + dy * r + r * 0.12,
                                            xx + r * 0.94, y + dy * r), stroke=c, sw=w * r,
                   extra='opacity="0.55"')
        for (dx, dy, cr) in craters:
            s.circle(xx + dx * r, y + dy * r, cr * r, fill=dark(colour, 0.12), stroke=None,
                     extra='opacity="0.7"')
        s.raw("</g>")
        s.circle(xx, y, r, fill="none", stroke=edge, sw=sw)
        if face:   # a sleepy smile, as a picture book would have
            for ex in (-0.3, 0.3):
                s.path("M%g %g Q%g %g %g %g" % (xx + (ex - 0.1) * r, y - 0.02 * r, xx + ex * r,
                                                y + 0.08 * r, xx + (ex + 0.1) * r, y - 0.02 * r),
                       stroke=edge, sw=sw * 0.8)
            s.path("M%g %g Q%g %g %g %g" % (xx - 0.14 * r, y + 0.22 * r, xx, y + 0.34 * r,
                                            xx + 0.14 * r, y + 0.22 * r), stroke=edge,
                   sw=sw * 0.8)
            for bx in (-0.48, 0.48):
                s.ellipse(xx + bx * r, y + 0.18 * r, 0.1 * r, 0.06 * r, fill="#FF9FB8",
                          stroke=None, extra='opacity="0.8"')
        if ring:   # the front half of the ring, over the planet
            cid = s._id("ring")
            s.defs.append('<clipPath id="%s"><rect x="%g" y="%g" width="%g" height="%g"/>'
                          '</clipPath>' % (cid, xx - r * 2.2, y, r * 4.4, r * 1.2))
            s.raw('<g transform="rotate(-14 %g %g)"><g clip-path="url(#%s)">' % (xx, y, cid))
            s.ellipse(xx, y, r * 1.75, r * 0.42, fill="none", stroke=edge, sw=sw + 10)
            s.ellipse(xx, y, r * 1.75, r * 0.42, fill="none", stroke=ring, sw=sw + 2)
            s.raw("</g></g>")
        s.gloss("M%g %g Q%g %g %g %g" % (xx - r * 0.7, y - r * 0.1, xx - r * 0.6, y - r * 0.62,
                                         xx - r * 0.1, y - r * 0.76), width=max(6, r * 0.1),
                alpha=0.55)
        s.raw("</g>")
    wrapped(draw, x, r * (1.9 if ring else 1.1))


def far_rocks(s, seed, colour):
    """Little far-off rocks and a shooting star or two: the sky is busy, not cluttered."""
    rnd = random.Random(seed)
    for _ in range(7):
        x, y, r = rnd.uniform(0, W), rnd.uniform(80, H - 80), rnd.uniform(9, 16)

        def rock(xx, y=y, r=r):
            s.ellipse(xx, y, r * 1.15, r, fill=s.ball(colour, 0.3, 0.3, 0.9), stroke=None,
                      extra='opacity="0.45"')
            s.circle(xx + r * 0.3, y - r * 0.1, r * 0.28, fill=dark(colour, 0.2), stroke=None,
                     extra='opacity="0.35"')
        wrapped(rock, x, r * 1.2)
    for _ in range(2):
        x, y = rnd.uniform(200, W - 200), rnd.uniform(100, H * 0.6)

        def streak(xx, y=y):
            gid = s._id("tail")
            s.defs.append('<linearGradient id="%s" x1="0" y1="0" x2="1" y2="0">'
                          '<stop offset="0" stop-color="#FFFFFF" stop-opacity="0"/>'
                          '<stop offset="1" stop-color="#FFFFFF" stop-opacity="0.8"/>'
                          '</linearGradient>' % gid)
            s.raw('<g transform="rotate(-18 %g %g)">' % (xx, y))
            s.rect(xx - 150, y - 3, 150, 6, 3, fill="url(#%s)" % gid, stroke=None)
            s.raw("</g>")
            s.sparkle(xx, y - 2, 11, "#FFFFFF", 0.95)
        wrapped(streak, x, 160)


def background(n, top, bottom, glows, bodies, star_colours, seed):
    s = Svg(W, H)
    s.rect(0, 0, W, H, 0, fill=s.vgrad(top, bottom), stroke=None)
    for (x, y, rx, ry, c, a) in glows:
        nebula(s, x, y, rx, ry, c, a)
    stars(s, seed, 170, star_colours)
    far_rocks(s, seed + 1, "#B8A8C8")
    for body in bodies:
        body(s)
    path = repo_path("assets", "smallgame", "TaiKong", "taikong_bg_%02d.svg" % n)
    s.save(path)


def backgrounds():
    # 1: the candy nebula, indigo to rose, a ringed peach planet and a sleepy moon
    background(
        1, "#2B2F6E", "#8A5CA8",
        ((300, 380, 520, 300, "#FF8FC8", 0.45), (1300, 1000, 600, 320, "#8FD8FF", 0.35),
         (900, 200, 420, 200, "#B48CF2", 0.5), (1750, 560, 380, 260, "#FFB38A", 0.35)),
        (lambda s: planet(s, 1420, 330, 150, "#FFB38A", ring="#FFE08A",
                          bands=((-0.2, 0.16, "#FF9F6A"), (0.28, 0.12, "#FFD2A8"))),
         lambda s: planet(s, 380, 1120, 96, "#E8E4F8", craters=((-0.3, -0.2, 0.16),
                                                               (0.3, 0.3, 0.12),
                                                               (0.35, -0.35, 0.08)),
                          face=True),
         lambda s: planet(s, 820, 760, 34, "#7BD389"),
         lambda s: planet(s, 1780, 1240, 44, "#4FB3F6", bands=((0.0, 0.18, "#BFE6FF"),))),
        ("#FFFFFF", "#FFF3B0", "#BFE6FF"), 11)
    # 2: the blue galaxy: navy to teal, a striped gas giant, a mint world and little moons
    background(
        2, "#1F2D66", "#2E8FA8",
        ((500, 300, 560, 260, "#6FA8FF", 0.45), (1500, 700, 560, 320, "#7BD3C4", 0.4),
         (200, 1150, 460, 240, "#B48CF2", 0.35), (1100, 1250, 520, 200, "#8FF0E0", 0.3)),
        (lambda s: planet(s, 520, 420, 170, "#FFCF7A",
                          bands=((-0.45, 0.14, "#FF9F43"), (-0.05, 0.2, "#FFE8B0"),
                                 (0.35, 0.16, "#F2A65A"))),
         lambda s: planet(s, 1500, 1050, 110, "#8EE3C8", craters=((-0.3, 0.2, 0.18),
                                                                 (0.35, -0.25, 0.14)),
                          face=True),
         lambda s: planet(s, 1150, 300, 40, "#FF9FC0"),
         lambda s: planet(s, 180, 1260, 52, "#E8E4F8", craters=((0.2, 0.1, 0.2),))),
        ("#FFFFFF", "#BFF3FF", "#FFF3B0"), 23)
    # 3: space at sunset: violet to warm apricot, a ringed mint planet, a round red world
    background(
        3, "#33265E", "#E88A7A",
        ((1200, 300, 560, 280, "#B48CF2", 0.45), (300, 700, 480, 260, "#FF8FA8", 0.4),
         (1600, 1150, 620, 260, "#FFC98A", 0.5), (700, 1300, 560, 180, "#FFE0A0", 0.35)),
        (lambda s: planet(s, 360, 360, 120, "#8EE3C8", ring="#FFCF4D",
                          bands=((0.1, 0.18, "#C8F5E4"),)),
         lambda s: planet(s, 1480, 620, 136, "#FF8A7A", craters=((-0.35, -0.2, 0.14),
                                                                (0.2, 0.35, 0.12),
                                                                (0.4, -0.3, 0.1)),
                          face=True),
         lambda s: planet(s, 960, 1120, 46, "#FFE08A"),
         lambda s: planet(s, 1840, 240, 36, "#BFE6FF")),
        ("#FFFFFF", "#FFE8C0", "#FFD0E0"), 37)


if __name__ == "__main__":
    sheet()
    backgrounds()
