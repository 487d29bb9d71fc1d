#!/usr/bin/env python3
"""The embedded asset table against the built page: every file of the page
is a key whose stored bytes decode (brotli -d) to that file, every address
that index.html and privacy.html name and every module a script imports is a key, the
views shown later (the show, the dialogs, the assistant's pane …) are
modules of their own that the start does not load, the catalogues of 22
languages are two modules each, and an unknown key fails with
"no such asset".

    check_assets.py DRAVO_TOOL DIST
"""
import os
import re
import subprocess
import sys
from html.parser import HTMLParser

tool, dist = sys.argv[1], sys.argv[2]
failures = []


def run(*args, stdin=None):
    return subprocess.run([tool, *args], input=stdin, capture_output=True, timeout=60)


listing = run("assets", "list")
if listing.returncode != 0:
    sys.exit("dravo-tool assets list failed: " + listing.stderr.decode())
keys = {}
for line in listing.stdout.decode().splitlines():
    key, packed, size, ctype = line.split("\t")
    keys[key] = (int(packed), int(size), ctype)

files = []
for root, _, names in os.walk(dist):
    for n in names:
        path = os.path.join(root, n)
        files.append("/" + os.path.relpath(path, dist).replace(os.sep, "/"))
if sorted(files) != sorted(keys):
    failures.append(f"keys {sorted(keys)} are not the page's files {sorted(files)}")

for key in files:
    with open(os.path.join(dist, key[1:]), "rb") as f:
        data = f.read()
    raw = run("assets", "raw", key)
    decoded = subprocess.run(["brotli", "-d", "-c"], input=raw.stdout, capture_output=True, timeout=60)
    if raw.returncode != 0 or decoded.returncode != 0 or decoded.stdout != data:
        failures.append(f"{key}: stored bytes do not decode to the file")
    got = run("assets", "get", key)
    if got.returncode != 0 or got.stdout != data:
        failures.append(f"{key}: get does not give the file")
    if key in keys and keys[key][1] != len(data):
        failures.append(f"{key}: listed size {keys[key][1]}, file {len(data)}")


class Addresses(HTMLParser):
    def __init__(self):
        super().__init__()
        self.urls = []
        self.inline_scripts = 0
        self._in_script = False

    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        for name in ("src", "href"):
            if name in a and not a[name].startswith("data:"):
                self.urls.append(a[name])
        if tag == "script":
            self._in_script = "src" not in a

    def handle_data(self, data):
        if self._in_script and data.strip():
            self.inline_scripts += 1

    def handle_endtag(self, tag):
        if tag == "script":
            self._in_script = False


def addresses(name):
    """The addresses an HTML page of the table names, each checked to be a key."""
    with open(os.path.join(dist, name), encoding="utf-8") as f:
        found = Addresses()
        found.feed(f.read())
    if found.inline_scripts:
        failures.append(f"{name} has an inline script")
    for url in found.urls:
        if url not in keys:
            failures.append(f"{name} names {url}, which is no key")
    return found.urls


preloads = [u for u in addresses("index.html") if "canvas-" in u]
if not preloads:
    failures.append("index.html does not preload the canvas library's module")
# The privacy page, where the help link of a failed connection leads.
if "/privacy.html" not in keys or not keys["/privacy.html"][2].startswith("text/html"):
    failures.append("no privacy page /privacy.html of type text/html")
elif not any(u.endswith(".js") for u in addresses("privacy.html")):
    failures.append("privacy.html loads no script")

imports = re.compile(rb"""(?:import\(|from|import)\s*["'](\./[^"']+)["']""")
for key in files:
    if not key.endswith(".js"):
        continue
    with open(os.path.join(dist, key[1:]), "rb") as f:
        for m in imports.finditer(f.read()):
            target = os.path.normpath(os.path.join(os.path.dirname(key), m.group(1).decode())).replace(os.sep, "/")
            if target not in keys:
                failures.append(f"{key} imports {target}, which is no key")

# What the editor loads at its start: index.html's scripts and what they
# import statically. The views it does not show at first are modules of
# their own that only a dynamic import() reaches.
static_import = re.compile(rb"""(?:^|[;}\s])(?:import|export)\s*(?:[\w$*{}\s,]+from\s*)?["'](\./[^"']+)["']""")
with open(os.path.join(dist, "index.html"), encoding="utf-8") as f:
    start = re.findall(r'<script[^>]*\ssrc="([^"]+)"', f.read())
at_start, todo = set(), list(start)
while todo:
    key = todo.pop()
    if key in at_start or key not in keys:
        continue
    at_start.add(key)
    with open(os.path.join(dist, key[1:]), "rb") as f:
        todo.extend(os.path.normpath(os.path.join(os.path.dirname(key), m.group(1).decode())).replace(os.sep, "/")
                    for m in static_import.finditer(f.read()))
ON_FIRST_USE = "ShowHost AudienceView StagePreview AiPane SettingsDialog FormatPane ChartFormatPane SlideSorter".split()
for name in ON_FIRST_USE:
    chunks = [k for k in files if re.fullmatch(rf"/assets/{name}-[A-Za-z0-9_-]+\.js", k)]
    if not chunks:
        failures.append(f"no module of its own for {name}")
    for k in chunks:
        if k in at_start:
            failures.append(f"{k} loads at the start")
if not any("canvas-" in k for k in at_start):
    failures.append(f"the start {sorted(at_start)} does not load the canvas library")

# The lazily loaded catalogues: two modules ("assets/<id>-<hash>.js") for
# each language but the built-in English and German, each one constant
# object of texts exported as the default.
LAZY = "bg cs da el es et fi fr ga hr hu it lt lv mt nl pl pt ro sk sl sv".split()
catalogue = re.compile(r"^/assets/([a-z]{2})-[A-Za-z0-9_-]+\.js$")
found = {}
for key in files:
    m = catalogue.match(key)
    if not m:
        continue
    with open(os.path.join(dist, key[1:]), "rb") as f:
        text = f.read()
    if text.startswith(b"const messages={") and text.endswith(b"};\nexport default messages;\n"):
        found.setdefault(m.group(1), []).append(key)
for lang in LAZY:
    if len(found.get(lang, [])) != 2:
        failures.append(f"language {lang}: catalogue modules {found.get(lang, [])}, not two")
for lang in set(found) - set(LAZY):
    failures.append(f"a catalogue module for {lang}, which is built in or no language: {found[lang]}")

# The window icons, rendered at their sizes.
for n in (32, 128, 256):
    key = f"/icons/{n}x{n}.png"
    path = os.path.join(dist, key[1:])
    if key not in keys or not os.path.exists(path):
        failures.append(f"no window icon {key}")
        continue
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n" or int.from_bytes(head[16:20], "big") != n or int.from_bytes(head[20:24], "big") != n:
        failures.append(f"{key} is not a {n} x {n} PNG")

nope = run("assets", "get", "/assets/nope.js")
if nope.returncode != 1 or b"/assets/nope.js: no such asset" not in nope.stderr:
    failures.append(f"an unknown key: exit {nope.returncode}, {nope.stderr!r}")

if failures:
    sys.exit("\n".join(failures))
print(f"{len(files)} assets hold")
