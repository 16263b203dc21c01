# Shared by the network play scripts: a server started in the background, its
# invites read from its standard output, and everything it started ended on exit.
set -u
server_bin=$1
selfplay_bin=$2
work=$3
rm -rf "$work" && mkdir -p "$work/records" || exit 1
pids=()
cleanup() { for p in "${pids[@]}"; do kill -9 "$p" 2>/dev/null; done; }
trap cleanup EXIT

fail() { echo "$*"; for f in "$work"/*.out "$work"/*.err; do [ -f "$f" ] && { echo "== $f"; tail -n 5 "$f"; }; done; exit 1; }

# start_server ARGS...: waits for its invites; $server_pid, $invite1, $invite2, ...
start_server() {
  # The files go first: the loop below must not read an earlier server's lines
  # before the new one's shell has truncated them.
  rm -f "$work/server.out" "$work/server.err"
  "$server_bin" --listen 127.0.0.1:0 --records "$work/records" "$@" >"$work/server.out" 2>"$work/server.err" &
  server_pid=$!
  pids+=("$server_pid")
  for _ in $(seq 100); do
    grep -q '^seat' "$work/server.out" 2>/dev/null && break
    sleep 0.1
  done
  head -n 1 "$work/server.out" | grep -Eq '^listening on ws://127\.0\.0\.1:[0-9]+$' || fail "no listening line"
  invite1=$(sed -n 's/^seat 1: //p' "$work/server.out")
  invite2=$(sed -n 's/^seat 2: //p' "$work/server.out")
  invite3=$(sed -n 's/^seat 3: //p' "$work/server.out")
}

# bot NAME INVITE ARGS...: a self-play bot in the background; $bot_pid
bot() {
  name=$1; invite=$2; shift 2
  rm -f "$work/$name.out" "$work/$name.err"
  "$selfplay_bin" --join "$invite" --record "$work/$name.tessera" "$@" >"$work/$name.out" 2>"$work/$name.err" &
  bot_pid=$!
  pids+=("$bot_pid")
}

# wait_lines FILE N: until FILE has N lines
wait_lines() {
  for _ in $(seq 200); do
    [ "$(wc -l <"$1" 2>/dev/null || echo 0)" -ge "$2" ] && return 0
    sleep 0.05
  done
  fail "$1 has fewer than $2 lines"
}

server_record() {
  for _ in $(seq 100); do
    record=$(ls "$work"/records/*.tessera 2>/dev/null | head -n 1)
    [ -n "$record" ] && { echo "$record"; return 0; }
    sleep 0.1
  done
  fail "the server wrote no record"
}

# A bot's trace: the map line first, its moves, the end last.
check_trace() {
  head -n 1 "$1" | grep -Eq '^map [0-9]+x[0-9]+ players [1-4] pieces [0-9]+$' || fail "$1: no map line"
  tail -n 1 "$1" | grep -Eq '^(won|stuck) [1-4] after [0-9]+ moves$' || fail "$1: no end line"
}
