#!/usr/bin/env bash
# Takes the screenshots that help.htm shows (img/help-main.png, img/help-settings.png) from the
# real program on its starter dictionary. Run it from a built tree:
#   src/resources/art/help-screenshots.sh BUILD_FOLDER
# It needs xdotool and ImageMagick, and starts its own X server when none is there.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
resources="$(dirname "$here")"
build="$(cd "${1:?usage: $0 BUILD_FOLDER}" && pwd)"

if [ -z "${VELTA_SHOTS_INNER:-}" ]; then
    export VELTA_SHOTS_INNER=1
    exec "$resources/../../scripts/with-display" "$0" "$build"
fi

run="$(mktemp -d)"
trap 'kill "${velta:-}" 2>/dev/null || true; rm -rf "$run"' EXIT
cp "$build/velta" "$build/vorez.bts" "$build/help.htm" "$run/"
cp -r "$build/img" "$run/"
# The two windows side by side, as a user would place them.
cat >"$run/velta.ini" <<'INI'
[Size]
Width=430
Height=400
[Position]
X=40
Y=40
[SizeT]
Width=380
Height=300
[PositionT]
X=490
Y=40
INI

cd "$run"
# A calm desktop behind the windows instead of the bare server's black.
xsetroot -solid '#5d7189' 2>/dev/null || true
ASAN_OPTIONS=detect_leaks=0 ./velta >/dev/null 2>&1 &
velta=$!
main=""
for _ in $(seq 100); do
    main="$(xdotool search --name '^VELTA \(Directia' 2>/dev/null | head -1 || true)"
    [ -n "$main" ] && break
    sleep 0.1
done
[ -n "$main" ] || { echo "the main window did not appear" >&2; exit 1; }
sleep 1
xdotool windowactivate --sync "$main"
xdotool type --delay 90 "lup"
xdotool key Return
sleep 1

shot() {  # shot OUTPUT X Y WIDTH HEIGHT
    import -window root -crop "${4}x${5}+${2}+${3}" +repage "$1"
}
# Both windows, with their frames and a small margin.
shot "$resources/img/help-main.png" 30 12 852 464

# Service > Options opens the Settings window.
xdotool mousemove --window "$main" 100 12 click 1
sleep 0.4
xdotool key Up Return
settings=""
for _ in $(seq 50); do
    settings="$(xdotool search --onlyvisible --name '^Settings$' 2>/dev/null | head -1 || true)"
    [ -n "$settings" ] && break
    sleep 0.1
done
[ -n "$settings" ] || { echo "the Settings window did not appear" >&2; exit 1; }
sleep 0.5
import -frame -window "$settings" "$resources/img/help-settings.png"
echo "written: $resources/img/help-main.png $resources/img/help-settings.png"
