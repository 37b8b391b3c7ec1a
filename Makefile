# The two everyday commands; each one installs what is missing, configures and builds.
JOBS ?= $(shell nproc)
# The build says what it builds, not which folder it is in.
MAKEFLAGS += --no-print-directory
BUILD ?= build
CHECK_BUILD ?= build-check

.PHONY: play play-deps play-configure test deps configure bench clean
.PHONY: check check-configure fuzz soak fuzz-and-soak power-cut
.PHONY: bench-board deb
.PHONY: web web-configure web-test web-bench kill-campaign serve

WEB_BUILD ?= build-web

# Builds and test runs show their progress on one line, and warnings, errors and failed tests in
# full.
QUIET = scripts/quiet.sh
CTEST = $(QUIET) ctest --output-on-failure --no-tests=error -j $(JOBS) --test-dir

# Playing needs the game's build only; the tests, the sanitizer build and the benchmarks also
# need GoogleTest, Google Benchmark, clang 14 and the test tools.
play-deps:
	@scripts/install-deps.sh play build

deps:
	@scripts/install-deps.sh play build test

CONFIGURE = cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
configure: deps
	@$(CONFIGURE) -DBUILD_TESTING=ON $(CMAKE_FLAGS) >/dev/null

# A build that make play starts leaves the tests and benchmarks out; make test adds them, and
# make play keeps what a build has.
play-configure: play-deps
	@$(CONFIGURE) $(if $(wildcard $(BUILD)/CMakeCache.txt),,-DBUILD_TESTING=OFF) $(CMAKE_FLAGS) >/dev/null

play: play-configure
	@$(QUIET) cmake --build $(BUILD) -j $(JOBS) --target skyfling
	@scripts/play.sh $(BUILD)

test: configure
	@$(QUIET) cmake --build $(BUILD) -j $(JOBS)
	@$(CTEST) $(BUILD)

# The same tests under AddressSanitizer and UndefinedBehaviorSanitizer, built with clang 14 so
# that every change also meets the second compiler (the one of libFuzzer and the web build).
# At -O1, as the sanitizers advise: the checks stay the same and the game runs several times
# faster under them (the soak six times, the fuzzer's inputs eight times), with asserts kept.
# Line tables are all that the sanitizers' reports read (functions, files, lines, inlined calls)
# and compile faster than full debug information.
CHECK_OPT = -gline-tables-only -O1
check-configure: deps
	@cmake -S . -B $(CHECK_BUILD) -DCMAKE_BUILD_TYPE=Debug -DSKYFLING_SANITIZE=ON -DSKYFLING_WERROR=ON \
	  -DSKYFLING_FUZZ=ON -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
	  -DCMAKE_C_FLAGS_DEBUG="$(CHECK_OPT)" -DCMAKE_CXX_FLAGS_DEBUG="$(CHECK_OPT)" >/dev/null

check: check-configure
	@$(QUIET) cmake --build $(CHECK_BUILD) -j $(JOBS)
	@$(CTEST) $(CHECK_BUILD)

# The script reader under libFuzzer and the sanitizers for FUZZ_SECONDS, from the seed scripts;
# inputs that fail are kept in $(CHECK_BUILD)/fuzz-findings.
# Every input builds the whole scene, so each one meets some twenty thousand coverage features;
# libFuzzer keeps each feature seen fewer than 255 times on a "rare" list and searches that list
# for every feature of every input: at the default that search took a seventh of the minute (and
# most of it before the build was optimised). A threshold of 8 keeps the list short, and the
# schedule still favours the inputs that reach rarely run code.
FUZZ_SECONDS ?= 60
FUZZ_RUN = mkdir -p $(CHECK_BUILD)/fuzz-corpus $(CHECK_BUILD)/fuzz-findings && \
  $(QUIET) $(CHECK_BUILD)/tests/fuzz/script_reader_fuzz -max_total_time=$(FUZZ_SECONDS) -timeout=20 \
  -max_len=2048 -entropic_feature_frequency_threshold=8 \
  -artifact_prefix=$(CHECK_BUILD)/fuzz-findings/ -print_final_stats=1 \
  $(CHECK_BUILD)/fuzz-corpus tests/fuzz/corpus
fuzz: check-configure
	@$(QUIET) cmake --build $(CHECK_BUILD) -j $(JOBS) --target script_reader_fuzz
	@$(FUZZ_RUN)

# Random play under the sanitizers, checking the game's invariants after every step:
# SOAK_SCRIPTS scripts of SOAK_STEPS steps from SOAK_SEED (one seed per script after it).
SOAK_SCRIPTS ?= 20
SOAK_STEPS ?= 400
SOAK_SEED ?= 1
SOAK_RUN = $(CHECK_BUILD)/tests/soak/skyfling_soak --scripts $(SOAK_SCRIPTS) --steps $(SOAK_STEPS) --seed $(SOAK_SEED)
soak: check-configure
	@$(QUIET) cmake --build $(CHECK_BUILD) -j $(JOBS) --target skyfling_soak
	@$(SOAK_RUN)

# Both at once: each keeps one core busy. Fails when either does.
fuzz-and-soak: check-configure
	@$(QUIET) cmake --build $(CHECK_BUILD) -j $(JOBS) --target script_reader_fuzz skyfling_soak
	@($(FUZZ_RUN)) & fuzz=$$!; $(SOAK_RUN); soak=$$?; wait $$fuzz && exit $$soak

# Power cuts in play: POWER_CUT_SESSIONS sessions of POWER_CUT_ACTIONS moves each on a real save,
# cut at POWER_CUT_CUTS points each and rebuilt four ways (the tests run a short one); then
# the same with every sync left out, whose losses the check must catch.
POWER_CUT_SESSIONS ?= 8
POWER_CUT_ACTIONS ?= 16
POWER_CUT_CUTS ?= 180
POWER_CUT = $(BUILD)/tests/power_cut/skyfling_power_cut --sessions $(POWER_CUT_SESSIONS) \
  --actions $(POWER_CUT_ACTIONS) --cuts $(POWER_CUT_CUTS)
power-cut: configure
	@$(QUIET) cmake --build $(BUILD) -j $(JOBS) --target skyfling_power_cut
	@$(POWER_CUT)
	@$(POWER_CUT) --without-syncs

bench: configure
	@$(QUIET) cmake --build $(BUILD) -j $(JOBS) --target benchmarks
	@scripts/bench.sh $(BUILD)

# The Debian packages skyfling and skyfling-board, in $(BUILD)/packages: apt-get install
# ./$(BUILD)/packages/skyfling_*.deb installs the game with what it needs.
deb: configure
	@$(QUIET) cmake --build $(BUILD) -j $(JOBS) --target skyfling skyfling-board desktop_icons
	@cd $(BUILD) && cpack -B packages 2>&1 | sed -nE "s/^CPack: - package: (.*) generated\./made \1/p"

# The leaderboard server under wrk on loopback, over Redis and over SQLite (about half a minute).
bench-board: configure
	@$(QUIET) cmake --build $(BUILD) -j $(JOBS) --target bench_board_load
	@$(BUILD)/skyfling-board/bench/bench_board_load

# The web build (WebAssembly through Debian's emscripten) in $(WEB_BUILD); Bullet is built for
# it once from Debian's source package and kept there.
web-configure:
	@scripts/install-deps.sh build test web
	@JOBS=$(JOBS) scripts/web/build-bullet.sh $(WEB_BUILD)/bullet
	@NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=Release \
	  -DSKYFLING_NATIVE_BUILD=$(abspath $(BUILD)) $(CMAKE_FLAGS) >/dev/null

web: web-configure
	@NODE_PATH=/usr/share/nodejs $(QUIET) cmake --build $(WEB_BUILD) -j $(JOBS) --target web_page
	@scripts/web/payload.sh $(WEB_BUILD)/page

# Serves the built page at http://localhost:PORT/, compressed; HOST=0.0.0.0 opens it to the local
# network. The port stays the same from run to run: the browser keeps the progress per address.
HOST ?= 127.0.0.1
PORT ?= 8080
serve: web
	@scripts/web/serve.py $(WEB_BUILD)/page --host $(HOST) --port $(PORT)

# The tests under node, held to the desktop's output (the desktop build comes first).
web-test: configure web-configure
	@$(QUIET) cmake --build $(BUILD) -j $(JOBS) --target skyfling flight_recorder skyfling-board skyfling-verifier
	@NODE_PATH=/usr/share/nodejs $(QUIET) cmake --build $(WEB_BUILD) -j $(JOBS)
	@scripts/web/browser-test-deps.sh $(WEB_BUILD)/browser-test
	@scripts/web/payload.sh $(WEB_BUILD)/page
	@$(CTEST) $(WEB_BUILD)

# The page's weight (make web prints its bytes) and speed in headless Chromium: time to first
# frame, frames per second (stepped, and on a player's page at 360x640 and 390x844 at 3 pixels
# per point), draw calls' CPU; then the first minute of a flight in WebAssembly under node
# against the desktop build.
web-bench: configure web
	@$(QUIET) cmake --build $(BUILD) -j $(JOBS) --target bench_first_minute flight_recorder
	@NODE_PATH=/usr/share/nodejs $(QUIET) cmake --build $(WEB_BUILD) -j $(JOBS) --target bench_first_minute
	@scripts/web/browser-test-deps.sh $(WEB_BUILD)/browser-test
	@cp tests/web/browser.mjs bench/web/page_bench.mjs $(WEB_BUILD)/browser-test/
	@cd $(WEB_BUILD)/browser-test && SKYFLING_ROOT=$(CURDIR) node page_bench.mjs ../page
	@node bench/web/first_minute.mjs $(BUILD) $(WEB_BUILD)

# The page's saved progress through kills, long (the web tests run it short): KILL_FLIGHTS
# record-beating flights in headless Chromium, each ended by a closed tab, a crashed renderer or a
# killed browser at a random delay of 0 to 3 s (from KILL_SEED), the save held to the run's end.
KILL_FLIGHTS ?= 200
KILL_SEED ?= 1
kill-campaign: web
	@scripts/web/browser-test-deps.sh $(WEB_BUILD)/browser-test
	@cp tests/web/browser.mjs tests/web/store_kill_test.mjs $(WEB_BUILD)/browser-test/
	@cd $(WEB_BUILD)/browser-test && SKYFLING_ROOT=$(CURDIR) node store_kill_test.mjs ../page kill-campaign \
	  $(KILL_FLIGHTS) $(KILL_SEED)

clean:
	rm -rf $(BUILD) $(CHECK_BUILD) $(WEB_BUILD)
