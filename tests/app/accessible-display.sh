#!/bin/sh
# Runs a program on an X display and a session bus of its own, with the
# accessibility bus up and Qt's bridge to it on, as under a screen reader.
# Arguments: the program and its own arguments.
set -eu

work=$(mktemp -d)
xvfb=
cleanup() {
  [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT INT TERM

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

mkdir -m 700 "$work/run"
export DISPLAY=":$(head -n 1 "$work/display")" XDG_RUNTIME_DIR="$work/run"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb
unset QT_ACCESSIBILITY NO_AT_BRIDGE
# Qt looks for the accessibility bus only once it runs; asking for its
# address first starts it.
status=0
dbus-run-session -- sh -c 'dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null && exec "$@"' sh "$@" || status=$?
exit $status
