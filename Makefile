# The two everyday commands: `make run` and `make test`.
BUILD   ?= build
JOBS    ?= $(shell nproc)
EXAMPLE ?= examples/sample.dat
FUZZ_SECONDS ?= 60

.PHONY: all deps build run test mutants editor bench fuzz sanitize tsan docs windows clean

all: build

deps:
	@sh scripts/install-deps.sh

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

# The report ends on its last record, without a line end: add one for the terminal.
run: build
	@./$(BUILD)/bin/Kestrel < $(EXAMPLE); status=$$?; echo; exit $$status

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# The mutation check: Kestrel built once per deliberate error of the model,
# each build run through the reviewer's checks, every one of which must fail
# (docs/checks/mutants.sh; MUTANT_JOBS builds side by side, default 5).
mutants: deps
	sh docs/checks/mutants.sh build-mutants

editor: build
	./$(BUILD)/bin/ZPH

bench: build
	@for b in $(BUILD)/bin/bench_*; do echo "== $$b"; $$b; done

# The manual pages (build/man) and the user's guide's screenshots
# (docs/images), renewed from the built programs; without Xvfb the
# screenshots are skipped with a message.
docs: build
	cmake --build $(BUILD) -j $(JOBS) --target man zph_screenshots
	sh docs/screenshots/take.sh $(BUILD)

# make fuzz FUZZ_SECONDS=600 FUZZ_JOBS=4
fuzz:
	sh scripts/fuzz.sh $(FUZZ_SECONDS)

# The whole test suite and the fuzz corpus under AddressSanitizer and UBSan.
# Only what the tests run is built: no benchmarks, no editor program.
SANITIZE_TARGETS = Kestrel model_tests editor_tests editor_core_tests fuzz_kestrel fuzz_met fuzz_readfile
sanitize: deps
	cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKESTREL_SANITIZE=ON -DKESTREL_BUILD_BENCH=OFF
	cmake --build build-asan -j $(JOBS) $(foreach t,$(SANITIZE_TARGETS),--target $(t))
	cd build-asan && QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS)

# The tests that run the computation on several threads, under ThreadSanitizer.
TSAN_TESTS = Threads*:LargeJobs*:JobState*:WorkerPool*:SimdIdentity.CorridorsOfEveryRunType:YearBlocks*
tsan: deps
	cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKESTREL_TSAN=ON -DKESTREL_BUILD_BENCH=OFF -DKESTREL_BUILD_EDITOR=OFF
	cmake --build build-tsan -j $(JOBS) --target model_tests
	TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" ./build-tsan/bin/model_tests --gtest_filter='$(TSAN_TESTS)'

# Kestrel.exe cross-compiled with mingw-w64 and run under Wine: the classic
# regression decks and every command-line form, byte for byte against Linux.
windows: build
	sh scripts/windows-check.sh $(BUILD)/bin/Kestrel build-win

clean:
	rm -rf $(BUILD) build-asan build-fuzz build-tsan build-win build-mutants
