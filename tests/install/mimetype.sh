# The installed type of the game records passes the shared MIME database's own
# check, names *.tessera and the records' first line, and the desktop entry
# offers the game for it and for tessera:// invitation links, which a desktop
# then hands to the game as they are.
source "$(dirname "$0")/common.sh"
install_game

package=$prefix/$mime_dir/$app_id.xml
[ -f "$package" ] || fail "no MIME package $mime_dir/$app_id.xml"
command -v update-mime-database >/dev/null || { echo "no update-mime-database"; exit "$skip_code"; }
database=$work/mime
mkdir -p "$database/packages"
cp "$package" "$database/packages/"
update-mime-database -V "$database" >"$work/mime.log" 2>&1 || fail "update-mime-database: $(cat "$work/mime.log")"
! grep -qi "warning\|error" "$work/mime.log" || fail "update-mime-database: $(cat "$work/mime.log")"
grep -qx "application/x-tessera-game:\*.tessera" "$database/globs" ||
  fail "the database has no *.tessera glob: $(cat "$database/globs")"
[ -f "$database/application/x-tessera-game.xml" ] || fail "the database has no application/x-tessera-game"
grep -q "^MimeType=application/x-tessera-game;x-scheme-handler/tessera;$" "$desktop_file" ||
  fail "the desktop entry does not take application/x-tessera-game and x-scheme-handler/tessera"

# GIO, as GNOME and most desktops look up and start applications, with the
# install's entries alone and its cache made as a package's trigger makes it.
for tool in gio update-desktop-database; do
  command -v "$tool" >/dev/null || { echo "SKIP: no $tool; scripts/install-deps installs it"; exit "$skip_code"; }
done
desktop_data=$work/desktop-data
mkdir -p "$desktop_data/applications" "$work/no-config"
cp "$desktop_file" "$desktop_data/applications/"
update-desktop-database "$desktop_data/applications"
desktop() {
  env XDG_DATA_DIRS="$desktop_data" XDG_DATA_HOME="$work/no-data" XDG_CONFIG_HOME="$work/no-config" \
    XDG_CONFIG_DIRS="$work/no-config" QT_QPA_PLATFORM=offscreen HOME="$player_home" "$@"
}
for type in application/x-tessera-game x-scheme-handler/tessera; do
  desktop gio mime "$type" >"$work/gio.log" 2>&1 || fail "gio mime $type: $(cat "$work/gio.log")"
  grep -q "Default application for .*$type.*: $app_id.desktop" "$work/gio.log" ||
    fail "GIO does not open $type with the game: $(cat "$work/gio.log")"
done
# A link that is no invitation shows the link reached the game whole: the
# game answers on its terminal before any window.
desktop gio open "tessera://host:0/t1" >"$work/opened.log" 2>&1 || fail "gio open: $(cat "$work/opened.log")"
for _ in $(seq 100); do
  grep -q "the invite has no port" "$work/opened.log" && break
  sleep 0.1
done
grep -q "^tessera: the invite has no port" "$work/opened.log" ||
  fail "the game opened from a tessera:// link did not read it: $(cat "$work/opened.log")"
echo "the record type installs, and the desktop entry takes it and tessera:// links"
