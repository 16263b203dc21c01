#!/bin/sh
# Usage: file-refusals.sh SELFPLAY MAP
# A map or a record that is no regular file is refused at once, the reason
# named after the file's name, exit 1; so is a record larger than a record may
# be, by its real size. A pipe opened for reading would wait for a writer, so
# every run has a timeout, and hitting it fails the test.
set -u
selfplay=$1
map=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
mkfifo "$dir/pipe"
ln -s loop-b "$dir/loop-a"
ln -s loop-a "$dir/loop-b"
ln -s gone "$dir/dangling"
cp "$map" "$dir/locked"
chmod 000 "$dir/locked"
truncate -s 9000000 "$dir/huge"
# Root reads a file whatever its permission bits; without these capabilities
# it is held to them as anyone else is.
held=
if [ "$(id -u)" -eq 0 ]; then
  held="setpriv --inh-caps=-dac_override,-dac_read_search --bounding-set=-dac_override,-dac_read_search"
  # Where it may not set them aside, there is nothing to show.
  if ! $held true 2>/dev/null || $held cat "$dir/locked" >/dev/null 2>&1; then
    echo "root that cannot set its capabilities aside reads every file: no permission is not shown"
    held=skip
  fi
fi
failed=0
# check OPTION FILE REASON [PREFIX...]: the run with OPTION FILE refuses FILE for REASON.
check() {
  option=$1 file=$2 want="$2: $3"
  shift 3
  out=$(timeout 10 "$@" "$selfplay" $option "$file" 2>&1 >/dev/null)
  code=$?
  if [ $code -eq 124 ]; then
    echo "$option $file: still waiting after 10 s"
    failed=1
  elif [ $code -ne 1 ] || [ "$out" != "$want" ]; then
    echo "$option $file: exit $code: $out"
    echo "  wanted exit 1: $want"
    failed=1
  fi
}
for option in "" --resume; do
  check "$option" "$dir" 'is a folder'
  check "$option" "$dir/pipe" 'is not a regular file'
  check "$option" /dev/null 'is not a regular file'
  check "$option" "$dir/loop-a" 'is a loop of symbolic links'
  check "$option" "$dir/dangling" 'is a symbolic link to a file that does not exist'
  [ "$held" = skip ] || check "$option" "$dir/locked" 'may not be read: no permission' $held
done
check --resume "$dir/huge" 'the file is 9000000 bytes long; a game record is at most 8388608 bytes'
exit $failed
