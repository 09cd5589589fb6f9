# Two commands for a fresh Debian machine: `make test` and `make run`.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=Release
STANDALONE := $(BUILD_DIR)/Velmora_artefacts/Release/Standalone/Velmora

.PHONY: deps configure build test run install uninstall package bench screenshot asan tsan arm64 clean

deps:
	@bash tools/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD_DIR) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

test: build
	@cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

run: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target Velmora_Standalone velmora-render
	@bash tools/run-standalone.sh "$(STANDALONE)" "$(BUILD_DIR)"

# Installs the plug-ins, the app, the two command-line tools, the desktop entry and the icon: for the
# current user by default (~/.vst3, ~/.lv2, ~/.local/bin, ~/.local/share), system-wide under PREFIX when
# it is given (`make install PREFIX=/usr`: /usr/lib/vst3, /usr/lib/lv2, /usr/bin, /usr/share). DESTDIR
# stages the files in another folder. `make uninstall` (with the same PREFIX and DESTDIR) removes what
# the last such install put there, and the folders it created. packaging/Install.cmake has the rules.
PREFIX ?=
INSTALL_COMPONENT := $(if $(strip $(PREFIX)),system,user)
INSTALL_TARGETS := Velmora_Standalone Velmora_VST3 Velmora_LV2 velmora-render velmora-wavetable

install: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target $(INSTALL_TARGETS)
	@DESTDIR="$(DESTDIR)" cmake --install $(BUILD_DIR) --component $(INSTALL_COMPONENT) $(if $(strip $(PREFIX)),--prefix "$(PREFIX)")

uninstall:
	@DESTDIR="$(DESTDIR)" cmake -DMANIFEST=$(BUILD_DIR)/install_manifest_$(INSTALL_COMPONENT).txt \
		-DCREATED_FOLDERS=$(BUILD_DIR)/install_created_folders_$(INSTALL_COMPONENT).txt -P packaging/Uninstall.cmake

# The Debian package velmora_<version>_<architecture>.deb (system layout under /usr) in $(BUILD_DIR)/package.
package: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target $(INSTALL_TARGETS)
	@cd $(BUILD_DIR) && cpack --config CPackConfig.cmake

# Builds and runs every benchmark binary; BENCH_ARGS go to each (e.g. --benchmark_repetitions=5).
bench: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target velmora_benchmarks
	@for b in $$(find $(BUILD_DIR)/bench -maxdepth 1 -type f -executable -name '*_bench' | sort); do \
		echo "== $$b"; "$$b" $(BENCH_ARGS) || exit 1; \
	done

# Sanitizer passes, each in a build directory of its own (CI runs both after `make test`).
# asan: AddressSanitizer with UndefinedBehaviorSanitizer over the core suite (fuzz replays included),
#       the host suite (the plug-ins built the same way) and the restore test under Xvfb; tsan:
#       ThreadSanitizer over the tests in which the message thread and a host thread work while the
#       audio thread renders (one of them with the editor open and painting, under Xvfb).
# Suppressions (JUCE only, each explained) live in tests/sanitizers.
# Optimised lightly with line tables only: the instrumented builds compile in about half the time of
# -O3 with full debug information, and the reports still name file and line.
SANITIZER_CMAKE_FLAGS := -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_BUILD_BENCH=OFF \
	"-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG"
SUPPRESSIONS := $(CURDIR)/tests/sanitizers
export UBSAN_OPTIONS := print_stacktrace=1:halt_on_error=1:suppressions=$(SUPPRESSIONS)/ubsan.supp
export LSAN_OPTIONS := suppressions=$(SUPPRESSIONS)/lsan.supp:print_suppressions=0
export TSAN_OPTIONS := halt_on_error=1:second_deadlock_stack=1:suppressions=$(SUPPRESSIONS)/tsan.supp

asan: deps
	@cmake -S . -B $(BUILD_DIR)-asan $(SANITIZER_CMAKE_FLAGS) -DVELMORA_SANITIZE=address >/dev/null
	@ASAN_OPTIONS=detect_leaks=0 cmake --build $(BUILD_DIR)-asan -j $(JOBS) --target velmora_core_tests velmora_host_tests velmora_editor_tests
	@cd $(BUILD_DIR)-asan && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 ctest --output-on-failure -j $(JOBS) -L "core|host|gui"

tsan: deps
	@cmake -S . -B $(BUILD_DIR)-tsan $(SANITIZER_CMAKE_FLAGS) -DVELMORA_SANITIZE=thread >/dev/null
	@cmake --build $(BUILD_DIR)-tsan -j $(JOBS) --target velmora_core_tests velmora_editor_tests
	@cd $(BUILD_DIR)-tsan && ctest --output-on-failure -R "^Concurrency\\.|^editor_restore_concurrency$$"

# The sound engine and its tests (nothing else) cross-compiled for AArch64 in $(BUILD_DIR)-arm64, with
# the toolchain of cmake/aarch64-linux-gnu.cmake, and run under qemu-user: the checksum test shows that
# AArch64 renders the same bits as x86-64. The reference comparison runs at 48 kHz only under qemu (the
# checksums cover 44.1 to 192 kHz; each further rate costs about six minutes of emulated time).
ARM64_SKIPPED := ^Rates/EngineMatchesTheReference\.EveryFilterTypeAndOff/(44100|96000|192000)$$
ARM64_CMAKE_FLAGS := -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/aarch64-linux-gnu.cmake \
	-DCMAKE_BUILD_TYPE=Release -DVELMORA_ENGINE_ONLY=ON

arm64:
	@bash tools/install-deps.sh arm64
	@cmake -S . -B $(BUILD_DIR)-arm64 $(ARM64_CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD_DIR)-arm64 -j $(JOBS) --target velmora_engine_tests
	@cd $(BUILD_DIR)-arm64 && ctest --output-on-failure -j $(JOBS) -E "$(ARM64_SKIPPED)"

# Off-screen PNGs of the editor (wave editor view, about window, pop-ups at 50 and 200 %) in
# $(BUILD_DIR)/screenshots; the screen has room for the 200 % window.
screenshot: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target velmora-screenshot
	@xvfb-run -a -s "-screen 0 2400x2700x24" $(BUILD_DIR)/tools/velmora-screenshot/velmora-screenshot $(BUILD_DIR)/screenshots

clean:
	@rm -rf $(BUILD_DIR)
