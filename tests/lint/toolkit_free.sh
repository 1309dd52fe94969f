#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The windows, the toolkit's public interface and the tests that every backend builds (the ui tests
# and the test driver's interface) name no toolkit and no window system: no Qt, X11 or Windows type,
# function, macro or header. Each line that does is printed, and the check fails.
#   toolkit_free.sh SOURCE_ROOT
set -euo pipefail
root=$1
folders=("$root/platform/vcl/include" "$root/platform/lmd/include" "$root/ui" "$root/tests/support/include")
for folder in "${folders[@]}"; do
    [ -d "$folder" ] || { echo "no such folder: $folder" >&2; exit 2; }
done
# Of the ui tests, only these are the Qt backend's own.
qt_ui_tests='^(AccessibilityTest|ProgramIconTest)\.cpp$'
ui_tests=()
while IFS= read -r file; do
    ui_tests+=("$root/tests/ui/$file")
done < <(ls "$root/tests/ui" | grep -E '\.(cpp|h)$' | grep -vE "$qt_ui_tests")
[ ${#ui_tests[@]} -gt 0 ] || { echo "no ui tests in $root/tests/ui" >&2; exit 2; }
folders+=("${ui_tests[@]}" "$root/tests/support/TestOrder.cpp")
# Qt: its classes (QString), namespace, macros and global functions (qFatal); X11: xcb, Xlib and the
# name itself; Windows: its header and the types and calling conventions of its API.
names='\bQ[A-Z][A-Za-z0-9]+|\bQt\b|\bQ_[A-Z_]+|\bq[A-Z][A-Za-z]+\(|\bqApp\b'
names+='|\bxcb_?|\bXlib\b|\bX11\b|<X11/|\bWayland\b'
names+='|<windows\.h>|\bHWND\b|\bHINSTANCE\b|\bHMODULE\b|\bWPARAM\b|\bLPARAM\b|\bLRESULT\b|\bWINAPI\b|\bCALLBACK\b'
names+='|\bDWORD\b|\bUINT\b|\bHDC\b|\bHFONT\b|\bHBRUSH\b|\bHKEY\b|\bMSG\b|\bWNDCLASS'
if grep -rnE "$names" "${folders[@]}"; then
    echo "FAIL: the lines above name a toolkit or a window system" >&2
    exit 1
fi
echo "PASS: $(grep -rlE '.' "${folders[@]}" | wc -l) files name no toolkit or window system"
