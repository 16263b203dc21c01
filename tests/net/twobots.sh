#!/usr/bin/env bash
# The server and two bots in processes of their own play a game to its end
# (a third seat the server's computer), and the three records are the same
# to the byte. TERM then ends the server cleanly.
. "$(dirname "$0")/common.sh"
start_server --table "$4" --seats remote,simple,remote
bot one "$invite1" --levels strong
one=$bot_pid
bot three "$invite3" --levels strong,strong,strong
three=$bot_pid
wait "$one" || fail "bot one failed"
wait "$three" || fail "bot three failed"
check_trace "$work/one.out"
check_trace "$work/three.out"
record=$(server_record)
cmp "$record" "$work/one.tessera" || fail "bot one's record differs"
cmp "$record" "$work/three.tessera" || fail "bot three's record differs"
grep -qx 'seats: human simple human' "$record" || fail "not the table's seats"
grep -q '^result: ' "$record" || fail "no result"
# The bots' traces tell the same game, from where each joined it.
one_moves=$(grep -v '^map' "$work/one.out")
three_moves=$(grep -v '^map' "$work/three.out")
case "$one_moves" in *"$three_moves") ;; *)
  case "$three_moves" in *"$one_moves") ;; *) fail "the traces differ" ;; esac ;;
esac
kill -TERM "$server_pid"
for _ in $(seq 50); do kill -0 "$server_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$server_pid" 2>/dev/null && fail "TERM did not end the server"
wait "$server_pid" || fail "the server ended with $?"
exit 0
