#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the program as a packager would, into a fresh folder: first where GoogleTest cannot be found,
# then with the tests turned off. Each configuration must say that the tests are skipped, build the
# program without a warning and define no test. The folder is left for the install and package checks.
#   standalone_build.sh SOURCE-DIR BUILD-DIR
set -u
source=$1 build=$2
. "$(dirname "${BASH_SOURCE[0]}")/checks.sh"

rm -rf "$build"
# Each case: what it is, the line the configuration must print, and its options.
cases=(
    "without GoogleTest|GoogleTest not found: the tests are skipped|-DSTELVAR_BUILD_TESTS=ON -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON"
    "with the tests off|STELVAR_BUILD_TESTS is off: the tests are skipped|-DSTELVAR_BUILD_TESTS=OFF -DCMAKE_DISABLE_FIND_PACKAGE_GTest=OFF"
)
for entry in "${cases[@]}"; do
    IFS='|' read -r what line options <<<"$entry"
    # shellcheck disable=SC2086 # the options are words
    if ! cmake -S "$source" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release $options >"$build.configure.log" 2>&1; then
        fail "$what: configuring"
        cat "$build.configure.log"
        continue
    fi
    if grep -qF -- "-- $line" "$build.configure.log"; then pass "$what: '$line'"; else fail "$what: no line '$line'"; fi
    if cmake --build "$build" >"$build.build.log" 2>&1; then
        pass "$what: the build succeeds"
    else
        fail "$what: the build failed"
        tail -n 40 "$build.build.log"
    fi
    if grep -q 'warning:' "$build.build.log"; then fail "$what: the build warns"; grep 'warning:' "$build.build.log"; else pass "$what: no warning"; fi
    if [ -x "$build/bin/stelvar" ]; then pass "$what: bin/stelvar built"; else fail "$what: no bin/stelvar"; fi
    others=$(find "$build/bin" -type f ! -name stelvar -printf '%f ')
    if [ -z "$others" ]; then pass "$what: nothing else in bin/"; else fail "$what: also built $others"; fi
    if [ ! -e "$build/CTestTestfile.cmake" ] || ctest --test-dir "$build" -N | grep -qx 'Total Tests: 0'; then
        pass "$what: no test defined"
    else
        fail "$what: tests are defined"
    fi
done
rm -f "$build.configure.log" "$build.build.log"

finish
