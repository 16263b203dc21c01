# The installed desktop entry and AppStream metainfo pass the freedesktop validators,
# warnings and hints counted as failures, and the screenshot the metainfo names is
# as large as it says and wide enough for a software centre.
source "$(dirname "$0")/common.sh"
install_game

desktop-file-validate "$desktop_file" >"$work/desktop.log" 2>&1 ||
  fail "desktop-file-validate: $(cat "$work/desktop.log")"
# desktop-file-validate exits 0 on warnings and hints; they count here too.
[ ! -s "$work/desktop.log" ] || fail "desktop-file-validate: $(cat "$work/desktop.log")"

appstreamcli validate --no-net --strict "$metainfo_file" ||
  fail "appstreamcli rejects the metainfo"
# The whole tree: the metainfo's launchable names the installed desktop entry.
appstreamcli validate-tree --no-net --strict "$prefix" ||
  fail "appstreamcli rejects the installed tree"
shot=$source_dir/packaging/screenshots/$(sed -n 's|.*<image[^>]*>.*/\([^/<]*\)</image>.*|\1|p' "$metainfo_file")
read -r width height < <(file -b "$shot" | sed -n 's/^PNG image data, \([0-9]*\) x \([0-9]*\),.*/\1 \2/p') ||
  fail "the screenshot $shot is no PNG picture"
[ "$width" -ge 620 ] || fail "the screenshot is $width pixels wide; software centres want 620 or more"
grep -q "width=\"$width\" height=\"$height\"" "$metainfo_file" ||
  fail "the metainfo does not give the screenshot's size, $width x $height"
echo "desktop entry and metainfo are valid; the screenshot is $width x $height"
