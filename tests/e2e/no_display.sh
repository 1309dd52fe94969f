#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the program where no display can be opened, in each of the ways a user may meet that: it must
# print one line on standard error that names the display and end with exit code 1, not abort.
#   no_display.sh PROGRAM
set -u
program=$1
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
failures=0

# Each case: the environment, and what the one line must contain.
check() {
    local expected=$1
    shift
    local err code
    err=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$runtime" "$@" "$program" 2>&1 >/dev/null)
    code=$?
    if [ "$code" -eq 1 ] && [ "$(printf '%s\n' "$err" | wc -l)" -eq 1 ] && [[ "$err" == *"$expected"* ]]; then
        echo "PASS: $* -> $err"
    else
        echo "FAIL: $*: exit code $code, standard error:"
        printf '%s\n' "$err"
        failures=$((failures + 1))
    fi
}

check 'cannot open the X display ":97"' DISPLAY=:97
check 'cannot open the X display ":97"' DISPLAY=:97 WAYLAND_DISPLAY=nowhere
check 'cannot open the Wayland display "nowhere"' WAYLAND_DISPLAY=nowhere
check 'neither DISPLAY nor WAYLAND_DISPLAY is set'
[ "$failures" -eq 0 ]
