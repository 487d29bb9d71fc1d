#!/usr/bin/env bash
# The audience window in the real program on two monitors: "show_monitors"
# lists both in logical pixels, the left one primary; Alt+F5 opens the
# audience window full screen on the monitor that does not hold the
# document window; Swap Displays swaps the two, the maximized document
# window staying maximized; a show started from the right monitor covers
# the left one; closing the document window closes it.
# Usage: audience-window.sh PROGRAM   (under with-two-monitors.sh)
set -u
program=$1
if ! command -v openbox > /dev/null; then
  echo "SKIP no window manager to make windows full screen (scripts/install-deps installs openbox)"
  exit 0
fi
work=$(mktemp -d)
export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
. "$(dirname "$0")/webdriver-lib.sh"
# Full screen is the window manager's to grant; Super+Up maximizes.
cat > "$work/rc.xml" <<'RC'
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <keyboard><keybind key="W-Up"><action name="Maximize"/></keybind></keyboard>
</openbox_config>
RC
openbox --sm-disable --config-file "$work/rc.xml" > "$work/wm.log" 2>&1 &
wm=$!
trap 'stop_driver; kill "$wm" 2>/dev/null; rm -rf "$work"' EXIT
start_driver
new_session

# The frame of a visible window as "x,y width×height".
frame() {
  local g
  g=$(xdotool getwindowgeometry --shell "$1" 2>/dev/null) || return 1
  eval "$g"
  echo "$X,$Y ${WIDTH}x$HEIGHT"
}
# The visible windows of the program, one id a line.
windows() { xdotool search --onlyvisible --name 'Corvane Dravo' 2>/dev/null; }
# The one visible window other than the document window `doc`.
other() { windows | grep -vx "$doc" | head -n 1; }

wait_for 'document.querySelector("[data-testid=canvas-area] canvas")'
doc=
for _ in $(seq 200); do
  doc=$(windows | head -n 1)
  [ -n "$doc" ] && break
  sleep 0.1
done
if [ -z "$doc" ]; then echo "FAIL no window"; exit 1; fi
# The monitor a window's left edge is on: 0 left, 1 right.
monitor() { local x; x=$(frame "$1" | cut -d, -f1); [ "${x:-0}" -ge 1920 ] && echo 1 || echo 0; }
check "the document window is on the left monitor" "0" "$(monitor "$doc")"
check "the page sees both monitors" '["0", "1"]' \
  "$(run 'return (await window.__corvaneBridge.invoke("show_monitors")).map((m) => String(m.index));')"
check "both monitors in logical pixels, the left one primary" \
  '["0 true 0,0 1920x1080", "1 false 1920,0 1920x1080"]' \
  "$(run 'return (await window.__corvaneBridge.invoke("show_monitors")).map((m) => `${m.index} ${m.primary} ${m.x},${m.y} ${m.width}x${m.height}`);')"
# The window manager's maximized state of a window: "yes" or "no".
maximized() { xprop -id "$1" _NET_WM_STATE 2>/dev/null | grep -q "_NET_WM_STATE_MAXIMIZED_HORZ.*_NET_WM_STATE_MAXIMIZED_VERT\|_NET_WM_STATE_MAXIMIZED_VERT.*_NET_WM_STATE_MAXIMIZED_HORZ" && echo yes || echo no; }
# Keys go to the document window.
to_doc() {
  xdotool windowactivate --sync "$doc" 2>/dev/null || xdotool windowfocus --sync "$doc"
  sleep 0.5
}
# Alt+F5 starts the show with the presenter view; `audience` becomes the
# window other than the document window, once it covers the frame given.
show_on() {
  to_doc
  xdotool key alt+F5
  wait_for 'document.querySelector("[data-testid=presenter-console]")'
  audience=
  for _ in $(seq 200); do
    audience=$(other)
    [ -n "$audience" ] && [ "$(frame "$audience")" = "$1" ] && break
    sleep 0.1
  done
}
to_doc
xdotool key super+Up
for _ in $(seq 50); do [ "$(maximized "$doc")" = yes ] && break; sleep 0.1; done
check "the document window is maximized" "yes" "$(maximized "$doc")"
show_on "1920,0 1920x1080"
check "the audience window covers the right monitor" "1920,0 1920x1080" "$(frame "$audience")"
check "the audience window's title" "Corvane Dravo – Slide show" "$(xdotool getwindowname "$audience")"
wait_for 'document.querySelector("[data-testid=presenter-console]").dataset.audience === "1"'
check "the audience page answers on the channel" "\"1\"" "$(run 'return document.querySelector("[data-testid=presenter-console]").dataset.audience;')"

run 'document.querySelector("[data-testid=swap-displays]").click();' > /dev/null
for _ in $(seq 100); do [ "$(frame "$audience" | cut -d, -f1)" = "0" ] && break; sleep 0.1; done
check "Swap Displays brings the audience window to the left monitor" "0,0 1920x1080" "$(frame "$audience")"
check "and the document window to the right one" "1" "$(monitor "$doc")"
for _ in $(seq 50); do [ "$(maximized "$doc")" = yes ] && break; sleep 0.1; done
check "where it is maximized again" "yes" "$(maximized "$doc")"

# From the right monitor now: the page asks for its window's monitor, and a
# new show puts the audience window on the left one.
check "the page finds its window's monitor" '"1920,0 1920x1080 1"' \
  "$(run 'const m = await window.__corvaneBridge.invoke("plugin:window|current_monitor"); return `${m.position.x},${m.position.y} ${m.size.width}x${m.size.height} ${m.scaleFactor}`;')"
to_doc
xdotool key Escape
wait_for '!document.querySelector("[data-testid=presenter-console]")'
for _ in $(seq 100); do [ -z "$(other)" ] && break; sleep 0.1; done
check "ending the show closes the audience window" "" "$(other)"
show_on "0,0 1920x1080"
check "a show from the right monitor covers the left one" "0,0 1920x1080" "$(frame "$audience")"

run 'await window.__corvaneBridge.windows.close(); return null;' > /dev/null
for _ in $(seq 100); do [ -z "$(windows)" ] && break; sleep 0.1; done
check "closing the document window closes the audience window" "" "$(windows)"
curl -s --max-time 10 -X DELETE "$base" > /dev/null
exit $fail
