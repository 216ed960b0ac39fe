"""Drawing helpers for the screen art: one picture-book look everywhere.

Every picture is an SVG document in design units. Shapes get a thick #5B3A29 outline
with round caps and joins and one soft radial gradient lit from the upper left; the
helpers below keep those rules in one place so the scripts only say what to draw.
"""

import os

OUTLINE = "#5B3A29"
CREAM = "#FFF8EC"
CREAM_EDGE = "#E8CFA8"
BLUE = "#4FB3F6"
BLUE_DARK = "#2F8FD6"
GOLD = "#FFCF4D"
GEM = "#B48CF2"
GREEN = "#7BD389"
RED = "#FF7B7B"
HUNGER, HYGIENE, MOOD, HEALTH, STRENGTH = "#FF9F43", "#45C7E0", "#FF6FA8", "#FF5A5A", "#A6D84B"
SKY, GRASS = "#BFE6FF", "#9ED98B"
FUR, FUR_SHADE, BELLY, EARS, EYES, TONGUE = ("#F4C48A", "#E0A060", "#FFF1DC", "#8A5A33",
                                             "#2B1A10", "#FF7A8A")
FONT = "Quicksand, 'DejaVu Sans', sans-serif"


def _rgb(colour):
    colour = colour.lstrip("#")
    return tuple(int(colour[i:i + 2], 16) for i in (0, 2, 4))


def mix(a, b, t):
    """The colour t of the way from a to b."""
    ca, cb = _rgb(a), _rgb(b)
    return "#%02X%02X%02X" % tuple(round(x + (y - x) * t) for x, y in zip(ca, cb))


def light(colour, t=0.45):
    return mix(colour, "#FFFFFF", t)


def dark(colour, t=0.22):
    return mix(colour, "#3A2418", t)


class Svg:
    """One picture: add shapes with the methods, then save()."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.defs = []
        self.body = []
        self._ids = 0

    def _id(self, stem):
        self._ids += 1
        return "%s%d" % (stem, self._ids)

    # ------------------------------------------------------------ paint
    def ball(self, colour, cx=0.35, cy=0.3, r=0.85):
        """The soft radial gradient of one body, light at the upper left."""
        gid = self._id("g")
        self.defs.append(
            '<radialGradient id="%s" cx="%g" cy="%g" r="%g">'
            '<stop offset="0" stop-color="%s"/><stop offset="0.55" stop-color="%s"/>'
            '<stop offset="1" stop-color="%s"/></radialGradient>'
            % (gid, cx, cy, r, light(colour, 0.5), colour, dark(colour, 0.16)))
        return "url(#%s)" % gid

    def vgrad(self, top, bottom, stops=None):
        gid = self._id("v")
        inner = ('<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/>'
                 % (top, bottom)) if stops is None else "".join(
            '<stop offset="%g" stop-color="%s"/>' % s for s in stops)
        self.defs.append('<linearGradient id="%s" x1="0" y1="0" x2="0" y2="1">%s'
                         '</linearGradient>' % (gid, inner))
        return "url(#%s)" % gid

    def glow(self, colour, alpha=1.0):
        """A radial fade from colour to transparent (halos, light)."""
        gid = self._id("l")
        self.defs.append(
            '<radialGradient id="%s" cx="0.5" cy="0.5" r="0.5">'
            '<stop offset="0" stop-color="%s" stop-opacity="%g"/>'
            '<stop offset="1" stop-color="%s" stop-opacity="0"/></radialGradient>'
            % (gid, colour, alpha, colour))
        return "url(#%s)" % gid

    # ------------------------------------------------------------ shapes
    def raw(self, text):
        self.body.append(text)

    @staticmethod
    def _style(fill, stroke, sw, extra=""):
        s = 'fill="%s"' % (fill or "none")
        if stroke:
            s += (' stroke="%s" stroke-width="%g" stroke-linejoin="round"'
                  ' stroke-linecap="round"' % (stroke, sw))
        return s + ((" " + extra) if extra else "")

    def path(self, d, fill=None, stroke=OUTLINE, sw=4, extra=""):
        self.body.append('<path d="%s" %s/>' % (d, self._style(fill, stroke, sw, extra)))

    def circle(self, cx, cy, r, fill=None, stroke=OUTLINE, sw=4, extra=""):
        self.body.append('<circle cx="%g" cy="%g" r="%g" %s/>'
                         % (cx, cy, r, self._style(fill, stroke, sw, extra)))

    def ellipse(self, cx, cy, rx, ry, fill=None, stroke=OUTLINE, sw=4, extra=""):
        self.body.append('<ellipse cx="%g" cy="%g" rx="%g" ry="%g" %s/>'
                         % (cx, cy, rx, ry, self._style(fill, stroke, sw, extra)))

    def rect(self, x, y, w, h, r=18, fill=None, stroke=OUTLINE, sw=4, extra=""):
        self.body.append('<rect x="%g" y="%g" width="%g" height="%g" rx="%g" %s/>'
                         % (x, y, w, h, r, self._style(fill, stroke, sw, extra)))

    def shadow_ellipse(self, cx, cy, rx, ry, alpha=0.18):
        self.body.append('<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="#000" opacity="%g"/>'
                         % (cx, cy, rx, ry, alpha))

    def gloss(self, d, width=7, alpha=0.75):
        """A white highlight stroke along the upper left of a shape."""
        self.body.append('<path d="%s" fill="none" stroke="#FFFFFF" stroke-width="%g" '
                         'stroke-linecap="round" opacity="%g"/>' % (d, width, alpha))

    def text(self, x, y, words, size, fill="#FFFFFF", stroke=OUTLINE, sw=None, anchor="middle",
             extra=""):
        sw = size * 0.16 if sw is None else sw
        words = words.replace("&", "&amp;").replace("<", "&lt;")
        self.body.append(
            '<text x="%g" y="%g" font-family="%s" font-weight="bold" font-size="%g" '
            'text-anchor="%s" fill="%s" stroke="%s" stroke-width="%g" stroke-linejoin="round" '
            'paint-order="stroke" %s>%s</text>' % (x, y, FONT, size, anchor, fill, stroke, sw,
                                                  extra, words))

    def group(self, transform, inner):
        """Draw what inner(svg) adds, under an SVG transform."""
        self.body.append('<g transform="%s">' % transform)
        inner(self)
        self.body.append("</g>")

    def star_path(self, cx, cy, r_out, r_in=None, points=5, rot=-90):
        import math
        r_in = r_out * 0.5 if r_in is None else r_in
        pts = []
        for i in range(points * 2):
            r = r_out if i % 2 == 0 else r_in
            a = math.radians(rot + i * 180.0 / points)
            pts.append("%.1f %.1f" % (cx + r * math.cos(a), cy + r * math.sin(a)))
        return "M" + " L".join(pts) + " Z"

    def star(self, cx, cy, r, colour=GOLD, sw=4, points=5):
        self.path(self.star_path(cx, cy, r, r * 0.52, points), fill=self.ball(colour), sw=sw)

    def sparkle(self, cx, cy, r, colour="#FFFFFF", alpha=1.0):
        d = ("M{x} {t} Q{x1} {y1} {r} {y} Q{x1} {y2} {x} {b} Q{x0} {y2} {l} {y} Q{x0} {y1} {x} {t} Z"
             .format(x=cx, y=cy, t=cy - r, b=cy + r, l=cx - r, r=cx + r, x0=cx - r * 0.16,
                     x1=cx + r * 0.16, y1=cy - r * 0.16, y2=cy + r * 0.16))
        self.path(d, fill=colour, stroke=None, extra='opacity="%g"' % alpha)

    def coin(self, cx, cy, r, sw=4):
        self.circle(cx, cy + r * 0.1, r, fill=dark(GOLD, 0.25), sw=sw)
        self.circle(cx, cy, r, fill=self.ball(GOLD), sw=sw)
        self.circle(cx, cy, r * 0.68, fill="none", stroke=dark(GOLD, 0.18), sw=max(2, sw * 0.7))
        self.path(self.star_path(cx, cy + r * 0.04, r * 0.42, r * 0.2), fill=light(GOLD, 0.35),
                  stroke=dark(GOLD, 0.3), sw=max(2, sw * 0.6))
        self.gloss("M%g %g A%g %g 0 0 1 %g %g" % (cx - r * 0.62, cy - r * 0.1, r * 0.62, r * 0.62,
                                                   cx - r * 0.1, cy - r * 0.62), width=r * 0.14)

    def gem(self, cx, cy, r, colour=GEM, sw=4):
        d = "M%g %g L%g %g L%g %g L%g %g L%g %g Z" % (
            cx - r, cy - r * 0.3, cx - r * 0.5, cy - r * 0.8, cx + r * 0.5, cy - r * 0.8,
            cx + r, cy - r * 0.3, cx, cy + r)
        self.path(d, fill=self.ball(colour), sw=sw)
        self.path("M%g %g L%g %g L%g %g" % (cx - r, cy - r * 0.3, cx + r, cy - r * 0.3, cx,
                                           cy + r), stroke=dark(colour, 0.15), sw=max(2, sw * 0.6))
        self.path("M%g %g L%g %g" % (cx - r * 0.5, cy - r * 0.8, cx - r * 0.2, cy - r * 0.3),
                  stroke="#FFFFFF", sw=max(2, sw * 0.7), extra='opacity="0.8"')

    def tile(self, x, y, w, h, colour=CREAM, edge=CREAM_EDGE, r=22):
        """The cream panel: shadow, edge, face and a lighter inner rim."""
        self.rect(x, y + 4, w, h, r, fill="#000", stroke=None, extra='opacity="0.18"')
        self.rect(x, y, w, h, r, fill=edge, sw=4)
        self.rect(x + 7, y + 7, w - 14, h - 14, max(4, r - 6),
                  fill=self.vgrad(light(colour, 0.5), colour), stroke=None)
        self.rect(x + 9, y + 9, w - 18, h - 18, max(3, r - 8), fill="none", stroke="#FFFFFF",
                  sw=4, extra='opacity="0.9"')

    def button_round(self, cx, cy, r, colour=BLUE):
        """A round button like the CommonUI ones: base, face, gloss."""
        self.circle(cx, cy + 4, r, fill="#000", stroke=None, extra='opacity="0.18"')
        self.circle(cx, cy + 4, r, fill=dark(colour, 0.25), sw=4)
        self.circle(cx, cy, r - 3, fill=self.ball(colour), stroke=None)
        self.circle(cx, cy, r, fill="none", sw=4)
        self.gloss("M%g %g A%g %g 0 0 1 %g %g" % (cx - r * 0.68, cy - r * 0.2, r * 0.7, r * 0.7,
                                                   cx - r * 0.15, cy - r * 0.7), width=r * 0.16,
                   alpha=0.7)

    def button_pill(self, x, y, w, h, colour=BLUE):
        r = min(h / 2, 30)
        self.rect(x, y + 6, w, h, r, fill="#000", stroke=None, extra='opacity="0.18"')
        self.rect(x, y + 6, w, h, r, fill=dark(colour, 0.25), sw=4)
        self.rect(x, y, w, h, r, fill=self.ball(colour, 0.3, 0.2, 1.0), sw=4)
        self.gloss("M%g %g L%g %g" % (x + r * 0.9, y + h * 0.26, x + w * 0.45, y + h * 0.26),
                   width=h * 0.13, alpha=0.65)

    def save_view(self, path, x, y, w, h):
        """Save the piece (x, y, w, h) of the picture as a picture of its own (tiles)."""
        full = (self.w, self.h)
        self.w, self.h = w, h
        self.save(path)
        self.w, self.h = full
        with open(path) as f:
            text = f.read()
        text = text.replace('viewBox="0 0 %g %g"' % (w, h), 'viewBox="%g %g %g %g"' % (x, y, w, h), 1)
        with open(path, "w") as f:
            f.write(text)

    def save(self, path):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        text = ('<svg xmlns="http://www.w3.org/2000/svg" width="%g" height="%g" '
                'viewBox="0 0 %g %g">\n' % (self.w, self.h, self.w, self.h))
        if self.defs:
            text += "<defs>" + "".join(self.defs) + "</defs>\n"
        text += "\n".join(self.body) + "\n</svg>\n"
        with open(path, "w") as f:
            f.write(text)


def repo_path(*parts):
    """A path inside the repository, from this script's folder."""
    here = os.path.dirname(os.path.abspath(__file__))
    return os.path.join(here, "..", "..", *parts)
