#!/usr/bin/env python3
"""Packages made to attack the reader, through every road a file takes in:
`dravo-tool pptx read`, one document core's "openPptx" (dravo-core), the
shell's "dispatch" in the test build's command mode, and the shell's own
open of a file chosen in its dialog ("open_file_dialog"). Each program runs under
an address-space limit (ulimit -v) far below what the files declare: every
case must end in its clear error or a normal open, never in a crash, an
"internal" error or "file too large" from memory running out.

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
import zlib

MiB = 1 << 20
GiB = 1 << 30
# What each program may take; the files declare up to 4 GiB and more.
LIMIT = {"tool": 1 * GiB, "core": 1 * GiB, "shell": 3 * GiB}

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
           "xml error in /ppt/slides/slide1.xml: more than 1048576 elements and text runs")
    yield ("a theme of ten million elements",
           package([plain], [elements_part("ppt/theme/theme1.xml",
                                           '<a:theme xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main" '
                                           'name="T"><a:themeElements>', "</a:themeElements></a:theme>")],
                   overrides=[("/ppt/theme/theme1.xml", CT_THEME)],
                   pres_rels=f'<Relationship Id="rId900" Type="{REL}theme" Target="theme/theme1.xml"/>'),
           "xml error in /ppt/theme/theme1.xml: more than 1048576 elements and text runs")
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
    env = dict(os.environ, MALLOC_ARENA_MAX="2")
    p = subprocess.run(argv, input=stdin_bytes, capture_output=True, preexec_fn=limited(kind), env=env,
                       timeout=600)
    return p.returncode, p.stdout.decode(errors="replace"), p.stderr.decode(errors="replace")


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


def main():
    tool, core, hooks = sys.argv[1:4]
    failures = 0
    work = tempfile.mkdtemp()
    os.environ["XDG_DATA_HOME"] = os.path.join(work, "data")
    for label, data, want in cases():
        path = os.path.join(work, "case.pptx")
        with open(path, "wb") as f:
            f.write(data)
        request = json.dumps({"type": "openPptx", "bytesBase64": base64.b64encode(data).decode(), "name": "x"})
        call = json.dumps({"label": "main", "command": "dispatch", "args": {"request": request}})

        rc, out, err = run("tool", [tool, "pptx", "read", path], b"")
        got = {"tool": "open" if rc == 0 and out.startswith('{"presentation":') else
               (err.strip().removeprefix("dravo-tool: ") if rc == 1 else f"exit {rc}: {err.strip()[:200]}")}
        rc, out, err = run("core", [core], (request + "\n").encode())
        got["core"] = outcome_of_reply(out.strip()) if rc == 0 else f"exit {rc}: {err.strip()[:200]}"
        rc, out, err = run("shell", [hooks, "--command-mode"], (call + "\n").encode())
        if rc == 0:
            try:
                got["shell"] = outcome_of_reply(json.loads(out.strip())["ok"])
            except (ValueError, KeyError, TypeError):
                got["shell"] = "unreadable answer: " + out.strip()[:200]
        else:
            got["shell"] = f"exit {rc}: {err.strip()[:200]}"
        answers = os.path.join(work, "answers")
        with open(answers, "w") as f:
            f.write(path + "\n")
        opening = json.dumps({"label": "main", "command": "open_file_dialog", "args": {}})
        rc, out, err = run("shell", [hooks, "--command-mode", "--dialog-answers", answers], (opening + "\n").encode())
        if rc == 0:
            try:
                got["shell open"] = outcome_of_reply(json.dumps(json.loads(out.strip())["ok"]["reply"]))
            except (ValueError, KeyError, TypeError):
                got["shell open"] = "unreadable answer: " + out.strip()[:200]
        else:
            got["shell open"] = f"exit {rc}: {err.strip()[:200]}"

        for road, result in got.items():
            # The core and the shell give the reader's text after their own.
            if road != "tool":
                result = result.removeprefix("cannot read .pptx: ")
            ok = result == want
            print(f"{'ok  ' if ok else 'FAIL'} {label} [{road}]: {result}", flush=True)
            if not ok:
                print(f"     expected: {want}")
                failures += 1
    os.remove(os.path.join(work, "case.pptx"))
    os.remove(os.path.join(work, "answers"))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
