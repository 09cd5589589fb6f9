# Shared by the install and package tests (sourced).

# Bookkeeping: pass and fail print a line each and count; finish reports and sets the exit code.
passed=0; failed=0
pass() { passed=$((passed + 1)); echo "ok: $1"; }
fail() { failed=$((failed + 1)); echo "FAILED: $1"; }
finish() { echo "$passed passed, $failed failed"; [ "$failed" -eq 0 ]; }

# run_make ARGS...: the Makefile as a user runs it, on the build folder $build (configured as it is,
# nothing rebuilt); the make that runs ctest must not hand its job server down.
unset MAKEFLAGS MFLAGS MAKELEVEL
run_make() { make -C "$src" --no-print-directory BUILD_DIR="$build" CMAKE_FLAGS= "$@"; }

# The files an install lays out, one path a line,
# sorted: expected_files VST3_DIR LV2_DIR BIN_DIR APPLICATIONS_DIR ICONS_DIR, with the built bundles
# in $vst3_bundle and $lv2_bundle (every file in them is installed).
expected_files() {
  {
    (cd "$(dirname "$vst3_bundle")" && find "$(basename "$vst3_bundle")" -type f) | sed "s|^|$1/|"
    (cd "$(dirname "$lv2_bundle")" && find "$(basename "$lv2_bundle")" -type f) | sed "s|^|$2/|"
    printf '%s\n' "$3/velmora" "$3/velmora-render" "$3/velmora-wavetable" "$4/velmora.desktop" "$5/velmora.png"
  } | sort
}

# installed_files ROOT: every file below ROOT, as a path from ROOT (starting with /), sorted.
installed_files() { (cd "$1" && find . -type f -o -type l) | sed 's|^\.||' | sort; }

# same_files ACTUAL EXPECTED: prints what differs (none when they match).
same_files() { diff <(printf '%s\n' "$1") <(printf '%s\n' "$2") | grep '^[<>]'; [ "${PIPESTATUS[0]}" -eq 0 ]; }
