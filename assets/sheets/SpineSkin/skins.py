"""The puppy's wardrobe: hats, sleep and bath caps, pacifiers, clothes, shoes.

Every picture of one kind shares the canvas of that kind's skeleton
attachment ("maozi_00", "yifu_00", ...), so any of them can replace the
attachment and sit in the same place on the dog. `python3 skins.py` writes
the pictures beside this file; the dog's rig (assets/spine/Dog/rig.py) takes
the canvas sizes and places from KINDS.
"""

import math
import os
import sys

sys.dont_write_bytecode = True

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "spine", "Dog"))
from dogart import OUT, grad, stroke, ell, pth, gloss, star, heart  # noqa: E402

# kind -> (canvas w, h, centre on the dog in dog space (x, y))
KINDS = {
    "maozi": (240, 170, 0, 360),         # hat, worn low over the top of the head
    "woshi_maozi": (212, 132, 0, 342),   # sleep cap and bath cap
    "woshi_naizui": (70, 60, 0, 196),    # pacifier, over the mouth
    "yifu": (176, 128, 0, 114),          # top, over the body
    "xiezi1": (74, 46, 0, 18),           # standing shoe (x comes from the foot)
    "xiezi2": (68, 68, 0, 28),           # seated shoe, sole to the viewer
}

SKINS = {}  # picture name -> (kind, body(name) -> svg inner)


def skin(name, kind):
    def deco(fn):
        SKINS[name] = (kind, fn)
        return fn

    return deco


# ------------------------------------------------------------------ hats
# Canvas 240 x 170 over the top of the head, its centre at (0, 360) in dog space. In canvas
# units the head's crown is at y 119 (its tuft at 109) and the head is 124 wide at y 135,
# 150 wide at y 145 and 166 wide at y 155; the eyes start at y 161 and the ears hang from
# (28, 122) and (212, 122). A hat is worn low: its band follows the head between y 130 and
# 150, wide enough to sit on it, so the ears come out from under it and it never floats.
# ICON_BOX keeps the part of each canvas a hat fills, for its shop icon.

ICON_BOX = {}


def hat(name, box):
    """A hat picture; `box` (x0, y0, x1, y1) is what it fills of the canvas."""
    def deco(fn):
        SKINS[name] = ("maozi", fn)
        ICON_BOX[name] = box
        return fn

    return deco


def brim_front(cx, cy, rx, ry, crx, cry, fill, extra=""):
    """The front half of a brim, in front of the crown that stands on it: the band between the
    brim's lower edge and the crown's base."""
    return pth(f"M{cx-rx} {cy} A {rx} {ry} 0 0 0 {cx+rx} {cy} L {cx+crx} {cy} "
               f"A {crx} {cry} 0 0 1 {cx-crx} {cy} Z", fill, extra)


@hat("dog_maozi_01", (4, 56, 236, 156))
def _straw(n):
    weave = "".join(pth(f"M{x} {y} l 8 -3", extra=stroke(2.5, "#C99A42") + ' opacity="0.7"')
                    for x, y in [(24, 140), (44, 146), (196, 146), (214, 140), (70, 150), (162, 150),
                                 (78, 100), (102, 84), (130, 84), (156, 98), (92, 118), (146, 120)])
    return (f"<defs>{grad(n+'g', '#FFF4D0', '#F7D98B', '#DDB45A')}"
            f"{grad(n+'c', '#FFF4D0', '#F3D283', '#D9AC52', 0.35, 0.2)}</defs>"
            + ell(120, 136, 114, 19, f"url(#{n}g)", stroke())
            + pth("M50 136 C 48 88, 78 62, 120 62 C 162 62, 192 88, 190 136 Z", f"url(#{n}c)", stroke())
            + pth("M51 118 C 80 128, 160 128, 189 118 L 190 134 C 160 142, 80 142, 50 134 Z", "#4FB3F6",
                  stroke(3))
            + brim_front(120, 136, 114, 19, 70, 8, f"url(#{n}g)", stroke())
            + weave
            # a daisy tucked in the band
            + "".join(ell(172 + 9 * dx, 124 + 9 * dy, 6, 6, "#FFFFFF", stroke(2.5))
                      for dx, dy in [(1, 0), (-1, 0), (0, 1), (0, -1), (0.7, 0.7), (-0.7, -0.7),
                                     (0.7, -0.7), (-0.7, 0.7)])
            + ell(172, 124, 6, 6, "#FFCF4D", stroke(2.5))
            + gloss(86, 84, 18, 8, 0.5))


@hat("dog_maozi_02", (34, 52, 238, 168))
def _cap_red(n):
    # worn a little sideways, the peak out to the right so the eyes stay clear
    dome = "M36 150 C 32 92, 70 58, 120 58 C 170 58, 208 92, 204 150 C 160 138, 80 138, 36 150 Z"
    return (f"<defs>{grad(n+'g', '#FF9A9A', '#FF5A5A', '#D63C3C')}"
            f"{grad(n+'v', '#FFFFFF', '#F4F4F4', '#D8D8E0')}</defs>"
            + pth("M170 138 C 206 128, 238 136, 238 150 C 238 164, 196 168, 166 152 Z", f"url(#{n}v)",
                  stroke())
            + pth(dome, f"url(#{n}g)", stroke())
            + pth("M120 62 C 104 80, 98 110, 100 140 M 120 62 C 136 80, 142 110, 140 140",
                  extra=stroke(3, "#D63C3C"))
            # a paw print on the front panel
            + ell(120, 112, 22, 20, "#FFFFFF", stroke(3))
            + ell(120, 118, 8, 7, "#FF5A5A") + ell(110, 106, 3.5, 4, "#FF5A5A")
            + ell(120, 102, 3.5, 4, "#FF5A5A") + ell(130, 106, 3.5, 4, "#FF5A5A")
            + ell(120, 58, 10, 7, "#FFFFFF", stroke(3))
            + pth("M40 146 C 80 134, 160 134, 200 146", extra=stroke(3, "#FFFFFF") + ' opacity="0.8"')
            + gloss(78, 84, 18, 9, 0.45))


@hat("dog_maozi_03", (66, 8, 182, 142))
def _party(n):
    # a cone on an elastic, tipped a little to one side
    dots = "".join(ell(x, y, 5, 5, "#FFFFFF", 'opacity="0.9"') for x, y in [(104, 112), (138, 100), (118, 76),
                                                                        (128, 50)])
    return (f"<defs>{grad(n+'g', '#D8C4FF', '#B48CF2', '#8F63D6')}"
            f'<clipPath id="{n}c"><path d="M72 130 L 124 20 L 176 130 Z"/></clipPath></defs>'
            + '<g transform="rotate(8 124 130)">'
            + pth("M72 130 L 124 20 L 176 130 Z", f"url(#{n}g)")
            + f'<g clip-path="url(#{n}c)">'
            + pth("M60 96 L 190 80 M 70 62 L 180 48", extra=stroke(10, "#FFCF4D"))
            + dots + "</g>"
            + pth("M72 130 L 124 20 L 176 130 Z", extra=stroke())
            + "".join(ell(78 + i * 15.6, 132, 9, 7, "#FF6FA8" if i % 2 else "#FFCF4D", stroke(3))
                      for i in range(7))
            + ell(124, 20, 13, 13, "#FF6FA8", stroke())
            + gloss(120, 15, 5, 3, 0.7)
            + "</g>")


@hat("dog_maozi_04", (48, 36, 192, 142))
def _crown(n):
    d = "M56 134 L 50 66 L 84 94 L 120 50 L 156 94 L 190 66 L 184 134 Z"
    return (f"<defs>{grad(n+'g', '#FFF1A8', '#FFCF4D', '#E6A817')}</defs>"
            + pth(d, f"url(#{n}g)", stroke())
            + f'<rect x="54" y="110" width="132" height="26" rx="11" fill="#E6A817" {stroke()}/>'
            + ell(120, 123, 10, 9, "#FF6FA8", stroke(3)) + ell(88, 123, 7, 7, "#4FB3F6", stroke(3))
            + ell(152, 123, 7, 7, "#7BD389", stroke(3))
            + ell(50, 64, 7, 7, "#FFFFFF", stroke(3)) + ell(120, 46, 8, 8, "#FF6FA8", stroke(3))
            + ell(190, 64, 7, 7, "#FFFFFF", stroke(3))
            + gloss(84, 96, 7, 12, 0.55) + gloss(112, 112, 18, 3, 0.5))


@hat("dog_maozi_05", (14, 2, 226, 158))
def _wizard(n):
    cone = ("M62 140 C 74 104, 94 66, 118 36 C 128 22, 146 8, 166 4 C 154 20, 150 38, 154 60 "
            "C 160 92, 170 118, 178 140 Z")
    moon = pth("M98 96 C 88 102, 88 118, 100 124 C 86 126, 78 112, 84 100 C 88 94, 94 92, 98 96 Z",
               "#FFE680", stroke(2.5))
    return (f"<defs>{grad(n+'g', '#B8A8FF', '#7C6CD9', '#5A4AB8')}"
            f"{grad(n+'b', '#9C8CF0', '#6A5AC8', '#4A3AA0')}</defs>"
            + ell(120, 140, 104, 17, f"url(#{n}b)", stroke())
            + pth(cone, f"url(#{n}g)", stroke())
            + pth("M64 124 C 96 134, 146 134, 176 124 L 178 138 C 146 148, 96 148, 62 138 Z", "#FFCF4D",
                  stroke(3))
            + brim_front(120, 140, 104, 17, 58, 7, f"url(#{n}b)", stroke())
            + moon + star(136, 88, 10, "#FFCF4D") + star(128, 50, 7, "#FFCF4D")
            + star(158, 112, 6, "#FFCF4D") + ell(166, 6, 6, 6, "#FFCF4D", stroke(3))
            + gloss(96, 70, 7, 14, 0.3))


@hat("dog_maozi_06", (4, 54, 236, 156))
def _pirate(n):
    crown = "M54 132 C 52 84, 84 58, 120 58 C 156 58, 188 84, 186 132 Z"
    brim = ("M6 150 C 22 116, 60 96, 120 102 C 180 96, 218 116, 234 150 "
            "C 200 136, 160 132, 120 142 C 80 132, 40 136, 6 150 Z")
    skull = (ell(120, 118, 13, 11, "#FFFFFF", stroke(3)) + ell(115, 117, 3, 3.5, OUT)
             + ell(125, 117, 3, 3.5, OUT) + pth("M116 126 L 116 130 M 120 126 L 120 131 M 124 126 L 124 130",
                                                 extra=stroke(2.5)))
    bones = pth("M100 110 L 140 134 M 140 110 L 100 134", extra=stroke(7, OUT)) + \
        pth("M100 110 L 140 134 M 140 110 L 100 134", extra=stroke(4, "#FFFFFF"))
    return (f"<defs>{grad(n+'g', '#6B5A50', '#3E3430', '#2A2220')}"
            f"{grad(n+'b', '#5A4A42', '#342B28', '#221C1A')}</defs>"
            + pth(crown, f"url(#{n}g)", stroke())
            + pth(brim, f"url(#{n}b)", stroke())
            + pth("M12 144 C 28 116, 62 100, 120 106 C 178 100, 212 116, 228 144", extra=stroke(4, "#FFCF4D"))
            + bones + skull
            + ell(186, 112, 7, 7, "#FF5A5A", stroke(3))
            + gloss(88, 80, 16, 7, 0.25))


# ------------------------------------------------------- sleep and bath caps
# Canvas 212 x 132, covering the crown of the head down to the ears.


def nightcap(n, light, base, dark, trim):
    return (f"<defs>{grad(n+'g', light, base, dark)}</defs>"
            + pth("M34 112 C 30 50, 90 18, 140 26 C 176 30, 196 50, 198 80 C 170 60, 160 70, 176 112 Z",
                  f"url(#{n}g)", stroke())
            + f'<rect x="24" y="100" width="164" height="26" rx="13" fill="{trim}" {stroke()}/>'
            + ell(196, 86, 14, 14, trim, stroke())
            + star(80, 66, 8, "#FFCF4D") + star(128, 48, 6, "#FFCF4D") + gloss(72, 48, 16, 8, 0.35))


@skin("woshi_maozi_01", "woshi_maozi")
def _night_blue(n):
    return nightcap(n, "#B8C8FF", "#7C8CE8", "#5A68C8", "#FFFFFF")


def showercap(n, light, base, dark, dot):
    scallop = "M20 110 " + " ".join(f"C {24+i*24} 126, {36+i*24} 126, {44+i*24} 110" for i in range(7))
    return (f"<defs>{grad(n+'g', light, base, dark)}</defs>"
            + pth("M20 110 C 14 40, 198 40, 192 110 Z", f"url(#{n}g)", stroke())
            + pth(scallop, base, stroke())
            + "".join(ell(x, y, 7, 7, dot, 'opacity="0.9"') for x, y in
                      [(60, 70), (96, 54), (132, 62), (164, 84), (46, 96), (110, 90), (150, 104)])
            + gloss(70, 56, 20, 8, 0.45))


@skin("scene_bath_showercap", "woshi_maozi")
def _shower_yellow(n):
    return showercap(n, "#FFF6C2", "#FFE680", "#F2C94C", "#FFFFFF")


@skin("scene_bath_bubblecap", "woshi_maozi")
def _shower_aqua(n):
    return showercap(n, "#DFFAFF", "#9FE6F5", "#5CC8E0", "#FF9FC8")


# ----------------------------------------------------------------- pacifiers


def pacifier(n, ring, guard):
    return (ell(35, 30, 26, 14, guard, stroke()) + ell(35, 30, 8, 8, "#FFF8EC", stroke(3))
            + pth("M35 40 C 20 42, 20 58, 35 58 C 50 58, 50 42, 35 40", extra=stroke(6, ring))
            + gloss(24, 25, 7, 3, 0.6))


@skin("woshi_naizui_03", "woshi_naizui")
def _paci_gold(n):
    return pacifier(n, "#E6A817", "#FFCF4D")


@skin("woshi_naizui_01", "woshi_naizui")
def _paci_pink(n):
    return pacifier(n, "#E877A8", "#FF9FC8")


# ------------------------------------------------------------------- clothes
# Canvas 176 x 128: shaped to the body; the neck hole meets the chin.

TOP = ("M30 14 C 50 6, 70 14, 88 14 C 106 14, 126 6, 146 14 C 162 22, 168 50, 168 76 "
       "C 168 104, 150 122, 88 122 C 26 122, 8 104, 8 76 C 8 50, 14 22, 30 14 Z")


def top(n, light, base, dark, extra="", collar="#FFFFFF"):
    return (f"<defs>{grad(n+'g', light, base, dark, 0.3, 0.25)}"
            f'<clipPath id="{n}c"><path d="{TOP}"/></clipPath></defs>'
            + pth(TOP, f"url(#{n}g)")
            + f'<g clip-path="url(#{n}c)">{extra}</g>'
            + pth(TOP, extra=stroke())
            + pth("M60 14 C 70 30, 106 30, 116 14", collar, stroke()))


@skin("dog_yifu_01", "yifu")
def _stripes(n):
    stripes = "".join(f'<rect x="0" y="{30+i*26}" width="176" height="12" fill="#FFFFFF" opacity="0.85"/>'
                      for i in range(4))
    return top(n, "#9AD4FF", "#4FB3F6", "#2F8FD6", stripes)


@skin("dog_yifu_05", "yifu")
def _sailor(n):
    extra = (pth("M40 14 L 88 70 L 136 14 Z", "#4FB3F6", stroke(3))
             + pth("M78 66 L 88 84 L 98 66 Z", "#FF5A5A", stroke(3))
             + f'<rect x="0" y="104" width="176" height="10" fill="#4FB3F6"/>')
    return top(n, "#FFFFFF", "#FFF8EC", "#E8DCC8", extra, "#4FB3F6")


@skin("dog_yifu_04", "yifu")
def _hero(n):
    # the superhero suit: a cape tied at the collar and a star on the chest
    cape = (pth("M22 16 C 6 40, 4 90, 12 118 L 40 104 C 30 80, 30 40, 46 18 Z", "#4FB3F6", stroke(3))
            + pth("M154 16 C 170 40, 172 90, 164 118 L 136 104 C 146 80, 146 40, 130 18 Z", "#4FB3F6",
                  stroke(3)))
    return top(n, "#FF9A9A", "#FF5A5A", "#D63C3C", cape + star(88, 68, 26, "#FFCF4D"), "#FFCF4D")


@skin("dog_yifu_03", "yifu")
def _sweater(n):
    extra = "".join(heart(x, y, 9, "#FFFFFF") for x, y in [(44, 60), (88, 54), (132, 60), (66, 94), (110, 94)])
    return top(n, "#D4F2A0", "#A6D84B", "#7DB52E", extra, "#FFF1DC")


@skin("dog_yifu_02", "yifu")
def _raincoat(n):
    extra = ("".join(ell(88, y, 5, 5, "#FFFFFF", stroke(2)) for y in (44, 70, 96))
             + pth("M88 30 L 88 120", extra=stroke(3, "#E6A817")))
    return top(n, "#FFF1A8", "#FFCF4D", "#E6A817", extra, "#FFE680")


@skin("dog_yifu_06", "yifu")
def _tuxedo(n):
    extra = (pth("M60 14 L 88 100 L 116 14 Z", "#FFFFFF", stroke(3))
             + pth("M74 30 L 88 38 L 102 30 L 102 46 L 88 38 L 74 46 Z", "#FF5A5A", stroke(3))
             + ell(88, 62, 3, 3, OUT) + ell(88, 78, 3, 3, OUT))
    return top(n, "#5C5C70", "#3A3A4A", "#26262F", extra, "#FFFFFF")


@skin("woshi_maozi_02", "woshi_maozi")
def _night_moon(n):
    moon = pth("M150 40 C 134 44, 130 66, 146 76 C 128 78, 118 58, 128 44 C 134 36, 144 36, 150 40 Z",
               "#FFE680", stroke(3))
    return nightcap(n, "#8C94D8", "#4F58A8", "#363D80", "#FFF8EC") + moon


@skin("woshi_maozi_03", "woshi_maozi")
def _night_bunny(n):
    ear = lambda x, r: (f'<g transform="rotate({r} {x} 60)">'
                        + ell(x, 34, 16, 34, "#FFFFFF", stroke()) + ell(x, 36, 8, 24, "#FFC2DC") + "</g>")
    cap = (f"<defs>{grad(n+'g', '#FFFFFF', '#FFE3EF', '#F4C2D6')}</defs>"
           + pth("M30 116 C 26 56, 186 56, 182 116 Z", f"url(#{n}g)", stroke())
           + f'<rect x="24" y="100" width="164" height="24" rx="12" fill="#FF9FC8" {stroke()}/>')
    return ear(70, -16) + ear(142, 16) + cap


@skin("scene_bath_frogcap", "woshi_maozi")
def _frog(n):
    eye = lambda x: ell(x, 40, 22, 22, "#7BD389", stroke()) + ell(x, 40, 12, 12, "#FFFFFF", stroke(3)) + \
        ell(x + 2, 42, 6, 6, "#2B1A10")
    return (f"<defs>{grad(n+'g', '#C8F0C8', '#7BD389', '#4FAF62')}</defs>"
            + pth("M20 114 C 14 50, 198 50, 192 114 Z", f"url(#{n}g)", stroke()) + eye(66) + eye(146)
            + pth("M80 96 C 96 106, 116 106, 132 96", extra=stroke(4)) + gloss(70, 76, 16, 6, 0.4))


@skin("woshi_naizui_02", "woshi_naizui")
def _paci_bear(n):
    return (ell(16, 16, 9, 9, "#A97A50", stroke(3)) + ell(54, 16, 9, 9, "#A97A50", stroke(3))
            + pacifier(n, "#8A5A33", "#C49A6C") + ell(30, 26, 2, 2, OUT) + ell(40, 26, 2, 2, OUT))


# --------------------------------------------------------------------- shoes
# Standing shoes: canvas 74 x 46 over a foot seen from the front (the paw fills x 9..65,
# y 10..40 of it), riding on the foot bone, so a shoe has no shaft up the leg (the leg and
# the foot turn apart when the dog kicks or lies down). Seated shoes: canvas 68 x 68 over the
# sole turned to the viewer (the paw is a circle of radius 26 round the middle).


def shoe_pair(name1, name2):
    def deco(fn):
        SKINS[name1] = ("xiezi1", lambda n: fn(n, True))
        SKINS[name2] = ("xiezi2", lambda n: fn(n, False))
        return fn

    return deco


def sole_rim(n, light, base, dark):
    return f"<defs>{grad(n+'g', light, base, dark)}</defs>" + ell(34, 34, 29, 31, f"url(#{n}g)", stroke())


@shoe_pair("dog_xiezi1_01", "dog_xiezi2_01")
def _sneakers(n, front):
    # red canvas sneakers with a white toe cap, laces and a rubber sole
    if front:
        return (f"<defs>{grad(n+'g', '#FF9A9A', '#FF5A5A', '#D63C3C')}</defs>"
                + pth("M5 34 C 3 10, 71 10, 69 34 Z", f"url(#{n}g)", stroke())
                + pth("M12 34 C 14 26, 60 26, 62 34 Z", "#FFFFFF", stroke(3))
                + pth("M28 14 L 46 20 M 46 14 L 28 20", extra=stroke(3.5, "#FFFFFF"))
                + f'<rect x="3" y="33" width="68" height="10" rx="5" fill="#FFFFFF" {stroke(3.5)}/>'
                + pth("M10 38 L 64 38", extra=stroke(2, "#D63C3C") + ' stroke-dasharray="3 5"')
                + gloss(18, 18, 7, 4, 0.55))
    tread = "".join(pth(f"M{20} {y} L 27 {y - 5} L 34 {y} L 41 {y - 5} L 48 {y}", extra=stroke(3, "#D63C3C"))
                    for y in (26, 38, 50))
    return (sole_rim(n, "#FF9A9A", "#FF5A5A", "#D63C3C") + ell(34, 36, 21, 23, "#FFFFFF", stroke(3))
            + tread)


@shoe_pair("dog_xiezi1_02", "dog_xiezi2_02")
def _rainboots(n, front):
    # glossy sky-blue rubber boots with white raindrops and a chunky navy sole
    drop = lambda x, y, k: pth(f"M{x} {y - 6*k} C {x + 5*k} {y}, {x + 4*k} {y + 5*k}, {x} {y + 5*k} "
                               f"C {x - 4*k} {y + 5*k}, {x - 5*k} {y}, {x} {y - 6*k} Z", "#FFFFFF",
                               'opacity="0.95"')
    if front:
        return (f"<defs>{grad(n+'g', '#B6E3FF', '#4FB3F6', '#2F8FD6')}</defs>"
                + pth("M6 34 C 2 6, 72 6, 68 34 Z", f"url(#{n}g)", stroke())
                + pth("M14 19 C 28 13, 46 13, 60 19", extra=stroke(4, "#FFFFFF") + ' opacity="0.55"')
                + drop(24, 24, 1.0) + drop(46, 20, 0.8) + drop(54, 30, 0.6)
                + f'<rect x="3" y="32" width="68" height="12" rx="5" fill="#2A4A7A" {stroke(3.5)}/>'
                + pth("M12 44 L 12 40 M 24 44 L 24 40 M 37 44 L 37 40 M 50 44 L 50 40 M 62 44 L 62 40",
                      extra=stroke(2.5, "#7FA6D8"))
                + gloss(20, 16, 8, 5, 0.7))
    blocks = "".join(f'<rect x="{x}" y="{y}" width="10" height="8" rx="3" fill="#7FA6D8"/>'
                     for x in (20, 38) for y in (14, 26))
    return (sole_rim(n, "#B6E3FF", "#4FB3F6", "#2F8FD6") + ell(34, 35, 21, 24, "#2A4A7A", stroke(3))
            + blocks + f'<rect x="20" y="42" width="28" height="12" rx="5" fill="#7FA6D8"/>'
            + pth("M16 40 L 52 40", extra=stroke(3, "#1C3558")))


@shoe_pair("dog_xiezi1_03", "dog_xiezi2_03")
def _slippers(n, front):
    # fluffy pink bunny slippers: little ears, a face on the toe and a white fluffy rim
    if front:
        fluff = ("M6 34 C 2 28, 6 22, 10 22 C 10 14, 18 12, 22 14 C 26 8, 34 8, 37 12 "
                 "C 40 8, 48 8, 52 14 C 56 12, 64 14, 64 22 C 68 22, 72 28, 68 34 Z")
        ear = lambda x, r: (f'<g transform="rotate({r} {x} 18)">' + ell(x, 12, 6, 9, "#FFC2DC", stroke(3))
                            + ell(x, 13, 2.5, 5, "#FF9FC8") + "</g>")
        return (f"<defs>{grad(n+'g', '#FFF0F6', '#FFC2DC', '#FF9FC8')}</defs>"
                + ear(26, -18) + ear(48, 18)
                + pth(fluff, f"url(#{n}g)", stroke())
                + ell(30, 24, 2.5, 3, OUT) + ell(44, 24, 2.5, 3, OUT) + ell(37, 28, 3, 2, "#FF6FA8")
                + ell(24, 29, 4, 2.5, "#FF9FA8", 'opacity="0.7"') + ell(50, 29, 4, 2.5, "#FF9FA8", 'opacity="0.7"')
                + "".join(ell(x, 38, 6.5, 5.5, "#FFFFFF", stroke(3)) for x in range(10, 66, 9)))
    fluff = "".join(ell(34 + 24 * math.cos(a), 34 + 25 * math.sin(a), 6.5, 6.5, "#FFFFFF", stroke(3))
                    for a in [i * math.pi / 6 for i in range(12)])
    return (fluff + f"<defs>{grad(n+'g', '#FFF0F6', '#FFC2DC', '#FF9FC8')}</defs>"
            + ell(34, 34, 22, 24, f"url(#{n}g)", stroke(3))
            + ell(34, 40, 9, 8, "#FF6FA8", 'opacity="0.85"')
            + ell(24, 28, 4, 5, "#FF6FA8", 'opacity="0.85"') + ell(34, 24, 4, 5, "#FF6FA8", 'opacity="0.85"')
            + ell(44, 28, 4, 5, "#FF6FA8", 'opacity="0.85"'))


@shoe_pair("dog_xiezi1_04", "dog_xiezi2_04")
def _golden(n, front):
    # shiny golden party shoes with a pink gem on a bow and sparkles
    if front:
        return (f"<defs>{grad(n+'g', '#FFF6C2', '#FFCF4D', '#D9A520')}</defs>"
                + pth("M5 34 C 3 12, 71 12, 69 34 Z", f"url(#{n}g)", stroke())
                + pth("M37 22 C 28 12, 18 14, 20 22 C 22 30, 32 28, 37 22 Z", "#FF6FA8", stroke(3))
                + pth("M37 22 C 46 12, 56 14, 54 22 C 52 30, 42 28, 37 22 Z", "#FF6FA8", stroke(3))
                + pth("M37 14 L 45 22 L 37 31 L 29 22 Z", "#FFFFFF", stroke(3))
                + f'<rect x="3" y="33" width="68" height="10" rx="5" fill="#C98E14" {stroke(3.5)}/>'
                + pth("M12 20 l 0 8 M 8 24 l 8 0 M 62 18 l 0 7 M 58.5 21.5 l 7 0", extra=stroke(2.5, "#FFFFFF"))
                + gloss(22, 26, 5, 3, 0.7))
    return (sole_rim(n, "#FFF6C2", "#FFCF4D", "#D9A520") + ell(34, 36, 21, 23, "#F2C94C", stroke(3))
            + star(34, 36, 12, "#FFFFFF") + gloss(22, 22, 6, 3, 0.7))


# The skeleton's own attachments carry the first picture of each kind.
DEFAULTS = {"maozi_00": "dog_maozi_02", "woshi_maozi_00": "woshi_maozi_01",
            "woshi_naizui_00": "woshi_naizui_01", "yifu_00": "dog_yifu_01", "xiezi1_00": "dog_xiezi1_01",
            "xiezi2_00": "dog_xiezi2_01"}


def svg(name):
    kind, fn = SKINS[name]
    w, h, _, _ = KINDS[kind]
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
            f"{fn(name)}</svg>\n")


def as_part(name):
    """The picture as a preview part placed on the dog (shoes on the left foot)."""
    kind, fn = SKINS[name]
    w, h, x, y = KINDS[kind]
    return dict(w=w, h=h, cx=x, cy=y, body=fn, rot=0)


if __name__ == "__main__":
    for name in SKINS:
        with open(os.path.join(HERE, name + ".svg"), "w") as f:
            f.write(svg(name))
    # the skeleton's own outfit attachments, packed with the dog's parts
    parts = os.path.join(HERE, "..", "..", "spine", "Dog", "parts")
    for att, name in DEFAULTS.items():
        with open(os.path.join(parts, att + ".svg"), "w") as f:
            f.write(svg(name))
    print(len(SKINS), "pictures")
