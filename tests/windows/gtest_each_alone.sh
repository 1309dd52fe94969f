#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs every test of a GoogleTest program built for Windows alone, each in a Wine process of its own,
# inside the Wine session it is started in (scripts/winesession). Each test is named as it starts, so
# that one that never ends shows where; one that takes longer than the limit (seconds, 120 unless
# given) is stopped and fails. The script fails if any test failed or if the program lists none.
#   gtest_each_alone.sh PROGRAM.exe [LIMIT]
set -uo pipefail
program=$1
limit=${2:-120}
# Suites end in a dot; their tests follow indented, parameterised ones with a comment after them.
# Windows' console writes CR LF.
tests=$(timeout "$limit" "$WINE" "$program" --gtest_list_tests | tr -d '\r' | awk '
    /^[^ ]/ { suite = $1; next }
    /^  /   { print suite $1 }')
[ -n "$tests" ] || { echo "no tests listed by $program" >&2; exit 1; }
failed=0
count=0
for test in $tests; do
    count=$((count + 1))
    echo "alone: $test"
    out=$(timeout "$limit" "$WINE" "$program" --gtest_filter="$test" 2>&1)
    code=$?
    if [ $code -ne 0 ]; then
        printf '%s\n' "$out" | tr -d '\r'
        [ $code -ne 124 ] || echo "stopped after $limit s"
        echo "fails alone: $test"
        failed=$((failed + 1))
    fi
done
echo "$count tests each alone, $failed failed"
[ "$failed" -eq 0 ]
