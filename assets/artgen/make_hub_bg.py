"""The outdoor hub's four pages: one continuous meadow 2560 x 1440, cut into
BGImages/HuWai_P1.jpg .. HuWai_P4.jpg (640 x 1440 each). Page 2 holds the house of
rooms with empty wall where the room windows (Images/HuWai) go; page 4 the road to
the pet hospital. Design y (up from the bottom) is used for placing things;
docs/art-screens.md gives the spots.

    python3 assets/artgen/make_hub_bg.py
"""

import math
import random

import toyobjects as o
from toykit import GRASS, OUTLINE, Svg, dark, light, repo_path

W, H = 2560, 1440
HORIZON = 560          # design y of the grass line


def Y(y):
    """Design y (up from the bottom) to picture y (down from the top)."""
    return H - y


def scene(s):
    s.rect(0, 0, W, H, 0, fill=s.vgrad("#8FD0FA", "#E6F6FF", [(0, "#86CCF8"), (0.45, "#BFE6FF"),
                                                             (0.62, "#E4F5FF")]), stroke=None)
    # sun on the first page, soft
    s.circle(150, Y(1180), 150, fill=s.glow("#FFF6C8", 0.95), stroke=None)
    s.circle(150, Y(1180), 62, fill=s.ball("#FFCF4D", 0.35, 0.3, 0.9), sw=4)
    sky_toys(s)
    # clouds
    for (x, y, k) in ((420, 1250, 1.0), (900, 1100, 0.8), (1350, 1300, 1.1), (1800, 1150, 0.9),
                      (2250, 1320, 1.0), (2450, 1050, 0.7), (640, 1380, 0.7), (1600, 1400, 0.8),
                      (120, 950, 0.6), (1150, 960, 0.6), (2050, 930, 0.65)):
        bumps = [(-60, 0, 34), (-20, -22, 40), (28, -12, 36), (62, 4, 26)]
        for (dx, dy, r) in bumps:
            s.circle(x + dx * k, Y(y) + dy * k, (r + 2.5) * k, fill=OUTLINE, stroke=None)
        s.rect(x - 62 * k, Y(y) - 4 * k, 124 * k, 34 * k, 16 * k, fill=OUTLINE, stroke=None)
        fill = s.vgrad("#FFFFFF", "#E3F1FF")
        for (dx, dy, r) in bumps:
            s.circle(x + dx * k, Y(y) + dy * k, (r - 1.5) * k, fill=fill, stroke=None)
        s.rect(x - 59 * k, Y(y) - 2 * k, 118 * k, 28 * k, 13 * k, fill=fill, stroke=None)
    # far hills all along
    d = "M-20 %g" % Y(HORIZON - 40)
    for i in range(0, 2700, 320):
        d += " Q%g %g %g %g" % (i + 160, Y(HORIZON + 150 + (i // 320 % 3) * 30), i + 320,
                                Y(HORIZON + 40))
    d += " L2600 %g L-20 %g Z" % (Y(0), Y(0))
    s.path(d, fill=s.vgrad("#C2EBB0", "#A3D98F"), sw=4)
    for x in (260, 700, 1100, 1500, 1900, 2320):
        s.circle(x, Y(HORIZON + 120), 28, fill=s.ball("#7CC474"), sw=4)
    # near grass
    d = "M-20 %g" % Y(HORIZON)
    for i in range(0, 2700, 400):
        d += " Q%g %g %g %g" % (i + 200, Y(HORIZON + 36), i + 400, Y(HORIZON))
    d += " L2600 %g L-20 %g Z" % (Y(-10), Y(-10))
    s.path(d, fill=s.vgrad("#B0E49A", "#7FC46A", [(0, "#B3E69C"), (0.25, GRASS), (1, "#80C56B")]),
           sw=4)

    # a path along the meadow through all pages
    s.path("M-20 %g Q320 %g 640 %g Q960 %g 1280 %g Q1600 %g 1920 %g Q2240 %g 2600 %g "
           "L2600 %g Q2240 %g 1920 %g Q1600 %g 1280 %g Q960 %g 640 %g Q320 %g -20 %g Z" % (
               Y(150), Y(110), Y(160), Y(210), Y(170), Y(130), Y(170), Y(210), Y(160),
               Y(80), Y(130), Y(90), Y(50), Y(90), Y(130), Y(80), Y(40), Y(70)),
           fill=s.vgrad("#FBE3B6", "#EFCB8E"), sw=4)

    # grass tufts and flowers scattered, away from the tappable spots
    rnd = random.Random(3)
    for _ in range(70):
        x = rnd.uniform(10, W - 10)
        y = rnd.uniform(20, HORIZON - 30)
        s.path("M%g %g q4 -14 8 0 q4 -12 8 0" % (x, Y(y)), stroke=dark(GRASS, 0.35), sw=3)
    for _ in range(26):
        x = rnd.uniform(20, W - 20)
        y = rnd.uniform(30, 240)
        colour = rnd.choice(["#FF9CC4", "#FFFFFF", "#8FD0FF", "#FFE27A"])
        for k in range(5):
            a = math.radians(-90 + k * 72)
            s.circle(x + 9 * math.cos(a), Y(y) + 9 * math.sin(a), 7, fill=colour, sw=2.5)
        s.circle(x, Y(y), 5.5, fill="#FFCF4D", sw=2.5)

    page1(s)
    page2(s)
    page3(s)
    page4(s)


def sky_toys(s):
    """Things up high that tall screens show above the status bar: a rainbow over the
    house, a hot-air balloon, a kite and a few birds."""
    for i, colour in enumerate(("#FF9C9C", "#FFC98A", "#FFE98A", "#B5E8A0", "#A8DBFF",
                                "#C9B5F5")):
        r = 420 - i * 22
        s.path("M%g %g A%g %g 0 0 1 %g %g" % (960 - r, Y(640), r, r * 0.8, 960 + r, Y(640)),
               stroke=colour, sw=22, extra='opacity="0.75"')
    # balloon
    bx, by = 1560, 1190
    s.path("M%g %g L%g %g M%g %g L%g %g" % (bx - 22, Y(by - 60), bx - 14, Y(by - 112), bx + 22,
                                           Y(by - 60), bx + 14, Y(by - 112)), stroke=OUTLINE,
           sw=3)
    s.path("M%g %g Q%g %g %g %g Q%g %g %g %g Q%g %g %g %g Z" % (
        bx, Y(by - 64), bx - 78, Y(by - 10), bx - 70, Y(by + 60), bx, Y(by + 130), bx + 70,
        Y(by + 60), bx + 78, Y(by - 10), bx, Y(by - 64)), fill=s.ball("#FF8FB8", 0.35, 0.3, 1.0),
        sw=4)
    s.path("M%g %g Q%g %g %g %g Q%g %g %g %g" % (bx, Y(by - 64), bx - 30, Y(by + 30), bx,
                                                Y(by + 130), bx + 30, Y(by + 30), bx,
                                                Y(by - 64)), fill=s.ball("#FFE27A"), sw=3.5)
    s.rect(bx - 18, Y(by - 112), 36, 28, 8, fill=s.ball("#C98C66"), sw=3.5)
    s.gloss("M%g %g Q%g %g %g %g" % (bx - 52, Y(by + 40), bx - 48, Y(by + 90), bx - 20,
                                     Y(by + 112)), width=6, alpha=0.6)
    # kite with a bow tail
    kx, ky = 2300, 1120
    s.path("M%g %g Q%g %g %g %g" % (kx, Y(ky - 60), kx - 60, Y(ky - 180), kx - 150, Y(ky - 300)),
           stroke=OUTLINE, sw=2.5)
    s.path("M%g %g L%g %g L%g %g L%g %g Z" % (kx, Y(ky + 70), kx + 46, Y(ky), kx, Y(ky - 60),
                                             kx - 46, Y(ky)), fill=s.ball("#7FD6FF"), sw=4)
    s.path("M%g %g L%g %g M%g %g L%g %g" % (kx, Y(ky + 70), kx, Y(ky - 60), kx - 46, Y(ky),
                                           kx + 46, Y(ky)), stroke=OUTLINE, sw=2.5)
    for k, (dx, dy) in enumerate(((-30, -110), (-62, -170), (-100, -236))):
        colour = ("#FF9C9C", "#FFE27A", "#B5E8A0")[k]
        s.path("M%g %g l-10 -8 l0 16 Z M%g %g l10 -8 l0 16 Z" % (kx + dx, Y(ky + dy), kx + dx,
                                                               Y(ky + dy)), fill=colour, sw=2.5)
    # birds
    for (x, y) in ((300, 1050), (350, 1080), (1200, 1180), (1240, 1150), (1900, 1030),
                   (2480, 1240)):
        s.path("M%g %g q10 -10 20 0 q10 -10 20 0" % (x, Y(y)), stroke=OUTLINE, sw=3.5)


def tree(s, x, y, k=1.0, fruit="#FF7B7B"):
    """A round tree standing at (x, design y)."""
    s.rect(x - 16 * k, Y(y) - 120 * k, 32 * k, 124 * k, 12 * k, fill=s.ball("#B07A50"), sw=4)
    blobs = ((-42, 150, 50), (42, 150, 50), (0, 200, 64), (0, 140, 48))
    for (dx, dy, r) in blobs:
        s.circle(x + dx * k, Y(y + dy * k), r * k + 2, fill=OUTLINE, stroke=None)
    leaf = s.ball("#7CC474", 0.35, 0.25, 0.9)
    for (dx, dy, r) in blobs:
        s.circle(x + dx * k, Y(y + dy * k), r * k - 2, fill=leaf, stroke=None)
    if fruit:
        for (dx, dy) in ((-30, 190), (28, 164), (-10, 140), (40, 200)):
            s.circle(x + dx * k, Y(y + dy * k), 8 * k, fill=s.ball(fruit), sw=3)


def bush(s, x, y, k=1.0):
    for (dx, dy, r) in ((-30, 20, 28), (0, 34, 34), (30, 20, 28)):
        s.circle(x + dx * k, Y(y + dy * k), r * k + 2, fill=OUTLINE, stroke=None)
    fill = s.ball("#86CB72", 0.35, 0.25, 0.9)
    for (dx, dy, r) in ((-30, 20, 28), (0, 34, 34), (30, 20, 28)):
        s.circle(x + dx * k, Y(y + dy * k), r * k - 2, fill=fill, stroke=None)
    s.rect(x - 58 * k, Y(y + 20 * k), 116 * k, 20 * k, 4, fill=fill, stroke=None)


def fence(s, x0, x1, y):
    s.rect(x0, Y(y + 46), x1 - x0, 12, 6, fill=s.ball("#FFFFFF"), sw=3)
    s.rect(x0, Y(y + 20), x1 - x0, 12, 6, fill=s.ball("#FFFFFF"), sw=3)
    for x in range(int(x0) + 10, int(x1) - 20, 56):
        s.rect(x, Y(y + 70), 26, 72, 11, fill=s.ball("#FFFFFF"), sw=4)


def page1(s):
    tree(s, 90, 600, 1.1)
    bush(s, 560, 560)
    fence(s, 20, 620, 560)
    tree(s, 560, 610, 0.8, fruit=None)
    # reeds by the pond spot (the pond picture sits at (320, 360))
    for x in (110, 520):
        for dx in (-12, 0, 12):
            s.path("M%g %g Q%g %g %g %g" % (x + dx, Y(300), x + dx - 6, Y(360), x + dx + 4, Y(420)),
                   stroke=OUTLINE, sw=7)
            s.path("M%g %g Q%g %g %g %g" % (x + dx, Y(300), x + dx - 6, Y(360), x + dx + 4, Y(420)),
                   stroke="#6FBF5E", sw=3.5)
            s.rect(x + dx - 2, Y(440), 10, 26, 5, fill=s.ball("#A0714A"), sw=2.5)


def page2(s):
    """The house of rooms, a stacked toy house; room windows are added by the layout."""
    x0 = 640
    bush(s, x0 + 50, 250, 0.9)
    bush(s, x0 + 590, 250, 0.9)
    s.shadow_ellipse(x0 + 320, Y(250), 270, 18, 0.2)
    wall = s.ball("#FFE6C7", 0.3, 0.15, 1.1)
    # ground and first floor
    s.rect(x0 + 88, Y(660), 464, 410, 22, fill=wall, sw=4)
    s.rect(x0 + 88, Y(466), 464, 14, 6, fill=s.ball("#E8CFA8"), sw=3)
    # brick accents
    for (bx, by) in ((120, 300), (520, 330), (300, 280), (110, 520), (530, 540), (320, 480)):
        s.rect(x0 + bx - 14, Y(by), 28, 12, 4, fill=dark("#FFE6C7", 0.08), stroke=None)
    # the chimney stands on the roof ledge (drawn first, so the ledge hides its foot)
    s.rect(x0 + 472, Y(800), 40, 130, 8, fill=s.ball("#C98C66"), sw=4)
    s.rect(x0 + 464, Y(812), 56, 20, 8, fill=s.ball("#B07552"), sw=4)
    s.circle(x0 + 500, Y(840), 14, fill="#FFFFFF", stroke=None, extra='opacity="0.7"')
    s.circle(x0 + 522, Y(868), 10, fill="#FFFFFF", stroke=None, extra='opacity="0.55"')
    # roof ledge
    s.path("M%g %g L%g %g Q%g %g %g %g L%g %g Q%g %g %g %g Z" % (
        x0 + 70, Y(656), x0 + 570, Y(656), x0 + 584, Y(656), x0 + 578, Y(676), x0 + 62, Y(676),
        x0 + 56, Y(656), x0 + 70, Y(656)), fill=s.ball("#FF8F7A"), sw=4)
    s.rect(x0 + 60, Y(690), 520, 36, 14, fill=s.ball("#FF8F7A", 0.3, 0.2, 1.2), sw=4)
    # the attic storey with its own little roof
    s.rect(x0 + 210, Y(850), 220, 196, 20, fill=wall, sw=4)
    s.path("M%g %g L%g %g L%g %g Q%g %g %g %g L%g %g Q%g %g %g %g Z" % (
        x0 + 180, Y(836), x0 + 320, Y(930), x0 + 460, Y(836), x0 + 470, Y(828), x0 + 456, Y(822),
        x0 + 184, Y(822), x0 + 170, Y(828), x0 + 180, Y(836)),
        fill=s.ball("#FF8F7A", 0.35, 0.2, 1.0), sw=4)
    s.path("M%g %g L%g %g L%g %g" % (x0 + 214, Y(836), x0 + 320, Y(906), x0 + 426, Y(836)),
           stroke=light("#FF8F7A", 0.4), sw=6)
    # the front door between the ground-floor windows, and its step
    s.rect(x0 + 292, Y(356), 56, 104, 26, fill=s.ball("#4FB3F6", 0.3, 0.2, 1.0), sw=4)
    s.circle(x0 + 336, Y(300), 5, fill="#FFCF4D", sw=3)
    s.path("M%g %g Q%g %g %g %g" % (x0 + 302, Y(340), x0 + 320, Y(348), x0 + 338, Y(340)),
           stroke="#FFFFFF", sw=4, extra='opacity="0.5"')
    s.rect(x0 + 282, Y(258), 76, 14, 6, fill=s.ball("#C9B79C"), sw=3)
    # a round window in the attic gable
    s.circle(x0 + 320, Y(880), 18, fill=s.ball("#BFE6FF"), sw=4)
    s.path("M%g %g L%g %g M%g %g L%g %g" % (x0 + 320, Y(898), x0 + 320, Y(862), x0 + 302,
                                           Y(880), x0 + 338, Y(880)), stroke=OUTLINE, sw=3)
    # flower boxes along the floors
    for y in (256,):
        for (fx, col) in ((130, "#FF9CC4"), (510, "#8FD0FF")):
            for k in range(3):
                s.circle(x0 + fx - 14 + k * 14, Y(y + 26), 8, fill=s.ball(col), sw=2.5)
    # the path to the door
    s.path("M%g %g Q%g %g %g %g L%g %g Q%g %g %g %g Z" % (
        x0 + 296, Y(250), x0 + 280, Y(200), x0 + 250, Y(150), x0 + 400, Y(150), x0 + 360,
        Y(200), x0 + 344, Y(250)), fill=s.vgrad("#FBE3B6", "#EFCB8E"), sw=4)


def page3(s):
    x0 = 1280
    # crop rows behind the barn spot (the barn picture sits at (320, 420))
    for row in range(4):
        y = 250 - row * 45
        s.rect(x0 + 30, Y(y + 18), 580, 26, 13, fill=s.ball("#C98C52"), sw=3)
        for k in range(9):
            cx = x0 + 60 + k * 64
            s.path("M%g %g q-8 -22 0 -34 q8 12 0 34" % (cx, Y(y + 14)), fill=s.ball("#7BD389"),
                   sw=2.5)
    tree(s, x0 + 580, 600, 0.9)
    fence(s, x0 + 10, x0 + 630, 560)
    # hay bales
    for (hx, hy) in ((80, 560), (150, 540)):
        s.ellipse(x0 + hx, Y(hy), 40, 30, fill=s.ball("#F2CF6A"), sw=4)
        s.path("M%g %g q20 -10 40 0" % (x0 + hx - 20, Y(hy)), stroke=dark("#F2CF6A", 0.3), sw=3)


def page4(s):
    x0 = 1920
    tree(s, x0 + 70, 560, 1.0)
    tree(s, x0 + 580, 560, 1.0, fruit="#FFCF4D")
    bush(s, x0 + 110, 250, 0.9)
    bush(s, x0 + 540, 250, 0.9)
    # a bench and a signpost by the hospital (the building sits at (320, 460))
    s.rect(x0 + 30, Y(330), 110, 16, 6, fill=s.ball("#C98C66"), sw=3.5)
    s.rect(x0 + 30, Y(300), 110, 14, 6, fill=s.ball("#C98C66"), sw=3.5)
    s.path("M%g %g L%g %g M%g %g L%g %g" % (x0 + 44, Y(300), x0 + 44, Y(272), x0 + 126, Y(300),
                                           x0 + 126, Y(272)), stroke=OUTLINE, sw=5)
    s.rect(x0 + 560, Y(420), 10, 140, 4, fill=s.ball("#C98C66"), sw=3)
    # the sign board: one arrow-shaped plank
    s.path("M%g %g L%g %g L%g %g L%g %g L%g %g Z" % (
        x0 + 520, Y(420), x0 + 610, Y(420), x0 + 626, Y(398), x0 + 610, Y(376), x0 + 520,
        Y(376)), fill=s.ball("#FFFFFF"), sw=3.5)
    o.put(s, o.cross, x0 + 548, Y(414), 32, 0, "#FF5A5A")


def main():
    for page in range(4):
        s = Svg(640, H)
        scene(s)
        text_defs = "".join(s.defs)
        body = "\n".join(s.body)
        out = repo_path("assets", "backgrounds", "HuWai_P%d.svg" % (page + 1))
        with open(out, "w") as f:
            f.write('<svg xmlns="http://www.w3.org/2000/svg" width="640" height="%d" '
                    'viewBox="%d 0 640 %d">\n<defs>%s</defs>\n%s\n</svg>\n'
                    % (H, page * 640, H, text_defs, body))


if __name__ == "__main__":
    main()
