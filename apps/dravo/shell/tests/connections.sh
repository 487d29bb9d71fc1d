#!/usr/bin/env bash
# The real program with a storage connection, on a session bus with an
# unlocked keyring: a corpus deck opened from the connection, edited and
# saved back (a PUT with If-Match); changed on the server with curl, the
# next save asks, and "Save a copy" writes "deck (copy).pptx" and binds the
# window to it; the page cannot read the connection's secret; after the
# server's password changes, the next request asks for it.
# The test server is reached over plain HTTP: the program trusts only the
# system's authorities, which do not know the test server's.
# Usage: connections.sh PROGRAM   (under an X server and a session bus with a keyring)
set -u
program=$1
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../../.." && pwd)
work=$(mktemp -d)
export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
server="$root/app-common/tests/webdav-server.sh"
deck="$root/../shared/corpus/pptx/minimal.pptx"
bash "$server" start "$work/dav" http || exit 1
dav="http://127.0.0.1:$(cat "$work/dav/http-port")/dav/protected"
. "$here/webdriver-lib.sh"
trap 'stop_driver; bash "$server" stop "$work/dav"; rm -rf "$work"' EXIT
start_driver
owner() { curl -s -u "ann:$1" "${@:2}"; }
names() { owner "$1" -X PROPFIND -H 'Depth: 1' "$dav/" | python3 -c '
import sys, re, urllib.parse
hrefs = [urllib.parse.unquote(h) for h in re.findall(r"<D:href>([^<]*)</D:href>", sys.stdin.read())]
print(" ".join(sorted(h.rsplit("/", 1)[-1] for h in hrefs if not h.endswith("/"))))'; }
etag() { owner s3cret-pass -sI "$dav/deck.pptx" | tr -d '\r' | sed -n 's/^[Ee][Tt][Aa][Gg]: //p'; }

cp "$deck" "$work/deck.pptx"
owner s3cret-pass -T "$work/deck.pptx" "$dav/deck.pptx"

new_session
run_async() { run_script "const done = arguments[arguments.length - 1]; $1"; }  # script body that calls done(value)
wait_for() {  # expression; up to 20 s
  for _ in $(seq 200); do [ "$(run "return !!($1);")" = "true" ] && return 0; sleep 0.1; done
  echo "FAIL waiting for: $1"; fail=1; return 1
}
# Page helpers: set a field as typing would, click by test id or text.
run 'window.__t = {
  q: (s) => document.querySelector(s),
  fill(sel, v) { const el = document.querySelector(sel); Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, "value").set.call(el, v); el.dispatchEvent(new Event("input", { bubbles: true })); },
  button(text, within) { return [...(within ? document.querySelector(within) : document).querySelectorAll("button")].find((b) => b.textContent.trim() === text); },
  field(label, within) { const l = [...document.querySelector(within).querySelectorAll("label")].find((x) => x.textContent.trim() === label); return l.htmlFor ? document.getElementById(l.htmlFor) : l.querySelector("input"); },
}; return true;' > /dev/null

wait_for 'document.querySelector("[data-testid=canvas-area]")'
win=$(xdotool search --onlyvisible --name 'Corvane Dravo$' 2>/dev/null | head -n 1)
xdotool mousemove --window "$win" 300 300 && sleep 0.5
run 'window.dispatchEvent(new CustomEvent("corvane:open-backstage", { detail: "open", cancelable: true })); return true;' > /dev/null
wait_for 'document.querySelector("[data-testid=conn-add]")'
run '__t.q("[data-testid=conn-add]").click(); return true;' > /dev/null
wait_for 'document.querySelector("[data-testid=conn-dialog]")'
run "const d = '[data-testid=conn-dialog]';
  const set = (label, v) => { const el = __t.field(label, d); Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set.call(el, v); el.dispatchEvent(new Event('input', { bubbles: true })); };
  set('Name', 'Office'); set('Server URL', '$dav'); set('User name', 'ann'); set('Password', 's3cret-pass');
  __t.field('Remember password on this device', d).click();
  __t.field('Allow unencrypted http:// (local network only)', d).click();
  return true;" > /dev/null
run '__t.button("Save connection", "[data-testid=conn-dialog]").click(); return true;' > /dev/null
wait_for 'document.querySelector("[data-name=\"deck.pptx\"]")'
run 'document.querySelector("[data-name=\"deck.pptx\"]").dispatchEvent(new MouseEvent("dblclick", { bubbles: true })); return true;' > /dev/null
wait_for 'document.querySelector("[data-testid=remote-status]")'
check "the window is bound to the connection" '"Saved on Office: /deck.pptx"' "$(run 'return __t.q("[data-testid=remote-status]").title;')"
for _ in $(seq 50); do [ "$(xdotool getwindowname "$win")" = "deck.pptx – Office – Corvane Dravo" ] && break; sleep 0.1; done
check "the title names the connection" "deck.pptx – Office – Corvane Dravo" "$(xdotool getwindowname "$win")"
check "the list on disk holds no password" "0" "$(grep -c s3cret-pass "$XDG_DATA_HOME/dev.corvane.dravo/connections.json")"
check "the password is in the keyring" "s3cret-pass" "$(secret-tool search --all service 'Corvane connections' 2>/dev/null | sed -n 's/^secret = //p' | head -n 1)"

# One edit, then Save: a PUT with If-Match.
before=$(etag)
xdotool key ctrl+a && sleep 0.3 && xdotool key Delete && sleep 0.5
xdotool key ctrl+s
for _ in $(seq 100); do [ "$(etag)" != "$before" ] && break; sleep 0.1; done
check "Save wrote the file back" "changed" "$([ "$(etag)" != "$before" ] && echo changed || echo same)"

# Changed on the server: the next save asks; "Save a copy" writes the copy.
owner s3cret-pass -T "$work/deck.pptx" "$dav/deck.pptx"
xdotool key ctrl+s
wait_for 'document.querySelector("[data-testid=conn-conflict]")'
run '__t.button("Save a copy", "[data-testid=conn-conflict]").click(); return true;' > /dev/null
for _ in $(seq 100); do [ "$(names s3cret-pass)" = "deck (copy).pptx deck.pptx" ] && break; sleep 0.1; done
check "the copy is on the server" "deck (copy).pptx deck.pptx" "$(names s3cret-pass)"
wait_for 'document.querySelector("[data-testid=remote-status]").title.endsWith("(copy).pptx")'
check "the window is bound to the copy" '"Saved on Office: /deck (copy).pptx"' "$(run 'return __t.q("[data-testid=remote-status]").title;')"

# The page cannot read the connection's secret back.
cid=$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["connections"][0]["id"])' "$XDG_DATA_HOME/dev.corvane.dravo/connections.json")
check "connector_secret_get of the connection is refused" '"invalid"' \
  "$(run_async "window.__corvaneBridge.invoke('connector_secret_get', { id: '$cid' }).then(() => done('answered'), (e) => done(e && e.kind));")"

# The server's password changes: the first refused save asks for the new
# password at once, its "Remember" ticked as the connection remembers it,
# and the save lands once the prompt is answered.
users=$work/dav/users
[ -f "$work/dav/served" ] && users="$(cat "$work/dav/served")/users"
htpasswd -bB "$users" ann n3w-pass > /dev/null 2>&1
copy_etag() { owner n3w-pass -sI "$dav/deck%20(copy).pptx" | tr -d '\r' | sed -n 's/^[Ee][Tt][Aa][Gg]: //p'; }
before=$(copy_etag)
xdotool key ctrl+s
wait_for 'document.querySelector("[data-testid=conn-password]")'
check "the first refused save asks for the password" "true" "$(run 'return !!document.querySelector("[data-testid=conn-password]");')"
check "the prompt remembers as the connection does" "true" \
  "$(run 'return document.querySelector("[data-testid=conn-password] input[type=checkbox]").checked;')"
wait_for 'document.activeElement && document.activeElement.type === "password"'
xdotool type --delay 20 n3w-pass
xdotool key Return
for _ in $(seq 200); do after=$(copy_etag); [ -n "$after" ] && [ "$after" != "$before" ] && break; sleep 0.1; done
check "the save lands once the prompt is answered" "changed" "$([ -n "$after" ] && [ "$after" != "$before" ] && echo changed || echo "same: $before")"
check "no notice of the refusal" "false" \
  "$(run 'return [...document.querySelectorAll("[data-testid=conn-notice]")].some((n) => n.textContent.includes("did not accept"));')"
curl -s --max-time 60 -X DELETE "$base" > /dev/null
exit $fail
