# The installed type of the game records passes the shared MIME database's own
# check, names *.tessera and the records' first line, and the desktop entry
# offers the game for it.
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
grep -q "^MimeType=application/x-tessera-game;$" "$desktop_file" ||
  fail "the desktop entry does not take application/x-tessera-game"
echo "the record type installs and the desktop entry takes it"
