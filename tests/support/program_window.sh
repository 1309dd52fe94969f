# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the shell tests that start the program on an X display: waiting for a condition, and
# finding the program's main window.

# Polls a command until it succeeds, at most about twenty seconds.
wait_until() {
    for _ in $(seq 1 400); do
        if "$@" >/dev/null 2>&1; then return 0; fi
        sleep 0.05
    done
    return 1
}

# The first visible window of the process $pid, or failure while it has none.
main_window() {
    local ids
    ids=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null) && [ -n "$ids" ] || return 1
    echo "${ids%%$'\n'*}"
}
