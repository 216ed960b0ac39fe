"""Art of the duck pond (the shooting gallery minigame): a fairground booth by a pond,
wooden ducks on sticks gliding along painted wave boards, tin targets, a few flying
things, and a toy cork gun on the counter.

    python3 assets/artgen/make_dayazi.py

Writes assets/sheets/DaYaZi (Images/DaYaZi: every target with its two idle frames and
its knocked-down picture, the gun, corks, boards, counter and signs) and the backdrop
assets/backgrounds/DaYaZi_BG.svg. docs/minigames.md lists the frames.

Targets that travel face left: the game turns them along their path (and mirrors the
ones going right), so "forward" in the picture is always the way they fly.
"""

import math

from toykit import (BLUE, GOLD, GREEN, HEALTH, HUNGER, HYGIENE, MOOD, OUTLINE, RED, Svg, dark,
                    light, repo_path)

CORAL = "#FF7B7B"
WOOD = "#D9A066"
WOOD_LIGHT = "#E8B98A"
WOOD_DARK = "#B07A4A"
TIN = "#C9D3DD"
WATER = "#45C7E0"
CREAM = "#FFF8EC"


def frame(name, svg):
    svg.save(repo_path("assets", "sheets", "DaYaZi", name + ".svg"))


# ---------------------------------------------------------------- pieces
def stick(s, x, top, bottom, sw=4):
    """The wooden stick a gallery target rides on."""
    s.rect(x - 6, top, 12, bottom - top, 5, fill=s.ball(WOOD_DARK, 0.3, 0.2, 1.2), sw=sw)
    s.path("M%g %g L%g %g" % (x - 2, top + 4, x - 2, bottom - 4), stroke=light(WOOD, 0.3), sw=2,
           extra='opacity="0.7"')


def spiral_eye(s, cx, cy, r):
    s.circle(cx, cy, r, fill="#FFFFFF", sw=3)
    s.path("M%g %g A%g %g 0 1 1 %g %g A%g %g 0 1 1 %g %g" % (
        cx, cy, r * 0.35, r * 0.35, cx + r * 0.7, cy, r * 0.55, r * 0.55, cx - r * 0.4, cy),
        stroke=OUTLINE, sw=2.5)


def dizzy_stars(s, cx, cy, r):
    s.path("M%g %g A%g %g 0 1 0 %g %g" % (cx - r, cy, r, r * 0.35, cx + r, cy),
           stroke="#FFFFFF", sw=3, extra='opacity="0.8"')
    for k, (dx, dy) in enumerate(((-r, 0), (0, r * 0.35), (r * 0.9, -r * 0.12))):
        s.star(cx + dx, cy + dy, 9 if k != 1 else 11, colour=GOLD, sw=2.5)


def duck_body(s, colour, cx, cy, k=1.0, head_tilt=0.0, wing_up=False, dead=False, crown=False,
              bandana=None):
    """A wooden gallery duck facing left, centred about (cx, cy); k scales it."""
    def P(x, y):
        return cx + x * k, cy + y * k
    # body: a plump boat with a flicked tail at the right
    d = "M%g %g Q%g %g %g %g Q%g %g %g %g Q%g %g %g %g Q%g %g %g %g Z" % (
        *P(-44, 2), *P(-44, 36), *P(0, 36), *P(38, 36), *P(50, 6), *P(60, -26), *P(48, -18),
        *P(20, -6), *P(-44, 2))
    s.path(d, fill=s.ball(colour, 0.3, 0.25, 0.95), sw=4)
    s.path("M%g %g Q%g %g %g %g" % (*P(-34, 22), *P(0, 34), *P(34, 22)), stroke=dark(colour, 0.28),
           sw=3, extra='opacity="0.6"')
    # wing
    wy = -8 if wing_up else 0
    s.path("M%g %g Q%g %g %g %g Q%g %g %g %g Q%g %g %g %g Z" % (
        *P(-8, 6 + wy), *P(8, -6 + wy * 1.6), *P(34, 2 + wy), *P(26, 20), *P(10, 24),
        *P(-6, 20), *P(-8, 6 + wy)), fill=s.ball(light(colour, 0.2), 0.3, 0.2, 1.0), sw=3.5)
    s.path("M%g %g Q%g %g %g %g" % (*P(2, 12), *P(12, 10), *P(22, 14)), stroke=dark(colour, 0.3),
           sw=2.5)
    # head, turned by head_tilt degrees about the neck
    hx, hy = P(-30, -22)
    s.raw('<g transform="rotate(%g %g %g)">' % (head_tilt, cx - 20 * k, cy - 4 * k))
    s.circle(hx, hy, 24 * k, fill=s.ball(colour, 0.32, 0.28, 0.9), sw=4)
    # beak
    bx, by = hx - 18 * k, hy + 6 * k
    if dead:
        s.path("M%g %g Q%g %g %g %g Q%g %g %g %g Z" % (bx + 6 * k, by - 8 * k, bx - 20 * k,
                                                      by - 12 * k, bx - 22 * k, by - 4 * k,
                                                      bx - 8 * k, by, bx + 6 * k, by - 2 * k),
               fill=s.ball(HUNGER), sw=3.5)
        s.path("M%g %g Q%g %g %g %g Q%g %g %g %g Z" % (bx + 6 * k, by + 2 * k, bx - 14 * k,
                                                      by + 4 * k, bx - 16 * k, by + 12 * k,
                                                      bx - 2 * k, by + 12 * k, bx + 6 * k,
                                                      by + 6 * k),
               fill=s.ball(dark(HUNGER, 0.1)), sw=3.5)
    else:
        s.path("M%g %g Q%g %g %g %g Q%g %g %g %g Z" % (bx + 6 * k, by - 8 * k, bx - 22 * k,
                                                      by - 8 * k, bx - 22 * k, by + 2 * k,
                                                      bx - 10 * k, by + 10 * k, bx + 6 * k,
                                                      by + 6 * k),
               fill=s.ball(HUNGER), sw=3.5)
        s.path("M%g %g L%g %g" % (bx - 18 * k, by + 1 * k, bx + 2 * k, by + 1 * k),
               stroke=dark(HUNGER, 0.35), sw=2)
    # eye and cheek
    ex, ey = hx - 4 * k, hy - 6 * k
    if dead:
        spiral_eye(s, ex, ey, 7.5 * k)
    else:
        s.ellipse(ex, ey, 5.5 * k, 6.5 * k, fill="#2B1A10", stroke=None)
        s.circle(ex + 1.8 * k, ey - 2.4 * k, 2.2 * k, fill="#FFFFFF", stroke=None)
        s.circle(ex - 1.6 * k, ey + 2.2 * k, 1.1 * k, fill="#FFFFFF", stroke=None)
    s.ellipse(hx + 8 * k, hy + 8 * k, 6 * k, 3.6 * k, fill="#FF9FB8", stroke=None,
              extra='opacity="0.75"')
    s.gloss("M%g %g Q%g %g %g %g" % (hx - 14 * k, hy - 12 * k, hx - 8 * k, hy - 20 * k,
                                     hx + 2 * k, hy - 20 * k), width=4 * k, alpha=0.7)
    if crown:
        s.path("M%g %g L%g %g L%g %g L%g %g L%g %g L%g %g L%g %g Z" % (
            hx - 14 * k, hy - 18 * k, hx - 18 * k, hy - 38 * k, hx - 8 * k, hy - 28 * k,
            hx, hy - 42 * k, hx + 8 * k, hy - 28 * k, hx + 18 * k, hy - 38 * k, hx + 14 * k,
            hy - 18 * k), fill=s.ball("#FFE27A"), sw=3)
        s.circle(hx, hy - 42 * k, 3.5 * k, fill=s.ball(RED), sw=2)
    if bandana:
        s.path("M%g %g Q%g %g %g %g L%g %g Q%g %g %g %g Z" % (
            hx + 4 * k, hy + 16 * k, hx + 18 * k, hy + 26 * k, hx + 30 * k, hy + 18 * k,
            hx + 26 * k, hy + 8 * k, hx + 16 * k, hy + 14 * k, hx + 4 * k, hy + 16 * k),
            fill=s.ball(bandana), sw=3)
        s.path("M%g %g L%g %g L%g %g Z" % (hx + 26 * k, hy + 12 * k, hx + 40 * k, hy + 10 * k,
                                           hx + 34 * k, hy + 24 * k), fill=s.ball(bandana),
               sw=3)
        s.circle(hx + 12 * k, hy + 19 * k, 2 * k, fill="#FFFFFF", stroke=None)
    s.raw("</g>")


DUCKS = (
    # name, colour, size factor, crown, bandana
    ("huang", GOLD, 1.0, False, None),
    ("bai", "#FFFDF6", 1.0, False, BLUE),
    ("fen", "#FF9CC4", 0.82, False, None),
    ("jin", "#FFD84A", 0.9, True, None),
)


def ducks():
    for name, colour, k, crown, bandana in DUCKS:
        w, h = int(130 * k) + 14, int(124 * k) + 12
        cx, cy = w * 0.5 + 2, h * 0.42
        for n, (tilt, wing) in enumerate(((0, False), (-10, True)), start=1):
            s = Svg(w, h)
            stick(s, cx + 4 * k, cy + 30 * k, h - 4)
            if name == "jin":
                s.circle(cx, cy - 6, 58 * k, fill=s.glow("#FFF3B0", 0.8), stroke=None)
            duck_body(s, colour, cx, cy + (0 if n == 1 else 2), k, tilt, wing, crown=crown,
                      bandana=bandana)
            if name == "jin":
                s.sparkle(cx + 40 * k, cy - 34 * k, 9 if n == 1 else 13)
                s.sparkle(cx - 52 * k, cy + 18 * k, 7 if n == 2 else 10)
            frame("dayazi_yazi_%s_%02d" % (name, n), s)
        # knocked down: tipped back on its stick, dizzy (a wider picture, same centre)
        s = Svg(w + 40, h + 36)
        s.raw('<g transform="translate(20 30)">')
        s.raw('<g transform="rotate(24 %g %g)">' % (cx + 4 * k, h - 8))
        stick(s, cx + 4 * k, cy + 30 * k, h - 4)
        duck_body(s, colour, cx, cy, k, 14, True, dead=True, crown=crown, bandana=bandana)
        s.raw("</g>")
        dizzy_stars(s, cx - 6 * k, cy - 52 * k, 26 * k)
        s.raw("</g>")
        frame("dayazi_yazi_%s_si" % name, s)


def tin_bullseye(s, cx, cy, r, dent=False):
    s.circle(cx, cy + 4, r, fill=dark(TIN, 0.3), sw=4)
    s.circle(cx, cy, r, fill=s.ball(TIN, 0.3, 0.25, 1.0), sw=4)
    for k, colour in enumerate((RED, "#FFFFFF", RED, "#FFFFFF")):
        s.circle(cx, cy, r * (0.8 - k * 0.19), fill=s.ball(colour, 0.3, 0.25, 1.0),
                 stroke=OUTLINE if k == 0 else None, sw=3)
    s.circle(cx, cy, r * 0.13, fill=s.ball(GOLD), sw=2.5)
    for a in range(0, 360, 90):   # rivets round the rim
        x, y = cx + math.cos(math.radians(a + 45)) * r * 0.9, cy + math.sin(math.radians(a + 45)) * r * 0.9
        s.circle(x, y, 2.6, fill=dark(TIN, 0.4), stroke=None)
    if dent:
        s.circle(cx + r * 0.12, cy - r * 0.08, r * 0.2, fill="#3A2418", sw=3)
        for a in range(0, 360, 60):
            x = cx + r * 0.12 + math.cos(math.radians(a)) * r * 0.34
            y = cy - r * 0.08 + math.sin(math.radians(a)) * r * 0.34
            s.path("M%g %g L%g %g" % (cx + r * 0.12, cy - r * 0.08, x, y), stroke=OUTLINE, sw=2.5)
    else:
        s.gloss("M%g %g A%g %g 0 0 1 %g %g" % (cx - r * 0.7, cy - r * 0.2, r * 0.72, r * 0.72,
                                               cx - r * 0.15, cy - r * 0.72), width=5, alpha=0.7)


def bullseye():
    w, h = 112, 132
    s = Svg(w, h)
    stick(s, 56, 80, h - 4)
    tin_bullseye(s, 56, 52, 44)
    frame("dayazi_bazi_01", s)
    # knocked flat backwards: seen squashed, with the cork's dent
    s = Svg(w, h)
    stick(s, 56, 92, h - 4)
    s.raw('<g transform="translate(56 80) scale(1 0.42) translate(-56 -52)">')
    tin_bullseye(s, 56, 52, 44, dent=True)
    s.raw("</g>")
    dizzy_stars(s, 56, 44, 30)
    frame("dayazi_bazi_si", s)


def tin_star_picture(s, cx, cy, r, glint, dent=False):
    s.path(s.star_path(cx, cy + 4, r, r * 0.55), fill=dark(TIN, 0.3), sw=4)
    s.path(s.star_path(cx, cy, r, r * 0.55), fill=s.ball(GOLD, 0.3, 0.25, 1.0), sw=4)
    s.path(s.star_path(cx, cy, r * 0.55, r * 0.3), fill=s.ball("#FFE9A0", 0.3, 0.25, 1.0),
           stroke=dark(GOLD, 0.25), sw=2.5)
    if dent:
        s.circle(cx, cy, 7, fill="#3A2418", sw=3)
    else:
        s.circle(cx - 8, cy - 2, 4, fill="#2B1A10", stroke=None)
        s.circle(cx + 8, cy - 2, 4, fill="#2B1A10", stroke=None)
        s.path("M%g %g Q%g %g %g %g" % (cx - 6, cy + 7, cx, cy + 12, cx + 6, cy + 7),
               stroke=OUTLINE, sw=2.5)
    s.gloss("M%g %g L%g %g" % (cx - r * 0.38, cy - r * 0.2, cx - r * 0.1, cy - r * 0.62), width=5,
            alpha=0.7)
    if glint:
        s.sparkle(cx + r * 0.6, cy - r * 0.62, 12)


def tin_star():
    w, h = 108, 108
    for n in (1, 2):
        s = Svg(w, h)
        tin_star_picture(s, 54, 54, 46, n == 2)
        frame("dayazi_xingxing_%02d" % n, s)
    s = Svg(w, h)
    s.raw('<g transform="rotate(24 54 54)">')
    tin_star_picture(s, 54, 58, 40, False, dent=True)
    s.raw("</g>")
    s.sparkle(22, 22, 12, GOLD)
    frame("dayazi_xingxing_si", s)


def bunny(s, cx, cy, ears, dead=False):
    """A cardboard bunny holding a 'no' paddle: the friend the player must not shoot."""
    fur, pink = "#FFFFFF", "#FFB3C8"
    for side, lean in ((-1, ears), (1, -ears)):
        s.raw('<g transform="rotate(%g %g %g)">' % (lean + side * 6, cx + side * 12, cy - 28))
        s.ellipse(cx + side * 12, cy - 58, 11, 28, fill=s.ball(fur, 0.3, 0.25, 1.1), sw=4)
        s.ellipse(cx + side * 12, cy - 56, 5, 19, fill=pink, stroke=None)
        s.raw("</g>")
    s.ellipse(cx, cy + 26, 30, 24, fill=s.ball(fur, 0.3, 0.25, 1.1), sw=4)
    s.circle(cx, cy - 6, 30, fill=s.ball(fur, 0.33, 0.28, 1.0), sw=4)
    if dead:
        spiral_eye(s, cx - 12, cy - 10, 7)
        spiral_eye(s, cx + 12, cy - 10, 7)
        s.ellipse(cx, cy + 10, 6, 5, fill="#8A3A3A", sw=2.5)
    else:
        for x in (cx - 12, cx + 12):
            s.ellipse(x, cy - 10, 5, 6.5, fill="#2B1A10", stroke=None)
            s.circle(x + 1.8, cy - 12.5, 2, fill="#FFFFFF", stroke=None)
        s.path("M%g %g Q%g %g %g %g Q%g %g %g %g" % (cx - 7, cy + 6, cx - 3.5, cy + 11, cx, cy + 6,
                                                    cx + 3.5, cy + 11, cx + 7, cy + 6),
               stroke=OUTLINE, sw=2.5)
    s.ellipse(cx, cy + 1, 4, 3, fill=s.ball(MOOD), stroke=None)
    for x in (cx - 20, cx + 20):
        s.ellipse(x, cy + 2, 6, 3.6, fill="#FF9FB8", stroke=None, extra='opacity="0.8"')


def no_paddle(s, cx, cy):
    s.rect(cx - 4, cy, 8, 34, 4, fill=s.ball(WOOD_DARK), sw=3)
    s.circle(cx, cy - 6, 20, fill=s.ball(CORAL, 0.3, 0.25, 1.0), sw=3.5)
    s.circle(cx, cy - 6, 12, fill="none", stroke="#FFFFFF", sw=4)
    s.path("M%g %g L%g %g" % (cx - 8, cy + 2, cx + 8, cy - 14), stroke="#FFFFFF", sw=4)


def bunnies():
    w, h = 126, 150
    for n, (ears, paddle_dy) in enumerate(((0, 0), (10, -8)), start=1):
        s = Svg(w, h)
        stick(s, 56, 110, h - 4)
        bunny(s, 56, 80, ears)
        no_paddle(s, 98, 84 + paddle_dy)
        s.circle(84, 96 + paddle_dy * 0.4, 8, fill=s.ball("#FFFFFF"), sw=3)
        frame("dayazi_tuzi_%02d" % n, s)
    s = Svg(w + 40, h + 30)
    s.raw('<g transform="translate(30 30)">')
    s.raw('<g transform="rotate(-20 56 146)">')
    stick(s, 56, 110, h - 4)
    bunny(s, 56, 80, 18, dead=True)
    s.raw("</g>")
    dizzy_stars(s, 40, 20, 28)
    s.raw("</g>")
    frame("dayazi_tuzi_si", s)


def rocket_picture(s, flame, burnt=False):
    """A firework rocket lying nose-left, 140 x 70."""
    body = "#8A5A33" if burnt else RED
    if not burnt:
        s.path("M100 35 L128 %g L120 35 L128 %g Z" % (22 - flame * 6, 48 + flame * 6),
               fill=s.ball(GOLD), stroke=None)
        s.path("M100 35 L%g 27 L%g 35 L%g 43 Z" % (124 + flame * 10, 114, 124 + flame * 10),
               fill=s.ball("#FFF3B0"), stroke=None)
        s.path("M104 35 L136 35", stroke=dark(WOOD, 0.1), sw=4)
    else:
        smoke(s, 120, 34, 0.8)
    s.path("M96 22 L112 12 L110 35 Z M96 48 L112 58 L110 35 Z", fill=s.ball(BLUE), sw=3.5)
    s.rect(34, 22, 68, 26, 8, fill=s.ball(body, 0.3, 0.25, 1.0), sw=4)
    for x in (50, 70, 88):
        s.path("M%g 22 L%g 48" % (x, x - 6), stroke="#FFFFFF" if not burnt else "#6A4A33", sw=5)
    s.path("M34 22 Q10 26 8 35 Q10 44 34 48 Z", fill=s.ball(GOLD if not burnt else "#6A4A33"),
           sw=4)
    if not burnt:
        s.gloss("M42 28 L92 28", width=4, alpha=0.6)


def rockets():
    for n in (1, 2):
        s = Svg(140, 70)
        rocket_picture(s, n - 1)
        frame("dayazi_huojian_%02d" % n, s)
    s = Svg(160, 100)
    s.raw('<g transform="translate(6 18) rotate(-18 70 35)">')
    rocket_picture(s, 0, burnt=True)
    s.raw("</g>")
    s.sparkle(30, 24, 10, GOLD)
    frame("dayazi_huojian_si", s)


def ufo_picture(s, lights_on, dented=False):
    """A wind-up tin flying saucer with a puppy pilot in its bubble, 140 x 96."""
    cx = 70
    s.path("M44 44 Q46 12 70 10 Q94 12 96 44 Z", fill=s.ball("#CFF4FF", 0.3, 0.25, 1.1), sw=4,
           extra='opacity="0.95"')
    # the pilot: a tiny puppy face
    s.circle(70, 34, 13, fill=s.ball("#F4C48A"), sw=3)
    s.ellipse(60, 28, 5, 8, fill="#8A5A33", stroke=None)
    s.ellipse(80, 28, 5, 8, fill="#8A5A33", stroke=None)
    if dented:
        s.path("M62 32 L68 36 M68 32 L62 36 M72 32 L78 36 M78 32 L72 36", stroke=OUTLINE, sw=2.2)
    else:
        s.circle(65, 33, 2.2, fill="#2B1A10", stroke=None)
        s.circle(75, 33, 2.2, fill="#2B1A10", stroke=None)
    s.ellipse(70, 39, 3, 2.2, fill="#2B1A10", stroke=None)
    s.gloss("M52 30 Q54 18 66 15", width=4, alpha=0.8)
    s.ellipse(cx, 52, 62, 18, fill=s.ball(TIN if not dented else "#A8B0B8", 0.3, 0.2, 1.0), sw=4)
    s.ellipse(cx, 58, 40, 9, fill=dark(TIN, 0.25), stroke=None, extra='opacity="0.6"')
    colours = (GOLD, MOOD, GREEN, HYGIENE, GOLD)
    for k, x in enumerate((24, 46, 70, 94, 116)):
        on = (k % 2 == 0) == lights_on
        c = colours[k] if on else dark(colours[k], 0.35)
        s.circle(x, 53 + (abs(x - 70) / 70) * -4, 5.5, fill=s.ball(c), sw=2.5)
        if on and not dented:
            s.circle(x, 53 + (abs(x - 70) / 70) * -4, 10, fill=s.glow(c, 0.6), stroke=None)
    s.path("M56 68 L50 84 M84 68 L90 84", stroke=OUTLINE, sw=4)
    s.circle(50, 86, 4, fill=s.ball(RED), sw=2.5)
    s.circle(90, 86, 4, fill=s.ball(RED), sw=2.5)


def ufos():
    for n in (1, 2):
        s = Svg(140, 96)
        ufo_picture(s, n == 1)
        frame("dayazi_feidie_%02d" % n, s)
    s = Svg(140, 96)
    s.raw('<g transform="rotate(16 70 50)">')
    ufo_picture(s, False, dented=True)
    s.raw("</g>")
    smoke(s, 110, 22, 0.75)
    frame("dayazi_feidie_si", s)


def bomb_picture(s, cx, cy, spark, burnt=False):
    s.rect(cx - 10, cy - 42, 20, 14, 4, fill=s.ball("#6A6F78"), sw=3.5)
    if burnt:
        s.path("M%g %g Q%g %g %g %g" % (cx, cy - 42, cx + 4, cy - 52, cx - 2, cy - 56),
               stroke="#3A2418", sw=4)
    else:
        s.path("M%g %g Q%g %g %g %g" % (cx, cy - 42, cx + 14, cy - 58, cx + 24, cy - 52),
               stroke=WOOD_DARK, sw=5)
        r = 9 if spark else 6
        s.circle(cx + 26, cy - 53, r + 6, fill=s.glow("#FFE27A", 0.9), stroke=None)
        s.sparkle(cx + 26, cy - 53, r + 3, "#FFF3B0")
        s.sparkle(cx + 26, cy - 53, r - 1, GOLD)
    s.circle(cx, cy, 34, fill=s.ball("#5F6670" if not burnt else "#4A4440", 0.32, 0.28, 0.9), sw=4)
    if burnt:
        s.path("M%g %g L%g %g L%g %g" % (cx - 10, cy - 20, cx - 2, cy - 4, cx - 12, cy + 10),
               stroke="#2B1A10", sw=3)
        spiral_eye(s, cx - 11, cy + 2, 6.5)
        spiral_eye(s, cx + 11, cy + 2, 6.5)
    else:
        # grumpy little eyebrows: it is the one not to shoot
        for side in (-1, 1):
            s.ellipse(cx + side * 11, cy + 2, 5.5, 7, fill="#FFFFFF", sw=2.5)
            s.circle(cx + side * 10, cy + 4, 3, fill="#2B1A10", stroke=None)
            s.path("M%g %g L%g %g" % (cx + side * 4, cy - 6, cx + side * 17, cy - 10),
                   stroke=OUTLINE, sw=3.5)
        s.path("M%g %g Q%g %g %g %g" % (cx - 7, cy + 17, cx, cy + 13, cx + 7, cy + 17),
               stroke="#FFFFFF", sw=3)
    s.gloss("M%g %g A%g %g 0 0 1 %g %g" % (cx - 24, cy - 6, 24, 24, cx - 6, cy - 24), width=6,
            alpha=0.55)


def bombs():
    w, h = 116, 150
    for n in (1, 2):
        s = Svg(w, h)
        stick(s, 54, 100, h - 4)
        bomb_picture(s, 54, 80, n == 2)
        frame("dayazi_zhadan_%02d" % n, s)
    s = Svg(w, h)
    s.raw('<g transform="rotate(22 54 146)">')
    stick(s, 54, 100, h - 4)
    bomb_picture(s, 54, 80, False, burnt=True)
    s.raw("</g>")
    smoke(s, 34, 26, 0.9)
    frame("dayazi_zhadan_si", s)


def smoke(s, cx, cy, k=1.0):
    """A soft grey puff of smoke: a little cloud, wider than tall."""
    for (dx, dy, r) in ((-16, 4, 11), (-4, -4, 14), (12, 0, 12), (22, 6, 8), (2, 8, 12)):
        s.circle(cx + dx * k, cy + dy * k, (r + 2) * k, fill=OUTLINE, stroke=None)
    for (dx, dy, r) in ((-16, 4, 11), (-4, -4, 14), (12, 0, 12), (22, 6, 8), (2, 8, 12)):
        s.circle(cx + dx * k, cy + dy * k, (r - 1) * k, fill=s.vgrad("#F4F0EC", "#CFC7BF"),
                 stroke=None)


def heart_path(cx, cy, r):
    return ("M{cx} {b} C{l2} {m1} {l} {m2} {l} {t1} C{l} {t0} {lc} {top} {cx} {n} "
            "C{rc} {top} {r} {t0} {r} {t1} C{r} {m2} {r2} {m1} {cx} {b} Z").format(
        cx=cx, b=cy + r * 0.95, l=cx - r, r=cx + r, l2=cx - r * 0.5, r2=cx + r * 0.5,
        m1=cy + r * 0.6, m2=cy + r * 0.2, t1=cy - r * 0.25, t0=cy - r * 0.8, top=cy - r * 0.95,
        lc=cx - r * 0.45, rc=cx + r * 0.45, n=cy - r * 0.45)


def balloons():
    """A heart balloon on a string: shoot it for a heart back."""
    w, h = 100, 150
    for n, sway in ((1, 0), (2, 6)):
        s = Svg(w, h)
        s.path("M50 %g Q%g 110 50 146" % (88, 50 + sway * 2), stroke=OUTLINE, sw=2.5)
        s.path("M44 92 L56 92 L50 84 Z", fill=HEALTH, sw=3)
        s.raw('<g transform="rotate(%g 50 50)">' % (sway - 3))
        s.path(heart_path(50, 48, 40), fill=s.ball(HEALTH, 0.32, 0.28, 0.9), sw=4)
        s.gloss("M22 40 Q22 20 38 14", width=7, alpha=0.75)
        s.circle(64, 30, 5, fill="#FFFFFF", stroke=None, extra='opacity="0.7"')
        s.raw("</g>")
        frame("dayazi_qiqiu_%02d" % n, s)
    s = Svg(w, h)   # popped: rubber scraps and a burst
    for a in range(0, 360, 45):
        x0, y0 = 50 + math.cos(math.radians(a)) * 18, 56 + math.sin(math.radians(a)) * 18
        x1, y1 = 50 + math.cos(math.radians(a)) * 40, 56 + math.sin(math.radians(a)) * 40
        s.path("M%g %g L%g %g" % (x0, y0, x1, y1), stroke=GOLD, sw=5)
    for (x, y, rot) in ((40, 60, 20), (62, 52, -30)):
        s.raw('<g transform="rotate(%g %g %g)">' % (rot, x, y))
        s.path("M%g %g q8 -10 16 0 q-4 10 -16 0 Z" % (x - 8, y), fill=s.ball(HEALTH), sw=3)
        s.raw("</g>")
    s.path("M50 68 Q44 110 50 146", stroke=OUTLINE, sw=2.5)
    frame("dayazi_qiqiu_si", s)


# ---------------------------------------------------------------- the gun and the counter
def gun():
    """The toy cork gun pointing straight up; it turns about the middle of its grip
    (anchor (0.5, 0.2) in the layout), the muzzle at the top."""
    w, h = 110, 236
    s = Svg(w, h)
    # stock: a round wooden knob at the bottom
    s.ellipse(55, 196, 40, 34, fill=s.ball(WOOD, 0.3, 0.25, 1.0), sw=4)
    s.path("M30 196 Q55 214 80 196", stroke=dark(WOOD, 0.25), sw=3, extra='opacity="0.6"')
    s.circle(55, 196, 9, fill=s.ball(GOLD), sw=3)
    # barrel: red with gold bands, wider at the muzzle
    s.path("M38 178 L36 40 Q36 26 44 22 L66 22 Q74 26 74 40 L72 178 Z",
           fill=s.ball(RED, 0.3, 0.2, 1.2), sw=4)
    for y in (150, 96):
        s.rect(34, y, 42, 12, 5, fill=s.ball(GOLD), sw=3)
    s.rect(30, 16, 50, 22, 8, fill=s.ball(GOLD), sw=4)
    s.gloss("M46 44 L46 140", width=5, alpha=0.6)
    # the cork waiting in the muzzle
    s.path("M40 18 L44 4 Q55 0 66 4 L70 18 Z", fill=s.ball("#E2B27A"), sw=3.5)
    for (x, y) in ((50, 10), (60, 12), (55, 6)):
        s.circle(x, y, 1.6, fill=dark("#E2B27A", 0.35), stroke=None)
    # a little star sight
    s.star(55, 66, 10, colour="#FFF3B0", sw=2.5)
    frame("dayazi_paotong", s)

    s = Svg(190, 96)   # the swivel stand it sits on
    s.shadow_ellipse(95, 86, 86, 9, 0.2)
    s.path("M14 84 Q14 24 95 20 Q176 24 176 84 Z", fill=s.ball(BLUE, 0.3, 0.2, 1.0), sw=4)
    s.path("M30 84 Q30 40 95 36 Q160 40 160 84", fill="none", stroke=light(BLUE, 0.4), sw=4,
           extra='opacity="0.7"')
    for x in (40, 95, 150):
        s.circle(x, 66 if x != 95 else 52, 6, fill=s.ball(GOLD), sw=2.5)
    s.rect(6, 78, 178, 14, 7, fill=s.ball(dark(BLUE, 0.2)), sw=4)
    frame("dayazi_paotai", s)


def cork(name, empty=False):
    s = Svg(30, 40)
    if empty:
        s.path("M5 34 L8 6 Q15 3 22 6 L25 34 Q15 38 5 34 Z", fill="#8A5A33", stroke=None,
               extra='opacity="0.35"')
    else:
        s.path("M5 34 L8 6 Q15 2 22 6 L25 34 Q15 38 5 34 Z", fill=s.ball("#E2B27A", 0.3, 0.2, 1.1),
               sw=3)
        s.ellipse(15, 6, 7, 3, fill=light("#E2B27A", 0.3), sw=2.5)
        for (x, y) in ((11, 16), (18, 22), (13, 28), (19, 12)):
            s.circle(x, y, 1.4, fill=dark("#E2B27A", 0.35), stroke=None)
        s.gloss("M10 12 L9 28", width=2.5, alpha=0.6)
    frame(name, s)


def tray():
    """The corks' tray on the counter (tap it to load one)."""
    s = Svg(250, 104)
    s.rect(4, 10, 242, 90, 24, fill="#000", stroke=None, extra='opacity="0.2"')
    s.rect(4, 4, 242, 90, 24, fill=s.vgrad(WOOD_LIGHT, WOOD), sw=4)
    s.rect(14, 14, 222, 70, 16, fill=s.vgrad(dark(WOOD, 0.25), dark(WOOD, 0.1)), stroke=None)
    s.rect(14, 14, 222, 70, 16, fill="none", stroke="#FFFFFF", sw=2.5, extra='opacity="0.35"')
    frame("dayazi_danjia", s)

    s = Svg(210, 22)
    s.rect(2, 2, 206, 18, 9, fill=dark(WOOD, 0.45), sw=3)
    frame("dayazi_jindu_di", s)
    s = Svg(200, 14)
    s.rect(1, 1, 198, 12, 6, fill=s.vgrad("#FFF1B8", GOLD), stroke=None)
    frame("dayazi_jindu", s)

    s = Svg(230, 96)   # "Loading!" sign: a cork spinning in
    s.rect(6, 12, 218, 78, 26, fill="#000", stroke=None, extra='opacity="0.18"')
    s.rect(6, 6, 218, 78, 26, fill=s.ball(GOLD, 0.3, 0.2, 1.0), sw=4)
    s.rect(16, 16, 198, 58, 18, fill="none", stroke="#FFFFFF", sw=3, extra='opacity="0.5"')
    s.text(132, 56, "Loading", 32, sw=7)
    frame("dayazi_zhuangdan", s)


def counter():
    """The booth's counter across the bottom: a wooden top, then striped cloth with
    bulbs. 720 wide so any phone's width is covered; 210 high."""
    w, h = 720, 210
    s = Svg(w, h)
    s.rect(0, 34, w, h - 34, 0, fill="#FFF8EC", stroke=None)
    for k in range(0, w, 60):
        s.rect(k, 34, 30, h - 34, 0, fill=s.vgrad(light(CORAL, 0.1), dark(CORAL, 0.05)),
               stroke=None)
    # a soft shade under the top plank
    gid = s._id("sh")
    s.defs.append('<linearGradient id="%s" x1="0" y1="0" x2="0" y2="1">'
                  '<stop offset="0" stop-color="#3A2418" stop-opacity="0.35"/>'
                  '<stop offset="1" stop-color="#3A2418" stop-opacity="0"/></linearGradient>' % gid)
    s.rect(0, 34, w, 40, 0, fill="url(#%s)" % gid, stroke=None)
    s.path("M0 34 L%g 34" % w, stroke=OUTLINE, sw=4)
    # the plank
    s.rect(-8, 4, w + 16, 38, 14, fill=s.vgrad(light(WOOD, 0.35), WOOD), sw=4)
    for (x0, x1, y) in ((40, 140, 18), (260, 380, 28), (520, 640, 16), (160, 220, 30)):
        s.path("M%g %g L%g %g" % (x0, y, x1, y), stroke=dark(WOOD, 0.2), sw=3, extra='opacity="0.5"')
    s.gloss("M20 14 L%g 14" % (w - 20), width=4, alpha=0.45)
    # bulbs along the edge
    for k in range(12):
        x = 30 + k * 60
        s.circle(x, 50, 8, fill=s.ball("#FFF3B0"), sw=3)
        s.circle(x, 50, 14, fill=s.glow("#FFF3B0", 0.5), stroke=None)
    frame("dayazi_guitai", s)


def boards():
    """The painted wave boards the ducks glide behind: back (light), middle, front."""
    for n, (colour, height, crest) in enumerate(((light(WATER, 0.35), 84, 22),
                                                 (light(WATER, 0.15), 92, 26),
                                                 (WATER, 100, 30)), start=1):
        w = 760
        s = Svg(w, height + 12)
        top = 10
        d = "M0 %g" % (top + crest)
        step = 95
        for x in range(0, w, step):
            d += " Q%g %g %g %g" % (x + step * 0.25, top - 4, x + step * 0.5, top + crest * 0.45)
            d += " Q%g %g %g %g" % (x + step * 0.75, top + crest * 1.2, x + step, top + crest)
        d += " L%g %g L0 %g Z" % (w, height + 8, height + 8)
        s.path(d, fill=s.vgrad(light(colour, 0.25), dark(colour, 0.12)), sw=4)
        # white crests and a few painted curls
        d = "M6 %g" % (top + crest * 0.9)
        for x in range(0, w, step):
            d += " Q%g %g %g %g" % (x + step * 0.25, top + 2, x + step * 0.5, top + crest * 0.55)
            d += " M%g %g" % (x + step + 6, top + crest * 0.9)
        s.path(d, stroke="#FFFFFF", sw=5, extra='opacity="0.85"')
        for x in range(40, w, 190):
            s.path("M%g %g q14 -12 28 0" % (x + n * 20, top + crest + 30), stroke="#FFFFFF", sw=4,
                   extra='opacity="0.55"')
        # the rail the sticks run in
        s.rect(-4, height - 6, w + 8, 14, 6, fill=s.ball(WOOD_DARK, 0.3, 0.2, 1.4), sw=4)
        frame("dayazi_bolang_%d" % n, s)


def awning():
    """The booth's striped awning along the top, with marquee bulbs."""
    w = 760
    s = Svg(w, 150)
    s.rect(0, 0, w, 70, 0, fill=s.vgrad(dark(CORAL, 0.12), CORAL), stroke=None)
    for k in range(0, w, 76):
        colour = CORAL if (k // 76) % 2 == 0 else "#FFF8EC"
        s.path("M%g 0 L%g 0 L%g 96 Q%g 136 %g 96 Z" % (k, k + 76, k + 76, k + 38, k),
               fill=s.vgrad(light(colour, 0.2), colour), stroke=None)
        s.path("M%g 96 Q%g 136 %g 96" % (k, k + 38, k + 76), stroke=OUTLINE, sw=4)
        s.circle(k + 38, 124, 8, fill=s.ball("#FFF3B0"), sw=3)
    s.path("M0 2 L%g 2" % w, stroke=OUTLINE, sw=4)
    frame("dayazi_dingpeng", s)


def pops():
    s = Svg(90, 64)    # "+1" over a hit
    s.text(45, 52, "+1", 50, fill=s.vgrad("#FFFFFF", "#FFE27A"), sw=10)
    frame("dayazi_jiafen", s)
    s = Svg(70, 60)    # a shot that hit nothing: a little puff where the cork went
    for (x, y, r) in ((24, 34, 14), (40, 26, 16), (48, 40, 12), (32, 44, 11)):
        s.circle(x, y, r, fill="#FFFFFF", stroke=dark(CREAM, 0.3), sw=3, extra='opacity="0.9"')
    frame("dayazi_miss", s)


# ---------------------------------------------------------------- the backdrop
def background():
    """Behind the boards: the fair's sky, tents and trees far off, and the pond.
    720 x 1440 standing on the bottom edge (taller phones show more sky)."""
    w, h = 720, 1440
    s = Svg(w, h)

    def Y(y):
        return h - y

    s.rect(0, 0, w, h, 0, fill=s.vgrad("#7FC8F8", "#DDF3FF", [(0, "#79C4F7"), (0.5, "#B8E4FF"),
                                                            (0.7, "#E2F5FF")]), stroke=None)
    s.circle(560, Y(1200), 110, fill=s.glow("#FFF6C8", 0.95), stroke=None)
    s.circle(560, Y(1200), 44, fill=s.ball(GOLD, 0.35, 0.3, 0.9), sw=4)
    for (x, y, k) in ((120, 1350, 0.9), (360, 1215, 0.6), (150, 1150, 0.5), (660, 1290, 0.6)):
        bumps = [(-60, 0, 34), (-20, -22, 40), (28, -12, 36), (62, 4, 26)]
        for (dx, dy, r) in bumps:
            s.circle(x + dx * k, Y(y) + dy * k, (r + 2.5) * k, fill=OUTLINE, stroke=None)
        s.rect(x - 62 * k, Y(y) - 4 * k, 124 * k, 34 * k, 16 * k, fill=OUTLINE, stroke=None)
        fill = s.vgrad("#FFFFFF", "#E3F1FF")
        for (dx, dy, r) in bumps:
            s.circle(x + dx * k, Y(y) + dy * k, (r - 1.5) * k, fill=fill, stroke=None)
        s.rect(x - 59 * k, Y(y) - 2 * k, 118 * k, 28 * k, 13 * k, fill=fill, stroke=None)
    # bunting strung across the sky, high enough to show on tall phones only
    for y0 in (1330,):
        s.path("M-10 %g Q360 %g 730 %g" % (Y(y0), Y(y0 - 90), Y(y0)), stroke=OUTLINE, sw=3)
        colours = (CORAL, GOLD, HYGIENE, GREEN, "#B48CF2", MOOD)
        for k in range(13):
            t = k / 12.0
            x = -10 + 740 * t
            y = Y(y0) + 90 * 4 * t * (1 - t)
            s.path("M%g %g L%g %g L%g %g Z" % (x - 15, y, x + 15, y, x, y + 32),
                   fill=s.ball(colours[k % len(colours)]), sw=3)
    # far trees and the fair's tents on the far shore
    shore = 1010
    for (x, r, c) in ((40, 80, "#86CC78"), (150, 64, "#7CC474"), (560, 76, "#86CC78"),
                      (680, 90, "#7CC474"), (260, 50, "#95D487"), (470, 56, "#95D487")):
        s.circle(x, Y(shore + r * 0.6), r, fill=s.ball(c), sw=4)
    for (x, colour) in ((250, MOOD), (370, "#FFCF4D"), (470, HYGIENE)):
        s.path("M%g %g L%g %g L%g %g Z" % (x - 52, Y(shore + 8), x, Y(shore + 110), x + 52,
                                           Y(shore + 8)), fill=s.ball(colour, 0.3, 0.25, 1.0),
               sw=4)
        s.path("M%g %g L%g %g M%g %g L%g %g" % (x, Y(shore + 110), x - 24, Y(shore + 8), x,
                                               Y(shore + 110), x + 24, Y(shore + 8)),
               stroke="#FFFFFF", sw=5, extra='opacity="0.7"')
        s.path("M%g %g L%g %g" % (x, Y(shore + 110), x, Y(shore + 140)), stroke=OUTLINE, sw=3)
        s.path("M%g %g L%g %g L%g %g Z" % (x, Y(shore + 140), x + 22, Y(shore + 132), x,
                                           Y(shore + 124)), fill=s.ball(CORAL), sw=2.5)
    # a grassy far bank
    s.path("M-10 %g Q180 %g 360 %g Q540 %g 730 %g L730 %g L-10 %g Z" % (
        Y(shore + 16), Y(shore + 40), Y(shore + 18), Y(shore - 2), Y(shore + 20), Y(shore - 40),
        Y(shore - 40)), fill=s.vgrad("#B3E69C", "#8FD27C"), sw=4)
    # the pond
    s.rect(-10, Y(shore - 24), w + 20, shore, 0,
           fill=s.vgrad("#8FE0F2", "#3FAFD0", [(0, "#9BE4F4"), (0.5, "#62CBE6"), (1, "#3AA6CC")]),
           sw=4)
    for (x, y) in ((200, 930), (500, 890), (120, 780), (520, 740), (300, 640), (80, 560),
                   (600, 520), (380, 430), (160, 340), (560, 280), (300, 170)):
        s.path("M%g %g q18 -10 36 0 q18 -10 36 0" % (x, Y(y)), stroke="#FFFFFF", sw=4,
               extra='opacity="0.5"')
    # lily pads with a flower or two
    for (x, y, r, flower) in ((610, 900, 28, True), (70, 700, 30, True), (640, 620, 34, False),
                              (40, 420, 28, False),
                              (670, 360, 30, True), (110, 230, 26, False)):
        s.path("M%g %g A%g %g 0 1 1 %g %g L%g %g Z" % (
            x + r * 0.2, Y(y) - r * 0.32, r, r * 0.62, x - r * 0.2, Y(y) - r * 0.32, x, Y(y)),
            fill=s.ball("#7CC474", 0.35, 0.3, 1.0), sw=3.5)
        if flower:
            for k in range(6):
                a = math.radians(k * 60)
                s.ellipse(x + math.cos(a) * 9, Y(y) - 8 + math.sin(a) * 5, 8, 5,
                          fill=s.ball("#FFB3D1"), sw=2.5)
            s.circle(x, Y(y) - 8, 5, fill=s.ball(GOLD), sw=2)
    # reeds along both edges
    for side in (0, 1):
        for k in range(5):
            x = (18 + k * 14) if side == 0 else (w - 18 - k * 14)
            top = 300 + (k * 53) % 140
            s.path("M%g %g Q%g %g %g %g" % (x, Y(0), x + (6 if side == 0 else -6), Y(top * 0.6),
                                            x + (10 if side == 0 else -10), Y(top)),
                   stroke="#5FA858", sw=7)
            s.path("M%g %g Q%g %g %g %g" % (x, Y(0), x + (6 if side == 0 else -6), Y(top * 0.6),
                                            x + (10 if side == 0 else -10), Y(top)),
                   stroke="#7CC474", sw=3)
            if k % 2 == 0:
                s.rect(x + (10 if side == 0 else -10) - 6, Y(top) - 8, 12, 34, 6,
                       fill=s.ball("#A0703A"), sw=3)
    # the booth's striped posts at both sides
    for x0 in (0, w - 34):
        s.rect(x0, -10, 34, h + 20, 0, fill=s.vgrad("#FFF8EC", "#F1E4D0"), sw=4)
        for y in range(0, h, 80):
            s.path("M%g %g L%g %g L%g %g L%g %g Z" % (x0, y, x0 + 34, y + 30, x0 + 34, y + 60,
                                                      x0, y + 30), fill=CORAL, stroke=None)
        s.rect(x0, -10, 34, h + 20, 0, fill="none", sw=4)
    s.save(repo_path("assets", "backgrounds", "DaYaZi_BG.svg"))


if __name__ == "__main__":
    ducks()
    bullseye()
    tin_star()
    bunnies()
    rockets()
    ufos()
    bombs()
    balloons()
    gun()
    cork("dayazi_ruanmu")
    cork("dayazi_ruanmu_di", empty=True)
    tray()
    counter()
    boards()
    awning()
    pops()
    background()
