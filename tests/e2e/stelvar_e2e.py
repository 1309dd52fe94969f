#!/usr/bin/env python3
"""Drives the real program from outside, as a user would, on the X display in DISPLAY.

    stelvar_e2e.py PROGRAM CASE

Every wait is a bounded poll on a condition. Exit status 0 when the case holds.
"""
import os
import subprocess
import sys
import time

TIMEOUT = 20.0
MAIN_TITLE = "STELVAR 2.1"
RESULT_TITLE = "Результат вычислений"
PROMO_TITLE = "Реклама"
EXIT_TITLE = "Form4"

# Points within Form1's client area, from its layout.
CALCULATE = (644, 152)
PROMOTE = (644, 224)
EXIT = (644, 296)
NAME_BOX = (416, 98)


def trait_caption(n):
    """Where a person clicks to tick trait n: on its caption, left column 1-13, right column 14-27."""
    tops = [147, 173, 200, 226, 253, 279, 306, 332, 359, 385, 412, 438, 465,
            131, 157, 184, 210, 237, 263, 290, 317, 343, 370, 396, 423, 449, 476]
    left = 0 if n <= 13 else 308
    return (left + 60, tops[n - 1] + 10)


class Failure(Exception):
    pass


def run(*args):
    return subprocess.run(args, capture_output=True, text=True, env=ENV).stdout


def wait_for(what, condition, timeout=TIMEOUT):
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failure("timed out waiting for " + what)
        time.sleep(0.05)


class Program:
    def __init__(self, path):
        self.process = subprocess.Popen([path], env=ENV)

    def visible_windows(self):
        out = run("xdotool", "search", "--onlyvisible", "--pid", str(self.process.pid))
        return [int(w) for w in out.split()]

    def title(self, window):
        out = run("xprop", "-id", str(window), "_NET_WM_NAME")
        start, end = out.find('"'), out.rfind('"')
        return out[start + 1:end] if 0 <= start < end else ""

    def window(self, title):
        """The visible window with this title, once there is exactly one."""
        def find():
            found = [w for w in self.visible_windows() if self.title(w) == title]
            return found[0] if len(found) == 1 else None
        return wait_for("window " + title, find)

    def exit_code(self, timeout=TIMEOUT):
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            raise Failure("the program is still running")

    def stop(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()


def click(window, point):
    run("xdotool", "mousemove", "--sync", "--window", str(window), str(point[0]), str(point[1]), "click", "1")


def outer_geometry(window):
    """The frame's top-left corner and the outer size, decorations included."""
    info = run("xwininfo", "-id", str(window))
    values = {}
    for line in info.splitlines():
        key, _, value = line.strip().partition(":")
        values[key] = value.strip()
    left, right, top, bottom = wait_for("frame extents", lambda: frame_extents(window))
    x = int(values["Absolute upper-left X"]) - left
    y = int(values["Absolute upper-left Y"]) - top
    return (x, y, int(values["Width"]) + left + right, int(values["Height"]) + top + bottom)


def frame_extents(window):
    out = run("xprop", "-id", str(window), "_NET_FRAME_EXTENTS")
    if "=" not in out:
        return None
    return tuple(int(v) for v in out.split("=")[1].split(","))


def expect(what, actual, expected):
    if actual != expected:
        raise Failure(f"{what}: expected {expected}, got {actual}")


def wait_geometry(what, window, expected):
    """Openbox may place a window a moment after mapping it; the geometry must settle on expected."""
    try:
        wait_for(what, lambda: outer_geometry(window) == expected, timeout=5)
    except Failure:
        expect(what, outer_geometry(window), expected)


def case_startup_geometry(program):
    main = program.window(MAIN_TITLE)
    wait_geometry("main window frame", main, (139, 121, 746, 526))
    expect("visible windows at start-up", program.visible_windows(), [main])


def case_windows_where_designed(program):
    main = program.window(MAIN_TITLE)
    click(main, CALCULATE)
    wait_geometry("result window", program.window(RESULT_TITLE), (179, 135, 403, 314))
    click(main, PROMOTE)
    wait_geometry("promotional window", program.window(PROMO_TITLE), ((1024 - 538) // 2, (768 - 440) // 2, 538, 440))
    click(main, EXIT)
    wait_geometry("exit question", program.window(EXIT_TITLE), (261, 210, 268, 130))


def case_calculate_opens_result(program):
    main = program.window(MAIN_TITLE)
    click(main, trait_caption(1))
    click(main, trait_caption(20))
    click(main, CALCULATE)
    result = program.window(RESULT_TITLE)
    expect("result window transient for", transient_for(result), main)
    # A second press refills the open window; it stays the one result window.
    click(main, trait_caption(20))
    click(main, CALCULATE)
    expect("result window after a second press", program.window(RESULT_TITLE), result)


def case_exit_then_enter(program):
    main = program.window(MAIN_TITLE)
    click(main, EXIT)
    question = program.window(EXIT_TITLE)
    wait_for("the question to be the active window", lambda: active_window() == question)
    run("xdotool", "key", "Return")
    expect("exit code", program.exit_code(), 0)


def case_close_main_with_others_open(program):
    main = program.window(MAIN_TITLE)
    click(main, CALCULATE)
    program.window(RESULT_TITLE)
    click(main, PROMOTE)
    program.window(PROMO_TITLE)
    click(main, EXIT)
    program.window(EXIT_TITLE)
    run("xdotool", "windowactivate", "--sync", str(main))
    wait_for("the main window to be the active window", lambda: active_window() == main)
    run("xdotool", "key", "alt+F4")
    expect("exit code", program.exit_code(), 0)


def case_one_taskbar_entry(program):
    main = program.window(MAIN_TITLE)
    click(main, CALCULATE)
    click(main, PROMOTE)
    click(main, EXIT)
    others = [program.window(t) for t in (RESULT_TITLE, PROMO_TITLE, EXIT_TITLE)]
    expect("main window transient for", transient_for(main), None)
    if "_NET_WM_STATE_SKIP_TASKBAR" in net_wm_state(main):
        raise Failure("the main window is kept off the task bar")
    for window in others:
        expect(f"window {program.title(window)} transient for", transient_for(window), main)


def transient_for(window):
    out = run("xprop", "-id", str(window), "WM_TRANSIENT_FOR")
    return int(out.split("#")[1].strip(), 16) if "#" in out else None


def net_wm_state(window):
    return run("xprop", "-id", str(window), "_NET_WM_STATE")


def active_window():
    out = run("xdotool", "getactivewindow").strip()
    return int(out) if out.isdigit() else None


CASES = {name[len("case_"):]: f for name, f in globals().items() if name.startswith("case_")}
ENV = dict(os.environ, LC_ALL="C.UTF-8", QT_QPA_PLATFORM="xcb")


def main():
    if len(sys.argv) != 3 or sys.argv[2] not in CASES:
        print(f"usage: {sys.argv[0]} PROGRAM {{{'|'.join(CASES)}}}", file=sys.stderr)
        return 2
    program = Program(sys.argv[1])
    try:
        CASES[sys.argv[2]](program)
    except Failure as failure:
        print("FAIL:", failure, file=sys.stderr)
        return 1
    finally:
        program.stop()
    print("PASS:", sys.argv[2])
    return 0


if __name__ == "__main__":
    sys.exit(main())
