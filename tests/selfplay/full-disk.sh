#!/bin/sh
# Usage: full-disk.sh SELFPLAY MAP FOLDER
# A record or a chart that cannot be written, over a file system that is full
# (a tmpfs mounted here, where mounting is allowed) or past the file size
# limit: one line with the system's reason, exit 1, the old file whole and
# no temporary file left beside it.
set -u
selfplay=$1
map=$2
folder=$3
rm -rf "$folder"
mkdir -p "$folder/old" "$folder/full" || exit 1
"$selfplay" --max-moves 2 --record "$folder/old/game.tessera" "$map" >/dev/null &&
  "$selfplay" --games 3 --chart "$folder/old/chart.svg" "$map" >/dev/null 2>&1 || exit 1
failed=0

# The limit holds for the program alone: the output of the script may be a file too.
size_limit() { (ulimit -f 0 && exec "$@"); }
full_file_system() { "$@"; }

# Runs "$@" the way named over FILE, a copy of OLD, and checks what became of it.
check() {
  way=$1 reason=$2 file=$3 old=$4
  shift 4
  out=$("$way" "$@" 2>&1 >/dev/null)
  code=$?
  if [ $code -ne 1 ] || [ "$out" != "$file: cannot be written: $reason" ]; then
    echo "$way: $*: exit $code: $out"
    failed=1
  fi
  cmp -s "$old" "$file" || { echo "$way: $file is not the old file any more"; failed=1; }
  left=$(ls "$(dirname "$file")" | grep -v -x -e filler -e game.tessera -e chart.svg)
  [ -z "$left" ] || { echo "$way: left behind: $left"; failed=1; }
}

both() {
  way=$1 reason=$2
  check "$way" "$reason" "$folder/full/game.tessera" "$folder/old/game.tessera" \
    "$selfplay" --max-moves 30 --record "$folder/full/game.tessera" "$map"
  check "$way" "$reason" "$folder/full/chart.svg" "$folder/old/chart.svg" \
    "$selfplay" --games 20 --chart "$folder/full/chart.svg" "$map"
}

cp "$folder/old/game.tessera" "$folder/old/chart.svg" "$folder/full/"
# Past the limit a write fails, and does not end the program with SIGXFSZ.
both size_limit 'File too large'

if mount -t tmpfs -o size=256k tessera-test "$folder/full" 2>/dev/null; then
  cp "$folder/old/game.tessera" "$folder/old/chart.svg" "$folder/full/"
  cat /dev/zero >"$folder/full/filler" 2>/dev/null
  both full_file_system 'No space left on device'
  umount "$folder/full"
else
  echo "no tmpfs can be mounted here: only the size limit was tried"
fi
rm -rf "$folder"
exit $failed
