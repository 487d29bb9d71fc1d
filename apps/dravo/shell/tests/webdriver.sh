#!/usr/bin/env bash
# WebDriver drives the test build's main window: WebKitWebDriver starts the
# program with "--automation", and a script in the page reaches the bridge.
# Usage: webdriver.sh PROGRAM   (under an X server and a session bus)
set -u
program=$1
work=$(mktemp -d)
export XDG_DATA_HOME="$work/data"
. "$(dirname "$0")/webdriver-lib.sh"
trap 'stop_driver; rm -rf "$work"' EXIT
start_driver
new_session
check "browser name" '"Corvane Dravo"' \
  "$(printf '%s' "$session" | python3 -c 'import json,sys; print(json.dumps(json.load(sys.stdin)["value"]["capabilities"]["browserName"]))')"
check "the main window's page" '"corvane://localhost/index.html"' "$(curl -s --max-time 120 "$base/url" | value)"
check "ping through the bridge" '"Corvane Dravo 3.14159.0"' \
  "$(run_script 'const done = arguments[arguments.length - 1]; window.__corvaneBridge.invoke("ping").then(done, e => done({rejected: e}));')"
check "the window's label" '{"label": "main"}' \
  "$(run_script 'const done = arguments[arguments.length - 1]; window.__corvaneBridge.currentWindow().then(done, e => done({rejected: e}));')"
curl -s --max-time 60 -X DELETE "$base" > /dev/null
exit $fail
