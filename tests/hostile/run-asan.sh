#!/usr/bin/env bash
# Usage: run-asan.sh BUILD_DIR
# Builds the hostile-folder test with AddressSanitizer and UBSan in BUILD_DIR
# (the game's GUI included) and runs it offscreen; a leak or a memory error fails it.
set -euo pipefail

[ $# -eq 1 ] || { echo "usage: $0 BUILD_DIR" >&2; exit 2; }
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$1

generator=()
command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
mkdir -p "$build"
log="$build/build.log"
{
  cmake "${generator[@]}" -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSERA_SANITIZE=ON \
    -DTESSERA_WERROR="${TESSERA_WERROR:-OFF}" &&
  cmake --build "$build" --target tessera_hostile_tests -j"$(nproc)"
} >"$log" 2>&1 || { tail -n 60 "$log"; echo "hostile: the sanitizer build failed; its log is $log"; exit 1; }
QT_QPA_PLATFORM=offscreen "$build/tests/hostile/tessera_hostile_tests"
