# An install into a temporary prefix holds every file in its place, the programs in
# bin/, and the desktop entry, icons and metainfo agree on the application id and on
# the install's paths.
source "$(dirname "$0")/common.sh"
install_game

for program in tessera tessera-selfplay tessera-server; do
  [ -x "$prefix/$bin_dir/$program" ] || fail "$bin_dir/$program is not installed"
done

data=$prefix/$data_dir
for rules in Tessera.txt Tessera.en.txt; do
  cmp -s "$source_dir/$rules" "$data/$rules" || fail "$data_dir/$rules differs"
done
[ -f "$data/map/std.map" ] || fail "the default map $data_dir/map/std.map is missing"
for map in "$source_dir"/map/*.map; do
  cmp -s "$map" "$data/map/$(basename "$map")" || fail "$data_dir/map/$(basename "$map") differs"
done

for page in tessera tessera-selfplay tessera-server; do
  gzip -t "$prefix/$man_dir/$page.6.gz" 2>/dev/null || fail "no manual page $man_dir/$page.6.gz"
done
[ -f "$prefix/$doc_dir/copyright" ] || fail "no copyright file in $doc_dir"
gzip -t "$prefix/$doc_dir/changelog.gz" 2>/dev/null || fail "no changelog.gz in $doc_dir"

[ -f "$desktop_file" ] || fail "no desktop entry $applications_dir/$app_id.desktop"
for expected in "Exec=$prefix/$bin_dir/tessera %u" "Path=$data" "Icon=$app_id"; do
  key=${expected%%=*}
  actual="$key=$(desktop_value "$desktop_file" "$key")"
  [ "$actual" = "$expected" ] || fail "desktop entry has '$actual', wants '$expected'"
done

for size in $icon_sizes; do
  icon=$prefix/$icon_dir/${size}x$size/apps/$app_id.png
  [ -f "$icon" ] || fail "icon $icon_dir/${size}x$size/apps/$app_id.png is missing"
  file -b "$icon" | grep -q "^PNG image data, $size x $size," ||
    fail "icon for ${size}x$size is $(file -b "$icon")"
done
if [ -f "$source_dir/resources/icons/tessera.svg" ]; then
  cmp -s "$source_dir/resources/icons/tessera.svg" "$prefix/$icon_dir/scalable/apps/$app_id.svg" ||
    fail "the scalable icon is not installed"
fi

[ -f "$metainfo_file" ] || fail "no metainfo $metainfo_dir/$app_id.metainfo.xml"
grep -q "<id>$app_id</id>" "$metainfo_file" || fail "metainfo has another id"
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo_file" ||
  fail "metainfo does not launch $app_id.desktop"
echo "install layout complete under $prefix"
