"""The puppy's picture parts, drawn in one place.

Every part is a small SVG of its own so a bone can move it. A part knows its
canvas size and where the middle of its canvas sits on the dog in the setup
pose (dog space: design units, origin between the feet, y up). The rig
(rig.py) reads these centres to place the attachments on their bones, and
`python3 dogart.py` writes every part into parts/ plus a preview page.

The look follows the game's art rules: outline #5B3A29 4 px with round caps
and joins, one soft radial gradient per body part lit from the upper left,
fur #F4C48A / shade #E0A060, belly and muzzle #FFF1DC, ears and patches
#8A5A33, nose and eyes #2B1A10, tongue #FF7A8A.
"""

import math
import os
import sys

OUT = "#5B3A29"
FUR, FUR_LIGHT, FUR_SHADE = "#F4C48A", "#FBDDB2", "#E0A060"
CREAM, CREAM_SHADE = "#FFF1DC", "#F6DDBE"
EAR, EAR_LIGHT, EAR_SHADE = "#8A5A33", "#A97A50", "#6E4526"
INK = "#2B1A10"
TONGUE, TONGUE_SHADE = "#FF7A8A", "#E85A6E"
MOUTH_IN = "#8E3B3B"
BLUSH = "#FF9FA8"
WATER, WATER_LIGHT = "#7FD3F5", "#D6F3FF"

PARTS = {}  # name -> dict(w, h, cx, cy, body)


def part(name, w, h, cx, cy, body, rot=0.0):
    """Register a part: canvas w x h, canvas centre at dog-space (cx, cy),
    turned by rot degrees (counter-clockwise, as the skeleton counts)."""
    PARTS[name] = dict(w=w, h=h, cx=cx, cy=cy, body=body, rot=rot)


def grad(gid, light, base, shade, fx=0.32, fy=0.28):
    return (
        f'<radialGradient id="{gid}" cx="{fx}" cy="{fy}" r="0.85" fx="{fx}" fy="{fy}">'
        f'<stop offset="0" stop-color="{light}"/><stop offset="0.55" stop-color="{base}"/>'
        f'<stop offset="1" stop-color="{shade}"/></radialGradient>'
    )


def stroke(w=4, color=OUT):
    return f'stroke="{color}" stroke-width="{w}" stroke-linecap="round" stroke-linejoin="round"'


def ell(cx, cy, rx, ry, fill, extra=""):
    return f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="{fill}" {extra}/>'


def pth(d, fill="none", extra=""):
    return f'<path d="{d}" fill="{fill}" {extra}/>'


def gloss(cx, cy, rx, ry, op=0.45):
    return ell(cx, cy, rx, ry, "#FFFFFF", f'opacity="{op}"')


def svg_doc(name):
    p = PARTS[name]
    return (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{p["w"]}" height="{p["h"]}" '
        f'viewBox="0 0 {p["w"]} {p["h"]}">{p["body"](name)}</svg>\n'
    )


# ---------------------------------------------------------------- body parts


def _shadow(n):
    return ell(90, 16, 86, 13, "#000000", 'opacity="0.16"')


part("shadow", 180, 32, 0, 2, _shadow)


def _tail(n):
    # A fat curl that springs from the rump and rolls back over itself.
    d = "M14 92 C 40 88, 62 70, 62 46 C 62 24, 44 12, 30 20 C 20 26, 24 40, 34 40"
    return (
        f"<defs>{grad(n+'g', FUR_LIGHT, FUR, FUR_SHADE)}</defs>"
        + pth(d, extra=f'stroke="{OUT}" stroke-width="26" stroke-linecap="round" stroke-linejoin="round"')
        + pth(d, extra=f'stroke="url(#{n}g)" stroke-width="18" stroke-linecap="round" stroke-linejoin="round"')
        + pth("M44 18 C 52 20, 58 30, 56 42", extra=stroke(4, "#FFFFFF") + ' opacity="0.5"')
    )


part("tail", 84, 108, 96, 112, _tail)


def _leg(n):
    return (
        f"<defs>{grad(n+'g', FUR_LIGHT, FUR, FUR_SHADE)}</defs>"
        f'<rect x="4" y="4" width="38" height="52" rx="18" fill="url(#{n}g)" {stroke()}/>'
    )


part("leg_l", 46, 60, -30, 42, _leg)
part("leg_r", 46, 60, 30, 42, _leg)


def _foot(flip):
    def body(n):
        t = f' transform="translate(64 0) scale(-1 1)"' if flip else ""
        return (
            f"<defs>{grad(n+'g', FUR_LIGHT, FUR, FUR_SHADE)}</defs><g{t}>"
            + ell(32, 19, 28, 15, f"url(#{n}g)", stroke())
            + pth("M22 30 L 22 23 M 32 32 L 32 24 M 42 30 L 42 23", extra=stroke(3))
            + gloss(22, 13, 9, 4, 0.4)
            + "</g>"
        )

    return body


part("foot_l", 64, 38, -36, 16, _foot(False))
part("foot_r", 64, 38, 36, 16, _foot(True))


def _body(n):
    d = ("M40 8 C 16 10, 8 40, 8 78 C 8 116, 32 134, 80 134 "
         "C 128 134, 152 116, 152 78 C 152 40, 144 10, 120 8 C 100 4, 60 4, 40 8 Z")
    return f"<defs>{grad(n+'g', FUR_LIGHT, FUR, FUR_SHADE, 0.3, 0.25)}</defs>" + pth(d, f"url(#{n}g)", stroke())


part("body", 160, 140, 0, 108, _body)


def _belly(n):
    return f"<defs>{grad(n+'g', '#FFFFFF', CREAM, CREAM_SHADE)}</defs>" + ell(46, 40, 42, 36, f"url(#{n}g)")


part("belly", 92, 80, 0, 92, _belly)


def _arm(n):
    return (
        f"<defs>{grad(n+'g', FUR_LIGHT, FUR, FUR_SHADE)}</defs>"
        f'<rect x="5" y="4" width="34" height="78" rx="17" fill="url(#{n}g)" {stroke()}/>'
        + ell(22, 72, 15, 11, CREAM, 'opacity="0.9"')
        + pth("M15 78 L 15 72 M 22 80 L 22 73 M 29 78 L 29 72", extra=stroke(3))
    )


part("arm_l", 44, 88, -69, 120, _arm, -12)
part("arm_r", 44, 88, 69, 120, _arm, 12)


def _head(n):
    d = ("M100 8 C 150 8, 186 28, 192 72 C 198 112, 176 158, 100 160 "
         "C 24 158, 2 112, 8 72 C 14 28, 50 8, 100 8 Z")
    tuft = "M84 14 C 86 0, 100 -2, 100 12 C 104 2, 118 4, 114 16"
    return (
        f"<defs>{grad(n+'g', FUR_LIGHT, FUR, FUR_SHADE, 0.3, 0.22)}"
        f"{grad(n+'p', EAR_LIGHT, EAR, EAR_SHADE)}</defs>"
        + pth(d, f"url(#{n}g)", stroke())
        # the brown patch round the dog's right eye (viewer's left)
        + pth("M36 52 C 52 36, 84 40, 86 64 C 88 90, 66 106, 46 100 C 26 94, 22 66, 36 52 Z", f"url(#{n}p)")
        + pth(tuft, f"url(#{n}g)", stroke())
        + ell(40, 118, 17, 10, BLUSH, 'opacity="0.6"')
        + ell(160, 118, 17, 10, BLUSH, 'opacity="0.6"')
        + gloss(62, 30, 26, 10, 0.35)
    )


part("head", 200, 168, 0, 250, _head)


def _ear(flip):
    def body(n):
        t = ' transform="translate(72 0) scale(-1 1)"' if flip else ""
        d = "M46 6 C 26 4, 10 24, 6 56 C 2 90, 16 110, 34 108 C 54 106, 66 84, 62 52 C 60 30, 62 8, 46 6 Z"
        return (f"<defs>{grad(n+'g', EAR_LIGHT, EAR, EAR_SHADE, 0.35, 0.2)}</defs><g{t}>"
                + pth(d, f"url(#{n}g)", stroke()) + gloss(26, 30, 8, 14, 0.2) + "</g>")

    return body


# ears hang from the top corners of the head
part("ear_l", 72, 114, -92, 266, _ear(False), -14)
part("ear_r", 72, 114, 92, 266, _ear(True), 14)

# ------------------------------------------------------------------ the face

EYE_W, EYE_H = 64, 64
EYE_L, EYE_R, EYE_Y = -42, 42, 262


def lid(n, keep):
    """Marks the eye drawn so far to be cut along a lid line (see _eye)."""
    return f"<!--lid:{keep}-->"


def _eye(kind, flip=False):
    def body(n):
        c, m = 32, 32
        t = ' transform="translate(64 0) scale(-1 1)"' if flip else ""
        if kind == "open":
            s = (ell(c, m, 17, 22, INK) + ell(c - 6, m - 9, 7, 8, "#FFFFFF")
                 + ell(c + 6, m + 9, 3.5, 3.5, "#FFFFFF"))
        elif kind == "closed":  # asleep: a soft smile-shaped lid line
            s = pth("M14 30 C 22 42, 42 42, 50 30", extra=stroke(6, INK))
        elif kind == "happy":  # laughing: arches
            s = pth("M14 40 C 20 20, 44 20, 50 40", extra=stroke(6, INK))
        elif kind == "sad":  # big wet eyes with a drooping lid
            s = (ell(c, m + 2, 18, 21, INK) + ell(c - 6, m - 5, 7, 7, "#FFFFFF")
                 + ell(c + 7, m + 10, 4, 4, "#FFFFFF")
                 + lid(n, "M0 18 L 64 6 L 64 64 L 0 64 Z")
                 + pth("M12 18 C 24 12, 40 10, 52 8", extra=stroke(4, INK)))
        elif kind == "cry":  # squeezed shut: > <
            s = pth("M16 22 L 44 32 L 16 44", extra=stroke(6, INK))
        elif kind == "wide":  # startled: white eye, tiny pupil
            s = (ell(c, m, 22, 26, "#FFFFFF", stroke(4)) + ell(c + 2, m + 2, 8, 9, INK)
                 + ell(c - 1, m - 2, 3, 3, "#FFFFFF"))
        elif kind == "angry":  # a flat, slanted lid
            s = (ell(c, m + 4, 16, 18, INK) + ell(c - 5, m - 1, 5, 5, "#FFFFFF")
                 + lid(n, "M0 2 L 64 26 L 64 64 L 0 64 Z")
                 + pth("M10 8 L 56 26", extra=stroke(5, INK)))
        elif kind == "dizzy":  # spiral
            pts = []
            for i in range(60):
                a = i * 0.32
                r = 2 + i * 0.33
                pts.append(f"{c + r*math.cos(a):.1f} {m + r*math.sin(a):.1f}")
            s = pth("M" + " L ".join(pts), extra=stroke(4, INK))
        elif kind == "half":  # sleepy: half-shut lid
            s = (ell(c, m + 4, 17, 18, INK) + ell(c - 5, m + 2, 5, 4, "#FFFFFF")
                 + lid(n, "M0 28 L 64 28 L 64 64 L 0 64 Z")
                 + pth("M12 28 C 24 32, 40 32, 52 28", extra=stroke(5, INK)))
        elif kind == "look":  # pupils turned up to the side (bored, looking away)
            s = (ell(c, m, 17, 22, INK) + ell(c - 8, m - 12, 6, 7, "#FFFFFF")
                 + ell(c + 4, m + 6, 3, 3, "#FFFFFF")
                 + lid(n, "M0 14 L 64 14 L 64 64 L 0 64 Z")
                 + pth("M12 14 C 24 10, 40 10, 52 14", extra=stroke(4, INK)))
        else:
            raise ValueError(kind)
        if "<!--lid:" in s:
            pre, rest = s.split("<!--lid:", 1)
            keep, post = rest.split("-->", 1)
            s = (f'<defs><clipPath id="{n}k"><path d="{keep}"/></clipPath></defs>'
                 f'<g clip-path="url(#{n}k)">{pre}</g>{post}')
        return f"<g{t}>{s}</g>"

    return body


EYE_KINDS = ["open", "closed", "happy", "sad", "cry", "wide", "angry", "dizzy", "half", "look"]
for k in EYE_KINDS:
    part(f"eye_{k}_l", EYE_W, EYE_H, EYE_L, EYE_Y, _eye(k))
    part(f"eye_{k}_r", EYE_W, EYE_H, EYE_R, EYE_Y, _eye(k, True))


def _brow(kind, flip=False):
    def body(n):
        t = ' transform="translate(44 0) scale(-1 1)"' if flip else ""
        d = {"angry": "M8 8 C 18 14, 28 16, 36 18", "sad": "M8 18 C 18 14, 28 10, 36 6"}[kind]
        # dog's left brow is on the viewer's left: its inner end is on the right
        return f'<g{t}>{pth(d, extra=stroke(6, EAR_SHADE))}</g>'

    return body


for k in ("sad", "angry"):
    part(f"brow_{k}_l", 44, 24, -40, 298, _brow(k))
    part(f"brow_{k}_r", 44, 24, 40, 298, _brow(k, True))


def _muzzle(n):
    return (f"<defs>{grad(n+'g', '#FFFFFF', CREAM, CREAM_SHADE, 0.4, 0.3)}</defs>"
            + ell(60, 38, 56, 34, f"url(#{n}g)", stroke(3, FUR_SHADE)))


part("muzzle", 120, 76, 0, 212, _muzzle)


def _nose(n):
    d = "M6 10 C 6 2, 34 2, 34 10 C 34 20, 24 26, 20 26 C 16 26, 6 20, 6 10 Z"
    return pth(d, INK) + gloss(14, 9, 5, 3, 0.8)


part("nose", 40, 30, 0, 228, _nose)

MOUTH_W, MOUTH_H, MOUTH_Y = 84, 64, 196


def _mouth(kind):
    def body(n):
        c = 42
        w = "M18 14 C 22 26, 38 26, 42 12 C 46 26, 62 26, 66 14"  # the little dog "w"
        stem = f"M{c} 4 L {c} 12"
        if kind == "smile":
            return pth(stem + " " + w, extra=stroke(4, INK))
        if kind == "open":  # happy open mouth with tongue
            d = "M16 12 C 24 16, 36 16, 42 10 C 48 16, 60 16, 68 12 C 66 40, 52 50, 42 50 C 32 50, 18 40, 16 12 Z"
            return (pth(d, MOUTH_IN, stroke(4, INK))
                    + pth("M28 40 C 30 30, 54 30, 56 40 C 52 50, 32 50, 28 40 Z", TONGUE)
                    + pth(stem, extra=stroke(4, INK)))
        if kind == "wide":  # shouting, bawling
            return (ell(c, 34, 24, 26, MOUTH_IN, stroke(4, INK))
                    + pth("M26 48 C 30 38, 54 38, 58 48 C 52 58, 32 58, 26 48 Z", TONGUE)
                    + pth(f"M{c} 0 L {c} 8", extra=stroke(4, INK)))
        if kind == "o":  # surprised
            return ell(c, 28, 11, 13, MOUTH_IN, stroke(4, INK)) + pth(stem, extra=stroke(4, INK))
        if kind == "chew":  # full cheeks, mouth squeezed to one side
            return pth("M24 20 C 32 14, 36 28, 44 20 C 52 12, 56 26, 62 18", extra=stroke(4, INK)) + \
                ell(16, 18, 10, 8, BLUSH, 'opacity="0.7"') + ell(68, 18, 10, 8, BLUSH, 'opacity="0.7"')
        if kind == "sad":
            return pth(stem + " M24 30 C 30 18, 54 18, 60 30", extra=stroke(4, INK))
        if kind == "tongue":  # big lick
            return (pth(stem + " " + w, extra=stroke(4, INK))
                    + pth("M28 20 C 28 14, 56 14, 56 20 L 56 46 C 56 62, 28 62, 28 46 Z", TONGUE, stroke(4, INK))
                    + pth(f"M{c} 26 L {c} 46", extra=stroke(3, TONGUE_SHADE)))
        if kind == "lap":  # a small tongue out
            return (pth(stem + " " + w, extra=stroke(4, INK))
                    + pth("M34 20 C 34 16, 50 16, 50 20 L 50 32 C 50 40, 34 40, 34 32 Z", TONGUE, stroke(3, INK)))
        if kind == "teeth":  # brushing grin
            d = "M14 12 C 30 20, 54 20, 70 12 C 66 36, 54 42, 42 42 C 30 42, 18 36, 14 12 Z"
            return (pth(d, MOUTH_IN, stroke(4, INK))
                    + pth("M18 16 C 30 22, 54 22, 66 16 L 64 24 C 50 28, 34 28, 20 24 Z", "#FFFFFF")
                    + pth(stem, extra=stroke(4, INK)))
        if kind == "wavy":  # queasy, unsure
            return pth(stem + " M20 24 C 26 16, 32 32, 38 24 C 44 16, 50 32, 56 24 C 60 20, 62 22, 64 24",
                       extra=stroke(4, INK))
        if kind == "yawn":
            return (ell(c, 32, 14, 22, MOUTH_IN, stroke(4, INK))
                    + pth("M32 46 C 34 40, 50 40, 52 46 C 48 54, 36 54, 32 46 Z", TONGUE)
                    + pth(f"M{c} 0 L {c} 8", extra=stroke(4, INK)))
        if kind == "sleep":
            return pth(stem + " M32 16 C 36 20, 48 20, 52 16", extra=stroke(4, INK))
        if kind == "grit":  # angry teeth
            return (pth("M18 14 L 66 14 L 62 34 L 22 34 Z", "#FFFFFF", stroke(4, INK))
                    + pth("M30 14 L 30 34 M 42 14 L 42 34 M 54 14 L 54 34 M 20 24 L 64 24", extra=stroke(3, INK)))
        raise ValueError(kind)

    return body


MOUTH_KINDS = ["smile", "open", "wide", "o", "chew", "sad", "tongue", "lap", "teeth", "wavy", "yawn",
               "sleep", "grit"]
for k in MOUTH_KINDS:
    part(f"mouth_{k}", MOUTH_W, MOUTH_H, 0, MOUTH_Y, _mouth(k))

# ----------------------------------------------------------- seated pose parts


def _sitleg(flip):
    def body(n):
        t = ' transform="translate(64 0) scale(-1 1)"' if flip else ""
        return (f"<defs>{grad(n+'g', FUR_LIGHT, FUR, FUR_SHADE)}</defs><g{t}>"
                f'<rect x="6" y="6" width="52" height="38" rx="19" fill="url(#{n}g)" {stroke()}/></g>')

    return body


part("sitleg_l", 64, 50, -44, 40, _sitleg(False))
part("sitleg_r", 64, 50, 44, 40, _sitleg(True))


def _sole(n):
    # the paw turned to the viewer: a soft pad and three toe beans
    return (f"<defs>{grad(n+'g', FUR_LIGHT, FUR, FUR_SHADE)}</defs>"
            + ell(30, 30, 26, 26, f"url(#{n}g)", stroke())
            + ell(30, 38, 11, 9, TONGUE, 'opacity="0.85"')
            + ell(17, 21, 5, 6, TONGUE, 'opacity="0.85"') + ell(30, 16, 5, 6, TONGUE, 'opacity="0.85"')
            + ell(43, 21, 5, 6, TONGUE, 'opacity="0.85"'))


part("sole_l", 60, 60, -50, 28, _sole)
part("sole_r", 60, 60, 50, 28, _sole)

# ----------------------------------------------------------------- effects


def _tear(n):
    d = "M18 4 C 22 14, 30 22, 30 32 C 30 40, 24 46, 18 46 C 12 46, 6 40, 6 32 C 6 22, 14 14, 18 4 Z"
    return (f"<defs>{grad(n+'g', WATER_LIGHT, WATER, '#4FB3F6')}</defs>"
            + pth(d, f"url(#{n}g)", stroke(3, "#2F8FD6")) + gloss(13, 30, 3, 6, 0.9))


part("tear_l", 36, 50, -52, 226, _tear)
part("tear_r", 36, 50, 52, 226, _tear)


def _stream(n):
    # a crying waterfall: a ribbon that leaves the eye thin, wobbles and swells as it runs down
    # the cheek, and ends in a round drop, with little drops splashing off it
    left, right = [], []
    for i in range(13):
        u = i / 12
        cx = 22 + 5 * math.sin(u * math.pi * 1.8)
        y = 4 + 78 * u
        w = 3.5 + 8 * u
        left.append(f"{cx - w:.1f} {y:.1f}")
        right.append(f"{cx + w:.1f} {y:.1f}")
    end = 22 + 5 * math.sin(math.pi * 1.8)
    d = ("M" + " L ".join(left) + f" C {end - 12:.1f} 94, {end + 12:.1f} 94, {end + 11.5:.1f} 82 L "
         + " L ".join(reversed(right)) + " Z")
    return (f"<defs>{grad(n+'g', WATER_LIGHT, WATER, '#4FB3F6', 0.35, 0.5)}</defs>"
            + pth(d, f"url(#{n}g)", stroke(3, "#2F8FD6") + ' opacity="0.92"')
            + pth("M20 14 C 19 30, 24 46, 19 64", extra=stroke(3, "#FFFFFF") + ' opacity="0.7"')
            + gloss(end - 3, 84, 3, 4, 0.85)
            + ell(37, 94, 3.5, 4, WATER, stroke(2, "#2F8FD6")) + ell(7, 98, 3, 3.5, WATER, stroke(2, "#2F8FD6")))


part("stream_l", 44, 106, -46, 196, _stream)
part("stream_r", 44, 106, 46, 196, _stream)


def bubble(x, y, r):
    return (ell(x, y, r, r, "#FFFFFF", 'opacity="0.85" ' + stroke(3, "#9ADCF0"))
            + ell(x - r * 0.35, y - r * 0.35, r * 0.28, r * 0.2, "#FFFFFF"))


def _foam(n):
    s = ""
    for x, y, r in [(20, 30, 14), (40, 22, 16), (62, 28, 15), (82, 32, 12), (32, 44, 12), (56, 44, 13),
                    (74, 46, 10), (14, 48, 8)]:
        s += bubble(x, y, r)
    return s


part("foam", 100, 64, 0, 190, _foam)


def _spit(n):
    return bubble(20, 20, 14) + bubble(40, 14, 9) + bubble(46, 32, 7) + bubble(10, 36, 6)


part("spit", 60, 48, 0, 176, _spit)


def _splash(n):
    s = ""
    for x, y, r in [(14, 30, 7), (30, 14, 9), (50, 26, 8), (66, 12, 6), (40, 42, 6)]:
        d = f"M{x} {y-r*1.6} C {x+r} {y-r*0.2}, {x+r} {y+r}, {x} {y+r} C {x-r} {y+r}, {x-r} {y-r*0.2}, {x} {y-r*1.6} Z"
        s += pth(d, WATER, stroke(3, "#2F8FD6"))
    return s


part("splash", 80, 56, 0, 170, _splash)


def zpath(x, y, s):
    return f"M{x} {y} L {x+s} {y} L {x} {y+s} L {x+s} {y+s}"


def _zzz(n):
    d = zpath(8, 50, 18) + " " + zpath(34, 28, 14) + " " + zpath(54, 10, 10)
    return pth(d, extra=stroke(9, "#FFFFFF")) + pth(d, extra=stroke(5, "#7C6CD9"))


part("zzz", 76, 80, 118, 330, _zzz)


def star(cx, cy, r, fill="#FFCF4D"):
    pts = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        rr = r if i % 2 == 0 else r * 0.48
        pts.append(f"{cx + rr*math.cos(a):.1f} {cy + rr*math.sin(a):.1f}")
    return pth("M" + " L ".join(pts) + " Z", fill, stroke(3))


def _stars(n):
    return (pth("M10 24 C 40 44, 120 44, 150 24", extra=stroke(3, "#FFCF4D") + ' stroke-dasharray="8 10"')
            + star(22, 28, 13) + star(80, 38, 15) + star(138, 28, 13))


part("stars", 160, 56, 0, 356, _stars)


def _sweat(n):
    d = "M14 4 C 18 14, 26 22, 26 30 C 26 38, 20 42, 14 42 C 8 42, 2 38, 2 30 C 2 22, 10 14, 14 4 Z"
    return pth(d, WATER, stroke(3, "#2F8FD6")) + gloss(9, 28, 3, 5, 0.9)


part("sweat", 30, 46, 96, 300, _sweat)


def _vein(n):
    d = ("M8 16 C 16 16, 18 12, 18 6 M 30 6 C 30 12, 32 16, 40 16 "
         "M 40 28 C 32 28, 30 32, 30 38 M 18 38 C 18 32, 16 28, 8 28")
    return pth(d, extra=stroke(9, "#FFFFFF")) + pth(d, extra=stroke(5, "#FF5A5A"))


part("vein", 48, 44, 58, 318, _vein)


def heart(cx, cy, s, fill="#FF6FA8"):
    d = (f"M{cx} {cy + s*0.9} C {cx - s*1.4} {cy - s*0.1}, {cx - s*0.8} {cy - s*1.1}, {cx} {cy - s*0.4} "
         f"C {cx + s*0.8} {cy - s*1.1}, {cx + s*1.4} {cy - s*0.1}, {cx} {cy + s*0.9} Z")
    return pth(d, fill, stroke(3))


def _hearts(n):
    return heart(22, 40, 16) + heart(60, 22, 12) + heart(86, 44, 9)


part("hearts", 104, 64, 84, 332, _hearts)


def note(x, y):
    return (ell(x, y, 9, 7, INK, 'transform="rotate(-20 %d %d)"' % (x, y))
            + pth(f"M{x+8} {y-2} L {x+8} {y-32} L {x+22} {y-24}", extra=stroke(4, INK)))


def _notes(n):
    return note(14, 62) + note(56, 40)


part("notes", 84, 76, -112, 300, _notes)


def _exclaim(n):
    return (pth("M22 6 L 34 6 L 30 44 L 26 44 Z", "#FF5A5A", stroke(3))
            + ell(28, 56, 6, 6, "#FF5A5A", stroke(3)))


part("exclaim", 56, 66, 110, 336, _exclaim)


def _question(n):
    d = "M14 20 C 14 6, 42 4, 42 20 C 42 32, 28 32, 28 44"
    return pth(d, extra=stroke(10, OUT)) + pth(d, extra=stroke(6, "#4FB3F6")) + ell(28, 58, 5, 5, "#4FB3F6", stroke(3))


part("question", 56, 68, -108, 330, _question)


def _sparkle(n):
    def sp(x, y, r):
        d = (f"M{x} {y-r} C {x+r*0.15} {y-r*0.15}, {x+r*0.15} {y-r*0.15}, {x+r} {y} "
             f"C {x+r*0.15} {y+r*0.15}, {x+r*0.15} {y+r*0.15}, {x} {y+r} "
             f"C {x-r*0.15} {y+r*0.15}, {x-r*0.15} {y+r*0.15}, {x-r} {y} "
             f"C {x-r*0.15} {y-r*0.15}, {x-r*0.15} {y-r*0.15}, {x} {y-r} Z")
        return pth(d, "#FFCF4D", stroke(3))

    return sp(30, 34, 22) + sp(150, 30, 18) + sp(16, 100, 12) + sp(168, 96, 14)


part("sparkle", 184, 124, 0, 300, _sparkle)


def _bubbles(n):
    s = ""
    for x, y, r in [(20, 40, 16), (46, 18, 12), (190, 30, 18), (214, 62, 11), (12, 96, 12), (222, 112, 14),
                    (36, 130, 10), (200, 150, 9)]:
        s += bubble(x, y, r)
    return s


part("bubbles", 236, 164, 0, 220, _bubbles)


def _suds(n):
    s = ""
    for x, y, r in [(24, 28, 20), (56, 18, 22), (92, 16, 22), (128, 20, 20), (158, 30, 16), (40, 44, 14),
                    (110, 40, 15)]:
        s += bubble(x, y, r)
    return s


part("suds", 180, 64, 0, 326, _suds)


def _newspaper(n):
    lines = "".join(f'<rect x="14" y="{30+i*10}" width="{54 if i%2 else 60}" height="4" rx="2" fill="#B9B2A6"/>'
                    for i in range(6))
    lines += "".join(f'<rect x="88" y="{30+i*10}" width="{50 if i%2 else 56}" height="4" rx="2" fill="#B9B2A6"/>'
                     for i in range(6))
    return (f'<rect x="4" y="4" width="150" height="100" rx="8" fill="#FDFBF5" {stroke()}/>'
            f'<rect x="14" y="12" width="124" height="10" rx="3" fill="#4FB3F6"/>'
            f'<line x1="79" y1="8" x2="79" y2="100" {stroke(3, "#D8D0C2")}/>' + lines)


part("newspaper", 158, 108, 0, 150, _newspaper)


def _bulb(n):
    return (f"<defs>{grad(n+'g', '#FFFFFF', '#FFE680', '#FFCF4D')}</defs>"
            + ell(30, 28, 22, 22, f"url(#{n}g)", stroke(4))
            + f'<rect x="20" y="46" width="20" height="14" rx="4" fill="#B9B2A6" {stroke(4)}/>'
            + pth("M4 4 L 10 10 M 56 4 L 50 10 M 30 -2 L 30 2", extra=stroke(4, "#FFCF4D")))


part("bulb", 60, 66, -100, 346, _bulb)


def _sick(n):
    d = "M6 20 C 14 6, 22 34, 30 20 C 38 6, 46 34, 54 20 C 62 6, 70 34, 78 20"
    return (pth(d, extra=stroke(9, "#FFFFFF")) + pth(d, extra=stroke(5, "#8BC34A"))
            + pth("M14 40 C 22 28, 30 52, 38 40 C 46 28, 54 52, 62 40", extra=stroke(5, "#8BC34A")))


part("sick", 84, 56, 0, 352, _sick)


def _rumble(n):
    d = "M6 8 C 14 14, 14 22, 6 28 M 20 4 C 30 12, 30 24, 20 32"
    return pth(d, extra=stroke(5, "#FF9F43"))


part("rumble_l", 36, 36, -104, 96, lambda n: '<g transform="translate(36 0) scale(-1 1)">' + _rumble(n) + "</g>")
part("rumble_r", 36, 36, 104, 96, _rumble)


def _bump(n):
    return (f"<defs>{grad(n+'g', '#FFD0C8', '#FF9F9F', '#FF7B7B')}</defs>"
            + pth("M6 30 C 6 6, 42 6, 42 30 Z", f"url(#{n}g)", stroke(4)) + gloss(18, 16, 5, 3, 0.7))


part("bump", 48, 36, 28, 332, _bump)


def _drool(n):
    d = "M8 2 C 12 2, 14 4, 14 10 L 14 26 C 14 34, 2 34, 2 26 L 2 10 C 2 4, 4 2, 8 2 Z"
    return pth(d, "#D6F3FF", stroke(2, "#7FD3F5"))


part("drool", 16, 36, 20, 174, _drool)

def _dream(bad):
    # a thought cloud over the sleeping head, its little puffs trailing down to the right
    def body(n):
        cloud = ("M26 58 C 10 58, 6 40, 20 34 C 16 18, 36 8, 48 18 C 56 4, 80 4, 86 18 "
                 "C 102 14, 112 30, 102 42 C 110 56, 94 66, 82 60 C 74 70, 54 70, 48 60 C 40 66, 30 64, 26 58 Z")
        fill, edge = ("#8C8CA8", "#55556E") if bad else ("#FFFFFF", "#B9A8E8")
        s = (pth(cloud, fill, stroke(4, edge)) + ell(96, 76, 7, 6, fill, stroke(3, edge))
             + ell(108, 88, 4.5, 4, fill, stroke(3, edge)))
        if bad:  # a storm: a dark puff and a yellow zigzag of lightning
            s += ell(44, 34, 14, 9, "#6E6E88") + ell(70, 30, 12, 8, "#6E6E88")
            s += pth("M58 22 L 48 40 L 58 40 L 50 58 L 70 34 L 60 34 L 66 22 Z", "#FFCF4D", stroke(3))
        else:  # a sweet dream: a big bone biscuit and a heart
            bone = ("M34 30 C 26 24, 20 34, 28 37 C 20 40, 26 50, 34 44 L 62 44 C 70 50, 76 40, 68 37 "
                    "C 76 34, 70 24, 62 30 Z")
            s += pth(bone, "#E8B878", stroke(3)) + heart(82, 30, 8)
        return s

    return body


part("dream_sweet", 116, 96, -104, 330, _dream(False))
part("dream_bad", 116, 96, -104, 330, _dream(True))

# ------------------------------------------------------------------- props


def _snack(n):
    # a bone-shaped biscuit
    d = ("M14 10 C 4 2, -2 16, 8 20 C -2 24, 4 38, 14 30 L 56 30 C 66 38, 72 24, 62 20 "
         "C 72 16, 66 2, 56 10 Z")
    return (f"<defs>{grad(n+'g', '#FBE3B8', '#E8B878', '#C99255')}</defs>"
            + f'<g transform="translate(2 0)">{pth(d, f"url(#{n}g)", stroke())}'
            + ell(26, 20, 2.5, 2.5, "#C99255") + ell(40, 18, 2.5, 2.5, "#C99255") + "</g>")


part("snack", 76, 42, 0, 174, _snack)


def _bowl(n):
    return (f"<defs>{grad(n+'g', '#9AD4FF', '#4FB3F6', '#2F8FD6')}</defs>"
            + ell(40, 12, 34, 8, "#BFEAFF", stroke())
            + pth("M6 12 C 8 34, 72 34, 74 12 C 70 18, 10 18, 6 12 Z", f"url(#{n}g)", stroke())
            + gloss(20, 22, 6, 3, 0.6))


part("bowl", 80, 40, 0, 166, _bowl)


def _bottle(n):
    return (f'<rect x="10" y="22" width="30" height="50" rx="10" fill="#FFFFFF" {stroke()}/>'
            + f'<rect x="13" y="40" width="24" height="29" rx="8" fill="#FFF8EC"/>'
            + pth("M14 40 L 36 40", extra=stroke(3, "#E8CFA8"))
            + f'<rect x="8" y="16" width="34" height="10" rx="4" fill="#FF9FC8" {stroke()}/>'
            + pth("M18 16 C 18 4, 32 4, 32 16 Z", "#FFC2A0", stroke())
            + gloss(18, 50, 3, 10, 0.7))


part("bottle", 50, 78, 24, 196, _bottle, -55)


def _knock(n):
    # a little burst where the paw taps the glass
    d = "M24 4 L 24 14 M 6 12 L 13 18 M 42 12 L 35 18 M 2 28 L 12 28 M 46 28 L 36 28"
    return pth(d, extra=stroke(8, "#FFFFFF")) + pth(d, extra=stroke(4, "#FFCF4D"))


part("knock", 48, 36, 82, 62, _knock)


def _shout(flip):
    def body(n):
        t = ' transform="translate(40 0) scale(-1 1)"' if flip else ""
        d = "M8 10 C 18 18, 18 34, 8 42 M 22 4 C 36 16, 36 36, 22 48"
        return f"<g{t}>" + pth(d, extra=stroke(9, "#FFFFFF")) + pth(d, extra=stroke(5, "#FF9F43")) + "</g>"

    return body


part("shout_l", 40, 52, -86, 196, _shout(True))
part("shout_r", 40, 52, 86, 196, _shout(False))


# ------------------------------------------------------------------- marks


def _thorn(n):
    # a sharp green-brown bramble thorn stuck in the fur: a pale halo so it stands out on
    # the fur, a hooked spike with two little barbs, and a tiny red dot where it went in
    spike = "M9 40 C 14 30, 24 16, 40 5 C 35 18, 33 30, 31 40 Z"
    barbs = "M15 32 L 5 24 L 21 25 Z M 23 22 L 17 11 L 29 16 Z"
    return (pth(spike + " " + barbs, "#FFF8EC", 'stroke="#FFF8EC" stroke-width="9" stroke-linejoin="round"')
            + f"<defs>{grad(n+'g', '#B7C25A', '#7E8B33', '#5E5A24', 0.3, 0.3)}</defs>"
            + pth(barbs, f"url(#{n}g)", stroke(3))
            + pth(spike, f"url(#{n}g)", stroke(3))
            + pth("M17 34 C 21 26, 27 18, 34 11", extra=stroke(2, "#D9E08E"))
            + ell(12, 40, 5, 4.5, "#E8323C", stroke(2, "#9E2330")) + ell(10.5, 38.5, 1.6, 1.2, "#FFFFFF"))


def _scar(n):
    return (pth("M6 16 C 16 10, 30 10, 42 14", extra=stroke(7, "#E57F86"))
            + pth("M14 6 L 16 20 M 24 5 L 25 19 M 34 6 L 33 20", extra=stroke(3, "#B94D5A")))


def _cut(n):
    return (ell(20, 14, 17, 10, "#FFC2C2", 'opacity="0.9"')
            + pth("M6 14 C 14 8, 26 8, 34 14 C 26 20, 14 20, 6 14 Z", "#E0303F", stroke(3, "#9E2330")))


def _dirt(n):
    # a wet mud splat: a lumpy dark blob, a few flung drops, a shiny wet glint
    mud, dark = "#7A5230", "#5E3D22"
    d = ("M14 22 C 8 14, 16 6, 24 11 C 27 3, 38 3, 40 11 C 47 6, 56 12, 51 20 C 58 24, 55 34, 46 33 "
         "C 46 41, 36 43, 32 37 C 27 43, 16 42, 18 34 C 9 35, 6 26, 14 22 Z")
    drops = (ell(55, 40, 3.5, 3.5, mud) + ell(6, 41, 3, 3, mud) + ell(57, 9, 2.5, 2.5, mud)
             + ell(5, 12, 2.2, 2.2, mud) + ell(31, 44, 1.8, 1.8, mud))
    return (pth(d, dark, 'opacity="0.35" transform="translate(1 2)"') + pth(d, mud, 'opacity="0.95"')
            + ell(34, 24, 12, 7, "#926640", 'opacity="0.8"') + drops
            + gloss(24, 15, 5, 2.5, 0.55) + gloss(42, 13, 2.5, 1.5, 0.5))


# Mark positions on the standing dog (dog space). The hospital and bath
# layouts put their hit areas over these spots.
THORNS = [(-58, 292), (76, 126), (-34, 66), (30, 150)]
SCARS = [(50, 298), (-30, 126), (-70, 96), (36, 60)]
CUTS = [(-52, 200), (24, 102), (70, 92)]
DIRT = [(-12, 90), (-36, 310), (58, 146), (-66, 116), (32, 46)]

for i, (x, y) in enumerate(THORNS, 1):
    part(f"ci_{i:02d}", 46, 46, x, y, _thorn)
for i, (x, y) in enumerate(SCARS, 1):
    part(f"shangba_{i:02d}", 48, 26, x, y, _scar)
for i, (x, y) in enumerate(CUTS, 1):
    part(f"shangkou_{i:02d}", 40, 28, x, y, _cut)
for i, (x, y) in enumerate(DIRT, 1):
    part(f"wugou_{i:02d}", 60, 46, x, y, _dirt)


def write_parts(outdir):
    os.makedirs(outdir, exist_ok=True)
    for name in PARTS:
        with open(os.path.join(outdir, name + ".svg"), "w") as f:
            f.write(svg_doc(name))


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    write_parts(os.path.join(here, "parts"))
    print(len(PARTS), "parts")
