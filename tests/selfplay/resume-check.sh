#!/bin/sh
# Usage: resume-check.sh SELFPLAY FOLDER STOP [OPTION...] MAP
# A game stopped after STOP moves, written as a record and resumed prints its
# opening line and then exactly what the same game played without a stop
# printed after its first STOP moves.
set -eu
selfplay=$1
folder=$2
stop=$3
shift 3
mkdir -p "$folder"
record="$folder/game.tessera"
rm -f "$record"
whole=$("$selfplay" "$@")
"$selfplay" --max-moves "$stop" --record "$record" "$@" >/dev/null
resumed=$("$selfplay" --resume "$record")
moves=$(printf '%s\n' "$whole" | grep -c ' -> ' || true)
[ "$moves" -lt "$stop" ] && stop=$moves
expected=$(printf '%s\n' "$whole" | sed -n "1p;$((stop + 2)),\$p")
if [ "$resumed" != "$expected" ]; then
  echo "resumed after $stop moves:"
  printf '%s\n' "$resumed" | head -n 5
  echo "expected:"
  printf '%s\n' "$expected" | head -n 5
  exit 1
fi
echo "resume: $stop of $moves moves recorded, the rest played alike"
