#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later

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
import socket
import subprocess
import sys

sys.dont_write_bytecode = True  # the shared modules below are imported from the source tree; no cache there
from atspi_support import (accessibility_bus, accessible_program_session, application, case_arguments, children,
                           descendants, frame, has_state, only, press, role_name, started)
from e2e_support import Failure, expect, reported, wait_for

MAIN_TITLE = "STELVAR 2.1"
PROMO_TITLE = "Реклама"
RESULT_TITLE = "Результат вычислений"
QUESTION_TITLE = "Form4"
FIRST_TRAIT = "Новаторство, отсутствие консерватизма"
TRAIT_COUNT = 27
DEFAULT_NAME = "Игнат Звягин"
NAME_PROMPT = "Введите имя исследуемого:"

# What the labels show for the hive above: "&&" is one '&', a lone '&' marks an accelerator and is hidden.
SHOWN_OWNER = "Иван & Петров"
SHOWN_ORGANISATION = "Рога  Копыта"

pyatspi = None  # imported once the accessibility bus is up, so that importing it cannot start another
PROGRAM = None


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
    expect("the promotional window's role", promo.getRole(), pyatspi.ROLE_DIALOG)
    captions = ("Registered owner", "Registered company", "Computername", "Date and time",
                "Memory size", "Total virtual memory", "Free virtual memory")

    def facts():
        found = {}
        for node in descendants(promo):
            # A caption and its value, as a listener hears them.
            caption, separator, value = (node.name or "").partition(": ")
            if separator and caption in captions:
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


# Where each trait's check box is drawn in the main window's client area: left, top, width, height.
TRAIT_BOXES = [
    (0, 147, 241, 25), (0, 173, 217, 25), (0, 200, 177, 25), (0, 226, 177, 25), (0, 253, 193, 25),
    (0, 279, 177, 25), (0, 306, 177, 25), (0, 332, 177, 25), (0, 359, 177, 25), (0, 385, 177, 25),
    (0, 412, 177, 22), (0, 438, 177, 22), (0, 465, 177, 22),
    (308, 131, 177, 22), (308, 157, 177, 22), (308, 184, 177, 22), (308, 210, 177, 22), (308, 237, 177, 22),
    (308, 263, 177, 22), (308, 290, 177, 22), (308, 317, 177, 22), (308, 343, 177, 22), (308, 370, 229, 22),
    (308, 396, 177, 22), (308, 423, 177, 22), (308, 449, 229, 22), (308, 476, 221, 17),
]
RESULT_HEAD = ["Помните: результаты расчетов зависят от вашей честности!", "Схожесть с определенными знаками Зодиака."]
QUESTION = "Вы действительно хотите выйти?!"


def oracle(*args):
    """What the sign engine itself says (e2e_EngineOracle, beside the program)."""
    tool = os.path.join(os.path.dirname(PROGRAM), "e2e_EngineOracle")
    return subprocess.run([tool, *map(str, args)], capture_output=True, text=True, check=True).stdout.splitlines()


def extents(node):
    node.clear_cache()
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return (box.x, box.y, box.width, box.height)


def button(window, name):
    return only("button " + name, (n for n in descendants(window)
                                   if n.getRole() == pyatspi.ROLE_PUSH_BUTTON and n.name == name))


def trait_group(main):
    return only("the traits' frame", (n for n in descendants(main)
                                      if n.name == "Черты характера" and n.getRole() != pyatspi.ROLE_CHECK_BOX))


def case_check_boxes_in_their_group(app):
    """The 27 check boxes are read inside their frame, in trait order, each where it is drawn."""
    main = frame(app, MAIN_TITLE)
    group = trait_group(main)
    boxes = wait_for("the frame's check boxes", lambda: (lambda c: c if len(c) == TRAIT_COUNT else None)(children(group)))
    expect("the frame's children", [b.name for b in boxes], oracle("traits"))
    for box in boxes:
        expect(f"role of {box.name!r}", box.getRole(), pyatspi.ROLE_CHECK_BOX)
        if box.parent != group:
            raise Failure(f"check box {box.name!r} is not read as a child of its frame")
    expect("check boxes anywhere else in the window", len(check_boxes(main)), TRAIT_COUNT)
    # The window's own extents are its client area; each box covers the rectangle it is drawn in.
    left, top, _, _ = extents(main)
    for n, (box, (x, y, width, height)) in enumerate(zip(boxes, TRAIT_BOXES), start=1):
        expect(f"extents of trait {n}'s check box", extents(box), (left + x, top + y, width, height))


def case_result_row_by_row(app):
    """After a calculation the result is read row by row, each sign followed by its figure, in the
    order the engine ranks them, under the warning, the heading and the name line."""
    main = frame(app, MAIN_TITLE)
    boxes = children(trait_group(main))
    ticked = (1, 5, 20)
    for n in ticked:
        action = boxes[n - 1].queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        if "Toggle" not in names:
            raise Failure(f"check box {boxes[n - 1].name!r} offers no Toggle action, only {names}")
        action.doAction(names.index("Toggle"))
        wait_for(f"trait {n} to be ticked", lambda: has_state(boxes[n - 1], pyatspi.STATE_CHECKED))
    press(button(main, "Вычислить"))
    result = frame(app, RESULT_TITLE)
    expect("the result window's role", result.getRole(), pyatspi.ROLE_DIALOG)
    expected = RESULT_HEAD + [DEFAULT_NAME]
    for line in oracle("rank", *ticked):
        expected += line.split("\t")
    read = [n.name for n in descendants(result) if n.getRole() == pyatspi.ROLE_LABEL]
    expect("the result read object by object", read, expected)


def case_exit_question_is_a_dialog(app):
    """The exit question is a dialog that carries its question, read with the window."""
    main = frame(app, MAIN_TITLE)
    press(button(main, "выход"))
    question = frame(app, QUESTION_TITLE)
    expect("the exit question's role", question.getRole(), pyatspi.ROLE_DIALOG)
    expect("the exit question's description", question.description, QUESTION)
    only("the question as a label", (n for n in descendants(question)
                                     if n.getRole() == pyatspi.ROLE_LABEL and n.name == QUESTION))
    button(question, "ДА!")
    button(question, "НЕТ!")


def case_no_raw_control_characters(app):
    """In no window does a name or a description hold a tab or a carriage return."""
    main = frame(app, MAIN_TITLE)
    for name in ("Вычислить", "реклама", "выход"):
        press(button(main, name))
    windows = [frame(app, title) for title in (MAIN_TITLE, RESULT_TITLE, PROMO_TITLE, QUESTION_TITLE)]
    read = 0
    for window in windows:
        for node in [window, *descendants(window)]:
            for text in (node.name or "", node.description or ""):
                read += bool(text)
                if "\t" in text or "\r" in text:
                    raise Failure(f"{role_name(node)} in {window.name!r} reads {text!r}")
    if read < 60:
        raise Failure(f"only {read} texts read in the four windows")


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
    global PROGRAM
    arguments = case_arguments(CASES)
    if arguments is None:
        return 2
    PROGRAM, case = arguments
    with accessible_program_session("stelvar-atspi-") as (_, env):

        def run():
            global pyatspi
            with accessibility_bus() as atspi:
                pyatspi = atspi
                with started([PROGRAM], env) as program:
                    CASES[case](application(program))
        return reported(case, run)


if __name__ == "__main__":
    sys.exit(main())
