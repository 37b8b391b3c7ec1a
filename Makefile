# The two everyday commands; each one installs what is missing, configures and builds.
JOBS ?= $(shell nproc)
# The build says what it builds, not which folder it is in.
MAKEFLAGS += --no-print-directory
BUILD ?= build
CHECK_BUILD ?= build-check

.PHONY: play test check deps configure bench clean
.PHONY: bench-board

deps:
	@scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS) >/dev/null

play: configure
	@cmake --build $(BUILD) -j $(JOBS) --target skyfling
	@scripts/play.sh $(BUILD)

test: configure
	@cmake --build $(BUILD) -j $(JOBS)
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The same tests under AddressSanitizer and UndefinedBehaviorSanitizer, built with clang 14 so
# that every change also meets the second compiler (the one of libFuzzer and the web build).
check: deps
	@cmake -S . -B $(CHECK_BUILD) -DCMAKE_BUILD_TYPE=Debug -DSKYFLING_SANITIZE=ON -DSKYFLING_WERROR=ON \
	  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 >/dev/null
	@cmake --build $(CHECK_BUILD) -j $(JOBS)
	@cd $(CHECK_BUILD) && ctest --output-on-failure -j $(JOBS)

bench: configure
	@cmake --build $(BUILD) -j $(JOBS) --target benchmarks
	@for b in $(BUILD)/bench/bench_*; do echo "== $$b"; $$b --benchmark_min_time=0.2; done

# The leaderboard server under wrk on loopback, over Redis and over SQLite (about half a minute).
bench-board: configure
	@cmake --build $(BUILD) -j $(JOBS) --target bench_board_load
	@$(BUILD)/skyfling-board/bench/bench_board_load

clean:
	rm -rf $(BUILD) $(CHECK_BUILD)
