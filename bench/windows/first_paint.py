# SPDX-License-Identifier: GPL-3.0-or-later

"""Start-up to the first painted window, from outside: each run starts a program under Wine and waits for
the first damage (drawing) reported on the X window of the given title once it is mapped.

    first_paint.py RUNS NAME TITLE EXE [NAME TITLE EXE ...]

The programs take turns, run after run, so that a change in the machine's load touches them alike.
Prints each program's median and the ratio of each to the last."""
import os
import statistics
import subprocess
import sys
import time

from Xlib import X, display
from Xlib.ext import damage

WINE = os.environ["WINE"]


def window_name(x, window):
    try:
        net = window.get_full_property(x.intern_atom("_NET_WM_NAME"), 0)
        if net:
            return net.value.decode("utf-8", "replace")
        return window.get_wm_name() or ""
    except Exception:  # the window is already gone
        return ""


def first_paint(x, exe, title):
    """Seconds from the start to the first drawing on a window of that title. Every new top-level X
    window is watched from its creation, before the window manager frames it, so that no drawing
    can come before the watch."""
    root = x.screen().root
    root.change_attributes(event_mask=X.SubstructureNotifyMask)
    x.sync()
    started = time.monotonic()
    process = subprocess.Popen([WINE, exe], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    watched = set()
    try:
        deadline = started + 30
        while time.monotonic() < deadline:
            while x.pending_events():
                event = x.next_event()
                if event.type == X.CreateNotify and event.window.id not in watched:
                    watched.add(event.window.id)
                    event.window.damage_create(damage.DamageReportNonEmpty)
                elif event.type == x.extension_event.DamageNotify:
                    if window_name(x, x.create_resource_object("window", event.drawable.id)) == title:
                        return time.monotonic() - started
            time.sleep(0.0005)
        raise RuntimeError(f"{exe}: no painted window titled {title!r}")
    finally:
        process.kill()
        process.wait()
        time.sleep(0.3)


def main():
    runs = int(sys.argv[1])
    programs = [tuple(sys.argv[i:i + 3]) for i in range(2, len(sys.argv), 3)]
    x = display.Display()
    x.set_error_handler(lambda *_: None)  # input-only windows take no damage watch
    x.damage_query_version()
    times = {name: [] for name, _, _ in programs}
    for name, title, exe in programs:  # a first start of each, not counted, loads Wine's own files
        first_paint(x, exe, title)
    for _ in range(runs):
        for name, title, exe in programs:
            times[name].append(first_paint(x, exe, title))
    reference = statistics.median(times[programs[-1][0]])
    for name, _, _ in programs:
        median = statistics.median(times[name])
        print(f"{name}\tmedian {median * 1000:.1f} ms\t(min {min(times[name]) * 1000:.1f}, "
              f"max {max(times[name]) * 1000:.1f})\t{median / reference:.2f}x")


if __name__ == "__main__":
    main()
