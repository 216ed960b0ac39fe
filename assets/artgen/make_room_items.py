"""Room pictures the shop tables name besides their icons: the rinsing cup and the bath
items as they appear in the bathroom (Images/WeiShengJian), drawn from the same little
objects as their icons. The bathroom's own script (assets/sheets/WeiShengJian/wsj.py)
draws the rest of that sheet, the brushes held over the dog included; the beds are the
bedroom's (assets/sheets/WoShiChuang1/beds.py).

    python3 assets/artgen/make_room_items.py
"""

import toyobjects as o
from toykit import GOLD, HUNGER, OUTLINE, Svg, repo_path


def frame(sheet, name, svg):
    svg.save(repo_path("assets", "sheets", sheet, name + ".svg"))


def scene_items():
    def windup_fish(s):
        o.fish(s, HUNGER)
        s.path("M50 40 L50 24", stroke=OUTLINE, sw=4)
        s.path("M40 20 Q50 8 50 22 Q50 8 60 20 Q50 30 40 20 Z", fill=s.ball(GOLD), sw=3)

    items = [("scene_wash_watercup", o.cup, ()),
             ("scene_bath_sponge", o.sponge, ()), ("scene_bath_starsponge", o.sponge, (True,)),
             ("scene_bath_rubberduck", o.duck, ()), ("scene_bath_toyboat", o.boat, ()),
             ("scene_bath_windupfish", windup_fish, ())]
    for name, draw, args in items:
        s = Svg(140, 140)
        o.put(s, draw, 0, 0, 140, 0, *args)
        frame("WeiShengJian", name, s)


if __name__ == "__main__":
    scene_items()
