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
import time

TIMEOUT = 10.0
BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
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


class Failure(Exception):
    pass


def wait_for(what, condition, timeout=TIMEOUT):
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failure("timed out waiting for " + what)
        time.sleep(0.05)


def expect(what, actual, expected):
    if actual != expected:
        raise Failure(f"{what}: expected {expected!r}, got {actual!r}")


# --- the accessible tree -------------------------------------------------------------------------

def children(node):
    try:
        node.clear_cache()
        return [c for c in node if c is not None]
    except Exception:  # the object went away while being read
        return []


def descendants(node, depth=12):
    for child in children(node):
        yield child
        if depth > 0:
            yield from descendants(child, depth - 1)


def fresh_states(node):
    node.clear_cache()
    return node.getState()


def has_state(node, state):
    return fresh_states(node).contains(state)


def role_name(node):
    return node.getRoleName()


def frame(app, title):
    """The application's top-level window with this title, once there is exactly one."""
    def find():
        found = [c for c in children(app) if c.name == title]
        return found[0] if len(found) == 1 else None
    return wait_for("window " + title, find)


def only(what, nodes):
    nodes = list(nodes)
    if len(nodes) != 1:
        raise Failure(f"{what}: expected exactly one, found {len(nodes)}")
    return nodes[0]


def press(button):
    action = button.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if "Press" not in names:
        raise Failure(f"button {button.name!r} offers no Press action, only {names}")
    action.doAction(names.index("Press"))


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


# --- the session ---------------------------------------------------------------------------------

def bus_name_owned(name):
    from gi.repository import Gio, GLib
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    reply = bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "NameHasOwner",
                          GLib.Variant("(s)", (name,)), GLib.VariantType("(b)"), Gio.DBusCallFlags.NONE, 1000, None)
    return reply.unpack()[0]


def application_of(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for app in children(desktop):
        try:
            if app.get_process_id() == pid and app.childCount > 0:
                return app
        except Exception:
            continue
    return None


def stop(process):
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(5)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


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

        launcher = subprocess.Popen([BUS_LAUNCHER, "--launch-immediately"], env=os.environ.copy())
        program = None
        try:
            wait_for("the accessibility bus", lambda: bus_name_owned("org.a11y.Bus"))
            import pyatspi as atspi
            pyatspi = atspi
            program = subprocess.Popen([sys.argv[1]], env=env)
            app = wait_for("the program on the accessibility bus", lambda: application_of(program.pid))
            CASES[sys.argv[2]](app)
        except Failure as failure:
            print("FAIL:", failure, file=sys.stderr)
            return 1
        finally:
            if program:
                stop(program)
            stop(launcher)
    print("PASS:", sys.argv[2])
    return 0


if __name__ == "__main__":
    sys.exit(main())
