# A thin front door to CMake. `make play` and `make test` set everything up.
BUILD_DIR ?= build
CMAKE_FLAGS ?=
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
ARGS ?=

.PHONY: play test build deps configure bench clean test-sanitize fuzz-build fuzz-check fuzz soak

play: build
	$(BUILD_DIR)/app/quartet $(ARGS)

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
		ctest --test-dir $(SANITIZE_DIR) --output-on-failure -j $(JOBS)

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

clean:
	rm -rf $(BUILD_DIR)
