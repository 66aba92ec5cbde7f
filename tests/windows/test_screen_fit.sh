#!/usr/bin/env bash
# The main window on scaled Windows desktops: for each system scaling (LogPixels 120 and
# 144, that is 125 % and 150 %) and screen, KLW is installed into a fresh Wine prefix and
# started from its Start menu entry on a display of that size; its window, frame included,
# lies inside the screen's free area. A screenshot of each start goes to $KLW_WINDOWS_OUT
# (screen-fit-<dpi>-<width>x<height>.png).
#   test_screen_fit.sh <KLW-Setup-version.exe>
# Every check prints one line; the last line is "N passed, M failed".
set -uo pipefail
[ $# -eq 1 ] || { echo "usage: $0 <KLW-Setup-version.exe>" >&2; exit 2; }
[ -f "$1" ] || { echo "FAIL: no installer $1"; echo "0 passed, 1 failed"; exit 1; }
installer=$(realpath "$1")
for tool in Xvfb xdotool xwininfo xprop import wineboot wineserver; do
    command -v "$tool" >/dev/null || { echo "$tool is missing" >&2; exit 2; }
done
WINE=$(command -v wine64 || echo /usr/lib/wine/wine64)
[ -x "$WINE" ] || { echo "wine64 is missing" >&2; exit 2; }

readonly TIMEOUT=${KLW_WINDOWS_TIMEOUT:-120}
readonly MAIN_WINDOW="^Spielberichtsbogen des MEKO"
# Scaling and screen: 150 % on a full-HD screen, 125 % on a small laptop's and on full HD.
readonly SETUPS=("144 1920x1080" "120 1366x768" "120 1920x1080")

OUT=${KLW_WINDOWS_OUT:-$(mktemp -d /tmp/klw-screen-fit-out.XXXXXX)}
mkdir -p "$OUT"
work=$(mktemp -d /tmp/klw-screen-fit.XXXXXX)
unset QT_QPA_PLATFORM QT_PLUGIN_PATH QT_QPA_PLATFORM_PLUGIN_PATH QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS WINEPATH
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
xvfb_pid=
source "$(dirname "$0")/lib.sh"

stop_session() {
    [ -n "${WINEPREFIX:-}" ] && wineserver -k 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    xvfb_pid=
}
finish() {
    stop_session
    rm -rf "$work"
    echo "$passed passed, $failed failed"
    [ "$failed" -eq 0 ]
}
trap finish EXIT
trap "exit 1" INT TERM

program_window() { xdotool search --onlyvisible --name "$MAIN_WINDOW" 2>/dev/null | head -1; }

# The screen's free area as "x y width height": the desktop's work area where a panel
# reserves one (_NET_WORKAREA), else the whole screen.
free_area() { # screen width, height
    local area
    area=$(xprop -root _NET_WORKAREA 2>/dev/null | sed -n 's/.*= *\([0-9]*\), *\([0-9]*\), *\([0-9]*\), *\([0-9]*\).*/\1 \2 \3 \4/p')
    echo "${area:-0 0 $1 $2}"
}
# The window as "x y width height" on the screen. Without a window manager Wine draws the
# frame (title bar and borders) into the X window itself, so this is the frame geometry.
window_geometry() { # X window id
    xwininfo -id "$1" | awk '
        /Absolute upper-left X:/ { x = $NF } /Absolute upper-left Y:/ { y = $NF }
        /^ *Width:/ { w = $NF } /^ *Height:/ { h = $NF }
        END { print x, y, w, h }'
}
inside() { # window "x y w h", area "x y w h"
    local wx wy ww wh ax ay aw ah
    read -r wx wy ww wh <<<"$1"
    read -r ax ay aw ah <<<"$2"
    [ "$wx" -ge "$ax" ] && [ "$wy" -ge "$ay" ] && [ $((wx + ww)) -le $((ax + aw)) ] && [ $((wy + wh)) -le $((ay + ah)) ]
}

run_setup() { # dpi, WIDTHxHEIGHT
    local dpi=$1 size=$2 width=${2%x*} height=${2#*x} name="$1 dpi on $2"
    local session=$work/$dpi-$size
    mkdir -p "$session"
    export WINEPREFIX=$session/prefix

    Xvfb -displayfd 3 -noreset -screen 0 "${size}x24" -nolisten tcp 3>"$session/display" >"$session/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do [ -s "$session/display" ] && break; sleep 0.1; done
    [ -s "$session/display" ] || { fail "$name: Xvfb gives a display"; return; }
    DISPLAY=:$(cat "$session/display")
    export DISPLAY

    "$WINE" wineboot -i >"$session/wineboot.log" 2>&1
    timeout "$TIMEOUT" wineserver -w
    [ -f "$WINEPREFIX/system.reg" ] || { fail "$name: a fresh Wine prefix"; return; }
    # The system's scaling as the display settings set it, read by Wine and so by Qt.
    "$WINE" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
    timeout "$TIMEOUT" wineserver -w
    local logpixels
    logpixels=$("$WINE" reg query 'HKCU\Control Panel\Desktop' /v LogPixels 2>/dev/null | tr -d '\r' |
        sed -n 's/.*REG_DWORD *0x\([0-9a-f]*\).*/\1/p')
    [ "$((16#${logpixels:-0}))" = "$dpi" ] || { fail "$name: LogPixels set (got \"$logpixels\")"; return; }

    local status=0
    "$WINE" "$installer" /S >"$session/installer.log" 2>&1 || status=$?
    [ "$status" = 0 ] || { fail "$name: the installer ends with status 0 (got $status)"; return; }

    local user_folder=$WINEPREFIX/drive_c/users/${USER:-$(id -un)}
    "$WINE" start /unix "$user_folder/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/KLW.lnk" \
        >"$session/program.log" 2>&1
    local main
    main=$(wait_for program_window)
    [ -n "$main" ] || { fail "$name: the main window appears within $TIMEOUT s"; return; }
    # The window takes its size once it is shown; let it settle.
    sleep 3
    local geometry area
    geometry=$(window_geometry "$main")
    area=$(free_area "$width" "$height")
    check "$name: the main window ($geometry) lies inside the free area ($area)" inside "$geometry" "$area"
    import -window root "$OUT/screen-fit-$dpi-$size.png" && echo "screenshot: $OUT/screen-fit-$dpi-$size.png"
    stop_session
}

for setup in "${SETUPS[@]}"; do
    run_setup $setup
done
