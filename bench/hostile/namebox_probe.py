#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later

"""Measures the real program with a long name in its name box, from outside, on the X display in
DISPLAY (scripts/xsession):

    namebox_probe.py PROGRAM CLIPBOARD_OWNER BARE_LABEL MEGABYTES...

For each size (0: the name the program starts with) it starts the program, clicks into the name box,
pastes a name of that many megabytes with Ctrl+A, Ctrl+V from a clipboard owner, and waits until the
program has gone quiet. Then it takes the program's CPU time over 10 s with the box focused and its
cursor blinking, and times 20 keystrokes: from the key press sent through XTest to the first repaint
of the box that X reports (XDamage), which a blink of the cursor alone is too narrow to be taken for.
Then it presses «Вычислить» (Tab, Space) and times it to the result window's last drawing before it
stays quiet for a second, against a bare QLabel given the same text in a window of the result window's
size (bare_label), and reads the program's peak resident set; the figure over the usual peak (that of
the first size, best 0) is given in multiples of the name's UTF-16 size. At the end it copies the box's
text with Shift+Tab, Ctrl+C and checks its length.
"""
import os
import statistics
import subprocess
import sys
import time

from Xlib import X, XK, display
from Xlib.ext import damage, xtest

sys.dont_write_bytecode = True  # the shared module below is imported from the source tree; no cache there
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "e2e"))
from e2e_support import Failure, wait_for

MAIN = "STELVAR 2.1"
RESULT = "Результат вычислений"
NAME_BOX = (256, 88, 321, 21)  # in the main window's client area, from its layout
IDLE_SECONDS = 10.0
KEYSTROKES = 20
HZ = os.sysconf("SC_CLK_TCK")


def cpu_seconds(pid):
    """User and system time from /proc/PID/stat, and the finer run time from /proc/PID/schedstat."""
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    with open(f"/proc/{pid}/schedstat") as f:
        ran = int(f.read().split()[0]) / 1e9
    return (int(fields[11]) + int(fields[12])) / HZ, ran


def find_window(d, title, viewable=True):
    def walk(window):
        try:
            net_name = window.get_full_property(d.intern_atom("_NET_WM_NAME"), X.AnyPropertyType)
            name = net_name.value if net_name else window.get_wm_name()
            if isinstance(name, bytes):
                name = name.decode("utf-8", "replace")
            if name == title and (not viewable or window.get_attributes().map_state == X.IsViewable):
                return window
            for child in window.query_tree().children:
                found = walk(child)
                if found:
                    return found
        except Exception:
            pass
        return None
    return walk(d.screen().root)


def wait_quiet(pid, quiet_for=1.0, timeout=60.0):
    """Until the program has used no CPU for quiet_for seconds; returns how long that took, or None
    when it is still busy after timeout seconds (a program that never idles)."""
    start = time.monotonic()
    last = cpu_seconds(pid)[1]
    still_since = time.monotonic()
    while time.monotonic() - still_since < quiet_for:
        if time.monotonic() - start > timeout:
            return None
        time.sleep(0.1)
        now = cpu_seconds(pid)[1]
        if now - last > 0.002:
            still_since = time.monotonic()
        last = now
    return time.monotonic() - start - quiet_for


def press_until_drawn(d, keyboard, window, key, quiet_for=1.0, timeout=900.0):
    """Milliseconds from a key press to the last drawing into window (reported by XDamage) before it
    stays undrawn for quiet_for seconds: the window shown and drawn with what the press put in it."""
    damage_ext = d.query_extension("DAMAGE")
    d.damage_query_version()
    watched = window.damage_create(damage.DamageReportRawRectangles)
    d.sync()
    while d.pending_events():
        d.next_event()
    started = time.monotonic()
    keyboard.press(key)
    last = None
    while True:
        now = time.monotonic()
        if now - started > timeout:
            raise SystemExit("namebox_probe: the window was never drawn")
        if last is not None and now - last > quiet_for:
            break
        if not d.pending_events():
            time.sleep(0.0005)
            continue
        event = d.next_event()
        if event.type == damage_ext.first_event + damage.DamageNotifyCode:
            last = time.monotonic()
    d.damage_destroy(watched)
    d.sync()
    return (last - started) * 1000


def peak_kib(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


def activate(window):
    subprocess.run(["xdotool", "windowactivate", "--sync", str(window.id)], check=False, timeout=30,
                   capture_output=True)


def calculate(d, app_pid, keyboard, main, result):
    """«Вычислить» pressed from the keyboard (the focus on it) until the result window is shown and drawn;
    then the main window is made active again."""
    first = press_until_drawn(d, keyboard, result, "space")
    activate(main)
    wait_quiet(app_pid, 0.5, 60.0)
    return first


def measure_bare(bare, megabytes):
    """A bare QLabel in a window of the result window's size given the same text, from a key press."""
    d = display.Display()
    env = dict(os.environ, QT_QPA_PLATFORM="xcb", LC_ALL="C.UTF-8")
    app = subprocess.Popen([bare, str(megabytes)], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        main = wait_for("the bare main window", lambda: find_window(d, "Bare main"), 60)
        wait_quiet(app.pid, 1.0, 60.0)
        activate(main)
        keyboard = Keyboard(d)
        before = peak_kib(app.pid)
        result = wait_for("the bare result window", lambda: find_window(d, "Bare result", viewable=False), 60)
        first = calculate(d, app.pid, keyboard, main, result)
        return {"calculate_ms": first, "peak_kib": peak_kib(app.pid), "peak_before_kib": before}
    finally:
        app.terminate()
        app.wait()


class Keyboard:
    def __init__(self, d):
        self.d = d

    def code(self, name):
        return self.d.keysym_to_keycode(XK.string_to_keysym(name))

    def press(self, name, modifier=None):
        if modifier:
            xtest.fake_input(self.d, X.KeyPress, self.code(modifier))
        xtest.fake_input(self.d, X.KeyPress, self.code(name))
        xtest.fake_input(self.d, X.KeyRelease, self.code(name))
        if modifier:
            xtest.fake_input(self.d, X.KeyRelease, self.code(modifier))
        self.d.sync()


def measure(program, owner, megabytes):
    d = display.Display()
    env = dict(os.environ, QT_QPA_PLATFORM="xcb", LC_ALL="C.UTF-8")
    app = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    holder = None
    try:
        window = wait_for("the main window", lambda: find_window(d, MAIN), 30)
        wait_quiet(app.pid, 1.0, 10.0)
        origin = window.translate_coords(d.screen().root, 0, 0)
        x0, y0 = -origin.x, -origin.y
        box_x, box_y = x0 + NAME_BOX[0] + NAME_BOX[2] // 2, y0 + NAME_BOX[1] + NAME_BOX[3] // 2
        keyboard = Keyboard(d)
        xtest.fake_input(d, X.MotionNotify, x=box_x, y=box_y)
        xtest.fake_input(d, X.ButtonPress, 1)
        xtest.fake_input(d, X.ButtonRelease, 1)
        d.sync()
        wait_quiet(app.pid, 0.5, 5.0)

        paste_seconds = 0.0
        if megabytes > 0:
            holder = subprocess.Popen([owner, str(megabytes)], env=env, stdout=subprocess.PIPE,
                                      stderr=subprocess.DEVNULL, text=True)
            if holder.stdout.readline().strip() != "ready":
                raise SystemExit("namebox_probe: the clipboard owner did not start")
            keyboard.press("a", "Control_L")
            keyboard.press("v", "Control_L")
            paste_seconds = wait_quiet(app.pid, 1.0, 60.0)

        # Idle, with the box focused and its cursor blinking.
        wait_quiet(app.pid, 1.0, 5.0)
        before = cpu_seconds(app.pid)
        time.sleep(IDLE_SECONDS)
        after = cpu_seconds(app.pid)
        idle_stat = (after[0] - before[0]) / IDLE_SECONDS * 100
        idle_ran = (after[1] - before[1]) / IDLE_SECONDS * 100

        # Keystrokes at the end of the text.
        keyboard.press("End")
        wait_quiet(app.pid, 0.5, 10.0)
        damage_ext = d.query_extension("DAMAGE")
        if not damage_ext.present:
            raise SystemExit("namebox_probe: the X server has no DAMAGE extension")
        d.damage_query_version()
        watched = window.damage_create(damage.DamageReportRawRectangles)
        d.sync()
        box_left, box_top = NAME_BOX[0], NAME_BOX[1]
        latencies = []
        for _ in range(KEYSTROKES):
            while d.pending_events():
                d.next_event()
            started = time.monotonic()
            keyboard.press("x")
            while True:
                if time.monotonic() - started > 30:
                    raise SystemExit("namebox_probe: a keystroke was never drawn")
                if not d.pending_events():
                    time.sleep(0.0005)
                    continue
                event = d.next_event()
                if event.type != damage_ext.first_event + damage.DamageNotifyCode:
                    continue
                area = event.area
                within = box_left - 4 <= area.x and area.y >= box_top - 4 and area.y < box_top + NAME_BOX[3]
                if within and area.width >= 40:
                    latencies.append((time.monotonic() - started) * 1000)
                    break
            wait_quiet(app.pid, 0.3, 5.0)
        d.damage_destroy(watched)

        # «Вычислить», from the name box with Tab, and the result window shown with the name.
        result = wait_for("the result window", lambda: find_window(d, RESULT, viewable=False), 30)
        keyboard.press("Tab")
        wait_quiet(app.pid, 0.3, 10.0)
        calculate_ms = calculate(d, app.pid, keyboard, window, result)
        peak = peak_kib(app.pid)

        # The whole text, through the clipboard: back to the name box, which selects it all.
        keyboard.press("Tab", "Shift_L")
        keyboard.press("c", "Control_L")
        wait_quiet(app.pid, 0.5, 30.0)
        copied = subprocess.run([owner, "--read"], env=env, capture_output=True, text=True, timeout=120)
        length = int(copied.stdout.strip() or -1)
        return {
            "megabytes": megabytes,
            "paste_s": paste_seconds,
            "idle_stat": idle_stat,
            "idle_ran": idle_ran,
            "key_median": statistics.median(latencies),
            "key_max": max(latencies),
            "length": length,
            "calculate_ms": calculate_ms,
            "peak_kib": peak,
        }
    finally:
        if holder:
            holder.terminate()
            holder.wait()
        app.terminate()
        app.wait()


def main():
    if len(sys.argv) < 5:
        print(__doc__, file=sys.stderr)
        return 2
    program, owner, bare = sys.argv[1], sys.argv[2], sys.argv[3]
    print(f"{'name':>12} {'paste, s':>9} {'idle CPU %':>11} {'(schedstat)':>12} "
          f"{'keystroke ms':>13} {'max ms':>7} {'text length':>12} {'result ms':>10} {'bare label ms':>14} "
          f"{'ratio':>6} {'peak MiB':>9} {'over usual, x text':>19}", flush=True)
    usual = None
    for size in sys.argv[4:]:
        r = measure(program, owner, float(size))
        b = measure_bare(bare, float(size))
        if usual is None or r["megabytes"] == 0:
            usual = r["peak_kib"] if r["megabytes"] == 0 else usual
        text_kib = r["megabytes"] * 1024 * 2  # UTF-16
        over = (r["peak_kib"] - usual) / text_kib if usual is not None and text_kib else 0.0
        label = f"{r['megabytes']:g} MiB" if r["megabytes"] else "default"
        paste = "never idle" if r["paste_s"] is None else f"{r['paste_s']:.2f}"
        print(f"{label:>12} {paste:>9} {r['idle_stat']:>11.2f} {r['idle_ran']:>12.2f} "
              f"{r['key_median']:>13.1f} {r['key_max']:>7.1f} {r['length']:>12} {r['calculate_ms']:>10.1f} "
              f"{b['calculate_ms']:>14.1f} {r['calculate_ms'] / b['calculate_ms']:>6.2f} "
              f"{r['peak_kib'] / 1024:>9.1f} {over:>19.2f}", flush=True)
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except Failure as failure:
        raise SystemExit(f"namebox_probe: {failure}")
