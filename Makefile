# Varnok: the commands a user needs. See README.md.
JOBS      ?= $(shell nproc)
# Live tests at a time: each waits on its own X server and window manager most of its time.
LIVE_JOBS ?= 2
BUILD     ?= build
ASAN      ?= build-asan
TSAN      ?= build-tsan
# make fuzz: seconds per target (all targets run side by side, up to JOBS at once) and where the
# grown corpora and crash inputs are kept.
FUZZ_SECS ?= 60
FUZZ_DIR  ?= $(ASAN)/fuzz
# make soak: seeds per screen size and input events per stop of the tour.
SOAK_SEEDS  ?= 6
SOAK_EVENTS ?= 400
SAN_ENV   := ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1
GEN       := -G Ninja
SUB       := $(MAKE) --no-print-directory
# The tests' temporary folders go on a memory file system when it has room (see the script).
TEST_TMP  := $(CURDIR)/scripts/with-test-tmp
# Compiler cache when present: a rebuild of a configuration (after `make clean`, or in another
# checkout of the same tree) reuses the objects compiled before with the same flags. The release
# and sanitizer configurations compile with different flags, so they share nothing.
CCACHE    := $(shell command -v ccache 2>/dev/null)
ifneq ($(CCACHE),)
GEN       += -DCMAKE_CXX_COMPILER_LAUNCHER=$(CCACHE) -DCMAKE_C_COMPILER_LAUNCHER=$(CCACHE)
endif

.PHONY: all setup configure build run test test-fast test-headless test-live build-asan test-asan tsan bench fuzz soak data clean

all: build

setup:
	@scripts/setup

configure: setup
	@cmake -S . -B $(BUILD) $(GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# The program folder is made again only when its maker was rebuilt (everything in it comes from the
# maker's own code), so `make run` starts at once after the first time.
DATA_STAMP := $(BUILD)/data.made
data: build
	@m=$(BUILD)/tools/mkdata/mkdata; \
	if [ -x $$m ] && { [ ! -d $(BUILD)/data ] || [ ! -f $(DATA_STAMP) ] || [ $$m -nt $(DATA_STAMP) ]; }; then \
	  echo "data: making the program folder $(BUILD)/data (about half a minute)"; \
	  rm -f $(DATA_STAMP) && $$m $(BUILD)/data && touch $(DATA_STAMP); \
	fi

run: data
	$(BUILD)/varnok $(if $(wildcard $(BUILD)/data),--root $(BUILD)/data)

# The live tests drive the real program on an X server under a real window manager; each waits on
# what the server shows, never on time, so it passes the first time on a loaded machine too. They
# read the tests' generated program folder, which the first test run makes (scripts/shared-data)
# and a later one keeps while its maker is unchanged: test-live works on its own or after
# test-headless.
test-fast: test-headless
	@$(SUB) test-live

test-headless: data
	@cd $(BUILD) && $(TEST_TMP) ctest --output-on-failure -j $(JOBS) -LE live

test-live: data
	@cd $(BUILD) && $(TEST_TMP) ctest --output-on-failure -j $(LIVE_JOBS) -L live

# The sanitizer build is also the fuzzing one: clang, ASan + UBSan, and libFuzzer's coverage
# counters in every library, so the fuzz targets come with it and its tests run them briefly. It
# compiles 5 files to a batch where the release build compiles 8, so every run of `make test`
# builds two different partitions of the files: a name that two files both use is found early.
build-asan: setup
	@cmake -S . -B $(ASAN) $(GEN) -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
	  -DCMAKE_BUILD_TYPE=Debug -DQXV_SANITIZE=ON -DQXV_FUZZ=ON -DQXV_BENCH=OFF -DQXV_TEST_SHARDS=ON \
	  -DQXV_UNITY_BATCH=5 -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" >/dev/null
	@cmake --build $(ASAN) -j $(JOBS)

# ASAN_SEED: a whole shared program folder of the same tree to copy for the tests instead of making
# one with the sanitizer build's maker (`make test` gives the release tests' one).
test-asan: build-asan
	@cd $(ASAN) && QXV_SHARED_DATA_SEED=$(ASAN_SEED) $(SAN_ENV) $(TEST_TMP) ctest --output-on-failure -j $(JOBS)

# Both configurations, phase by phase; the time of each phase is printed at the end. The live
# tests spend most of their time waiting on the X server and the window manager, so the sanitizer
# build runs beside them (its output goes to $(ASAN).log, shown when it fails).
test: setup
	@scripts/phases \
	  "build (release)"   "$(SUB) build" \
	  "data"              "$(SUB) data" \
	  "tests (release)"   "$(SUB) test-headless" \
	  "live + build (san)" "scripts/side-by-side $(ASAN).log '$(SUB) test-live' '$(SUB) build-asan'" \
	  "tests (sanitizer)" "$(SUB) test-asan ASAN_SEED=$(abspath $(BUILD))/test-data/shared"

# ThreadSanitizer over the test programs whose code starts threads (the picture queue, the
# asynchronous reader, the instance server, the update check, the clock's waits, GStreamer's
# streaming threads) and a short input soak; of the shell's tests, those whose windows start
# threads of their own (start-up, stop signals, the update check, the lesson list and player, a long
# activity report's makers and a large page's faulting threads; the
# player's codecs are the media tests', VideoCodecsTest takes minutes under TSan and is left out). GStreamer and GLib are not
# instrumented: what TSan cannot see inside them is suppressed in tests/tsan.supp, each entry with
# its reason, so that a report in the program's own code fails the run.
TSAN_TESTS := core db platform engine media net soak
TSAN_SHELL := ShellTest.*:StopSignal.*:UpdateTest.*:VideoTest.*:VideoPlayTest.*:ReportText.ALargePage*:ReportTest.ALongHistory*:ReportTest.AFailureInALongHistory*
TSAN_ENV  := TSAN_OPTIONS="suppressions=$(CURDIR)/tests/tsan.supp second_deadlock_stack=1" G_SLICE=always-malloc \
             QXV_SOAK_SEEDS=1 QXV_SOAK_EVENTS=60
tsan: setup
	@cmake -S . -B $(TSAN) $(GEN) -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
	  -DCMAKE_BUILD_TYPE=Debug -DQXV_TSAN=ON -DQXV_BENCH=OFF -DQXV_TEST_SHARDS=ON \
	  -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" >/dev/null
	@cmake --build $(TSAN) -j $(JOBS) --target mkdata test_shell $(addprefix test_,$(TSAN_TESTS))
	@# GStreamer's plugin registry, made once before the test processes start (after a decoder
	@# package is installed, every process would scan all plugins at once, each under TSan).
	@gst-inspect-1.0 >/dev/null 2>&1 || true
	@cd $(TSAN) && $(TSAN_ENV) $(TEST_TMP) ctest --output-on-failure -j $(JOBS) \
	  -R '^($(subst $(eval) ,|,$(TSAN_TESTS)))\.shard'
	@cd $(TSAN) && $(TSAN_ENV) GTEST_FILTER='$(TSAN_SHELL)' $(TEST_TMP) ctest --output-on-failure -j $(JOBS) \
	  -R '^shell\.shard'

bench: data
	@QXV_SHARED_DATA=$(BUILD)/data $(BUILD)/live_bench
	@$(BUILD)/qxv_bench --benchmark_min_time=0.1 --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

fuzz: build-asan
	@echo "fuzz: every target for $(FUZZ_SECS) s, $(JOBS) at a time; corpora and crashes in $(FUZZ_DIR)"
	@ls $(ASAN)/fuzz_* | $(SAN_ENV) xargs -P $(JOBS) -I{} sh -c \
	  'n=$$(basename {}); tests/fuzz/fuzz.sh long {} tests/fuzz/corpus/$$n $(FUZZ_DIR)/$$n $(FUZZ_SECS)'

soak: build-asan
	@[ -f $(ASAN)/test-data/shared/dat/tmdb/0000.dat ] || \
	  $(ASAN)/tools/mkdata/mkdata $(ASAN)/test-data/shared --no-video --quiet
	@echo "soak: $(SOAK_SEEDS) seeds a screen, $(SOAK_EVENTS) events a stop"
	@printf '%s\n' '*1280x800*' '*1024x600*' | QXV_SHARED_DATA=$(ASAN)/test-data/shared \
	  QXV_SOAK_SEEDS=$(SOAK_SEEDS) QXV_SOAK_EVENTS=$(SOAK_EVENTS) $(SAN_ENV) \
	  xargs -P 2 -I{} $(ASAN)/test_soak --gtest_filter={}

clean:
	rm -rf $(BUILD) $(ASAN) $(TSAN)
