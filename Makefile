# SPDX-License-Identifier: GPL-2.0-or-later
# The two set-up commands: `make run` and `make test`. Both install what they need first.
BUILD     ?= build
TYPE      ?= RelWithDebInfo
WERROR    ?= $(if $(CI),ON,OFF)
DEMO_SOCK ?= $(or $(XDG_RUNTIME_DIR),/tmp)/orbax-mouse-sim.sock
PREFIX    ?= /usr/local
FUZZ_SECONDS ?= 60

CMAKE_FLAGS = -G Ninja -DCMAKE_BUILD_TYPE=$(TYPE) -DORBAX_WERROR=$(WERROR)

.PHONY: deps deps-test configure configure-tests build build-tests run demo test bench sanitize tsan fuzz \
        skin clean install package

# What building and running needs; the test tools come with `make test`.
deps:
	@bash scripts/install-deps.sh run

deps-test:
	@bash scripts/install-deps.sh test

# A fresh tree is configured for running only (no test frameworks to install or build);
# `make test` turns the tests on in the same tree.
$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS) -DORBAX_BUILD_TESTS=OFF

configure: deps $(BUILD)/build.ninja

configure-tests: deps-test
	@grep -qs '^ORBAX_BUILD_TESTS:BOOL=ON' $(BUILD)/CMakeCache.txt || \
	  cmake -S . -B $(BUILD) $(CMAKE_FLAGS) -DORBAX_BUILD_TESTS=ON

build: configure
	@bash scripts/refresh-moc.sh $(BUILD)
	cmake --build $(BUILD)

build-tests: configure-tests
	@bash scripts/refresh-moc.sh $(BUILD)
	cmake --build $(BUILD)

run: build
	$(BUILD)/orbax

demo: build
	@echo "Simulated mouse socket: $(DEMO_SOCK)  (talk to it with $(BUILD)/orbax-mouse-sim $(DEMO_SOCK))"
	$(BUILD)/orbax --simulate-mouse=$(DEMO_SOCK)

test: build-tests
	ctest --test-dir $(BUILD) --output-on-failure -j2
	@bash scripts/check-windows.sh

# DESTDIR=... stages the files instead.
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

# A Debian package in $(BUILD): orbax_<version>_<arch>.deb and its debug symbols,
# orbax-dbgsym_<version>_<arch>.ddeb. Built in a tree of its own under $(BUILD)/package:
# the program alone, with the flags dpkg-buildflags gives (hardening included).
PACKAGE_BUILD = $(BUILD)/package
package:
	@bash scripts/install-deps.sh package
	DEB_BUILD_MAINT_OPTIONS=hardening=+all; export DEB_BUILD_MAINT_OPTIONS; \
	cmake -S . -B $(PACKAGE_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=None -DORBAX_BUILD_TESTS=OFF \
	  -DCMAKE_CXX_FLAGS="$$(dpkg-buildflags --get CXXFLAGS) $$(dpkg-buildflags --get CPPFLAGS)" \
	  -DCMAKE_EXE_LINKER_FLAGS="$$(dpkg-buildflags --get LDFLAGS)"
	@bash scripts/refresh-moc.sh $(PACKAGE_BUILD)
	cmake --build $(PACKAGE_BUILD)
	rm -f $(BUILD)/orbax_*.deb $(BUILD)/orbax-dbgsym_*.ddeb
	cd $(PACKAGE_BUILD) && cpack -G DEB
	mv $(PACKAGE_BUILD)/orbax_*.deb $(PACKAGE_BUILD)/orbax-dbgsym_*.ddeb $(BUILD)/
	@bash scripts/repack-dbgsym.sh $(BUILD)/orbax-dbgsym_*.ddeb

bench: build-tests
	@bash scripts/run-bench.sh $(BUILD)

sanitize: deps-test
	cmake -S . -B $(BUILD)-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DORBAX_SANITIZE=ON
	@bash scripts/refresh-moc.sh $(BUILD)-asan
	cmake --build $(BUILD)-asan
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp ctest --test-dir $(BUILD)-asan --output-on-failure -j2

# Qt starts a child with a vfork-like clone that shares the parent's memory, and
# ThreadSanitizer's bookkeeping for the child then marks the parent itself as forked, which
# would refuse it any new thread: die_after_fork=0 lets a test start one after a child.
tsan: deps-test
	cmake -S . -B $(BUILD)-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DORBAX_TSAN=ON
	@bash scripts/refresh-moc.sh $(BUILD)-tsan
	cmake --build $(BUILD)-tsan
	TSAN_OPTIONS="suppressions=$(CURDIR)/tests/tsan.supp die_after_fork=0" \
	  ctest --test-dir $(BUILD)-tsan --output-on-failure -j2

# Each libFuzzer target of tests/fuzz for FUZZ_SECONDS; fails on a finding.
fuzz:
	@bash scripts/install-deps.sh fuzz
	cmake -S . -B $(BUILD)-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DORBAX_FUZZ=ON
	cmake --build $(BUILD)-fuzz --target orbax_fuzz
	@bash scripts/run-fuzz.sh $(BUILD)-fuzz $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD) $(BUILD)-asan $(BUILD)-tsan $(BUILD)-fuzz
