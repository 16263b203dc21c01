# Building only the game (BUILD_TESTING=OFF) asks for neither GoogleTest nor Google
# Benchmark: the configuration passes with both packages hidden from CMake.
source "$(dirname "$0")/common.sh"

"$cmake" -S "$source_dir" -B "$work/game-only" -DBUILD_TESTING=OFF \
  -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON \
  >"$work/configure.log" 2>&1 || fail "configuring the game alone failed: $(cat "$work/configure.log")"
echo "the game configures without GoogleTest and Google Benchmark"
