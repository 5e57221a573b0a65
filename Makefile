# The two everyday commands: `make run` and `make test`. `make bench` runs the benchmarks,
# `make test-clang` the suite built with Clang (release), `make format` applies the house style,
# `make fuzz` runs each fuzz target for FUZZ_SECONDS (default 60). `make server` runs the game server
# on 127.0.0.1:5050 (SERVER_ARGS adds switches; see `pelloran-server --help`).
.PHONY: deps test test-clang bench run server build-debug build-release build-clang build-fuzz fuzz format check-format clean

FUZZ_SECONDS ?= 60
SERVER_ARGS ?= --dev-tokens --log-requests --database build/pelloran-server.db

CLANG_FORMAT ?= clang-format
FORMATTED = $(shell git ls-files '*.h' '*.cpp' 2>/dev/null)

deps:
	bash scripts/install-deps

build-debug: deps
	cmake --preset debug
	cmake --build --preset debug

test: build-debug
	ctest --preset debug -j $$(nproc)

build-clang: deps
	cmake --preset clang-release
	cmake --build --preset clang-release

test-clang: build-clang
	ctest --preset clang-release -j $$(nproc)

build-release: deps
	cmake --preset release
	cmake --build --preset release

bench: build-release
	cmake --build --preset release --target run_benchmarks

run: build-release
	@if [ -x build/release/app/pelloran ]; then build/release/app/pelloran; \
	else echo "The game cannot be played yet: the desktop host is not built (see README.md)."; fi

server: deps
	cmake --preset release
	cmake --build --preset release --target pelloran-server
	build/release/server/pelloran-server $(SERVER_ARGS)

build-fuzz: deps
	cmake --preset fuzz
	cmake --build --preset fuzz

fuzz: build-fuzz
	bash fuzz/run-fuzzers $(FUZZ_SECONDS)

format:
	$(CLANG_FORMAT) -i $(FORMATTED)

check-format:
	@$(CLANG_FORMAT) --dry-run --Werror $(FORMATTED) && echo "check-format: $(words $(FORMATTED)) files in the house style"

clean:
	rm -rf build
