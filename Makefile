# The two everyday commands: `make run` and `make test`. `make bench` runs the benchmarks.
.PHONY: deps test bench run build-debug build-release clean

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

run: build-release
	@if [ -x build/release/app/pelloran ]; then build/release/app/pelloran; \
	else echo "The game cannot be played yet: the desktop host is not built (see README.md)."; fi

clean:
	rm -rf build
