#!/usr/bin/env bash
# velmora-wavetable from the outside: import a wavetable file into a main preset and export it again,
# sweep a designer preset into a wavetable file, list and write the factory wavetables, each printing
# one line (the factory list one per wavetable); every error prints one sentence on stderr, exits with status 2 and leaves no
# output file (and an existing one as it was).
# Usage: wavetable-tool-tests.sh TOOL SOURCE_DIR WORK_DIR
set -uo pipefail
tool="$1"; src="$2"; work="$3"
rm -rf "$work"; mkdir -p "$work"
passed=0; failed=0
pass() { passed=$((passed + 1)); echo "ok: $1"; }
fail() { failed=$((failed + 1)); echo "FAILED: $1"; }

u16() { od -An -tu2 -j "$2" -N2 "$1" | tr -d ' '; }
u32() { od -An -tu4 -j "$2" -N4 "$1" | tr -d ' '; }
le32() { printf "\\x$(printf %02x $(($1 & 255)))\\x$(printf %02x $((($1 >> 8) & 255)))\\x$(printf %02x $((($1 >> 16) & 255)))\\x$(printf %02x $((($1 >> 24) & 255)))"; }

# A 16-bit mono WAV of N frames of 2048 samples (frame k holds the value 1000 * (k + 1)), with an
# optional "clm " chunk text. Built here with printf, independently of the code under test.
make_wav() { # file, frames, [clm text]
  local file="$1" frames="$2" clm="${3:-}"
  local data=$((frames * 4096)) clmsize=${#clm} clmchunk=0
  [ -n "$clm" ] && clmchunk=$((8 + clmsize + clmsize % 2))
  {
    printf 'RIFF'; le32 $((4 + 24 + clmchunk + 8 + data)); printf 'WAVE'
    printf 'fmt '; le32 16; printf '\x01\x00\x01\x00'; le32 44100; le32 88200; printf '\x02\x00\x10\x00'
    if [ -n "$clm" ]; then printf 'clm '; le32 "$clmsize"; printf '%s' "$clm"; [ $((clmsize % 2)) = 1 ] && printf '\x00'; fi
    printf 'data'; le32 "$data"
    for ((k = 0; k < frames; k++)); do
      local v=$((1000 * (k + 1)))
      local sample; sample="\\$(printf %03o $((v & 255)))\\$(printf %03o $((v >> 8)))"
      for ((i = 0; i < 2048; i++)); do printf "$sample"; done
    done
  } >"$file"
}

# name, expected stdout pattern, args...
happy() {
  local name="$1" pattern="$2"; shift 2
  local stdout
  stdout=$("$tool" "$@" 2>"$work/$name.err"); local status=$?
  if [ $status -ne 0 ]; then fail "$name: exit $status ($(cat "$work/$name.err"))"; return 1; fi
  if [ "$(printf '%s\n' "$stdout" | wc -l)" -ne 1 ] || ! grep -Eq "$pattern" <<<"$stdout"; then
    fail "$name: unexpected report '$stdout'"; return 1; fi
  if ls -A "$work" | grep -q '\.part$'; then fail "$name: temporary file left behind"; return 1; fi
  pass "$name ($stdout)"
}

# name, output that must not appear (or must keep its content), args...
error_case() {
  local name="$1" out="$2"; shift 2
  local before=""; [ -f "$out" ] && before=$(md5sum <"$out")
  "$tool" "$@" >"$work/stdout" 2>"$work/stderr"; local status=$?
  if [ $status -ne 2 ]; then fail "$name: exit $status, expected 2"; return; fi
  if [ -z "$before" ] && [ -f "$out" ]; then fail "$name: an output file was written"; return; fi
  if [ -n "$before" ] && [ "$(md5sum <"$out")" != "$before" ]; then fail "$name: the existing output changed"; return; fi
  if [ "$(wc -l <"$work/stderr")" -ne 1 ] || [ -s "$work/stdout" ]; then fail "$name: expected one line on stderr only"; return; fi
  if ls -A "$work" | grep -q '\.part$'; then fail "$name: temporary file left behind"; return; fi
  pass "$name: $(cat "$work/stderr")"
}

make_wav "$work/three.wav" 3 "<!>2048 10000000 wavetable (test)"
make_wav "$work/plain.wav" 2

happy import 'Imported 3 frames from ".*three.wav" into ".*three.velmora"\.$' import "$work/three.wav" "$work/three.velmora"
# The preset is a main preset with three frames of the file's values (1000 / 32768 and so on).
if grep -q '"WavetableNums": 3' "$work/three.velmora" && grep -q '"OSC_SELECT"' "$work/three.velmora"; then
  pass "the preset holds a three-frame bank and the default settings"
else
  fail "the preset does not hold the imported bank"
fi

happy export 'Exported 3 frames from ".*three.velmora" to ".*three-out.wav" \(32-bit float\)\.$' export "$work/three.velmora" "$work/three-out.wav"
out="$work/three-out.wav"
# fmt (float, mono; 18 bytes) at 12, fact at 38, clm with the convention's text at 50, then data of
# 3 * 2048 floats at 94.
text_at() { dd if="$1" bs=1 skip="$2" count="$3" 2>/dev/null; }
if [ "$(u16 "$out" 20)" = 3 ] && [ "$(u16 "$out" 22)" = 1 ] && [ "$(text_at "$out" 38 4)" = "fact" ] \
   && [ "$(text_at "$out" 50 4)" = "clm " ] && [ "$(text_at "$out" 58 36)" = "<!>2048 10000000 wavetable (Velmora)" ] \
   && [ "$(text_at "$out" 94 4)" = "data" ] && [ "$(u32 "$out" 98)" = 24576 ]; then
  pass "exported file layout"
else
  fail "exported file layout"
fi
# The values came through: frame 2 (index 1) holds 2000 / 32768 as a float.
v=$(od -An -tf4 -j $((102 + 2048 * 4 + 40)) -N4 "$out" | tr -d ' ')
if awk -v v="$v" 'BEGIN { exit !(v > 0.06103 && v < 0.06104) }'; then pass "frame values round-trip ($v)"; else fail "frame value $v"; fi

happy export-16 '\(16-bit PCM\)\.$' export "$work/three.velmora" "$work/three-16.wav" --bits 16
if [ "$(u16 "$work/three-16.wav" 20)" = 1 ] && [ "$(u16 "$work/three-16.wav" 34)" = 16 ]; then pass "16-bit layout"; else fail "16-bit layout"; fi
happy export-24 '\(24-bit PCM\)\.$' export --bits 24 "$work/three.velmora" "$work/three-24.wav"
happy reimport 'Imported 3 frames' import "$work/three-24.wav" "$work/again.velmora"
happy no-clm 'Imported 2 frames' import "$work/plain.wav" "$work/plain.velmora"

# Replacing an existing output works and leaves no temporary file.
happy overwrite 'Exported 3 frames' export "$work/three.velmora" "$work/three-out.wav"

# Errors: nothing written, an existing output kept.
echo "keep me" >"$work/existing.velmora"
echo "keep me" >"$work/existing.wav"
printf 'RIFF\x04\x00\x00\x00AVI ' >"$work/avi.wav"
printf 'RIFF\x24\x00\x00\x00WAVEfmt \x10\x00\x00\x00\x01\x00\x01\x00\x44\xac\x00\x00\x88\x58\x01\x00\x02\x00\x10\x00data\xff\xff\xff\x7f' >"$work/claims.wav"
make_wav "$work/clm-zero.wav" 1 "<!>0"
echo '{"setting": {}}' >"$work/no-bank.velmora"

error_case missing-input "$work/e.velmora" import "$work/missing.wav" "$work/e.velmora"
error_case not-wave "$work/e.velmora" import "$work/avi.wav" "$work/e.velmora"
error_case data-beyond-file "$work/e.velmora" import "$work/claims.wav" "$work/e.velmora"
error_case clm-zero "$work/existing.velmora" import "$work/clm-zero.wav" "$work/existing.velmora"
error_case preset-is-wav "$work/e.wav" export "$work/three.wav" "$work/e.wav"
error_case preset-missing "$work/e.wav" export "$work/missing.velmora" "$work/e.wav"
error_case preset-without-bank "$work/existing.wav" export "$work/no-bank.velmora" "$work/existing.wav"
error_case bad-bits "$work/e.wav" export "$work/three.velmora" "$work/e.wav" --bits 8
error_case bits-on-import "$work/e.velmora" import "$work/three.wav" "$work/e.velmora" --bits 16
error_case missing-bits-value "$work/e.wav" export "$work/three.velmora" "$work/e.wav" --bits
error_case unknown-option "$work/e.wav" export "$work/three.velmora" "$work/e.wav" --loud
error_case unknown-command "$work/e.wav" convert "$work/three.velmora" "$work/e.wav"
error_case no-command "$work/e.wav"
error_case too-few "$work/e.wav" export "$work/three.velmora"
error_case output-folder-missing "$work/nowhere/e.wav" export "$work/three.velmora" "$work/nowhere/e.wav"
error_case output-is-folder "$work" export "$work/three.velmora" "$work"
error_case same-file "$work/three.velmora" import "$work/three.velmora" "$work/three.velmora"
if [ -e "$work/nowhere" ]; then fail "a folder was created"; fi

# Factory wavetables: the list (the name alone first on each line, a tab, the frame count) and one of
# them written as a file that holds that many frames.
"$tool" factory >"$work/factory-list" 2>"$work/factory-list.err"; status=$?
if [ $status -eq 0 ] && [ "$(wc -l <"$work/factory-list")" -ge 12 ] && ! grep -Pvq '^[^\t]+\t[0-9]+$' "$work/factory-list" \
   && grep -Pq '^Sync Sweep\t' "$work/factory-list" && [ ! -s "$work/factory-list.err" ]; then
  pass "factory lists $(wc -l <"$work/factory-list") wavetables"
else
  fail "factory list (status $status): $(head -3 "$work/factory-list") $(cat "$work/factory-list.err")"
fi
sync_frames=$(grep -P '^Sync Sweep\t' "$work/factory-list" | cut -f2)
happy factory-write "Wrote the factory wavetable \"Sync Sweep\" \\($sync_frames frames\\) to \".*sync.wav\" \\(32-bit float\\)\\.\$" \
  factory "Sync Sweep" "$work/sync.wav"
[ "$(u32 "$work/sync.wav" 98)" = $((sync_frames * 8192)) ] && pass "the file holds $sync_frames frames" || fail "factory file size"
happy factory-reimport "Imported $sync_frames frames" import "$work/sync.wav" "$work/sync.velmora"
error_case factory-unknown "$work/e.wav" factory "No Such Table" "$work/e.wav"
error_case factory-no-output "$work/e.wav" factory "Sync Sweep"

# Designer sweeps from designer presets (a curve block and its rate, with the 0 byte the preset bars
# write): the frames from the preset's rate to the end value, linear in the knob's scale.
printf '{"MSEG_ARC":{"SEG_CurveRate":[1,6,1],"SEG_Nums":3,"SEG_Point_X":[0.0,500.0,1023.0],"SEG_Point_Y":[399.0,100.0,0.0],"SEG_SegType":[0,1,2]},"setting":{"ARC_PHASE_HZ":4.0}}\0' >"$work/bend.vlmarc"
printf '{"MSEG_SinePhaseAmp":{"SEG_CurveRate":[1,1],"SEG_Nums":2,"SEG_Point_X":[0.0,1023.0],"SEG_Point_Y":[0.0,200.0],"SEG_SegType":[0,2]},"MSEG_SinePhasePitch":{"SEG_CurveRate":[1,1],"SEG_Nums":2,"SEG_Point_X":[0.0,1023.0],"SEG_Point_Y":[0.0,300.0],"SEG_SegType":[0,2]},"setting":{"SINE_START_HZ":2.0}}\0' >"$work/glide.vlmsin"
printf 'not a preset' >"$work/broken.vlmchi"
happy sweep 'Swept 16 frames of the Arc Phase designer from 4 to 8 into ".*arc-sweep.wav" \(32-bit float\)\.$' sweep "$work/bend.vlmarc" 16 8 "$work/arc-sweep.wav"
[ "$(u32 "$work/arc-sweep.wav" 98)" = $((16 * 8192)) ] && pass "the sweep holds 16 frames" || fail "sweep file size"
happy sweep-sine-pcm 'Swept 128 frames of the Sine designer from 2 to 512 into .*\(24-bit PCM\)\.$' sweep "$work/glide.vlmsin" 128 512 "$work/sine-sweep.wav" --bits 24
error_case sweep-one-frame "$work/e.wav" sweep "$work/bend.vlmarc" 1 8 "$work/e.wav"
error_case sweep-too-many-frames "$work/e.wav" sweep "$work/bend.vlmarc" 129 8 "$work/e.wav"
error_case sweep-frames-not-a-number "$work/e.wav" sweep "$work/bend.vlmarc" ten 8 "$work/e.wav"
error_case sweep-end-beyond-range "$work/existing.wav" sweep "$work/bend.vlmarc" 16 65 "$work/existing.wav"
error_case sweep-end-not-a-number "$work/e.wav" sweep "$work/bend.vlmarc" 16 8x "$work/e.wav"
error_case sweep-missing-preset "$work/e.wav" sweep "$work/missing.vlmarc" 16 8 "$work/e.wav"
error_case sweep-undecodable-preset "$work/e.wav" sweep "$work/broken.vlmchi" 16 8 "$work/e.wav"
error_case sweep-not-a-designer-preset "$work/e.wav" sweep "$work/three.velmora" 16 8 "$work/e.wav"
error_case sweep-too-few "$work/e.wav" sweep "$work/bend.vlmarc" 16 "$work/e.wav"

"$tool" --help >"$work/help" 2>&1 && grep -q "usage: velmora-wavetable import" "$work/help" && pass "--help" || fail "--help"
version=$(sed -n 's/^project(Velmora VERSION \([0-9.]*\).*/\1/p' "$src/CMakeLists.txt")
[ "$("$tool" --version 2>&1)" = "velmora-wavetable $version" ] && pass "--version ($version)" || fail "--version"

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
