#!/usr/bin/env bash
# The standalone app on a JACK server: a private jackd on the dummy driver, the app under a virtual
# display with its saved audio settings pointing at JACK, its output ports in jack_lsp, silence
# while no key is held and sound while the on-screen keyboard holds a note (recorded by jack_rec).
# The computer keyboard plays it too (real key events through the X server). Every process the
# test starts is stopped by its PID. Without a JACK server that can start, it
# says so and exits with 77 (ctest reports it as skipped).
# Usage: jack-standalone-tests.sh APP WORK_DIR
set -uo pipefail
app="$1"; work="$2"
rm -rf "$work"; mkdir -p "$work"
skip=77
passed=0; failed=0
pass() { passed=$((passed + 1)); echo "ok: $1"; }
fail() { failed=$((failed + 1)); echo "FAILED: $1"; }

pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  for pid in "${pids[@]}"; do
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
  done
}
trap cleanup EXIT
trap 'exit 1' TERM INT

# wait_for SECONDS COMMAND...: runs the command every 0.2 s until it succeeds.
wait_for() {
  local tries=$(($1 * 5)); shift
  for _ in $(seq "$tries"); do "$@" >/dev/null 2>&1 && return 0; sleep 0.2; done
  return 1
}

for tool in jackd jack_lsp jack_rec Xvfb xdotool; do
  if ! command -v "$tool" >/dev/null; then echo "SKIP: $tool is not installed (tools/install-deps.sh installs it)"; exit $skip; fi
done

# A server of our own, under a name no other test or user has.
export JACK_DEFAULT_SERVER="velmora-test-$$"
export JACK_NO_AUDIO_RESERVATION=1
export JACK_NO_START_SERVER=1 # no client starts a server of its own
jackd --no-realtime -n "$JACK_DEFAULT_SERVER" -d dummy -r 48000 -p 512 >"$work/jackd.log" 2>&1 &
jackd_pid=$!
pids+=("$jackd_pid")
for _ in $(seq 50); do jack_lsp >/dev/null 2>&1 || ! kill -0 "$jackd_pid" 2>/dev/null && break; sleep 0.2; done
if ! jack_lsp >/dev/null 2>&1; then
  echo "SKIP: the JACK server could not start (jackd -d dummy); its log:"; cat "$work/jackd.log"
  exit $skip
fi

# The standalone keeps its audio settings in ~/.config/Velmora.settings: JACK's dummy "system"
# ports at the server's rate and period.
export HOME="$work/home"
mkdir -p "$HOME/.config"
cat >"$HOME/.config/Velmora.settings" <<'EOF'
<?xml version="1.0" encoding="UTF-8"?>
<PROPERTIES>
  <VALUE name="audioSetup">
    <DEVICESETUP deviceType="JACK" audioOutputDeviceName="system" audioInputDeviceName="system"
                 audioDeviceRate="48000.0" audioDeviceBufferSize="512"/>
  </VALUE>
</PROPERTIES>
EOF

# A virtual display of our own (Xvfb picks a free number and reports it).
Xvfb -displayfd 3 -screen 0 1600x1400x24 -nolisten tcp >"$work/xvfb.log" 2>&1 3>"$work/display" &
pids+=($!)
wait_for 10 test -s "$work/display" || { fail "Xvfb did not start"; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"

"$app" >"$work/app.log" 2>&1 &
app_pid=$!
pids+=("$app_pid")

ports() { jack_lsp | grep '^Velmora:' ; }
if wait_for 30 bash -c 'jack_lsp | grep -q "^Velmora:"'; then
  pass "the app's ports: $(ports | tr '\n' ' ')"
else
  fail "no Velmora ports in jack_lsp after 30 s ($(jack_lsp | tr '\n' ' '))"
  echo "app log:"; cat "$work/app.log"
  exit 1
fi
mapfile -t outputs < <(jack_lsp -p | awk '/^Velmora:/ { port = $1 } /properties:.*output/ && port { print port; port = "" }')
if [ "${#outputs[@]}" -eq 2 ]; then pass "two output ports: ${outputs[*]}"; else fail "expected two output ports, found: ${outputs[*]}"; fi

# Peak of a 16-bit WAV written by jack_rec (the 44-byte header read as samples is far below the bar).
peak() { od -An -v -td2 -j 44 "$1" | awk '{ for (i = 1; i <= NF; i++) { v = $i < 0 ? -$i : $i; if (v > m) m = v } } END { print m + 0 }'; }
record() { timeout 20 jack_rec -f "$1" -d "$2" -b 16 "${outputs[@]}" >"$1.log" 2>&1; }

record "$work/silence.wav" 1
silent=$(peak "$work/silence.wav")
if [ "$silent" -eq 0 ]; then pass "silence while no key is held"; else fail "peak $silent while no key is held"; fi

# The on-screen keyboard fills the bottom 50 pixels of the window: hold a white key near its lower edge.
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Velmora$' | head -n1)
[ -n "$window" ] || { fail "no window named Velmora"; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove --window "$window" $((WIDTH / 2)) $((HEIGHT - 10)) mousedown 1
record "$work/note.wav" 1
xdotool mouseup 1
loud=$(peak "$work/note.wav")
# 1000 of 32767 is -30 dBFS: the default sound plays a held note far louder.
if [ "$loud" -gt 1000 ]; then pass "sound while a key is held (peak $loud of 32767)"; else fail "peak $loud while a key is held"; fi

# The computer keyboard: with the pointer over the window (which takes the keys), A held plays a
# note through the real key events of the X server, and letting go ends it.
xdotool mousemove --window "$window" $((WIDTH / 2)) $((HEIGHT / 2))
sleep 0.3
xdotool keydown a
record "$work/key.wav" 1
xdotool keyup a
sleep 0.3
record "$work/after-key.wav" 1
keyed=$(peak "$work/key.wav"); after=$(peak "$work/after-key.wav")
if [ "$keyed" -gt 1000 ] && [ "$after" -eq 0 ]; then
  pass "the computer keyboard plays while A is held (peak $keyed), silence after (peak $after)"
else
  fail "computer keyboard: peak $keyed while A is held, $after after"
fi

if kill -0 "$app_pid" 2>/dev/null; then pass "the app still runs"; else fail "the app exited"; cat "$work/app.log"; fi

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
