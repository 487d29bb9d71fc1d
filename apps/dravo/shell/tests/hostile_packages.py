#!/usr/bin/env python3
"""Packages made to attack the reader, through every road a file takes in:
`dravo-tool pptx read`, one document core's "openPptx" (dravo-core), the
shell's "dispatch" in the test build's command mode, and the shell's own
opens of a file chosen in its dialog ("open_file_dialog") and of a recent
document ("recent_open"). Each program runs under an address-space limit
(ulimit -v) far below what the files declare: every case must end in its
clear error or a normal open, never in a crash, an "internal" error or
"file too large" from memory running out. And what each program takes at
its peak (its largest resident set) must stay under what the file's bytes
allow: the program's own start, the file's bytes a few times over and the
package's inflation budget (at least 64 MiB) with the element trees built
from its parts (at least 256 MiB), never what the file declares.

The files are made here, each a few megabytes: deflate streams of one byte
repeated, written once per block and repeated (a block after a full flush
does not depend on what came before), in archives laid out by hand so that
their directories can state what they like.

Usage: hostile_packages.py DRAVO_TOOL DRAVO_CORE HOOKS_PROGRAM
"""
import base64
import json
import os
import resource
import struct
import subprocess
import sys
import tempfile
import threading
import zlib

MiB = 1 << 20
GiB = 1 << 30
# What each program may take; the files declare up to 4 GiB and more.
LIMIT = {"tool": 1 * GiB, "core": 1 * GiB, "shell": 3 * GiB}
# The peak resident set a road may reach for a file of n bytes: what the
# program takes to start and answer at all, the file held a few times over
# (its bytes, their base64 text, the request), one inflation budget for
# the parts and one tree budget for the element trees built from them.
START = {"tool": 32 * MiB, "core": 32 * MiB, "shell": 160 * MiB}


def peak_bound(road, n):
    program = "tool" if road == "tool" else "core" if road == "core" else "shell"
    return START[program] + 8 * n + max(64 * MiB, 16 * n) + max(256 * MiB, 16 * n)

CT_MAIN = "application/vnd.openxmlformats-officedocument.presentationml.presentation.main+xml"
CT_SLIDE = "application/vnd.openxmlformats-officedocument.presentationml.slide+xml"
REL = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
NS = ('xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main" '
      'xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships" '
      'xmlns:p="http://schemas.openxmlformats.org/presentationml/2006/main"')


class Repeated:
    """`head`, then `fill` repeated to `count` bytes (rounded down to whole
    repeats), then `tail`, deflated."""

    def __init__(self, head, fill, count, tail=b""):
        count -= count % len(fill)
        self.size = len(head) + count + len(tail)
        c = zlib.compressobj(9, zlib.DEFLATED, -15)
        out = [c.compress(head), c.flush(zlib.Z_FULL_FLUSH)]
        chunk = fill * ((16 * MiB) // len(fill))
        whole, rest = divmod(count, len(chunk))
        crc = zlib.crc32(head)
        if whole:
            first = c.compress(chunk) + c.flush(zlib.Z_FULL_FLUSH)
            again = c.compress(chunk) + c.flush(zlib.Z_FULL_FLUSH)
            out += [first] + [again] * (whole - 1)
            for _ in range(whole):
                crc = zlib.crc32(chunk, crc)
        if rest:
            out.append(c.compress(fill * (rest // len(fill))))
            crc = zlib.crc32(fill * (rest // len(fill)), crc)
        out.append(c.compress(tail))
        out.append(c.flush(zlib.Z_FINISH))
        crc = zlib.crc32(tail, crc)
        self.data = b"".join(out)
        self.crc = crc & 0xFFFFFFFF


def deflated(text):
    c = zlib.compressobj(6, zlib.DEFLATED, -15)
    data = c.compress(text) + c.flush()
    return data, zlib.crc32(text) & 0xFFFFFFFF, len(text)


def archive(entries):
    """entries: (name, compressed, crc, declared size). ZIP64 fields where a
    size needs them."""
    out = bytearray()
    central = bytearray()
    for name, data, crc, size in entries:
        n = name.encode()
        big = size >= 0xFFFFFFFF or len(data) >= 0xFFFFFFFF
        offset = len(out)
        extra = struct.pack("<HHQQ", 1, 16, size, len(data)) if big else b""
        s32 = 0xFFFFFFFF if big else size
        c32 = 0xFFFFFFFF if big else len(data)
        out += struct.pack("<IHHHHHIIIHH", 0x04034B50, 45 if big else 20, 0, 8, 0, 0x21, crc, c32, s32, len(n),
                           len(extra)) + n + extra + data
        central += struct.pack("<IHHHHHHIIIHHHHHII", 0x02014B50, 45 if big else 20, 45 if big else 20, 0, 8, 0,
                               0x21, crc, c32, s32, len(n), len(extra), 0, 0, 0, 0, offset) + n + extra
    cd_offset = len(out)
    out += central
    out += struct.pack("<IHHHHIIH", 0x06054B50, 0, 0, len(entries), len(entries), len(central), cd_offset, 0)
    return bytes(out)


def text_entry(name, text):
    data, crc, size = deflated(text.encode())
    return (name, data, crc, size)


def package(slides=(), parts=(), overrides=(), defaults=(), pres_rels=""):
    """A presentation with the given slides (name, entry) and further parts;
    its slides are listed in presentation.xml."""
    types = ('<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/'
             'content-types"><Default Extension="rels" ContentType="application/vnd.openxmlformats-package.'
             'relationships+xml"/><Default Extension="xml" ContentType="application/xml"/>'
             '<Default Extension="png" ContentType="image/png"/><Default Extension="bin" '
             'ContentType="application/octet-stream"/>')
    types += "".join(f'<Default Extension="{e}" ContentType="{t}"/>' for e, t in defaults)
    types += f'<Override PartName="/ppt/presentation.xml" ContentType="{CT_MAIN}"/>'
    for i, _ in enumerate(slides, 1):
        types += f'<Override PartName="/ppt/slides/slide{i}.xml" ContentType="{CT_SLIDE}"/>'
    types += "".join(f'<Override PartName="{n}" ContentType="{t}"/>' for n, t in overrides)
    types += "</Types>"
    ids = "".join(f'<p:sldId id="{255 + i}" r:id="rId{i}"/>' for i, _ in enumerate(slides, 1))
    pres = (f'<?xml version="1.0" encoding="UTF-8"?><p:presentation {NS}>'
            + (f"<p:sldIdLst>{ids}</p:sldIdLst>" if slides else "")
            + '<p:sldSz cx="12192000" cy="6858000"/><p:notesSz cx="6858000" cy="9144000"/></p:presentation>')
    rels = "".join(f'<Relationship Id="rId{i}" Type="{REL}slide" Target="slides/slide{i}.xml"/>'
                   for i, _ in enumerate(slides, 1)) + pres_rels
    entries = [
        text_entry("[Content_Types].xml", types),
        text_entry("_rels/.rels", '<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.'
                   'openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="'
                   f'{REL}officeDocument" Target="ppt/presentation.xml"/></Relationships>'),
        text_entry("ppt/presentation.xml", pres),
        text_entry("ppt/_rels/presentation.xml.rels", '<?xml version="1.0" encoding="UTF-8"?><Relationships '
                   f'xmlns="http://schemas.openxmlformats.org/package/2006/relationships">{rels}</Relationships>'),
    ]
    for i, slide in enumerate(slides, 1):
        entries.append(slide)
    entries += list(parts)
    return archive(entries)


def slide_xml(body=""):
    return (f'<p:sld {NS}><p:cSld><p:spTree><p:nvGrpSpPr><p:cNvPr id="1" name=""/><p:cNvGrpSpPr/><p:nvPr/>'
            f'</p:nvGrpSpPr><p:grpSpPr/>{body}</p:spTree></p:cSld></p:sld>')


def bomb_entry(name, size, head=b"", fill=b" ", tail=b""):
    r = Repeated(head, fill, size - len(head) - len(tail), tail)
    return (name, r.data, r.crc, r.size)


def declared(entry, size):
    name, data, crc, _ = entry
    return (name, data, crc, size)


PICTURE = ('<p:pic><p:nvPicPr><p:cNvPr id="2" name="P"/><p:cNvPicPr/><p:nvPr/></p:nvPicPr><p:blipFill>'
           '<a:blip r:embed="rId1"/><a:stretch><a:fillRect/></a:stretch></p:blipFill><p:spPr><a:xfrm>'
           '<a:off x="0" y="0"/><a:ext cx="914400" cy="914400"/></a:xfrm><a:prstGeom prst="rect"/></p:spPr></p:pic>')
SLIDE_RELS = ('<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/'
              f'package/2006/relationships"><Relationship Id="rId1" Type="{REL}image" '
              'Target="../media/image1.png"/></Relationships>')


CT_THEME = "application/vnd.openxmlformats-officedocument.theme+xml"
CT_CHART = "application/vnd.openxmlformats-officedocument.drawingml.chart+xml"
CHART_FRAME = ('<p:graphicFrame><p:nvGraphicFramePr><p:cNvPr id="2" name="C"/><p:cNvGraphicFramePr/><p:nvPr/>'
               '</p:nvGraphicFramePr><p:xfrm><a:off x="0" y="0"/><a:ext cx="914400" cy="914400"/></p:xfrm>'
               '<a:graphic><a:graphicData uri="http://schemas.openxmlformats.org/drawingml/2006/chart">'
               '<c:chart xmlns:c="http://schemas.openxmlformats.org/drawingml/2006/chart" r:id="rId1"/>'
               '</a:graphicData></a:graphic></p:graphicFrame>')
CHART_RELS = ('<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/'
              f'package/2006/relationships"><Relationship Id="rId1" Type="{REL}chart" '
              'Target="../charts/chart1.xml"/></Relationships>')


def elements_part(name, head, tail, count=10_000_000):
    """A part of `count` empty elements between `head` and `tail`."""
    return bomb_entry(name, len(head) + 6 * count + len(tail), head.encode(), b"<a:b/>", tail.encode())


C_NS = ('xmlns:c="http://schemas.openxmlformats.org/drawingml/2006/chart" '
        'xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main"')


def chart_frames(count, points):
    """One slide of `count` chart frames that all show one chart, whose
    values are `points` (a c:numRef or c:numLit)."""
    frames = "".join(CHART_FRAME.replace('id="2"', f'id="{i + 2}"') for i in range(count))
    chart = (f'<c:chartSpace {C_NS}><c:chart><c:plotArea><c:barChart><c:barDir val="col"/>'
             '<c:grouping val="clustered"/><c:ser><c:idx val="0"/><c:order val="0"/>'
             f'<c:val>{points}</c:val></c:ser></c:barChart></c:plotArea></c:chart></c:chartSpace>')
    return package([text_entry("ppt/slides/slide1.xml", slide_xml(frames))],
                   [text_entry("ppt/slides/_rels/slide1.xml.rels", CHART_RELS),
                    text_entry("ppt/charts/chart1.xml", chart)],
                   overrides=[("/ppt/charts/chart1.xml", CT_CHART)])


def word_package():
    """A word-processing package, as a word processor writes one."""
    types = ('<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/'
             'content-types"><Default Extension="rels" ContentType="application/vnd.openxmlformats-package.'
             'relationships+xml"/><Default Extension="xml" ContentType="application/xml"/><Override PartName="'
             '/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.'
             'document.main+xml"/></Types>')
    return archive([
        text_entry("[Content_Types].xml", types),
        text_entry("_rels/.rels", '<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.'
                   'openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="'
                   f'{REL}officeDocument" Target="word/document.xml"/></Relationships>'),
        text_entry("word/document.xml", '<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/'
                   '2006/main"><w:body><w:p><w:r><w:t>The quarterly report</w:t></w:r></w:p></w:body>'
                   '</w:document>'),
    ])


def encrypted_file():
    """An OLE compound file holding an encrypted package: its header, then
    a directory sector naming the streams (UTF-16), then their sectors."""
    header = bytes.fromhex("D0CF11E0A1B11AE1") + bytes(16) + struct.pack("<HHHH", 0x3E, 3, 0xFFFE, 9)
    header += bytes(512 - len(header))

    def entry(name, kind):
        n = (name + "\0").encode("utf-16-le")
        return n + bytes(64 - len(n)) + struct.pack("<HBB", len(n), kind, 1) + bytes(128 - 68)
    directory = entry("Root Entry", 5) + entry("EncryptionInfo", 2) + entry("EncryptedPackage", 2)
    directory += bytes(512 - len(directory))
    return header + directory + os.urandom(64 * 1024)


def cases():
    """(label, bytes, expected: "open" or the error text)."""
    plain = text_entry("ppt/slides/slide1.xml", slide_xml())
    head = slide_xml().encode()[:-len("</p:spTree></p:cSld></p:sld>")]
    tail = b"</p:spTree></p:cSld></p:sld>"
    incompressible = os.urandom(3 * MiB)
    yield "a plain presentation", package([plain]), "open"
    yield ("a slide declaring 2 GiB that holds it",
           package([bomb_entry("ppt/slides/slide1.xml", 2 * GiB, head, b" ", tail)]),
           "i/o error: ppt/slides/slide1.xml inflates the package past its limit of 64 MiB")
    yield ("a slide declaring 4 GiB that holds it",
           package([bomb_entry("ppt/slides/slide1.xml", 4 * GiB, head, b" ", tail)]),
           "zip error: archive declares more than 4294967296 bytes of uncompressed data")
    unread = [bomb_entry(f"ppt/unread/part{i}.bin", 500 * MiB, fill=b"\0") for i in range(1, 8)]
    yield "seven unread parts of 500 MiB each", package([plain], unread), "open"
    yield ("an unread XML part of 300 MiB",
           package([plain], [bomb_entry("ppt/custom/item1.xml", 300 * MiB)],
                   overrides=[("/ppt/custom/item1.xml", "application/xml")]),
           "open")
    picture = text_entry("ppt/slides/slide1.xml", slide_xml(PICTURE))
    yield ("a picture of 1 GiB",
           package([picture], [text_entry("ppt/slides/_rels/slide1.xml.rels", SLIDE_RELS),
                               bomb_entry("ppt/media/image1.png", GiB, fill=b"\0")]),
           "i/o error: ppt/media/image1.png inflates the package past its limit of 64 MiB")
    c = zlib.compressobj(1, zlib.DEFLATED, -15)
    noise = c.compress(incompressible) + c.flush()
    yield ("a slide declaring 2 GiB that holds 3 MiB",
           package([("ppt/slides/slide1.xml", noise, zlib.crc32(incompressible), 2 * GiB)]),
           "i/o error: entry ppt/slides/slide1.xml inflates to 3145728 bytes, not its declared 2147483648")
    yield ("a slide declaring 1 KiB that holds 2 GiB",
           package([declared(bomb_entry("ppt/slides/slide1.xml", 2 * GiB, head, b" ", tail), 1024)]),
           "i/o error: entry ppt/slides/slide1.xml inflates past its declared size of 1024 bytes")
    yield ("a slide past what its compressed bytes can hold",
           package([declared(plain, 3 * GiB)]),
           "i/o error: entry ppt/slides/slide1.xml declares 3221225472 bytes, more than its "
           f"{len(plain[1])} compressed bytes can hold")
    yield ("a slide of 200 MiB of shapes' elements",
           package([bomb_entry("ppt/slides/slide1.xml", 200 * MiB, head, b"<a:b/>", tail)]),
           "i/o error: ppt/slides/slide1.xml inflates the package past its limit of 64 MiB")
    # Within the package's limit, but an element tree of it would take
    # thirty times that.
    yield ("a slide of ten million elements",
           package([bomb_entry("ppt/slides/slide1.xml", len(head) + 6 * 10_000_000 + len(tail), head, b"<a:b/>",
                               tail)]),
           "xml error in /ppt/slides/slide1.xml: more elements and attributes than a tree of 256 MiB may hold")
    yield ("a theme of ten million elements",
           package([plain], [elements_part("ppt/theme/theme1.xml",
                                           '<a:theme xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main" '
                                           'name="T"><a:themeElements>', "</a:themeElements></a:theme>")],
                   overrides=[("/ppt/theme/theme1.xml", CT_THEME)],
                   pres_rels=f'<Relationship Id="rId900" Type="{REL}theme" Target="theme/theme1.xml"/>'),
           "xml error in /ppt/theme/theme1.xml: more elements and attributes than a tree of 256 MiB may hold")
    # Attributes weigh in: a million small elements of nine attributes each
    # in a slide's extension list, some 200 KB, would take a gigabyte.
    sld_head = slide_xml().encode()[:-len("</p:sld>")] + b'<p:extLst><p:ext uri="{x}">'
    sld_tail = b"</p:ext></p:extLst></p:sld>"
    attrs = b'<a:b c="" d="" e="" f="" g="" h="" i="" j="" k=""/>'
    yield ("a slide's extension list of a million elements with nine attributes each",
           package([bomb_entry("ppt/slides/slide1.xml", len(sld_head) + len(attrs) * 1_040_000 + len(sld_tail),
                               sld_head, attrs, sld_tail)]),
           "xml error in /ppt/slides/slide1.xml: more elements and attributes than a tree of 256 MiB may hold")
    yield ("a slide of a million empty elements",
           package([bomb_entry("ppt/slides/slide1.xml", len(head) + 6 * 1_000_000 + len(tail), head, b"<a:b/>",
                               tail)]),
           "xml error in /ppt/slides/slide1.xml: more elements and attributes than a tree of 256 MiB may hold")
    # Ordinary markup in a large part, some megabytes of plain shapes whose
    # tree weighs more than the small file's inflation budget: it opens.
    shapes = "".join(f'<p:sp><p:nvSpPr><p:cNvPr id="{i + 2}" name="R{i}"/><p:cNvSpPr/><p:nvPr/></p:nvSpPr>'
                     f'<p:spPr><a:xfrm><a:off x="{i}" y="0"/><a:ext cx="914400" cy="914400"/></a:xfrm>'
                     '<a:prstGeom prst="rect"><a:avLst/></a:prstGeom></p:spPr></p:sp>' for i in range(30_000))
    yield "a slide of 30,000 plain shapes", package([text_entry("ppt/slides/slide1.xml", slide_xml(shapes))]), "open"
    # A cache of the most points a cache may hold, shown forty times: each
    # chart's grid stays within a grid's limits.
    yield ("a chart cache of 2^20 points shown by 40 frames",
           chart_frames(40, '<c:numRef><c:f>Sheet1!$B$2:$B$1048577</c:f><c:numCache><c:formatCode>General'
                            '</c:formatCode><c:ptCount val="1048576"/><c:pt idx="0"><c:v>1</c:v></c:pt>'
                            '</c:numCache></c:numRef>'),
           "open")
    yield ("a chart literal of 2^20 points shown by 40 frames",
           chart_frames(40, '<c:numLit><c:ptCount val="1048576"/><c:pt idx="1048575"><c:v>1</c:v></c:pt>'
                            '</c:numLit>'),
           "open")
    yield ("a word-processing package", word_package(),
           "not a presentation: the package's main part is a word-processing document")
    yield ("a password-protected file", encrypted_file(),
           "the file is password-protected (encrypted) and cannot be opened")
    # A chart that cannot be read is left out with a warning; the rest opens.
    yield ("a chart of ten million elements",
           package([text_entry("ppt/slides/slide1.xml", slide_xml(CHART_FRAME))],
                   [text_entry("ppt/slides/_rels/slide1.xml.rels", CHART_RELS),
                    elements_part("ppt/charts/chart1.xml",
                                  '<c:chartSpace xmlns:c="http://schemas.openxmlformats.org/drawingml/2006/chart" '
                                  'xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main"><c:chart>',
                                  "</c:chart></c:chartSpace>")],
                   overrides=[("/ppt/charts/chart1.xml", CT_CHART)]),
           "open")


def limited(kind):
    def apply():
        resource.setrlimit(resource.RLIMIT_AS, (LIMIT[kind], LIMIT[kind]))
    return apply


def run(kind, argv, stdin_bytes):
    """(exit status, output, error output, peak resident set in bytes)."""
    env = dict(os.environ, MALLOC_ARENA_MAX="2")
    p = subprocess.Popen(argv, stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                         preexec_fn=limited(kind), env=env)
    got = {}

    def drain(name, stream):
        got[name] = stream.read()
    readers = [threading.Thread(target=drain, args=("out", p.stdout)),
               threading.Thread(target=drain, args=("err", p.stderr))]
    for r in readers:
        r.start()
    try:
        p.stdin.write(stdin_bytes)
        p.stdin.close()
    except BrokenPipeError:
        pass
    for r in readers:
        r.join(600)
    if any(r.is_alive() for r in readers):
        p.kill()
    # Waited for here, so that its own resource use is known.
    _, status, usage = os.wait4(p.pid, 0)
    p.returncode = os.waitstatus_to_exitcode(status)
    return (p.returncode, got.get("out", b"").decode(errors="replace"), got.get("err", b"").decode(errors="replace"),
            usage.ru_maxrss * 1024)


def outcome_of_reply(reply):
    """"open", or the error's message; anything else as it stands."""
    try:
        r = json.loads(reply)
    except ValueError:
        return "unreadable reply: " + reply[:200]
    if "ok" in r:
        return "open" if r["ok"].get("type") == "opened" else "reply " + reply[:200]
    err = r.get("err", {})
    if err.get("code") != "invalid_file":
        return f"{err.get('code')}: {err.get('message')}"
    return err.get("message")


def shell_outcome(rc, out, err, reply_of):
    """The outcome of one command-mode call whose answer's `reply_of` is the
    core's reply."""
    if rc != 0:
        return f"exit {rc}: {err.strip()[:200]}"
    try:
        answer = json.loads(out.strip())
        if "err" in answer:
            return "shell error: " + str(answer["err"])[:200]
        reply = reply_of(answer["ok"])
        return outcome_of_reply(reply if isinstance(reply, str) else json.dumps(reply))
    except (ValueError, KeyError, TypeError):
        return "unreadable answer: " + out.strip()[:200]


def main():
    tool, core, hooks = sys.argv[1:4]
    failures = 0
    work = tempfile.mkdtemp()
    os.environ["XDG_DATA_HOME"] = os.path.join(work, "data")
    data_dir = os.path.join(work, "data", "dev.corvane.dravo")
    os.makedirs(data_dir, exist_ok=True)
    for label, data, want in cases():
        path = os.path.join(work, "case.pptx")
        with open(path, "wb") as f:
            f.write(data)
        request = json.dumps({"type": "openPptx", "bytesBase64": base64.b64encode(data).decode(), "name": "x"})
        call = json.dumps({"label": "main", "command": "dispatch", "args": {"request": request}})

        peaks = {}
        rc, out, err, peaks["tool"] = run("tool", [tool, "pptx", "read", path], b"")
        got = {"tool": "open" if rc == 0 and out.startswith('{"presentation":') else
               (err.strip().removeprefix("dravo-tool: ") if rc == 1 else f"exit {rc}: {err.strip()[:200]}")}
        rc, out, err, peaks["core"] = run("core", [core], (request + "\n").encode())
        got["core"] = outcome_of_reply(out.strip()) if rc == 0 else f"exit {rc}: {err.strip()[:200]}"
        rc, out, err, peaks["shell"] = run("shell", [hooks, "--command-mode"], (call + "\n").encode())
        got["shell"] = shell_outcome(rc, out, err, lambda ok: ok)
        answers = os.path.join(work, "answers")
        with open(answers, "w") as f:
            f.write(path + "\n")
        opening = json.dumps({"label": "main", "command": "open_file_dialog", "args": {}})
        rc, out, err, peaks["shell open"] = run("shell", [hooks, "--command-mode", "--dialog-answers", answers],
                                                (opening + "\n").encode())
        got["shell open"] = shell_outcome(rc, out, err, lambda ok: ok["reply"])
        # A recent document: listed first, as an earlier open of it left it.
        with open(os.path.join(data_dir, "recent.json"), "w") as f:
            json.dump([{"name": "case.pptx", "path": path, "openedAt": 0}], f)
        reopening = json.dumps({"label": "main", "command": "recent_open", "args": {"path": path}})
        rc, out, err, peaks["recent open"] = run("shell", [hooks, "--command-mode"], (reopening + "\n").encode())
        got["recent open"] = shell_outcome(rc, out, err, lambda ok: ok["reply"])

        for road, result in got.items():
            # The core and the shell give the reader's text after their own.
            if road != "tool":
                result = result.removeprefix("cannot read .pptx: ")
            bound = peak_bound(road, len(data))
            ok = result == want and peaks[road] <= bound
            print(f"{'ok  ' if ok else 'FAIL'} {label} [{road}, {len(data)} bytes, peak {peaks[road] // MiB} MiB "
                  f"of {bound // MiB}]: {result}", flush=True)
            if result != want:
                print(f"     expected: {want}")
            if peaks[road] > bound:
                print(f"     took more than the file's bytes allow ({bound // MiB} MiB)")
            failures += not ok
    os.remove(os.path.join(work, "case.pptx"))
    os.remove(os.path.join(work, "answers"))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
