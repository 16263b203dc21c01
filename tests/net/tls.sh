#!/usr/bin/env bash
# With a certificate and key the server speaks wss only, its invites carry
# the certificate's fingerprint, and bots that join by them play to the end.
. "$(dirname "$0")/common.sh"
openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=tessera-test \
  -keyout "$work/server.key" -out "$work/server.pem" >/dev/null 2>&1 || fail "openssl made no certificate"
fingerprint=$(openssl x509 -in "$work/server.pem" -noout -fingerprint -sha256 | sed 's/.*=//; s/://g' | tr A-F a-f)
"$server_bin" --listen 127.0.0.1:0 --records "$work/records" --cert "$work/server.pem" --key "$work/server.key" \
  --table "$4" >"$work/server.out" 2>"$work/server.err" &
pids+=($!)
for _ in $(seq 100); do grep -q '^seat 2' "$work/server.out" 2>/dev/null && break; sleep 0.1; done
head -n 1 "$work/server.out" | grep -Eq '^listening on wss://127\.0\.0\.1:[0-9]+$' || fail "not listening on wss"
invite1=$(sed -n 's/^seat 1: //p' "$work/server.out")
invite2=$(sed -n 's/^seat 2: //p' "$work/server.out")
case "$invite1" in *"&fp=$fingerprint") ;; *) fail "the invite does not pin $fingerprint: $invite1" ;; esac
bot one "$invite1" --levels strong
one=$bot_pid
bot two "$invite2" --levels strong
two=$bot_pid
wait "$one" && wait "$two" || fail "a bot failed"
record=$(server_record)
cmp "$record" "$work/one.tessera" && cmp "$record" "$work/two.tessera" || fail "the records differ"
# Another certificate's fingerprint is refused: that bot never reaches the table.
other=${invite1%&fp=*}\&fp=$(printf '%064d' 0)
"$selfplay_bin" --join "$other" >"$work/other.out" 2>"$work/other.err" && fail "joined with another fingerprint"
grep -qx "$other: the server's certificate is not the one of the invite" "$work/other.err" || fail "not refused for its certificate"
exit 0
