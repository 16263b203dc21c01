# The game of the build tree, started in a folder without map/ by a player with no
# data of its own, finds no default map (the build tree has no share/tessera
# beside it): it shows only the error box, and stays in its folder.
source "$(dirname "$0")/common.sh"
start_display

mkdir -p "$work/empty"
start_game "$work/empty" "$build_dir/tessera"
wait_for_window "$error_title"
[ "$(game_folder)" = "$work/empty" ] || fail "the game moved to $(game_folder)"
[ -z "$(viewable_windows "$main_title")" ] || fail "the main window showed beside the error box"
end_game
echo "the build tree's game shows the missing map error outside a data folder"
