#!/usr/bin/env bash
# Starts the standalone app; where there is no display, renders the demo phrase offline instead
# and says where the WAV file is.
set -euo pipefail
app="$1"
build="${2:-build}"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display is available here, so the Velmora window cannot open; rendering the demo phrase offline instead."
  render="$build/tools/velmora-render/velmora-render"
  demo="$(dirname "$0")/../resources/demo.mid"
  out="$(cd "$build" && pwd)/demo.wav"
  # The factory preset the demo plays (velmora-render --list-presets names them all); without it, the
  # default sound plays.
  demo_preset="Factory/Sequence/Dotted Echo Arp"
  if "$render" --list-presets 2>/dev/null | grep -Fxq "$demo_preset"; then
    echo "Playing it with the factory preset \"$demo_preset\"."
    "$render" --midi "$demo" --out "$out" --preset "$demo_preset"
  else
    echo "The factory preset \"$demo_preset\" is not in this build; playing the default sound."
    "$render" --midi "$demo" --out "$out"
  fi
  echo "Listen to $out, or run 'make run' on a desktop session (or under xvfb-run) to play the instrument."
  exit 0
fi
exec "$app"
