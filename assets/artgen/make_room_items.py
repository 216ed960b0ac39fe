"""Room pictures the shop tables name besides their icons: the washing and bath items as
they appear in the bathroom (Images/WeiShengJian) and the four beds in three parts
(Images/WoShiChuang1: rainbow and cloud, Images/WoShiChuang2: castle and starry night).
Part 1 is the headboard ("@Image_CT"), part 2 the blanket ("@Image_BZ"), part 3 the
mattress ("@Image_CD"); the parts of one bed share its colours.

    python3 assets/artgen/make_room_items.py
"""

import toyobjects as o
from toykit import BLUE, GEM, GOLD, GREEN, HUNGER, MOOD, OUTLINE, RED, Svg, dark, light, repo_path


def frame(sheet, name, svg):
    svg.save(repo_path("assets", "sheets", sheet, name + ".svg"))


def scene_items():
    def windup_fish(s):
        o.fish(s, HUNGER)
        s.path("M50 40 L50 24", stroke=OUTLINE, sw=4)
        s.path("M40 20 Q50 8 50 22 Q50 8 60 20 Q50 30 40 20 Z", fill=s.ball(GOLD), sw=3)

    items = [("scene_wash_watercup", o.cup, ()), ("scene_wash_toothbrush", o.toothbrush, ()),
             ("scene_wash_electricbrush", o.toothbrush, (True,)),
             ("scene_bath_sponge", o.sponge, ()), ("scene_bath_starsponge", o.sponge, (True,)),
             ("scene_bath_rubberduck", o.duck, ()), ("scene_bath_toyboat", o.boat, ()),
             ("scene_bath_windupfish", windup_fish, ())]
    for name, draw, args in items:
        s = Svg(140, 140)
        o.put(s, draw, 0, 0, 140, 0, *args)
        frame("WeiShengJian", name, s)


BEDS = {  # name: (sheet, main colour, second colour, wood)
    "caihong": ("WoShiChuang1", MOOD, "#FFE27A", "#F2A7C8"),
    "yunduo": ("WoShiChuang1", "#BFE6FF", "#FFFFFF", "#8FC8F0"),
    "chengbao": ("WoShiChuang2", GEM, "#FFCF4D", "#9C7BD6"),
    "xingxing": ("WoShiChuang2", "#3E4A8C", "#FFCF4D", "#5A66A8"),
}


def headboard(name, main, second, wood):
    s = Svg(420, 320)
    s.rect(20, 300, 30, 16, 6, fill=dark(wood, 0.2), sw=3.5)
    s.rect(370, 300, 30, 16, 6, fill=dark(wood, 0.2), sw=3.5)
    if name == "chengbao":   # castle: towers and battlements
        for x in (14, 330):
            s.rect(x, 40, 76, 264, 12, fill=s.ball(wood), sw=4)
            for k in range(3):
                s.rect(x + k * 26, 18, 20, 30, 4, fill=s.ball(wood), sw=3.5)
            s.path("M%g 40 L%g -4 L%g 40 Z" % (x, x + 38, x + 76), fill=s.ball(second), sw=4)
        s.rect(80, 90, 260, 214, 20, fill=s.ball(main), sw=4)
        s.path("M170 304 L170 200 Q210 150 250 200 L250 304", fill=dark(main, 0.25), sw=4)
    elif name == "yunduo":   # cloud
        for (x, y, r) in ((90, 150, 80), (210, 100, 100), (330, 150, 80), (150, 220, 90),
                          (280, 220, 90)):
            s.circle(x, y, r + 2, fill=OUTLINE, stroke=None)
        fill = s.ball("#FFFFFF", 0.35, 0.25, 1.0)
        for (x, y, r) in ((90, 150, 80), (210, 100, 100), (330, 150, 80), (150, 220, 90),
                          (280, 220, 90)):
            s.circle(x, y, r - 2, fill=fill, stroke=None)
        s.rect(40, 220, 340, 84, 20, fill=fill, stroke=None)
        s.path("M40 300 L380 300", sw=4)
    else:
        s.path("M20 304 L20 110 Q20 20 210 20 Q400 20 400 110 L400 304 Z", fill=s.ball(wood),
               sw=4)
        s.path("M50 304 L50 120 Q50 54 210 54 Q370 54 370 120 L370 304 Z", fill=s.ball(main),
               sw=4)
        if name == "caihong":
            for i, c in enumerate((RED, HUNGER, GOLD, GREEN, BLUE)):
                r = 130 - i * 18
                s.path("M%g 250 A%g %g 0 0 1 %g 250" % (210 - r, r, r, 210 + r), stroke=c, sw=16)
        else:
            for (x, y, r) in ((120, 120, 16), (300, 110, 12), (210, 180, 20), (150, 240, 10),
                              (280, 230, 14)):
                s.star(x, y, r, colour=second, sw=3)
            s.path("M300 150 A36 36 0 1 0 336 190 A28 28 0 1 1 300 150 Z", fill=second, sw=3)
    s.gloss("M60 140 Q70 90 120 76", width=8, alpha=0.5)
    return s


def blanket(name, main, second):
    s = Svg(440, 200)
    s.path("M10 40 Q220 10 430 40 L420 170 Q220 196 20 170 Z", fill=s.ball(main, 0.3, 0.2, 1.1),
           sw=4)
    s.path("M10 40 Q220 10 430 40 L428 70 Q220 44 12 70 Z", fill=s.ball(second), sw=4)
    pattern = {"caihong": ((GOLD, 8), (BLUE, 7)), "yunduo": (("#FFFFFF", 14), ("#FFFFFF", 10)),
               "chengbao": ((GOLD, 9), ("#FFFFFF", 6)), "xingxing": ((GOLD, 9), ("#FFFFFF", 5))}
    for i, (x, y) in enumerate(((80, 110), (170, 140), (260, 105), (350, 135), (120, 160),
                                (300, 160), (380, 95))):
        colour, r = pattern[name][i % 2]
        if name in ("xingxing", "chengbao"):
            s.path(s.star_path(x, y, r * 1.6, r * 0.8), fill=colour, sw=2.5)
        else:
            s.circle(x, y, r, fill=colour, stroke=dark(main, 0.3), sw=2.5)
    s.gloss("M40 90 Q60 80 90 80", width=6, alpha=0.45)
    return s


def mattress(main, wood):
    s = Svg(460, 140)
    s.rect(10, 20, 440, 70, 26, fill=s.ball("#FFFFFF", 0.3, 0.2, 1.0), sw=4)
    s.rect(10, 70, 440, 56, 14, fill=s.ball(wood), sw=4)
    s.path("M30 54 L430 54", stroke=light(main, 0.4), sw=6)
    s.rect(24, 120, 30, 16, 6, fill=dark(wood, 0.2), sw=3.5)
    s.rect(406, 120, 30, 16, 6, fill=dark(wood, 0.2), sw=3.5)
    return s


def beds():
    for name, (sheet, main, second, wood) in BEDS.items():
        frame(sheet, "ui_%schuang_01" % name, headboard(name, main, second, wood))
        frame(sheet, "ui_%schuang_02" % name, blanket(name, main, second))
        frame(sheet, "ui_%schuang_03" % name, mattress(main, wood))


if __name__ == "__main__":
    scene_items()
    beds()
