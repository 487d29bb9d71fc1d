# Shared by the display tests that drive the real program through WebDriver;
# sourced, not run. Provides check, value, json_quote, start_driver,
# new_session, run, run_script, wait_for and stop_driver; the caller sets `work` (a
# scratch folder) and `program`, and calls stop_driver in its own trap.

fail=0
check() {  # name expected actual
  if [ "$2" != "$3" ]; then
    echo "FAIL $1"; echo "  expected: $2"; echo "  actual:   $3"; fail=1
  else
    echo "ok   $1"
  fi
}
json_quote() { python3 -c 'import json,sys; print(json.dumps(sys.stdin.read()))'; }
value() { python3 -c 'import json,sys; print(json.dumps(json.load(sys.stdin)["value"]))'; }

# Starts WebKitWebDriver on a free port and waits until it answers.
start_driver() {
  port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
  WebKitWebDriver --port="$port" > "$work/driver.log" 2>&1 &
  driver=$!
  for _ in $(seq 600); do curl -sf "http://127.0.0.1:$port/status" >/dev/null && break; sleep 0.1; done
}

# Stops the driver and whatever program it started and left running.
stop_driver() {
  [ -n "${driver:-}" ] || return 0
  pkill -P "$driver" 2>/dev/null
  kill "$driver" 2>/dev/null
  wait "$driver" 2>/dev/null
}

# Starts the program with the arguments (a JSON array); sets `session` and `base`.
new_session() {
  local id
  session=$(curl -s --max-time 120 -X POST "http://127.0.0.1:$port/session" -H 'Content-Type: application/json' \
    -d "{\"capabilities\":{\"alwaysMatch\":{\"webkitgtk:browserOptions\":{\"binary\":\"$program\",\"args\":${1:-[\"--automation\"]}}}}}")
  id=$(printf '%s' "$session" | python3 -c 'import json,sys; print(json.load(sys.stdin)["value"]["sessionId"])' 2>/dev/null)
  if [ -z "$id" ]; then
    echo "FAIL no session: $session"; cat "$work/driver.log"; exit 1
  fi
  base="http://127.0.0.1:$port/session/$id"
}

# The body of an async function run in the page; its result as JSON.
run() {
  local script
  script=$(printf 'const done = arguments[arguments.length - 1];
(async () => { %s })().then((v) => done(v === undefined ? null : v), (e) => done({thrown: String(e && e.message || e)}));' "$1" | json_quote)
  curl -s --max-time 60 -X POST "$base/execute/async" -H 'Content-Type: application/json' \
    -d "{\"script\":$script,\"args\":[]}" | value
}

# A script run as it is; it ends by calling its last argument with the result.
run_script() {
  curl -s --max-time 120 -X POST "$base/execute/async" -H 'Content-Type: application/json' \
    -d "{\"script\":$(printf '%s' "$1" | json_quote),\"args\":[]}" | value
}

# Waits for a page expression to become true: up to 20 s, or the tenths of a second given.
wait_for() {
  for _ in $(seq "${2:-200}"); do [ "$(run "return !!($1);")" = "true" ] && return 0; sleep 0.1; done
  return 1
}
