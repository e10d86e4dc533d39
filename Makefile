# The two commands a new user needs:
#   make run   installs what the game needs, builds the game alone, and starts it
#   make test  installs what the tests need too, builds everything and runs every test (release
#              build, then the sanitizer build)

SHELL := /bin/bash
.DEFAULT_GOAL := run

# Debian packages the build and the tests need, listed once for this file and CI.
PACKAGES := $(shell sed -e 's/\#.*//' tools/debian-packages.txt)
TEST_PACKAGES := $(shell sed -e 's/\#.*//' tools/debian-test-packages.txt)

WERROR := $(if $(CI),ON,OFF)
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

PREFIX ?= /usr/local

.PHONY: run test deps harness-deps test-deps install-missing build-game build build-asan test-release test-asan install package bench fuzz format clean web serve-web web-for-tests page-if-possible

deps:
	@$(MAKE) --no-print-directory install-missing WANTED="$(PACKAGES)"

# The benchmarks and fuzz targets stand on the tests' harness, which needs GoogleTest.
harness-deps:
	@$(MAKE) --no-print-directory install-missing WANTED="$(PACKAGES) libgtest-dev"

test-deps:
	@$(MAKE) --no-print-directory install-missing WANTED="$(PACKAGES) $(TEST_PACKAGES)"
	@# playwright-core for the page's browser test; it drives Debian's chromium, downloads none.
	cd tests/web && npm ci --no-audit --no-fund

# The machine's own Node.js (NodeSource's, with its npm) counts as nodejs and npm: Debian's npm
# conflicts with it.
install-missing:
	@missing=""; \
	for p in $(WANTED); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "ok installed" || \
	    { [ "$$p" = nodejs -o "$$p" = npm ] && command -v npm >/dev/null; } || \
	    missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" = 0 ]; then \
	    echo "Installing:$$missing"; \
	    apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y $$missing || exit 1; \
	  else \
	    echo "TORVAK needs these Debian packages:$$missing"; \
	    echo "Install them with:  sudo apt-get update && sudo apt-get install -y$$missing"; \
	    exit 1; \
	  fi; \
	fi

# Only what make run starts: the program (the launcher is written when configuring).
build-game: deps
	cmake --preset release -DTORVAK_WERROR=$(WERROR) >/dev/null
	cmake --build --preset game -j $(JOBS)

build: deps
	cmake --preset release -DTORVAK_WERROR=$(WERROR) >/dev/null
	cmake --build --preset release -j $(JOBS)

build-asan: deps
	cmake --preset asan -DTORVAK_WERROR=$(WERROR) >/dev/null
	cmake --build --preset asan -j $(JOBS)

# The launcher the package installs, from the build tree: it starts the game in the player's
# data folder, where the scores live.
run: build-game
	@build/packaging/torvak $(ARGS)

# The launcher in $(PREFIX)/games, the program in $(PREFIX)/lib/games/torvak, the manual page,
# menu entry, icons and metainfo under $(PREFIX)/share; DESTDIR stages them elsewhere. The
# program is installed without its debugging information, as in the package.
install: build page-if-possible
	DESTDIR="$(DESTDIR)" cmake --install build --prefix "$(PREFIX)" --strip

# build/torvak_<version>_<arch>.deb, installing to /usr.
package: build page-if-possible
	cd build && cpack -G DEB

test-release: test-deps build web-for-tests
	ctest --preset release -j $(JOBS)

test-asan: test-deps build-asan
	ctest --preset asan -j $(JOBS) -LE "e2e|web"

test: test-release test-asan

# The browser page in build-web/ (Debian's emscripten, no ports, nothing fetched), and a local
# server for it. Neither is part of make run.
web:
	@command -v emcc >/dev/null || { echo "make web needs Debian's emscripten: sudo apt-get install emscripten"; exit 1; }
	cmake --preset web -DTORVAK_WERROR=$(WERROR) >/dev/null
	cmake --build --preset web -j $(JOBS)

serve-web: web
	node tests/web/serve.mjs build-web 8000

# An installed host serves the page to browsers when it was built; without emscripten it is left
# out, and said so.
page-if-possible:
	@if command -v emcc >/dev/null; then $(MAKE) --no-print-directory web; \
	else echo "emscripten is missing: the game's page is left out, so browsers cannot join an installed host"; fi

# The page's browser test needs the page; without emscripten it says so and skips.
web-for-tests:
	@if command -v emcc >/dev/null; then $(MAKE) --no-print-directory web; \
	else echo "emscripten is missing: the page's browser test will be skipped"; fi

bench: harness-deps build
	@for b in build/bench/*; do [ -x "$$b" ] && echo "== $$b" && "$$b"; done; true

fuzz: harness-deps
	@$(MAKE) --no-print-directory install-missing WANTED=clang
	cmake --preset fuzz >/dev/null
	cmake --build --preset fuzz -j $(JOBS)

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf build build-debug build-asan build-fuzz build-web
