#!/usr/bin/python3
"""An outside reader agrees with `dravo-tool pptx read` on the corpus.

LibreOffice (headless, a private profile per worker, bounded time) converts
each corpus file to PDF; pdfinfo counts its pages, which must equal the
slides the reader keeps visible (at least one page: an empty deck still
gives one); every word of the visible runs of each visible slide (shapes and
table cells, fields left out) must appear in pdftotext of its page.

usage: pptx_outside_reader_test.py TOOL CORPUS_DIR WORK_DIR
"""
import concurrent.futures
import json
import os
import shutil
import subprocess
import sys
import tempfile
import unicodedata

TIMEOUT = 240  # seconds for one conversion
WORKERS = 3


def normalised(text):
    text = unicodedata.normalize("NFKC", text).casefold()
    return "".join(c for c in text if c.isalnum())


def run_texts(node, out):
    """The texts of the runs below `node` that are no fields; charts left out,
    and text bodies that do not wrap (their lines may run off the slide and
    be cut at its edge)."""
    if isinstance(node, dict):
        if "paragraphs" in node and isinstance(node.get("props"), dict) and node["props"].get("wrap") is False:
            return
        runs = node.get("runs")
        if isinstance(runs, list):
            for r in runs:
                if isinstance(r, dict) and "field" not in r and isinstance(r.get("text"), str):
                    out.append(r["text"])
        for key, value in node.items():
            if key in ("chart", "runs"):
                continue
            run_texts(value, out)
    elif isinstance(node, list):
        for value in node:
            run_texts(value, out)


def visible_shapes(shapes):
    return [s for s in shapes if not s.get("hidden", False)]


def convert(path, work, slot):
    profile = tempfile.mkdtemp(prefix="lo-profile-%d-" % slot, dir=work)
    outdir = os.path.join(work, "pdf")
    cmd = ["soffice", "-env:UserInstallation=file://" + profile, "--headless", "--norestore",
           "--convert-to", "pdf", "--outdir", outdir, path]
    try:
        subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=TIMEOUT, check=False)
    finally:
        shutil.rmtree(profile, ignore_errors=True)
    pdf = os.path.join(outdir, os.path.splitext(os.path.basename(path))[0] + ".pdf")
    return pdf if os.path.exists(pdf) else None


def pages_of(pdf):
    info = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True, timeout=60).stdout
    for line in info.splitlines():
        if line.startswith("Pages:"):
            return int(line.split()[1])
    return 0


def page_text(pdf, n):
    return subprocess.run(["pdftotext", "-f", str(n), "-l", str(n), "-enc", "UTF-8", pdf, "-"],
                          capture_output=True, text=True, timeout=60).stdout


def check(tool, path, work, slot):
    read = subprocess.run([tool, "pptx", "read", path], capture_output=True, text=True, timeout=120)
    if read.returncode != 0:
        return ["%s: dravo-tool refused it: %s" % (path, read.stderr.strip())]
    model = json.loads(read.stdout)["presentation"]
    slides = [s for s in model.get("slides", []) if not s.get("hidden", False)]
    pdf = convert(path, work, slot)
    if pdf is None:
        return ["%s: LibreOffice wrote no PDF" % path]
    problems = []
    pages = pages_of(pdf)
    if pages != max(1, len(slides)):
        problems.append("%s: %d pages for %d visible slides" % (path, pages, len(slides)))
        return problems
    for i, slide in enumerate(slides, start=1):
        texts = []
        run_texts(visible_shapes(slide.get("shapes", [])), texts)
        page = normalised(page_text(pdf, i))
        for word in " ".join(texts).split():
            w = normalised(word)
            if w and w not in page:
                problems.append("%s: slide %d: word %r not on its page" % (path, i, word))
    return problems


def main():
    tool, corpus, work = sys.argv[1:4]
    if shutil.which("soffice") is None or shutil.which("pdfinfo") is None:
        print("LibreOffice or poppler-utils missing: run scripts/install-deps")
        return 1
    os.makedirs(work, exist_ok=True)
    files = sorted(os.path.join(corpus, f) for f in os.listdir(corpus) if f.endswith((".pptx", ".pptm")))
    problems = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=WORKERS) as pool:
        futures = [pool.submit(check, tool, f, work, i % WORKERS) for i, f in enumerate(files)]
        for f in futures:
            problems.extend(f.result())
    for p in problems:
        print(p)
    print("%d files, %d problems" % (len(files), len(problems)))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
