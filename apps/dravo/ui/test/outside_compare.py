#!/usr/bin/env python3
"""The outside side of outside-compare.mjs: LibreOffice's pictures of the
files and the judgement of /work/shared/tools/pptx-visual-diff, whose own
render() and differs() are loaded from it, not copied.

    outside_compare.py TOOL WORK JOBS.json

JOBS.json: {"files": [path], "ours": {name: [png or null]}, "masks": {name: [[box]]}}.
Prints one JSON object: {"slides": [{"file", "slide", "ours", "peer"}], "missing": [name]} where
"ours" is the share of differing pixels of our picture against LibreOffice's
and "peer" that of pdftocairo's rasterisation against pdftoppm's.
"""
import glob, importlib.machinery, importlib.util, json, os, subprocess, sys
from PIL import Image, ImageDraw

tool, work, jobs_path = sys.argv[1:4]
loader = importlib.machinery.SourceFileLoader("pptx_visual_diff", tool)
spec = importlib.util.spec_from_loader("pptx_visual_diff", loader)
vd = importlib.util.module_from_spec(spec)
loader.exec_module(vd)

jobs = json.load(open(jobs_path))
pages = vd.render(jobs["files"], os.path.join(work, "lo"), 96)


def masked(path, boxes, out, size=None):
    im = Image.open(path).convert("RGB")
    # LibreOffice keeps the page size in hundredths of a millimetre, so a
    # slide of whole pixels can come out a pixel wider or taller: that last
    # row or column is cut off (never more).
    if size and im.size != size and all(0 <= a - b <= 1 for a, b in zip(im.size, size)):
        im = im.crop((0, 0, size[0], size[1]))
    d = ImageDraw.Draw(im)
    for b in boxes:
        d.rectangle([b["x"], b["y"], b["x"] + b["width"], b["y"] + b["height"]], fill=(255, 0, 255))
    im.save(out)
    return out


result = {"slides": [], "missing": []}
for f in jobs["files"]:
    name = os.path.basename(f)
    lo = pages.get(name)
    ours = jobs["ours"].get(name) or []
    if lo is None:
        result["missing"].append(name)
        continue
    stem = os.path.splitext(name)[0]
    pdf = os.path.join(work, "lo", stem + ".pdf")
    cairo_dir = os.path.join(work, "cairo", stem)
    os.makedirs(cairo_dir, exist_ok=True)
    subprocess.run(["pdftocairo", "-png", "-r", "96", pdf, os.path.join(cairo_dir, "p")], capture_output=True, timeout=600)
    cairo = sorted(glob.glob(os.path.join(cairo_dir, "p*.png")))
    for i, lo_png in enumerate(lo):
        boxes = (jobs["masks"].get(name) or [[]] * len(lo))[i] if i < len(jobs["masks"].get(name) or []) else []
        ours_png = ours[i] if i < len(ours) else None
        row = {"file": name, "slide": i + 1, "charts": len(boxes), "ours": None, "peer": None}
        size = Image.open(ours_png).size if ours_png else None
        a = masked(lo_png, boxes, os.path.join(work, f"{stem}-{i}-lo.png"), size)
        if ours_png:
            row["ours"] = vd.differs(masked(ours_png, boxes, os.path.join(work, f"{stem}-{i}-ours.png")), a)
        if i < len(cairo):
            row["peer"] = vd.differs(masked(cairo[i], boxes, os.path.join(work, f"{stem}-{i}-cairo.png"), size), a)
        result["slides"].append(row)
print(json.dumps(result))
