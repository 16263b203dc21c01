#!/bin/sh
# The board as a screen reader sees it: the game runs on a display of its own
# and a session bus of its own, with the accessibility bridge on, and the
# check reads it through AT-SPI. Arguments: the game, the source folder.
set -eu
game=$1
source=$2

work=$(mktemp -d)
xvfb=
cleanup() {
  [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT INT TERM

# The game reads its maps from its working folder; both players are human, so
# that the position waits for the keys.
mkdir -p "$work/game" "$work/config/tessera" "$work/data" "$work/run"
cp -r "$source/map" "$source/Tessera.txt" "$work/game/"
printf '[players]\n1=human\n2=human\n' >"$work/config/tessera/tessera.conf"
chmod 700 "$work/run"

# Xvfb picks a free display and writes its number once it accepts clients.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
tries=0
while [ ! -s "$work/display" ]; do
  tries=$((tries + 1))
  if [ $tries -gt 200 ] || ! kill -0 "$xvfb" 2>/dev/null; then
    echo "Xvfb did not start" >&2
    cat "$work/xvfb.log" >&2
    exit 1
  fi
  sleep 0.05
done

export DISPLAY=":$(head -n 1 "$work/display")"
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_RUNTIME_DIR="$work/run"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8
unset QT_ACCESSIBILITY NO_AT_BRIDGE
cd "$work/game"
status=0
dbus-run-session -- /usr/bin/python3 "$source/tests/app/atspi_board.py" "$game" map/std.map || status=$?
exit $status
