#!/usr/bin/env bash
# Usage: run-fuzz.sh SECONDS BUILD_DIR [map|record|invite]
# Builds the map-loader fuzzer (or the game-record reader's, or the invite
# reader's) with clang in BUILD_DIR and runs it for SECONDS, starting from the
# committed seeds and the shipped maps. New inputs collect in BUILD_DIR/corpus
# (BUILD_DIR/record-corpus, BUILD_DIR/invite-corpus), crashing ones in
# BUILD_DIR/artifacts.
# Exits 77 (skipped) when clang with libFuzzer is not installed.
set -euo pipefail

[ $# -eq 2 ] || [ $# -eq 3 ] || { echo "usage: $0 SECONDS BUILD_DIR [map|record|invite]" >&2; exit 2; }
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=$1
build=$2
fuzzer=${3:-map}
case $fuzzer in
  map) corpus=corpus; seeds=("$root/fuzz/corpus"); max_len=8192; what="the map loader" ;;
  record) corpus=record-corpus; seeds=("$root/fuzz/record-corpus"); max_len=16384; what="the game-record reader" ;;
  invite) corpus=invite-corpus; seeds=("$root/fuzz/invite-corpus"); max_len=2048; what="the invite reader" ;;
  *) echo "usage: $0 SECONDS BUILD_DIR [map|record|invite]" >&2; exit 2 ;;
esac

probe=$(mktemp -d)
trap 'rm -rf "$probe"' EXIT
echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' >"$probe/probe.cpp"
if ! command -v clang++ >/dev/null 2>&1 ||
   ! clang++ -fsanitize=fuzzer,address,undefined "$probe/probe.cpp" -o "$probe/probe" >/dev/null 2>&1; then
  echo "fuzz: skipped: clang with libFuzzer is not installed (scripts/install-deps installs clang and libclang-rt-14-dev)"
  exit 77
fi

generator=()
command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
mkdir -p "$build"
build_log="$build/build.log"
{
  cmake "${generator[@]}" -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DTESSERA_WERROR="${TESSERA_WERROR:-OFF}" \
    -DTESSERA_GUI=OFF -DTESSERA_FUZZ=ON &&
  cmake --build "$build" --target "tessera-fuzz-$fuzzer" -j"$(nproc)"
} >"$build_log" 2>&1 || { tail -n 60 "$build_log"; echo "fuzz: the clang build failed; its log is $build_log"; exit 1; }

mkdir -p "$build/$corpus" "$build/artifacts"
compgen -G "$root/map/*.map" >/dev/null && seeds+=("$root/map")
# Freed memory waits in a smaller quarantine than the default 256 MB before it
# is used again: still thousands of inputs long, and a tenth faster.
export ASAN_OPTIONS="quarantine_size_mb=32${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
echo "fuzz: ${seconds} s on $what"
log="$build/fuzz-$fuzzer.log"
status=0
"$build/tessera-fuzz-$fuzzer" "$build/$corpus" "${seeds[@]}" \
  -dict="$root/fuzz/$fuzzer.dict" -max_len="$max_len" -timeout=20 -rss_limit_mb=2048 -error_exitcode=1 \
  -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$build/artifacts/$fuzzer-" >"$log" 2>&1 || status=$?
if [ "$status" -eq 0 ]; then
  grep -a -E '^(#[0-9]+[[:space:]]+(INITED|DONE)|Done|stat::number_of_executed_units|stat::peak_rss_mb)' "$log" || true
else
  # The failing input and the sanitizer's report.
  grep -a -v -E '^#[0-9]+[[:space:]]+(NEW|REDUCE|pulse)' "$log" | tail -n 80
  echo "fuzz: failed (exit $status); the input is in $build/artifacts/, replay it with $build/tessera-fuzz-$fuzzer FILE"
fi
exit "$status"
