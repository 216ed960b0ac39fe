"""Parts of the title-screen skeletons: the start button (Spine/Start), the game logo
(Spine/Logo) and the cover scene (Spine/FengMian).

    python3 assets/artgen/make_title.py
"""

import math

from toykit import (BLUE, EARS, GEM, GOLD, GRASS, GREEN, MOOD, OUTLINE, SKY, Svg, dark, light,
                    repo_path)


def part(skeleton, name, svg):
    svg.save(repo_path("assets", "spine", skeleton, "parts", name + ".svg"))


# ---------------------------------------------------------------- start button
def start_button():
    s = Svg(300, 150)
    s.rect(14, 20, 272, 106, 53, fill=dark(GREEN, 0.3), sw=5)
    s.rect(14, 12, 272, 106, 53, fill=s.ball(GREEN, 0.3, 0.15, 1.0), sw=5)
    s.gloss("M58 34 L200 34", width=12, alpha=0.6)
    # the play disc
    s.circle(72, 65, 38, fill=s.ball("#FFFFFF", 0.3, 0.3, 1.0), sw=4)
    s.path("M60 45 Q58 42 62 43 L92 61 Q96 65 92 68 L62 86 Q58 88 60 84 Z", fill=s.ball(GREEN),
           sw=4)
    s.text(192, 84, "PLAY", 50, sw=10)
    part("Start", "button", s)

    s = Svg(60, 60)
    s.sparkle(30, 30, 28)
    s.circle(30, 30, 6, fill="#FFFFFF", stroke=None)
    part("Start", "glint", s)

    s = Svg(90, 40)
    s.raw('<path d="M8 30 Q40 6 84 8" fill="none" stroke="#FFFFFF" stroke-width="10" '
          'stroke-linecap="round" opacity="0.85"/>')
    part("Start", "shine", s)

    s = Svg(260, 30)
    s.ellipse(130, 15, 124, 12, fill="#000", stroke=None, extra='opacity="0.16"')
    part("Start", "shadow", s)


# ---------------------------------------------------------------- logo
LETTERS = [("W", 104, BLUE), ("o", 66, "#FF9F43"), ("o", 66, MOOD), ("f", 46, GREEN),
           ("d", 70, GEM), ("a", 66, "#45C7E0"), ("l", 34, "#FF9F43"), ("e", 66, MOOD),
           ("s", 58, GREEN)]


def logo():
    for i, (ch, w, colour) in enumerate(LETTERS):
        s = Svg(w + 30, 140)
        fill = s.vgrad(light(colour, 0.55), colour, [(0, light(colour, 0.6)), (0.55, colour),
                                                      (1, dark(colour, 0.12))])
        # a soft brown shadow under the letter, then the letter with a thick outline
        s.text((w + 30) / 2, 116, ch, 118, fill=OUTLINE, stroke=OUTLINE, sw=16,
               extra='opacity="0.35"')
        s.text((w + 30) / 2, 108, ch, 118, fill=fill, stroke=OUTLINE, sw=16)
        s.text((w + 30) / 2, 108, ch, 118, fill="none", stroke="#FFFFFF", sw=3,
               extra='opacity="0.35"')
        part("Logo", "letter_%d" % i, s)

    s = Svg(96, 96)
    s.circle(48, 52, 42, fill=s.ball(GOLD), sw=4)
    s.ellipse(48, 62, 17, 14, fill=EARS, stroke=None)
    for (x, y) in ((27, 40), (40, 29), (56, 29), (69, 40)):
        s.ellipse(x, y, 7.5, 9, fill=EARS, stroke=None)
    s.gloss("M18 44 A30 30 0 0 1 36 18", width=6, alpha=0.7)
    part("Logo", "paw", s)

    s = Svg(40, 40)
    s.sparkle(20, 20, 19)
    part("Logo", "twinkle", s)


# ---------------------------------------------------------------- cover scene
# The big backdrop pictures are cut into tiles: large quads are slow to fill and the
# software renderer used for headless screenshots mangles very large triangles.
SKY_ROWS, SKY_COLS = 8, 4   # neighbours overlap by a pixel so no seam shows
MEADOW_ROWS, MEADOW_COLS = 4, 4

def cover():
    # sky: a soft vertical gradient the rig shows at twice its size, in 2 x 4 tiles (big
    # single pictures are slow to fill and some software renderers mangle them)
    s = Svg(368, 816)
    s.rect(0, 0, 368, 816, 0, fill=s.vgrad("#8FD3FF", SKY, [(0, "#86CFFF"), (0.6, SKY),
                                                         (1, "#E4F5FF")]), stroke=None)
    for row in range(SKY_ROWS):
        for col in range(SKY_COLS):
            w, h = 368 / SKY_COLS, 816 / SKY_ROWS
            s.save_view(repo_path("assets", "spine", "FengMian", "parts",
                                  "sky_%d%d.svg" % (row, col)), col * w - 1, row * h - 1, w + 2, h + 2)

    s = Svg(300, 300)
    for k in range(12):
        a = math.radians(k * 30)
        x1, y1 = 150 + 80 * math.cos(a), 150 + 80 * math.sin(a)
        x2, y2 = 150 + 146 * math.cos(a), 150 + 146 * math.sin(a)
        s.raw('<path d="M%.1f %.1f L%.1f %.1f" stroke="#FFF3B0" stroke-width="22" '
              'stroke-linecap="round" opacity="0.55"/>' % (x1, y1, x2, y2))
    s.circle(150, 150, 110, fill=s.glow("#FFF6C8", 0.9), stroke=None)
    part("FengMian", "sun_rays", s)

    s = Svg(150, 150)
    s.circle(75, 75, 66, fill=s.ball(GOLD, 0.35, 0.3, 0.9), sw=4)
    s.ellipse(52, 72, 6, 8, fill=OUTLINE, stroke=None)
    s.ellipse(98, 72, 6, 8, fill=OUTLINE, stroke=None)
    s.path("M58 92 Q75 106 92 92", stroke=OUTLINE, sw=5)
    s.ellipse(40, 92, 10, 6, fill="#FF9F7A", stroke=None, extra='opacity="0.6"')
    s.ellipse(110, 92, 10, 6, fill="#FF9F7A", stroke=None, extra='opacity="0.6"')
    s.gloss("M30 60 A48 48 0 0 1 60 24", width=8, alpha=0.6)
    part("FengMian", "sun", s)

    def cloud(name, w, h, bumps):
        s = Svg(w, h)
        body = list(bumps)
        # the bumps drawn as one outlined blob: outline pass, then a fill pass on top
        for (x, y, r) in body:
            s.circle(x, y, r + 2, fill=OUTLINE, stroke=None)
        s.rect(bumps[0][0], h * 0.5, bumps[-1][0] - bumps[0][0], h * 0.5 - 8, 10, fill=OUTLINE,
               stroke=None)
        fill = s.vgrad("#FFFFFF", "#E3F1FF")
        for (x, y, r) in body:
            s.circle(x, y, r - 2, fill=fill, stroke=None)
        s.rect(bumps[0][0], h * 0.5 + 2, bumps[-1][0] - bumps[0][0], h * 0.5 - 14, 8, fill=fill,
               stroke=None)
        part("FengMian", name, s)

    cloud("cloud_1", 220, 110, [(50, 70, 36), (100, 48, 42), (150, 58, 38), (180, 76, 28)])
    cloud("cloud_2", 170, 90, [(42, 58, 30), (86, 40, 34), (128, 58, 30)])
    cloud("cloud_3", 130, 70, [(36, 44, 24), (70, 32, 26), (100, 46, 22)])

    # far hills and the near meadow (sized to the 720 wide cover)
    s = Svg(720, 300)
    s.path("M-10 300 L-10 140 Q90 40 220 110 Q330 170 430 90 Q560 -10 730 120 L730 300 Z",
           fill=s.vgrad("#B9E7A6", "#9ED98B"), sw=4)
    for x, y in ((120, 120), (520, 80), (640, 110)):
        s.circle(x, y + 24, 26, fill=s.ball("#7CC474"), sw=4)
    part("FengMian", "hills_far", s)

    s = Svg(720, 760)
    s.path("M-10 760 L-10 90 Q180 10 360 50 Q560 94 730 30 L730 760 Z",
           fill=s.vgrad("#A8E08F", "#82C96F", [(0, "#B5E79B"), (0.3, GRASS), (1, "#7FC46A")]),
           sw=4)
    # a sandy path winding to the front
    s.path("M300 760 Q260 600 380 460 Q470 360 400 240 Q370 170 410 120 L440 122 Q420 190 460 250"
           " Q540 380 450 480 Q350 600 420 760 Z", fill=s.vgrad("#FBE3B6", "#F2CF92"), sw=4)
    for x, y in ((80, 200), (600, 180), (140, 420), (640, 520), (60, 640), (220, 300)):
        s.path("M%g %g q4 -14 8 0 q4 -12 8 0" % (x, y), stroke=dark(GRASS, 0.35), sw=3)
    for row in range(MEADOW_ROWS):
        for col in range(MEADOW_COLS):
            w, h = 720 / MEADOW_COLS, 760 / MEADOW_ROWS
            s.save_view(repo_path("assets", "spine", "FengMian", "parts",
                                  "meadow_%d%d.svg" % (row, col)), col * w - 1, row * h - 1, w + 2, h + 2)

    # the house of rooms
    s = Svg(340, 380)
    s.shadow_ellipse(170, 366, 160, 12, 0.16)
    s.rect(36, 150, 268, 212, 18, fill=s.ball("#FFE6C7", 0.3, 0.2, 1.0), sw=4)
    s.path("M14 166 L170 30 L326 166 Q330 174 320 176 L20 176 Q10 174 14 166 Z",
           fill=s.ball("#FF8F7A", 0.35, 0.2, 1.0), sw=4)
    s.path("M60 150 L170 60 L280 150", stroke=light("#FF8F7A", 0.35), sw=6)
    s.rect(236, 44, 36, 70, 8, fill=s.ball("#C98C66"), sw=4)
    s.circle(170, 116, 26, fill=s.ball("#BFE6FF"), sw=4)
    s.path("M170 92 L170 140 M146 116 L194 116", stroke=OUTLINE, sw=3)
    for (x, colour) in ((60, "#E9DDFF"), (238, "#D9F4F7")):
        s.rect(x, 200, 56, 52, 12, fill=s.ball(colour), sw=4)
        s.path("M%g 200 L%g 252" % (x + 28, x + 28), stroke=OUTLINE, sw=3)
        s.rect(x - 6, 250, 68, 12, 6, fill=s.ball("#A6D84B"), sw=3)
    s.rect(136, 236, 68, 126, 30, fill=s.ball("#4FB3F6", 0.3, 0.2, 1.0), sw=4)
    s.circle(186, 304, 6, fill=GOLD, sw=3)
    s.path("M150 240 Q170 232 190 240", stroke="#FFFFFF", sw=5, extra='opacity="0.5"')
    s.rect(128, 356, 84, 12, 6, fill=s.ball("#C9B79C"), sw=3)
    part("FengMian", "house", s)

    s = Svg(200, 300)
    s.rect(86, 170, 30, 124, 12, fill=s.ball("#B07A50"), sw=4)
    for (x, y, r) in ((60, 140, 52), (140, 140, 52), (100, 88, 66), (100, 160, 50)):
        s.circle(x, y, r + 2, fill=OUTLINE, stroke=None)
    leaf = s.ball("#7CC474", 0.35, 0.25, 0.9)
    for (x, y, r) in ((60, 140, 50), (140, 140, 50), (100, 88, 64), (100, 160, 48)):
        s.circle(x, y, r - 2, fill=leaf, stroke=None)
    for (x, y) in ((70, 90), (130, 118), (92, 150), (150, 160)):
        s.circle(x, y, 8, fill=s.ball("#FF7B7B"), sw=3)
    s.gloss("M54 86 A50 50 0 0 1 90 40", width=8, alpha=0.45)
    part("FengMian", "tree", s)

    def flower(name, colour, centre=GOLD):
        s = Svg(70, 130)
        s.path("M35 126 Q30 90 35 58", stroke=OUTLINE, sw=9)
        s.path("M35 126 Q30 90 35 58", stroke="#6FBF5E", sw=4)
        s.path("M34 100 Q14 88 12 74 Q30 76 34 96", fill=s.ball("#7CC474"), sw=3)
        for k in range(5):
            a = math.radians(-90 + k * 72)
            s.circle(35 + 18 * math.cos(a), 40 + 18 * math.sin(a), 14, fill=s.ball(colour), sw=3.5)
        s.circle(35, 40, 11, fill=s.ball(centre), sw=3.5)
        part("FengMian", name, s)

    flower("flower_pink", "#FF9CC4")
    flower("flower_blue", "#8FD0FF", "#FFF1A6")
    flower("flower_white", "#FFFFFF")

    s = Svg(110, 60)
    for (x, h) in ((20, 40), (40, 54), (60, 44), (80, 52), (96, 36)):
        s.path("M%g 58 Q%g %g %g %g" % (x - 8, x - 4, 58 - h * 0.5, x, 58 - h),
               stroke=OUTLINE, sw=8)
        s.path("M%g 58 Q%g %g %g %g" % (x - 8, x - 4, 58 - h * 0.5, x, 58 - h),
               stroke="#7CC474", sw=4)
    part("FengMian", "grass", s)

    s = Svg(60, 50)
    s.ellipse(18, 22, 15, 18, fill=s.ball("#FFB3D1"), sw=3, extra='transform="rotate(-20 18 22)"')
    s.ellipse(42, 22, 15, 18, fill=s.ball("#FFB3D1"), sw=3, extra='transform="rotate(20 42 22)"')
    s.rect(27, 12, 6, 32, 3, fill=OUTLINE, stroke=None)
    part("FengMian", "butterfly", s)

    s = Svg(700, 90)
    for x in range(0, 700, 70):
        s.rect(x + 18, 10, 30, 76, 12, fill=s.ball("#FFFFFF"), sw=4)
    s.rect(0, 32, 700, 14, 6, fill=s.ball("#FFFFFF"), sw=3)
    s.rect(0, 60, 700, 14, 6, fill=s.ball("#FFFFFF"), sw=3)
    part("FengMian", "fence", s)


if __name__ == "__main__":
    start_button()
    logo()
    cover()
