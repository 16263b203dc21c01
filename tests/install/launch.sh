# The installed game shows its main window on a virtual X display wherever it is
# started: as its desktop entry starts it (Exec= in Path=), and from a terminal in
# the home folder and in /, where it finds its data beside the program, or in the
# player's own data folder when that holds a map/std.map. Its window's class is
# the one the desktop entry names.
source "$(dirname "$0")/common.sh"
install_game
start_display
data=$prefix/$data_dir

# Started from the menu without a file, the launcher drops the field code.
read -r -a command <<<"$(desktop_value "$desktop_file" Exec | sed 's/ %u$//')"
start_game "$(desktop_value "$desktop_file" Path)" "${command[@]}"
wait_for_window "$main_title"
wm_class=$(xprop -id "$window" WM_CLASS)
startup_class=$(desktop_value "$desktop_file" StartupWMClass)
[ -n "$startup_class" ] || fail "the desktop entry has no StartupWMClass"
grep -qF "\"$startup_class\"" <<<"$wm_class" ||
  fail "the window's $wm_class does not name the entry's StartupWMClass $startup_class"
end_game

for folder in "$player_home" /; do
  start_game "$folder" "$prefix/$bin_dir/tessera"
  wait_for_window "$main_title"
  [ "$(game_folder)" = "$data" ] || fail "started in $folder, the game plays in $(game_folder), not $data"
  end_game
done

own=$player_home/.local/share/tessera
mkdir -p "$own/map"
cp "$source_dir/map/duel.map" "$own/map/std.map"
start_game / "$prefix/$bin_dir/tessera"
wait_for_window "$main_title"
[ "$(game_folder)" = "$own" ] || fail "with maps of the player's own, the game plays in $(game_folder), not $own"
end_game
echo "the installed game starts from its desktop entry, the home folder and /"
