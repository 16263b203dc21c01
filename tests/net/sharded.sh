#!/usr/bin/env bash
# Two servers behind one front, with the directory of tables in a Redis
# started for the test: the invites of both name the front, every bot joins
# there and plays its table, held by one server or the other, to its end,
# with the same record as that server's.
. "$(dirname "$0")/common.sh"
map=$4
command -v redis-server >/dev/null && command -v redis-cli >/dev/null ||
  { echo "SKIP: redis-server is missing; scripts/install-deps installs it"; exit 77; }
free_port() { python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }

redis_port=$(free_port)
redis-server --port "$redis_port" --bind 127.0.0.1 --save '' --appendonly no >"$work/redis.out" 2>&1 &
pids+=($!)
for _ in $(seq 100); do redis-cli -p "$redis_port" ping 2>/dev/null | grep -q PONG && break; sleep 0.1; done

"$server_bin" --listen 127.0.0.1:0 --front --directory "127.0.0.1:$redis_port" >"$work/front.out" 2>"$work/front.err" &
pids+=($!)
for _ in $(seq 100); do grep -q '^listening' "$work/front.out" 2>/dev/null && break; sleep 0.1; done
front=$(sed -n 's|^listening on ws://127\.0\.0\.1:\([0-9]*\)$|\1|p' "$work/front.out")
[ -n "$front" ] || fail "the front is not listening"

for shard in a b; do
  mkdir -p "$work/records-$shard"
  "$server_bin" --listen 127.0.0.1:0 --directory "127.0.0.1:$redis_port" --public "127.0.0.1:$front" \
    --per-address 64 --records "$work/records-$shard" --table "$map" >"$work/$shard.out" 2>"$work/$shard.err" &
  pids+=($!)
  for _ in $(seq 100); do grep -q '^seat 2' "$work/$shard.out" 2>/dev/null && break; sleep 0.1; done
  grep -q "^seat 1: tessera://127\.0\.0\.1:$front/" "$work/$shard.out" || fail "shard $shard's invite names not the front"
done
for shard in a b; do
  own=$(sed -n 's|^listening on ||p' "$work/$shard.out")
  table=$(sed -n 's|^seat 1: tessera://[^/]*/\([0-9a-f]*\)?.*|\1|p' "$work/$shard.out")
  at=""
  for _ in $(seq 50); do at=$(redis-cli -p "$redis_port" GET "tessera:table:$table"); [ -n "$at" ] && break; sleep 0.1; done
  [ "$at" = "$own" ] || fail "the directory has table $table at '$at', not $own"
  bot "$shard-1" "$(sed -n 's/^seat 1: //p' "$work/$shard.out")" --levels strong
  eval "bot_${shard}_1=$bot_pid"
  bot "$shard-2" "$(sed -n 's/^seat 2: //p' "$work/$shard.out")" --levels strong
  eval "bot_${shard}_2=$bot_pid"
done
for shard in a b; do
  for seat in 1 2; do
    pid_var="bot_${shard}_$seat"
    wait "${!pid_var}" || fail "bot $shard-$seat failed"
    check_trace "$work/$shard-$seat.out"
  done
  record=""
  for _ in $(seq 50); do record=$(ls "$work/records-$shard"/*.tessera 2>/dev/null | head -n 1); [ -n "$record" ] && break; sleep 0.1; done
  [ -n "$record" ] || fail "shard $shard wrote no record"
  cmp "$record" "$work/$shard-1.tessera" && cmp "$record" "$work/$shard-2.tessera" || fail "shard $shard's records differ"
done
exit 0
