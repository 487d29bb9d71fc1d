#!/usr/bin/python3
"""Round-trip every PPTX file of a directory through the document core and judge what survives.

Usage: pptx_roundtrip_check.py [--tool DRAVO_TOOL] [--shared SHARED_DIR] [--work DIR] [--min-kept PERCENT]
                               [--visual] IN_DIR

For each IN of IN_DIR (*.pptx, *.pptm), with `dravo-tool pptx roundtrip` (one core, "openPptx" then "savePptx"):
  1. IN is round-tripped twice: both outputs are byte-identical.
  2. OUT round-tripped gives OUT again (a deck whose layouts the reader chooses anew settles one trip later).
  3. `dravo-tool pptx read` of OUT has the model JSON of IN's read: media compared by content, the
     table-style list aside (writing keeps the used styles only).
  4. SHARED/tools/pptx-check OUT is clean, save for findings IN has itself (inside unsupported charts,
     which are kept as read).
  5. `dravo-tool pptx theme-package IN T.thmx`: T passes pptx-check and reads back through the design
     source reader (`dravo-tool pptx design`) with the theme, master and layouts of IN's design.
Then, over the directories:
  6. SHARED/tools/pptx-diff --list --dirs IN_DIR OUT_DIR: every lost fact has a cause of the reviewed
     list below; the share of facts kept is printed, and with --min-kept it must reach that share.
  7. with --visual, SHARED/tools/pptx-visual-diff --list IN_DIR OUT_DIR: page counts agree and every slide
     that looks different is in the reviewed list of slides below.
Prints one line per finding and a summary; exits 1 when any check fails.
"""
import argparse, hashlib, json, os, re, shutil, subprocess, sys, tempfile

# What the writer and the model do to a deck on purpose, as causes; a lost fact of pptx-diff --list
# matching one of these patterns is expected. Anything else is a failure.
REVIEWED_LOSSES = [
    (r' (fill|line)=inherit$', 'fills and outlines made explicit from style references'),
    (r' line=w= ', 'outline widths made explicit from style references'),
    (r'^master \d+ layouts \d+$', 'the layouts each master gains'),
    (r'^master \d+ layout .*type=', 'the layouts each master gains'),
    (r' chart series \d+ values=', 'chart caches in the chart number text'),
    (r'/grpSp#\d+/.* xfrm ', 'group members relative to their group'),
    (r' cell \d+,\d+ .*(hMerge|vMerge)=', 'covered cells with only hMerge/vMerge'),
    (r'^master \d+ theme ', 'themes of further masters from the model'),
    (r' fill=(grad:|pattFill|blipFill)', 'the model holds no gradient, pattern or picture fill of a shape'),
    (r' placeholder type=(media|dgm|clipArt|tbl|chart|pic|obj) ', 'placeholder types folded into body'),
    (r'^slide \d+ layout=', 'layouts chosen anew on reading'),
]
# Embedded objects, ink and diagrams are dropped; the shapes after them are renumbered, so every fact
# of a shape from the first dropped one on may be "lost" under its old number.
DROPPED_OBJECT = re.compile(r"^(slide \d+)/graphicFrame#(\d+) name='(Object|Diagram|SmartArt Placeholder|Ink)")
RENUMBERED = 'embedded objects and ink are dropped, later shapes renumbered'
# The reader joins neighbouring runs of the same formatting: their run facts are lost while the
# paragraph's text survives.
RUN_FACT = re.compile(r"^(.*) para (\d+) run '")
MERGED = 'neighbouring runs of the same formatting joined'
# The white space of a pretty-printed notes body, which the outside tool counts as notes text.
NOTES_FACT = re.compile(r"^slide \d+ notes='(.*)'$")
NOTES_SPACE = 'the layout white space of a notes body, not notes text'


def lost_cause(fact, facts):
    """The reviewed cause of one lost fact of a file, given all the facts the file lost."""
    cause = reviewed(fact, REVIEWED_LOSSES)
    if cause:
        return cause
    s = re.match(r'^(slide \d+)/\w+#(\d+)', fact)
    if s:
        for other in facts:
            d = DROPPED_OBJECT.match(other)
            if d and d.group(1) == s.group(1) and int(s.group(2)) >= int(d.group(2)):
                return RENUMBERED
    m = RUN_FACT.match(fact)
    if m and not any(o.startswith('%s para %s text=' % (m.group(1), m.group(2))) for o in facts):
        return MERGED
    # The model's notes text is compared above; here only the indentation of a pretty-printed body
    # (a line break followed by spaces) may be what is lost.
    m = NOTES_FACT.match(fact)
    if m and re.search(r'\\n {2,}', m.group(1)):
        return NOTES_SPACE
    return None

# Differences of the read model that follow from the same causes (path pattern, cause), by file.
REVIEWED_MODEL = [
    (r'^\.slides\[\d+\]\.layout$', 'layouts chosen anew on reading'),
]
# Slides of the reviewed list of pptx-visual-diff: (file, slide number) -> cause.
REVIEWED_SLIDES = {
    ('dml-fill.pptx', 1): 'the model holds no gradient, pattern or picture fill of a shape',
    ('dml-fill.pptx', 2): 'the model holds no gradient, pattern or picture fill of a shape',
    ('ph-populated-placeholders.pptx', 8): 'embedded objects and diagrams are dropped',
    ('shp-shapes.pptx', 1): 'embedded objects and diagrams are dropped',
    ('ph-populated-placeholders.pptx', 9): 'placeholder types folded into body (an empty media placeholder)',
    ('ph-unpopulated-placeholders.pptx', 7): 'placeholder types folded into body (an empty media placeholder)',
    ('ph-unpopulated-placeholders.pptx', 6): 'placeholder types folded into body (the renderer draws the body prompt)',
    ('ph-unpopulated-placeholders.pptx', 8): 'placeholder types folded into body (the renderer draws the body prompt)',
}
CHART_LOOKS = 'the chart writer loses axis number formats, date and multi-level categories, pie explosion, titles'
# Slides that look different for faults of writers outside the package writer (reported, open).
OPEN_SLIDES = {
    ('cht-axis-props.pptx', 7): CHART_LOOKS,
    ('cht-category-access.pptx', 2): CHART_LOOKS,
    ('cht-category-access.pptx', 4): CHART_LOOKS,
    ('cht-chart-type.pptx', 1): CHART_LOOKS,
    ('cht-chart-type.pptx', 2): CHART_LOOKS,
    ('cht-chart-type.pptx', 3): CHART_LOOKS,
    ('cht-chart-type.pptx', 4): CHART_LOOKS,
    ('cht-chart-type.pptx', 8): CHART_LOOKS,
    ('cht-replace-data.pptx', 2): CHART_LOOKS,
    ('cht-series.pptx', 9): CHART_LOOKS,
    ('tbl-cell.pptx', 1): 'table style tints written as luminance modifiers, which the renderer draws darker',
    ('tbl-cell.pptx', 2): 'table style tints written as luminance modifiers, which the renderer draws darker',
    ('tbl-cell.pptx', 3): 'table style tints written as luminance modifiers, which the renderer draws darker',
    ('ph-inherit-props.pptx', 1): 'the shape writer makes inherited body properties explicit (with autofit)',
    ('ph-populated-placeholders.pptx', 5): 'the shape writer makes inherited body properties explicit (with autofit)',
    ('txt-fit-text.pptx', 1): 'the shape writer makes inherited body properties explicit (with autofit)',
    ('txt-font-props.pptx', 2): 'the shape writer makes inherited body properties explicit (with autofit)',
    ('txt-font-typeface.pptx', 1): 'the shape writer makes inherited body properties explicit (with autofit)',
    ('txt-paragraph-spacing.pptx', 2): 'the shape writer makes inherited body properties explicit (with autofit)',
    ('ph-unpopulated-placeholders.pptx', 9):
        'the shape writer gives an empty picture placeholder its frame, and the renderer then draws its prompt',
}

# Faults found by this check in writers outside the package writer, reported and still open: printed
# as "open:" and not counted as failures; an entry that no longer occurs is reported as stale.
KNOWN_OPEN = []



def run(cmd, **kw):
    return subprocess.run(cmd, capture_output=True, **kw)


def roundtrip(tool, src, dst):
    r = run([tool, 'pptx', 'roundtrip', src, dst], text=True)
    return None if r.returncode == 0 else (r.stderr.strip() or 'exit %d' % r.returncode)


def model(tool, path):
    r = run([tool, 'pptx', 'read', path], text=True)
    if r.returncode != 0:
        return None, r.stderr.strip()
    p = json.loads(r.stdout)['presentation']
    p.pop('tableStyles', None)
    media = p.pop('media', [])
    by_content = sorted((m.get('contentType', ''), hashlib.sha1(m.get('bytesBase64', '').encode()).hexdigest())
                        for m in media)
    return (p, by_content), None


def differences(a, b, path, out, limit=20):
    if len(out) >= limit:
        return
    if type(a) is not type(b):
        out.append(path)
    elif isinstance(a, dict):
        for k in sorted(set(a) | set(b)):
            if a.get(k) != b.get(k):
                differences(a.get(k), b.get(k), path + '.' + k, out, limit)
    elif isinstance(a, list):
        if len(a) != len(b):
            out.append(path + ' (length %d, %d)' % (len(a), len(b)))
            return
        for i, (x, y) in enumerate(zip(a, b)):
            if x != y:
                differences(x, y, '%s[%d]' % (path, i), out, limit)
    elif a != b:
        out.append(path)


def reviewed(path, table):
    for pattern, cause in table:
        if re.search(pattern, path):
            return cause
    return None


def check_findings(check, out_path, in_path):
    """pptx-check findings of OUT that IN does not have itself."""
    def findings(path):
        r = run([check, path], text=True)
        lines = [l.strip() for l in r.stdout.splitlines() if l.startswith('  ')]
        # A finding without its part name and line number, so that renumbered chart parts compare.
        return [re.sub(r'^\S+?:(\d+:)? ', '', l) for l in lines if not l.endswith('more schema errors')]
    mine = findings(out_path)
    if not mine:
        return []
    theirs = set(findings(in_path))
    return [f for f in mine if f not in theirs]


def design(tool, path):
    r = run([tool, 'pptx', 'design', path], text=True)
    if r.returncode != 0:
        return None, r.stderr.strip()
    p = json.loads(r.stdout)['presentation']
    media = {m['id']: (m.get('contentType'), m.get('bytesBase64')) for m in p.get('media', [])}

    def by_content(v):
        # Media ids of the design as the content they name.
        if isinstance(v, dict):
            return {k: (media.get(x, x) if k == 'media' and isinstance(x, int) else by_content(x)) for k, x in v.items()}
        if isinstance(v, list):
            return [by_content(x) for x in v]
        return v
    return {k: by_content(p.get(k)) for k in ('theme', 'master', 'layouts')}, None


def check_theme_package(tool, tools, src, thmx, f, failures):
    r = run([tool, 'pptx', 'theme-package', src, thmx], text=True)
    if r.returncode != 0:
        if design(tool, src)[0] is not None:
            failures.append('%s: theme package failed: %s' % (f, r.stderr.strip()))
        return
    c = run([os.path.join(tools, 'pptx-check'), '--quiet', thmx], text=True)
    if c.returncode != 0:
        failures.append('%s: theme package: pptx-check: %s' % (f, c.stdout.strip()[:300]))
    a, _ = design(tool, src)
    b, err = design(tool, thmx)
    if b is None:
        failures.append('%s: theme package unreadable: %s' % (f, err))
        return
    for k in ('theme', 'master', 'layouts'):
        if a[k] != b[k]:
            failures.append('%s: theme package reads back with another %s' % (f, k))


def main():
    ap = argparse.ArgumentParser()
    here = os.path.dirname(os.path.abspath(__file__))
    ap.add_argument('--tool', default=os.path.join(here, '..', 'build', 'bin', 'dravo-tool'))
    ap.add_argument('--shared', default=os.path.join(here, '..', '..', 'shared'))
    ap.add_argument('--work')
    ap.add_argument('--min-kept', type=float)
    ap.add_argument('--visual', action='store_true')
    ap.add_argument('in_dir')
    args = ap.parse_args()
    tools = os.path.join(args.shared, 'tools')
    work = args.work or tempfile.mkdtemp(prefix='pptx-roundtrip-')
    dirs = {k: os.path.join(work, k) for k in ('out', 'again', 'second', 'themes')}
    for d in dirs.values():
        shutil.rmtree(d, ignore_errors=True)
        os.makedirs(d)
    files = sorted(f for f in os.listdir(args.in_dir) if f.lower().endswith(('.pptx', '.pptm')))
    failures, notes = [], []

    for f in files:
        src = os.path.join(args.in_dir, f)
        out, again, second = (os.path.join(dirs[k], f) for k in ('out', 'again', 'second'))
        err = roundtrip(args.tool, src, out) or roundtrip(args.tool, src, again)
        if err:
            failures.append('%s: round trip failed: %s' % (f, err))
            continue
        if open(out, 'rb').read() != open(again, 'rb').read():
            failures.append('%s: two round trips differ' % f)
        err = roundtrip(args.tool, out, second)
        if err:
            failures.append('%s: second round trip failed: %s' % (f, err))
            continue
        a, err_a = model(args.tool, src)
        b, err_b = model(args.tool, out)
        if a is None or b is None:
            failures.append('%s: unreadable: %s' % (f, err_a or err_b))
            continue
        if a[1] != b[1]:
            failures.append('%s: media differ by content' % f)
        diffs = []
        differences(a[0], b[0], '', diffs)
        layouts_anew = False
        for d in diffs:
            cause = reviewed(d, REVIEWED_MODEL)
            if cause:
                notes.append('%s: model %s: %s' % (f, d, cause))
                layouts_anew = True
            else:
                failures.append('%s: model differs at %s' % (f, d))
        if open(second, 'rb').read() != open(out, 'rb').read():
            settled = os.path.join(work, 'settled.pptx')
            if layouts_anew and not roundtrip(args.tool, second, settled) and \
                    open(settled, 'rb').read() == open(second, 'rb').read():
                notes.append('%s: OUT settles one trip later: layouts chosen anew on reading' % f)
            else:
                failures.append('%s: OUT round-tripped differs from OUT' % f)
        for finding in check_findings(os.path.join(tools, 'pptx-check'), out, src):
            failures.append('%s: pptx-check: %s' % (f, finding))
        check_theme_package(args.tool, tools, src, os.path.join(dirs['themes'], f + '.thmx'), f, failures)

    # Facts of the outside reader's view.
    r = run([os.path.join(tools, 'pptx-diff'), '--list', '--dirs', args.in_dir, dirs['out']], text=True)
    current, lost, kept_line = None, {}, ''
    for line in r.stdout.splitlines():
        m = re.match(r'^(\S+): \d+ of \d+ facts kept', line)
        if m:
            current = m.group(1)
            lost.setdefault(current, [])
        elif re.match(r'^\d+ files: ', line):
            kept_line = line
        else:
            m = re.match(r'^\s+lost: (.*)$', line)
            if m and current:
                lost[current].append(m.group(1))
    causes = {}
    for f, facts in lost.items():
        for fact in facts:
            cause = lost_cause(fact, facts)
            if cause:
                causes[cause] = causes.get(cause, 0) + 1
            else:
                failures.append('%s: pptx-diff lost: %s' % (f, fact))
    for cause, n in sorted(causes.items(), key=lambda x: -x[1]):
        notes.append('pptx-diff: %d fact(s) lost: %s' % (n, cause))
    m = re.search(r'\(([\d.]+)%\)', kept_line)
    share = float(m.group(1)) if m else 0.0
    notes.append('pptx-diff: ' + (kept_line or 'no summary'))
    if args.min_kept is not None and share < args.min_kept:
        failures.append('pptx-diff keeps %.2f %% of the facts, below %.2f %%' % (share, args.min_kept))

    open_slides = []
    if args.visual:
        r = run([os.path.join(tools, 'pptx-visual-diff'), '--list', args.in_dir, dirs['out']], text=True)
        for line in r.stdout.splitlines():
            m = re.match(r'^\s*(\S+\.pptx?m?) slide (\d+):', line)
            if m:
                key = (m.group(1), int(m.group(2)))
                if key in REVIEWED_SLIDES:
                    notes.append('visual: %s: %s' % (line.strip(), REVIEWED_SLIDES[key]))
                elif key in OPEN_SLIDES:
                    open_slides.append('visual: %s (%s)' % (line.strip(), OPEN_SLIDES[key]))
                else:
                    failures.append('visual: ' + line.strip())
            elif line.strip() and not re.match(r'^\d+ files: ', line):
                failures.append('visual: ' + line.strip())  # page counts, unreadable files
            elif line.strip():
                notes.append('visual: ' + line.strip())

    open_faults, seen = list(open_slides), set()
    for x in list(failures):
        for i, (pattern, cause) in enumerate(KNOWN_OPEN):
            if re.search(pattern, x):
                open_faults.append('%s (%s)' % (x, cause))
                failures.remove(x)
                seen.add(i)
                break
    for i, (pattern, cause) in enumerate(KNOWN_OPEN):
        if i not in seen:
            notes.append('stale open fault, no longer seen: ' + cause)
    for n in notes:
        print('note: ' + n)
    for x in open_faults:
        print('open: ' + x)
    for x in failures:
        print('FAIL: ' + x)
    print('%d file(s), %d failure(s), %d open fault(s) outside the package writer; outputs in %s'
          % (len(files), len(failures), len(open_faults), dirs['out']))
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
