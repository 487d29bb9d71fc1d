#!/usr/bin/env node
// The outside bar: every visible slide of the corpus drawn by the real page
// at 96 dpi beside LibreOffice's picture of it (PDF through pdftoppm -r 96,
// as ../shared/tools/pptx-visual-diff makes it), judged by that tool's own
// comparison: a slide looks the same when under 0.5 % of its pixels differ
// by more than 48. Chart frames are masked in both pictures and slides with
// charts left out of the share. Prints our share beside a same-run peer's
// (pdftocairo's rasterisation of the same PDF against pdftoppm's).
//
//   node apps/dravo/ui/test/outside-compare.mjs CORPUS_DIR [--reviewed FILE] [--keep DIR]
//        [--only NAME,NAME…] [--break tints|inherited] [--with-master-shape NAME]
//        [--with-dark-maps NAME] [--unmasked]
//
// --with-dark-maps NAME compares, in place of the corpus, two copies of that
// corpus file that draw light on dark through a colour map: one whose
// slide master maps bg1, tx1, bg2 and tx2 to dk1, lt1, dk2 and lt2, and one
// whose layouts carry that map as their own (with a background in bg1),
// each with a large text of no colour of its own on its first slide, so that
// that text and everything the slides inherit must resolve through the map
// in force.
//
// --unmasked compares chart frames too (for files made to show how charts
// are drawn); their slides still stay out of the share.
//
// --keep DIR leaves the pictures (ours, LibreOffice's, masked) and the
// judgement (result.json) in DIR for review. --only takes those files of
// the corpus alone.
//
// Fails when a slide that differs is not in the reviewed list with its
// cause, or when our share is under 0.8 × the peer's (while the reviewed
// file holds a "targetMissed" reason, that shortfall is reported instead);
// a listed slide that now looks the same is reported.
//
// --with-master-shape NAME compares, in place of the corpus, a copy of that
// corpus file whose slide master holds one more shape (a filled rectangle,
// not a placeholder), so that every slide inherits it: the corpus itself
// has no such shape.
//
// --break draws as a renderer that dropped the tints of its colours or
// everything slides inherit from their master and layout would: the run
// then succeeds only when the comparison catches it (a slide that differs
// unlisted, or the share under the target), and fails when it does not.
import { execFileSync } from "node:child_process";
import { existsSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync, mkdirSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";

import { openRenderer } from "../tools/render-slides.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const args = process.argv.slice(2);
const reviewedAt = args.indexOf("--reviewed");
const reviewedFile = reviewedAt >= 0 ? args.splice(reviewedAt, 2)[1] : join(here, "outside-compare-reviewed.json");
const option = (name) => {
  const at = args.indexOf(name);
  return at >= 0 ? args.splice(at, 2)[1] : undefined;
};
const keepDir = option("--keep");
const keep = keepDir !== undefined ? resolve(keepDir) : undefined;
const only = option("--only")?.split(",").filter(Boolean);
const breakage = option("--break");
const masterShapeOf = option("--with-master-shape");
const darkMapsOf = option("--with-dark-maps");
const unmaskedAt = args.indexOf("--unmasked");
const unmasked = unmaskedAt >= 0;
if (unmasked) args.splice(unmaskedAt, 1);
// A part of the corpus, or a file made from it: the share is not judged.
const subset = only !== undefined || masterShapeOf !== undefined || darkMapsOf !== undefined || unmasked;
if (args.length !== 1 || (breakage !== undefined && !["tints", "inherited"].includes(breakage))) {
  process.stderr.write("usage: outside-compare.mjs CORPUS_DIR [--reviewed FILE] [--keep DIR] [--only NAME,…] [--break tints|inherited] [--with-master-shape NAME] [--with-dark-maps NAME] [--unmasked]\n");
  process.exit(2);
}
const shared = resolve(args[0]);
const visualDiff = resolve(shared, "../../tools/pptx-visual-diff");
const reviewed = JSON.parse(readFileSync(reviewedFile, "utf8"));

const work = keep ?? mkdtempSync(join(tmpdir(), "dravo-outside-"));
if (keep) mkdirSync(keep, { recursive: true });

/** A copy of a corpus file with one more shape on its slide master, in its own folder. */
function withMasterShape(name) {
  const dir = join(work, "derived");
  mkdirSync(dir, { recursive: true });
  const out = join(dir, name.replace(/\.(pptx|pptm)$/i, "-master-shape.$1"));
  const mark = '<p:sp><p:nvSpPr><p:cNvPr id="9000" name="Master Mark"/><p:cNvSpPr/><p:nvPr/></p:nvSpPr><p:spPr>' +
    '<a:xfrm><a:off x="457200" y="457200"/><a:ext cx="1828800" cy="914400"/></a:xfrm><a:prstGeom prst="rect"><a:avLst/></a:prstGeom>' +
    '<a:solidFill><a:srgbClr val="C0504D"/></a:solidFill><a:ln><a:noFill/></a:ln></p:spPr></p:sp>';
  execFileSync("python3", ["-c", `
import sys, zipfile
src, dst, mark = sys.argv[1:4]
with zipfile.ZipFile(src) as a, zipfile.ZipFile(dst, "w", zipfile.ZIP_DEFLATED) as b:
    for info in a.infolist():
        data = a.read(info.filename)
        if info.filename == "ppt/slideMasters/slideMaster1.xml":
            text = data.decode("utf-8")
            assert "</p:spTree>" in text
            data = text.replace("</p:spTree>", mark + "</p:spTree>", 1).encode("utf-8")
        b.writestr(info, data)
`, join(shared, name), out, mark]);
  return dir;
}
/** Two copies of a corpus file, light on dark through the master's colour map and through the layouts' own. */
function withDarkMaps(name) {
  const dir = join(work, "derived");
  mkdirSync(dir, { recursive: true });
  execFileSync("python3", ["-c", `
import re, sys, zipfile
src, dir, stem = sys.argv[1:4]
dark = 'bg1="dk1" tx1="lt1" bg2="dk2" tx2="lt2"'
fixed = ' accent1="accent1" accent2="accent2" accent3="accent3" accent4="accent4" accent5="accent5" accent6="accent6" hlink="hlink" folHlink="folHlink"'
def master(t):
    t2 = re.sub(r'<p:clrMap [^>]*/>', '<p:clrMap ' + dark + fixed + '/>', t, 1)
    assert t2 != t
    return t2
def layout(t):
    t = re.sub(r'<p:clrMapOvr>.*?</p:clrMapOvr>', '', t, flags=re.S)
    t = re.sub(r'(<p:cSld[^>]*>)(<p:bg>.*?</p:bg>)?', lambda m: m.group(1) + '<p:bg><p:bgPr><a:solidFill><a:schemeClr val="bg1"/></a:solidFill><a:effectLst/></p:bgPr></p:bg>', t, 1, flags=re.S)
    return t.replace('</p:cSld>', '</p:cSld><p:clrMapOvr><a:overrideClrMapping ' + dark + fixed + '/></p:clrMapOvr>', 1)
box = ('<p:sp><p:nvSpPr><p:cNvPr id="9001" name="Plain Text"/><p:cNvSpPr txBox="1"/><p:nvPr/></p:nvSpPr><p:spPr>'
       '<a:xfrm><a:off x="457200" y="3657600"/><a:ext cx="7315200" cy="1371600"/></a:xfrm><a:prstGeom prst="rect"><a:avLst/></a:prstGeom>'
       '<a:noFill/></p:spPr><p:txBody><a:bodyPr wrap="square"><a:noAutofit/></a:bodyPr><a:lstStyle/><a:p><a:r><a:rPr lang="en-US" sz="4000"/>'
       '<a:t>No colour of its own</a:t></a:r></a:p></p:txBody></p:sp>')
def slide(t):
    assert "</p:spTree>" in t
    return t.replace("</p:spTree>", box + "</p:spTree>", 1)
for suffix, edit, part in (("master", master, re.compile(r"ppt/slideMasters/slideMaster1\\.xml$")),
                           ("layouts", layout, re.compile(r"ppt/slideLayouts/slideLayout[0-9]+\\.xml$"))):
    with zipfile.ZipFile(src) as a, zipfile.ZipFile(f"{dir}/{stem}-dark-{suffix}.pptx", "w", zipfile.ZIP_DEFLATED) as b:
        for info in a.infolist():
            data = a.read(info.filename)
            if part.match(info.filename):
                data = edit(data.decode("utf-8")).encode("utf-8")
            elif info.filename == "ppt/slides/slide1.xml":
                data = slide(data.decode("utf-8")).encode("utf-8")
            b.writestr(info, data)
`, join(shared, name), dir, name.replace(/\.(pptx|pptm)$/i, "")]);
  return dir;
}
const corpus = masterShapeOf ? withMasterShape(masterShapeOf) : darkMapsOf ? withDarkMaps(darkMapsOf) : shared;
const files = readdirSync(corpus).filter((n) => /\.(pptx|pptm)$/i.test(n) && (!only || only.includes(n))).sort();
if (only && files.length !== only.length) {
  process.stderr.write(`outside-compare: not in the corpus: ${only.filter((n) => !files.includes(n)).join(", ")}\n`);
  process.exit(2);
}
const ours = {};
const masks = {};
const renderer = await openRenderer();
try {
  for (const name of files) {
    const r = await renderer.render(readFileSync(join(corpus, name)), name, 96, breakage);
    if ("error" in r) continue;
    const dir = join(work, "ours", name);
    mkdirSync(dir, { recursive: true });
    ours[name] = r.slides.map((url, i) => {
      const path = join(dir, `slide-${i + 1}.png`);
      writeFileSync(path, Buffer.from(url.slice(url.indexOf(",") + 1), "base64"));
      return path;
    });
    masks[name] = r.drawn.map((d) => (unmasked ? [] : d.charts));
  }
} finally {
  await renderer.close();
}

const jobs = join(work, "jobs.json");
const withSlides = files.filter((n) => ours[n]?.length);
writeFileSync(jobs, JSON.stringify({ files: withSlides.map((n) => join(corpus, n)), ours, masks }));
// Debian's python3, where scripts/install-deps puts python3-pil.
const python = existsSync("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
const out = execFileSync(python, [join(here, "outside_compare.py"), visualDiff, work, jobs], {
  encoding: "utf8", timeout: 1_800_000, maxBuffer: 64 << 20,
});
const result = JSON.parse(out);
if (keep) writeFileSync(join(work, "result.json"), JSON.stringify(result, null, 1));
else rmSync(work, { recursive: true, force: true });

const same = (share) => share !== null && share < 0.005;
const counted = result.slides.filter((s) => s.charts === 0 && !s.file.startsWith("cht-"));
const oursShare = counted.filter((s) => same(s.ours)).length / Math.max(1, counted.length);
const peerShare = counted.filter((s) => same(s.peer)).length / Math.max(1, counted.length);
const pct = (v) => `${(v * 100).toFixed(1)} %`;
process.stdout.write(`outside-compare: ${counted.length} chart-free slides; ours ${pct(oursShare)} look the same, peer ${pct(peerShare)}${breakage ? ` (drawn without ${breakage})` : ""}\n`);

const listed = reviewed.slides ?? {};
let unlisted = 0;
for (const s of result.slides) {
  const key = `${s.file}#${s.slide}`;
  if (same(s.ours)) {
    if (listed[key] && !breakage) process.stdout.write(`outside-compare: ${key} now looks the same (listed: ${listed[key]})\n`);
  } else if (!listed[key]) {
    process.stdout.write(`outside-compare: ${key} differs (${s.ours === null ? "not drawn" : pct(s.ours)}) and is not in the reviewed list\n`);
    unlisted++;
  }
}
if (result.missing.length) process.stdout.write(`outside-compare: LibreOffice drew nothing for ${result.missing.join(", ")}\n`);
const short = oursShare < 0.8 * peerShare;
if (short && !subset) process.stdout.write(`outside-compare: our share is under 0.8 × the peer's (${pct(0.8 * peerShare)})\n`);
else if (reviewed.targetMissed && !subset && !breakage) process.stdout.write("outside-compare: the target is met: drop \"targetMissed\" from the reviewed file\n");
if (breakage) {
  const caught = unlisted > 0 || (short && !subset);
  process.stdout.write(`outside-compare: drawing without ${breakage} ${caught ? "is caught" : "went unnoticed"}\n`);
  process.exit(caught ? 0 : 1);
}
if (short && reviewed.targetMissed && !subset) process.stdout.write(`outside-compare: target not met, reviewed: ${reviewed.targetMissed}\n`);
process.exit(unlisted > 0 || (short && !reviewed.targetMissed && !subset) ? 1 : 0);
