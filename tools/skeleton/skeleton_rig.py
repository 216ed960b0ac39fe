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

# Where part pictures are looked up when a Rig is made without parts_dir
# (make_skeleton.py sets it to the rig's "parts" folder).
DEFAULT_PARTS_DIR = None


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

    # --- writing ---
    def _end(self):
        times = [k[0] for k in self.pose_keys] + [e[0] for e in self.events] + [o[0] for o in self.orders]
        for keys in self.slot_keys.values():
            times += [k[0] for k in keys["attachment"]] + [k[0] for k in keys["color"]]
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
    def __init__(self, name, parts_dir=None, images="./parts/"):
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

    # --- bones ---
    def bone(self, name, parent=None, at=None, x=0.0, y=0.0, rotate=0.0, length=0.0,
             sx=1.0, sy=1.0, inherit="normal"):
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
                                length=float(length), sx=float(sx), sy=float(sy), inherit=inherit)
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
             color="ffffffff", blend="normal", hidden=False, size=None):
        """A slot on `bone`; slots draw in the order they are made, back to front. With
        `part` it gets an attachment of that name showing parts/PART.svg, centred at `at`
        (character space) or `offset` (bone space), shown at rest unless hidden."""
        if name in self.slots:
            raise RigError("slot %r twice" % name)
        if bone not in self.bones:
            raise RigError("slot %r: unknown bone %r" % (name, bone))
        if blend not in _BLENDS:
            raise RigError("slot %r: blend is one of %s" % (name, ", ".join(_BLENDS)))
        self.slots[name] = dict(bone=bone, color=_colour(color), blend=blend, attachment=None)
        self.slot_order.append(name)
        self.attachments[name] = {}
        if part is not None:
            self.attachment(name, part, part=part, at=at, offset=offset, rotate=rotate,
                            sx=sx, sy=sy, size=size)
            if not hidden:
                self.slots[name]["attachment"] = part
        return name

    def attachment(self, slot, name, part=None, at=None, offset=None, rotate=0.0, sx=1.0,
                   sy=1.0, size=None, color=None):
        """Another picture the slot can show (animations switch with show/hide)."""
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
        self.attachments[slot][name] = dict(part=part, x=ox, y=oy, rotate=turn, sx=float(sx),
                                            sy=float(sy), size=size,
                                            color=_colour(color) if color else None)
        return name

    def _check_attachment(self, slot, name):
        if slot not in self.slots:
            raise RigError("unknown slot %r" % slot)
        if name not in self.attachments[slot]:
            raise RigError("slot %r has no attachment %r" % (slot, name))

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
            slots.append(e)
        skin = {}
        for slot in self.slot_order:
            atts = {}
            for name, a in sorted(self.attachments[slot].items()):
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
        doc = {
            "skeleton": {"hash": "", "spine": "3.8.99", "images": self.images,
                         "audio": ""},
            "bones": bones,
            "slots": slots,
            "skins": [{"name": "default", "attachments": skin}],
        }
        if self.events:
            doc["events"] = {n: {k: v for k, v in e.items() if v} for n, e in self.events.items()}
        warn = self.warnings.append
        doc["animations"] = {n: a.to_json(warn) for n, a in self.animations.items()}
        # A stable fingerprint of the content, as exporters write one.
        body = json.dumps(doc, sort_keys=True).encode("utf-8")
        doc["skeleton"]["hash"] = "%08x" % (_crc(body))
        return doc

    def write(self, path):
        doc = self.to_json()
        text = json.dumps(doc, indent=1, ensure_ascii=False)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text + "\n")
        return self.warnings


def _crc(data):
    import zlib
    return zlib.crc32(data) & 0xFFFFFFFF
