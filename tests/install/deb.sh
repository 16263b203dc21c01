# `cpack -G DEB` builds a package that holds every installed file in its place under
# /usr, whose desktop entry points at /usr, and that depends on the Qt 6 libraries.
source "$(dirname "$0")/common.sh"

"$cpack" -G DEB --config "$build_dir/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 ||
  fail "cpack failed: $(cat "$work/cpack.log")"
package=$(find "$work" -maxdepth 1 -name '*.deb')
[ -f "$package" ] || fail "cpack made no .deb: $(cat "$work/cpack.log")"

dpkg-deb --contents "$package" | awk '{print $NF}' >"$work/contents"
expected=(
  "./usr/$bin_dir/tessera"
  "./usr/$bin_dir/tessera-selfplay"
  "./usr/$data_dir/Tessera.txt"
  "./usr/$data_dir/map/std.map"
  "./usr/$applications_dir/$app_id.desktop"
  "./usr/$metainfo_dir/$app_id.metainfo.xml"
)
for size in $icon_sizes; do
  expected+=("./usr/$icon_dir/${size}x$size/apps/$app_id.png")
done
for path in "${expected[@]}"; do
  grep -qxF "$path" "$work/contents" || fail "the package lacks $path"
done

dpkg-deb -x "$package" "$work/unpacked"
desktop=$work/unpacked/usr/$applications_dir/$app_id.desktop
[ "$(desktop_value "$desktop" Path)" = "/usr/$data_dir" ] || fail "packaged Path= is not /usr/$data_dir"
[ "$(desktop_value "$desktop" Exec)" = "/usr/$bin_dir/tessera" ] || fail "packaged Exec= is not /usr/$bin_dir/tessera"

depends=$(dpkg-deb --field "$package" Depends)
for library in libqt6core6 libqt6widgets6; do
  grep -q "\b$library\b" <<<"$depends" || fail "the package does not depend on $library: $depends"
done
echo "$(basename "$package") is complete; Depends: $depends"
