# The two commands of the README: both install what is missing, then build.
# `make bench` times the program in an optimised build of its own; it is
# never part of `make test`.
BUILD ?= build
BENCH ?= build-bench
# make fuzz: TEMPO seconds per fuzzer (ESECUZIONI, when given, stops each
# at that many runs first); BERSAGLI names some targets, all by default.
FUZZ ?= build-fuzz
TEMPO ?= 60
ESECUZIONI ?= 0
BERSAGLI ?=
JOBS ?= $(shell nproc)

.PHONY: run test build deps clean bench fuzz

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
	@$(BENCH)/bin/ferrolan_banco --dati $(BENCH)/dati $(MISURA)

# The fuzzers (clang, libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer)
# in a build of their own; never part of make test, which replays their kept
# inputs. Prints the executions of each fuzzer.
fuzz:
	@bash tools/install-deps.sh --fuzz
	@cmake -S . -B $(FUZZ) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
		-DCMAKE_CXX_COMPILER=clang++ -DFERROLAN_TEST=OFF -DFERROLAN_FUZZ=ON >/dev/null
	@cmake --build $(FUZZ) -j $(JOBS) --target fuzz_tutti
	@bash tools/fuzz.sh $(FUZZ) $(TEMPO) $(ESECUZIONI) $(BERSAGLI)

clean:
	@rm -rf $(BUILD) $(BENCH) $(FUZZ)
