#!/bin/sh
# The board as a screen reader sees it: the game runs on a display of its own
# and a session bus of its own, with the accessibility bridge on, and the
# check reads it through AT-SPI. Arguments: the game, the source folder.
set -eu
game=$1
source=$2

. "$(dirname "$0")/own-display.sh"

# The game reads its maps from its working folder; both players are human, so
# that the position waits for the keys.
mkdir -p "$work/game" "$work/config/tessera" "$work/data" "$work/run"
cp -r "$source/map" "$source/Tessera.txt" "$work/game/"
printf '[players]\n1=human\n2=human\n' >"$work/config/tessera/tessera.conf"
chmod 700 "$work/run"

start_display

export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_RUNTIME_DIR="$work/run"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8
unset QT_ACCESSIBILITY NO_AT_BRIDGE
cd "$work/game"
status=0
dbus-run-session -- /usr/bin/python3 "$source/tests/app/atspi_board.py" "$game" map/std.map || status=$?
exit $status
