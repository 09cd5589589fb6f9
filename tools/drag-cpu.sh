#!/usr/bin/env bash
# Measures what dragging a curve point costs the standalone app, as a user's drag would: the app
# runs on a virtual display, xdotool draws a curve of the given number of points with real clicks,
# then drags one point with real pointer events at the given rate, and the app's CPU time (from
# /proc/<pid>/stat) is read before and after. The same time without events is measured first and
# taken off.
#
#   tools/drag-cpu.sh build/Velmora_artefacts/Release/Standalone/Velmora [points] [events/s] [seconds]
#
# points: 3 (default) to 100; events/s: 180 (default); seconds: 4 (default). Needs xvfb-run, bc and
# xdotool; runs with a scratch HOME. Prints one line of figures.
#
# The app paints once per display frame. Xvfb reports no refresh rate, so the framework paints at
# its fallback of 100 frames a second; DRAG_CPU_REFRESH=60 (or another rate) runs the app on an X
# server whose display has that rate instead (Xorg with the dummy video driver, Debian's
# xserver-xorg-video-dummy), as on a monitor.
set -euo pipefail

app="$(realpath "$1")"
points="${2:-3}"
rate="${3:-180}"
seconds="${4:-4}"

if [ -z "${DRAG_CPU_ON_DISPLAY:-}" ] && [ -n "${DRAG_CPU_REFRESH:-}" ]; then
  # A 1600 x 1400 mode at the asked rate (blanking as a CVT mode has it), and the work area the
  # framework needs before it reads the display's modes.
  conf="$(mktemp -d)"
  hTotal=2160 vTotal=1466
  clock="$(echo "$hTotal * $vTotal * $DRAG_CPU_REFRESH / 1000000" | bc -l)"
  cat > "$conf/xorg.conf" <<CONF
Section "Monitor"
  Identifier "Monitor0"
  HorizSync 5.0 - 1000.0
  VertRefresh 5.0 - 500.0
  Modeline "drag" $clock 1600 1712 1880 $hTotal 1400 1403 1413 $vTotal -hsync +vsync
EndSection
Section "Device"
  Identifier "Card0"
  Driver "dummy"
  VideoRam 256000
EndSection
Section "Screen"
  Identifier "Screen0"
  Device "Card0"
  Monitor "Monitor0"
  DefaultDepth 24
  SubSection "Display"
    Depth 24
    Modes "drag"
    Virtual 1600 1400
  EndSubSection
EndSection
CONF
  number=90
  while [ -e "/tmp/.X$number-lock" ]; do number=$((number + 1)); done
  Xorg ":$number" -noreset -nolisten tcp -config "$conf/xorg.conf" -logfile "$conf/log" >/dev/null 2>&1 &
  server=$!
  trap 'kill "$server" 2>/dev/null || true; rm -rf "$conf"' EXIT
  for _ in $(seq 50); do DISPLAY=":$number" xprop -root >/dev/null 2>&1 && break; sleep 0.1; done
  DISPLAY=":$number" xprop -root -f _NET_WORKAREA 32c -set _NET_WORKAREA "0, 0, 1600, 1400"
  DISPLAY=":$number" DRAG_CPU_ON_DISPLAY=1 "$0" "$@"
  exit
fi
if [ -z "${DRAG_CPU_ON_DISPLAY:-}" ]; then
  DRAG_CPU_ON_DISPLAY=1 exec xvfb-run -a -s "-screen 0 1600x1400x24" "$0" "$@"
fi
if [ "$points" -lt 3 ] || [ "$points" -gt 100 ]; then
  echo "points must be 3 to 100" >&2
  exit 2
fi

home="$(mktemp -d)"
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$home"' EXIT
HOME="$home" "$app" >/dev/null 2>&1 &
pid=$!

window="$(timeout 30 xdotool search --sync --onlyvisible --name '^Velmora$' | head -n 1)"
sleep 2
eval "$(xdotool getwindowgeometry --shell "$window")"
# The standalone's window: a 4-pixel border and a 30-pixel title bar around the editor, which is
# 1074 logical pixels wide at the stored zoom. The curve canvas starts at (25, 370) in the editor.
border=4
titleBar=30
ratio="$(echo "($WIDTH - 2 * $border) / 1074" | bc -l)"
canvasX="$(echo "$X + $border + 25 * $ratio" | bc -l)"
canvasY="$(echo "$Y + $titleBar + 370 * $ratio" | bc -l)"
# A canvas position (x 0..1023, y 0..399) on the screen.
at() { printf '%d %d' "$(echo "$canvasX + $1 * $ratio" | bc -l | cut -d. -f1)" "$(echo "$canvasY + $2 * $ratio" | bc -l | cut -d. -f1)"; }

cpuTicks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
ticksPerSecond="$(getconf CLK_TCK)"

# The curve: anchors 10 pixels apart around x 500, alternately high and low so that no click lands
# on a point already there; the dragged one is (500, 100).
extra=$((points - 2))
first=$((-(extra - 1) / 2))
for ((j = first; j < first + extra; ++j)); do
  y=$(( (j % 2 == 0) ? 100 : 300 ))
  xdotool mousemove $(at $((500 + 10 * j)) "$y") click 1
  sleep 0.05
done
sleep 1

# The drag: up and down through the canvas, a pixel or three sideways, `rate` events a second.
events=$((rate * seconds))
interval="$(echo "1 / $rate" | bc -l)"
chain=()
for ((i = 1; i <= events; ++i)); do
  x=$((500 + i % 7 - 3))
  y="$(echo "100 + 120 * (1 - c(6.283185 * $i / 90))" | bc -l)"
  chain+=(mousemove $(at "$x" "${y%.*}") sleep "$interval")
done

idleStart=$(cpuTicks)
sleep "$seconds"
idleTicks=$(( $(cpuTicks) - idleStart ))

xdotool mousemove $(at 500 100) mousedown 1
sleep 0.2
start=$(cpuTicks)
startNs=$(date +%s%N)
xdotool "${chain[@]}"
endNs=$(date +%s%N)
dragTicks=$(( $(cpuTicks) - start ))
xdotool mouseup 1

wall="$(echo "($endNs - $startNs) / 1000000000" | bc -l)"
awk -v p="$points" -v n="$events" -v wall="$wall" -v drag="$dragTicks" -v idle="$idleTicks" -v idleWall="$seconds" -v hz="$ticksPerSecond" 'BEGIN {
  dragMs = drag * 1000 / hz; idleMs = idle * 1000 / hz * wall / idleWall
  printf "points %d: %d events in %.2f s (%.0f/s), CPU %.0f ms (idle over the same time %.0f ms): %.2f ms per event, %.2f ms without idle; %.0f%% of a core\n",
         p, n, wall, n / wall, dragMs, idleMs, dragMs / n, (dragMs - idleMs) / n, dragMs / (wall * 10)
}'
