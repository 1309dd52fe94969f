# SPDX-License-Identifier: GPL-3.0-or-later

"""Counts a program's requests to Wine's server at start-up, from a trace of WINEDEBUG=+server.

    server_requests.py TRACE FIRST_CLASS MAIN_CLASS

The program's thread is the one that makes the first window of FIRST_CLASS; its main window is its
first window of MAIN_CLASS. Requests are counted, by kind, from that first window to the main window's
showing, and from there to the thread's first wait for messages, when Wine puts what it has drawn on
the screen. The count does not depend on the machine's load."""
import collections
import re
import sys

REQUEST = re.compile(r"^(\w{4}): (\w+)\( ")
SWP_SHOWWINDOW = 0x40


def requests(lines, first_class):
    """The requests (not the replies) of the thread that makes the first window of that class."""
    start = next(i for i, line in enumerate(lines) if "create_window(" in line and f'class=L"{first_class}"' in line)
    thread = lines[start][:4]
    for line in lines[start:]:
        match = REQUEST.match(line)
        if match and match.group(1) == thread:
            yield match.group(2), line
        elif line.startswith(f"{thread}: create_window() = "):
            yield "reply", line


def phases(lines, first_class, main_class):
    main, making, counts = None, False, collections.OrderedDict()
    phase = "first window → main window shown"
    counts[phase] = collections.Counter()
    for name, line in requests(lines, first_class):
        if name == "reply":
            if making:
                main, making = re.search(r"handle=(\w+)", line).group(1), False
            continue
        if main is None and name == "create_window" and f'class=L"{main_class}"' in line:
            making = True
        counts[phase][name] += 1
        if main and name == "set_window_pos" and f"handle={main}," in line and phase.startswith("first"):
            if int(re.search(r"swp_flags=(\w+)", line).group(1), 16) & SWP_SHOWWINDOW:
                phase = "main window shown → first wait"
                counts[phase] = collections.Counter()
        elif phase.startswith("main") and name in ("get_message", "select"):
            counts[phase][name] -= 1
            break
    return counts


def main():
    trace, first_class, main_class = sys.argv[1:4]
    with open(trace, errors="replace") as file:
        lines = file.read().splitlines()
    total = 0
    for phase, counted in phases(lines, first_class, main_class).items():
        count = sum(counted.values())
        total += count
        kinds = ", ".join(f"{name} {n}" for name, n in counted.most_common(6))
        print(f"{phase}: {count} ({kinds})")
    print(f"total: {total}")


if __name__ == "__main__":
    main()
