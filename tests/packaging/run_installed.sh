#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts an installed copy of the program on the X display there is (scripts/xsession, openbox) and
# checks its main window against the installed desktop entry: the caption with the version, the
# window class the entry names, and an icon in every size drawn. Then it closes the window the way
# a window manager's close box does (WM_DELETE_WINDOW) and expects exit code 0.
#   run_installed.sh PROGRAM DESKTOP-ENTRY VERSION
set -u
program=$1 entry=$2 version=$3
fail() { echo "FAIL: $*"; exit 1; }

# shellcheck source=../support/program_window.sh
. "$(dirname "${BASH_SOURCE[0]}")/../support/program_window.sh"
ended() { ! kill -0 "$pid" 2>/dev/null; }

wm_class=$(sed -n 's/^StartupWMClass=//p' "$entry")
[ -n "$wm_class" ] || fail "$entry names no StartupWMClass"

"$program" &
pid=$!
trap 'kill "$pid" 2>/dev/null' EXIT
wait_until main_window || fail "$program showed no window"
window=$(main_window)

caption=$(xprop -id "$window" _NET_WM_NAME | sed -n 's/^[^"]*"\(.*\)"$/\1/p')
[ "$caption" = "STELVAR $version" ] || fail "the main window's caption is '$caption', not 'STELVAR $version'"
# WM_CLASS holds the instance name, then the class name.
class=$(xprop -id "$window" WM_CLASS | sed -n 's/^.*", "\(.*\)"$/\1/p')
[ "$class" = "$wm_class" ] || fail "the window's class is '$class'; the desktop entry expects '$wm_class'"
# _NET_WM_ICON holds one icon after another, each as its width, its height and its pixels.
sizes=$(/usr/bin/python3 - "$window" <<'PYTHON'
import sys
from Xlib import Xatom, display
d = display.Display()
icons = d.create_resource_object("window", int(sys.argv[1], 0)).get_full_property(
    d.intern_atom("_NET_WM_ICON"), Xatom.CARDINAL)
values, sizes, i = list(icons.value) if icons else [], [], 0
while i + 1 < len(values):
    sizes.append((values[i], values[i + 1]))
    i += 2 + values[i] * values[i + 1]
print(*(str(w) if w == h else f"{w}x{h}" for w, h in sorted(sizes)))
PYTHON
)
[ "$sizes" = "16 32 48 64 128 256" ] || fail "the window offers icons of the sizes '$sizes'"
echo "PASS: window '$caption' of class $class with icons of $sizes px"

/usr/bin/python3 - "$window" <<'PYTHON' || fail "could not ask the main window to close"
import sys
from Xlib import X, display
from Xlib.protocol import event
d = display.Display()
window = d.create_resource_object("window", int(sys.argv[1], 0))
protocols, delete = d.intern_atom("WM_PROTOCOLS"), d.intern_atom("WM_DELETE_WINDOW")
window.send_event(event.ClientMessage(window=window, client_type=protocols, data=(32, [delete, X.CurrentTime, 0, 0, 0])))
d.sync()
PYTHON
wait_until ended || { kill "$pid"; fail "the program did not end when its main window closed"; }
wait "$pid"
code=$?
[ "$code" -eq 0 ] || fail "the program ended with exit code $code"
echo "PASS: closing the main window ended the program with exit code 0"
