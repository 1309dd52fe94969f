#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the program on the X display there is, first without arguments, then with each of Qt's own
# options that would otherwise act through the command line: every time the main window must come up
# on this display with the same caption, class, place and size as without arguments.
#   ignored_arguments.sh PROGRAM
set -u
program=$1
failures=0

# A display number that no X server has, for -display.
absent=90
while [ -e "/tmp/.X11-unix/X$absent" ] || [ -e "/tmp/.X$absent-lock" ]; do absent=$((absent + 1)); done

# Each case: the arguments, and what they would change if Qt took them.
cases=(
    "-platform offscreen|the window system: no window on the display"
    "-qwindowtitle X|the main window's caption"
    "-qwindowgeometry 200x100+10+10|the main window's place and size"
    "-display :$absent|the display: the program would end, naming DISPLAY's"
    "-name other|the window's class"
)

# shellcheck source=../support/program_window.sh
. "$(dirname "${BASH_SOURCE[0]}")/../support/program_window.sh"

# What the arguments could change: caption, class, and the outer place and size of the window.
describe() {
    local window=$1 geometry
    geometry=$(xwininfo -id "$window" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
        /Width:/ { w = $NF } /Height:/ { h = $NF } END { printf "%sx%s+%s+%s", w, h, x, y }')
    echo "$(xprop -id "$window" _NET_WM_NAME | sed 's/^[^=]*= //') $(xprop -id "$window" WM_CLASS | sed 's/^[^=]*= //') $geometry"
}
described_as() { [ "$(describe "$window")" = "$1" ]; }
# A window manager may still move the window just after it maps it: the description holds once it
# reads the same twice in a row.
settled() {
    local previous now
    previous=$(describe "$window")
    for _ in $(seq 1 40); do
        sleep 0.1
        now=$(describe "$window")
        [ "$now" = "$previous" ] && { echo "$now"; return 0; }
        previous=$now
    done
    return 1
}
start() {
    "$program" "$@" 2>"$stderr" &
    pid=$!
}
stop() {
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
}
stderr=$(mktemp)
trap 'kill "$pid" 2>/dev/null; rm -f "$stderr"' EXIT

start
wait_until main_window || { echo "FAIL: without arguments the program showed no window"; cat "$stderr"; exit 1; }
window=$(main_window)
expected=$(settled) || { echo "FAIL: the main window never settled"; exit 1; }
stop
echo "without arguments: $expected"

for entry in "${cases[@]}"; do
    IFS='|' read -r arguments would <<<"$entry"
    # shellcheck disable=SC2086 # the arguments are words
    start $arguments
    if ! wait_until main_window; then
        echo "FAIL: $arguments: no window on $DISPLAY (taken, it changes $would)"
        cat "$stderr"
        failures=$((failures + 1))
        stop
        continue
    fi
    window=$(main_window)
    if wait_until described_as "$expected"; then
        echo "PASS: $arguments: the same window"
    else
        echo "FAIL: $arguments: $(describe "$window") (taken, it changes $would)"
        failures=$((failures + 1))
    fi
    stop
done
[ "$failures" -eq 0 ]
