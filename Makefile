# The two commands of the README, and the benchmarks.
BUILD ?= build
ASAN_BUILD ?= build-asan
JOBS ?= $(shell nproc)
# Optimised without debug info: CI builds everything twice on two cores, and debug info is
# most of the link time of the many test programs. The sanitizer build keeps line tables; its
# game code is built at -Og, which GCC compiles with ASan in about half the time of -O1 while
# the suite runs nearly as fast, and the engine and most test programs as unity builds (the
# plain build is not, so CI still builds every file on its own once).
# UNITY=ON batches the plain build as well (CI's program build, where every file alone is not
# the point: the -O2 warnings are).
UNITY ?= OFF
CONFIG = cmake -S . -G Ninja -DRC_WERROR=ON -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
  -DRC_UNITY=$(UNITY)
ASAN_CONFIG = cmake -S . -G Ninja -DRC_WERROR=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-Og -g1" \
  -DRC_UNITY=ON

.PHONY: play program test test-plain test-asan bench fuzz fuzz-build build bootstrap install clean web serve-web test-web

bootstrap:
	scripts/bootstrap

# Everything: the program, the tests and their data.
build: bootstrap
	$(CONFIG) -B $(BUILD) >/dev/null
	cmake --build $(BUILD) -j $(JOBS)

# Only the program, as a player builds it.
program: bootstrap
	$(CONFIG) -B $(BUILD) >/dev/null
	cmake --build $(BUILD) -j $(JOBS) --target rescue-crew

play: program
	$(BUILD)/rescue-crew

# make install PREFIX=/usr DESTDIR=/tmp/pkg
PREFIX ?= /usr/local
install: build
	DESTDIR=$(DESTDIR) cmake --install $(BUILD) --prefix $(PREFIX)

# The suite under AddressSanitizer and UndefinedBehaviorSanitizer: one build finds both the
# failing tests and the memory faults, and CI builds the suite only once on its two cores.
test: bootstrap
	$(ASAN_CONFIG) -B $(ASAN_BUILD) -DRC_SANITIZE=ON >/dev/null
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --test-dir $(ASAN_BUILD) -j $(JOBS) --output-on-failure

test-asan: test

# The same suite built optimised, as the game ships: quicker to run while working.
test-plain: build
	ctest --test-dir $(BUILD) -j $(JOBS) --output-on-failure

# Built with the game's own flags, so the benchmarks time what players run.
bench: bootstrap
	$(CONFIG) -B build-bench -DRC_BUILD_TESTS=OFF -DRC_BUILD_BENCH=ON >/dev/null
	cmake --build build-bench -j $(JOBS)
	for b in build-bench/bench/bench_*; do $$b; done
	scripts/bench-startup build-bench/rescue-crew

# Every fuzz target under libFuzzer (clang): fuzz/NAME_fuzz.cpp, seeded from fuzz/seeds/NAME,
# with the dictionary fuzz/NAME.dict. FUZZ_SECONDS is the total, shared out evenly.
FUZZ_SECONDS ?= 60
FUZZ_TARGETS = progress_loader settings_parser svg_size command_line progress_set
FUZZ_EACH = $(shell echo $$(( ($(FUZZ_SECONDS) + $(words $(FUZZ_TARGETS)) - 1) / $(words $(FUZZ_TARGETS)) )))
FUZZ_SAN = -fsanitize=address,undefined -fno-sanitize-recover=undefined
FUZZ_CXX = clang++ -std=c++20 -O1 -g $(FUZZ_SAN) -I.
progress_loader_SOURCES = core/level_status.cpp core/nrbf.cpp core/vehicle_catalogue.cpp
settings_parser_SOURCES = engine/settings_parser.cpp
svg_size_SOURCES = engine/svg_size.cpp
command_line_SOURCES = app/command_line.cpp
progress_set_SOURCES = app/progress_assignment.cpp core/level_status.cpp core/vehicle_catalogue.cpp

# Each source is compiled once, even when two targets share it, and all of them side by side:
# on CI's two cores building the targets one by one cost more than the fuzzing itself.
FUZZ_OBJ = build-fuzz/obj
fuzz_objects = $(FUZZ_OBJ)/fuzz/$(1)_fuzz.o $(patsubst %.cpp,$(FUZZ_OBJ)/%.o,$($(1)_SOURCES))
FUZZ_ALL_OBJECTS = $(sort $(foreach t,$(FUZZ_TARGETS),$(call fuzz_objects,$(t))))

$(FUZZ_OBJ)/%.o: %.cpp
	@mkdir -p $(@D)
	$(FUZZ_CXX) -fsanitize=fuzzer-no-link -MMD -MP -c $< -o $@

-include $(FUZZ_ALL_OBJECTS:.o=.d)
# Kept, so that a second run rebuilds only what changed.
.SECONDARY: $(FUZZ_ALL_OBJECTS)

.SECONDEXPANSION:
build-fuzz/%_fuzz: $$(call fuzz_objects,$$*)
	$(FUZZ_CXX) -fsanitize=fuzzer $^ -o $@

fuzz-build: $(FUZZ_TARGETS:%=build-fuzz/%_fuzz)

# The targets fuzz side by side, as many at once as there are cores, each for its share of
# FUZZ_SECONDS; each one's report is printed whole when it ends.
fuzz-run-%: build-fuzz/%_fuzz
	@mkdir -p build-fuzz/corpus/$*
	@echo "fuzz: $* for $(FUZZ_EACH) s"
	@build-fuzz/$*_fuzz -max_total_time=$(FUZZ_EACH) -print_final_stats=1 -dict=fuzz/$*.dict \
	  build-fuzz/corpus/$* fuzz/seeds/$* >build-fuzz/$*.log 2>&1; \
	  status=$$?; echo "fuzz: $* ended ($$status)"; cat build-fuzz/$*.log; exit $$status

fuzz: bootstrap
	$(MAKE) -j $(JOBS) --no-print-directory fuzz-build
	$(MAKE) -j $(JOBS) --no-print-directory --output-sync=target $(FUZZ_TARGETS:%=fuzz-run-%)

# The game in a browser: the libraries are built once into a cache outside the tree
# (scripts/web-deps), then the game with Emscripten into $(WEB_BUILD)/site.
WEB_BUILD ?= build-web
WEB_PORT ?= 8080
# ON links the page without Binaryen's passes (CI's page, which only a test plays).
WEB_QUICK_LINK ?= OFF
# Debian's Emscripten finds its Node modules (acorn) where Debian keeps them, also under a
# Node installed from elsewhere.
export NODE_PATH := /usr/share/nodejs$(if $(NODE_PATH),:$(NODE_PATH))
web:
	scripts/bootstrap --web
	prefix=$$(scripts/web-deps | tail -1) && \
	  emcmake cmake -S . -B $(WEB_BUILD) -G Ninja -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/web-toolchain.cmake \
	    -DRC_WEB_PREFIX=$$prefix -DRC_WERROR=ON -DRC_BUILD_TESTS=OFF -DCMAKE_BUILD_TYPE=Release \
	    -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DRC_UNITY=ON -DRC_WEB_QUICK_LINK=$(WEB_QUICK_LINK) >/dev/null
	cmake --build $(WEB_BUILD) -j $(JOBS) --target rescue-crew
	@echo "web: $(WEB_BUILD)/site is ready ($$(du -sh $(WEB_BUILD)/site | cut -f1))"

# Only this machine can reach it, and only the site folder is served.
serve-web: web
	@echo "Open http://127.0.0.1:$(WEB_PORT)/ (Ctrl+C stops)"
	python3 -m http.server $(WEB_PORT) --bind 127.0.0.1 --directory $(WEB_BUILD)/site

# Plays the page in the machine's Chromium and checks that progress survives a reload.
test-web: web
	cd web/test && npm ci --no-audit --no-fund --silent --prefer-offline || \
	  { echo "test-web: npm could not install playwright-core (no network? it is fetched once, then kept in ~/.npm)" >&2; exit 1; }
	node web/test/play.mjs $(WEB_BUILD)/site

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) build-bench build-fuzz build-web
