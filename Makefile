# The two commands of the README: both install what is missing, then build.
# `make bench` times the program in an optimised build of its own; it is
# never part of `make test`. `make bench FACOLTATIVI=1` also makes the
# optional data sets (the ten-times archive) and runs their measurements. `make check` builds everything with the address
# and undefined-behaviour sanitizers in a folder of its own and runs every
# test under them; it is never part of `make test` or CI either.
BUILD ?= build
BENCH ?= build-bench
CHECK ?= build-check
# make fuzz: TEMPO seconds per fuzzer (ESECUZIONI, when given, stops each
# at that many runs first); BERSAGLI names some targets, all by default;
# PROCESSI workers share the runs of each target (1 by default).
FUZZ ?= build-fuzz
TEMPO ?= 60
ESECUZIONI ?= 0
BERSAGLI ?=
JOBS ?= $(shell nproc)

.PHONY: run test build deps clean bench check fuzz

deps:
	@bash tools/install-deps.sh

build: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@$(BUILD)/bin/ferrolan

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: deps
	@cmake -S . -B $(BENCH) -G Ninja -DCMAKE_BUILD_TYPE=Release -DFERROLAN_TEST=OFF -DFERROLAN_BANCO=ON >/dev/null
	@cmake --build $(BENCH) -j $(JOBS) --target ferrolan_banco
	@$(BENCH)/bin/ferrolan_banco --dati $(BENCH)/dati $(if $(FACOLTATIVI),--facoltativi) $(MISURA)

# The fuzzers (clang, libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer)
# in a build of their own; never part of make test, which replays their kept
# inputs. Prints the executions of each fuzzer.
fuzz:
	@bash tools/install-deps.sh --fuzz
	@cmake -S . -B $(FUZZ) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
		-DCMAKE_CXX_COMPILER=clang++ -DFERROLAN_TEST=OFF -DFERROLAN_FUZZ=ON >/dev/null
	@cmake --build $(FUZZ) -j $(JOBS) --target fuzz_tutti
	@bash tools/fuzz.sh $(FUZZ) $(TEMPO) $(ESECUZIONI) $(BERSAGLI)

# Leak detection is on; tools/check/lsan.supp lists, each with its reason, the
# only memory allowed to outlive the process. The same options hold while the
# build lists the tests of each program, so a report there fails the build.
# Strict string checks stay off: the X keyboard library hands strndup a
# buffer without a terminating NUL, which strndup allows.
SANITIZER_ENV = \
  ASAN_OPTIONS=detect_leaks=1:check_initialization_order=1:strict_init_order=1:detect_stack_use_after_return=1:abort_on_error=0 \
  LSAN_OPTIONS=suppressions=$(CURDIR)/tools/check/lsan.supp:print_suppressions=0 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

check: deps
	@cmake -S . -B $(CHECK) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DFERROLAN_SANITIZERS=ON >/dev/null
	@$(SANITIZER_ENV) cmake --build $(CHECK) -j $(JOBS)
	@cd $(CHECK) && $(SANITIZER_ENV) ctest --output-on-failure -j $(JOBS)

clean:
	@rm -rf $(BUILD) $(BENCH) $(CHECK) $(FUZZ)
