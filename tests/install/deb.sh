# `cpack -G DEB` builds a package that holds every installed file in its place under
# /usr, with the programs in /usr/games, whose desktop entry points at them, that
# depends on the Qt 6 libraries, and whose game, unpacked anywhere, starts from /
# and from the home folder with the data beside it.
source "$(dirname "$0")/common.sh"

"$cpack" -G DEB --config "$build_dir/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 ||
  fail "cpack failed: $(cat "$work/cpack.log")"
package=$(find "$work" -maxdepth 1 -name '*.deb')
[ -f "$package" ] || fail "cpack made no .deb: $(cat "$work/cpack.log")"

dpkg-deb --contents "$package" | awk '{print $NF}' >"$work/contents"
expected=(
  "./usr/$package_bin_dir/tessera"
  "./usr/$package_bin_dir/tessera-selfplay"
  "./usr/$package_bin_dir/tessera-server"
  "./usr/$data_dir/Tessera.txt"
  "./usr/$data_dir/Tessera.en.txt"
  "./usr/$data_dir/map/std.map"
  "./usr/$applications_dir/$app_id.desktop"
  "./usr/$metainfo_dir/$app_id.metainfo.xml"
  "./usr/$mime_dir/$app_id.xml"
  "./usr/$man_dir/tessera.6.gz"
  "./usr/$man_dir/tessera-selfplay.6.gz"
  "./usr/$man_dir/tessera-server.6.gz"
  "./usr/$doc_dir/copyright"
  "./usr/$doc_dir/changelog.gz"
)
for size in $icon_sizes; do
  expected+=("./usr/$icon_dir/${size}x$size/apps/$app_id.png")
done
for path in "${expected[@]}"; do
  grep -qxF "$path" "$work/contents" || fail "the package lacks $path"
done
! grep -q "^\./usr/$bin_dir/" "$work/contents" || fail "the package has programs in /usr/$bin_dir"

dpkg-deb -x "$package" "$work/unpacked"
desktop=$work/unpacked/usr/$applications_dir/$app_id.desktop
[ "$(desktop_value "$desktop" Path)" = "/usr/$data_dir" ] || fail "packaged Path= is not /usr/$data_dir"
[ "$(desktop_value "$desktop" Exec)" = "/usr/$package_bin_dir/tessera %u" ] ||
  fail "packaged Exec= is not /usr/$package_bin_dir/tessera %u"

depends=$(dpkg-deb --field "$package" Depends)
for library in libqt6core6 libqt6widgets6 qt6-translations-l10n; do
  grep -q "\b$library\b" <<<"$depends" || fail "the package does not depend on $library: $depends"
done

start_display
for folder in "$player_home" /; do
  start_game "$folder" "$work/unpacked/usr/$package_bin_dir/tessera"
  wait_for_window "$main_title"
  [ "$(game_folder)" = "$work/unpacked/usr/$data_dir" ] ||
    fail "started in $folder, the unpacked game plays in $(game_folder)"
  end_game
done
echo "$(basename "$package") is complete and its game starts anywhere; Depends: $depends"
