"""Shared pieces of the bedroom, bathroom and dressing-room sheets.

The scripts beside the sheets import this module; it brings in the common
drawing kit (assets/artgen/toykit.py) so every room prop has the same thick
#5B3A29 outline, soft upper-left light and rounded shapes as the other screens.
"""

import os
import sys

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "artgen"))

import toyobjects as o  # noqa: E402,F401
from toykit import (BLUE, BLUE_DARK, CREAM, CREAM_EDGE, GEM, GOLD, GREEN, HYGIENE, MOOD,  # noqa
                    OUTLINE, RED, STRENGTH, Svg, dark, light, mix)

SHEETS = os.path.join(HERE, "..")


def save(sheet, name, svg):
    svg.save(os.path.join(SHEETS, sheet, name + ".svg"))


def clear(sheet, prefix):
    """Remove this script's earlier pictures (names starting with prefix) so renamed frames
    leave nothing behind; pictures drawn by other scripts stay."""
    folder = os.path.join(SHEETS, sheet)
    for f in os.listdir(folder):
        if f.endswith(".svg") and f.startswith(prefix):
            os.remove(os.path.join(folder, f))


def side_panel(sheet, prefix, colour, w=190, h=620, name="panel"):
    """The slide-in item panel: a tall rounded tray in the room's colour, open on the right."""
    s = Svg(w, h)
    r = 30
    s.rect(6, 10, w - 8, h - 18, r, fill="#000", stroke=None, extra='opacity="0.18"')
    s.rect(4, 4, w - 8, h - 16, r, fill=dark(colour, 0.12), sw=4)
    s.rect(12, 12, w - 24, h - 32, r - 8, fill=s.vgrad(light(colour, 0.6), light(colour, 0.2)),
           stroke=None)
    s.rect(14, 14, w - 28, h - 36, r - 10, fill="none", stroke="#FFFFFF", sw=4,
           extra='opacity="0.85"')
    save(sheet, prefix + "_" + name, s)


def list_strip(sheet, prefix, colour, w=600, h=200):
    """A long shelf under a horizontal list of tiles."""
    s = Svg(w, h)
    r = 34
    s.rect(4, 12, w - 8, h - 18, r, fill="#000", stroke=None, extra='opacity="0.18"')
    s.rect(4, 4, w - 8, h - 16, r, fill=dark(colour, 0.12), sw=4)
    s.rect(12, 12, w - 24, h - 32, r - 8, fill=s.vgrad(light(colour, 0.6), light(colour, 0.15)),
           stroke=None)
    s.rect(14, 14, w - 28, h - 36, r - 10, fill="none", stroke="#FFFFFF", sw=4,
           extra='opacity="0.85"')
    save(sheet, prefix + "_strip", s)


def arrow_tab(sheet, prefix, colour):
    """The panel's open/close button: a half-pill pointing left (flipped when open)."""
    s = Svg(72, 120)
    s.path("M70 8 L40 8 Q8 8 8 40 L8 80 Q8 112 40 112 L70 112 Z", fill="#000", stroke=None,
           extra='opacity="0.18" transform="translate(0 4)"')
    s.path("M70 6 L40 6 Q6 6 6 40 L6 80 Q6 114 40 114 L70 114 Z", fill=s.ball(colour, 0.3, 0.2),
           sw=4)
    s.path("M48 36 L26 60 L48 84", stroke="#FFFFFF", sw=9)
    s.gloss("M20 38 Q20 22 36 20", width=5, alpha=0.6)
    save(sheet, prefix + "_arrow", s)


def item_tile(sheet, prefix, colour, size=164):
    """A list tile behind an item picture (150 to 180 square)."""
    s = Svg(size, size)
    s.tile(4, 2, size - 8, size - 10, colour=light(colour, 0.3), edge=dark(colour, 0.1), r=26)
    save(sheet, prefix + "_tile", s)


def count_tag(sheet, prefix, colour):
    """A small round badge for the owned count ("Panel_Count")."""
    s = Svg(64, 64)
    s.circle(32, 35, 26, fill="#000", stroke=None, extra='opacity="0.18"')
    s.circle(32, 32, 26, fill=s.ball(colour), sw=4)
    s.gloss("M16 26 Q18 14 30 12", width=4, alpha=0.6)
    save(sheet, prefix + "_count", s)


def price_tag(sheet, prefix):
    """The cream strip under a tile that holds the coin and the price ("Panel_Coin")."""
    s = Svg(140, 48)
    s.rect(4, 8, 132, 36, 18, fill="#000", stroke=None, extra='opacity="0.18"')
    s.rect(4, 4, 132, 36, 18, fill=s.vgrad("#FFFFFF", CREAM), sw=4)
    s.coin(26, 22, 13, sw=3)
    save(sheet, prefix + "_price", s)


def lock_tag(sheet, prefix):
    """The grey veil and padlock over a locked tile ("Panel_Lock"), with room for the level."""
    s = Svg(140, 48)
    s.rect(4, 8, 132, 36, 18, fill="#000", stroke=None, extra='opacity="0.18"')
    s.rect(4, 4, 132, 36, 18, fill=s.vgrad("#FFD0D0", RED), sw=4)
    s.rect(14, 18, 22, 18, 5, fill=s.ball(GOLD), sw=3)
    s.path("M18 18 L18 13 Q25 4 32 13 L32 18", stroke=OUTLINE, sw=3)
    save(sheet, prefix + "_lock", s)


def puffy(s, circles, colour, sw=4, outline=OUTLINE):
    """One outlined shape made of overlapping circles (clouds, foam): the outline circles
    first, a little larger, then the fills on top, so only the outer edge shows."""
    for (x, y, r) in circles:
        s.circle(x, y, r, fill=outline, stroke=outline, sw=sw * 2)
    x0 = min(x - r for x, y, r in circles)
    x1 = max(x + r for x, y, r in circles)
    y0 = min(y - r for x, y, r in circles)
    y1 = max(y + r for x, y, r in circles)
    # one gradient over the whole shape, so the light reads as one body
    gid = s._id("p")
    s.defs.append(
        '<radialGradient id="%s" gradientUnits="userSpaceOnUse" cx="%g" cy="%g" r="%g">'
        '<stop offset="0" stop-color="%s"/><stop offset="0.55" stop-color="%s"/>'
        '<stop offset="1" stop-color="%s"/></radialGradient>'
        % (gid, x0 + (x1 - x0) * 0.35, y0 + (y1 - y0) * 0.3, max(x1 - x0, y1 - y0) * 0.85,
           light(colour, 0.5), colour, dark(colour, 0.12)))
    for (x, y, r) in circles:
        s.circle(x, y, r, fill="url(#%s)" % gid, stroke=None)


def sparkle_star(s, cx, cy, r, colour=GOLD):
    s.path(s.star_path(cx, cy, r, r * 0.5), fill=s.ball(colour), sw=3)


def bubble(s, cx, cy, r, sw=3):
    """A soap bubble: nearly clear, a blue rim and a white shine."""
    s.circle(cx, cy, r, fill=s.glow("#E9FBFF", 0.9), stroke=HYGIENE, sw=sw)
    s.circle(cx, cy, r, fill="#FFFFFF", stroke=None, extra='opacity="0.25"')
    s.gloss("M%g %g A%g %g 0 0 1 %g %g" % (cx - r * 0.6, cy - r * 0.05, r * 0.6, r * 0.6,
                                           cx - r * 0.05, cy - r * 0.6), width=max(2, r * 0.16),
            alpha=0.9)
