# make run   installs what is missing, builds the release game and starts it
# make test  installs what is missing, builds and runs the whole test suite
# make sounds regenerates every OGG in assets/sounds/ from its source
# make lint   clang-tidy and clang-format's check on the changed C++ files (scripts/lint)
# make web    builds the game for browsers into build/web/ (index.html, .js, .wasm, .data)
# make web-run serves build/web/ on a loopback port and prints the address
# make web-test runs the browser test (headless Chromium) against build/web/
# make install builds the release game and installs it under PREFIX (default /usr/local), inside DESTDIR if set
.PHONY: run test test-asan test-browser test-fuzz build debug bench sounds install clean lint web web-run web-test

JOBS ?= $(shell nproc)
PREFIX ?= /usr/local

# The sanitizer run reports every leak but those of the object pools (tests/lsan.supp, named by the
# asan test preset). Mesa's EGL and GL driver libraries are preloaded so that they stay mapped when
# SDL unloads them at context teardown: the driver memory they still hold would otherwise show up as
# leaks without a stack. The shell looks them up when the line runs, after install-deps has put them
# there (make expands a whole recipe before its first line).
MESA_PRELOAD = $$(ls /usr/lib/*/libEGL_mesa.so.0 /usr/lib/*/dri/swrast_dri.so 2>/dev/null | tr '\n' ' ')

run:
	scripts/install-deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS) --target pinata-pummel
	./build/release/pinata-pummel $(ARGS)

build:
	scripts/install-deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)

# The browser test packs the pictures, fonts and sounds the debug build bakes anyway and takes its menu for the
# desktop's colours. The sanitizer tests keep two cores busy for minutes: the web build, the browser test and the
# fuzz targets run beside them.
test:
	scripts/install-deps web
	cmake --preset debug >/dev/null
	cmake --build --preset debug -j $(JOBS)
	SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ctest --preset debug
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)
	$(MAKE) --no-print-directory -j3 -Otarget test-asan test-browser test-fuzz

# Steps of `make test`, after its debug and sanitizer builds.
test-asan:
	SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ASAN_OPTIONS=verify_asan_link_order=0 \
	  LD_PRELOAD="$(MESA_PRELOAD)" ctest --preset asan

test-browser:
	$(call web_build,$(CURDIR)/build/debug)
	PP_NATIVE_BUILD=$(CURDIR)/build/debug tests/web/run

test-fuzz:
	scripts/fuzz-smoke

bench:
	scripts/install-deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)
	@for b in build/release/bench/*Bench; do [ -x "$$b" ] && "$$b"; done; true

sounds:
	scripts/make-sounds

lint:
	scripts/lint

# The web build packs the pictures, fonts and sounds a native build (its folder the argument) bakes.
web_build = NODE_PATH=/usr/share/nodejs cmake --preset web -DPP_NATIVE_BUILD=$(1) >/dev/null && \
	NODE_PATH=/usr/share/nodejs cmake --build --preset web -j $(JOBS)

web:
	scripts/install-deps web
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS) --target pictures fonts sounds
	$(call web_build,$(CURDIR)/build/release)

WEB_PORT ?= 8820
web-run: web
	@echo "Piñata Pummel: http://127.0.0.1:$(WEB_PORT)/"
	python3 -m http.server $(WEB_PORT) --bind 127.0.0.1 --directory build/web

# The desktop build's menu is the reference for the browser's colours.
web-test: web
	cmake --build --preset release -j $(JOBS) --target pinata-pummel
	PP_NATIVE_BUILD=$(CURDIR)/build/release tests/web/run

install:
	scripts/install-deps
	cmake --preset release -DCMAKE_INSTALL_PREFIX=$(PREFIX) >/dev/null
	cmake --build --preset release -j $(JOBS) --target pinata-pummel
	DESTDIR="$(DESTDIR)" cmake --install build/release --prefix "$(PREFIX)"

clean:
	rm -rf build
