# The two commands a newcomer needs: `make run` and `make test`. Both set everything up first.
PRESET ?= release
BUILD_DIR := build/$(PRESET)
JOBS ?= $(shell nproc)
SHOTS ?= $(CURDIR)/build/shots

.PHONY: run test build bootstrap configure bench clean web web-serve web-test

bootstrap:
	@bash scripts/bootstrap.sh

configure: bootstrap
	@cmake --preset $(PRESET) -DMOONHOP_WERROR=$(if $(CI),ON,OFF) > /dev/null

build: configure
	@cmake --build --preset $(PRESET) -j $(JOBS)

run: build
	@bash scripts/run.sh $(BUILD_DIR)/bin/moonhop $(SHOTS)

test: build
	@cd $(BUILD_DIR) && ctest -j $(JOBS) --output-on-failure --timeout 600

bench: build
	@for b in $(BUILD_DIR)/bin/bench_*; do $$b; done

# The browser build (libraries built once into a cache outside the tree), served on loopback
# for a person, and tested in headless Chromium.
WEB_PORT ?= 8080
web: build
	@bash scripts/web/build.sh $(BUILD_DIR)/bin

web-serve: web
	@node scripts/web/serve.mjs build/web/bin $(WEB_PORT)

web-test: web
	@DESKTOP_BIN=$(BUILD_DIR)/bin bash scripts/web/test.sh build/web/bin

clean:
	@rm -rf build
