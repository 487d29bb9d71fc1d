#!/usr/bin/env bash
# WebDriver drives the test build's main window: WebKitWebDriver starts the
# program with "--automation", and a script in the page reaches the bridge.
# Usage: webdriver.sh PROGRAM   (under an X server and a session bus)
set -u
program=$1
work=$(mktemp -d)
export XDG_DATA_HOME="$work/data"
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
WebKitWebDriver --port="$port" > "$work/driver.log" 2>&1 &
driver=$!
trap 'kill "$driver" 2>/dev/null; wait "$driver" 2>/dev/null; rm -rf "$work"' EXIT
fail=0
check() {  # name expected actual
  if [ "$2" != "$3" ]; then
    echo "FAIL $1"; echo "  expected: $2"; echo "  actual:   $3"; fail=1
  else
    echo "ok   $1"
  fi
}
value() { python3 -c 'import json,sys; print(json.dumps(json.load(sys.stdin)["value"]))'; }

for _ in $(seq 600); do curl -sf "http://127.0.0.1:$port/status" >/dev/null && break; sleep 0.1; done
session=$(curl -s --max-time 120 -X POST "http://127.0.0.1:$port/session" -H 'Content-Type: application/json' \
  -d "{\"capabilities\":{\"alwaysMatch\":{\"webkitgtk:browserOptions\":{\"binary\":\"$program\",\"args\":[\"--automation\"]}}}}")
id=$(printf '%s' "$session" | python3 -c 'import json,sys; print(json.load(sys.stdin)["value"]["sessionId"])' 2>/dev/null)
if [ -z "$id" ]; then
  echo "FAIL no session: $session"; cat "$work/driver.log"; exit 1
fi
base="http://127.0.0.1:$port/session/$id"
check "browser name" '"Corvane Dravo"' \
  "$(printf '%s' "$session" | python3 -c 'import json,sys; print(json.dumps(json.load(sys.stdin)["value"]["capabilities"]["browserName"]))')"
check "the main window's page" '"corvane://localhost/index.html"' "$(curl -s --max-time 120 "$base/url" | value)"
run() {  # async script body calling done(result)
  curl -s --max-time 120 -X POST "$base/execute/async" -H 'Content-Type: application/json' \
    -d "{\"script\":$(printf '%s' "$1" | python3 -c 'import json,sys; print(json.dumps(sys.stdin.read()))'),\"args\":[]}" | value
}
check "ping through the bridge" '"Corvane Dravo 3.14159.0"' \
  "$(run 'const done = arguments[arguments.length - 1]; window.__corvaneBridge.invoke("ping").then(done, e => done({rejected: e}));')"
check "the window's label" '{"label": "main"}' \
  "$(run 'const done = arguments[arguments.length - 1]; window.__corvaneBridge.currentWindow().then(done, e => done({rejected: e}));')"
curl -s --max-time 60 -X DELETE "$base" > /dev/null
exit $fail
