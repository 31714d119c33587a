# The two set-up commands: `make run` and `make test`. Both install what they need first.
BUILD     ?= build
TYPE      ?= RelWithDebInfo
WERROR    ?= $(if $(CI),ON,OFF)
DEMO_SOCK ?= $(or $(XDG_RUNTIME_DIR),/tmp)/orbax-mouse-sim.sock
PREFIX    ?= /usr/local
FUZZ_SECONDS ?= 60

.PHONY: deps configure build run demo test bench sanitize tsan fuzz skin clean install package

deps:
	@bash scripts/install-deps.sh

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(TYPE) -DORBAX_WERROR=$(WERROR)

configure: deps $(BUILD)/build.ninja

build: configure
	@bash scripts/refresh-moc.sh $(BUILD)
	cmake --build $(BUILD)

run: build
	$(BUILD)/orbax

demo: build
	@echo "Simulated mouse socket: $(DEMO_SOCK)  (talk to it with $(BUILD)/orbax-mouse-sim $(DEMO_SOCK))"
	$(BUILD)/orbax --simulate-mouse=$(DEMO_SOCK)

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j2
	@bash scripts/check-windows.sh

# DESTDIR=... stages the files instead.
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

# A Debian package in $(BUILD): orbax_<version>_<arch>.deb.
package: build
	cd $(BUILD) && cpack -G DEB

bench: build
	@bash scripts/run-bench.sh $(BUILD)

sanitize: deps
	cmake -S . -B $(BUILD)-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DORBAX_SANITIZE=ON
	@bash scripts/refresh-moc.sh $(BUILD)-asan
	cmake --build $(BUILD)-asan
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp ctest --test-dir $(BUILD)-asan --output-on-failure -j2

tsan: deps
	cmake -S . -B $(BUILD)-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DORBAX_TSAN=ON
	@bash scripts/refresh-moc.sh $(BUILD)-tsan
	cmake --build $(BUILD)-tsan
	TSAN_OPTIONS=suppressions=$(CURDIR)/tests/tsan.supp ctest --test-dir $(BUILD)-tsan --output-on-failure -j2

# Each libFuzzer target of tests/fuzz for FUZZ_SECONDS; fails on a finding.
fuzz: deps
	cmake -S . -B $(BUILD)-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DORBAX_FUZZ=ON
	cmake --build $(BUILD)-fuzz --target orbax_fuzz
	@bash scripts/run-fuzz.sh $(BUILD)-fuzz $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD) $(BUILD)-asan $(BUILD)-tsan $(BUILD)-fuzz
