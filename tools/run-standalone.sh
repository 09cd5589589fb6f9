#!/usr/bin/env bash
# Starts the standalone app, or explains why it cannot where there is no display.
set -euo pipefail
app="$1"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display is available here, so the Velmora window cannot open; run 'make run' on a desktop session (or under xvfb-run) to play it."
  exit 0
fi
exec "$app"
