#!/usr/bin/env bash
# `make install` and `make uninstall` staged in a temporary DESTDIR, for the current user and with
# PREFIX=/usr: exactly the documented files (the built bundles, the app, both tools, the desktop entry
# and the icon), the same bytes as the build's, a desktop entry that passes desktop-file-validate and
# starts the installed app; uninstall leaves nothing behind but what was there before.
# Usage: install-tests.sh SOURCE_DIR BUILD_DIR WORK_DIR VST3_BUNDLE LV2_BUNDLE APP
set -uo pipefail
src="$1"; build="$2"; work="$3"; vst3_bundle="$4"; lv2_bundle="$5"; app="$6"
source "$(dirname "$0")/layout.sh"
rm -rf "$work"; mkdir -p "$work"

# check_layout NAME DESTDIR VST3 LV2 BIN APPLICATIONS ICONS EXEC: the files installed (beyond those
# in $before) against the documented layout.
check_layout() {
  local name="$1" dest="$2" bin="$5" apps="$6" exec="$8"
  local actual expected
  actual=$(installed_files "$dest" | grep -vxF -f <(printf '%s\n' "$before" | sed 's|^\.||'))
  expected=$(expected_files "$3" "$4" "$5" "$6" "$7")
  if same_files "$actual" "$expected" >"$work/diff"; then pass "$name: the $(wc -l <<<"$expected") documented files"
  else fail "$name: other files than documented:"; cat "$work/diff"; fi

  local same=1 program
  cmp -s "$dest$bin/velmora" "$app" || same=0
  cmp -s "$dest$3/$(basename "$vst3_bundle")/Contents/x86_64-linux/Velmora.so" "$vst3_bundle/Contents/x86_64-linux/Velmora.so" || same=0
  cmp -s "$dest$4/$(basename "$lv2_bundle")/manifest.ttl" "$lv2_bundle/manifest.ttl" || same=0
  for program in velmora velmora-render velmora-wavetable; do [ -x "$dest$bin/$program" ] || same=0; done
  [ $same -eq 1 ] && pass "$name: the build's files, programs executable" || fail "$name: installed files differ from the build's"

  local desktop="$dest$apps/velmora.desktop" line
  if desktop-file-validate "$desktop" >"$work/validate" 2>&1 && [ ! -s "$work/validate" ]; then pass "$name: desktop entry valid"
  else fail "$name: desktop-file-validate: $(cat "$work/validate")"; fi
  line=$(grep '^Exec=' "$desktop")
  [ "$line" = "Exec=$exec" ] && pass "$name: $line" || fail "$name: '$line', expected Exec=$exec"
}

# install_and_uninstall NAME DESTDIR MAKE_ARGS... -- LAYOUT...: install, check, uninstall, and check
# that exactly what was in DESTDIR before is left.
install_and_uninstall() {
  local name="$1" dest="$2"; shift 2
  local args=()
  while [ "$1" != "--" ]; do args+=("$1"); shift; done; shift
  before=$(listing "$dest")
  # An install that hangs (a walk up the folders that never ends) fails here instead of stalling ctest.
  if timed_make install DESTDIR="$dest" "${args[@]}" >"$work/$name-install.log" 2>&1; then
    check_layout "$name" "$dest" "$@"
  else
    fail "$name: make install failed (status $?; 124: still running after ${make_timeout} s):"; tail -n 20 "$work/$name-install.log"
  fi
  if ! timed_make uninstall DESTDIR="$dest" "${args[@]}" >"$work/$name-uninstall.log" 2>&1; then
    fail "$name: make uninstall failed:"; tail -n 20 "$work/$name-uninstall.log"
  elif [ "$(listing "$dest")" = "$before" ]; then
    pass "$name: uninstall leaves DESTDIR as it was ($(wc -l <<<"$before") entries)"
  else
    fail "$name: uninstall leaves other entries:"; diff <(listing "$dest") <(printf '%s\n' "$before")
  fi
}

# listing DESTDIR: every entry below DESTDIR, sorted, or "(none)" when DESTDIR does not exist.
listing() { if [ -d "$1" ]; then (cd "$1" && find . | sort); else echo "(none)"; fi; }

# The Makefile under a time limit: the build is already there, so an install takes seconds.
make_timeout=120
timed_make() { timeout --kill-after=10 "$make_timeout" make -C "$src" --no-print-directory BUILD_DIR="$build" CMAKE_FLAGS= "$@"; }

# The user layout; a plug-in folder that holds another plug-in already is left as it was.
dest="$work/user"
mkdir -p "$dest$HOME/.lv2/Other.lv2" && echo other >"$dest$HOME/.lv2/Other.lv2/manifest.ttl"
install_and_uninstall user "$dest" -- "$HOME/.vst3" "$HOME/.lv2" "$HOME/.local/bin" "$HOME/.local/share/applications" \
  "$HOME/.local/share/icons/hicolor/256x256/apps" "$HOME/.local/bin/velmora"

# The system layout, into an empty DESTDIR that uninstall must leave empty.
dest="$work/system"
mkdir -p "$dest"
install_and_uninstall system "$dest" PREFIX=/usr -- /usr/lib/vst3 /usr/lib/lv2 /usr/bin /usr/share/applications \
  /usr/share/icons/hicolor/256x256/apps velmora

# A DESTDIR that does not exist yet, as packagers stage: the install creates it, and uninstall
# removes it again with everything in it.
dest="$work/fresh/stage"
install_and_uninstall fresh-destdir "$dest" PREFIX=/usr -- /usr/lib/vst3 /usr/lib/lv2 /usr/bin /usr/share/applications \
  /usr/share/icons/hicolor/256x256/apps velmora

# A PREFIX whose folders do not exist in an existing DESTDIR, named with a trailing slash and a
# doubled one; a folder beside them that was there before stays.
dest="$work/opt"
mkdir -p "$dest/opt/other"
install_and_uninstall fresh-prefix "$dest" PREFIX=/opt//velmora/ -- /opt/velmora/lib/vst3 /opt/velmora/lib/lv2 /opt/velmora/bin \
  /opt/velmora/share/applications /opt/velmora/share/icons/hicolor/256x256/apps velmora

finish
