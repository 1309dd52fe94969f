#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later

"""Drives the real program from outside through AT-SPI alone, on X11 or on native Wayland: every window
with room for its controls, and the choice of window system where both are at hand.

    stelvar_windows.py PROGRAM CASE

windows_and_exit runs on either kind of display, e.g.
    scripts/waylandsession -- dbus-run-session -- /usr/bin/python3 stelvar_windows.py build/bin/stelvar windows_and_exit
    scripts/xsession --wm mutter -- dbus-run-session -- /usr/bin/python3 stelvar_windows.py build/bin/stelvar windows_and_exit
The other cases need an X display beside the Wayland one:
    scripts/xsession -- scripts/waylandsession --keep-x -- dbus-run-session -- \
        /usr/bin/python3 stelvar_windows.py build/bin/stelvar CASE
The accessibility bus is started here, as in stelvar_atspi.py. Every wait is a bounded poll on a
condition. Exit status 0 when the case holds.
"""
import os
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # the shared modules below are imported from the source tree; no cache there
from atspi_support import accessibility_bus, application, descendants, frame, has_state, only, press, started
from e2e_support import Failure, expect, reported, wait_for

MAIN_TITLE = "STELVAR 2.1"
EXIT_TITLE = "Form4"
# Every window by title, with the right and bottom edges of its controls within its client area.
CONTROLS_EXTENT = {
    MAIN_TITLE: (738, 497),
    "Реклама": (529, 365),
    "Результат вычислений": (393, 257),
    EXIT_TITLE: (245, 97),
}
# The main window's buttons that open the other three.
OPENERS = ("Вычислить", "реклама", "выход")

pyatspi = None  # imported once the accessibility bus is up, so that importing it cannot start another


def settled(read, good, failure):
    """Polls read() until good(value); on timeout fails with failure(value), the value last read."""
    last = []

    def holds():
        last[:] = [read()]
        return good(last[0])
    try:
        wait_for("", holds)
    except Failure:
        raise Failure(failure(last[0])) from None
    return last[0]


def button(window, name):
    return only("button " + name, (n for n in descendants(window)
                                   if n.getRole() == pyatspi.ROLE_PUSH_BUTTON and n.name == name))


def open_every_window(app):
    """Presses the main window's buttons; returns all four windows by title once each is showing."""
    main = frame(app, MAIN_TITLE)
    for name in OPENERS:
        press(button(main, name))
    windows = {title: frame(app, title) for title in CONTROLS_EXTENT}
    for title, window in windows.items():
        wait_for(f"window {title} to be showing", lambda: has_state(window, pyatspi.STATE_SHOWING))
    return windows


def client_size(window):
    # Qt gives a window's own accessible object the extents of its client area, decorations left out.
    window.clear_cache()
    extents = window.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return extents.width, extents.height


def showing_scroll_bars(window):
    bars = []
    for node in descendants(window):
        if node.getRole() == pyatspi.ROLE_SCROLL_BAR and has_state(node, pyatspi.STATE_SHOWING):
            extents = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            bars.append(f"{extents.width}×{extents.height}")
    return bars


def check_room_for_controls(windows):
    for title, (width, height) in CONTROLS_EXTENT.items():
        window = windows[title]
        client = settled(lambda: client_size(window), lambda size: size[0] >= width and size[1] >= height,
                         lambda size: f"window {title}: client area {size[0]}×{size[1]} does not cover its "
                                      f"controls' extent {width}×{height}")
        bars = showing_scroll_bars(window)
        if bars:
            raise Failure(f"window {title} (client area {client[0]}×{client[1]}) shows scroll bars: "
                          + ", ".join(bars))


def x_windows_of(pid, only_visible):
    command = ["xdotool", "search", *(["--onlyvisible"] if only_visible else []), "--pid", str(pid)]
    run = subprocess.run(command, capture_output=True, text=True)
    # Finding nothing is exit code 1 without a message; a display that cannot be read is 1 with one.
    if run.returncode not in (0, 1) or run.stderr.strip():
        raise Failure(f"{' '.join(command)}: {run.stderr.strip() or 'exit code %d' % run.returncode}")
    return run.stdout.split()


# --- the cases -----------------------------------------------------------------------------------

def case_windows_and_exit(program, app):
    """All four windows show, each with room for its controls and no scroll bar; «ДА!» then ends the
    program with exit code 0."""
    windows = open_every_window(app)
    check_room_for_controls(windows)
    press(button(windows[EXIT_TITLE], "ДА!"))
    wait_for("the program to end after «ДА!»", lambda: program.poll() is not None)
    expect("the exit code after «ДА!»", program.returncode, 0)


def case_x11_preferred_beside_wayland(program, app):
    """With both displays and no choice made by the user, the windows go to the X display."""
    windows = open_every_window(app)
    settled(lambda: x_windows_of(program.pid, only_visible=True), lambda found: len(found) == len(windows),
            lambda found: f"{len(found)} of the program's windows are visible on the X display, "
                          f"expected {len(windows)}")


def case_wayland_when_asked(program, app):
    """With both displays and QT_QPA_PLATFORM=wayland, the windows show while the X display has none."""
    open_every_window(app)
    expect("the program's windows on the X display", x_windows_of(program.pid, only_visible=False), [])


# Each case, with the QT_QPA_PLATFORM the user sets (None: none) and the displays it needs: "either" an X
# or a Wayland one, or "both".
CASES = {
    "windows_and_exit": (case_windows_and_exit, None, "either"),
    "x11_preferred_beside_wayland": (case_x11_preferred_beside_wayland, None, "both"),
    "wayland_when_asked": (case_wayland_when_asked, "wayland", "both"),
}


def main():
    if len(sys.argv) != 3 or sys.argv[2] not in CASES:
        print(f"usage: {sys.argv[0]} PROGRAM {{{'|'.join(CASES)}}}", file=sys.stderr)
        return 2
    case, platform, displays = CASES[sys.argv[2]]
    x, wayland = bool(os.environ.get("DISPLAY")), bool(os.environ.get("WAYLAND_DISPLAY"))
    if not os.environ.get("DBUS_SESSION_BUS_ADDRESS") or not (x and wayland if displays == "both" else x or wayland):
        needed = "an X display and a Wayland one" if displays == "both" else "an X or a Wayland display"
        print(f"{sys.argv[2]} runs on {needed} and a private session bus; see {sys.argv[0]}'s head",
              file=sys.stderr)
        return 2

    with tempfile.TemporaryDirectory(prefix="stelvar-windows-") as work:
        runtime = os.path.join(work, "runtime")
        os.mkdir(runtime, 0o700)
        if wayland:
            # A display named relative to the runtime directory is named in full, since that directory changes.
            os.environ["WAYLAND_DISPLAY"] = os.path.join(os.environ.get("XDG_RUNTIME_DIR", ""),
                                                         os.environ["WAYLAND_DISPLAY"])
        os.environ.update(XDG_RUNTIME_DIR=runtime, LC_ALL="C.UTF-8")
        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        env.pop("QT_QPA_PLATFORM", None)
        if platform:
            env["QT_QPA_PLATFORM"] = platform
        def run():
            global pyatspi
            with accessibility_bus() as atspi:
                pyatspi = atspi
                with started([sys.argv[1]], env) as program:
                    case(program, application(program))
        return reported(sys.argv[2], run)


if __name__ == "__main__":
    sys.exit(main())
