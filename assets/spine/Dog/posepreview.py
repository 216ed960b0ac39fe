"""Draws frames of the rig's acts as SVG, to look at them without the game.

python3 posepreview.py DOG.json OUTDIR [act ...]  writes OUTDIR/ACT_N.svg,
four frames per act spread over its length.
"""
import json
import math
import os
import sys

sys.dont_write_bytecode = True

import dogart

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "sheets", "SpineSkin"))
import skins  # noqa: E402


def mat(a, b):
    return (a[0]*b[0] + a[2]*b[1], a[1]*b[0] + a[3]*b[1], a[0]*b[2] + a[2]*b[3], a[1]*b[2] + a[3]*b[3],
            a[0]*b[4] + a[2]*b[5] + a[4], a[1]*b[4] + a[3]*b[5] + a[5])


def local(x, y, r, sx, sy):
    c, s = math.cos(math.radians(r)), math.sin(math.radians(r))
    return (c*sx, s*sx, -s*sy, c*sy, x, y)


def sample(keys, t, fields):
    if not keys:
        return None
    keys = [dict(k, time=k.get("time", 0)) for k in keys]
    for k in keys:
        if "angle" not in k and "value" in k:
            k["angle"] = k["value"]
    if t <= keys[0]["time"]:
        k = keys[0]
        return [k.get(f, None) for f in fields]
    for a, b in zip(keys, keys[1:]):
        if a["time"] <= t <= b["time"]:
            if fields == ["name"] or fields == ["color"] or a.get("curve") == "stepped":
                return [a.get(f) for f in fields]
            u = (t - a["time"]) / max(1e-6, b["time"] - a["time"])
            if isinstance(a.get("curve"), (list, float, int)):
                u = u * u * (3 - 2 * u)
            return [a[f] + (b[f] - a[f]) * u for f in fields]
    k = keys[-1]
    return [k.get(f) for f in fields]


def pose(data, anim, t, dressed=None):
    A = dict({"bones": {}, "slots": {}}, **data["animations"].get(anim, {}))
    world = {}
    for b in data["bones"]:
        tl = A["bones"].get(b["name"], {})
        r = b.get("rotation", 0)
        x, y = b.get("x", 0), b.get("y", 0)
        sx, sy = 1, 1
        v = sample(tl.get("rotate"), t, ["angle"])
        if v:
            r += v[0]
        v = sample(tl.get("translate"), t, ["x", "y"])
        if v:
            x += v[0]; y += v[1]
        v = sample(tl.get("scale"), t, ["x", "y"])
        if v:
            sx, sy = v
        m = local(x, y, r, sx, sy)
        if "parent" in b:
            m = mat(world[b["parent"]], m)
        world[b["name"]] = m
    out = []
    all_skins = data["skins"]
    skin = all_skins["default"] if isinstance(all_skins, dict) else \
        [s for s in all_skins if s["name"] == "default"][0]["attachments"]
    for s in data["slots"]:
        name = s.get("attachment")
        tl = A["slots"].get(s["name"], {})
        v = sample(tl.get("attachment"), t, ["name"])
        if v:
            name = v[0]
        if dressed and s["name"] in dressed:
            name = dressed[s["name"]]
        if not name:
            continue
        color = "ffffffff"
        v = sample(tl.get("color"), t, ["color"])
        if v:
            color = v[0]
        e = skin[s["name"]].get(name) or list(skin[s["name"]].values())[0]
        region = e.get("name", name)
        if region in dogart.PARTS:
            body = dogart.PARTS[region]["body"]
        else:
            body = skins.SKINS[region][1]
        m = mat(world[s["bone"]], local(e.get("x", 0), e.get("y", 0), e.get("rotation", 0), 1, 1))
        m = mat(m, (1, 0, 0, -1, -e["width"] / 2, e["height"] / 2))
        out.append((region, m, color, e["width"], e["height"], body))
    return out


def svg(data, anim, t, w=420, h=460, base=50, dressed=None):
    o = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}"><rect width="{w}" height="{h}" fill="#FFE3EF"/>',
         f'<g transform="translate({w/2} {h-base}) scale(1 -1)">']
    for i, (region, m, color, pw, ph, body) in enumerate(pose(data, anim, t, dressed)):
        r, g, b, a = (int(color[k:k+2], 16) / 255 for k in (0, 2, 4, 6))
        flt = ""
        if (r, g, b) != (1, 1, 1):
            o.append(f'<filter id="f{i}"><feColorMatrix type="matrix" values="{r} 0 0 0 0 0 {g} 0 0 0 0 0 {b} 0 0 0 0 0 1 0"/></filter>')
            flt = f' filter="url(#f{i})"'
        o.append(f'<g transform="matrix({" ".join(f"{v:.4f}" for v in m)})" opacity="{a:.3f}"{flt}>'
                 f'<svg width="{pw}" height="{ph}" overflow="visible">{body(region + str(i))}</svg></g>')
    o.append("</g></svg>")
    return "\n".join(o)


CLEAN = {m: None for m in ["ci_01", "ci_02", "ci_03", "ci_04", "shangba_01", "shangba_02", "shangba_03",
                            "shangba_04", "shangkou_01", "shangkou_02", "shangkou_03", "wugou_01", "wugou_02",
                            "wugou_03", "wugou_04", "wugou_05"]}

if __name__ == "__main__":
    data = json.load(open(sys.argv[1]))
    outdir = sys.argv[2]
    names = sys.argv[3:] or list(data["animations"])
    for n in names:
        keys = [k.get("time", 0) for bs in data["animations"][n].get("bones", {}).values() for ks in bs.values()
                for k in ks]
        dur = max(keys)
        for i in range(4):
            with open(os.path.join(outdir, f"{n}_{i}.svg"), "w") as f:
                f.write(svg(data, n, dur * (i + 0.5) / 4, dressed=CLEAN))
