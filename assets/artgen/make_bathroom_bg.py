"""The four bathroom backgrounds (BGImages/WeiShengJian_BG1..4.jpg), one per view:

1. entrance: bubble wallpaper over a tiled wainscot with a band of aqua tiles, a window
   with a little curtain, a shelf of bottles, a checkered floor;
2. bath: tiles up to the ceiling, a frosted window, the shower rail with a curtain drawn
   aside, a tiled step under the tub, a wet floor;
3. washing up: tiles with a wall cabinet and two towel hooks, the floor;
4. toilet: a snug little room with striped mint wallpaper over a cream wood wainscot,
   a round window, a framed duck, a rug.

All are 720 x 1280 with the floor's far edge at y 840, like the other rooms, so the
layouts (scaled 1.12, pinned to the bottom) keep the wall and floor in one place; on
a 2:3 phone only the part from about y 420 down shows, and tall phones show the rest.
The wall is the room's pastel (#D9F4F7) and light falls from the upper left.

    python3 assets/artgen/make_bathroom_bg.py
"""

import math

from toykit import CREAM, CREAM_EDGE, GOLD, HYGIENE, MOOD, OUTLINE, Svg, dark, light, mix, repo_path

W, H = 720, 1280
FLOOR = 840
WALL = "#D9F4F7"
GROUT = "#A8DDE6"
AQUA = "#8FDCEA"


def new():
    return Svg(W, H)


# ------------------------------------------------------------------ shared pieces
def light_overlay(s):
    gid = s._id("sun")
    s.defs.append('<radialGradient id="%s" cx="0.12" cy="0.1" r="1.0">'
                  '<stop offset="0" stop-color="#FFFFFF" stop-opacity="0.42"/>'
                  '<stop offset="1" stop-color="#FFFFFF" stop-opacity="0"/></radialGradient>' % gid)
    s.rect(0, 0, W, H, 0, fill="url(#%s)" % gid, stroke=None)


def bubble_paper(s, y0, y1, colour=WALL):
    s.rect(0, y0, W, y1 - y0, 0, fill=s.vgrad(light(colour, 0.25), colour), stroke=None)
    pid = s._id("pat")
    s.defs.append(
        '<pattern id="%s" width="120" height="120" patternUnits="userSpaceOnUse">'
        '<circle cx="30" cy="30" r="14" fill="none" stroke="#FFFFFF" stroke-width="4" opacity="0.6"/>'
        '<circle cx="26" cy="25" r="4" fill="#FFFFFF" opacity="0.7"/>'
        '<circle cx="90" cy="84" r="9" fill="none" stroke="#FFFFFF" stroke-width="3.5" opacity="0.55"/>'
        '<circle cx="64" cy="100" r="5" fill="#FFFFFF" opacity="0.45"/>'
        '<circle cx="100" cy="28" r="4" fill="#FFFFFF" opacity="0.45"/>'
        '</pattern>' % pid)
    s.rect(0, y0, W, y1 - y0, 0, fill="url(#%s)" % pid, stroke=None)


def stripe_paper(s, y0, y1, a="#E3F7EE", b="#CDEFE2"):
    s.rect(0, y0, W, y1 - y0, 0, fill=a, stroke=None)
    for x in range(0, W, 60):
        s.rect(x, y0, 28, y1 - y0, 0, fill=b, stroke=None)
    pid = s._id("dots")
    s.defs.append('<pattern id="%s" width="60" height="80" patternUnits="userSpaceOnUse">'
                  '<circle cx="44" cy="20" r="4" fill="#FFFFFF" opacity="0.7"/>'
                  '<circle cx="44" cy="60" r="3" fill="#FFFFFF" opacity="0.5"/></pattern>' % pid)
    s.rect(0, y0, W, y1 - y0, 0, fill="url(#%s)" % pid, stroke=None)


def tiles(s, y0, y1, size=80, face="#F2FBFC", band=None, band_row=0):
    """Square wall tiles with grout, each with a soft shine; an optional row of coloured
    tiles band_row rows from the top."""
    s.rect(0, y0, W, y1 - y0, 0, fill=GROUT, stroke=None)
    rows = int(math.ceil((y1 - y0) / size))
    for r in range(rows):
        for c in range(int(math.ceil(W / size))):
            x, y = c * size, y0 + r * size
            colour = face
            if band is not None and r == band_row:
                colour = band if c % 2 == 0 else light(band, 0.35)
            h = min(size, y1 - y) - 4
            if h <= 2:
                continue
            s.rect(x + 2, y + 2, size - 4, h, 6, fill=colour, stroke=None)
            s.path("M%g %g L%g %g" % (x + 12, y + 14, x + 30, y + 14), stroke="#FFFFFF", sw=4,
                   extra='opacity="0.6"')


def rail(s, y, h=16):
    """A cream moulding strip with its outline (top of a wainscot, skirting)."""
    s.rect(-10, y, W + 20, h, 4, fill=s.vgrad("#FFFFFF", CREAM), sw=3.5)
    s.rect(0, y + h, W, 6, 0, fill="#000", stroke=None, extra='opacity="0.08"')


def checker_floor(s, a="#CDEEF2", b="#EAF9FB", line=GROUT):
    """Floor tiles in perspective: rows grow toward the viewer, columns fan out."""
    rows = [FLOOR, 892, 956, 1034, 1128, 1240, 1380]
    cols = [-480 + 120 * i for i in range(15)]

    def x_at(x, y):
        t = (y - FLOOR) / 440.0
        return 360 + (x - 360) * (1.0 + 1.2 * t)

    for ri in range(len(rows) - 1):
        ya, yb = rows[ri], rows[ri + 1]
        for ci in range(len(cols) - 1):
            xa, xb = cols[ci], cols[ci + 1]
            colour = a if (ri + ci) % 2 == 0 else b
            s.path("M%g %g L%g %g L%g %g L%g %g Z" % (x_at(xa, ya), ya, x_at(xb, ya), ya,
                                                     x_at(xb, yb), yb, x_at(xa, yb), yb),
                   fill=colour, stroke=line, sw=3)
    shade = s.glow("#000000", 0.09)
    s.ellipse(360, 1080, 330, 110, fill=shade, stroke=None)


def skirting(s):
    s.rect(-10, FLOOR - 26, W + 20, 30, 6, fill=s.vgrad("#FFFFFF", CREAM), sw=4)
    s.rect(0, FLOOR + 4, W, 8, 0, fill="#000", stroke=None, extra='opacity="0.08"')


def window(s, x, y, w, h, curtain=True, frosted=False):
    s.rect(x - 10, y + 6, w + 20, h + 20, 24, fill="#000", stroke=None, extra='opacity="0.12"')
    s.rect(x - 10, y - 10, w + 20, h + 20, 24, fill=s.vgrad("#FFFFFF", CREAM), sw=4)
    sky = s.vgrad("#9ED8FF", "#D9F0FF") if not frosted else s.vgrad("#DFF6FA", "#BDE8F0")
    s.rect(x + 8, y + 8, w - 16, h - 16, 12, fill=sky, sw=3.5)
    if frosted:
        for i in range(6):
            cx, cy = x + 30 + (i * 53) % (w - 50), y + 30 + (i * 71) % (h - 50)
            s.circle(cx, cy, 10 + (i % 3) * 5, fill="#FFFFFF", stroke=None, extra='opacity="0.5"')
    else:
        s.path("M%g %g C%g %g %g %g %g %g C%g %g %g %g %g %g C%g %g %g %g %g %g Z" % (
            x + 30, y + h * 0.62, x + 30, y + h * 0.5, x + 50, y + h * 0.47, x + 62, y + h * 0.52,
            x + 68, y + h * 0.4, x + 94, y + h * 0.38, x + 104, y + h * 0.5,
            x + 118, y + h * 0.47, x + 126, y + h * 0.55, x + 122, y + h * 0.62),
            fill="#FFFFFF", stroke=None)
    s.path("M%g %g V%g M%g %g H%g" % (x + w / 2, y + 8, y + h - 8, x + 8, y + h / 2, x + w - 8),
           stroke="#FFF8EC", sw=12)
    s.path("M%g %g V%g M%g %g H%g" % (x + w / 2, y + 8, y + h - 8, x + 8, y + h / 2, x + w - 8),
           stroke=OUTLINE, sw=3, extra='opacity="0.45"')
    s.path("M%g %g L%g %g M%g %g L%g %g" % (x + 22, y + 40, x + 46, y + 20, x + 22, y + 70,
                                           x + 74, y + 24), stroke="#FFFFFF", sw=6,
           extra='opacity="0.6"')
    if curtain:
        for side in (0, 1):
            cx = x - 6 if side == 0 else x + w + 6
            k = 1 if side == 0 else -1
            d = ("M%g %g Q%g %g %g %g Q%g %g %g %g Q%g %g %g %g Z"
                 % (cx, y - 12, cx + k * 70, y - 12, cx + k * 60, y + h * 0.35,
                    cx + k * 30, y + h * 0.55, cx + k * 36, y + h + 8, cx - k * 14, y + h * 0.5,
                    cx, y - 12))
            s.path(d, fill=s.ball("#FFC4D8", 0.3, 0.2, 1.0), sw=4)
            s.path("M%g %g Q%g %g %g %g" % (cx + k * 22, y + 6, cx + k * 30, y + h * 0.3,
                                           cx + k * 14, y + h * 0.5), stroke="#FFFFFF", sw=4,
                   extra='opacity="0.6"')
        s.rect(x - 40, y - 26, w + 80, 16, 8, fill=s.ball(GOLD), sw=4)


def shelf(s, x, y, w, items):
    """A small white wall shelf with bottles and jars standing on it."""
    s.rect(x, y + 8, w, 16, 8, fill="#000", stroke=None, extra='opacity="0.12"')
    for (dx, kind, colour) in items:
        bx = x + dx
        if kind == "bottle":
            s.rect(bx - 16, y - 60, 32, 60, 12, fill=s.ball(colour, 0.3, 0.2, 1.0), sw=3.5)
            s.rect(bx - 7, y - 76, 14, 18, 5, fill=s.ball("#FFFFFF"), sw=3)
            s.rect(bx - 10, y - 44, 20, 18, 5, fill="#FFFFFF", stroke=None, extra='opacity="0.7"')
        elif kind == "jar":
            s.rect(bx - 22, y - 44, 44, 44, 14, fill=s.ball(colour, 0.3, 0.2, 1.0), sw=3.5)
            s.rect(bx - 24, y - 54, 48, 14, 6, fill=s.ball(light(colour, 0.3)), sw=3)
        elif kind == "duck":
            s.ellipse(bx, y - 18, 26, 18, fill=s.ball(GOLD), sw=3.5)
            s.circle(bx - 14, y - 40, 14, fill=s.ball(GOLD), sw=3.5)
            s.path("M%g %g L%g %g L%g %g Z" % (bx - 28, y - 42, bx - 40, y - 36, bx - 28, y - 32),
                   fill="#FF9F43", sw=3)
            s.circle(bx - 16, y - 44, 3, fill=OUTLINE, stroke=None)
    s.rect(x, y, w, 16, 8, fill=s.vgrad("#FFFFFF", CREAM), sw=3.5)


def round_window(s, cx, cy, r):
    s.circle(cx, cy + 6, r + 12, fill="#000", stroke=None, extra='opacity="0.12"')
    s.circle(cx, cy, r + 12, fill=s.vgrad("#FFFFFF", CREAM), sw=4)
    s.circle(cx, cy, r - 2, fill=s.vgrad("#9ED8FF", "#D9F0FF"), sw=3.5)
    s.path("M%g %g C%g %g %g %g %g %g C%g %g %g %g %g %g Z" % (
        cx - 40, cy + 22, cx - 40, cy + 8, cx - 20, cy + 4, cx - 8, cy + 10, cx + 4, cy - 4,
        cx + 30, cy - 2, cx + 34, cy + 22), fill="#FFFFFF", stroke=None)
    s.path("M%g %g H%g M%g %g V%g" % (cx - r + 2, cy, cx + r - 2, cx, cy - r + 2, cy + r - 2),
           stroke="#FFF8EC", sw=10)
    s.path("M%g %g A%g %g 0 0 1 %g %g" % (cx - r * 0.6, cy - r * 0.2, r * 0.6, r * 0.6,
                                         cx - r * 0.2, cy - r * 0.6), stroke="#FFFFFF", sw=6,
           extra='opacity="0.7"')


def frame_picture(s, x, y, w, h):
    """A framed picture of a rubber duck on a pond."""
    s.rect(x, y + 6, w, h, 14, fill="#000", stroke=None, extra='opacity="0.12"')
    s.rect(x, y, w, h, 14, fill=s.ball(GOLD), sw=4)
    s.rect(x + 14, y + 14, w - 28, h - 28, 6, fill=s.vgrad("#BFE6FF", "#E9F7FF"), sw=3)
    s.ellipse(x + w / 2, y + h - 34, w / 2 - 22, 12, fill=light(HYGIENE, 0.3), stroke=None)
    cx, cy = x + w / 2, y + h - 46
    s.ellipse(cx + 4, cy, 24, 15, fill=s.ball(GOLD), sw=3)
    s.circle(cx - 10, cy - 18, 12, fill=s.ball(GOLD), sw=3)
    s.path("M%g %g L%g %g L%g %g Z" % (cx - 21, cy - 20, cx - 32, cy - 15, cx - 21, cy - 11),
           fill="#FF9F43", sw=2.5)
    s.circle(cx - 12, cy - 21, 2.5, fill=OUTLINE, stroke=None)
    for (bx, by, r) in ((x + 30, y + 34, 6), (x + w - 30, y + 40, 8)):
        s.circle(bx, by, r, fill="#FFFFFF", stroke=HYGIENE, sw=2.5)


def hook_towel(s, x, y, colour):
    """A hand towel hanging by its loop from a gold hook."""
    s.path("M%g %g Q%g %g %g %g" % (x - 14, y + 34, x, y - 4, x + 14, y + 34), stroke=OUTLINE,
           sw=9)
    s.path("M%g %g Q%g %g %g %g" % (x - 14, y + 34, x, y - 4, x + 14, y + 34), stroke=light(colour),
           sw=4)
    s.circle(x, y, 10, fill=s.ball(GOLD), sw=3.5)
    d = "M%g %g L%g %g L%g %g Q%g %g %g %g Z" % (x - 48, y + 30, x + 48, y + 30, x + 52, y + 170,
                                                x, y + 182, x - 52, y + 170)
    s.path(d, fill=s.ball(colour, 0.3, 0.2, 1.0), sw=4)
    for dy in (124, 144):
        s.path("M%g %g Q%g %g %g %g" % (x - 50, y + dy, x, y + dy + 8, x + 50, y + dy),
               stroke="#FFFFFF", sw=7)
    s.path("M%g %g L%g %g" % (x - 30, y + 48, x - 32, y + 100), stroke="#FFFFFF", sw=5,
           extra='opacity="0.6"')
    s.path(d, fill="none", sw=4)
    s.rect(x - 50, y + 22, 100, 22, 10, fill=s.ball(light(colour, 0.2)), sw=4)


def rug(s, cx, cy, rx, ry, colour):
    s.ellipse(cx, cy + 8, rx, ry, fill="#000", stroke=None, extra='opacity="0.1"')
    s.ellipse(cx, cy, rx, ry, fill=s.ball(colour, 0.4, 0.3, 1.0), sw=4)
    s.ellipse(cx, cy, rx - 22, ry - 14, fill="none", stroke="#FFFFFF", sw=5,
              extra='opacity="0.8" stroke-dasharray="14 10"')


# ------------------------------------------------------------------ the four views
def entrance():
    s = new()
    bubble_paper(s, 0, 440)
    tiles(s, 440, FLOOR, band=AQUA, band_row=0)
    rail(s, 428)
    window(s, 90, 150, 240, 230)
    shelf(s, 430, 330, 200, [(40, "bottle", MOOD), (96, "jar", AQUA), (156, "duck", GOLD)])
    skirting(s)
    checker_floor(s)
    light_overlay(s)
    return s


def bath():
    s = new()
    tiles(s, 0, FLOOR, face="#F2FBFC", band=AQUA, band_row=5)
    window(s, 290, 110, 220, 190, curtain=False, frosted=True)
    # the shower rail across the top with a curtain drawn aside at the left
    s.rect(-10, 330, W + 20, 14, 7, fill=s.ball(GOLD), sw=4)
    for x in (24, 52, 80, 108):
        s.circle(x, 338, 12, fill="none", stroke=OUTLINE, sw=5)
    d = "M10 344 L136 344 Q156 520 106 680 Q92 760 118 820 L20 820 Q-10 700 10 344 Z"
    s.path(d, fill=s.ball("#BDEBC9", 0.3, 0.2, 1.0), sw=4)
    for x in (40, 70, 100):
        s.path("M%g 350 Q%g 600 %g 816" % (x, x + 14, x - 6), stroke="#FFFFFF", sw=5,
               extra='opacity="0.55"')
    for (x, y) in ((46, 520), (88, 610), (54, 700), (96, 760)):
        s.circle(x, y, 10, fill="#FFFFFF", stroke=None, extra='opacity="0.8"')
    skirting(s)
    checker_floor(s, a="#C4E9EF", b="#E3F6F9")
    # a few drops on the wet floor
    for (x, y, r) in ((150, 1000, 10), (560, 960, 8), (600, 1110, 12), (110, 1180, 9)):
        s.ellipse(x, y, r * 2, r, fill="#FFFFFF", stroke=None, extra='opacity="0.55"')
    light_overlay(s)
    return s


def washing():
    s = new()
    bubble_paper(s, 0, 300)
    tiles(s, 300, FLOOR, band=light(MOOD, 0.45), band_row=0)
    rail(s, 288)
    # wall cabinet with two doors and a little round knob each
    s.rect(420, 84, 240, 180, 22, fill="#000", stroke=None, extra='opacity="0.12"')
    s.rect(420, 70, 240, 180, 22, fill=s.vgrad("#FFFFFF", CREAM), sw=4)
    for x in (432, 544):
        s.rect(x, 82, 104, 156, 14, fill=s.ball("#E8F8FB", 0.3, 0.2, 1.0), sw=3.5)
    for x in (524, 556):
        s.circle(x, 160, 8, fill=s.ball(GOLD), sw=3)
    # a little shelf with a cup and soap for tall screens
    shelf(s, 70, 250, 220, [(50, "jar", light(HYGIENE, 0.2)), (120, "bottle", "#B48CF2"),
                            (180, "bottle", "#7BD389")])
    hook_towel(s, 110, 470, "#FFC4D8")
    hook_towel(s, 620, 470, "#BFE6FF")
    skirting(s)
    checker_floor(s)
    light_overlay(s)
    return s


def toilet():
    s = new()
    stripe_paper(s, 0, 560)
    # cream wood wainscot
    s.rect(0, 560, W, FLOOR - 560, 0, fill=s.vgrad("#FFF3DE", "#F5E2C2"), stroke=None)
    for x in range(0, W, 90):
        s.rect(x + 12, 590, 66, FLOOR - 620, 10, fill="none", stroke=CREAM_EDGE, sw=4)
        s.path("M%g 600 L%g 600" % (x + 22, x + 50), stroke="#FFFFFF", sw=4, extra='opacity="0.8"')
    rail(s, 548, 18)
    round_window(s, 170, 270, 96)
    frame_picture(s, 470, 210, 170, 150)
    # a little lamp on the wall between them
    s.path("M360 120 L360 170", stroke=OUTLINE, sw=6)
    s.path("M326 210 Q360 150 394 210 Z", fill=s.ball("#FFE7A0", 0.3, 0.2, 1.0), sw=4)
    s.ellipse(360, 214, 18, 7, fill=light(GOLD, 0.3), sw=3)
    skirting(s)
    checker_floor(s, a="#D7F1E6", b="#F0FAF5", line="#B8E0CE")
    rug(s, 214, 1150, 200, 56, light(MOOD, 0.35))
    light_overlay(s)
    return s


def main():
    for n, make in ((1, entrance), (2, bath), (3, washing), (4, toilet)):
        make().save(repo_path("assets", "backgrounds", "WeiShengJian_BG%d.svg" % n))


if __name__ == "__main__":
    main()
