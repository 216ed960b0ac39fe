"""Write skeleton JSON from a readable rig description.

A rig file is a small Python script:

    from skeleton_rig import Rig

    rig = Rig("Sample")
    rig.bone("root")
    rig.bone("body", parent="root", at=(0, 60), length=80)
    rig.slot("body", bone="body", part="body", at=(0, 90))
    rig.pose("crouch", body=dict(sy=0.85, sx=1.1))
    jump = rig.animation("jump")
    jump.key(0, "rest")
    jump.key(0.2, "crouch", ease="out")
    jump.key(0.6, "rest", ease="back_out")

and `python3 tools/skeleton/make_skeleton.py RIG.py OUT.json` writes the JSON.
Everything is in character space (design units, origin at the feet, y up, angles
counter-clockwise) unless a name says otherwise. docs/skeleton-authoring.md has
the whole format.
"""

import json
import math
import os
import re

# Named eases: the motion arriving at a key. Each is a cubic bezier from (0, 0)
# to (1, 1) given by its two inner handles (x1, y1, x2, y2).
EASES = {
    "linear": None,
    "stepped": "stepped",
    "in": (0.42, 0.0, 1.0, 1.0),
    "out": (0.0, 0.0, 0.58, 1.0),
    "inout": (0.42, 0.0, 0.58, 1.0),
    "soft": (0.37, 0.0, 0.63, 1.0),        # gentle sine-like in-out, for breathing
    "back_out": (0.34, 1.56, 0.64, 1.0),   # overshoots, then settles
    "back_in": (0.36, 0.0, 0.66, -0.56),   # winds up first
    "snap": (0.1, 0.9, 0.2, 1.0),          # almost all of the change at once
}

# Bone channels a pose may set, and their neutral (setup) values.
CHANNELS = {
    "rotate": 0.0,  # degrees added to the setup rotation
    "x": 0.0,       # added to the setup position, in the parent's axes
    "y": 0.0,
    "sx": 1.0,      # multiplies the setup scale
    "sy": 1.0,
    "shx": 0.0,     # shear, degrees
    "shy": 0.0,
}

_BLENDS = ("normal", "additive", "multiply", "screen")

# The file layouts the tool writes, by exporter version (the header's "spine" value).
VERSIONS = {"3.5": "3.5.51", "3.7": "3.7.94", "3.8": "3.8.99", "4.0": "4.0.64",
            "4.1": "4.1.24", "4.2": "4.2.22"}


def _cross(o, a, b):
    return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0])


def _ear_cut(points):
    """Triangles (index triples) of a simple polygon, by cutting off ears."""
    n = len(points)
    if n < 3:
        return []
    area = sum(points[i - 1][0] * points[i][1] - points[i][0] * points[i - 1][1] for i in range(n))
    left = list(range(n)) if area > 0 else list(reversed(range(n)))
    tris = []
    guard = n * n + 8
    while len(left) > 3 and guard > 0:
        guard -= 1
        for i in range(len(left)):
            a, b, c = left[i - 1], left[i], left[(i + 1) % len(left)]
            if _cross(points[a], points[b], points[c]) <= 1e-9:
                continue
            if any(_cross(points[a], points[b], points[q]) > 0 and
                   _cross(points[b], points[c], points[q]) > 0 and
                   _cross(points[c], points[a], points[q]) > 0
                   for q in left if q not in (a, b, c)):
                continue
            tris.append((a, b, c))
            del left[i]
            break
        else:
            raise RigError("a mesh outline crosses itself; give its triangles")
    tris.append(tuple(left))
    return tris


def _cubic_length(c, pieces=64):
    def at(t):
        u = 1 - t
        return tuple(u * u * u * c[0][k] + 3 * u * u * t * c[1][k] + 3 * u * t * t * c[2][k] +
                     t * t * t * c[3][k] for k in (0, 1))
    total, prev = 0.0, at(0)
    for i in range(1, pieces + 1):
        p = at(i / pieces)
        total += math.hypot(p[0] - prev[0], p[1] - prev[1])
        prev = p
    return total

# Where part pictures are looked up when a Rig is made without parts_dir
# (make_skeleton.py sets it to the rig's "parts" folder).
DEFAULT_PARTS_DIR = None
# The file layout written when a Rig does not name one (make_skeleton.py --version).
DEFAULT_VERSION = None


class RigError(Exception):
    pass


def _ease(ease):
    if ease is None:
        return None
    if isinstance(ease, str):
        if ease not in EASES:
            raise RigError("unknown ease %r (known: %s)" % (ease, ", ".join(sorted(EASES))))
        return EASES[ease]
    if isinstance(ease, (tuple, list)) and len(ease) == 4:
        return tuple(float(v) for v in ease)
    raise RigError("an ease is a name or four numbers, not %r" % (ease,))


def _curve_fields(curve):
    """The key fields for an ease leaving a key (the file puts the curve on the earlier key)."""
    if curve is None:
        return {}
    if curve == "stepped":
        return {"curve": "stepped"}
    x1, y1, x2, y2 = curve
    out = {"curve": round(x1, 4)}
    if y1 != 0:
        out["c2"] = round(y1, 4)
    if x2 != 1:
        out["c3"] = round(x2, 4)
    if y2 != 1:
        out["c4"] = round(y2, 4)
    return out


def _colour(value):
    if isinstance(value, str):
        text = value.lstrip("#")
        if re.fullmatch(r"[0-9a-fA-F]{6}", text):
            text += "ff"
        if not re.fullmatch(r"[0-9a-fA-F]{8}", text):
            raise RigError("a colour is RRGGBB or RRGGBBAA, not %r" % value)
        return text.lower()
    if isinstance(value, (tuple, list)) and len(value) in (3, 4):
        vals = list(value) + ([1.0] if len(value) == 3 else [])
        return "".join("%02x" % max(0, min(255, int(round(v * 255)))) for v in vals)
    raise RigError("a colour is RRGGBB, RRGGBBAA or 3-4 numbers 0..1, not %r" % (value,))


def _num(v):
    v = float(v)
    if v == int(v) and abs(v) < 1e9:
        return int(v)
    return round(v, 4)


class _Affine:
    """x' = a x + c y + tx, y' = b x + d y + ty (character space, y up)."""

    def __init__(self, a=1.0, b=0.0, c=0.0, d=1.0, tx=0.0, ty=0.0):
        self.a, self.b, self.c, self.d, self.tx, self.ty = a, b, c, d, tx, ty

    @staticmethod
    def bone(x, y, rotation, sx, sy):
        r = math.radians(rotation)
        return _Affine(math.cos(r) * sx, math.sin(r) * sx, -math.sin(r) * sy, math.cos(r) * sy, x, y)

    def __mul__(self, o):
        return _Affine(self.a * o.a + self.c * o.b, self.b * o.a + self.d * o.b,
                       self.a * o.c + self.c * o.d, self.b * o.c + self.d * o.d,
                       self.a * o.tx + self.c * o.ty + self.tx,
                       self.b * o.tx + self.d * o.ty + self.ty)

    def inverse_apply(self, x, y):
        det = self.a * self.d - self.b * self.c
        if det == 0:
            raise RigError("a bone with zero scale cannot hold anything")
        x, y = x - self.tx, y - self.ty
        return ((self.d * x - self.c * y) / det, (-self.b * x + self.a * y) / det)

    def rotation(self):
        return math.degrees(math.atan2(self.b, self.a))


def svg_size(path):
    """The width and height an SVG declares (design units), or None."""
    try:
        with open(path, encoding="utf-8") as f:
            head = f.read(4096)
    except OSError:
        return None
    tag = re.search(r"<svg\b[^>]*>", head, re.S)
    if not tag:
        return None
    sizes = []
    for attr in ("width", "height"):
        m = re.search(r'\b%s\s*=\s*"([0-9.]+)(px)?"' % attr, tag.group(0))
        if not m:
            return None
        sizes.append(float(m.group(1)))
    return tuple(sizes)


class Animation:
    def __init__(self, rig, name, loop, duration):
        self.rig, self.name, self.loop, self.duration = rig, name, loop, duration
        self.pose_keys = []    # (time, {bone: {channel: value}}, ease)
        self.slot_keys = {}    # slot -> {"attachment": [(t, name)], "color": [(t, rgba, ease)]}
        self.events = []       # (time, name, overrides)
        self.orders = []       # (time, [slot names back to front] or None)
        self.deforms = {}      # (skin, slot, attachment) -> [(time, offsets, ease)]
        self.constraint_keys = {}  # (kind, name[, what]) -> [(time, values, ease)]

    # --- bones ---
    def key(self, time, pose="rest", ease=None, only=None, **bones):
        """Every bone this animation moves takes the pose at `time`; bones the pose does
        not name go back to rest. Keyword arguments adjust single bones on top of it:
        key(0.4, "crouch", head=dict(rotate=8)). `ease` shapes the motion into this key.
        With `only=[bones]` the key is for those bones alone, and they then follow only
        such keys in this animation (a tail wagging at its own pace)."""
        if only is not None:
            only = tuple([only] if isinstance(only, str) else only)
            for b in only:
                if b not in self.rig.bones:
                    raise RigError("animation %s: unknown bone %r" % (self.name, b))
        self.pose_keys.append((float(time), self.rig._resolve_pose(pose, bones), _ease(ease), only))
        return self

    # --- slots ---
    def show(self, time, slot, attachment):
        """From `time` the slot shows `attachment` (a name given to rig.slot/attachment)."""
        self.rig._check_attachment(slot, attachment)
        self._slot(slot)["attachment"].append((float(time), attachment))
        return self

    def hide(self, time, slot):
        self._slot(slot)["attachment"].append((float(time), None))
        return self

    def color(self, time, slot, colour, ease=None):
        """The slot's tint at `time`: RRGGBB[AA] or 3-4 numbers 0..1; eased into."""
        self._slot(slot)["color"].append((float(time), _colour(colour), _ease(ease)))
        return self

    def alpha(self, time, slot, alpha, ease=None):
        base = self.rig.slots[self._slot_name(slot)]["color"][:6]
        return self.color(time, slot, base + "%02x" % max(0, min(255, int(round(alpha * 255)))), ease)

    def dark(self, time, slot, light, dark, ease=None):
        """Two-colour tint at `time`: the light colour (RRGGBB[AA]) and the dark one (RRGGBB)."""
        self._slot(slot).setdefault("dark", []).append(
            (float(time), _colour(light), _colour(dark)[:6], _ease(ease)))
        return self

    def deform(self, time, slot, attachment, offsets=None, ease=None):
        """A mesh shape at `time`: per point (per influence for weighted meshes) its (dx, dy)
        away from the setup shape, in bone space; None is the setup shape."""
        entry = self.rig._find_entry(slot, attachment)
        if not entry or entry.get("kind") not in ("mesh", "clipping", "path", "boundingbox"):
            raise RigError("animation %s: slot %s has no mesh %r" % (self.name, slot, attachment))
        skin = next((k for k, v in self.rig.skin_sets.items() if attachment in v.get(slot, {})),
                    "default") if attachment not in self.rig.attachments[slot] else "default"
        self.deforms.setdefault((skin, slot, attachment), []).append(
            (float(time), None if offsets is None else [tuple(map(float, o)) for o in offsets],
             _ease(ease)))
        return self

    def ik(self, time, name, mix=1.0, softness=0.0, bend=None, compress=None, stretch=None,
           ease=None):
        """IK settings at `time` (bend, compress and stretch hold until the next key)."""
        c = self.rig._find_constraint("ik", name)
        self.constraint_keys.setdefault(("ik", name), []).append(
            (float(time), dict(mix=mix, softness=softness,
                               bend=c.get("bendPositive", True) if bend is None else bend > 0,
                               compress=c.get("compress", False) if compress is None else compress,
                               stretch=c.get("stretch", False) if stretch is None else stretch),
             _ease(ease)))
        return self

    def transform(self, time, name, ease=None, **mixes):
        """Transform constraint mixes at `time`: rotate=, x=, y=, sx=, sy=, shy= (default 1)."""
        self.rig._find_constraint("transform", name)
        self.constraint_keys.setdefault(("transform", name), []).append(
            (float(time), {k: float(mixes.get(k, 1.0)) for k in ("rotate", "x", "y", "sx", "sy", "shy")},
             _ease(ease)))
        return self

    def path(self, time, name, position=None, spacing=None, mix=None, ease=None):
        """Path constraint keys at `time`: its position, spacing, or mixes dict(rotate=, x=, y=)."""
        self.rig._find_constraint("path", name)
        for what, value in (("position", position), ("spacing", spacing), ("mix", mix)):
            if value is None:
                continue
            if what == "mix":
                value = {k: float(value.get(k, 1.0)) for k in ("rotate", "x", "y")}
            self.constraint_keys.setdefault(("path", name, what), []).append(
                (float(time), value, _ease(ease)))
        return self

    # --- the rest ---
    def event(self, time, name, **values):
        if name not in self.rig.events:
            raise RigError("animation %s: event %r is not declared with rig.event" % (self.name, name))
        self.events.append((float(time), name, values))
        return self

    def draw_order(self, time, order=None):
        """From `time` the slots draw back to front as listed (all of them); None = as set up."""
        if order is not None:
            order = list(order)
            if sorted(order) != sorted(self.rig.slots):
                raise RigError("animation %s: a draw order lists every slot once" % self.name)
        self.orders.append((float(time), order))
        return self

    def _slot_name(self, slot):
        if slot not in self.rig.slots:
            raise RigError("animation %s: unknown slot %r" % (self.name, slot))
        return slot

    def _slot(self, slot):
        return self.slot_keys.setdefault(self._slot_name(slot), {"attachment": [], "color": []})

    def _more_json(self, out):
        """Two-colour, deform and constraint keys (3.8 layout, 4.x mix names)."""
        def keyed(entries, fields):
            entries = sorted(entries, key=lambda e: e[0])
            keys = []
            for i, (t, value, _) in enumerate(entries):
                k = {"time": _num(t)} if t else {}
                k.update(fields(value))
                if i + 1 < len(entries):
                    k.update(_curve_fields(entries[i + 1][2]))
                keys.append(k)
            return keys
        for slot, keys in self.slot_keys.items():
            if keys.get("dark"):
                entries = [(t, (l, d), e) for t, l, d, e in keys["dark"]]
                out.setdefault("slots", {}).setdefault(slot, {})["twoColor"] = keyed(
                    entries, lambda v: {"light": v[0], "dark": v[1]})
        for (skin, slot, att), entries in self.deforms.items():
            def fields(offsets, slot=slot, att=att):
                if offsets is None:
                    return {}
                flat = [_num(v) for o in offsets for v in o]
                first = 0
                while first < len(flat) and flat[first] == 0:
                    first += 1
                last = len(flat)
                while last > first and flat[last - 1] == 0:
                    last -= 1
                if first == last:
                    return {}
                return ({"offset": first} if first else {}) | {"vertices": flat[first:last]}
            out.setdefault("deform", {}).setdefault(skin, {}).setdefault(slot, {})[att] = keyed(
                entries, fields)
        for key, entries in self.constraint_keys.items():
            kind, name = key[0], key[1]
            if kind == "ik":
                def fields(v):
                    f = {}
                    if v["mix"] != 1:
                        f["mix"] = _num(v["mix"])
                    if v["softness"]:
                        f["softness"] = _num(v["softness"])
                    if not v["bend"]:
                        f["bendPositive"] = False
                    for k in ("compress", "stretch"):
                        if v[k]:
                            f[k] = True
                    return f
                out.setdefault("ik", {})[name] = keyed(entries, fields)
            elif kind == "transform":
                names = dict(rotate="mixRotate", x="mixX", y="mixY", sx="mixScaleX",
                             sy="mixScaleY", shy="mixShearY")
                out.setdefault("transform", {})[name] = keyed(
                    entries, lambda v: {names[k]: _num(x) for k, x in v.items()})
            else:
                what = key[2]
                if what == "mix":
                    f = lambda v: {"mixRotate": _num(v["rotate"]), "mixX": _num(v["x"]),  # noqa: E731
                                   "mixY": _num(v["y"])}
                else:
                    f = lambda v, what=what: {what: _num(v)}  # noqa: E731
                out.setdefault("path", {}).setdefault(name, {})[what] = keyed(entries, f)

    # --- writing ---
    def _end(self):
        times = [k[0] for k in self.pose_keys] + [e[0] for e in self.events] + [o[0] for o in self.orders]
        for keys in self.slot_keys.values():
            times += [k[0] for k in keys["attachment"]] + [k[0] for k in keys["color"]]
            times += [k[0] for k in keys.get("dark", [])]
        for entries in list(self.deforms.values()) + list(self.constraint_keys.values()):
            times += [k[0] for k in entries]
        end = max(times) if times else 0.0
        if self.duration is not None:
            if self.duration + 1e-9 < end:
                raise RigError("animation %s: keys after its duration %.3f" % (self.name, self.duration))
            end = self.duration
        return end

    def to_json(self, warn):
        out = {}
        end = self._end()
        keys = sorted(self.pose_keys, key=lambda k: k[0])
        # Bones named by `only=` keys follow those keys alone; the rest follow the full keys.
        own = {b for k in keys if k[3] for b in k[3]}
        bones = {}
        groups = [("rotate", ("rotate",)), ("translate", ("x", "y")),
                  ("scale", ("sx", "sy")), ("shear", ("shx", "shy"))]
        for bone in self.rig.bone_order:
            track = [k for k in keys if (k[3] is None and bone not in own) or (k[3] and bone in k[3])]
            if not track:
                continue
            if self.loop:
                if track[0][0] != 0:
                    raise RigError("animation %s loops, so the first key of bone %s must be at time 0"
                                   % (self.name, bone))
                if track[-1][0] < end - 1e-9:
                    # Close the loop: back to the first pose at the end.
                    track.append((end, track[0][1], track[0][2] or _ease("soft"), track[0][3]))
            chans = {ch for k in track for ch, v in k[1].get(bone, {}).items() if v != CHANNELS[ch]}
            if not chans:
                continue
            timelines = {}
            for tl, names in groups:
                if not chans.intersection(names):
                    continue
                entries = []
                for i, (t, pose, _, _) in enumerate(track):
                    vals = pose.get(bone, {})
                    entry = {"time": _num(t)} if t else {}
                    if tl == "rotate":
                        entry["angle"] = _num(vals.get("rotate", 0.0))
                    else:
                        a, b = names
                        entry["x"] = _num(vals.get(a, CHANNELS[a]))
                        entry["y"] = _num(vals.get(b, CHANNELS[b]))
                    if i + 1 < len(track):
                        entry.update(_curve_fields(track[i + 1][2]))
                    entries.append(entry)
                if tl == "rotate":
                    for prev, nxt in zip(entries, entries[1:]):
                        if abs(nxt["angle"] - prev["angle"]) > 180:
                            warn("animation %s: bone %s turns more than 180 degrees between two keys; "
                                 "it will go the short way round (add a key in between)" % (self.name, bone))
                timelines[tl] = entries
            bones[bone] = timelines
        if bones:
            out["bones"] = bones
        slots = {}
        for slot in self.rig.slot_order:
            if slot not in self.slot_keys:
                continue
            k = self.slot_keys[slot]
            tl = {}
            if k["attachment"]:
                tl["attachment"] = [dict(({"time": _num(t)} if t else {}), name=n)
                                    for t, n in sorted(k["attachment"], key=lambda e: e[0])]
            if k["color"]:
                ck = sorted(k["color"], key=lambda e: e[0])
                if self.loop and ck[0][0] == 0 and ck[-1][0] < end - 1e-9:
                    ck.append((end, ck[0][1], ck[0][2] or _ease("soft")))
                entries = []
                for i, (t, c, _) in enumerate(ck):
                    e = dict(({"time": _num(t)} if t else {}), color=c)
                    if i + 1 < len(ck):
                        e.update(_curve_fields(ck[i + 1][2]))
                    entries.append(e)
                tl["color"] = entries
            slots[slot] = tl
        if slots:
            out["slots"] = slots
        if self.orders:
            order_keys = []
            for t, order in sorted(self.orders, key=lambda e: e[0]):
                entry = {"time": _num(t)} if t else {}
                if order is not None:
                    setup = self.rig.slot_order
                    entry["offsets"] = [{"slot": s, "offset": order.index(s) - i}
                                        for i, s in enumerate(setup) if order.index(s) != i]
                order_keys.append(entry)
            out["drawOrder"] = order_keys
        if self.events:
            evs = []
            for t, name, values in sorted(self.events, key=lambda e: e[0]):
                e = dict(({"time": _num(t)} if t else {}), name=name)
                for field in ("int", "float", "string"):
                    if field in values:
                        e[field] = values[field]
                evs.append(e)
            out["events"] = evs
        self._more_json(out)
        if end > 0 and not self._has_key_at(end, out):
            self._hold_until(end, out)
        return out

    @staticmethod
    def _has_key_at(end, out):
        def last_times():
            for bone_tl in out.get("bones", {}).values():
                for entries in bone_tl.values():
                    yield entries[-1].get("time", 0)
            for slot_tl in out.get("slots", {}).values():
                for entries in slot_tl.values():
                    yield entries[-1].get("time", 0)
            for entries in list(out.get("ik", {}).values()) + list(out.get("transform", {}).values()):
                yield entries[-1].get("time", 0)
            for field in ("drawOrder", "events"):
                if out.get(field):
                    yield out[field][-1].get("time", 0)
        return any(abs(t - end) < 1e-6 for t in last_times())

    @staticmethod
    def _hold_until(end, out):
        """Nothing is keyed at the end: repeat a last key there so the length is right."""
        for group in ("bones", "slots"):
            for timelines in out.get(group, {}).values():
                for entries in timelines.values():
                    last = {k: v for k, v in entries[-1].items() if k not in ("curve", "c2", "c3", "c4")}
                    last["time"] = _num(end)
                    entries.append(last)
                    return
        orders = out.setdefault("drawOrder", [])
        last = dict(orders[-1]) if orders else {}
        last["time"] = _num(end)
        orders.append(last)


class Rig:
    def __init__(self, name, parts_dir=None, images="./parts/", version=None):
        version = version or DEFAULT_VERSION or "3.8"
        if version not in VERSIONS:
            raise RigError("version is one of %s, not %r" % (", ".join(VERSIONS), version))
        self.version = version
        self.name = name
        self.parts_dir = parts_dir if parts_dir is not None else DEFAULT_PARTS_DIR
        self.images = images
        self.bones = {}
        self.bone_order = []
        self.slots = {}
        self.slot_order = []
        self.attachments = {}   # slot -> {name: placement}
        self.events = {}
        self.poses = {"rest": {}}
        self.animations = {}
        self.warnings = []
        self.skin_sets = {}     # other skins: name -> {slot: {attachment: entry}}
        self.skin_parts = {}    # skin -> {"bones": [], "ik": [], "transform": [], "path": []}
        self.constraints = {"ik": [], "transform": [], "path": []}

    # --- bones ---
    def bone(self, name, parent=None, at=None, x=0.0, y=0.0, rotate=0.0, length=0.0,
             sx=1.0, sy=1.0, inherit="normal", skin=False):
        """A bone. `at` is its origin in character space; or give x, y in its parent's
        axes. Parents come before their children."""
        if name in self.bones:
            raise RigError("bone %r twice" % name)
        if parent is None and self.bones:
            raise RigError("bone %r needs a parent (only the first bone is the root)" % name)
        if parent is not None and parent not in self.bones:
            raise RigError("bone %r: parent %r is not defined yet" % (name, parent))
        if at is not None:
            if parent is None:
                x, y = at
            else:
                x, y = self._world(parent).inverse_apply(*at)
        self.bones[name] = dict(parent=parent, x=float(x), y=float(y), rotate=float(rotate),
                                length=float(length), sx=float(sx), sy=float(sy), inherit=inherit,
                                skin=bool(skin))
        self.bone_order.append(name)
        return name

    def _world(self, bone):
        b = self.bones[bone]
        local = _Affine.bone(b["x"], b["y"], b["rotate"], b["sx"], b["sy"])
        return self._world(b["parent"]) * local if b["parent"] else local

    def bone_origin(self, bone):
        w = self._world(bone)
        return (w.tx, w.ty)

    # --- slots and pictures ---
    def slot(self, name, bone, part=None, at=None, offset=None, rotate=0.0, sx=1.0, sy=1.0,
             color="ffffffff", blend="normal", hidden=False, size=None, dark=None):
        """A slot on `bone`; slots draw in the order they are made, back to front. With
        `part` it gets an attachment of that name showing parts/PART.svg, centred at `at`
        (character space) or `offset` (bone space), shown at rest unless hidden."""
        if name in self.slots:
            raise RigError("slot %r twice" % name)
        if bone not in self.bones:
            raise RigError("slot %r: unknown bone %r" % (name, bone))
        if blend not in _BLENDS:
            raise RigError("slot %r: blend is one of %s" % (name, ", ".join(_BLENDS)))
        self.slots[name] = dict(bone=bone, color=_colour(color), blend=blend, attachment=None,
                                dark=_colour(dark)[:6] if dark is not None else None)
        self.slot_order.append(name)
        self.attachments[name] = {}
        if part is not None:
            self.attachment(name, part, part=part, at=at, offset=offset, rotate=rotate,
                            sx=sx, sy=sy, size=size)
            if not hidden:
                self.slots[name]["attachment"] = part
        return name

    def attachment(self, slot, name, part=None, at=None, offset=None, rotate=0.0, sx=1.0,
                   sy=1.0, size=None, color=None, skin=None):
        """Another picture the slot can show (animations switch with show/hide); with
        `skin` it belongs to that skin instead of the default one."""
        if slot not in self.slots:
            raise RigError("attachment %r: unknown slot %r" % (name, slot))
        part = part or name
        bone = self.slots[slot]["bone"]
        world = self._world(bone)
        if at is not None:
            ox, oy = world.inverse_apply(*at)
        elif offset is not None:
            ox, oy = offset
        else:
            ox, oy = world.inverse_apply(*self.bone_origin(bone))
        turn = float(rotate) - (world.rotation() if at is not None else 0.0)
        if size is None and self.parts_dir:
            size = svg_size(os.path.join(self.parts_dir, part + ".svg"))
            if size is None:
                self.warnings.append("part %s.svg not found (or has no width/height) in %s"
                                     % (part, self.parts_dir))
        self._skin_map(skin, slot)[name] = dict(part=part, x=ox, y=oy, rotate=turn, sx=float(sx),
                                                sy=float(sy), size=size,
                                                color=_colour(color) if color else None)
        return name

    def _skin_map(self, skin, slot):
        if skin is None or skin == "default":
            return self.attachments[slot]
        return self.skin_sets.setdefault(skin, {}).setdefault(slot, {})

    def _find_entry(self, slot, name, skin=None):
        entry = self._skin_map(skin, slot).get(name)
        if entry is None and skin is None:
            for other in self.skin_sets.values():
                entry = other.get(slot, {}).get(name) or entry
        return entry

    def _check_attachment(self, slot, name):
        if slot not in self.slots:
            raise RigError("unknown slot %r" % slot)
        if self._find_entry(slot, name) is None:
            raise RigError("slot %r has no attachment %r" % (slot, name))

    # --- meshes and the other attachment kinds ---
    def _place_points(self, slot, points, weights, local):
        """Vertices for the file: bone-space pairs, or the weighted list."""
        bone = self.slots[slot]["bone"]
        if weights is None:
            out = []
            for p in points:
                x, y = p if local else self._world(bone).inverse_apply(*p)
                out += [_num(x), _num(y)]
            return out
        if len(weights) != len(points):
            raise RigError("slot %s: one weight map per point" % slot)
        out = []
        for p, w in zip(points, weights):
            if not w:
                raise RigError("slot %s: a weighted point needs at least one bone" % slot)
            total = float(sum(w.values()))
            if total <= 0:
                raise RigError("slot %s: weights must add up to more than 0" % slot)
            out.append(len(w))
            for b, weight in w.items():
                if b not in self.bones:
                    raise RigError("slot %s: weight on unknown bone %r" % (slot, b))
                x, y = self._world(b).inverse_apply(*p)
                out += [self.bone_order.index(b), _num(x), _num(y), _num(weight / total)]
        return out

    def mesh(self, slot, name, part=None, points=(), uvs=None, triangles=None, hull=None,
             weights=None, at=None, size=None, local=False, color=None, skin=None, show=False):
        """A mesh showing parts/PART.svg. `points` are in character space (bone space with
        local=True). Without `uvs` the picture is the box of `size` centred at `at`
        (character space), and each point takes the picture where it lies. `triangles`
        default to an ear cut of the outline; `hull` is how many points, first in the list,
        make the outline (all of them by default). `weights`: per point {bone: weight}."""
        if slot not in self.slots:
            raise RigError("mesh %r: unknown slot %r" % (name, slot))
        part = part or name
        points = [tuple(map(float, p)) for p in points]
        if len(points) < 3:
            raise RigError("mesh %r needs at least three points" % name)
        if size is None and self.parts_dir:
            size = svg_size(os.path.join(self.parts_dir, part + ".svg"))
        if uvs is None:
            if size is None or at is None:
                raise RigError("mesh %r: give uvs, or the picture's `at` and `size`" % name)
            w, h = size
            uvs = [((x - (at[0] - w / 2)) / w, ((at[1] + h / 2) - y) / h) for x, y in points]
        if len(uvs) != len(points):
            raise RigError("mesh %r: one uv per point" % name)
        hull = len(points) if hull is None else int(hull)
        if triangles is None:
            triangles = _ear_cut(points[:hull])
        tris = [int(i) for t in triangles for i in t]
        if any(i < 0 or i >= len(points) for i in tris):
            raise RigError("mesh %r: a triangle names a missing point" % name)
        entry = {"type": "mesh"}
        if part != name:
            entry["path"] = part
        entry["uvs"] = [_num(v) for uv in uvs for v in uv]
        entry["triangles"] = tris
        entry["vertices"] = self._place_points(slot, points, weights, local)
        entry["hull"] = hull
        if size:
            entry["width"], entry["height"] = _num(size[0]), _num(size[1])
        if color:
            entry["color"] = _colour(color)
        self._skin_map(skin, slot)[name] = {"kind": "mesh", "json": entry, "points": len(points),
                                            "weighted": weights is not None}
        if show:
            self.slots[slot]["attachment"] = name
        return name

    def grid_mesh(self, slot, name, part=None, at=(0, 0), size=None, cols=2, rows=2,
                  weights=None, skin=None, show=False):
        """A mesh covering the picture with a cols x rows grid. `weights` is a function
        (x, y) -> {bone: weight} in character space, or None for the slot's bone."""
        part = part or name
        if size is None and self.parts_dir:
            size = svg_size(os.path.join(self.parts_dir, part + ".svg"))
        if size is None:
            raise RigError("grid mesh %r needs the picture's size" % name)
        w, h = size
        left, top = at[0] - w / 2, at[1] + h / 2
        points, uvs = [], []
        for r in range(rows + 1):
            for c in range(cols + 1):
                points.append((left + w * c / cols, top - h * r / rows))
                uvs.append((c / cols, r / rows))
        tris = []
        for r in range(rows):
            for c in range(cols):
                i = r * (cols + 1) + c
                tris += [(i, i + cols + 1, i + 1), (i + 1, i + cols + 1, i + cols + 2)]
        ws = [weights(x, y) for x, y in points] if weights else None
        return self.mesh(slot, name, part, points=points, uvs=uvs, triangles=tris, hull=0,
                         weights=ws, size=size, skin=skin, show=show)

    def linked_mesh(self, slot, name, parent, part=None, parent_skin=None, deform=True,
                    skin=None, size=None, color=None):
        """A mesh with the shape of `parent` (another mesh of the slot) and its own picture."""
        part = part or name
        if self._find_entry(slot, parent, parent_skin) is None:
            raise RigError("linked mesh %r: slot %r has no mesh %r" % (name, slot, parent))
        if size is None and self.parts_dir:
            size = svg_size(os.path.join(self.parts_dir, part + ".svg"))
        entry = {"type": "linkedmesh", "parent": parent}
        if part != name:
            entry["path"] = part
        if parent_skin:
            entry["skin"] = parent_skin
        if not deform:
            entry["deform"] = False
        if size:
            entry["width"], entry["height"] = _num(size[0]), _num(size[1])
        if color:
            entry["color"] = _colour(color)
        self._skin_map(skin, slot)[name] = {"kind": "linkedmesh", "json": entry}
        return name

    def _vertex_kind(self, kind, slot, name, points, weights, local, skin, extra):
        if slot not in self.slots:
            raise RigError("%s %r: unknown slot %r" % (kind, name, slot))
        entry = {"type": kind, "vertexCount": len(points)}
        entry["vertices"] = self._place_points(slot, [tuple(map(float, p)) for p in points],
                                               weights, local)
        entry.update(extra)
        self._skin_map(skin, slot)[name] = {"kind": kind, "json": entry, "points": len(points),
                                            "weighted": weights is not None}
        return name

    def clipping(self, slot, name, points, end=None, weights=None, local=False, skin=None,
                 show=True):
        """A clipping polygon (convex or not): slots from this one up to `end` draw inside it."""
        if end is not None and end not in self.slots:
            raise RigError("clipping %r: unknown end slot %r" % (name, end))
        self._vertex_kind("clipping", slot, name, points, weights, local, skin,
                          {"end": end} if end else {})
        if show:
            self.slots[slot]["attachment"] = name
        return name

    def bounding_box(self, slot, name, points, weights=None, local=False, skin=None):
        return self._vertex_kind("boundingbox", slot, name, points, weights, local, skin, {})

    def path(self, slot, name, points, closed=False, constant_speed=True, weights=None,
             local=False, skin=None, show=True):
        """A path: per anchor its incoming handle, the anchor and its outgoing handle."""
        if len(points) % 3 or len(points) < 6:
            raise RigError("path %r: three points per anchor, two anchors at least" % name)
        pts = [tuple(map(float, p)) for p in points]
        lengths, total = [], 0.0
        anchors = len(pts) // 3
        for i in range(anchors if closed else anchors - 1):
            c = [pts[(3 * i + k + 1) % len(pts)] for k in range(4)]
            total += _cubic_length(c)
            lengths.append(_num(total))
        extra = {"lengths": lengths}
        if closed:
            extra["closed"] = True
        if not constant_speed:
            extra["constantSpeed"] = False
        self._vertex_kind("path", slot, name, pts, weights, local, skin, extra)
        if show:
            self.slots[slot]["attachment"] = name
        return name

    def point(self, slot, name, at=(0, 0), rotate=0.0, skin=None):
        bone = self.slots[slot]["bone"]
        x, y = self._world(bone).inverse_apply(*at)
        self._skin_map(skin, slot)[name] = {"kind": "point", "json": {
            "type": "point", "x": _num(x), "y": _num(y), "rotation": _num(rotate)}}
        return name

    # --- constraints ---
    def _constraint(self, kind, name, bones, order, skin, fields):
        if any(c["name"] == name for c in self.constraints[kind]):
            raise RigError("%s constraint %r twice" % (kind, name))
        for b in bones:
            if b not in self.bones:
                raise RigError("%s constraint %r: unknown bone %r" % (kind, name, b))
        entry = {"name": name, "order": len(sum(self.constraints.values(), []))
                 if order is None else int(order)}
        if skin:
            entry["skin"] = True
        entry["bones"] = list(bones)
        entry.update(fields)
        self.constraints[kind].append(entry)
        return name

    def ik(self, name, bones, target, mix=1.0, bend=1, softness=0.0, compress=False,
           stretch=False, uniform=False, order=None, skin=False):
        """One bone aims at `target`; two bones (a parent and its child) bend to reach it."""
        bones = [bones] if isinstance(bones, str) else list(bones)
        if len(bones) not in (1, 2):
            raise RigError("ik %r: one or two bones" % name)
        if len(bones) == 2 and self.bones[bones[1]]["parent"] != bones[0]:
            raise RigError("ik %r: the second bone must be the first one's child" % name)
        if target not in self.bones or target in bones:
            raise RigError("ik %r: the target is another bone of the rig" % name)
        f = {"target": target}
        if mix != 1:
            f["mix"] = _num(mix)
        if softness:
            f["softness"] = _num(softness)
        if bend < 0:
            f["bendPositive"] = False
        for key, on in (("compress", compress), ("stretch", stretch), ("uniform", uniform)):
            if on:
                f[key] = True
        return self._constraint("ik", name, bones, order, skin, f)

    def transform(self, name, bones, target, rotate=0.0, x=0.0, y=0.0, sx=0.0, sy=0.0, shy=0.0,
                  mix=None, local=False, relative=False, order=None, skin=False):
        """Bones follow `target`'s rotation, position, scale and shear (offsets first),
        by the mixes: dict(rotate=, x=, y=, sx=, sy=, shy=), each 0..1 (default 1)."""
        if target not in self.bones:
            raise RigError("transform %r: unknown target %r" % (name, target))
        f = {"target": target}
        for key, v in (("rotation", rotate), ("x", x), ("y", y), ("scaleX", sx),
                       ("scaleY", sy), ("shearY", shy)):
            if v:
                f[key] = _num(v)
        f["mix"] = {k: float((mix or {}).get(k, 1.0)) for k in ("rotate", "x", "y", "sx", "sy", "shy")}
        if local:
            f["local"] = True
        if relative:
            f["relative"] = True
        return self._constraint("transform", name, bones, order, skin, f)

    def path_constraint(self, name, bones, slot, position=0.0, spacing=0.0,
                        position_mode="percent", spacing_mode="length", rotate_mode="tangent",
                        rotate=0.0, mix=None, order=None, skin=False):
        """Bones line up along the path the slot shows. mix=dict(rotate=, x=, y=)."""
        if slot not in self.slots:
            raise RigError("path constraint %r: unknown slot %r" % (name, slot))
        f = {"target": slot, "positionMode": position_mode, "spacingMode": spacing_mode,
             "rotateMode": rotate_mode}
        for key, v in (("rotation", rotate), ("position", position), ("spacing", spacing)):
            if v:
                f[key] = _num(v)
        f["mix"] = {k: float((mix or {}).get(k, 1.0)) for k in ("rotate", "x", "y")}
        return self._constraint("path", name, bones, order, skin, f)

    def skin(self, name, bones=(), ik=(), transform=(), path=()):
        """Bones and constraints that are only there while skin `name` is worn."""
        parts = self.skin_parts.setdefault(name, {"bones": [], "ik": [], "transform": [], "path": []})
        parts["bones"] += list(bones)
        parts["ik"] += list(ik)
        parts["transform"] += list(transform)
        parts["path"] += list(path)
        self.skin_sets.setdefault(name, {})
        return name

    # --- events and poses ---
    def event(self, name, int=0, float=0.0, string=""):  # noqa: A002 - the file's field names
        self.events[name] = {"int": int, "float": float, "string": string}
        return name

    def pose(self, name, base=None, **bones):
        """A named pose: bone=dict(rotate=, x=, y=, sx=, sy=, scale=, shx=, shy=), all
        relative to rest. `base` starts from another pose."""
        self.poses[name] = self._resolve_pose(base or "rest", bones)
        return name

    def _resolve_pose(self, pose, extra):
        if isinstance(pose, str):
            if pose not in self.poses:
                raise RigError("unknown pose %r" % pose)
            result = {b: dict(c) for b, c in self.poses[pose].items()}
        elif isinstance(pose, dict):
            result = {}
            extra = dict(pose, **extra)
        else:
            raise RigError("a pose is a name or a dict of bones")
        for bone, chans in extra.items():
            if bone not in self.bones:
                raise RigError("pose: unknown bone %r" % bone)
            chans = dict(chans)
            if "scale" in chans:
                s = chans.pop("scale")
                chans.setdefault("sx", s)
                chans.setdefault("sy", s)
            for ch in chans:
                if ch not in CHANNELS:
                    raise RigError("pose: bone %s has no channel %r (channels: %s, scale)"
                                   % (bone, ch, ", ".join(CHANNELS)))
            result.setdefault(bone, {}).update({k: float(v) for k, v in chans.items()})
        return result

    def animation(self, name, loop=False, duration=None):
        """A new animation. A looping one returns to its first pose at the end by itself
        (give `duration` to say when the end is)."""
        if name in self.animations:
            raise RigError("animation %r twice" % name)
        anim = Animation(self, name, loop, None if duration is None else float(duration))
        self.animations[name] = anim
        return anim

    # --- writing ---
    def to_json(self):
        bones = []
        for name in self.bone_order:
            b = self.bones[name]
            e = {"name": name}
            if b["parent"]:
                e["parent"] = b["parent"]
            for key, field, neutral in (("length", "length", 0), ("rotate", "rotation", 0),
                                        ("x", "x", 0), ("y", "y", 0), ("sx", "scaleX", 1),
                                        ("sy", "scaleY", 1)):
                if b[key] != neutral:
                    e[field] = _num(b[key])
            if b["inherit"] != "normal":
                e["transform"] = b["inherit"]
            if b.get("skin"):
                e["skin"] = True
            bones.append(e)
        slots = []
        for name in self.slot_order:
            s = self.slots[name]
            e = {"name": name, "bone": s["bone"]}
            if s["color"] != "ffffffff":
                e["color"] = s["color"]
            if s["attachment"]:
                e["attachment"] = s["attachment"]
            if s["blend"] != "normal":
                e["blend"] = s["blend"]
            if s.get("dark"):
                e["dark"] = s["dark"]
            slots.append(e)
        skins = [{"name": "default", "attachments": self._skin_json(self.attachments)}]
        for name in sorted(set(self.skin_sets) | set(self.skin_parts)):
            entry = {"name": name}
            parts = self.skin_parts.get(name, {})
            for key in ("bones", "ik", "transform", "path"):
                if parts.get(key):
                    entry[key] = list(parts[key])
            entry["attachments"] = self._skin_json(self.skin_sets.get(name, {}))
            skins.append(entry)
        doc = {
            "skeleton": {"hash": "", "spine": "3.8.99", "images": self.images,
                         "audio": ""},
            "bones": bones,
            "slots": slots,
        }
        for kind in ("ik", "transform", "path"):
            if self.constraints[kind]:
                doc[kind] = [dict(c) for c in self.constraints[kind]]
        doc["skins"] = skins
        if self.events:
            doc["events"] = {n: {k: v for k, v in e.items() if v} for n, e in self.events.items()}
        warn = self.warnings.append
        doc["animations"] = {n: a.to_json(warn) for n, a in self.animations.items()}
        doc = _to_version(doc, self.version, warn)
        # A stable fingerprint of the content, as exporters write one.
        body = json.dumps(doc, sort_keys=True).encode("utf-8")
        doc["skeleton"]["hash"] = "%08x" % (_crc(body))
        return doc

    def _find_constraint(self, kind, name):
        for c in self.constraints[kind]:
            if c["name"] == name:
                return c
        raise RigError("no %s constraint %r" % (kind, name))

    def _skin_json(self, attachments):
        skin = {}
        for slot in self.slot_order:
            atts = {}
            for name, a in sorted(attachments.get(slot, {}).items()):
                if "kind" in a:
                    atts[name] = dict(a["json"])
                    continue
                e = {}
                if a["part"] != name:
                    e["path"] = a["part"]
                for key, field, neutral in (("x", "x", 0), ("y", "y", 0), ("rotate", "rotation", 0),
                                            ("sx", "scaleX", 1), ("sy", "scaleY", 1)):
                    if abs(a[key] - neutral) > 1e-6:
                        e[field] = _num(a[key])
                if a["size"]:
                    e["width"], e["height"] = _num(a["size"][0]), _num(a["size"][1])
                if a["color"]:
                    e["color"] = a["color"]
                atts[name] = e
            if atts:
                skin[slot] = atts
        return skin

    def write(self, path):
        doc = self.to_json()
        text = json.dumps(doc, indent=1, ensure_ascii=False)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text + "\n")
        return self.warnings


def _colour_values(hexes):
    out = []
    for h in hexes:
        out += [int(h[i:i + 2], 16) / 255.0 for i in range(0, len(h), 2)]
    return out


def _unit_handles(key):
    """The unit-square handles of a 3.8 key's curve, or None/"stepped"."""
    c = key.get("curve")
    if c is None or c == "stepped":
        return c
    return (c, key.get("c2", 0), key.get("c3", 1), key.get("c4", 1))


def _rekey(keys, values, newer, old_array):
    """Curves of a key list into the target form. `values(key)` gives the numbers the
    4.x handles are written in; 3.5-3.7 write the four unit-square numbers as a list."""
    for i, k in enumerate(keys):
        h = _unit_handles(k)
        for f in ("curve", "c2", "c3", "c4"):
            if f in k and not (f == "curve" and h == "stepped"):
                del k[f]
        if h is None or h == "stepped":
            continue
        if old_array:
            k["curve"] = [_num(v) for v in h]
        elif newer:
            if i + 1 >= len(keys):
                continue
            t0, t1 = k.get("time", 0), keys[i + 1].get("time", 0)
            v0, v1 = (values(k), values(keys[i + 1])) if values else ([0.0], [1.0])
            curve = []
            for a, b in zip(v0, v1):
                curve += [_num(t0 + h[0] * (t1 - t0)), _num(a + h[1] * (b - a)),
                          _num(t0 + h[2] * (t1 - t0)), _num(a + h[3] * (b - a))]
            k["curve"] = curve
        else:
            k.update(_curve_fields(h))


def _to_version(doc, version, warn):
    """The 3.8 layout (with 4.x mix names inside) rewritten in `version`'s form."""
    major, minor = (int(p) for p in version.split("."))
    newer, old_array = major >= 4, (major, minor) < (3, 8)
    doc["skeleton"]["spine"] = VERSIONS[version]
    if not newer:
        # One translate mix (and one scale mix) per key in 3.x.
        def older_mixes(d, path=False):
            if "mix" in d and isinstance(d["mix"], dict):
                m = d.pop("mix")
                d.update({"mixRotate": m["rotate"], "mixX": m["x"], "mixY": m["y"]})
                if not path:
                    d.update({"mixScaleX": m["sx"], "mixScaleY": m["sy"], "mixShearY": m["shy"]})
            names = [("mixRotate", "rotateMix"), ("mixX", "translateMix"),
                     ("mixScaleX", "scaleMix"), ("mixShearY", "shearMix")]
            if d.get("mixY", d.get("mixX")) != d.get("mixX") or \
               d.get("mixScaleY", d.get("mixScaleX")) != d.get("mixScaleX"):
                warn("version %s has one translate and one scale mix: x is written" % version)
            d.pop("mixY", None)
            d.pop("mixScaleY", None)
            for new, old in names:
                if new in d:
                    v = d.pop(new)
                    if v != 1:
                        d[old] = _num(v)
    else:
        def older_mixes(d, path=False):
            if "mix" in d and isinstance(d["mix"], dict):
                m = d.pop("mix")
                pairs = [("mixRotate", m["rotate"]), ("mixX", m["x"]), ("mixY", m["y"])]
                if not path:
                    pairs += [("mixScaleX", m["sx"]), ("mixScaleY", m["sy"]),
                              ("mixShearY", m["shy"])]
                for k, v in pairs:
                    if v != 1:
                        d[k] = _num(v)
    for c in doc.get("transform", []):
        older_mixes(c)
    for c in doc.get("path", []):
        older_mixes(c, path=True)
    for b in doc["bones"]:
        if major == 4 and minor >= 2 and "transform" in b:
            b["inherit"] = b.pop("transform")
    for skin in doc["skins"]:
        for atts in skin["attachments"].values():
            for a in atts.values():
                if newer and a.get("type") == "linkedmesh" and "deform" in a:
                    a["timelines"] = a.pop("deform")
    if old_array:
        if any(len(s) > 2 for s in doc["skins"]):
            warn("version %s has no skin bones or constraints: they are left out" % version)
        doc["skins"] = {s["name"]: s["attachments"] for s in doc["skins"]}

    for anim in doc["animations"].values():
        for timelines in anim.get("bones", {}).values():
            for kind, keys in timelines.items():
                if kind == "rotate":
                    if newer:
                        for k in keys:
                            k["value"] = k.pop("angle", 0)
                    _rekey(keys, lambda k: [k.get("value", k.get("angle", 0))], newer, old_array)
                else:
                    d = 1 if kind == "scale" else 0
                    _rekey(keys, lambda k, d=d: [k.get("x", d), k.get("y", d)], newer, old_array)
        for name, timelines in anim.get("slots", {}).items():
            for kind in list(timelines):
                keys = timelines[kind]
                if kind == "color":
                    _rekey(keys, lambda k: _colour_values([k["color"]]), newer, old_array)
                    if newer:
                        timelines["rgba"] = timelines.pop("color")
                elif kind == "twoColor":
                    _rekey(keys, lambda k: _colour_values([k["light"], k["dark"]]), newer, old_array)
                    if newer:
                        timelines["rgba2"] = timelines.pop("twoColor")
        for keys in anim.get("ik", {}).values():
            _rekey(keys, lambda k: [k.get("mix", 1), k.get("softness", 0)], newer, old_array)
        for keys in anim.get("transform", {}).values():
            _rekey(keys, lambda k: [k.get(f, 1) for f in ("mixRotate", "mixX", "mixY", "mixScaleX",
                                                         "mixScaleY", "mixShearY")],
                   newer, old_array)
            for k in keys:
                older_mixes(k)
        for timelines in anim.get("path", {}).values():
            for what, keys in timelines.items():
                if what == "mix":
                    _rekey(keys, lambda k: [k.get(f, 1) for f in ("mixRotate", "mixX", "mixY")],
                           newer, old_array)
                    for k in keys:
                        older_mixes(k, path=True)
                else:
                    _rekey(keys, lambda k, w=what: [k.get(w, 0)], newer, old_array)
                    if newer:
                        for k in keys:
                            if what in k:
                                k["value"] = k.pop(what)
        if "deform" in anim:
            for slots in anim["deform"].values():
                for atts in slots.values():
                    for keys in atts.values():
                        # The eased value runs from one key's shape (0) to the next's (1).
                        _rekey(keys, None, newer, old_array)
            if newer:
                deform = anim.pop("deform")
                anim["attachments"] = {
                    skin: {slot: {att: {"deform": keys} for att, keys in atts.items()}
                           for slot, atts in slots.items()}
                    for skin, slots in deform.items()}
    return doc


def _crc(data):
    import zlib
    return zlib.crc32(data) & 0xFFFFFFFF
