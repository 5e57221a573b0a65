# The two everyday commands: `make run` and `make test`. `make bench` runs the benchmarks.
# `make fuzz` runs each fuzz target for FUZZ_SECONDS (default 60).
.PHONY: deps test bench run build-debug build-release build-fuzz fuzz clean

FUZZ_SECONDS ?= 60

deps:
	bash scripts/install-deps

build-debug: deps
	cmake --preset debug
	cmake --build --preset debug

test: build-debug
	ctest --preset debug -j $$(nproc)

build-release: deps
	cmake --preset release
	cmake --build --preset release

bench: build-release
	cmake --build --preset release --target run_benchmarks

build-fuzz: deps
	cmake --preset fuzz
	cmake --build --preset fuzz

fuzz: build-fuzz
	bash fuzz/run-fuzzers $(FUZZ_SECONDS)

run: build-release
	@if [ -x build/release/app/pelloran ]; then build/release/app/pelloran; \
	else echo "The game cannot be played yet: the desktop host is not built (see README.md)."; fi

clean:
	rm -rf build
