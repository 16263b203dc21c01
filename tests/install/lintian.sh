# Debian's package checker finds no error and no warning in the package.
source "$(dirname "$0")/common.sh"
command -v lintian >/dev/null ||
  { echo "SKIP: lintian is missing; scripts/install-deps installs it"; exit "$skip_code"; }

"$cpack" -G DEB --config "$build_dir/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 ||
  fail "cpack failed: $(cat "$work/cpack.log")"
package=$(find "$work" -maxdepth 1 -name '*.deb')
# As root, as CI runs, lintian wants to be told that this is meant.
lintian --allow-root --info --fail-on error,warning "$package" >"$work/lintian.log" 2>&1 ||
  fail "lintian: $(cat "$work/lintian.log")"
echo "lintian accepts $(basename "$package")"
sed 's/^/  /' "$work/lintian.log"
