# The two commands of the README: both install what is missing, then build.
# `make bench` times the program in an optimised build of its own; it is
# never part of `make test`.
BUILD ?= build
BENCH ?= build-bench
JOBS ?= $(shell nproc)

.PHONY: run test build deps clean bench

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

clean:
	@rm -rf $(BUILD) $(BENCH)
