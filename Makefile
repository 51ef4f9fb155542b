# A thin front door to CMake. `make play` and `make test` set everything up.
BUILD_DIR ?= build
WEB_BUILD_DIR ?= build-web
WEB_RELEASE_DIR ?= build-web-release
CMAKE_FLAGS ?=
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
ARGS ?=
PREFIX ?= /usr/local
# Where `make play` puts its pictures when there is no display to play on.
NO_DISPLAY_PICTURES ?= $(BUILD_DIR)/no-display
PORT ?= 8000

# Debian's emscripten finds its node modules only here, and its node tests
# must not reach for the network.
export NODE_PATH := /usr/share/nodejs
WEB_NODE := /usr/bin/node;--no-experimental-fetch

.PHONY: play test test-xvfb build deps configure bench bench-desktop bench-web screenshots install package clean fuzz-build fuzz-check fuzz
.PHONY: test-sanitize soak
.PHONY: web web-configure web-deps web-release web-test browser-test serve

# Without a display (and without a chosen SDL_VIDEODRIVER) there is no window
# to play in: the game is shown in pictures instead.
play: build
	@if [ -z "$$SDL_VIDEODRIVER$$DISPLAY$$WAYLAND_DISPLAY" ]; then \
		echo "No display here (DISPLAY and WAYLAND_DISPLAY are not set): instead of a window," \
			"writing pictures of the menu and of each game scene to $(NO_DISPLAY_PICTURES)/," \
			"and of a round the bot plays and wins to $(NO_DISPLAY_PICTURES)/round/"; \
		./tools/screenshots.sh --quick $(BUILD_DIR)/app/quartet $(NO_DISPLAY_PICTURES); \
		SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy $(BUILD_DIR)/app/quartet --autoplay --rounds 1 --speed 8 \
			--shots $(NO_DISPLAY_PICTURES)/round; \
	else \
		$(BUILD_DIR)/app/quartet $(ARGS); \
	fi

test: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

# The whole suite again with AddressSanitizer and UndefinedBehaviorSanitizer,
# in a build folder of its own; the first report stops the test that made it.
SANITIZE_DIR ?= build-sanitize
SANITIZE_FLAGS = -O1 -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer

test-sanitize: deps
	@if [ ! -f $(SANITIZE_DIR)/build.ninja ]; then \
		cmake -S . -B $(SANITIZE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUARTET_BUILD_BENCHMARKS=OFF \
			"-DCMAKE_CXX_FLAGS=$(SANITIZE_FLAGS)" "-DCMAKE_EXE_LINKER_FLAGS=$(SANITIZE_FLAGS)"; \
	fi
	cmake --build $(SANITIZE_DIR) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1 \
		LSAN_OPTIONS=suppressions=$(CURDIR)/tools/lsan-suppressions.txt:print_suppressions=0 \
		ctest --test-dir $(SANITIZE_DIR) --output-on-failure -j $(JOBS)

# Only the tests of the real game in a window under Xvfb.
test-xvfb: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -L xvfb

# libFuzzer targets (clang), one per input read from outside. `make fuzz`
# runs each for FUZZ_SECONDS; CI runs `make fuzz-check`, a short run of each.
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 600
FUZZ_CHECK_SECONDS ?= 20
FUZZ_FLAGS = -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer

fuzz-build: deps
	@if [ ! -f $(FUZZ_DIR)/build.ninja ]; then \
		cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
			-DQUARTET_BUILD_FUZZERS=ON -DQUARTET_BUILD_TESTS=OFF -DQUARTET_BUILD_BENCHMARKS=OFF \
			"-DCMAKE_CXX_FLAGS=$(FUZZ_FLAGS)" "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined"; \
	fi
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target quartet_fuzzers

fuzz-check: fuzz-build
	tools/run-fuzzers.sh $(FUZZ_DIR) $(FUZZ_CHECK_SECONDS) $(JOBS)

fuzz: fuzz-build
	tools/run-fuzzers.sh $(FUZZ_DIR) $(FUZZ_SECONDS) $(JOBS)

# Not in CI: hundreds of kills of a store writer, then many thousands of
# headless rounds with the resident memory printed.
SOAK_KILLS ?= 400
SOAK_ROUNDS ?= 20000

soak: build
	QUARTET_STORE_KILLS=$(SOAK_KILLS) $(BUILD_DIR)/tests/sqlite/sqlite_kill_tests
	$(BUILD_DIR)/tests/soak/quartet_soak $(SOAK_ROUNDS)

# The README's pictures, drawn by the game itself.
# Every scene at 540x960 and 1080x1920 (the desktop game, no display) and on
# the 390x844 phone page (the built site in Chromium, by touch).
screenshots: build web tests/web/node_modules/.package-lock.json
	./tools/screenshots.sh $(BUILD_DIR)/app/quartet docs/screenshots $(WEB_BUILD_DIR)/site

install: build
	cmake --install $(BUILD_DIR) --prefix $(PREFIX)

# A Debian package in $(BUILD_DIR)/package/.
package: build
	cd $(BUILD_DIR) && cpack

bench: build
	$(BUILD_DIR)/bench/quartet_bench

# The game beside a bare SDL2 program under a virtual display of its own (not run in CI).
bench-desktop: build
	bench/desktop-bench.sh $(BUILD_DIR)

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

configure: deps
	@if [ ! -f $(BUILD_DIR)/build.ninja ]; then \
		cmake -S . -B $(BUILD_DIR) -G Ninja $(CMAKE_FLAGS); \
	fi

deps:
	@./tools/install-deps.sh

# The browser build: the page and the game in $(WEB_BUILD_DIR)/site.
web: web-configure
	cmake --build $(WEB_BUILD_DIR) -j $(JOBS)

web-configure: web-deps
	@if [ ! -f $(WEB_BUILD_DIR)/build.ninja ]; then \
		emcmake cmake -S . -B $(WEB_BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel \
			"-DCMAKE_CROSSCOMPILING_EMULATOR=$(WEB_NODE)" $(CMAKE_FLAGS); \
	fi

web-deps:
	@./tools/install-deps.sh web

# The page to put on a server: no tests and no test hook.
web-release: web-deps
	@if [ ! -f $(WEB_RELEASE_DIR)/build.ninja ]; then \
		emcmake cmake -S . -B $(WEB_RELEASE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel \
			-DQUARTET_BUILD_TESTS=OFF -DQUARTET_WEB_TEST_HOOK=OFF $(CMAKE_FLAGS); \
	fi
	cmake --build $(WEB_RELEASE_DIR) -j $(JOBS)

# The platform-free tests compiled for the web, run under node.
web-test: web
	ctest --test-dir $(WEB_BUILD_DIR) --output-on-failure -j $(JOBS)

# The page in Chromium, headless, phone and desktop; playwright-core comes
# from npm at the version the lock file names (it downloads no browser).
browser-test: web tests/web/node_modules/.package-lock.json
	node tests/web/run.mjs $(WEB_BUILD_DIR)/site

tests/web/node_modules/.package-lock.json: tests/web/package.json tests/web/package-lock.json
	cd tests/web && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund

# The page beside trivial canvas pages in Debian's Chromium: first frame and
# idle figures, interleaved in one run (not run in CI). RUNS sets the runs.
# The release build is what players get; the idle states need the test hook.
bench-web: web web-release tests/web/node_modules/.package-lock.json
	node tests/web/measure.mjs $(WEB_RELEASE_DIR)/site $(or $(RUNS),7) $(WEB_BUILD_DIR)/site

serve: web
	node web/serve.mjs $(WEB_BUILD_DIR)/site $(PORT)

clean:
	rm -rf $(BUILD_DIR) $(WEB_BUILD_DIR) $(WEB_RELEASE_DIR)
