# A thin front door to CMake. `make play` and `make test` set everything up.
BUILD_DIR ?= build
WEB_BUILD_DIR ?= build-web
WEB_RELEASE_DIR ?= build-web-release
CMAKE_FLAGS ?=
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
ARGS ?=
PORT ?= 8000

# Debian's emscripten finds its node modules only here, and its node tests
# must not reach for the network.
export NODE_PATH := /usr/share/nodejs
WEB_NODE := /usr/bin/node;--no-experimental-fetch

.PHONY: play test build deps configure bench clean web web-configure web-deps web-test browser-test serve web-release

play: build
	$(BUILD_DIR)/app/quartet $(ARGS)

test: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

bench: build
	$(BUILD_DIR)/bench/quartet_bench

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

serve: web
	node web/serve.mjs $(WEB_BUILD_DIR)/site $(PORT)

clean:
	rm -rf $(BUILD_DIR) $(WEB_BUILD_DIR) $(WEB_RELEASE_DIR)
