#!/usr/bin/env bash
# `make run` without a display: the program runs under a virtual X server,
# its window is pictured and closed, and the program's status comes back.
# Usage: run-without-display.sh PROGRAM WORK_DIR
set -u
program=$1 work=$2
rm -rf "$work"
mkdir -p "$work"
unset DISPLAY WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS
export XDG_DATA_HOME="$work/data"
fail=0
output=$(DRAVO_PROGRAM="$program" DRAVO_RUN_DIR="$work/run" timeout 300 scripts/run-app 2>/dev/null)
status=$?
echo "$output"
[ "$status" = 0 ] || { echo "FAIL status $status"; fail=1; }
case "$output" in
  *"run: no display; running under a virtual X server (xvfb-run)"*) ;;
  *) echo "FAIL no word about the missing display"; fail=1 ;;
esac
size=$(identify -format '%wx%h' "$work/run/window.png" 2>/dev/null)
[ "$size" = 1280x800 ] || { echo "FAIL picture of the window: '$size'"; fail=1; }
colours=$(identify -format '%k' "$work/run/window.png" 2>/dev/null || echo 0)
[ "${colours:-0}" -gt 2 ] || { echo "FAIL the picture shows no page ($colours colours)"; fail=1; }

# A program that shows no window: a message and status 1.
printf '#!/bin/sh\nexec sleep 120\n' > "$work/no-window"
chmod +x "$work/no-window"
output=$(DRAVO_PROGRAM="$work/no-window" DRAVO_RUN_DIR="$work/run2" timeout 300 scripts/run-app 2>&1)
status=$?
[ "$status" = 1 ] || { echo "FAIL no window: status $status"; fail=1; }
case "$output" in
  *"run: no window appeared within 30 s"*) ;;
  *) echo "FAIL no window: no message"; fail=1 ;;
esac
[ $fail = 0 ] && echo "ok"
exit $fail
