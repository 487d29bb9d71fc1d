#!/usr/bin/env bash
# The real program's backstage: its Close entry on a clean document closes
# this window (the last one, so the program ends) and opens no other.
# WebDriver starts the program so that the page can be driven.
# Usage: backstage-close.sh PROGRAM   (under an X server and a session bus)
set -u
program=$1
work=$(mktemp -d)
export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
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
run() {  # script body returning a value
  curl -s --max-time 60 -X POST "$base/execute/sync" -H 'Content-Type: application/json' \
    -d "{\"script\":$(printf '%s' "$1" | python3 -c 'import json,sys; print(json.dumps(sys.stdin.read()))'),\"args\":[]}" | value
}
wait_for() {  # a page expression, up to 20 s
  for _ in $(seq 200); do [ "$(run "return !!($1);")" = "true" ] && return 0; sleep 0.1; done
  return 1
}
windows() { xdotool search --onlyvisible --name 'Corvane Dravo' 2>/dev/null | wc -l; }

wait_for 'document.querySelector("[data-testid=ribbon-panel], [data-testid=ribbon]")'
for _ in $(seq 200); do [ "$(windows)" -ge 1 ] && break; sleep 0.1; done
check "one window at the start" "1" "$(windows)"

# The File entry opens the backstage; its Close entry closes the window.
run 'const f = [...document.querySelectorAll("[data-testid=ribbon] button")].find((b) => b.textContent.trim() === "File"); f.click(); return !!f;' > /dev/null
wait_for 'document.querySelector("[data-testid=backstage]")'
check "File opens the backstage" "true" "$(run 'return !!document.querySelector("[data-testid=backstage]");')"
run 'const c = document.querySelector("[data-backstage-entry=close]"); setTimeout(() => c.click(), 0); return !!c;' > /dev/null
for _ in $(seq 100); do [ "$(windows)" = "0" ] && break; sleep 0.1; done
check "Close closes the window" "0" "$(windows)"
# Nothing opens in its place.
sleep 2
check "no window opens after it" "0" "$(windows)"
curl -s --max-time 10 -X DELETE "$base" > /dev/null
exit $fail
