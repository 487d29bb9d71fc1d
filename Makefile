# Corvane Dravo — top-level commands. See README.md.
.PHONY: all deps build build-asan run test test-normal test-asan bench fuzz clean ts-types

# One compile job per core, but no more than one per 2 GiB of memory: no
# unit takes more than 2 GiB, under the sanitizers 3 GiB at the most, and few
# of those build at once.
JOBS      ?= $(shell n=$$(nproc); m=$$(awk '/^MemTotal:/ {print int($$2 / 2097152)}' /proc/meminfo); \
               [ "$$m" -ge 1 ] 2>/dev/null || m=1; [ "$$m" -lt "$$n" ] && n=$$m; echo $$n)
LAUNCHER  := -DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache
FUZZ_SECONDS ?= 20

# The compiler cache lives outside the clone; relative paths and an unhashed
# working directory let every clone of the project share it.
export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_NOHASHDIR := true
export CCACHE_MAXSIZE ?= 20G

all: build

deps:
	@scripts/install-deps

# The page (npm ci when its lock changed, tsc and vite when a page source
# changed) is built inside the CMake build as the target dravo_ui; npm's
# cache lives outside the clone, in ~/.cache/corvane-dravo/npm.
build: deps
	@cmake -S . -B build -G Ninja $(LAUNCHER) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build build -j $(JOBS)

# The page's model types, the English texts of the reader's warnings and
# the preset catalogue, generated from the native declarations, catalogue
# and preset table; the files are
# committed, and the test ui_types_fresh says when it is stale.
TS_TYPES := apps/dravo/ui/src/platform/model/generated.ts
READER_TEXTS := apps/dravo/ui/src/platform/i18n/reader.en.json
PRESET_CATALOGUE := apps/dravo/ui/src/render/geometry/preset_catalogue.ts
TABLE_STYLES := apps/dravo/ui/src/render/scene/builtin_table_styles.ts
SYMBOL_FONTS := apps/dravo/ui/src/render/scene/symbol_fonts.ts
ts-types:
	@cmake --build build -j $(JOBS) --target dravo-tool
	@build/bin/dravo-tool ts-types > build/generated.ts.new
	@cmp -s build/generated.ts.new $(TS_TYPES) || { mv build/generated.ts.new $(TS_TYPES); echo "ts-types: $(TS_TYPES) written"; }
	@build/bin/dravo-tool ts-types --reader-catalogue > build/reader.en.json.new
	@cmp -s build/reader.en.json.new $(READER_TEXTS) || { mv build/reader.en.json.new $(READER_TEXTS); echo "ts-types: $(READER_TEXTS) written"; }
	@build/bin/dravo-tool ts-types --preset-catalogue > build/preset_catalogue.ts.new
	@cmp -s build/preset_catalogue.ts.new $(PRESET_CATALOGUE) || { mv build/preset_catalogue.ts.new $(PRESET_CATALOGUE); echo "ts-types: $(PRESET_CATALOGUE) written"; }
	@build/bin/dravo-tool ts-types --table-styles > build/builtin_table_styles.ts.new
	@cmp -s build/builtin_table_styles.ts.new $(TABLE_STYLES) || { mv build/builtin_table_styles.ts.new $(TABLE_STYLES); echo "ts-types: $(TABLE_STYLES) written"; }
	@build/bin/dravo-tool ts-types --symbol-fonts > build/symbol_fonts.ts.new
	@cmp -s build/symbol_fonts.ts.new $(SYMBOL_FONTS) || { mv build/symbol_fonts.ts.new $(SYMBOL_FONTS); echo "ts-types: $(SYMBOL_FONTS) written"; }
	@rm -f build/generated.ts.new build/reader.en.json.new build/preset_catalogue.ts.new build/builtin_table_styles.ts.new build/symbol_fonts.ts.new

# The sanitizer build: clang's AddressSanitizer and UndefinedBehaviorSanitizer,
# every unit with libFuzzer's coverage hooks, the fuzz targets linked against
# libFuzzer. Line tables are all the debug information its reports need. It
# embeds the normal build's page (build/ui/dist). A tree configured with
# another compiler is made anew.
ASAN_CC   := clang-19
ASAN_CXX  := clang++-19
export ASAN_SYMBOLIZER_PATH ?= /usr/lib/llvm-19/bin/llvm-symbolizer
build-asan: deps build
	@if [ -f build-asan/CMakeCache.txt ] && ! grep -q '^CMAKE_CXX_COMPILER:[A-Z]*=.*$(ASAN_CXX)$$' build-asan/CMakeCache.txt; then \
	  echo "build-asan: configured with another compiler, made anew"; rm -rf build-asan; fi
	@cmake -S . -B build-asan -G Ninja $(LAUNCHER) -DCMAKE_BUILD_TYPE=Debug \
	  -DCMAKE_C_COMPILER=$(ASAN_CC) -DCMAKE_CXX_COMPILER=$(ASAN_CXX) \
	  -DCMAKE_C_FLAGS_DEBUG="-O1 -gline-tables-only" -DCMAKE_CXX_FLAGS_DEBUG="-O1 -gline-tables-only" \
	  -DDRAVO_SANITIZE=ON -DDRAVO_BENCH=OFF >/dev/null
	@cmake --build build-asan -j $(JOBS)

# The main window, with the documents named in ARGS. Without a display it
# runs under a virtual X server and leaves a picture in build/run/window.png.
run: build
	@scripts/run-app $(ARGS)

# The shell's tests of the normal build run one after another, each under a
# session bus and a virtual X server of its own (its window tests need both):
# keys typed into one test's window must not reach another's, and what one
# test leaves on the bus or the display must not change the next; the
# sanitizer build has no windows.
test: build build-asan
	@ctest --test-dir build -j $(JOBS) --output-on-failure -E shell
	@failed=; for t in $$(ctest --test-dir build -N -R shell | sed -n 's/^ *Test *#[0-9]*: //p'); do \
	  dbus-run-session -- xvfb-run -a -s "-screen 0 1920x1080x24" \
	    ctest --test-dir build --output-on-failure -R "^$$t$$" || failed="$$failed $$t"; \
	done; [ -z "$$failed" ] || { echo "shell tests failed:$$failed"; exit 1; }
	@ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --test-dir build-asan -j $(JOBS) --output-on-failure

bench: build
	@failed=0; \
	for b in build/bin/bench_*; do echo "== $$b"; $$b --benchmark_min_time=0.2 || failed=1; done; \
	for b in chart root show scene stage ribbon text open window-start window-open window-typing; do \
	  echo "== bench/ui/$$b-bench.mjs"; DRAVO_BUILD_DIR=$(CURDIR)/build node bench/ui/$$b-bench.mjs || failed=1; \
	done; \
	[ $$failed = 0 ] || { echo "bench: a figure is over its budget (see above)"; exit 1; }

# Every fuzz target of the sanitizer build for FUZZ_SECONDS each, new inputs
# kept in build-asan/fuzz-corpus/, crashes in build-asan/fuzz-artifacts/;
# all run even when one fails, and the failed ones are named at the end.
fuzz: build-asan
	@failed=; mkdir -p build-asan/fuzz-artifacts; \
	while read -r name seeds; do \
	  work=build-asan/fuzz-corpus/$$name; mkdir -p $$work; \
	  echo "== $$name ($(FUZZ_SECONDS)s)"; \
	  build-asan/fuzz/$$name -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 \
	    -artifact_prefix=build-asan/fuzz-artifacts/$$name- $$work $$seeds </dev/null || failed="$$failed $$name"; \
	done < build-asan/fuzz/targets.txt; \
	[ -z "$$failed" ] || { echo "fuzz: failed:$$failed (inputs in build-asan/fuzz-artifacts/)"; exit 1; }

clean:
	rm -rf build build-asan build-fuzz
