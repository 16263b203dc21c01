#!/bin/sh
# Runs a program on an X display and a session bus of its own, with the
# accessibility bus up and Qt's bridge to it on, as under a screen reader.
# Arguments: the program and its own arguments.
set -eu

. "$(dirname "$0")/own-display.sh"

start_display

mkdir -m 700 "$work/run"
export XDG_RUNTIME_DIR="$work/run"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb
unset QT_ACCESSIBILITY NO_AT_BRIDGE
# Qt looks for the accessibility bus only once it runs; asking for its
# address first starts it.
status=0
dbus-run-session -- sh -c 'dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null && exec "$@"' sh "$@" || status=$?
exit $status
