# Quick start: `make run` plays the game, `make test` runs every test.
# Both install missing build packages and configure build/ on their own.

JOBS    := $(shell nproc)
GEN     := $(shell command -v ninja >/dev/null 2>&1 && echo "-G Ninja")
WERROR  := $(if $(CI),-DTESSERA_WERROR=ON,)
CMAKE   := cmake $(GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(WERROR)
CTEST   := ctest -j$(JOBS) --output-on-failure

.PHONY: all deps configure build run test test-asan bench deb clean

all: build

deps:
	@scripts/install-deps

configure: deps
	@$(CMAKE) -S . -B build >/dev/null

build: configure
	cmake --build build -j$(JOBS)

run: build
	./build/tessera

test: build
	cd build && $(CTEST)
	$(MAKE) test-asan

# The engine and the computer again, under AddressSanitizer and UBSan.
test-asan: deps
	@$(CMAKE) -S . -B build-asan -DTESSERA_SANITIZE=ON -DTESSERA_GUI=OFF >/dev/null
	cmake --build build-asan -j$(JOBS)
	cd build-asan && $(CTEST)

bench: build
	./build/tessera-bench

# The Debian package: build/tessera_<version>_<arch>.deb.
deb: build
	cd build && cpack -G DEB

clean:
	rm -rf build build-asan
