# Build front end: every target installs the Debian packages it needs first
# (tools/ensure-packages.sh; without apt-get, or with GRAPHROUTE_NO_INSTALL=1,
# it only checks for them and names what is missing). A target that runs
# others checks all their packages at once, so one message names all that is
# missing. A name ending in ? is one a Debian release may lack (mlterm is not
# in Debian 13): it is installed where there is one, and its tests skip where not.
BUILD_PACKAGES := cmake ninja-build g++ make pkg-config libpng-dev zlib1g-dev libdeflate-dev gettext libgif-dev console-setup-linux xfonts-base \
                  libexpat1-dev nlohmann-json3-dev
# One clang-format major version, installed by name on every release, so that
# the tree's layout does not depend on which one a release calls clang-format.
FORMAT_PACKAGES := clang-format-19
# make check: the test build and every test but the desktop terminals under Xvfb
# (clang and its fuzzer runtime for the test that runs every fuzz target briefly).
CHECK_PACKAGES := $(BUILD_PACKAGES) $(FORMAT_PACKAGES) libgtest-dev libvterm-dev libgraphviz-dev python3 tmux \
                  dash locales mandoc groff-base valgrind dpkg-dev file binutils libsixel-bin \
                  graphviz-doc python3-networkx python3-pydot python3-igraph jq clang libclang-rt-dev
# make test: everything. The Xvfb tests' terminals need a font with the Cyrillic
# letters, the box lines and the half blocks: DejaVu Sans Mono (X's own fixed
# font shows them blank).
TEST_PACKAGES  := $(CHECK_PACKAGES) xvfb xterm xdotool x11-apps x11-utils netpbm fonts-dejavu-core \
                  kitty libgl1-mesa-dri konsole mlterm? xfce4-terminal stterm zutty screen lintian
BENCH_PACKAGES := $(BUILD_PACKAGES) libbenchmark-dev libboost-graph-dev jq less libsixel-bin linux-perf python3-networkx python3-igraph python3-pil imagemagick
# libclang-rt-dev: the fuzzer runtime of the release's default clang.
FUZZ_PACKAGES  := cmake ninja-build clang libclang-rt-dev pkg-config libpng-dev zlib1g-dev libdeflate-dev gettext libgif-dev libgraphviz-dev console-setup-linux xfonts-base \
                  libexpat1-dev nlohmann-json3-dev
LINT_PACKAGES  := $(BUILD_PACKAGES) clang-tidy cppcheck
DEB_PACKAGES   := $(BUILD_PACKAGES) dpkg-dev file binutils
# The web page: Emscripten, the terminal library from npm (Debian's nodejs
# does not bring npm), the font it ships, msgfmt for its catalogues; its tests
# drive Debian's Chromium with playwright-core, pinned to a version that runs
# on Debian 12's Node.js 18 as well as Debian 13's 20.
WEB_PACKAGES   := cmake ninja-build emscripten nodejs npm node-acorn fonts-dejavu-core gettext console-setup-linux xfonts-base \
                  nlohmann-json3-dev dpkg-dev
WEB_TEST_PACKAGES := $(WEB_PACKAGES) chromium python3
# Everything a target and the targets it runs need, by target.
run_PACKAGES   := $(BUILD_PACKAGES)
check_PACKAGES := $(CHECK_PACKAGES)
test_PACKAGES  := $(TEST_PACKAGES) $(WEB_TEST_PACKAGES)
bench_PACKAGES := $(BENCH_PACKAGES) $(WEB_TEST_PACKAGES)
deb_PACKAGES   := $(DEB_PACKAGES)
fuzz_PACKAGES  := $(FUZZ_PACKAGES)
lint_PACKAGES  := $(LINT_PACKAGES)
format_PACKAGES := $(FORMAT_PACKAGES)
web_PACKAGES   := $(WEB_PACKAGES)
# The tests make check leaves out: ctest labels. desktop: real X terminals under Xvfb.
CHECK_EXCLUDED_LABELS := desktop|web

RELEASE_DIR := build
TEST_DIR    := build/sanitize
BENCH_DIR   := build/bench
FUZZ_DIR    := build/fuzz
WEB_BUILD_DIR := build/web-cmake
WEB_DIR     := build/web
JOBS        ?= $(shell nproc 2>/dev/null || echo 2)
PREFIX      ?= /usr/local
# Where CI=true (CI sets it), a warning of the compiler fails the build.
WERROR      := -DGRAPHROUTE_WERROR=$(if $(filter true,$(CI)),ON,OFF)

.PHONY: print-packages build build-only run install install-built uninstall deb check test bench performance-page fuzz lint format clean web web-only web-serve fresh-check

# Every package a target needs, one line: make print-packages TARGET=test.
print-packages:
	@echo $($(TARGET)_PACKAGES)

build:
	@tools/ensure-packages.sh $(BUILD_PACKAGES)
	@$(MAKE) --no-print-directory build-only

build-only:
	cmake -S . -B $(RELEASE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release $(WERROR)
	cmake --build $(RELEASE_DIR) -j $(JOBS) --target graphroute

run: build
	./$(RELEASE_DIR)/graphroute

# The program into $(PREFIX)/bin and its manual into $(PREFIX)/share/man/man1;
# DESTDIR (for packaging) reaches cmake through the environment.
# install-built installs what $(RELEASE_DIR) holds without building it, and
# records the DESTDIR beside CMake's list of the files (which leaves it out).
install: build
	@$(MAKE) --no-print-directory install-built

install-built:
	DESTDIR="$(DESTDIR)" cmake --install $(RELEASE_DIR) --prefix "$(PREFIX)"
	@printf '%s\n' "$(DESTDIR)" > $(RELEASE_DIR)/install_destdir.txt

# Removes every file the last `make install` put in, as CMake listed them in
# install_manifest.txt, under the DESTDIR it was given: another DESTDIR (none
# included) removes nothing and names the one to give. Folders stay.
uninstall:
	@test -f $(RELEASE_DIR)/install_manifest.txt || \
	  { echo "no $(RELEASE_DIR)/install_manifest.txt: nothing was installed from this tree" >&2; exit 1; }
	@test -f $(RELEASE_DIR)/install_destdir.txt || \
	  { echo "$(RELEASE_DIR)/install_destdir.txt is missing: the install's DESTDIR is unknown, so nothing" \
	         "is removed; run make install again, then make uninstall" >&2; exit 1; }
	@installed=$$(cat $(RELEASE_DIR)/install_destdir.txt); \
	if [ "$$installed" != "$(DESTDIR)" ]; then \
	  if [ -z "$$installed" ]; then was="no DESTDIR"; else was="DESTDIR=$$installed"; fi; \
	  if [ -z "$(DESTDIR)" ]; then now="none"; else now="DESTDIR=$(DESTDIR)"; fi; \
	  echo "make install was given $$was, this make uninstall $$now: nothing removed;" \
	       "run make uninstall DESTDIR=$$installed" >&2; exit 1; \
	fi
	@while IFS= read -r file || [ -n "$$file" ]; do \
	  echo "rm -f $(DESTDIR)$$file"; rm -f -- "$(DESTDIR)$$file" || exit 1; \
	done < $(RELEASE_DIR)/install_manifest.txt
	rm -f $(RELEASE_DIR)/install_manifest.txt $(RELEASE_DIR)/install_destdir.txt

# A Debian package of the optimised build in $(RELEASE_DIR), made by CPack:
# the binary stripped, the manual page gzipped, dependencies by dpkg-shlibdeps.
deb:
	@tools/ensure-packages.sh $(deb_PACKAGES)
	@$(MAKE) --no-print-directory build-only
	cd $(RELEASE_DIR) && cpack -G DEB
	@ls $(RELEASE_DIR)/graphroute_*.deb

# make check: the same build and tests as make test, but for those the labels
# above name, so a contributor's machine needs no desktop terminals, X or browser.
check:
	@tools/ensure-packages.sh $(CHECK_PACKAGES)
	cmake -S . -B $(TEST_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DGRAPHROUTE_SANITIZE=ON -DGRAPHROUTE_TESTS=ON $(WERROR)
	cmake --build $(TEST_DIR) -j $(JOBS)
	cd $(TEST_DIR) && ctest --output-on-failure -j $(JOBS) -LE '$(CHECK_EXCLUDED_LABELS)'

# The page's tests (ctest label web) run against the page built first.
test:
	@tools/ensure-packages.sh $(test_PACKAGES)
	@$(MAKE) --no-print-directory web-only
	cmake -S . -B $(TEST_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DGRAPHROUTE_SANITIZE=ON -DGRAPHROUTE_TESTS=ON \
	  -DGRAPHROUTE_WEB_TESTS=ON -DGRAPHROUTE_WEB_DIR=$(CURDIR)/$(WEB_DIR) $(WERROR)
	cmake --build $(TEST_DIR) -j $(JOBS)
	cd $(TEST_DIR) && ctest --output-on-failure -j $(JOBS)

# make bench writes its page under the build folder and leaves the tree alone;
# make performance-page runs the same benchmarks and puts that one run's page
# into docs/performance.md and its figures into the README's table.
bench:
	@tools/ensure-packages.sh $(bench_PACKAGES)
	@$(MAKE) --no-print-directory web-only
	cmake -S . -B $(BENCH_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DGRAPHROUTE_BENCH=ON $(WERROR)
	cmake --build $(BENCH_DIR) -j $(JOBS) --target bench_all
	tools/performance-table.sh $(BENCH_DIR) $(BENCH_DIR)/performance.md

performance-page: bench
	cp $(BENCH_DIR)/performance.md docs/performance.md
	tools/readme-performance.py $(BENCH_DIR) README.md

fuzz:
	@tools/ensure-packages.sh $(FUZZ_PACKAGES)
	cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DGRAPHROUTE_SANITIZE=ON -DGRAPHROUTE_FUZZ=ON \
	  $(WERROR)
	cmake --build $(FUZZ_DIR) -j $(JOBS)

# The web page's sources need Emscripten's headers: make web compiles them.
NATIVE_SOURCES = $(shell find src -name '*.cpp' -not -path 'src/platform/web/*' -not -name page_main.cpp)

# Prints the findings only: not the configuring, not clang-tidy's own counts of
# what it generated and suppressed, not cppcheck's progress.
lint:
	@tools/ensure-packages.sh $(LINT_PACKAGES)
	@cmake -S . -B $(RELEASE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release $(WERROR) >/dev/null
	@status=0; clang-tidy -p $(RELEASE_DIR) --quiet $(NATIVE_SOURCES) \
	  >$(RELEASE_DIR)/clang-tidy.log 2>&1 || status=$$?; \
	grep -vE '^[0-9]+ (warnings?|errors?)( and [0-9]+ errors?)? generated\.$$|^Suppressed [0-9]+ warnings|^Use -header-filter=' \
	  $(RELEASE_DIR)/clang-tidy.log || true; \
	exit $$status
	@cppcheck --quiet --enable=warning,style,performance,portability --std=c++20 --language=c++ \
	  --inline-suppr --suppress=missingIncludeSystem --suppress=useStlAlgorithm --error-exitcode=1 -I src \
	  -i src/platform/web -i src/command_line/page_main.cpp src

# The test `formatting` (tools/format.sh --check) fails when a file is not as this leaves it.
format:
	@tools/ensure-packages.sh $(FORMAT_PACKAGES)
	tools/format.sh

# The program for a web page, in $(WEB_DIR): index.html, the program's .js and
# .wasm, the terminal library and the font, servable by any static file server.
# Emscripten's optimiser finds its JavaScript modules (acorn) only through NODE_PATH.
# GraphML on the page needs expat, built from Debian's source, fetched once
# into the build folder; without it the page refuses GraphML by name.
web:
	@tools/ensure-packages.sh $(WEB_PACKAGES)
	@$(MAKE) --no-print-directory web-only

web-only:
	cd web && npm ci --no-audit --no-fund --loglevel=error
	@if tools/fetch-expat-source.sh $(WEB_BUILD_DIR)/expat-source; then \
	  expat=$(CURDIR)/$(WEB_BUILD_DIR)/expat-source/expat; \
	else \
	  echo "Debian's expat source could not be fetched: the page is built without GraphML" >&2; expat=; \
	fi; \
	NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B $(WEB_BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release $(WERROR) \
	  -DGRAPHROUTE_EXPAT_SOURCE="$$expat"
	NODE_PATH=/usr/share/nodejs cmake --build $(WEB_BUILD_DIR) -j $(JOBS)
	web/assemble.sh $(WEB_BUILD_DIR) $(WEB_DIR)

web-serve: web
	python3 -m http.server 8000 --bind 127.0.0.1 --directory $(WEB_DIR)

# The README's commands on fresh Debian 13 and 12 roots, as root and as a user
# with sudo (tools/check-fresh.sh; needs root): both releases at once, each
# one's timeline printed when both are done. Not part of make test.
fresh-check:
	@mkdir -p build/fresh
	@status=0; \
	tools/check-fresh.sh trixie >build/fresh/trixie.out 2>&1 & trixie=$$!; \
	tools/check-fresh.sh bookworm >build/fresh/bookworm.out 2>&1 || status=1; \
	wait $$trixie || status=1; \
	cat build/fresh/trixie.out build/fresh/bookworm.out; exit $$status

clean:
	rm -rf build
