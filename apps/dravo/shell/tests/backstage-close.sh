#!/usr/bin/env bash
# The real program's backstage: its Close entry on a clean document closes
# this window (the last one, so the program ends) and opens no other.
# WebDriver starts the program so that the page can be driven.
# Usage: backstage-close.sh PROGRAM   (under an X server and a session bus)
set -u
program=$1
work=$(mktemp -d)
export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
. "$(dirname "$0")/webdriver-lib.sh"
trap 'stop_driver; rm -rf "$work"' EXIT
start_driver
new_session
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
