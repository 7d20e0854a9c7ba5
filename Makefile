# Thin wrapper over CMake: `make paint` builds and starts the painter, `make test` builds with
# AddressSanitizer and UndefinedBehaviorSanitizer and runs every test, `make install` installs
# the toolkit and the two programs under PREFIX.
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local

.PHONY: deps build paint test release fuzz install clean

deps:
	@./scripts/install-deps.sh

# Quiet: only warnings and errors (on standard error) are shown, so that `make paint` goes
# straight to the painter.
build: deps
	@cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DB800_TESTS=OFF -DB800_BENCH=OFF \
	  --log-level=WARNING >/dev/null
	@cmake --build build -j $(JOBS) >/dev/null

# The painter runs in a scratch folder of its own, so that a save cannot replace a shipped
# file; it finds its start images in the build tree's data folder.
paint: build
	@mkdir -p build/paint-work
	@cd build/paint-work && ../b800paint

test: deps
	cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DB800_SANITIZE=ON -DB800_WERROR=ON
	cmake --build build-test -j $(JOBS)
	cd build-test && ctest --output-on-failure -j $(JOBS)

# The suite again as users build: everything, tests and benchmarks included, in Release with
# warnings as errors and no sanitizers, whose memory layout can hide a fault.
release: deps
	cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DB800_WERROR=ON
	cmake --build build-release -j $(JOBS)
	cd build-release && ctest --output-on-failure -j $(JOBS)

# The fuzz targets, built with clang, each run for a fixed number of inputs from its seeds:
# once with AddressSanitizer and UndefinedBehaviorSanitizer, once at -O2 without them.
FUZZ_RUNS ?= 20000
fuzz: deps
	./scripts/run-fuzzers.sh $(FUZZ_RUNS)
	SANITIZE=0 ./scripts/run-fuzzers.sh $(FUZZ_RUNS)

install: deps
	cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DB800_TESTS=OFF -DB800_BENCH=OFF \
	  -DCMAKE_INSTALL_PREFIX=$(PREFIX)
	cmake --build build -j $(JOBS)
	cmake --install build

clean:
	rm -rf build build-test build-release build-fuzz build-fuzz-plain
