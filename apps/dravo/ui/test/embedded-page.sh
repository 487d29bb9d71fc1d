#!/usr/bin/env bash
# The program shows the embedded page: started from an empty directory,
# driven through WebDriver, its main window loads "index.html" over the app
# scheme (the page's canvas area appears, "ping" answers through the bridge),
# the window opens at 1200 x 800 and refuses to shrink below 800 x 600, and a
# server listening on port 1420 (the development server's) is never asked.
# Usage: embedded-page.sh PROGRAM   (under an X server and a session bus)
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../../shell/tests/webdriver-lib.sh"
program=$1
work=$(mktemp -d)
mkdir "$work/empty"
cd "$work/empty"
export XDG_DATA_HOME="$work/data"

# A stand-in development server that records every request it gets.
python3 - "$work/dev-hits" > "$work/dev.log" 2>&1 <<'PY' &
import http.server, sys
hits = sys.argv[1]
class H(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        open(hits, "a").write(self.path + "\n")
        self.send_response(200); self.end_headers(); self.wfile.write(b"<title>development server</title>")
    def log_message(self, *a): pass
try:
    http.server.HTTPServer(("127.0.0.1", 1420), H).serve_forever()
except OSError as e:
    print("port 1420 busy:", e)
PY
dev=$!

trap 'stop_driver; kill "$dev" 2>/dev/null; wait "$dev" 2>/dev/null; rm -rf "$work"' EXIT
start_driver

new_session
check "the main window's page" '"corvane://localhost/index.html"' "$(curl -s --max-time 120 "$base/url" | value)"
check "the embedded page is mounted" 'true' "$(run_script 'const done = arguments[arguments.length - 1];
  const t0 = Date.now();
  (function wait() {
    if (document.querySelector("[data-testid=canvas-area] canvas")) return done(true);
    if (Date.now() - t0 > 20000) return done(document.documentElement.outerHTML.slice(0, 300));
    setTimeout(wait, 50);
  })();')"
check "ping through the bridge" '"Corvane Dravo 3.14159.0"' \
  "$(run_script 'const done = arguments[arguments.length - 1]; window.__corvaneBridge.invoke("ping").then(done, e => done({rejected: e}));')"

window=$(xdotool search --onlyvisible --name 'Corvane Dravo$' 2>/dev/null | head -n 1)
if [ -z "$window" ]; then
  echo "FAIL no visible window titled Corvane Dravo"; fail=1
else
  geometry=$(xwininfo -id "$window")
  check "the window's width" "1200" "$(printf '%s\n' "$geometry" | awk '/^ *Width:/ {print $2}')"
  check "the window's height" "800" "$(printf '%s\n' "$geometry" | awk '/^ *Height:/ {print $2}')"
  check "the window's least size" "800 by 600" \
    "$(xprop -id "$window" WM_NORMAL_HINTS | sed -n 's/.*program specified minimum size: //p')"
fi
curl -s --max-time 60 -X DELETE "$base" > /dev/null
if grep -q "port 1420 busy" "$work/dev.log"; then
  echo "skip the development server check: port 1420 is in use"
else
  check "the development server was never asked" "" "$(cat "$work/dev-hits" 2>/dev/null)"
fi
exit $fail
