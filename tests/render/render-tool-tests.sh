#!/usr/bin/env bash
# velmora-render from the outside: the happy paths write a stereo WAV (32-bit float unless --bits asks
# for 24- or 16-bit PCM) and print one line;
# every error prints one sentence on stderr, exits with status 2 and leaves no output file.
# Usage: render-tool-tests.sh TOOL SOURCE_DIR WORK_DIR
set -uo pipefail
tool="$1"; src="$2"; work="$3"
rm -rf "$work"; mkdir -p "$work"
demo="$src/resources/demo.mid"
state="$src/tests/data/fresh-state.json"
passed=0; failed=0

pass() { passed=$((passed + 1)); echo "ok: $1"; }
fail() { failed=$((failed + 1)); echo "FAILED: $1"; }

u16() { od -An -tu2 -j "$2" -N2 "$1" | tr -d ' '; }
u32() { od -An -tu4 -j "$2" -N4 "$1" | tr -d ' '; }

# name, expected WAV rate, expected bits, args...
happy() {
  local name="$1" rate="$2" bits="$3"; shift 3
  local out="$work/$name.wav"
  local stdout
  stdout=$("$tool" --out "$out" "$@" 2>"$work/$name.err"); local status=$?
  if [ $status -ne 0 ]; then fail "$name: exit $status ($(cat "$work/$name.err"))"; return; fi
  if [ ! -s "$out" ]; then fail "$name: no output file"; return; fi
  if [ "$(printf '%s\n' "$stdout" | wc -l)" -ne 1 ] || ! grep -Eq '^Rendered [0-9.]+ s to .*: peak -?[0-9.]+ dBFS, RMS -?[0-9.]+ dBFS( \(clipped in the file\))?$' <<<"$stdout"; then
    fail "$name: unexpected report '$stdout'"; return; fi
  # JUCE's writer puts a 52-byte JUNK chunk first, so "fmt " starts at byte 72; tag 3 is float.
  local tag=1; [ "$bits" = 32 ] && tag=3
  if [ "$(head -c4 "$out")" != "RIFF" ] || [ "$(u16 "$out" 80)" != "$tag" ] || [ "$(u16 "$out" 82)" != 2 ] \
     || [ "$(u32 "$out" 84)" != "$rate" ] || [ "$(u16 "$out" 94)" != "$bits" ]; then
    fail "$name: not a stereo $bits-bit WAV (format tag $tag) at $rate Hz"; return; fi
  if ls -A "$work" | grep -q '\.part$'; then fail "$name: temporary file left behind"; return; fi
  pass "$name ($stdout)"
}

# name, args... (the output is always $work/error.wav, which must not appear)
error_case() {
  local name="$1"; shift
  local out="$work/error.wav"
  rm -f "$out"
  "$tool" "$@" >"$work/stdout" 2>"$work/stderr"; local status=$?
  if [ $status -ne 2 ]; then fail "$name: exit $status, expected 2"; return; fi
  if [ -e "$out" ]; then fail "$name: an output file was written"; return; fi
  if [ "$(wc -l <"$work/stderr")" -ne 1 ] || [ -s "$work/stdout" ]; then fail "$name: expected one line on stderr only"; return; fi
  pass "$name: $(cat "$work/stderr")"
}

# A main preset: the fresh state with the master volume at -12 dB.
quiet="$work/quiet.velmora"
sed 's/"MASTER_VOLUME": 0.0/"MASTER_VOLUME": -12.0/' "$state" >"$quiet"

happy default 48000 32 --midi "$demo"
happy preset-and-options 44100 32 --midi "$demo" --preset "$quiet" --rate 44100 --block 100 --tail 0.5
happy pcm24 48000 24 --midi "$demo" --bits 24
happy pcm16 44100 16 --midi "$demo" --bits 16 --rate 44100

# The demo peaks above full scale: the float file keeps those samples, PCM files clip them (and say so).
largest() { od -An -v -tf4 -j 104 "$1" | awk '{ for (i = 1; i <= NF; i++) { v = $i < 0 ? -$i : $i; if (v > m) m = v } } END { print m + 0 }'; }
if awk -v m="$(largest "$work/default.wav")" 'BEGIN { exit !(m > 1.0) }' && ! grep -q clipped <<<"$("$tool" --midi "$demo" --out "$work/f.wav")" \
   && grep -q "clipped in the file" <<<"$("$tool" --midi "$demo" --out "$work/p.wav" --bits 24)"; then
  pass "float keeps the peak above full scale (largest sample $(largest "$work/default.wav"))"
else
  fail "float file does not keep the peak, or the clipping note is wrong"
fi

# The default sound is audible, and the preset's volume is heard: 12 dB lower peak.
peak_of() { "$tool" --midi "$demo" --out "$work/peak.wav" "$@" | sed -E 's/.*peak (-?[0-9.]+|-inf) dBFS.*/\1/'; }
loud=$(peak_of); soft=$(peak_of --preset "$quiet")
if awk -v a="$loud" -v b="$soft" 'BEGIN { d = a - b; exit !(a > -20 && d > 11 && d < 13) }'; then
  pass "preset volume heard (peak $loud -> $soft dBFS)"
else
  fail "peaks $loud and $soft dBFS do not differ by 12 dB"
fi

# Events 1 to 31 samples apart take effect at their own sample whatever the block size: the renders
# of one file at five block sizes are the same bytes. The file counts 480 ticks per quarter note at
# 10 000 microseconds per quarter, so a tick is one sample at 48 kHz. Each gap is played as a note-on
# and a wheel move, then a note-off and the next note-on; the preset opens the filter envelope and
# the bend range, so the wheel moves are heard too.
vlq() { # a MIDI variable-length number, as printf escapes
  local v=$1 out=""
  out=$(printf '\\x%02x' $((v & 127)))
  while [ $((v >>= 7)) -gt 0 ]; do out=$(printf '\\x%02x' $(((v & 127) | 128)))$out; done
  printf '%s' "$out"
}
hex() { printf '\\x%02x' "$@"; }
track="$(vlq 0)$(hex 0xff 0x51 3 0x00 0x27 0x10)"
for gap in $(seq 1 31); do
  note=$((48 + gap % 24))
  track+="$(vlq 40)$(hex 0x90 $note $((40 + 2 * gap)))$(vlq "$gap")$(hex 0xe0 0 $((64 + gap)))"
  track+="$(vlq 200)$(hex 0x80 $note 0)$(vlq "$gap")$(hex 0x90 $((note + 7)) 100)$(vlq 150)$(hex 0x80 $((note + 7)) 0)"
done
track+="$(vlq 0)$(hex 0xff 0x2f 0)"
length=$(printf '%b' "$track" | wc -c)
{ printf 'MThd'; printf '%b' "$(hex 0 0 0 6 0 0 0 1 1 0xe0)"; printf 'MTrk'
  printf '%b' "$(hex $((length >> 24 & 255)) $((length >> 16 & 255)) $((length >> 8 & 255)) $((length & 255)))"
  printf '%b' "$track"; } >"$work/close-events.mid"
timing="$work/timing.velmora"
sed -e 's/"BEND_RANGE": 0.0/"BEND_RANGE": 12.0/' -e 's/"FILTER_POWER": 0.0/"FILTER_POWER": 1.0/' \
    -e 's/"FILTER_ENVAMT": 0.0/"FILTER_ENVAMT": 0.6/' -e 's/"FILTER_FREQ": 173.10281372070313/"FILTER_FREQ": 100.0/' \
    -e 's/"FILTER_TYPE": 0.0/"FILTER_TYPE": 19.0/' "$state" >"$timing"
same=1; sizes=""
for block in 1 8 37 512 1000; do
  if ! "$tool" --midi "$work/close-events.mid" --preset "$timing" --out "$work/close-$block.wav" --block "$block" --tail 0.05 >/dev/null 2>&1; then
    same=0; sizes+=" $block (failed)"; continue; fi
  [ "$block" = 1 ] || cmp -s "$work/close-1.wav" "$work/close-$block.wav" || { same=0; sizes+=" $block"; }
done
if [ $same -eq 1 ] && [ "$(largest "$work/close-1.wav")" != 0 ]; then
  pass "events 1 to 31 samples apart: the same bytes at blocks of 1, 8, 37, 512 and 1000 samples"
else
  fail "events 1 to 31 samples apart render differently at blocks of:$sizes"
fi

# An existing output is kept when the render fails.
echo "keep me" >"$work/existing.wav"
"$tool" --midi "$work/missing.mid" --out "$work/existing.wav" 2>/dev/null
if [ "$(cat "$work/existing.wav")" = "keep me" ]; then pass "failed render keeps an existing file"; else fail "existing file changed"; fi

error_case missing-midi --midi "$work/missing.mid" --out "$work/error.wav"
error_case not-midi --midi "$state" --out "$work/error.wav"
error_case missing-preset --midi "$demo" --preset "$work/missing.velmora" --out "$work/error.wav"
error_case not-a-preset --midi "$demo" --preset "$demo" --out "$work/error.wav"
error_case bad-rate --midi "$demo" --rate fast --out "$work/error.wav"
error_case rate-out-of-range --midi "$demo" --rate 100 --out "$work/error.wav"
error_case zero-block --midi "$demo" --block 0 --out "$work/error.wav"
error_case negative-tail --midi "$demo" --tail -1 --out "$work/error.wav"
error_case bad-bits --midi "$demo" --bits 8 --out "$work/error.wav"
error_case float-bits-text --midi "$demo" --bits float --out "$work/error.wav"
error_case unknown-option --midi "$demo" --loud --out "$work/error.wav"
error_case missing-value --midi "$demo" --out "$work/error.wav" --tail
error_case no-output --midi "$demo"
# Presets by name: --list-presets prints the factory presets ("Factory/<Category>/<Name>"), then the
# user's main presets by name; --preset takes either. A user preset named like a factory one hides
# neither. The user's presets live under a home folder of the test's own.
home="$work/home"
user_presets="$home/Documents/Thistledown Reed/Velmora/Presets/Main Presets"
mkdir -p "$user_presets"
cp "$quiet" "$user_presets/Quiet One.velmora"
HOME="$home" "$tool" --list-presets >"$work/presets" 2>"$work/presets.err"; status=$?
first_factory=$(head -1 "$work/presets")
factory_count=$(grep -c '^Factory/[A-Za-z]*/.' "$work/presets")
if [ $status -eq 0 ] && [ ! -s "$work/presets.err" ] && [ "$factory_count" -ge 1 ] \
   && [ "$(head -"$factory_count" "$work/presets" | grep -vc '^Factory/')" = 0 ] && [ "$(tail -1 "$work/presets")" = "Quiet One" ]; then
  pass "--list-presets ($factory_count factory presets, then the user's)"
else
  fail "--list-presets (status $status): $(head -2 "$work/presets") ... $(tail -1 "$work/presets") $(cat "$work/presets.err")"
fi
cp "$quiet" "$user_presets/${first_factory##*/}.velmora"
HOME="$home" "$tool" --list-presets >"$work/presets-same-name"
if grep -Fxq "$first_factory" "$work/presets-same-name" && grep -Fxq "${first_factory##*/}" "$work/presets-same-name"; then
  pass "a user preset named like a factory preset is listed beside it"
else
  fail "a user preset named like a factory preset hides one of them"
fi
HOME="$home" happy factory-preset 48000 32 --midi "$demo" --preset "$first_factory" --tail 0.5
factory_peak=$(HOME="$home" peak_of --preset "$first_factory"); user_peak=$(HOME="$home" peak_of --preset "Quiet One")
if [ "$user_peak" = "$soft" ] && [ "$factory_peak" != "$loud" ]; then
  pass "presets by name are heard (factory $factory_peak, user $user_peak dBFS)"
else
  fail "presets by name: factory $factory_peak, user $user_peak dBFS (default $loud, quiet file $soft)"
fi
HOME="$home" error_case unknown-factory-preset --midi "$demo" --preset "Factory/Pad/No Such Preset" --out "$work/error.wav"
HOME="$home" error_case unknown-preset-name --midi "$demo" --preset "No Such Preset" --out "$work/error.wav"

error_case output-folder-missing --midi "$demo" --out "$work/nowhere/error.wav"
if [ -e "$work/nowhere" ]; then fail "a folder was created"; fi

# --help and --version answer on stdout with status 0, whatever else is on the line.
version=$(sed -n 's/^project(Velmora VERSION \([0-9.]*\).*/\1/p' "$src/CMakeLists.txt")
"$tool" --help >"$work/help" 2>"$work/help.err" && grep -q "^usage: velmora-render --midi" "$work/help" && [ ! -s "$work/help.err" ] \
  && pass "--help" || fail "--help"
[ "$("$tool" --midi "$demo" --version 2>&1)" = "velmora-render $version" ] && pass "--version ($version)" || fail "--version"

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
