# Quick start: `make run` plays the game, `make test` runs every test.
BUILD_DIR ?= build
BUILD_TYPE ?= Release
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: deps configure build run test bench bench-instructions sanitize clean format format-check layers-check fuzz soak \
	web serve-web test-web

deps:
	@scripts/install-deps

$(BUILD_DIR)/CMakeCache.txt:
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(CMAKE_FLAGS)

configure: $(BUILD_DIR)/CMakeCache.txt

build: deps configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	./$(BUILD_DIR)/stickrumble $(ARGS)

# Every test: the desktop build's (ctest), then the browser build played in headless chromium.
test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS) --timeout 300
	JOBS=$(JOBS) BUILD_DIR=$(BUILD_DIR) scripts/test-web

# The game as a web page in build-web/ (scripts/build-web); serve-web serves it on 127.0.0.1.
web:
	@scripts/build-web

serve-web: web
	node web/serve.mjs build-web $(or $(PORT),8027)

# The page played in headless chromium as a phone (tests/web/); the desktop build reads its saves.
test-web: build
	JOBS=$(JOBS) BUILD_DIR=$(BUILD_DIR) scripts/test-web

bench: build
	@for b in $(BUILD_DIR)/bench/bench_*; do echo "== $$b"; $$b; done

# Instructions per frame under callgrind (duel, 20-fighter crowd, start-up): the figures to
# quote, since they do not move with the machine's load.
bench-instructions: build
	@scripts/bench-instructions --build $(BUILD_DIR)

# Leak reports from system libraries are suppressed by library name (tests/lsan.supp). Mesa's
# software GL driver is unloaded before the exit-time leak check, which would strand its live
# allocations in unmapped memory where no suppression can name them; preloading it keeps it
# mapped, so its globals still count as references.
SANITIZE_GL_DRIVER := $(wildcard /usr/lib/$(shell gcc -print-multiarch 2>/dev/null)/dri/swrast_dri.so)
SANITIZE_ENV := ASAN_OPTIONS=detect_leaks=1$(if $(SANITIZE_GL_DRIVER),:verify_asan_link_order=0) \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	$(if $(SANITIZE_GL_DRIVER),LD_PRELOAD=$(SANITIZE_GL_DRIVER))

sanitize:
	$(MAKE) build BUILD_DIR=build-asan BUILD_TYPE=Debug CMAKE_FLAGS="-DSR_SANITIZE=ON -DSR_BUILD_BENCH=OFF"
	cd build-asan && $(SANITIZE_ENV) ctest --output-on-failure -j $(JOBS) --timeout 300

format: deps
	find engine game app tests bench -name '*.cpp' -o -name '*.h' | xargs clang-format -i

# Both also run as part of `make test`.
format-check: deps
	@scripts/check-format

layers-check:
	@scripts/check-layers

# Tools, not part of `make test`: FUZZ_SECONDS per target (default 60), SOAK_MATCHES (default 300).
fuzz:
	FUZZ_SECONDS=$(or $(FUZZ_SECONDS),60) scripts/fuzz

soak:
	scripts/soak $(or $(SOAK_MATCHES),300)

clean:
	rm -rf $(BUILD_DIR)
