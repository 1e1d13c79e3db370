# The two commands a newcomer needs: `make run` and `make test`. Both set everything up first.
PRESET ?= release
BUILD_DIR := build/$(PRESET)
JOBS ?= $(shell nproc)
SHOTS ?= $(CURDIR)/build/shots

.PHONY: run test build bootstrap configure bench clean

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

clean:
	@rm -rf build
