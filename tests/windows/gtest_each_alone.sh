#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs every test of a GoogleTest program built for Windows alone, each in a Wine process of its own,
# inside the Wine session it is started in (scripts/winesession). Each test that fails is named, and
# the script fails if any did or if the program lists none.
#   gtest_each_alone.sh PROGRAM.exe
set -uo pipefail
program=$1
# Suites end in a dot; their tests follow indented, parameterised ones with a comment after them.
# Windows' console writes CR LF.
tests=$("$WINE" "$program" --gtest_list_tests | tr -d '\r' | awk '
    /^[^ ]/ { suite = $1; next }
    /^  /   { print suite $1 }')
[ -n "$tests" ] || { echo "no tests listed by $program" >&2; exit 1; }
failed=0
count=0
for test in $tests; do
    count=$((count + 1))
    if ! out=$("$WINE" "$program" --gtest_filter="$test" 2>&1); then
        printf '%s\n' "$out" | tr -d '\r'
        echo "fails alone: $test"
        failed=$((failed + 1))
    fi
done
echo "$count tests each alone, $failed failed"
[ "$failed" -eq 0 ]
