#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later

"""What a blind user hears: the real program with the real screen reader, Orca, driven from the
keyboard, and Orca's speech read back from its debug log.

    stelvar_orca.py PROGRAM CASE

Run on a private X display with a window manager and a private D-Bus session bus, e.g.
    scripts/xsession -- dbus-run-session -- /usr/bin/python3 stelvar_orca.py build/bin/stelvar CASE
The accessibility bus is started here; Orca speaks through speech-dispatcher and espeak-ng into a
sound file. Controls are found and focused through AT-SPI and pressed with the keyboard, as a screen
reader's user presses them. Exit status 0 when the case holds.
"""
import datetime
import os
import re
import socket
import subprocess
import sys

sys.dont_write_bytecode = True  # the shared modules below are imported from the source tree; no cache there
import orca_support
from atspi_support import (accessibility_bus, accessible_program_session, application, case_arguments, children,
                           descendants, frame, has_state, only, started)
from e2e_support import Failure, expect, holds_throughout, reported, wait_for

MAIN_TITLE = "STELVAR 2.1"
DEFAULT_NAME = "Игнат Звягин"
QUESTION = "Вы действительно хотите выйти?!"
SHOWN_OWNER = "Иван & Петров"
SHOWN_ORGANISATION = "Рога  Копыта"
# How long nothing more may be said of a thing that is to be said once.
ONCE_SECONDS = 3

pyatspi = None
PROGRAM = None


def key(*keys):
    subprocess.run(["xdotool", "key", *keys], check=True)


def oracle(*args):
    """What the sign engine itself says (e2e_EngineOracle, beside the program)."""
    tool = os.path.join(os.path.dirname(PROGRAM), "e2e_EngineOracle")
    return subprocess.run([tool, *map(str, args)], capture_output=True, text=True, check=True).stdout.splitlines()


def button(window, name):
    return only("button " + name, (n for n in descendants(window)
                                   if n.getRole() == pyatspi.ROLE_PUSH_BUTTON and n.name == name))


def press_by_keyboard(app, name):
    """Brings the main window up with F6 if another is in front, puts the focus on a button and
    presses Space, as a user of a screen reader does."""
    main = frame(app, MAIN_TITLE)
    for _ in range(4):
        if has_state(main, pyatspi.STATE_ACTIVE):
            break
        key("F6")
        try:
            wait_for("the main window to come up", lambda: has_state(main, pyatspi.STATE_ACTIVE), 3)
        except Failure:
            pass
    wait_for("the main window to be active", lambda: has_state(main, pyatspi.STATE_ACTIVE))
    target = button(main, name)
    target.queryComponent().grabFocus()
    wait_for(f"«{name}» to have the focus", lambda: has_state(target, pyatspi.STATE_FOCUSED))
    key("space")
    return main, target


def tick(app, traits):
    group = only("the traits' frame", (n for n in descendants(frame(app, MAIN_TITLE))
                                       if n.name == "Черты характера" and n.getRole() != pyatspi.ROLE_CHECK_BOX))
    boxes = children(group)
    for n in traits:
        action = boxes[n - 1].queryAction()
        action.doAction([action.getName(i) for i in range(action.nActions)].index("Toggle"))
        wait_for(f"trait {n} to be ticked", lambda: has_state(boxes[n - 1], pyatspi.STATE_CHECKED))


def count(pattern, utterances):
    return sum(len(pattern.findall(u)) for u in utterances)


def said_once(orca, what, pattern, since):
    """The pattern is said, then for a while not said again; gives what was said."""
    orca.wait_until_said(what, lambda said: count(pattern, said) >= 1, since)
    holds_throughout(f"{what} is said more than once: {orca.spoken(since)!r}",
                     lambda: count(pattern, orca.spoken(since)) == 1, ONCE_SECONDS)
    return orca.spoken(since)


def ranking(traits):
    """The name line and the twelve signs with their figures, in the engine's order, as one pattern:
    a screen reader may put any pause between them, but nothing else."""
    pause = r"[\s,.;:]+"
    parts = [re.escape(DEFAULT_NAME)]
    for line in oracle("rank", *traits):
        sign, figure = line.split("\t")
        parts.append(re.escape(sign) + pause + re.escape(figure))
    return re.compile(pause.join(parts) + r"(?![\d])")


def case_result_read_when_shown_and_refilled(app, orca):
    """«Вычислить» reads the name and the ranking once; «Вычислить» again, with other ticks and the
    result still open, reads the new ranking once, leaving the focus where it was."""
    since = orca.mark()
    press_by_keyboard(app, "Вычислить")
    said_once(orca, "the first ranking", ranking(()), since)

    traits = (1, 5, 20)
    tick(app, traits)
    since = orca.mark()
    main, calculate = press_by_keyboard(app, "Вычислить")
    said = said_once(orca, "the new ranking", ranking(traits), since)
    if count(ranking(()), said):
        raise Failure(f"the old ranking is read again: {said!r}")
    if not has_state(main, pyatspi.STATE_ACTIVE) or not has_state(calculate, pyatspi.STATE_FOCUSED):
        raise Failure("the refill took the focus away from «Вычислить»")


def physical_memory():
    return os.sysconf("SC_PHYS_PAGES") * os.sysconf("SC_PAGE_SIZE")


def case_promotional_facts_spoken(app, orca):
    """«реклама» reads all seven facts, each caption with its value, once."""
    days = [d.strftime("%d\\.%m\\.%Y") for d in (datetime.date.today(), datetime.date.today() + datetime.timedelta(1))]
    facts = {
        "date and time": rf"Date and time: \w+, (?:{'|'.join(days)}) \d\d:\d\d",
        "memory size": rf"Memory size: {physical_memory()}(?!\d)",
        "total virtual memory": r"Total virtual memory: \d+",
        "free virtual memory": r"Free virtual memory: \d+",
        "computer name": rf"Computername: {re.escape(socket.gethostname())}(?![\w-])",
        "registered owner": rf"Registered owner: {re.escape(SHOWN_OWNER)}",
        "registered company": rf"Registered company: {re.escape(SHOWN_ORGANISATION)}",
    }
    since = orca.mark()
    press_by_keyboard(app, "реклама")
    patterns = {what: re.compile(p) for what, p in facts.items()}
    try:
        orca.wait_until_said("the seven facts", lambda said: all(count(p, said) for p in patterns.values()), since)
    except Failure:
        missing = [what for what, p in patterns.items() if not count(p, orca.spoken(since))]
        raise Failure(f"Orca did not say the {', '.join(missing)}; it said {orca.spoken(since)!r}")
    for what, pattern in patterns.items():
        holds_throughout(f"the {what} is said more than once: {orca.spoken(since)!r}",
                         lambda: count(pattern, orca.spoken(since)) == 1, 0.2)


def case_exit_question_spoken_once(app, orca):
    """«выход» announces the question's window by its caption and reads the question once."""
    since = orca.mark()
    press_by_keyboard(app, "выход")
    said = said_once(orca, "the exit question", re.compile(re.escape(QUESTION)), since)
    if not any(u.startswith("Form4 dialog") for u in said):
        raise Failure(f"the question's window is not announced as «Form4 dialog»: {said!r}")


CASES = {name[len("case_"):]: f for name, f in globals().items() if name.startswith("case_")}


def main():
    global PROGRAM
    arguments = case_arguments(CASES)
    if arguments is None:
        return 2
    PROGRAM, case = arguments
    with accessible_program_session("stelvar-orca-") as (work, env):

        def run():
            global pyatspi
            with accessibility_bus() as atspi:
                pyatspi = atspi
                with started([PROGRAM], env) as program:
                    app = application(program)
                    main_window = frame(app, MAIN_TITLE)
                    wait_for("the main window to be active", lambda: has_state(main_window, pyatspi.STATE_ACTIVE))
                    with orca_support.running(os.path.join(work, "orca")) as orca:
                        orca.wait_until_said("the main window", lambda said: any(MAIN_TITLE in u for u in said))
                        CASES[case](app, orca)
                        if not os.path.exists(orca.sound) or not os.path.getsize(orca.sound):
                            raise Failure("Orca's speech made no sound")
        return reported(case, run)


if __name__ == "__main__":
    sys.exit(main())
