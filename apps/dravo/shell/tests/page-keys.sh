#!/usr/bin/env bash
# The real program's page under X: a key typed into the window reaches the
# page's shortcuts (GTK takes none of them), and the page's title reaches
# the window. WebDriver starts the program so that the page can be read.
# Usage: page-keys.sh PROGRAM   (under an X server and a session bus)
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
# Waits up to 20 s for a page expression to become true.
wait_for() {
  for _ in $(seq 200); do [ "$(run "return !!($1);")" = "true" ] && return 0; sleep 0.1; done
  return 1
}

wait_for 'document.querySelector("[data-testid=canvas-area]")'
win=
for _ in $(seq 200); do
  win=$(xdotool search --onlyvisible --name 'Corvane Dravo$' 2>/dev/null | head -n 1)
  [ -n "$win" ] && break
  sleep 0.1
done
if [ -z "$win" ]; then
  echo "FAIL no window titled for the document"; xdotool search --onlyvisible --name . getwindowname %@ 2>&1 | head; exit 1
fi
title_is() {  # name expected
  for _ in $(seq 100); do [ "$(xdotool getwindowname "$win")" = "$2" ] && break; sleep 0.1; done
  check "$1" "$2" "$(xdotool getwindowname "$win")"
}
title_is "the window's title" "Untitled – Corvane Dravo"
# No window manager here: the keyboard follows the pointer.
xdotool mousemove --window "$win" 200 200 && sleep 0.5
xdotool key ctrl+shift+slash
wait_for 'document.querySelector("[data-testid=shortcut-help]")'
check "Ctrl+Shift+/ opens the shortcut help" "true" "$(run 'return !!document.querySelector("[data-testid=shortcut-help]");')"
xdotool key Escape
wait_for '!document.querySelector("[data-testid=shortcut-help]")'
check "Escape closes it" "false" "$(run 'return !!document.querySelector("[data-testid=shortcut-help]");')"

# One edit (select all, delete) and the title shows the bullet.
xdotool key ctrl+a && sleep 0.3 && xdotool key Delete
title_is "an edit marks the title" "• Untitled – Corvane Dravo"
curl -s --max-time 60 -X DELETE "$base" > /dev/null
exit $fail
