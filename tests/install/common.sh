# Sourced by the install tests. $1: the layout file written by CMake, $2: the skip code.
set -euo pipefail
# shellcheck source=/dev/null
source "$1"
skip_code=$2

work=$(mktemp -d)
started=()   # processes to end when the test ends, by id
cleanup() {
  for pid in "${started[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
prefix=$work/prefix
desktop_file=$prefix/$applications_dir/$app_id.desktop
metainfo_file=$prefix/$metainfo_dir/$app_id.metainfo.xml

main_title="Тессера"   # xwininfo prints titles only in a UTF-8 locale
error_title="Ошибка"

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

# Starts a virtual X display for the rest of the test; skips without one.
start_display() {
  local tool display
  for tool in Xvfb xwininfo xprop; do
    command -v "$tool" >/dev/null ||
      { echo "SKIP: $tool is missing; scripts/install-deps installs it"; exit "$skip_code"; }
  done
  coproc XVFB { exec Xvfb -displayfd 1 -screen 0 1024x768x24 -nolisten tcp 2>"$work/xvfb.log"; }
  started+=("$XVFB_PID")
  read -r -t 30 display <&"${XVFB[0]}" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  export DISPLAY=":$display"
}

# A player's home with no data of the game, unless a test puts some there.
player_home=$work/home
mkdir -p "$player_home"

# start_game FOLDER PROGRAM...: starts the program in FOLDER as the player would
# from a terminal there; sets $game to its process id.
start_game() {
  local folder=$1
  shift
  (cd "$folder" && exec env -u XDG_DATA_HOME XDG_CONFIG_HOME="$work/config" HOME="$player_home" "$@") >"$work/game.log" 2>&1 &
  game=$!
  started+=("$game")
}

# end_game: ends the game started last.
end_game() {
  kill "$game" 2>/dev/null || true
  wait "$game" 2>/dev/null || true
}

# The ids of the viewable windows titled $1.
viewable_windows() {
  local id
  for id in $(LC_ALL=C.UTF-8 xwininfo -root -tree | sed -n "s/^ *\(0x[0-9a-f]*\) \"$1\":.*/\1/p"); do
    xwininfo -id "$id" | grep -q "Map State: IsViewable" && echo "$id"
  done
  return 0
}

# wait_for_window TITLE: waits until the game shows a viewable window with that
# title and sets $window to its id; fails when the game ends first, shows its
# error box instead, or takes too long.
wait_for_window() {
  local title=$1 poll status
  for ((poll = 0; poll < 200; poll++)); do
    if ! kill -0 "$game" 2>/dev/null; then
      wait "$game" && status=0 || status=$?
      fail "the game ended with code $status before showing '$title': $(cat "$work/game.log")"
    fi
    window=$(viewable_windows "$title" | head -n 1)
    [ -z "$window" ] || return 0
    [ "$title" = "$error_title" ] || [ -z "$(viewable_windows "$error_title")" ] ||
      fail "the game shows its error box instead of '$title', in $(game_folder)"
    sleep 0.1
  done
  fail "no window titled '$title' appeared: $(LC_ALL=C.UTF-8 xwininfo -root -tree)"
}

# The working folder the game runs in.
game_folder() {
  readlink "/proc/$game/cwd"
}
