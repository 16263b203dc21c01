# The installed desktop entry and AppStream metainfo pass the freedesktop validators,
# warnings and hints counted as failures.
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
echo "desktop entry and metainfo are valid"
