# Varnok: the commands a user needs. See README.md.
JOBS      ?= $(shell nproc)
BUILD     ?= build
ASAN      ?= build-asan
FUZZ      ?= build-fuzz
FUZZ_SECS ?= 20
GEN       := -G Ninja
# Compiler cache when present: a rebuild of a configuration (after `make clean`, or in another
# checkout of the same tree) reuses the objects compiled before with the same flags. The release
# and sanitizer configurations compile with different flags, so they share nothing.
CCACHE    := $(shell command -v ccache 2>/dev/null)
ifneq ($(CCACHE),)
GEN       += -DCMAKE_CXX_COMPILER_LAUNCHER=$(CCACHE) -DCMAKE_C_COMPILER_LAUNCHER=$(CCACHE)
endif

.PHONY: all setup configure build run test test-fast build-asan test-asan bench fuzz data clean

all: build

setup:
	@scripts/setup

configure: setup
	@cmake -S . -B $(BUILD) $(GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

data: build
	@if [ -x $(BUILD)/tools/mkdata/mkdata ]; then $(BUILD)/tools/mkdata/mkdata $(BUILD)/data; fi

run: data
	$(BUILD)/varnok $(if $(wildcard $(BUILD)/data),--root $(BUILD)/data)

# The live tests drive the real program on an X server under a real window manager, whose timing
# under a loaded machine is not ours to control: a live test that fails is run again (up to twice),
# and every failed attempt stays in the output.
test-fast: data
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS) -LE live
	@cd $(BUILD) && ctest --output-on-failure -L live --repeat until-pass:3

build-asan: setup
	@cmake -S . -B $(ASAN) $(GEN) -DCMAKE_BUILD_TYPE=Debug -DQXV_SANITIZE=ON -DQXV_BENCH=OFF \
	  -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" >/dev/null
	@cmake --build $(ASAN) -j $(JOBS)

test-asan: build-asan
	@cd $(ASAN) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS)

# Both configurations, phase by phase; the time of each phase is printed at the end.
SUB := $(MAKE) --no-print-directory
test: setup
	@scripts/phases \
	  "build (release)"   "$(SUB) build" \
	  "data"              "$(SUB) data" \
	  "tests (release)"   "$(SUB) test-fast" \
	  "build (sanitizer)" "$(SUB) build-asan" \
	  "tests (sanitizer)" "$(SUB) test-asan"

bench: data
	@QXV_SHARED_DATA=$(BUILD)/data $(BUILD)/live_bench
	@$(BUILD)/qxv_bench --benchmark_min_time=0.1 --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

fuzz: setup
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZ) $(GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQXV_FUZZ=ON \
	  -DQXV_SANITIZE=ON -DQXV_BENCH=OFF >/dev/null
	@cmake --build $(FUZZ) -j $(JOBS)
	@set -e; for f in $(FUZZ)/fuzz_*; do \
	  n=$$(basename $$f); mkdir -p $(FUZZ)/corpus/$$n; \
	  echo "fuzz: $$n for $(FUZZ_SECS) s"; \
	  $$f -max_total_time=$(FUZZ_SECS) -max_len=65536 $(FUZZ)/corpus/$$n tests/fuzz/corpus/$$n >$(FUZZ)/$$n.log 2>&1 \
	    || { tail -40 $(FUZZ)/$$n.log; exit 1; }; \
	done

clean:
	rm -rf $(BUILD) $(ASAN) $(FUZZ)
