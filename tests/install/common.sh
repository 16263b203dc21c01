# Sourced by the install tests. $1: the layout file written by CMake, $2: the skip code.
set -euo pipefail
# shellcheck source=/dev/null
source "$1"
skip_code=$2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
desktop_file=$prefix/$applications_dir/$app_id.desktop
metainfo_file=$prefix/$metainfo_dir/$app_id.metainfo.xml

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Installs the build tree into $prefix, as a user would with `cmake --install`.
install_game() {
  "$cmake" --install "$build_dir" --prefix "$prefix" >"$work/install.log" 2>&1 ||
    fail "cmake --install failed: $(cat "$work/install.log")"
}

# The value of KEY in a desktop entry FILE (untranslated key only).
desktop_value() {
  sed -n "s/^$2=//p" "$1"
}
