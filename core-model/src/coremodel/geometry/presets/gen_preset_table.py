#!/usr/bin/env python3
"""Builds the compact preset geometry table from presetShapeDefinitions.xml.

The table is one ASCII text, a line per item, presets in the order of the
PresetKind enumeration (geometry/preset_kind.hpp), `line` and `custom` left
out. Line kinds, first token:

  @name                                      start of a preset
  v name default                             adjust value
  g name op arg...                           guide formula, tokens unchanged
  h adjX minX maxX adjY minY maxY x y        xy handle ("-" = none)
  p adjR minR maxR adjAng minAng maxAng x y  polar handle
  c ang x y                                  connection site
  r l t r b                                  text rectangle
  P w h fill stroke                          path (fill n/0/d/l/dl/ll, stroke 1/0)
  M x y | L x y | A wR hR stAng swAng | Q x1 y1 x y | C x1 y1 x2 y2 x y | Z

Usage:
  gen_preset_table.py XML OUT.cpp      write the generated table source
  gen_preset_table.py --check XML CPP  exit 1 when CPP differs from a fresh build
"""

import pathlib
import re
import sys
import xml.etree.ElementTree as ET

HERE = pathlib.Path(__file__).resolve().parent
KIND_HEADER = HERE.parent / "preset_kind.hpp"

# Connector presets: their geometry is computed, not read from the table.
LEFT_OUT = {"line", "lineInv", "straightConnector1"} | {
    f"{k}Connector{n}" for k in ("bent", "curved") for n in range(2, 6)}

FILL_TOKENS = {None: "n", "norm": "n", "none": "0", "darken": "d", "lighten": "l",
               "darkenLess": "dl", "lightenLess": "ll"}


def local(tag):
    return tag.rsplit("}", 1)[-1]


def child(elem, name):
    for c in elem:
        if local(c.tag) == name:
            return c
    return None


def kids(elem, name=None):
    return [c for c in elem if name is None or local(c.tag) == name]


def token_order():
    text = KIND_HEADER.read_text(encoding="utf-8")
    tokens = re.findall(r'PresetInfo\{"(\w+)",', text)
    if len(tokens) != 178:
        raise SystemExit(f"expected 178 preset tokens in {KIND_HEADER}, found {len(tokens)}")
    return [t for t in tokens if t not in ("line", "custom")]


def pos_xy(elem):
    p = child(elem, "pos")
    return [p.get("x"), p.get("y")]


def preset_lines(name, shape):
    out = ["@" + name]
    av = child(shape, "avLst")
    for gd in kids(av, "gd") if av is not None else []:
        fmla = gd.get("fmla").split()
        if len(fmla) != 2 or fmla[0] != "val":
            raise SystemExit(f"{name}: adjust {gd.get('name')} is not 'val N'")
        out.append(f"v {gd.get('name')} {fmla[1]}")
    gl = child(shape, "gdLst")
    for gd in kids(gl, "gd") if gl is not None else []:
        out.append(" ".join(["g", gd.get("name")] + gd.get("fmla").split()))
    ah = child(shape, "ahLst")
    for h in kids(ah) if ah is not None else []:
        if local(h.tag) == "ahXY":
            attrs = ["gdRefX", "minX", "maxX", "gdRefY", "minY", "maxY"]
            lead = "h"
        elif local(h.tag) == "ahPolar":
            attrs = ["gdRefR", "minR", "maxR", "gdRefAng", "minAng", "maxAng"]
            lead = "p"
        else:
            raise SystemExit(f"{name}: unknown handle {h.tag}")
        out.append(" ".join([lead] + [h.get(a) or "-" for a in attrs] + pos_xy(h)))
    cl = child(shape, "cxnLst")
    for c in kids(cl, "cxn") if cl is not None else []:
        out.append(" ".join(["c", c.get("ang")] + pos_xy(c)))
    rect = child(shape, "rect")
    if rect is not None:
        out.append(" ".join(["r"] + [rect.get(a) for a in ("l", "t", "r", "b")]))
    pl = child(shape, "pathLst")
    for path in kids(pl, "path") if pl is not None else []:
        fill = FILL_TOKENS[path.get("fill")]
        stroke = "0" if path.get("stroke") in ("false", "0") else "1"
        out.append(f"P {path.get('w') or '0'} {path.get('h') or '0'} {fill} {stroke}")
        for cmd in path:
            kind = local(cmd.tag)
            pts = []
            for pt in kids(cmd, "pt"):
                pts += [pt.get("x"), pt.get("y")]
            if kind == "moveTo":
                out.append(" ".join(["M"] + pts))
            elif kind == "lnTo":
                out.append(" ".join(["L"] + pts))
            elif kind == "arcTo":
                out.append(" ".join(["A"] + [cmd.get(a) for a in ("wR", "hR", "stAng", "swAng")]))
            elif kind == "quadBezTo":
                out.append(" ".join(["Q"] + pts))
            elif kind == "cubicBezTo":
                out.append(" ".join(["C"] + pts))
            elif kind == "close":
                out.append("Z")
            else:
                raise SystemExit(f"{name}: unknown path command {kind}")
    return out


def generate(xml_path):
    root = ET.parse(xml_path).getroot()
    shapes = {local(e.tag): e for e in root}
    order = token_order()
    missing = [t for t in order if t not in shapes]
    if missing:
        raise SystemExit(f"presets missing from {xml_path}: {missing}")
    extra = sorted(set(shapes) - set(order) - LEFT_OUT)
    if extra:
        raise SystemExit(f"presets in {xml_path} with no kind: {extra}")

    chunks = ["\n".join(preset_lines(t, shapes[t])) + "\n" for t in order]
    body = "\n".join(f'    R"tbl({c})tbl"' for c in chunks)
    return (
        "// Generated by gen_preset_table.py from presetShapeDefinitions.xml. Do not edit.\n"
        "// Regenerate from the repository root with\n"
        "//   python3 core-model/src/coremodel/geometry/presets/gen_preset_table.py\n"
        "//     ../shared/ooxml-data/presetShapeDefinitions.xml\n"
        "//     core-model/src/coremodel/geometry/presets/preset_table_data.cpp\n"
        '#include "coremodel/geometry/presets/preset_table.hpp"\n'
        "\n"
        "namespace dravo {\n"
        "\n"
        "std::string_view preset_table_text() {\n"
        "  static constexpr char kText[] =\n"
        f"{body};\n"
        "  return {kText, sizeof kText - 1};\n"
        "}\n"
        "\n"
        "}  // namespace dravo\n")


def main(argv):
    if len(argv) == 4 and argv[1] == "--check":
        fresh = generate(argv[2])
        current = pathlib.Path(argv[3]).read_text(encoding="utf-8")
        if fresh != current:
            print(f"{argv[3]} is out of date: regenerate it from {argv[2]}", file=sys.stderr)
            return 1
        return 0
    if len(argv) == 3:
        pathlib.Path(argv[2]).write_text(generate(argv[1]), encoding="utf-8", newline="\n")
        return 0
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
