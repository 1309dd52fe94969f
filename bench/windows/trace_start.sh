#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts a program under Wine with Wine's server traced, and stops it once its start-up is over.
#   trace_start.sh EXE TRACE [SECONDS]     (inside scripts/winesession; 6 seconds unless told otherwise)
set -euo pipefail
exe=$1
trace=$2
seconds=${3:-6}
# The server traces only what it is started with: the one left by the prefix's making ends first.
"$WINESERVER" -w
WINEDEBUG=+server "$WINE" "$exe" 2>"$trace" &
program=$!
sleep "$seconds"
"$WINESERVER" -k || true
wait "$program" || true
