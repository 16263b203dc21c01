#!/bin/sh
# The game as a blind player hears it: the screen reader Orca, with a
# window manager, on a display and a session bus of the test's own. Speech
# goes through speech-dispatcher to a transcript file instead of a sound
# card. Arguments: the game, the source folder, the language ("ru" or "en").
set -eu
game=$1
source=$2
language=$3

. "$(dirname "$0")/own-display.sh"

# A fresh home for everyone: the game's settings (one human against the
# simple computer), Orca's profile, speech-dispatcher's configuration.
mkdir -p "$work/game" "$work/home" "$work/config/tessera" "$work/data" "$work/run" "$work/cache"
cp -r "$source/map" "$source/Tessera.txt" "$work/game/"
printf '[players]\n1=human\n2=computer\n' >"$work/config/tessera/tessera.conf"
chmod 700 "$work/run"

# The generic module runs one command per message: it appends the text to
# the transcript, one line each. Nothing is cut into chunks, and no sound
# server is looked for.
speechd="$work/config/speech-dispatcher"
mkdir -p "$speechd/modules"
cat >"$speechd/speechd.conf" <<CONF
AudioOutputMethod "libao"
AddModule "transcript" "sd_generic" "transcript.conf"
DefaultModule transcript
Timeout 0
CONF
cat >"$speechd/modules/transcript.conf" <<CONF
GenericExecuteSynth "printf '%s\\\\n' \'\$DATA\' >> $work/transcript"
GenericDelimiters ""
GenericMaxChunkLength 100000
GenericLanguage "en" "en" "utf-8"
GenericLanguage "ru" "ru" "utf-8"
AddVoice "en" "MALE1" "transcript"
AddVoice "ru" "MALE1" "transcript"
DefaultVoice "transcript"
CONF
: >"$work/transcript"

# No key repeats: a key held while the screen reader looks at it would repeat.
start_display -ardelay 60000

case $language in
ru) locale=ru_RU.UTF-8 ;;
*) locale=en_US.UTF-8 ;;
esac
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_RUNTIME_DIR="$work/run"
export XDG_CACHE_HOME="$work/cache" GSETTINGS_BACKEND=memory NO_AT_BRIDGE=0
# The tools run in a locale every system has; the game reads its language from LANG.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 LANGUAGE=$language GAME_LANG=$locale
unset QT_ACCESSIBILITY SPEECHD_ADDRESS
cd "$work/game"
status=0
dbus-run-session -- /usr/bin/python3 "$source/tests/app/orca_speech.py" "$game" "$work" "$language" || status=$?
if [ $status -ne 0 ]; then
  for log in "$work"/*.log; do
    echo "--- $log" >&2
    tail -n 40 "$log" >&2
  done
fi
exit $status
