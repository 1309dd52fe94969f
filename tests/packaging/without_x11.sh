#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the program with the Qt backend alone, without its X11 parts, as where the X11 client library
# is missing: the configuration says so, the build is clean, the program links no X11 library of its
# own, starts up and says what it says without a display, and the windows pass their tests.
#   without_x11.sh SOURCE-DIR BUILD-DIR
set -u
source=$1 build=$2
here=$(dirname "${BASH_SOURCE[0]}")
. "$here/checks.sh"

rm -rf "$build"
if ! cmake -S "$source" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSTELVAR_X11=OFF >"$build.configure.log" 2>&1; then
    fail "configuring"
    cat "$build.configure.log"
    finish
    exit
fi
if grep -qF -- "-- The Qt backend is built without its X11 parts" "$build.configure.log"; then
    pass "the configuration says the X11 parts are left out"
else
    fail "no word of the X11 parts in the configuration"
fi
targets=(stelvar ui_StartupTest ui_CalculationTest ui_ExitTest ui_Form2Test)
if cmake --build "$build" --target "${targets[@]}" >"$build.build.log" 2>&1; then
    pass "the program and the window tests build"
else
    fail "the build failed"
    tail -n 40 "$build.build.log"
fi
if grep -q 'warning:' "$build.build.log"; then fail "the build warns"; grep 'warning:' "$build.build.log"; else pass "no warning"; fi
if readelf -d "$build/bin/stelvar" | grep -q 'NEEDED.*libxcb'; then
    fail "the program links the X11 client library"
else
    pass "the program links no X11 client library"
fi
check "without a display the program says so in one line" \
    "$source/tests/e2e/no_display.sh" "$build/bin/stelvar"
for test in "${targets[@]:1}"; do
    check "$test passes" env QT_QPA_PLATFORM=offscreen "$build/bin/$test" -silent
done
finish
