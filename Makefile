# The two everyday commands: `make play` and `make test`.
BUILD      ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
# Debian's clang for the fuzz build: the newest one installed.
FUZZ_CXX   ?= $(or $(shell command -v clang++-16 2>/dev/null),$(shell command -v clang++-14 2>/dev/null),clang++)
JOBS       ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all deps build play test test-asan bench balance clean web web-serve test-web web-bench fuzz

all: build

# The Debian packages the build needs; quick when they are all there.
deps:
	@scripts/install-deps

$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

# Builds the game alone, not the tests.
play: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS) --target tovara
	./$(BUILD)/app/tovara $(ARGS)

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

$(ASAN_BUILD)/build.ninja:
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTOVARA_SANITIZE=ON $(CMAKE_FLAGS)

test-asan: $(ASAN_BUILD)/build.ninja
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)

$(FUZZ_BUILD)/build.ninja:
	cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=$(FUZZ_CXX) \
	  -DTOVARA_FUZZ=ON -DTOVARA_WINDOW=OFF $(CMAKE_FLAGS)

# The libFuzzer targets; scripts/fuzz SECONDS builds and runs them.
fuzz: $(FUZZ_BUILD)/build.ninja
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target PreferenceStoreFuzz ContentFuzz

bench: build
	./$(BUILD)/bench/tovara_bench

# The balance report: the bot's profiles over many seeds, on all cores.
# SEEDS and ATTEMPTS set its size; build/balance/report.html is the result.
SEEDS    ?= 20
ATTEMPTS ?= 100
balance:
	scripts/install-deps balance
	$(MAKE) build
	scripts/balance $(SEEDS) $(ATTEMPTS)

# The browser build: build-web/index.html and its files. The first run
# installs emscripten and builds SDL2, SDL2_mixer and ImGui for it (cached
# in build-web/deps). `make web-serve HOST=0.0.0.0` serves it to the local
# network, so that a phone on the same network can play it.
WEB_BUILD ?= build-web
HOST ?= 127.0.0.1
PORT ?= 8080
WEB_ENV = NODE_PATH=/usr/share/nodejs

web: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS) --target tovara tovara-bake
	scripts/install-web-deps $(WEB_BUILD)/deps
	@[ -f $(WEB_BUILD)/build.ninja ] || $(WEB_ENV) emcmake cmake -S . -B $(WEB_BUILD) -G Ninja \
	  -DCMAKE_BUILD_TYPE=Release -DTOVARA_WEB_DEPS=$(abspath $(WEB_BUILD))/deps \
	  -DTOVARA_NATIVE_BUILD=$(abspath $(BUILD)) $(CMAKE_FLAGS)
	$(WEB_ENV) cmake --build $(WEB_BUILD) -j $(JOBS)

web-serve: web
	python3 scripts/web/serve.py $(WEB_BUILD) --host $(HOST) --port $(PORT)

test-web: web
	scripts/web/test-web $(WEB_BUILD)

# `make web-bench WEB_BEFORE=DIR` measures a copy of an earlier build beside it.
WEB_RUNS ?= 5
web-bench: web
	scripts/web/bench-web $(WEB_BUILD) $(WEB_RUNS) $(WEB_BEFORE)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(WEB_BUILD) $(FUZZ_BUILD)
