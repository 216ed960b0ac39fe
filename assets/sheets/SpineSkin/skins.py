"""The puppy's wardrobe: hats, sleep and bath caps, pacifiers, clothes, shoes.

Every picture of one kind shares the canvas of that kind's skeleton
attachment ("maozi_00", "yifu_00", ...), so any of them can replace the
attachment and sit in the same place on the dog. `python3 skins.py` writes
the pictures beside this file; the dog's rig (assets/spine/Dog/rig.py) takes
the canvas sizes and places from KINDS.
"""

import os
import sys

sys.dont_write_bytecode = True

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "spine", "Dog"))
from dogart import OUT, grad, stroke, ell, pth, gloss, star, heart  # noqa: E402

# kind -> (canvas w, h, centre on the dog in dog space (x, y))
KINDS = {
    "maozi": (180, 116, 0, 350),         # hat, on the head top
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
# Canvas 180 x 116: the head's crown runs along the bottom edge (y ~ 100).


def cap(n, light, base, dark, brim):
    return (f"<defs>{grad(n+'g', light, base, dark)}</defs>"
            + pth("M34 92 C 34 30, 146 30, 146 92 Z", f"url(#{n}g)", stroke())
            + pth("M120 86 C 150 82, 176 88, 176 98 C 176 106, 140 106, 118 100 Z", brim, stroke())
            + pth("M90 38 L 90 90", extra=stroke(3, dark))
            + ell(90, 36, 8, 6, brim, stroke(3)) + gloss(62, 54, 14, 8, 0.4))


@skin("dog_maozi_02", "maozi")
def _cap_red(n):
    return cap(n, "#FF9A9A", "#FF5A5A", "#D63C3C", "#FFFFFF")


@skin("dog_maozi_03", "maozi")
def _party(n):
    return (f"<defs>{grad(n+'g', '#D8C4FF', '#B48CF2', '#8F63D6')}</defs>"
            + pth("M52 100 L 90 14 L 128 100 Z", f"url(#{n}g)", stroke())
            + pth("M66 68 L 114 68 M 76 46 L 104 46", extra=stroke(6, "#FFCF4D"))
            + ell(90, 14, 11, 11, "#FF6FA8", stroke())
            + ell(90, 100, 44, 7, "#FFCF4D", stroke()))


@skin("dog_maozi_04", "maozi")
def _crown(n):
    d = "M42 100 L 36 40 L 62 64 L 90 26 L 118 64 L 144 40 L 138 100 Z"
    return (f"<defs>{grad(n+'g', '#FFF1A8', '#FFCF4D', '#E6A817')}</defs>"
            + pth(d, f"url(#{n}g)", stroke())
            + ell(90, 82, 9, 9, "#FF6FA8", stroke(3)) + ell(60, 86, 6, 6, "#4FB3F6", stroke(3))
            + ell(120, 86, 6, 6, "#7BD389", stroke(3)) + gloss(64, 74, 6, 10, 0.5))


@skin("dog_maozi_01", "maozi")
def _straw(n):
    return (f"<defs>{grad(n+'g', '#FFF0C2', '#F7D98B', '#DDB45A')}</defs>"
            + ell(90, 94, 86, 16, f"url(#{n}g)", stroke())
            + pth("M46 92 C 46 40, 134 40, 134 92 Z", f"url(#{n}g)", stroke())
            + pth("M48 80 C 70 88, 110 88, 132 80 L 132 90 C 110 96, 70 96, 48 90 Z", "#4FB3F6")
            + star(128, 74, 9, "#FF6FA8"))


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


@skin("dog_maozi_05", "maozi")
def _wizard(n):
    return (f"<defs>{grad(n+'g', '#B8A8FF', '#7C6CD9', '#5A4AB8')}</defs>"
            + ell(90, 98, 80, 12, "#5A4AB8", stroke())
            + pth("M48 96 C 60 70, 80 40, 112 4 C 110 40, 122 70, 132 96 Z", f"url(#{n}g)", stroke())
            + star(86, 66, 9, "#FFCF4D") + star(108, 40, 6, "#FFCF4D") + ell(112, 6, 6, 6, "#FFCF4D", stroke(3)))


@skin("dog_maozi_06", "maozi")
def _pirate(n):
    d = "M14 96 C 30 60, 60 40, 90 40 C 120 40, 150 60, 166 96 C 140 84, 40 84, 14 96 Z"
    return (f"<defs>{grad(n+'g', '#6B5A50', '#3E3430', '#2A2220')}</defs>"
            + pth(d, f"url(#{n}g)", stroke())
            + ell(90, 64, 11, 10, "#FFFFFF", stroke(3)) + ell(86, 62, 2.5, 2.5, OUT) + ell(94, 62, 2.5, 2.5, OUT)
            + pth("M74 80 L 106 72 M 74 72 L 106 80", extra=stroke(4, "#FFFFFF"))
            + pth("M20 94 C 50 82, 130 82, 160 94", extra=stroke(4, "#FFCF4D")))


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


def shoe_front(n, light, base, dark, lace="#FFFFFF"):
    return (f"<defs>{grad(n+'g', light, base, dark)}</defs>"
            + pth("M6 30 C 6 8, 68 8, 68 30 C 68 40, 6 40, 6 30 Z", f"url(#{n}g)", stroke())
            + pth("M8 34 C 20 42, 54 42, 66 34", extra=stroke(6, "#FFFFFF"))
            + pth("M8 34 C 20 42, 54 42, 66 34", extra=stroke(2, OUT) + ' opacity="0.4"')
            + pth("M28 16 L 46 16 M 28 23 L 46 23", extra=stroke(4, lace))
            + gloss(20, 18, 7, 4, 0.5))


def shoe_sole(n, base, sole):
    return (ell(34, 34, 28, 30, base, stroke())
            + ell(34, 38, 20, 22, sole, stroke(3))
            + pth("M22 30 L 46 30 M 20 40 L 48 40 M 24 50 L 44 50", extra=stroke(3, base)))


# red sneakers, rain boots, fluffy slippers, golden shoes
for i, (l, b, d, sole) in enumerate([("#FF9A9A", "#FF5A5A", "#D63C3C", "#FFF1DC"),
                                     ("#FFF1A8", "#FFCF4D", "#E6A817", "#4FB3F6"),
                                     ("#FFE3EF", "#FFC2DC", "#FF9FC8", "#FFFFFF"),
                                     ("#FFF6C2", "#FFCF4D", "#D9A520", "#FFE680")], 1):
    SKINS[f"dog_xiezi1_{i:02d}"] = ("xiezi1", lambda n, l=l, b=b, d=d: shoe_front(n, l, b, d))
    SKINS[f"dog_xiezi2_{i:02d}"] = ("xiezi2", lambda n, b=b, sole=sole: shoe_sole(n, b, sole))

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
