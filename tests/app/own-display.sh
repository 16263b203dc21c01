# Sourced by the tests that run on an X display of their own. Makes $work, a
# scratch folder removed at exit, and start_display [XVFB OPTION...], which
# starts Xvfb on a free display and exports DISPLAY once it accepts clients.
work=$(mktemp -d)
xvfb=
cleanup() {
  [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT INT TERM

start_display() {
  # Xvfb writes the display's number once it accepts clients.
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp "$@" 3>"$work/display" 2>"$work/xvfb.log" &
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
}
