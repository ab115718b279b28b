#!/usr/bin/env python3
"""Writes the GL ES 3.0 entry-point lists of engine/render from the Khronos header.

    tools/gl/make_entry_points.py [/usr/include/GLES3/gl3.h]

engine/render/GlEntryPoints.inc: VORNET_GL(PFN...PROC, glName) for every ES 2.0 and 3.0 function
engine/render/GlNames.h: #define glName vornet_glName, so calls go through the loaded pointers
Run it again only if the set of GL ES versions the engine targets changes.
"""
import pathlib
import re
import sys

header = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "/usr/include/GLES3/gl3.h")
names = re.findall(r"GL_APICALL\s+[^;]*?GL_APIENTRY\s+(gl\w+)\s*\(", header.read_text())
names = sorted(set(names), key=names.index)
out = pathlib.Path(__file__).resolve().parents[2] / "engine" / "render"
note = "// Written by tools/gl/make_entry_points.py from the GL ES 3.0 header; do not edit.\n"
(out / "GlEntryPoints.inc").write_text(
    note + "".join(f"VORNET_GL(PFN{n.upper()}PROC, {n})\n" for n in names))
(out / "GlNames.h").write_text(
    "#pragma once\n" + note + "".join(f"#define {n} vornet_{n}\n" for n in names))
print(f"{len(names)} entry points")
