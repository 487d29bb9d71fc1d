#!/usr/bin/env bash
# The slide show in the real program: F5 typed into the window starts it in
# element full screen, Escape ends the show and leaves full screen.
# Usage: show-keys.sh PROGRAM   (under an X server and a session bus)
set -u
program=$1
work=$(mktemp -d)
export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
. "$(dirname "$0")/webdriver-lib.sh"
trap 'stop_driver; rm -rf "$work"' EXIT
start_driver
new_session

wait_for 'document.querySelector("[data-testid=canvas-area] canvas")'
win=
for _ in $(seq 200); do
  win=$(xdotool search --onlyvisible --name 'Corvane Dravo$' 2>/dev/null | head -n 1)
  [ -n "$win" ] && break
  sleep 0.1
done
if [ -z "$win" ]; then echo "FAIL no window"; exit 1; fi
# No window manager here: the keyboard follows the pointer.
xdotool mousemove --window "$win" 300 300 && sleep 0.5
xdotool key F5
wait_for 'document.documentElement.hasAttribute("data-presenting") && document.fullscreenElement'
check "F5 starts the show" "true" "$(run 'return document.documentElement.hasAttribute("data-presenting");')"
check "the show is in full screen" "true" "$(run 'return !!document.fullscreenElement;')"
sleep 0.5
xdotool key Escape
wait_for '!document.documentElement.hasAttribute("data-presenting") && !document.fullscreenElement'
check "Escape ends the show" "false" "$(run 'return document.documentElement.hasAttribute("data-presenting");')"
check "and leaves full screen" "false" "$(run 'return !!document.fullscreenElement;')"
curl -s --max-time 10 -X DELETE "$base" > /dev/null
exit $fail
