# Build front end: every target installs the Debian packages it needs first.
BUILD_PACKAGES := cmake ninja-build g++ make pkg-config libpng-dev zlib1g-dev
# The Xvfb tests' terminals need a font with the Cyrillic letters, the box lines
# and the half blocks: DejaVu Sans Mono (X's own fixed font shows them blank).
TEST_PACKAGES  := $(BUILD_PACKAGES) libgtest-dev libvterm-dev tmux dash locales mandoc groff-base libsixel-bin \
                  valgrind xvfb xterm xdotool x11-apps x11-utils netpbm fonts-dejavu-core kitty libgl1-mesa-dri \
                  konsole mlterm xfce4-terminal dpkg-dev file binutils libgraphviz-dev
BENCH_PACKAGES := $(BUILD_PACKAGES) libbenchmark-dev libboost-graph-dev jq less libsixel-bin linux-perf python3-networkx
FUZZ_PACKAGES  := cmake ninja-build clang libclang-rt-14-dev pkg-config libpng-dev zlib1g-dev libgraphviz-dev
LINT_PACKAGES  := $(BUILD_PACKAGES) clang-tidy cppcheck
FORMAT_PACKAGES := clang-format
DEB_PACKAGES   := $(BUILD_PACKAGES) dpkg-dev file binutils

RELEASE_DIR := build
TEST_DIR    := build/sanitize
BENCH_DIR   := build/bench
FUZZ_DIR    := build/fuzz
JOBS        ?= $(shell nproc 2>/dev/null || echo 2)
PREFIX      ?= /usr/local

.PHONY: build run install uninstall deb test bench fuzz lint format clean

build:
	@tools/ensure-packages.sh $(BUILD_PACKAGES)
	cmake -S . -B $(RELEASE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release
	cmake --build $(RELEASE_DIR) --target graphroute

run: build
	./$(RELEASE_DIR)/graphroute

# The program into $(PREFIX)/bin and its manual into $(PREFIX)/share/man/man1;
# DESTDIR (for packaging) reaches cmake through the environment.
install: build
	DESTDIR="$(DESTDIR)" cmake --install $(RELEASE_DIR) --prefix "$(PREFIX)"

# Removes every file the last `make install` put in, as CMake listed them in
# install_manifest.txt; the list leaves DESTDIR out, so give the same DESTDIR
# again. Folders stay.
uninstall:
	@test -f $(RELEASE_DIR)/install_manifest.txt || \
	  { echo "no $(RELEASE_DIR)/install_manifest.txt: nothing was installed from this tree" >&2; exit 1; }
	@while IFS= read -r file || [ -n "$$file" ]; do \
	  echo "rm -f $(DESTDIR)$$file"; rm -f -- "$(DESTDIR)$$file" || exit 1; \
	done < $(RELEASE_DIR)/install_manifest.txt
	rm -f $(RELEASE_DIR)/install_manifest.txt

# A Debian package of the optimised build in $(RELEASE_DIR), made by CPack:
# the binary stripped, the manual page gzipped, dependencies by dpkg-shlibdeps.
deb: build
	@tools/ensure-packages.sh $(DEB_PACKAGES)
	cd $(RELEASE_DIR) && cpack -G DEB
	@ls $(RELEASE_DIR)/graphroute_*.deb

test:
	@tools/ensure-packages.sh $(TEST_PACKAGES)
	cmake -S . -B $(TEST_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DGRAPHROUTE_SANITIZE=ON -DGRAPHROUTE_TESTS=ON
	cmake --build $(TEST_DIR)
	cd $(TEST_DIR) && ctest --output-on-failure -j $(JOBS)

bench:
	@tools/ensure-packages.sh $(BENCH_PACKAGES)
	cmake -S . -B $(BENCH_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DGRAPHROUTE_BENCH=ON
	cmake --build $(BENCH_DIR) --target bench_all
	tools/performance-table.sh $(BENCH_DIR) docs/performance.md

fuzz:
	@tools/ensure-packages.sh $(FUZZ_PACKAGES)
	cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DGRAPHROUTE_SANITIZE=ON -DGRAPHROUTE_FUZZ=ON
	cmake --build $(FUZZ_DIR)

lint:
	@tools/ensure-packages.sh $(LINT_PACKAGES)
	cmake -S . -B $(RELEASE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release
	clang-tidy -p $(RELEASE_DIR) --quiet $(shell find src -name '*.cpp')
	cppcheck --enable=warning,style,performance,portability --std=c++20 --language=c++ \
	  --inline-suppr --suppress=missingIncludeSystem --suppress=useStlAlgorithm --error-exitcode=1 -I src src

format:
	@tools/ensure-packages.sh $(FORMAT_PACKAGES)
	clang-format -i $(shell find src tests bench fuzz -name '*.cpp' -o -name '*.h')

clean:
	rm -rf build
