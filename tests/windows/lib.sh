# What the scripts that test an installed program under Wine share: checks that print one
# line each and count, waiting for a window, the clock. Sourced; the script sets TIMEOUT,
# and OUT where a failure's screenshot goes.
passed=0
failed=0

pass() { echo "ok: $*"; passed=$((passed + 1)); }
fail() { echo "FAIL: $*"; failed=$((failed + 1)); }
check() { # what, command...
    if "${@:2}"; then pass "$1"; else fail "$1"; fi
}
check_equal() { # what, got, expected
    if [ "$2" = "$3" ]; then pass "$1: $2"; else fail "$1: expected \"$3\", got \"$2\""; fi
}
# A step that the rest of the run needs: without it the run ends here.
need() { # what, command...
    "${@:2}" && return 0
    fail "$1"
    [ -n "${DISPLAY:-}" ] && import -display "$DISPLAY" -window root "$OUT/$(basename "$0" .sh)-failure.png" 2>/dev/null &&
        echo "screen at the failure: $OUT/$(basename "$0" .sh)-failure.png"
    exit 1
}
quietly() { "$@" >/dev/null; }
now() { date +%s.%N; }
seconds_since() { awk -v from="$1" -v to="$(now)" 'BEGIN { printf "%.1f", to - from }'; }
wait_for() { # command...: until it prints something, up to TIMEOUT
    local got deadline=$((SECONDS + TIMEOUT))
    while [ $SECONDS -lt $deadline ]; do
        got=$("$@") && [ -n "$got" ] && { echo "$got"; return 0; }
        sleep 0.05
    done
    return 1
}
# The visible top-level window whose name matches the pattern.
visible_window() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1; }
# The windows on the screen beside the given one, one "id name" a line: a console window
# opened for the program, a second window. A tooltip or an open list is drawn in a window
# of its own that no window manager frames (override-redirect); those do not count.
other_windows() { # X window id of the program's window
    local id info
    for id in $(xwininfo -root -children | sed -n 's/^ *\(0x[0-9a-f]*\) .*/\1/p'); do
        [ "$((id))" = "$1" ] && continue
        info=$(xwininfo -id "$id")
        grep -q 'Map State: IsViewable' <<<"$info" || continue
        grep -q 'Override Redirect State: yes' <<<"$info" && continue
        echo "$id \"$(xdotool getwindowname "$id" 2>/dev/null)\""
    done
}

# The end of a run in its own $work folder with its own Wine server and display: the
# server and Xvfb stopped, the folder removed, the count printed.
xvfb_pid=
finish() {
    wineserver -k 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
    echo "$passed passed, $failed failed"
    [ "$failed" -eq 0 ]
}
# A virtual display of the given size (1280x1024 by default) for the run: sets DISPLAY.
start_display() { # [WIDTHxHEIGHT]
    Xvfb -displayfd 3 -noreset -screen 0 "${1:-1280x1024}x24" -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
    need "Xvfb gives a display" test -s "$work/display"
    DISPLAY=:$(cat "$work/display")
    export DISPLAY
}
