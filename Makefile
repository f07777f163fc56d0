# The two commands of this project: `make run` and `make test`. Both install what is missing
# (scripts/setup), configure, build (the asset studio included) and then run.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: setup configure build run test test-asan test-tsan bench bench-light bench-web contact-sheets fuzz fuzz-smoke soak clean web serve-web install package package-test


setup:
	@scripts/setup

configure: setup
	@cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) > /dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/tinselhop $(ARGS)

test: build fuzz-smoke web
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) --timeout 900

# The suite again in sanitized trees of their own (build-asan, build-tsan) that read this build's
# assets: ASan + UBSan with leak checking over the whole suite, ThreadSanitizer over the audio,
# runtime and app suites. Any finding fails (scripts/sanitized-test).
test-asan: build
	@BUILD=$(BUILD) JOBS=$(JOBS) scripts/sanitized-test address
test-tsan: build
	@BUILD=$(BUILD) JOBS=$(JOBS) scripts/sanitized-test thread

# The monkey on every scene for 30 minutes of app time each (TINSEL_MONKEY_SEED picks the seed,
# TINSEL_MONKEY_SCENE one scene).
SOAK_MS ?= 1800000
soak: build
	TINSEL_MONKEY_MS=$(SOAK_MS) SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
	  $(BUILD)/tests/app_monkey/test_app_monkey --gtest_filter='MonkeySoak.*'

# Installs the program, its assets, desktop entry, icons, metainfo and man page under PREFIX
# (default /usr/local), staged under DESTDIR when given: make install DESTDIR=/tmp/stage PREFIX=/usr
PREFIX ?= /usr/local
install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

# The Debian package build/tinselhop_<version>_<arch>.deb (CPack), and its test: lintian, then
# apt-get install ./tinselhop_*.deb and a headless run of /usr/bin/tinselhop (installs into this
# machine, so it is not part of `make test`).
package: build
	@cd $(BUILD) && cpack -G DEB
package-test: package
	tests/package/package_test.sh $(BUILD)

bench: configure
	@cmake --build $(BUILD) -j $(JOBS) --target benchmarks
	@for b in $(BUILD)/bench/*/bench_*; do [ -x "$$b" ] && "$$b"; done

# Every fast-and-light figure of a baseline build (BASE=folder) beside this one, measured in one run
# (bench/light/compare.sh; LIGHT="--no-memory" or "--trips 5" passes its switches; not part of
# `make test`): make bench-light BASE=../base/build
bench-light: build
	@[ -n "$(BASE)" ] || { echo "make bench-light BASE=<baseline build folder> [LIGHT=<switches>]"; exit 2; }
	@cmake --build $(BUILD) -j $(JOBS) --target bench_entry
	@bench/light/compare.sh $(LIGHT) $(BASE) $(BUILD)

contact-sheets: build
	@cmake --build $(BUILD) --target contact-sheets

fuzz: setup
	@CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DTINSEL_BUILD_FUZZ=ON \
	  -DTINSEL_BUILD_TESTS=OFF -DTINSEL_BUILD_BENCH=OFF > /dev/null
	@cmake --build build-fuzz -j $(JOBS) --target fuzzers

# The browser version: build-web/site, served on this machine by `make serve-web`
# (HOST=0.0.0.0 make serve-web lets a phone on the same network open it).
web: setup
	@JOBS=$(JOBS) BUILD=$(BUILD) scripts/web-build

serve-web:
	@node web/serve.mjs build-web/site

# The browser's menu and busy song 3 frames in headless Chromium beside the desktop's headless
# ones (bench/web; not part of `make test`).
bench-web: web
	@cmake --build $(BUILD) -j $(JOBS) --target bench_app bench_song3
	@bench/web/run.sh build-web/site $(BUILD)

# Every fuzzer replays its kept corpus once (fuzz/*/corpus*), under ASan and UBSan.
fuzz-smoke: fuzz
	@ctest --test-dir build-fuzz/fuzz --output-on-failure -j $(JOBS) --timeout 300

clean:
	rm -rf $(BUILD)
