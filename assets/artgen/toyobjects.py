"""Little things drawn in a 100 x 100 box (food, toys, tools, room furniture), so a
sheet can place them at any size: `put(svg, draw, x, y, size)`."""

import math

from toykit import (BLUE, GEM, GOLD, GREEN, HUNGER, HYGIENE, MOOD, OUTLINE, RED, dark, light)


def put(s, draw, x, y, size=100, rotate=0, *args, **kw):
    """Draw `draw(s, ...)` scaled from its 100 box into (x, y, size, size)."""
    k = size / 100.0
    s.raw('<g transform="translate(%g %g) rotate(%g %g %g) scale(%g)">'
          % (x, y, rotate, size / 2, size / 2, k))
    draw(s, *args, **kw)
    s.raw("</g>")


def floor_shadow(s, cx=50, cy=92, rx=34, ry=5):
    s.shadow_ellipse(cx, cy, rx, ry, 0.16)


# ---------------------------------------------------------------- food
def bowl(s, content="#C98C52", kind="kibble"):
    floor_shadow(s)
    if kind == "kibble":
        for (x, y) in ((34, 48), (46, 42), (58, 44), (68, 50), (40, 54), (54, 52), (28, 56),
                       (72, 58)):
            s.circle(x, y, 8, fill=s.ball(content), sw=3)
    else:
        s.ellipse(50, 56, 38, 10, fill=s.ball(content), sw=3)
    s.path("M10 56 Q12 88 50 88 Q88 88 90 56 Z", fill=s.ball(RED, 0.3, 0.2, 1.0), sw=4)
    s.rect(8, 52, 84, 10, 5, fill=s.ball(light(RED, 0.2)), sw=4)
    s.gloss("M22 68 Q26 78 36 80", width=4, alpha=0.6)


def bone(s, colour="#FFF1DC"):
    floor_shadow(s, rx=30)
    d = ("M26 40 A12 12 0 1 1 36 28 L64 56 A12 12 0 1 1 74 72 A12 12 0 1 1 62 82 "
         "L34 54 A12 12 0 1 1 26 40 Z")
    s.path(d, fill=s.ball(colour), sw=4)
    s.gloss("M22 30 Q24 24 30 22", width=4, alpha=0.8)


def sausage(s):
    floor_shadow(s)
    s.path("M18 60 Q14 36 40 34 L66 36 Q90 40 84 62 Q80 74 62 72 L36 70 Q20 72 18 60 Z",
           fill=s.ball("#E0785A"), sw=4)
    for x in (38, 52, 66):
        s.path("M%g 44 Q%g 52 %g 60" % (x, x + 4, x), stroke=dark("#E0785A", 0.3), sw=3)
    s.gloss("M28 46 Q34 40 46 40", width=4, alpha=0.6)


def glass(s, drink="#FFFFFF", straw=True):
    floor_shadow(s, rx=24)
    if straw:
        s.path("M56 28 L66 6 L76 8", stroke=OUTLINE, sw=8)
        s.path("M56 28 L66 6 L76 8", stroke=RED, sw=4)
    s.path("M28 26 L72 26 L66 86 Q50 92 34 86 Z", fill=light("#DFF4FF", 0.4), sw=4)
    s.path("M31 44 L69 44 L66 84 Q50 90 34 84 Z", fill=s.ball(drink), stroke=None)
    s.path("M28 26 L72 26 L66 86 Q50 92 34 86 Z", sw=4)
    s.gloss("M36 34 L38 72", width=5, alpha=0.8)


def carrot(s):
    floor_shadow(s, rx=26)
    s.path("M50 34 Q36 18 42 8 Q50 18 52 30 Q58 12 68 14 Q62 26 54 36 Z", fill=s.ball(GREEN), sw=3.5)
    s.path("M34 36 Q50 26 66 36 Q62 60 50 90 Q38 60 34 36 Z", fill=s.ball(HUNGER), sw=4)
    for y in (48, 62):
        s.path("M40 %g L48 %g" % (y, y + 2), stroke=dark(HUNGER, 0.3), sw=3)


def drumstick(s):
    floor_shadow(s)
    s.path("M24 64 Q8 40 30 22 Q52 6 70 28 Q82 46 64 62 L58 66 Q44 74 24 64 Z",
           fill=s.ball("#D98A4E"), sw=4)
    s.path("M60 62 L76 78", stroke=OUTLINE, sw=14)
    s.path("M60 62 L76 78", stroke="#FFF1DC", sw=8)
    s.circle(80, 76, 7, fill="#FFF1DC", sw=3.5)
    s.circle(74, 84, 7, fill="#FFF1DC", sw=3.5)
    s.gloss("M26 40 Q30 28 42 24", width=5, alpha=0.6)


def fish(s, colour="#8FD0FF", cooked=False):
    floor_shadow(s)
    body = "#E8A05A" if cooked else colour
    s.path("M14 52 Q40 22 70 44 L90 30 L86 52 L90 74 L70 60 Q40 82 14 52 Z",
           fill=s.ball(body), sw=4)
    s.circle(30, 48, 4.5, fill=OUTLINE, stroke=None)
    if cooked:
        for x in (44, 56):
            s.path("M%g 40 L%g 64" % (x, x - 6), stroke=dark(body, 0.4), sw=4)
    else:
        s.path("M50 38 Q56 52 50 66", stroke=dark(body, 0.2), sw=3)
    s.gloss("M26 40 Q34 34 44 34", width=4, alpha=0.7)


def steak(s):
    floor_shadow(s)
    s.path("M16 52 Q14 28 42 24 Q72 20 84 40 Q92 62 70 72 Q52 82 36 74 Q18 70 16 52 Z",
           fill=s.ball("#C0584A"), sw=4)
    s.path("M30 50 Q40 36 58 40", stroke="#FFE0D0", sw=5, extra='opacity="0.7"')
    for x in (40, 56, 70):
        s.path("M%g 46 L%g 62" % (x, x - 8), stroke=dark("#C0584A", 0.4), sw=4)


def cake(s):
    floor_shadow(s, rx=38)
    s.rect(14, 52, 72, 34, 10, fill=s.ball("#FFC6DA"), sw=4)
    s.rect(22, 30, 56, 26, 10, fill=s.ball("#FFF1DC"), sw=4)
    s.path("M22 42 Q30 50 38 42 Q46 50 54 42 Q62 50 70 42 Q74 46 78 44", stroke=MOOD, sw=4)
    for x in (36, 50, 64):
        s.rect(x - 3, 14, 6, 18, 3, fill=BLUE, sw=2.5)
        s.path("M%g 12 Q%g 4 %g 2 Q%g 6 %g 12 Z" % (x, x - 4, x, x + 4, x), fill=GOLD, sw=2)
    s.circle(30, 68, 4, fill=RED, stroke=None)
    s.circle(50, 72, 4, fill=GOLD, stroke=None)
    s.circle(70, 68, 4, fill=GREEN, stroke=None)


def smoothie(s):
    glass(s, "#C77DDB")
    s.circle(44, 24, 8, fill=s.ball("#9B5BC9"), sw=3)


# ---------------------------------------------------------------- tools and care
def tweezers(s):
    floor_shadow(s, rx=26)
    s.path("M50 10 L24 86 L34 88 L52 30 Z", fill=s.ball("#CFE3F2"), sw=3.5)
    s.path("M50 10 L76 86 L66 88 L48 30 Z", fill=s.ball("#CFE3F2"), sw=3.5)
    s.rect(42, 6, 16, 16, 6, fill=s.ball(BLUE), sw=3.5)


def bottle(s, colour="#BFEFFF", label="+"):
    floor_shadow(s, rx=24)
    s.rect(40, 8, 20, 16, 5, fill=s.ball(BLUE), sw=3.5)
    s.path("M34 24 L66 24 L74 40 L74 84 Q74 90 68 90 L32 90 Q26 90 26 84 L26 40 Z",
           fill=s.ball(colour), sw=4)
    s.rect(32, 48, 36, 28, 6, fill="#FFFFFF", sw=3)
    s.text(50, 71, label, 26, fill=RED, stroke=None)
    s.gloss("M32 42 L32 82", width=4, alpha=0.8)


def alcohol(s, shadow=True):
    """A dabbing bottle of alcohol: a cotton tip at the very top (the end that touches a
    scratch), a screw collar and a round bottle with a droplet label."""
    if shadow:
        floor_shadow(s, rx=24)
    s.path("M30 44 Q30 34 40 34 L60 34 Q70 34 70 44 L76 58 L76 86 Q76 94 68 94 L32 94 "
           "Q24 94 24 86 L24 58 Z", fill=s.ball("#DFF6FF", 0.3, 0.2, 1.0), sw=4)
    s.path("M27 62 L73 62 L73 86 Q73 91 68 91 L32 91 Q27 91 27 86 Z", fill=s.ball(HYGIENE),
           stroke=None, extra='opacity="0.75"')
    s.path("M30 44 Q30 34 40 34 L60 34 Q70 34 70 44 L76 58 L76 86 Q76 94 68 94 L32 94 "
           "Q24 94 24 86 L24 58 Z", sw=4)
    s.rect(34, 56, 32, 28, 7, fill="#FFFFFF", sw=3)
    s.path("M50 60 Q58 70 58 74 Q58 80 50 80 Q42 80 42 74 Q42 70 50 60 Z", fill=s.ball(BLUE),
           sw=2.5)
    s.rect(36, 22, 28, 14, 5, fill=s.ball(GREEN), sw=3.5)
    for (x, y, r) in ((42, 14, 9), (58, 14, 9), (50, 9, 9)):
        s.circle(x, y, r, fill="#5B3A29", stroke="#5B3A29", sw=7)
    for (x, y, r) in ((42, 14, 9), (58, 14, 9), (50, 9, 9)):
        s.circle(x, y, r, fill=s.ball("#FFFFFF", 0.35, 0.3, 0.9), stroke=None)
    s.gloss("M30 50 L30 84", width=4, alpha=0.8)


def bandaid(s, shadow=True):
    if shadow:
        floor_shadow(s)
    s.raw('<g transform="rotate(-35 50 50)">')
    s.rect(8, 34, 84, 32, 16, fill=s.ball("#F6C99A"), sw=4)
    s.rect(36, 36, 28, 28, 6, fill="#FFE7CF", sw=3)
    for (x, y) in ((44, 44), (56, 44), (44, 56), (56, 56)):
        s.circle(x, y, 2, fill=dark("#F6C99A", 0.3), stroke=None)
    s.raw("</g>")


def syringe(s):
    floor_shadow(s, rx=30)
    s.raw('<g transform="rotate(-40 50 50)">')
    s.rect(24, 38, 50, 24, 6, fill=s.ball("#E3F4FF"), sw=4)
    s.rect(28, 42, 28, 16, 3, fill=s.ball(HYGIENE), stroke=None)
    s.path("M74 50 L96 50", stroke=OUTLINE, sw=6)
    s.path("M74 50 L96 50", stroke="#CFE3F2", sw=2.5)
    s.rect(8, 44, 16, 12, 3, fill=s.ball(BLUE), sw=3.5)
    s.rect(2, 36, 8, 28, 3, fill=s.ball(BLUE), sw=3.5)
    s.raw("</g>")


def cup(s, water=True):
    floor_shadow(s, rx=26)
    s.path("M26 30 L74 30 L68 86 Q50 92 32 86 Z", fill=s.ball(HYGIENE), sw=4)
    if water:
        s.ellipse(50, 30, 24, 6, fill=s.ball("#BFEFFF"), sw=3)
    s.gloss("M34 40 L36 76", width=5, alpha=0.7)


def toothbrush(s, electric=False):
    floor_shadow(s, rx=30)
    s.raw('<g transform="rotate(-40 50 50)">')
    if electric:
        s.rect(8, 38, 56, 24, 12, fill=s.ball("#FFFFFF"), sw=4)
        s.circle(30, 50, 5, fill=s.ball(GREEN), sw=2.5)
        s.rect(62, 44, 16, 12, 4, fill=s.ball("#FFFFFF"), sw=3.5)
    else:
        s.rect(6, 42, 70, 16, 8, fill=s.ball(BLUE), sw=4)
    s.rect(74, 30, 20, 18, 4, fill="#FFFFFF", sw=3)
    for x in (78, 84, 90):
        s.path("M%g 32 L%g 46" % (x, x), stroke=HYGIENE, sw=3)
    s.raw("</g>")


def sponge(s, star=False):
    floor_shadow(s)
    if star:
        s.path(s.star_path(50, 52, 42, 24), fill=s.ball(GOLD), sw=4)
    else:
        s.rect(14, 26, 72, 56, 16, fill=s.ball(GOLD), sw=4)
    for (x, y) in ((34, 44), (58, 40), (46, 60), (66, 62), (30, 64)):
        s.circle(x, y, 4, fill=dark(GOLD, 0.2), stroke=None)
    s.circle(80, 22, 9, fill="#FFFFFF", stroke=HYGIENE, sw=3)
    s.circle(70, 12, 5, fill="#FFFFFF", stroke=HYGIENE, sw=2.5)


def duck(s, colour=GOLD):
    floor_shadow(s, rx=36)
    s.path("M14 56 Q14 86 50 86 Q82 86 86 60 Q70 62 62 52 Z", fill=s.ball(colour), sw=4)
    s.circle(40, 38, 22, fill=s.ball(colour), sw=4)
    s.path("M60 36 Q78 36 80 44 Q72 50 58 46 Z", fill=s.ball(HUNGER), sw=3.5)
    s.circle(44, 32, 4, fill=OUTLINE, stroke=None)
    s.circle(45, 31, 1.4, fill="#FFFFFF", stroke=None)
    s.path("M28 64 Q40 74 56 66", stroke=dark(colour, 0.3), sw=3)


def boat(s):
    floor_shadow(s, rx=38)
    s.path("M10 60 L90 60 Q82 84 56 84 L40 84 Q18 84 10 60 Z", fill=s.ball(RED), sw=4)
    s.path("M50 58 L50 12", stroke=OUTLINE, sw=4)
    s.path("M52 14 L80 50 L52 50 Z", fill=s.ball("#FFFFFF"), sw=3.5)
    s.path("M48 20 L26 50 L48 50 Z", fill=s.ball(BLUE), sw=3.5)


def cap(s, colour=BLUE, frog=False, bubbles=False):
    floor_shadow(s, rx=38)
    s.path("M12 70 Q10 20 50 18 Q90 20 88 70 Z", fill=s.ball(colour), sw=4)
    s.rect(8, 64, 84, 16, 8, fill=s.ball(light(colour, 0.3)), sw=4)
    if frog:
        for x in (30, 70):
            s.circle(x, 22, 12, fill=s.ball(colour), sw=4)
            s.circle(x, 22, 6, fill="#FFFFFF", sw=2.5)
            s.circle(x, 23, 3, fill=OUTLINE, stroke=None)
    if bubbles:
        for (x, y, r) in ((30, 40, 9), (54, 32, 11), (70, 48, 8), (42, 54, 7)):
            s.circle(x, y, r, fill="#FFFFFF", stroke=HYGIENE, sw=2.5)
    else:
        s.gloss("M26 50 Q28 34 42 28", width=5, alpha=0.6)


# ---------------------------------------------------------------- needs and rooms
def toilet(s):
    floor_shadow(s)
    s.rect(58, 10, 30, 50, 8, fill=s.ball("#FFFFFF"), sw=4)
    s.path("M12 48 L70 48 Q70 72 50 76 L48 88 L28 88 L26 76 Q12 70 12 48 Z",
           fill=s.ball("#FFFFFF"), sw=4)
    s.ellipse(40, 48, 30, 8, fill=s.ball(HYGIENE), sw=4)


def moon_zzz(s):
    s.path("M58 14 A36 36 0 1 0 86 66 A28 28 0 1 1 58 14 Z", fill=s.ball(GOLD), sw=4)
    s.text(70, 36, "z", 24, fill="#FFFFFF", sw=5)
    s.text(84, 20, "z", 18, fill="#FFFFFF", sw=4)


def ball(s, colour=RED):
    floor_shadow(s)
    s.circle(50, 50, 38, fill=s.ball(colour), sw=4)
    s.path("M14 42 Q50 58 86 42", stroke="#FFFFFF", sw=8)
    s.path("M14 42 Q50 58 86 42", stroke=OUTLINE, sw=3, extra='opacity="0.4"')
    s.path("M50 12 Q38 50 50 88", stroke=GOLD, sw=7)
    s.gloss("M26 32 Q30 22 40 18", width=5, alpha=0.7)


def gamepad(s):
    floor_shadow(s, rx=40)
    s.path("M22 30 L78 30 Q96 30 96 56 Q96 84 80 84 Q70 84 64 70 L36 70 Q30 84 20 84 Q4 84 4 56 "
           "Q4 30 22 30 Z", fill=s.ball(BLUE), sw=4)
    s.path("M26 44 L26 64 M16 54 L36 54", stroke="#FFFFFF", sw=7)
    s.circle(70, 48, 6, fill=s.ball(RED), sw=3)
    s.circle(80, 60, 6, fill=s.ball(GREEN), sw=3)
    s.gloss("M16 40 Q18 34 26 34", width=4, alpha=0.6)


def tub(s):
    floor_shadow(s, rx=42)
    for (x, y, r) in ((30, 36, 12), (50, 28, 15), (70, 36, 12), (40, 46, 10), (62, 46, 10)):
        s.circle(x, y, r, fill="#FFFFFF", stroke=HYGIENE, sw=3)
    s.path("M6 48 L94 48 Q92 80 68 82 L32 82 Q8 80 6 48 Z", fill=s.ball("#FFFFFF"), sw=4)
    s.rect(4, 44, 92, 10, 5, fill=s.ball(HYGIENE), sw=3.5)
    s.path("M24 82 L20 92 M76 82 L80 92", stroke=OUTLINE, sw=5)


def shirt(s, colour=MOOD, stripes=False):
    floor_shadow(s, rx=36)
    d = "M34 12 Q50 24 66 12 L92 30 L80 48 L72 42 L72 88 L28 88 L28 42 L20 48 L8 30 Z"
    s.path(d, fill=s.ball(colour), sw=4)
    if stripes:
        for y in (52, 66, 80):
            s.path("M30 %g L70 %g" % (y, y), stroke="#FFFFFF", sw=5)
    s.path("M34 12 Q50 30 66 12", stroke=OUTLINE, sw=3.5)


def rocket(s):
    s.path("M50 6 Q76 26 70 66 L30 66 Q24 26 50 6 Z", fill=s.ball("#FFFFFF"), sw=4)
    s.circle(50, 36, 10, fill=s.ball(BLUE), sw=3.5)
    s.path("M30 52 L14 72 L32 70 Z M70 52 L86 72 L68 70 Z", fill=s.ball(RED), sw=3.5)
    s.path("M38 68 Q50 100 62 68 Z", fill=s.ball(HUNGER), sw=3.5)


def apple(s, colour=RED):
    floor_shadow(s, rx=30)
    s.path("M50 26 Q62 16 76 22 Q94 34 86 60 Q78 88 58 86 Q50 82 42 86 Q22 88 14 60 "
           "Q6 34 24 22 Q38 16 50 26 Z", fill=s.ball(colour), sw=4)
    s.path("M50 26 Q50 14 56 6", stroke=OUTLINE, sw=4)
    s.path("M54 14 Q66 2 76 10 Q66 20 54 14 Z", fill=s.ball(GREEN), sw=3)
    s.gloss("M24 40 Q26 30 34 28", width=5, alpha=0.7)


def rod_fish(s):
    s.path("M10 90 Q40 30 88 10", stroke=OUTLINE, sw=8)
    s.path("M10 90 Q40 30 88 10", stroke="#C98C66", sw=4)
    s.path("M88 10 L80 50", stroke=OUTLINE, sw=2)
    s.raw('<g transform="translate(52 40) scale(0.55)">')
    fish(s, HYGIENE)
    s.raw("</g>")


def calendar(s):
    s.rect(12, 18, 76, 70, 12, fill=s.ball("#FFFFFF"), sw=4)
    s.path("M12 40 L88 40 L88 30 Q88 18 76 18 L24 18 Q12 18 12 30 Z", fill=s.ball(RED), sw=4)
    for x in (32, 68):
        s.rect(x - 4, 8, 8, 20, 4, fill="#FFFFFF", sw=3)
    s.star(50, 64, 17, sw=3)


def gear(s):
    d = []
    for k in range(16):
        r = 40 if k % 2 == 0 else 30
        a = math.radians(k * 22.5)
        d.append("%.1f %.1f" % (50 + r * math.cos(a), 50 + r * math.sin(a)))
    s.path("M" + " L".join(d) + " Z", fill=s.ball("#DCE8F2"), sw=4)
    s.circle(50, 50, 13, fill=s.ball(BLUE), sw=4)


def coins(s):
    for (x, y, r) in ((34, 62, 22), (66, 62, 22), (50, 40, 24)):
        s.coin(x, y, r, sw=3.5)


def squares(s):
    for (x, y, c) in ((14, 14, RED), (54, 14, GOLD), (14, 54, GREEN), (54, 54, GEM)):
        s.rect(x, y, 32, 32, 10, fill=s.ball(c), sw=4)


def hand(s):
    """A pointing hand, fingertip at the top left."""
    s.raw('<g transform="rotate(-25 50 50)">')
    s.path("M40 8 Q50 6 50 18 L50 44 L72 46 Q86 48 86 62 L84 80 Q80 96 60 96 L46 96 "
           "Q32 96 28 82 L24 62 Q22 52 30 52 L30 18 Q30 8 40 8 Z",
           fill=s.ball("#FFE2C4"), sw=4)
    s.path("M50 44 L50 56 M64 46 L64 58 M76 50 L76 60", stroke=dark("#FFE2C4", 0.35), sw=3)
    s.gloss("M36 16 L36 40", width=4, alpha=0.8)
    s.raw("</g>")


def bed(s, colour="#B48CF2"):
    floor_shadow(s, rx=44)
    s.rect(8, 26, 18, 60, 8, fill=s.ball("#C98C66"), sw=4)
    s.rect(20, 50, 74, 26, 8, fill=s.ball(colour), sw=4)
    s.rect(24, 40, 24, 16, 8, fill=s.ball("#FFFFFF"), sw=3.5)
    s.rect(18, 74, 78, 10, 4, fill=s.ball("#C98C66"), sw=3.5)


def sofa(s, colour=HUNGER):
    floor_shadow(s, rx=44)
    s.rect(14, 26, 72, 36, 14, fill=s.ball(colour), sw=4)
    s.rect(6, 44, 20, 36, 10, fill=s.ball(colour), sw=4)
    s.rect(74, 44, 20, 36, 10, fill=s.ball(colour), sw=4)
    s.rect(22, 56, 56, 22, 8, fill=s.ball(light(colour, 0.3)), sw=4)
    s.path("M16 80 L16 88 M84 80 L84 88", stroke=OUTLINE, sw=5)


def table_bowl(s):
    floor_shadow(s, rx=44)
    s.rect(8, 50, 84, 12, 6, fill=s.ball("#D9A26E"), sw=4)
    s.path("M20 62 L20 90 M80 62 L80 90", stroke=OUTLINE, sw=8)
    s.path("M20 62 L20 90 M80 62 L80 90", stroke="#D9A26E", sw=4)
    put(s, bowl, 24, 6, 52)


def wardrobe(s):
    floor_shadow(s, rx=36)
    s.rect(18, 8, 64, 80, 10, fill=s.ball("#F2A7C8"), sw=4)
    s.path("M50 10 L50 86", stroke=OUTLINE, sw=3.5)
    s.circle(44, 50, 3.5, fill=GOLD, sw=2)
    s.circle(56, 50, 3.5, fill=GOLD, sw=2)
    s.path("M22 88 L22 94 M78 88 L78 94", stroke=OUTLINE, sw=5)


def cross(s, colour=RED):
    s.path("M38 12 L62 12 L62 38 L88 38 L88 62 L62 62 L62 88 L38 88 L38 62 L12 62 L12 38 "
           "L38 38 Z", fill=s.ball(colour), sw=4)
