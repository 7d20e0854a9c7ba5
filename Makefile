# Thin wrapper over CMake: `make paint` builds and starts the painter, `make test` builds with
# AddressSanitizer and UndefinedBehaviorSanitizer and runs every test, `make install` installs
# the toolkit and the programs under PREFIX, `make deb` builds a Debian package of them.
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local

.PHONY: deps build paint test release fuzz tidy install deb clean terminal-matrix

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
# warnings as errors and no sanitizers, whose memory layout can hide a fault; run as a user with
# a changed page kept in their state folder, which no test may see or change.
release: deps
	cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DB800_WERROR=ON
	cmake --build build-release -j $(JOBS)
	./scripts/with-kept-page.sh ctest --test-dir build-release --output-on-failure -j $(JOBS)

# The fuzz targets, built with clang, each run for a fixed number of inputs from its seeds:
# once with AddressSanitizer and UndefinedBehaviorSanitizer, once at -O2 without them.
FUZZ_RUNS ?= 20000
fuzz: deps
	./scripts/run-fuzzers.sh $(FUZZ_RUNS)
	SANITIZE=0 ./scripts/run-fuzzers.sh $(FUZZ_RUNS)

# clang-tidy over the toolkit and the applications (checks in .clang-tidy); a finding of the
# checks it names as errors fails the build.
tidy: deps
	cmake -S . -B build-tidy -DCMAKE_BUILD_TYPE=Debug -DB800_CLANG_TIDY=ON -DB800_TESTS=OFF \
	  -DB800_BENCH=OFF -DB800_WERROR=ON
	cmake --build build-tidy -j $(JOBS)

# The terminal backend in real terminal emulators and multiplexers on an Xvfb display of its
# own: screens compared with a plain redraw, and every key of the keyboard table. The report and
# the screenshots of each difference go to build-release/terminal-matrix; MATRIX_ARGS passes
# options on (--emulators xterm,st, --setups own).
MATRIX_ARGS ?=
terminal-matrix: deps
	./scripts/install-deps.sh --matrix
	cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DB800_WERROR=ON
	cmake --build build-release -j $(JOBS) --target b800paint b800tour \
	  terminal_matrix_reference terminal_matrix_keys
	./scripts/terminal-matrix.sh --build build-release --out build-release/terminal-matrix \
	  $(MATRIX_ARGS)

install: deps
	cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DB800_TESTS=OFF -DB800_BENCH=OFF \
	  -DCMAKE_INSTALL_PREFIX=$(PREFIX)
	cmake --build build -j $(JOBS)
	cmake --install build

# The Debian package, b800_VERSION_ARCH.deb in build-deb/: a Release build without tests or
# benchmarks, configured for /usr so that the programs' compiled-in data path is where the
# package puts their data.
deb: deps
	cmake -S . -B build-deb -DCMAKE_BUILD_TYPE=Release -DB800_TESTS=OFF -DB800_BENCH=OFF \
	  -DCMAKE_INSTALL_PREFIX=/usr
	cmake --build build-deb -j $(JOBS)
	cd build-deb && cpack -G DEB

clean:
	rm -rf build build-test build-release build-fuzz build-fuzz-plain build-tidy build-deb
