#!/usr/bin/env bash
# The real program's page under X: a key typed into the window reaches the
# page's shortcuts (GTK takes none of them), and the page's title reaches
# the window. WebDriver starts the program so that the page can be read.
# Usage: page-keys.sh PROGRAM   (under an X server and a session bus)
set -u
program=$1
work=$(mktemp -d)
export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
. "$(dirname "$0")/webdriver-lib.sh"
trap 'stop_driver; rm -rf "$work"' EXIT
start_driver
new_session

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
