#!/usr/bin/env bash
# Runs a command on a private session bus with an unlocked GNOME Keyring
# whose files live in WORKDIR, so that tests never touch the user's own.
#
#   with-keyring.sh WORKDIR COMMAND [ARGS...]
set -euo pipefail
work=${1:?work directory}
shift
for tool in dbus-run-session gnome-keyring-daemon secret-tool; do
  command -v "$tool" >/dev/null || { echo "with-keyring: $tool is missing (scripts/install-deps)" >&2; exit 1; }
done
rm -rf "$work"
mkdir -p "$work/home" "$work/run"
chmod 700 "$work/run"
export HOME="$work/home" XDG_RUNTIME_DIR="$work/run" XDG_DATA_HOME="$work/home/.local/share"
export XDG_CONFIG_HOME="$work/home/.config" XDG_CACHE_HOME="$work/home/.cache"
unset DISPLAY WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS GNOME_KEYRING_CONTROL
exec timeout 200 dbus-run-session -- sh -c '
  printf "keyring-test-password" | gnome-keyring-daemon --unlock --components=secrets >/dev/null 2>&1
  exec "$@"' with-keyring "$@" </dev/null
