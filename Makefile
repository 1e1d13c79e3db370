# The two commands a newcomer needs: `make run` and `make test`. Both set everything up first.
PRESET ?= release
BUILD_DIR := build/$(PRESET)
JOBS ?= $(shell nproc)
SHOTS ?= $(CURDIR)/build/shots

.PHONY: run test build build-game bootstrap configure bench deb clean web web-serve web-test

# Each target installs only the package groups it needs (scripts/bootstrap.sh): the game's
# alone for `make run`, the test tools for the targets that build everything.
BOOTSTRAP_GROUPS := $(if $(filter fuzz,$(PRESET)),fuzz)
build: BOOTSTRAP_GROUPS += test
deb: BOOTSTRAP_GROUPS += deb
web: BOOTSTRAP_GROUPS += web

bootstrap:
	@bash scripts/bootstrap.sh $(BOOTSTRAP_GROUPS)

configure: bootstrap
	@cmake --preset $(PRESET) -DMOONHOP_WERROR=$(if $(CI),ON,OFF) > /dev/null

# Everything: the game, its tools, the tests and the benchmarks.
build: configure
	@cmake --build --preset $(PRESET) -j $(JOBS)

# The game and what it reads to start, nothing more.
build-game: configure
	@cmake --build --preset $(PRESET) -j $(JOBS) --target playable

run: build-game
	@bash scripts/run.sh $(BUILD_DIR)/bin/moonhop $(SHOTS)

test: build
	@cd $(BUILD_DIR) && ctest -j $(JOBS) --output-on-failure --timeout 600 --no-tests=error

# Every benchmark, then the one table of the figures they recorded.
bench: build
	@rm -f $(BUILD_DIR)/bin/bench_figures.jsonl
	@for b in $(BUILD_DIR)/bin/bench_*; do $$b || exit 1; done
	@$(BUILD_DIR)/bin/bench-table

# moonhop_VERSION_ARCH.deb in build/deb, from the install tree of the package preset (the game
# and its tools, no tests), then linted and validated.
deb: bootstrap
	@cmake --preset package -DMOONHOP_WERROR=$(if $(CI),ON,OFF) > /dev/null
	@cmake --build --preset package -j $(JOBS)
	@rm -f build/deb/moonhop_*.deb
	@cd build/package && cpack -B $(CURDIR)/build/deb > /dev/null
	@bash scripts/check_deb.sh build/deb

# The browser build (libraries built once into a cache outside the tree), served on loopback
# for a person, and tested in headless Chromium.
WEB_PORT ?= 8080
web: build-game
	@bash scripts/web/build.sh $(BUILD_DIR)/bin

web-serve: web
	@node scripts/web/serve.mjs build/web/bin $(WEB_PORT)

web-test: web
	@DESKTOP_BIN=$(BUILD_DIR)/bin bash scripts/web/test.sh build/web/bin

clean:
	@rm -rf build
