# Quick start: `make run` plays the game, `make test` runs every test.
# Both install missing build packages and configure build/ on their own.

JOBS    := $(shell nproc)
GEN     := $(shell command -v ninja >/dev/null 2>&1 && echo "-G Ninja")
WERROR  := $(if $(CI),-DTESSERA_WERROR=ON,)
CMAKE   := cmake $(GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(WERROR)
CTEST   := ctest -j$(JOBS) --output-on-failure

.PHONY: all deps configure build run test test-asan asan-configure bench fuzz soak deb clean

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

asan-configure: deps
	@$(CMAKE) -S . -B build-asan -DTESSERA_SANITIZE=ON -DTESSERA_GUI=OFF >/dev/null

# The engine and the computer again, under AddressSanitizer and UBSan.
test-asan: asan-configure
	cmake --build build-asan -j$(JOBS)
	cd build-asan && $(CTEST)

bench: build
	./build/tessera-bench

# The map-loader fuzzer, then the game-record fuzzer, each for FUZZ_SECONDS;
# finds collect in build-fuzz/.
FUZZ_SECONDS ?= 600
fuzz: deps
	fuzz/run-fuzz.sh $(FUZZ_SECONDS) build-fuzz map
	fuzz/run-fuzz.sh $(FUZZ_SECONDS) build-fuzz record

# A long self-play run over random maps under AddressSanitizer and UBSan.
# 266 games cover every board size from 2 x 2 to 20 x 15 once.
SOAK_GAMES ?= 2660
SOAK_MOVES ?= 400
SOAK_SEED  ?= 1
soak: asan-configure
	cmake --build build-asan --target tessera-soak -j$(JOBS)
	./build-asan/tessera-soak --games $(SOAK_GAMES) --moves $(SOAK_MOVES) --seed $(SOAK_SEED)

# The Debian package: build/tessera_<version>_<arch>.deb.
deb: build
	cd build && cpack -G DEB

clean:
	rm -rf build build-asan build-fuzz
