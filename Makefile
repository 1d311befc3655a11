JOBS ?= $(shell nproc 2>/dev/null || echo 4)
CTEST = ctest --output-on-failure --no-tests=error -j $(JOBS)
# Given to CMake whenever it sets up a build folder, such as -DCMAKE_BUILD_TYPE=Debug. CI adds
# -DCMAKE_COMPILE_WARNING_AS_ERROR=ON.
CMAKE_FLAGS ?=

.PHONY: all run test install package sanitized sanitize tsanitized tsan monkey shots bench fuzz format packages clean
.NOTPARALLEL:

all: build/build.ninja
	cmake --build build --target tolvane

run: packages all
	build/tolvane

test: packages build/build.ninja
	cmake --build build
	$(CTEST) --test-dir build

# Under PREFIX, and under DESTDIR too where it is given, as a package would lay it out.
PREFIX ?= /usr/local
install: packages build/build.ninja
	cmake --build build --target tolvane icons
	DESTDIR=$(DESTDIR) cmake --install build --prefix $(PREFIX)

# build/tolvane_<version>_amd64.deb, built by debhelper from a copy of the tracked files as they
# are now, checked by lintian, then unpacked and played.
package: packages build/build.ninja
	rm -rf build/package build/tolvane_*.deb
	mkdir -p build/package/tolvane
	git ls-files -z | tar --null -T - -cf - | tar -xf - -C build/package/tolvane
	cd build/package/tolvane && DEB_BUILD_OPTIONS="nocheck parallel=$(JOBS)" dpkg-buildpackage -b -us -uc
	lintian --fail-on error --info build/package/tolvane_*.changes
	mv build/package/tolvane_*_amd64.deb build/
	cmake --build build --target test_package
	TOLVANE_PACKAGE=$$(ls build/tolvane_*_amd64.deb) build/test_package

sanitized: packages build/build.ninja
	cmake --build build --target assets
	cmake -S . -B build/sanitize -G Ninja $(CMAKE_FLAGS) -DTOLVANE_SANITIZE=ON -DTOLVANE_ASSETS=$(CURDIR)/build/assets
	cmake --build build/sanitize

sanitize: sanitized
	$(CTEST) --test-dir build/sanitize

tsanitized: packages build/build.ninja
	cmake --build build --target assets
	cmake -S . -B build/tsan -G Ninja $(CMAKE_FLAGS) -DTOLVANE_THREAD_SANITIZE=ON -DTOLVANE_ASSETS=$(CURDIR)/build/assets
	cmake --build build/tsan

# The real program is built with it too, so the tests that play it run it under the sanitizer.
tsan: tsanitized
	$(CTEST) --test-dir build/tsan

# Random play under the sanitizers, six minutes of game time or more for each seed.
SEEDS ?= $(shell seq 100 119)
monkey: sanitized
	printf '%s\n' $(SEEDS) | xargs -P $(JOBS) -I {} env MONKEY_SEED={} build/sanitize/test_playthrough \
		--gtest_brief=1 --gtest_also_run_disabled_tests --gtest_filter='LongMonkeyPlay.*'

# ONLY=pattern picks scenarios or benchmarks by name. For scenarios, a picture's name such as "hum"
# also finds the scenario that spells it with a capital, "HumShots".
SHOT_FILTER = $(if $(ONLY),--gtest_filter='*$(ONLY)*:*$(shell printf '%s' '$(ONLY)' | sed 's/^./\U&/')*')
shots: packages build/build.ninja
	cmake --build build --target tolvane_shots tolvane_hum_shots
	build/tolvane_shots $(SHOT_FILTER)
	build/tolvane_hum_shots $(SHOT_FILTER)

bench: packages build/build.ninja
	cmake --build build --target tolvane_bench
	build/tolvane_bench --benchmark_out=build/bench.json --benchmark_out_format=json \
		$(if $(ONLY),--benchmark_filter='$(ONLY)')

# Each door for outside bytes in turn, for FUZZ_SECONDS. ONLY=name picks one. What a run learns is
# kept for the next in build/fuzz/<door>, and what it finds lands beside that.
FUZZ_SECONDS ?= 300
# Each input gets a data folder of its own, which is much quicker in memory.
fuzz: export TMPDIR = $(or $(wildcard /dev/shm),/tmp)
fuzz:
	@scripts/install-packages packages.txt tests/fuzz/packages.txt
	cmake -S tests/fuzz/libfuzzer -B build/fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++
	cmake --build build/fuzz -j $(JOBS)
	cd build/fuzz && for door in $(or $(ONLY),TextCode CardPicture SavedGame); do \
		./fuzz_$$door $$door -max_total_time=$(FUZZ_SECONDS) -timeout=10 -max_len=16384 \
			-dict=$(CURDIR)/tests/fuzz/libfuzzer/words.dict -artifact_prefix=$$door- || exit 1; \
	done

format:
	@scripts/install-packages scripts/format-packages.txt
	git ls-files '*.h' '*.cpp' | xargs clang-format -i

packages:
	@scripts/install-packages packages.txt

build/build.ninja: | packages
	cmake -S . -B build -G Ninja $(CMAKE_FLAGS)

clean:
	rm -rf build
