#!/usr/bin/env python3
"""Writes skeleton JSON from a rig file.

    python3 tools/skeleton/make_skeleton.py RIG.py OUT.json [--parts DIR] [--version V]

RIG.py is a Python script that builds `rig = Rig(...)` (see skeleton_rig.py and
docs/skeleton-authoring.md). Part sizes are read from DIR/*.svg (default: the
"parts" folder beside the rig file). Warnings go to stderr; errors stop with a
message and exit status 1, leaving no output file. --version writes the layout of
that exporter version (3.5, 3.7, 3.8, 4.0, 4.1, 4.2) for rigs that do not name one.
"""

import argparse
import os
import runpy
import sys

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import skeleton_rig  # noqa: E402


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[1])
    parser.add_argument("rig")
    parser.add_argument("output")
    parser.add_argument("--parts", help="folder of the part pictures (SVG)")
    parser.add_argument("--version", help="file layout: " + ", ".join(skeleton_rig.VERSIONS))
    args = parser.parse_args(argv)
    if args.version and args.version not in skeleton_rig.VERSIONS:
        print("make_skeleton: unknown version %s" % args.version, file=sys.stderr)
        return 1
    skeleton_rig.DEFAULT_VERSION = args.version

    parts = args.parts or os.path.join(os.path.dirname(os.path.abspath(args.rig)), "parts")
    skeleton_rig.DEFAULT_PARTS_DIR = parts
    try:
        namespace = runpy.run_path(args.rig)
        rig = namespace.get("rig")
        if not isinstance(rig, skeleton_rig.Rig):
            raise skeleton_rig.RigError("%s defines no `rig = Rig(...)`" % args.rig)
        tmp = args.output + ".tmp"
        warnings = rig.write(tmp)
        os.replace(tmp, args.output)
    except skeleton_rig.RigError as e:
        print("make_skeleton: %s: %s" % (args.rig, e), file=sys.stderr)
        return 1
    for w in warnings:
        print("make_skeleton: %s: warning: %s" % (args.rig, w), file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
