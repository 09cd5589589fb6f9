# Two commands for a fresh Debian machine: `make test` and `make run`.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=Release
STANDALONE := $(BUILD_DIR)/Velmora_artefacts/Release/Standalone/Velmora

.PHONY: deps configure build test run bench screenshot clean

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

# Builds and runs every benchmark binary; BENCH_ARGS go to each (e.g. --benchmark_repetitions=5).
bench: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target velmora_benchmarks
	@for b in $$(find $(BUILD_DIR)/bench -maxdepth 1 -type f -executable -name '*_bench' | sort); do \
		echo "== $$b"; "$$b" $(BENCH_ARGS) || exit 1; \
	done

# Off-screen PNGs of the editor (wave editor view, about window) in $(BUILD_DIR)/screenshots.
screenshot: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target velmora-screenshot
	@xvfb-run -a -s "-screen 0 1600x1400x24" $(BUILD_DIR)/tools/velmora-screenshot/velmora-screenshot $(BUILD_DIR)/screenshots

clean:
	@rm -rf $(BUILD_DIR)
