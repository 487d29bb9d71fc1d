#!/usr/bin/env bash
# Runs a program that needs an X server and a session bus: as it is when the
# test run has both, else under a private bus and a virtual X server.
set -u
if [ -n "${DISPLAY:-}" ] && [ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ]; then
  exec "$@"
fi
if [ -n "${DISPLAY:-}" ]; then
  exec dbus-run-session -- "$@"
fi
exec dbus-run-session -- xvfb-run -a -s "-screen 0 1920x1080x24" "$@"
