# make run   installs what is missing, builds, starts the window
# make test  installs what is missing, builds, runs every test through CTest
# make asan-test  the whole test suite under AddressSanitizer and UBSan
# make fuzz  builds the fuzz targets and runs each for FUZZ_SECONDS (default 40)
# make windows       cross-builds the Windows program into build-windows
# make windows-test  that build's tests, run under Wine
# make windows-package  the Windows zip and installer, tried out under Wine
# make web       builds the web page, build-web/index.html (one self-contained file)
# make web-test  the web build's tests under node, and the page's in Chromium,
#                Firefox ESR and WebKitGTK
# make web-bench the page's weight (with its help page), its first paint against a
#                bare page's, decided on enough pairs, and its time to ready
# make vscode-extension  the VS Code extension's .vsix (editors/vscode)
# make pictures  the pictures of the README and the user guide (docs/*.png), from the current builds
.PHONY: all deps build run test bench package asan-test fuzz clean web-deps web web-test web-bench
.PHONY: vscode-extension pictures
.PHONY: windows-deps windows windows-test windows-package

JOBS ?= $(shell nproc)
# Warnings are errors under CI. Said on every configure, so that a build folder
# once configured under CI does not keep the setting for a later local build.
CMAKE_FLAGS := -DALERTSMITH_WERROR=$(if $(CI),ON,OFF)

all: build

deps:
	@tools/install-deps.sh

build: deps
	cmake --preset dev $(CMAKE_FLAGS) >/dev/null
	cmake --build --preset dev -j $(JOBS)

run: build
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  echo "make run: no display (DISPLAY is not set); start it from a desktop session." >&2; exit 1; fi
	./build/alertsmith

test: build
	@rm -f build/wine-start-retries.log
	ctest --preset dev -j $(JOBS)
	@tools/wine-retries.sh build
	$(MAKE) --no-print-directory web-test JOBS=$(JOBS)

bench: deps
	cmake --preset release $(CMAKE_FLAGS) >/dev/null
	cmake --build --preset release -j $(JOBS) --target benchmarks
	tools/run-benchmarks.sh build-release
	tools/bench-startup.sh build-release
	tools/bench-cli.sh build-release

# The VS Code extension: build/alertsmith-<version>.vsix (editors/vscode)
vscode-extension: deps
	tools/package-vscode.sh build

# The Debian package, built from the release build: build-release/alertsmith_*.deb
package: deps
	cmake --preset release $(CMAKE_FLAGS) >/dev/null
	cmake --build --preset release -j $(JOBS)
	cd build-release && cpack -G DEB
	@ls build-release/alertsmith_*.deb

asan-test: deps
	cmake --preset asan $(CMAKE_FLAGS) >/dev/null
	cmake --build --preset asan -j $(JOBS)
	@rm -f build-asan/wine-start-retries.log
	ctest --preset asan -j $(JOBS)
	@tools/wine-retries.sh build-asan

FUZZ_SECONDS ?= 40
fuzz: deps
	cmake --preset fuzz >/dev/null
	cmake --build --preset fuzz -j $(JOBS)
	tools/run-fuzzers.sh build-fuzz $(FUZZ_SECONDS)

# The Windows build: MinGW-w64 for 64-bit Windows, its tests under Wine in a
# prefix of the build folder's own.
windows-deps:
	@tools/install-deps.sh --windows

windows: windows-deps
	cmake --preset windows $(CMAKE_FLAGS) >/dev/null
	cmake --build --preset windows -j $(JOBS)

windows-test: windows
	tools/windows-test.sh build-windows $(JOBS)

windows-package: windows
	cmake --build --preset windows --target windows_package
	tools/check-windows-package.sh build-windows

# The web page, built with Debian's emscripten. emcc's own tools need node's
# modules where Debian puts them, whatever node is on the PATH.
web-deps:
	@tools/install-deps.sh --web

web: export NODE_PATH := /usr/share/nodejs
web: web-deps
	cmake --preset web $(CMAKE_FLAGS) >/dev/null
	cmake --build --preset web -j $(JOBS)

# The page's weight and first paint against a bare page (bench/web).
web-bench: export NODE_PATH := /usr/share/nodejs
web-bench: web
	tools/web-test-setup.sh build-web/web-tests
	NODE_PATH=build-web/web-tests/node_modules node bench/web/first_paint.js build-web

web-test: export NODE_PATH := /usr/share/nodejs
web-test: web
	ctest --preset web -j $(JOBS)

# The pictures of the README and the user guide, taken from the current builds
# so that they never show an old window: the desktop's on a private Xvfb, the
# web page's in headless Chromium.
pictures: build web
	tools/screenshot.sh build docs
	tools/web-test-setup.sh build-web/web-tests
	NODE_PATH=build-web/web-tests/node_modules node tools/web-screenshots.js build-web docs

clean:
	rm -rf build build-release build-asan build-fuzz build-windows build-web
