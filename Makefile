# Thin wrapper over CMake: `make paint` builds and starts the painter, `make test` builds with
# AddressSanitizer and UndefinedBehaviorSanitizer and runs every test.
JOBS ?= $(shell nproc)

.PHONY: deps paint test clean

deps:
	./scripts/install-deps.sh

paint: deps
	cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DB800_TESTS=OFF -DB800_BENCH=OFF
	cmake --build build -j $(JOBS)
	cd painter/data && ../../build/b800paint

test: deps
	cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DB800_SANITIZE=ON
	cmake --build build-test -j $(JOBS)
	cd build-test && ctest --output-on-failure -j $(JOBS)

clean:
	rm -rf build build-test
