#!/usr/bin/env bash
# Runs a program under a private X server with two monitors side by side,
# each 1920 × 1080 (left DUMMY0, the primary one, right DUMMY1), and a
# private session bus. Xvfb has one output only, and GDK lists only the
# monitors that have an output, so this uses Xorg's dummy driver, whose
# sixteen virtual outputs xrandr can switch on.
# Usage: with-two-monitors.sh PROGRAM ARGS...   (needs xserver-xorg-video-dummy)
set -u
if [ ! -e /usr/lib/xorg/modules/drivers/dummy_drv.so ]; then
  echo "SKIP no Xorg dummy driver (scripts/install-deps installs it)"
  exit 0
fi
work=$(mktemp -d)
cat > "$work/xorg.conf" <<'CONF'
Section "Device"
  Identifier "dummy"
  Driver "dummy"
  VideoRam 256000
EndSection
Section "Monitor"
  Identifier "monitor"
  HorizSync 5.0-1000.0
  VertRefresh 5.0-200.0
  Modeline "1920x1080" 148.50 1920 2008 2052 2200 1080 1084 1089 1125 +hsync +vsync
EndSection
Section "Screen"
  Identifier "screen"
  Device "dummy"
  Monitor "monitor"
  DefaultDepth 24
  SubSection "Display"
    Depth 24
    Virtual 3840 1080
    Modes "1920x1080"
  EndSubSection
EndSection
CONF
display=
for n in $(seq 140 199); do
  [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] || { display=":$n"; break; }
done
if [ -z "$display" ]; then echo "FAIL no free display"; exit 1; fi
Xorg "$display" -noreset -nolisten tcp -config "$work/xorg.conf" -logfile "$work/xorg.log" > "$work/xorg.out" 2>&1 &
xorg=$!
trap 'kill "$xorg" 2>/dev/null; wait "$xorg" 2>/dev/null; rm -rf "$work"' EXIT
export DISPLAY=$display
for _ in $(seq 100); do xrandr > /dev/null 2>&1 && break; sleep 0.1; done
xrandr --newmode second 148.50 1920 2008 2052 2200 1080 1084 1089 1125 +hsync +vsync &&
  xrandr --addmode DUMMY1 second &&
  xrandr --output DUMMY1 --mode second --right-of DUMMY0 || { echo "FAIL no second monitor"; cat "$work/xorg.log"; exit 1; }
if [ "$(xrandr --listmonitors | head -n 1)" != "Monitors: 2" ]; then
  echo "FAIL the server shows $(xrandr --listmonitors | head -n 1)"; exit 1
fi
dbus-run-session -- "$@"
