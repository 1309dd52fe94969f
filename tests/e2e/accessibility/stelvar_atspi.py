#!/usr/bin/python3
"""Reads the real program through assistive technology (AT-SPI), as a screen reader would.

    stelvar_atspi.py PROGRAM CASE

Run on a private X display and a private D-Bus session bus, e.g.
    scripts/xsession -- dbus-run-session -- /usr/bin/python3 stelvar_atspi.py build/bin/stelvar CASE
The accessibility bus is started here, with its sockets in a temporary directory that also holds the
machine hive the program reads its registered owner from. Every wait is a bounded poll on a condition.
Exit status 0 when the case holds.
"""
import datetime
import os
import re
import shutil
import socket
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # the shared module below is imported from the source tree; no cache there
from atspi_support import (Failure, accessibility_bus, application, descendants, expect, frame, has_state, only,
                           press, role_name, started, wait_for)

HIVE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "system.reg")

MAIN_TITLE = "STELVAR 2.1"
PROMO_TITLE = "Реклама"
FIRST_TRAIT = "Новаторство, отсутствие консерватизма"
TRAIT_COUNT = 27
DEFAULT_NAME = "Игнат Звягин"
NAME_PROMPT = "Введите имя исследуемого:"

# What the labels show for the hive above: "&&" is one '&', a lone '&' marks an accelerator and is hidden.
SHOWN_OWNER = "Иван & Петров"
SHOWN_ORGANISATION = "Рога  Копыта"

pyatspi = None  # imported once the accessibility bus is up, so that importing it cannot start another


def key(*keys):
    subprocess.run(["xdotool", "key", *keys], check=True)


# --- the cases -----------------------------------------------------------------------------------

def check_boxes(main):
    return [n for n in descendants(main) if n.getRole() == pyatspi.ROLE_CHECK_BOX]


def case_check_box_by_keyboard(app):
    main = frame(app, MAIN_TITLE)
    expect("the main window's role", main.getRole(), pyatspi.ROLE_FRAME)
    def all_boxes():
        boxes = check_boxes(main)
        return boxes if len(boxes) == TRAIT_COUNT else None

    boxes = wait_for("the trait check boxes", all_boxes)
    first = only("check box " + FIRST_TRAIT, (b for b in boxes if b.name == FIRST_TRAIT))
    expect("the first check box in the tab order", boxes.index(first), 0)
    wait_for("the main window to be active", lambda: has_state(main, pyatspi.STATE_ACTIVE))
    wait_for("the first trait to have the focus", lambda: has_state(first, pyatspi.STATE_FOCUSED))
    checked = [b.name for b in boxes if has_state(b, pyatspi.STATE_CHECKED)]
    expect("check boxes ticked at start", checked, [])

    key("space")
    wait_for("the first trait to be ticked", lambda: has_state(first, pyatspi.STATE_CHECKED))
    checked = [b.name for b in boxes if has_state(b, pyatspi.STATE_CHECKED)]
    expect("check boxes ticked after Space", checked, [FIRST_TRAIT])

    key("space")
    wait_for("the first trait to be cleared", lambda: not has_state(first, pyatspi.STATE_CHECKED))


def today_as_shown():
    return datetime.date.today().strftime("%d.%m.%Y")


def physical_memory():
    return os.sysconf("SC_PHYS_PAGES") * os.sysconf("SC_PAGE_SIZE")


def digits(value):
    return int(value) if re.fullmatch(r"[0-9]+", value) else None


def case_promotional_facts(app):
    main = frame(app, MAIN_TITLE)
    press(only("button реклама", (n for n in descendants(main)
                                   if n.getRole() == pyatspi.ROLE_PUSH_BUTTON and n.name == "реклама")))
    promo = frame(app, PROMO_TITLE)
    expect("the promotional window's role", promo.getRole(), pyatspi.ROLE_FRAME)
    captions = ("Registered owner", "Registered company", "Computername", "Date and time",
                "Memory size", "Total virtual memory", "Free virtual memory")

    def facts():
        found = {}
        for node in descendants(promo):
            caption, tab, value = (node.name or "").partition("\t")
            if tab and caption in captions:
                if caption in found:
                    raise Failure(f"two labels show {caption!r}")
                if role_name(node) != "label":
                    raise Failure(f"{caption!r} is read as {role_name(node)!r}, not as a label")
                found[caption] = value
        return found if len(found) == len(captions) else None

    day_before = today_as_shown()
    found = wait_for("the promotional window's information labels", facts)
    days = {day_before, today_as_shown()}

    expect("registered owner", found["Registered owner"], SHOWN_OWNER)
    expect("registered company", found["Registered company"], SHOWN_ORGANISATION)
    expect("computer name", found["Computername"], socket.gethostname())
    if not any(day in found["Date and time"] for day in days):
        raise Failure(f"date and time {found['Date and time']!r} does not show today, {' or '.join(days)}")
    expect("memory size", digits(found["Memory size"]), physical_memory())
    total, free = digits(found["Total virtual memory"]), digits(found["Free virtual memory"])
    if total is None or free is None or not 0 < free <= total:
        raise Failure(f"virtual memory: free {found['Free virtual memory']!r} of {found['Total virtual memory']!r}")
    only("heading", (n for n in descendants(promo) if n.name == "Системная информация"))


def case_name_box_text(app):
    main = frame(app, MAIN_TITLE)
    box = only("editable text box", (n for n in descendants(main)
                                     if n.getRole() == pyatspi.ROLE_TEXT and has_state(n, pyatspi.STATE_EDITABLE)))

    def text():
        box.clear_cache()
        reader = box.queryText()
        return reader.getText(0, reader.characterCount)

    expect("name box text", text(), DEFAULT_NAME)
    expect("name box's name", box.name, NAME_PROMPT)
    wait_for("the main window to be active", lambda: has_state(main, pyatspi.STATE_ACTIVE))
    box.queryComponent().grabFocus()
    wait_for("the name box to have the focus", lambda: has_state(box, pyatspi.STATE_FOCUSED))
    key("End", "BackSpace")
    wait_for("the name box to lose its last letter", lambda: text() == DEFAULT_NAME[:-1])


CASES = {name[len("case_"):]: f for name, f in globals().items() if name.startswith("case_")}


def main():
    global pyatspi
    if len(sys.argv) != 3 or sys.argv[2] not in CASES:
        print(f"usage: {sys.argv[0]} PROGRAM {{{'|'.join(CASES)}}}", file=sys.stderr)
        return 2
    if not os.environ.get("DBUS_SESSION_BUS_ADDRESS") or not os.environ.get("DISPLAY"):
        print("run on a private X display and session bus (scripts/xsession -- dbus-run-session -- ...)",
              file=sys.stderr)
        return 2

    with tempfile.TemporaryDirectory(prefix="stelvar-atspi-") as work:
        prefix = os.path.join(work, "prefix")
        runtime = os.path.join(work, "runtime")
        os.mkdir(prefix)
        os.mkdir(runtime, 0o700)
        shutil.copyfile(HIVE, os.path.join(prefix, "system.reg"))
        os.environ.update(XDG_RUNTIME_DIR=runtime, LC_ALL="C.UTF-8")
        env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", WINEPREFIX=prefix)

        try:
            with accessibility_bus() as atspi:
                pyatspi = atspi
                with started([sys.argv[1]], env) as program:
                    CASES[sys.argv[2]](application(program))
        except Failure as failure:
            print("FAIL:", failure, file=sys.stderr)
            return 1
    print("PASS:", sys.argv[2])
    return 0


if __name__ == "__main__":
    sys.exit(main())
