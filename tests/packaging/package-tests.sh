#!/usr/bin/env bash
# `make package` and the Debian package it writes, unpacked with dpkg-deb -x into a temporary folder
# (nothing is installed on the machine): its name and control fields (the Depends: line computed by
# dpkg-shlibdeps), exactly the system layout's files, the LV2 bundle found by lilv through LV2_PATH,
# the desktop entry valid, and the unpacked velmora-render rendering the demo.
# Usage: package-tests.sh SOURCE_DIR BUILD_DIR WORK_DIR VST3_BUNDLE LV2_BUNDLE LV2_URI
set -uo pipefail
src="$1"; build="$2"; work="$3"; vst3_bundle="$4"; lv2_bundle="$5"; uri="$6"
source "$(dirname "$0")/layout.sh"
rm -rf "$work"; mkdir -p "$work"

version=$(sed -n 's/^project(Velmora VERSION \([0-9.]*\).*/\1/p' "$src/CMakeLists.txt")
deb="$build/package/velmora_${version}_$(dpkg --print-architecture).deb"
rm -f "$deb"
if ! run_make package >"$work/package.log" 2>&1 || [ ! -f "$deb" ]; then
  fail "make package did not write $deb:"; cat "$work/package.log"
  echo "$passed passed, $failed failed"; exit 1
fi
pass "make package wrote $(basename "$deb") ($(du -k "$deb" | cut -f1) KB)"

field() { dpkg-deb -f "$deb" "$1"; }
control_ok=1
[ "$(field Package)" = velmora ] && [ "$(field Version)" = "$version" ] && [ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || control_ok=0
[ "$(field Section)" = sound ] && field Maintainer | grep -q '^Thistledown Reed <.*@.*>$' && field Homepage | grep -q '^https://' || control_ok=0
# A summary line and a long description under it.
[ "$(field Description | head -n1)" != "" ] && [ "$(field Description | wc -l)" -ge 3 ] || control_ok=0
[ $control_ok -eq 1 ] && pass "control fields: $(field Package) $(field Version) $(field Architecture), $(field Maintainer), $(field Homepage)" \
  || { fail "control fields:"; dpkg-deb -f "$deb"; }

depends=$(field Depends)
packages=$(tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/ .*//')
missing=""
for library in libc6 libstdc++6 libgcc-s1 libfreetype6 libasound2; do
  grep -qxF "$library" <<<"$packages" || missing="$missing $library"
done
[ -z "$missing" ] && pass "Depends: $depends" || fail "Depends: '$depends' lacks$missing"

root="$work/root"
dpkg-deb -x "$deb" "$root"
actual=$(installed_files "$root")
expected=$(expected_files /usr/lib/vst3 /usr/lib/lv2 /usr/bin /usr/share/applications /usr/share/icons/hicolor/256x256/apps)
if same_files "$actual" "$expected" >"$work/diff"; then pass "the $(wc -l <<<"$expected") files of the system layout"
else fail "other files than the system layout's:"; cat "$work/diff"; fi

if desktop-file-validate "$root/usr/share/applications/velmora.desktop" >"$work/validate" 2>&1 && [ ! -s "$work/validate" ]; then
  pass "desktop entry valid"; else fail "desktop-file-validate: $(cat "$work/validate")"; fi

if LV2_PATH="$root/usr/lib/lv2" lv2info "$uri" >"$work/lv2info" 2>&1 && grep -q "Bundle:.*$root/usr/lib/lv2/Velmora.lv2" "$work/lv2info"; then
  pass "lv2info finds $uri in the unpacked bundle"
else
  fail "lv2info does not find $uri in $root/usr/lib/lv2:"; cat "$work/lv2info"
fi

render="$root/usr/bin/velmora-render"
[ "$("$render" --version)" = "velmora-render $version" ] && pass "velmora-render --version" || fail "velmora-render --version: $("$render" --version 2>&1)"
if report=$(HOME="$work/home" "$render" --midi "$src/resources/demo.mid" --out "$work/demo.wav" 2>&1) \
   && grep -q '^Rendered [0-9.]* s to .*: peak' <<<"$report" && [ "$(head -c4 "$work/demo.wav")" = RIFF ]; then
  pass "the unpacked velmora-render renders the demo ($report)"
else
  fail "the unpacked velmora-render: $report"
fi

finish
