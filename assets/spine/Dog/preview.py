"""Quick look at the puppy: lays parts out at their setup places in one SVG.

python3 preview.py OUT.svg part part ...   (no parts: the plain standing dog)
"""
import sys

sys.dont_write_bytecode = True

import dogart

STANDING = ["shadow", "tail", "leg_l", "leg_r", "foot_l", "foot_r", "body", "belly", "arm_l", "arm_r",
            "head", "eye_open_l", "eye_open_r", "muzzle", "mouth_smile", "nose", "ear_l", "ear_r"]


def compose(names, width=420, height=440, base=40, extra=None):
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}">',
           f'<rect width="{width}" height="{height}" fill="#FFE3EF"/>']
    parts = dict(dogart.PARTS)
    if extra:
        parts.update(extra)
    for n in names:
        p = parts[n]
        x = width / 2 + p["cx"] - p["w"] / 2
        y = height - base - p["cy"] - p["h"] / 2
        out.append(f'<g transform="rotate({-p.get("rot", 0)} {x + p["w"]/2} {y + p["h"]/2})">'
                   f'<svg x="{x}" y="{y}" width="{p["w"]}" height="{p["h"]}" overflow="visible">'
                   f'{p["body"](n)}</svg></g>')
    out.append("</svg>")
    return "\n".join(out)


if __name__ == "__main__":
    names = sys.argv[2:] or STANDING
    with open(sys.argv[1], "w") as f:
        f.write(compose(names))
