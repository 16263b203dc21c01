#!/usr/bin/env bash
# A bot killed while its seat is held comes back within the grace and the
# game goes on to its end, the record the server's; a bot that never comes
# back loses its seat to the computer once the grace is over.
. "$(dirname "$0")/common.sh"
start_server --grace 30 --table "$4"
# Seat 1 moves first, then waits for seat 2: killed there, it is away.
bot one "$invite1" --levels strong
wait_lines "$work/one.out" 2
kill -9 "$bot_pid"
wait "$bot_pid" 2>/dev/null
bot two "$invite2" --levels strong
two=$bot_pid
wait_lines "$work/two.out" 2
mv "$work/one.out" "$work/one-killed.out"
bot one "$invite1" --levels strong
one=$bot_pid
wait "$one" || fail "bot one, back, failed"
wait "$two" || fail "bot two failed"
check_trace "$work/one.out"
record=$(server_record)
cmp "$record" "$work/one.tessera" || fail "the record of bot one, back, differs"
cmp "$record" "$work/two.tessera" || fail "bot two's record differs"
grep -qx 'seats: human human' "$record" || fail "a seat changed hands"

# Gone for longer than a grace of one second: the computer plays the seat.
rm -f "$work"/records/*
kill -9 "$server_pid"
start_server --grace 1 --table "$4"
bot one "$invite1" --levels strong
wait_lines "$work/one.out" 2
kill -9 "$bot_pid"
bot two "$invite2" --levels strong
wait "$bot_pid" || fail "bot two, alone, failed"
record=$(server_record)
cmp "$record" "$work/two.tessera" || fail "bot two's record differs"
grep -qx 'seats: simple human' "$record" || fail "the computer did not take the seat"
exit 0
