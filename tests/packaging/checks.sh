# SPDX-License-Identifier: GPL-3.0-or-later
# What the packaging checks share, sourced by each: a PASS or FAIL line per check, and at the end the
# number of failures and an exit status that is 0 only when there were none.
failures=0
pass() { echo "PASS: $*"; }
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
# check WHAT COMMAND...: passes when the command succeeds.
check() {
    local what=$1
    shift
    if "$@"; then pass "$what"; else fail "$what"; fi
}
# The last command of a check script.
finish() {
    echo "$failures failed"
    [ "$failures" -eq 0 ]
}
