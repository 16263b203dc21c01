# The installed game, started the way its desktop entry starts it (its Exec= in its
# Path=), shows its main window on a virtual X display.
source "$(dirname "$0")/common.sh"

for tool in Xvfb xwininfo; do
  command -v "$tool" >/dev/null ||
    { echo "SKIP: $tool is missing; scripts/install-deps installs it"; exit "$skip_code"; }
done
install_game

window_title="Тессера"   # xwininfo prints it only in a UTF-8 locale
startup_bound=200    # polls of 0.1 s before the window must be there

coproc XVFB { exec Xvfb -displayfd 1 -screen 0 1024x768x24 -nolisten tcp 2>"$work/xvfb.log"; }
trap 'kill "$XVFB_PID" 2>/dev/null; rm -rf "$work"' EXIT
read -r -t 30 display <&"${XVFB[0]}" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$display"
# The game reads its settings from here, not from the user's configuration.
export XDG_CONFIG_HOME="$work/config"

read -r -a command <<<"$(desktop_value "$desktop_file" Exec)"
cd "$(desktop_value "$desktop_file" Path)"
"${command[@]}" >"$work/game.log" 2>&1 &
game=$!
trap 'kill "$game" "$XVFB_PID" 2>/dev/null; rm -rf "$work"' EXIT

window=""
for ((poll = 0; poll < startup_bound; poll++)); do
  kill -0 "$game" 2>/dev/null || { wait "$game" && status=0 || status=$?;
    fail "the game ended with code $status before showing its window: $(cat "$work/game.log")"; }
  window=$(LC_ALL=C.UTF-8 xwininfo -root -tree | sed -n "s/^ *\(0x[0-9a-f]*\) \"$window_title\":.*/\1/p" | head -n 1)
  [ -n "$window" ] && xwininfo -id "$window" | grep -q "Map State: IsViewable" && break
  window=""
  sleep 0.1
done
[ -n "$window" ] || fail "no window titled '$window_title' appeared: $(LC_ALL=C.UTF-8 xwininfo -root -tree)"
echo "the installed game shows its window $window on $DISPLAY"
