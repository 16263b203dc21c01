#!/bin/sh
# The game's sounds as a sound server hears them. A PulseAudio daemon of the
# test's own plays into a null sink, whose monitor is recorded while the game
# plays computer against computer: with "Звук" on the recording must carry a
# signal, with it off it must be silence and the game must not even have
# connected to the server; with it on and no server at all the game plays on.
# Arguments: the game, the source folder.
set -eu
game=$1
source=$2

work=$(mktemp -d)
daemon=
recorder=
cleanup() {
  [ -z "$recorder" ] || kill "$recorder" 2>/dev/null || true
  [ -z "$daemon" ] || kill "$daemon" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT INT TERM

mkdir -p "$work/game" "$work/home" "$work/run"
chmod 700 "$work/run"
cp -r "$source/map" "$work/game/"
export HOME="$work/home" XDG_RUNTIME_DIR="$work/run" QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8
unset PULSE_SERVER

cat >"$work/server.pa" <<'PA'
load-module module-native-protocol-unix
load-module module-null-sink sink_name=tessera_test
set-default-sink tessera_test
PA
pulseaudio --daemonize=no --system=false -n -F "$work/server.pa" --exit-idle-time=-1 \
  --log-target=file:"$work/pulseaudio.log" &
daemon=$!
tries=0
until pactl info >/dev/null 2>&1; do
  tries=$((tries + 1))
  if [ $tries -gt 200 ] || ! kill -0 "$daemon" 2>/dev/null; then
    echo "the sound server did not start" >&2
    cat "$work/pulseaudio.log" >&2
    exit 1
  fi
  sleep 0.05
done

# Plays for a few seconds with the sound as asked, recording the sink when
# there is a server; the game's folders are fresh each time. Sets $clients to
# the server's clients named after the game, listed while it plays.
play() {
  name=$1
  sound=$2
  mkdir -p "$work/$name/config/tessera" "$work/$name/data"
  printf '[players]\n1=computer\n2=computer\n[game]\nsound=%s\n' "$sound" >"$work/$name/config/tessera/tessera.conf"
  if [ -n "$daemon" ]; then
    # A short latency asked of the monitor keeps the null sink from buffering
    # seconds ahead, so that every cue reaches the recording.
    parec --latency-msec=50 --device=tessera_test.monitor --format=s16le --channels=1 --rate=44100 \
      >"$work/$name.raw" &
    recorder=$!
    sleep 0.5
  fi
  (cd "$work/game" && XDG_CONFIG_HOME="$work/$name/config" XDG_DATA_HOME="$work/$name/data" \
    exec "$game" 2>"$work/$name.log") &
  player=$!
  sleep 3
  clients=
  [ -z "$daemon" ] || clients=$(pactl list clients | grep -c 'application.process.binary = "tessera"' || true)
  kill -TERM "$player"
  wait "$player" || true
  if [ -n "$recorder" ]; then
    # The null sink hands its monitor what was played up to seconds late.
    sleep 3
    kill "$recorder" 2>/dev/null || true
    wait "$recorder" 2>/dev/null || true
    recorder=
  fi
}

# The largest sample of a recording, of full scale.
peak() {
  sox -t raw -r 44100 -e signed -b 16 -c 1 "$work/$1.raw" -n stat 2>&1 | awk '/^Maximum amplitude/ { print $3 }'
}

# The moves the game kept when it was ended.
kept_moves() {
  sed -n '/^moves:/,/^end/p' "$work/$1/data/tessera/unfinished.tessera" | grep -c '^[0-9]*:' || true
}

status=0
# Marks the run failed, saying why.
fail() {
  echo "FAIL: $*" >&2
  status=1
}

play on true
loud=$(peak on)
echo "sound on: peak $loud, clients $clients, moves $(kept_moves on)"
awk -v p="$loud" 'BEGIN { exit !(p > 0.01) }' || fail "with the sound on the sink heard nothing"
[ "$clients" -ge 1 ] || fail "with the sound on the game never reached the server"

play off false
quiet=$(peak off)
echo "sound off: peak $quiet, clients $clients, moves $(kept_moves off)"
awk -v p="$quiet" 'BEGIN { exit !(p == 0) }' || fail "with the sound off the sink heard a signal"
[ "$clients" -eq 0 ] || fail "with the sound off the game connected to the server"
[ "$(kept_moves off)" -ge 5 ] || fail "with the sound off the game did not play"

# No server: the game plays as fast as with one, and says nothing of it but Qt's own line.
kill "$daemon"
wait "$daemon" 2>/dev/null || true
daemon=
play alone true
echo "sound on, no server: moves $(kept_moves alone)"
[ "$(kept_moves alone)" -ge 5 ] || fail "without a server the game did not play"
if grep -v '^PulseAudioService:' "$work/alone.log" >&2; then
  fail "without a server the game said more than Qt's line about it"
fi

[ $status -eq 0 ] || for log in "$work"/*.log; do echo "== $log" >&2; cat "$log" >&2; done
exit $status
