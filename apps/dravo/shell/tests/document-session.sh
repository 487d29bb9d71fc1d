#!/usr/bin/env bash
# The real program with its real page under X: a document handed over at
# start opens, Save writes to its file without a dialog, Save As asks for
# a name and then shows the shell's dialog in the file's folder, an edit
# during that dialog keeps the window dirty and guarded, the autosave tick
# leaves a recovery file that a killed program leaves behind, the next
# start offers it and Restore brings it back dirty, a live window's copy is
# never offered, the backstage home page lists the recent files and removes
# the local copies on request, a later start's document opens in a window of
# its own, and a dirty window asks before it closes. WebDriver starts the program so that its page can be
# read; the keys and the file dialog are typed with xdotool.
# Usage: document-session.sh PROGRAM DECK.pptx   (under an X server and a session bus)
set -u
program=$1
deck=$2
work=$(mktemp -d)
export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
data="$XDG_DATA_HOME/dev.corvane.dravo"
mkdir -p "$work/docs"
cp "$deck" "$work/docs/deck.pptx"
. "$(dirname "$0")/webdriver-lib.sh"
cleanup() {
  chattr -i "$data" 2>/dev/null
  # A failed run may leave the program it started behind.
  local left
  left=$(program_pid)
  [ -n "$left" ] && kill "$left" 2>/dev/null
  stop_driver
  rm -rf "$work"
}
trap cleanup EXIT
recovery_files() { ls "$data" 2>/dev/null | grep -c '^recovery-.*\.json$'; }

start_driver
start_program() { new_session "$1"; }  # program arguments as a JSON array
# One bridge call: {"ok": value} or {"rejected": value}.
call() {  # command [args as JS]
  run "try { return {ok: await window.__corvaneBridge.invoke('$1', ${2:-{\}})}; } catch (e) { return {rejected: e}; }"
}
document_state() {
  run 'const r = await window.__corvaneBridge.invoke("dispatch", {request: JSON.stringify({type: "documentState"})});
       return JSON.parse(r).ok;'
}
field() { python3 -c 'import json,sys; v=json.load(sys.stdin); [v := (v or {}).get(k) for k in sys.argv[1:]]; print(json.dumps(v))' "$@"; }
win=
find_window() {  # title pattern
  win=
  for _ in $(seq 200); do
    win=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)
    [ -n "$win" ] && return 0
    sleep 0.1
  done
  return 1
}
title_is() {  # name expected
  for _ in $(seq 150); do [ "$(xdotool getwindowname "$win" 2>/dev/null)" = "$2" ] && break; sleep 0.1; done
  check "$1" "$2" "$(xdotool getwindowname "$win" 2>/dev/null)"
}
# No window manager here: the keyboard follows the pointer.
keys() { xdotool mousemove --window "$win" 300 300 && sleep 0.3 && xdotool key "$@"; }
program_pid() {
  for p in $(pgrep -P "$driver"); do
    [ "$(readlink -f "/proc/$p/exe")" = "$(readlink -f "$program")" ] && { echo "$p"; return; }
  done
}

# --- the program started with a document ---
start_program "[\"--automation\",\"$work/docs/deck.pptx\"]"
wait_for 'document.querySelector("[data-testid=canvas-area]")'
find_window 'deck.pptx – Corvane Dravo$' || { echo "FAIL the document never opened"; exit 1; }
title_is "the handed document opens in the window" "deck.pptx – Corvane Dravo"
before=$(document_state)
keys ctrl+a && sleep 0.3 && keys Delete
title_is "an edit marks the window" "• deck.pptx – Corvane Dravo"

# Save on a window bound to its file: no dialog, the file is written.
keys ctrl+s
title_is "Save clears the mark" "deck.pptx – Corvane Dravo"
check "Save showed no dialog" "" "$(xdotool search --name '^Save As$' 2>/dev/null)"
cmp -s "$deck" "$work/docs/deck.pptx" && same=yes || same=no
check "Save wrote the bound file" "no" "$same"

# Save As: the name prompt, then the shell's dialog in the file's folder;
# an edit while the dialog is open stays unsaved.
keys ctrl+z
title_is "undo marks the window again" "• deck.pptx – Corvane Dravo"
keys ctrl+shift+s
wait_for 'document.querySelector("[data-testid=save-as] input")'
check "Save As asks for a name first" "true" "$(run 'return !!document.querySelector("[data-testid=save-as] input");')"
run 'const input = document.querySelector("[data-testid=save-as] input");
     const set = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, "value").set;
     set.call(input, "copy"); input.dispatchEvent(new Event("input", {bubbles: true}));
     input.form.requestSubmit();' > /dev/null
page_win=$win
if find_window '^Save As$'; then
  echo "ok   the shell's dialog shows"
  check "an edit during the dialog" '"patch"' "$(run 'const r = await window.__corvaneBridge.invoke("dispatch", {request: JSON.stringify({type: "redo"})});
       return JSON.parse(r).ok.type;')"
  xdotool mousemove --window "$win" 100 100 && sleep 0.5 && xdotool key Return
else
  echo "FAIL no Save As dialog"; fail=1
fi
win=$page_win
for _ in $(seq 100); do [ -f "$work/docs/copy.pptx" ] && break; sleep 0.1; done
check "Save As wrote beside the document" "yes" "$([ -f "$work/docs/copy.pptx" ] && echo yes || echo no)"
title_is "the edit during the dialog keeps the window dirty" "• copy.pptx – Corvane Dravo"
check "the core says dirty too" "true" "$(document_state | field dirty)"

# The dirty window is guarded: a close asks, and Cancel keeps it.
run 'await window.__corvaneBridge.windows.close(); return null;' > /dev/null
wait_for 'document.querySelector("[data-testid=confirm-discard]")'
check "closing the dirty window asks" "true" "$(run 'return !!document.querySelector("[data-testid=confirm-discard]");')"
run 'const b = [...document.querySelectorAll("[data-testid=confirm-discard] button")].find((b) => b.textContent === "Cancel");
     b.click(); return null;' > /dev/null
wait_for '!document.querySelector("[data-testid=confirm-discard]")'
sleep 0.5
check "Cancel keeps the window" "1" "$(xdotool search --onlyvisible --name 'copy.pptx – Corvane Dravo$' 2>/dev/null | wc -l)"

# The autosave tick leaves a recovery file; a killed program leaves it behind.
for _ in $(seq 450); do [ "$(recovery_files)" = "1" ] && break; sleep 0.1; done
check "the autosave tick stores one recovery file" "1" "$(recovery_files)"
state=$(document_state)
file=$(ls "$data"/recovery-*.json 2>/dev/null | head -n 1)
check "the recovery file's keys in order" '["id", "name", "savedAt", "revision", "json"]' \
  "$(python3 -c 'import json,sys; print(json.dumps(list(json.load(open(sys.argv[1])).keys())))' "$file" 2>&1)"
check "it holds the last revision" "$(printf '%s' "$state" | field revision)" \
  "$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["revision"])' "$file" 2>&1)"
check "it is named for its id" "$(basename "$file")" \
  "$(python3 -c 'import json,sys; print("recovery-" + json.load(open(sys.argv[1]))["id"] + ".json")' "$file" 2>&1)"
old_id=$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["id"])' "$file")
check "the page's id is a UUID" "yes" \
  "$(printf '%s' "$old_id" | grep -Eqx '[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}' && echo yes || echo no)"
pid=$(program_pid)
[ -n "$pid" ] && kill -9 "$pid"
curl -s --max-time 30 -X DELETE "$base" > /dev/null
sleep 1
check "the killed program leaves its recovery file" "1" "$(recovery_files)"

# --- the next start offers the copy; Restore brings it back dirty ---
# (The banner's list, the restore's read and the removals all go through
# the page's desktop host to the shell's recovery commands.)
# Two more left by earlier runs: one from yesterday, offered after the newer
# one, and one eight days old, which the page prunes.
now_ms=$(python3 -c 'import time; print(int(time.time() * 1000))')
printf '{"id":"yesterday","name":"older.pptx","savedAt":%s,"revision":3,"json":"{}"}' $((now_ms - 86400000)) \
  > "$data/recovery-yesterday.json"
printf '{"id":"ancient","name":"ancient.pptx","savedAt":%s,"revision":3,"json":"{}"}' $((now_ms - 8 * 86400000)) \
  > "$data/recovery-ancient.json"
start_program '["--automation"]'
wait_for 'document.querySelector("[data-testid=recovery-entry]")'
check "the banner offers the copies newest first, not the old one" '"copy.pptx,older.pptx"' \
  "$(run 'return [...document.querySelectorAll("[data-testid=recovery-entry] b")].map((e) => e.textContent).join(",");')"
for _ in $(seq 100); do [ ! -f "$data/recovery-ancient.json" ] && break; sleep 0.1; done
check "the eight days old copy is pruned" "no" "$([ -f "$data/recovery-ancient.json" ] && echo yes || echo no)"
find_window 'Corvane Dravo$'
run 'document.querySelector("[data-testid=recovery-entry] button").click(); return null;' > /dev/null
wait_for 'document.querySelectorAll("[data-testid=recovery-entry]").length === 1'
run 'document.querySelector("[data-testid=recovery-entry] button[aria-label^=Discard]").click(); return null;' > /dev/null
wait_for '!document.querySelector("[data-testid=recovery-banner]")'
for _ in $(seq 100); do [ ! -f "$data/recovery-yesterday.json" ] && break; sleep 0.1; done
check "Discard removes the other copy" "no" "$([ -f "$data/recovery-yesterday.json" ] && echo yes || echo no)"
title_is "Restore makes the document dirty" "• copy.pptx – Corvane Dravo"
check "the core says dirty" "true" "$(document_state | field dirty)"
for _ in $(seq 100); do [ ! -f "$data/recovery-$old_id.json" ] && [ "$(recovery_files)" = "1" ] && break; sleep 0.1; done
check "the restored copy is stored under the new page's id, the old one gone" "1 no" \
  "$(recovery_files) $([ -f "$data/recovery-$old_id.json" ] && echo yes || echo no)"

# A second window of the same program is never offered the first one's
# copy (the shell does not list it, and the first page holds its lock).
main_handle=$(curl -s --max-time 30 "$base/window" | value)
second=$(curl -s --max-time 60 -X POST "$base/window/new" -H 'Content-Type: application/json' -d '{}' | \
  python3 -c 'import json,sys; print(json.dumps(json.load(sys.stdin)["value"]["handle"]))')
curl -s --max-time 30 -X POST "$base/window" -H 'Content-Type: application/json' -d "{\"handle\":$second}" > /dev/null
wait_for 'document.querySelector("[data-testid=canvas-area]")'
sleep 1
check "the live window's copy is on disk" "1" "$(recovery_files)"
check "and does not offer it" "0" "$(run 'return document.querySelectorAll("[data-testid=recovery-entry]").length;')"
run 'await window.__corvaneBridge.windows.close(); return null;' > /dev/null
for _ in $(seq 100); do [ "$(xdotool search --onlyvisible --name '^Untitled – Corvane Dravo$' 2>/dev/null | wc -l)" = 0 ] && break; sleep 0.1; done
check "the clean second window closes at once" "0" "$(xdotool search --onlyvisible --name '^Untitled – Corvane Dravo$' 2>/dev/null | wc -l)"
curl -s --max-time 30 -X POST "$base/window" -H 'Content-Type: application/json' -d "{\"handle\":$main_handle}" > /dev/null

# --- the backstage home page: the recent list and the local copies ---
open_home() {
  run 'document.querySelector("[data-ribbon-tab=file]").click(); return null;' > /dev/null
  wait_for 'document.querySelector("[data-testid=backstage] [data-testid=privacy]")'
}
close_home() {
  run 'document.querySelector("[data-testid=backstage-back]").click(); return null;' > /dev/null
  wait_for '!document.querySelector("[data-testid=backstage]")'
}
recent_shown() {
  run 'return [...document.querySelectorAll("[data-testid=recent-documents] li .block:first-child")].map((e) => e.textContent).sort().join(",") ||
         document.querySelector("[data-testid=recent-documents] p")?.textContent;'
}
open_home
check "the recent view lists the saved files" '"copy.pptx,deck.pptx"' "$(recent_shown)"
for id in one two three; do
  call recovery_put "{entry: {id: '$id', name: null, savedAt: Date.now(), revision: 1, json: '{}'}}" > /dev/null
done
check "three more recovery files" "4" "$(recovery_files)"
run 'document.querySelector("[data-testid=privacy-keep]").click(); return null;' > /dev/null
for _ in $(seq 100); do [ "$(recovery_files)" = "0" ] && break; sleep 0.1; done
check "unticking keep removes them all" "0" "$(recovery_files)"
run 'document.querySelector("[data-testid=privacy-keep]").click(); return null;' > /dev/null
check "ticking it again keeps copies again" "null" "$(run 'return localStorage.getItem("corvane.keepAutosave");')"

call recovery_put "{entry: {id: 'left', name: null, savedAt: Date.now(), revision: 1, json: '{}'}}" > /dev/null
remove_copies() {
  run 'document.querySelector("[data-testid=privacy-remove]").click();
       for (let i = 0; i < 100 && document.querySelector("[data-testid=privacy-remove]").disabled !== false; i++)
         await new Promise((r) => setTimeout(r, 50));
       await new Promise((r) => setTimeout(r, 300));
       return {status: !!document.querySelector("[data-testid=privacy-removed]"),
               toasts: [...document.querySelectorAll("[data-testid=toasts] [role=alert] span")].map((e) => e.textContent)};'
}
chattr +i "$data" 2>/dev/null && locked=yes || locked=no
if [ "$locked" = no ] && [ "$(id -u)" != 0 ]; then chmod a-w "$data" && locked=yes; fi
if [ "$locked" = yes ]; then
  outcome=$(remove_copies)
  chattr -i "$data" 2>/dev/null; chmod u+w "$data"
  check "a read-only data folder: no status" "false" "$(printf '%s' "$outcome" | field status)"
  check "and the error shows" "true" \
    "$(printf '%s' "$outcome" | python3 -c 'import json,sys; print(json.dumps(any(t.startswith("Local copies could not all be removed: ") for t in json.load(sys.stdin)["toasts"])))')"
  check "and the copies stay" "1" "$(recovery_files)"
  run 'for (const b of document.querySelectorAll("[data-testid=toasts] [role=alert] button")) b.click(); return null;' > /dev/null
else
  echo "skip a read-only data folder (no way to make it read-only for this user)"
fi
outcome=$(remove_copies)
check "Remove local copies shows its status" "true" "$(printf '%s' "$outcome" | field status)"
check "no recovery file is left" "0" "$(recovery_files)"
check "the shell's recent list is empty" '{"ok": []}' "$(call recent_list)"
check "the recent view says so" '"No recent files"' "$(recent_shown)"

# --- a later start hands its document to the running program ---
cp "$deck" "$work/docs/other.pptx"
"$program" "$work/docs/other.pptx" > "$work/second-start.log" 2>&1
check "a later start hands over and ends" "0" "$?"
main_win=$win
if find_window '^other.pptx – Corvane Dravo$'; then
  echo "ok   the handed document opens in a window of its own"
  # That window is clean: Ctrl+W closes it without a question.
  keys ctrl+w
  for _ in $(seq 100); do [ -z "$(xdotool search --onlyvisible --name '^other.pptx – Corvane Dravo$' 2>/dev/null)" ] && break; sleep 0.1; done
  check "Ctrl+W closes the clean window" "" "$(xdotool search --onlyvisible --name '^other.pptx – Corvane Dravo$' 2>/dev/null)"
else
  echo "FAIL no window for the handed document"; cat "$work/second-start.log"; fail=1
fi
win=$main_win

# --- Close on the backstage asks about the unsaved document ---
run 'document.querySelector("[data-backstage-entry=close]").click(); return null;' > /dev/null
wait_for 'document.querySelector("[data-testid=confirm-discard]")'
check "backstage Close asks" "true" "$(run 'return !!document.querySelector("[data-testid=confirm-discard]");')"
run 'const b = [...document.querySelectorAll("[data-testid=confirm-discard] button")].find((b) => b.textContent === "Cancel");
     b.click(); return null;' > /dev/null
wait_for '!document.querySelector("[data-testid=confirm-discard]")'
sleep 0.5
check "Cancel keeps the window" "1" "$(xdotool search --onlyvisible --name 'copy.pptx – Corvane Dravo$' 2>/dev/null | wc -l)"
run 'document.querySelector("[data-ribbon-tab=file]").click(); return null;' > /dev/null
wait_for 'document.querySelector("[data-backstage-entry=close]")'
run 'document.querySelector("[data-backstage-entry=close]").click(); return null;' > /dev/null
wait_for 'document.querySelector("[data-testid=confirm-discard]")'
run 'const b = [...document.querySelectorAll("[data-testid=confirm-discard] button")].find((b) => b.textContent === "Don'"'"'t save");
     setTimeout(() => b.click(), 100); return !!b;' > /dev/null
for _ in $(seq 100); do [ -z "$(program_pid)" ] && break; sleep 0.1; done
check "Don't save closes it, and the program ends with its last window" "" "$(program_pid)"
[ -n "$(program_pid)" ] && xdotool search --name . getwindowname %@ 2>&1 | head
curl -s --max-time 30 -X DELETE "$base" > /dev/null
exit $fail
