"""Parts of the bathroom's three skeletons:

- Spine/Door: the toilet's half-height stall door (it shuts in front of the dog on the
  seat, so the dog's head and newspaper still peek over it), its knock burst;
- Spine/TuShui: the splash of foamy water when the dog spits into the sink;
- Spine/YaShua: the electric toothbrush buzzing at the dog's teeth (the same brush the
  player drags, from the bathroom sheet), its light, buzz lines and foam.

    python3 assets/artgen/make_bathroom_skeletons.py
"""

import shutil

from toykit import GOLD, GREEN, HYGIENE, OUTLINE, Svg, dark, light, repo_path

DOOR = "#8FDCEA"
WATER = "#9FE3F0"


def part(skeleton, name, svg):
    svg.save(repo_path("assets", "spine", skeleton, "parts", name + ".svg"))


# ---------------------------------------------------------------- door
def door():
    w, h = 250, 230
    s = Svg(w, h)
    # the door leaf: rounded top, two inset panels, a gold knob on the right
    s.rect(4, 10, w - 8, h - 14, 26, fill="#000", stroke=None, extra='opacity="0.16"')
    s.rect(4, 4, w - 8, h - 10, 26, fill=s.ball(DOOR, 0.3, 0.2, 1.1), sw=4)
    s.rect(26, 24, w - 52, 82, 16, fill=s.vgrad(light(DOOR, 0.45), light(DOOR, 0.15)),
           stroke=dark(DOOR, 0.18), sw=4)
    s.rect(26, 120, w - 52, 84, 16, fill=s.vgrad(light(DOOR, 0.45), light(DOOR, 0.15)),
           stroke=dark(DOOR, 0.18), sw=4)
    # a little plate with a paw on the upper panel
    s.rect(w / 2 - 34, 38, 68, 52, 14, fill=s.ball("#FFF8EC"), sw=3.5)
    cx, cy = w / 2, 68
    s.ellipse(cx, cy + 6, 12, 10, fill=dark(DOOR, 0.25), stroke=None)
    for (dx, dy) in ((-14, -8), (-5, -15), (5, -15), (14, -8)):
        s.circle(cx + dx, cy + dy, 5, fill=dark(DOOR, 0.25), stroke=None)
    s.circle(w - 40, 128, 13, fill=s.ball(GOLD), sw=3.5)
    s.gloss("M22 40 Q22 18 46 16", width=6, alpha=0.7)
    s.gloss("M16 60 L16 190", width=5, alpha=0.35)
    part("Door", "door", s)

    # hinges on the left edge, drawn over the leaf so they stay put when it swings
    s = Svg(24, 60)
    s.rect(4, 4, 16, 52, 7, fill=s.ball(GOLD), sw=3)
    part("Door", "hinge", s)

    # the knock: a little burst of lines and a star, beside the door's top corner
    s = Svg(120, 90)
    for (x0, y0, x1, y1) in ((18, 18, 38, 34), (12, 50, 36, 50), (18, 80, 38, 66)):
        s.path("M%g %g L%g %g" % (x0, y0, x1, y1), stroke=OUTLINE, sw=9)
        s.path("M%g %g L%g %g" % (x0, y0, x1, y1), stroke="#FFFFFF", sw=4)
    s.path(s.star_path(82, 46, 30, 14, 6, -90), fill=s.ball(GOLD), sw=3.5)
    part("Door", "knock", s)

    s = Svg(260, 30)
    s.ellipse(130, 15, 122, 10, fill="#000", stroke=None, extra='opacity="0.14"')
    part("Door", "shadow", s)


# ---------------------------------------------------------------- spit splash
def splash():
    s = Svg(70, 52)
    for (x, y, r) in ((20, 30, 14), (36, 22, 16), (52, 30, 13), (34, 36, 12)):
        s.circle(x, y, r, fill=OUTLINE, stroke=OUTLINE, sw=6)
    for (x, y, r) in ((20, 30, 14), (36, 22, 16), (52, 30, 13), (34, 36, 12)):
        s.circle(x, y, r, fill="#FFFFFF", stroke=None)
    s.circle(28, 20, 4, fill=light(HYGIENE, 0.6), stroke=None)
    part("TuShui", "foam", s)

    s = Svg(26, 34)
    d = "M13 3 Q16 12 22 19 A10 10 0 1 1 4 19 Q10 12 13 3 Z"
    s.path(d, fill=s.ball(WATER), stroke=dark(HYGIENE, 0.1), sw=3)
    s.circle(10, 21, 3, fill="#FFFFFF", stroke=None, extra='opacity="0.9"')
    part("TuShui", "drop", s)

    s = Svg(150, 44)
    s.ellipse(75, 22, 68, 16, fill="none", stroke=OUTLINE, sw=9)
    s.ellipse(75, 22, 68, 16, fill="none", stroke="#FFFFFF", sw=5)
    s.ellipse(75, 22, 52, 10, fill="#FFFFFF", stroke=None, extra='opacity="0.45"')
    part("TuShui", "ring", s)

    s = Svg(34, 34)
    s.circle(17, 17, 14, fill=s.glow("#E9FBFF", 0.9), stroke=HYGIENE, sw=3)
    s.gloss("M9 15 A8 8 0 0 1 15 9", width=3, alpha=0.9)
    part("TuShui", "bubble", s)


# ---------------------------------------------------------------- electric brush
def electric_brush():
    # the brush as the player holds it: the room picture itself, so nothing jumps
    # when the dragged picture gives way to the skeleton
    shutil.copyfile(repo_path("assets", "sheets", "WeiShengJian", "scene_wash_electricbrush.svg"),
                    repo_path("assets", "spine", "YaShua", "parts", "brush.svg"))

    s = Svg(40, 40)   # the power light when on, over the button of the picture
    s.circle(20, 20, 18, fill=s.glow("#E9FFE0", 0.95), stroke=None)
    s.circle(20, 20, 10, fill=s.ball(light(GREEN, 0.2)), sw=3.5)
    s.circle(16, 16, 3, fill="#FFFFFF", stroke=None)
    part("YaShua", "light", s)

    s = Svg(40, 70)   # buzz lines beside the head
    for (d) in ("M30 8 Q14 18 30 28", "M30 36 Q14 46 30 56", "M14 20 Q2 30 14 40"):
        s.path(d, stroke=OUTLINE, sw=8)
        s.path(d, stroke="#FFFFFF", sw=3.5)
    part("YaShua", "buzz", s)

    s = Svg(56, 44)   # foam on the bristles
    for (x, y, r) in ((16, 26, 11), (30, 18, 13), (42, 28, 10)):
        s.circle(x, y, r, fill=OUTLINE, stroke=OUTLINE, sw=5)
    for (x, y, r) in ((16, 26, 11), (30, 18, 13), (42, 28, 10)):
        s.circle(x, y, r, fill="#FFFFFF", stroke=None)
    s.circle(26, 14, 3, fill=light(HYGIENE, 0.5), stroke=None)
    part("YaShua", "foam", s)

    s = Svg(40, 40)
    s.sparkle(20, 20, 18, "#FFFFFF")
    s.sparkle(20, 20, 11, light(HYGIENE, 0.5))
    part("YaShua", "sparkle", s)


if __name__ == "__main__":
    door()
    splash()
    electric_brush()
