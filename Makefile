JOBS ?= $(shell nproc 2>/dev/null || echo 4)
CTEST = ctest --output-on-failure --no-tests=error -j $(JOBS)

.PHONY: all run test sanitize shots bench format packages clean
.NOTPARALLEL:

all: build/build.ninja
	cmake --build build --target tolvane

run: packages all
	build/tolvane

test: packages build/build.ninja
	cmake --build build
	$(CTEST) --test-dir build

sanitize: packages build/build.ninja
	cmake --build build --target assets
	cmake -S . -B build/sanitize -G Ninja -DTOLVANE_SANITIZE=ON -DTOLVANE_ASSETS=$(CURDIR)/build/assets
	cmake --build build/sanitize
	$(CTEST) --test-dir build/sanitize

# ONLY=pattern picks scenarios or benchmarks by name.
shots: packages build/build.ninja
	cmake --build build --target tolvane_shots
	build/tolvane_shots $(if $(ONLY),--gtest_filter='*$(ONLY)*')

bench: packages build/build.ninja
	cmake --build build --target tolvane_bench
	build/tolvane_bench --benchmark_out=build/bench.json --benchmark_out_format=json \
		$(if $(ONLY),--benchmark_filter='$(ONLY)')

format:
	git ls-files '*.h' '*.cpp' | xargs clang-format -i

packages:
	@scripts/install-packages packages.txt

build/build.ninja: | packages
	cmake -S . -B build -G Ninja

clean:
	rm -rf build
