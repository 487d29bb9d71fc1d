#!/usr/bin/env bash
# Runs a program with a window manager on the display (openbox, when it is
# installed), and tells the program's checks so through
# DRAVO_TEST_WINDOW_MANAGER: full screen and maximizing are the window
# manager's to grant.
# Usage: with-window-manager.sh PROGRAM ARGS...   (DISPLAY set)
set -u
if ! command -v openbox > /dev/null; then exec "$@"; fi
work=$(mktemp -d)
openbox --sm-disable > "$work/wm.log" 2>&1 &
wm=$!
trap 'kill "$wm" 2>/dev/null; wait "$wm" 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 50); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
  sleep 0.1
done
DRAVO_TEST_WINDOW_MANAGER=1 "$@"
