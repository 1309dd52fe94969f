#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later

"""The real program with long texts and a hostile time zone, driven and read from outside.

    stelvar_long_text.py PROGRAM CLIPBOARD_OWNER CASE

Run on a private X display with a window manager and a private D-Bus session bus, e.g.
    scripts/xsession --wm openbox --size 1600x1200 -- dbus-run-session -- /usr/bin/python3 \\
        stelvar_long_text.py build/bin/stelvar build/bin/e2e_ClipboardOwner long_name_pasted
The name cases use the keyboard alone, as a user without a mouse would, and read the screen; the
promotional cases read the program through assistive technology. The outcomes are checked, with
generous time-outs; how long things take is the benchmarks' business. Exit status 0 when the case
holds, 77 when it cannot run here.
"""
import datetime
import os
import resource
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # the shared modules below are imported from the source tree; no cache there
from atspi_support import accessibility_bus, application, descendants, frame, only, press, started
from e2e_support import HIVE, Failure, expect, known_registry_home, reported, wait_for
from stelvar_e2e import MAIN, RESULT, Desktop, xdotool

PROMOTION = "Реклама"
SKIPPED = 77
# Generous for starting, pasting and the first showing; the program answers a calculation at once, so
# a refill gets less, still far more than it takes.
SLOW = 120
ANSWER = 30
# The clipboard owner's text is this phrase over and over; a short piece of it fills more name lines
# than the result window shows.
PHRASE = "Игнат Звягин "
SHORT_MEGABYTES = 0.0003  # 314 characters, laid out whole
LONG_MEGABYTES = 1
HUGE_MEGABYTES = 100
ADDRESS_LIMIT = 1 << 30


def owner_text_length(megabytes):
    return int(megabytes * 1024 * 1024)


class Clipboard:
    """A real clipboard owner, another X client, holding a text of the given size."""

    def __init__(self, owner, megabytes, env):
        self.process = subprocess.Popen([owner, str(megabytes)], env=env, stdout=subprocess.PIPE,
                                        stderr=subprocess.DEVNULL, text=True)
        if self.process.stdout.readline().strip() != "ready":
            self.close()
            raise Failure("the clipboard owner did not start")

    def close(self):
        if self.process.poll() is None:
            self.process.terminate()
            self.process.wait()


def key(*keys):
    xdotool("key", "--delay", "30", *keys)


class Running:
    """The program started with this environment, and its windows as the window manager shows them."""

    def __init__(self, path, env, preexec=None):
        self.desktop = Desktop()
        self.process = subprocess.Popen([path], env=env, preexec_fn=preexec)

    def window(self, title):
        def find():
            found = [w for w in self.desktop.clients() if self.desktop.pid(w) == self.process.pid and
                     self.desktop.wm_state(w) == 1 and self.desktop.title(w) == title]
            return found[0] if len(found) == 1 else None
        return wait_for("window " + title, find, SLOW)

    def still_running(self):
        if self.process.poll() is not None:
            raise Failure(f"the program ended with {self.process.returncode}")

    def stop(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()


def steady(what, desktop, window, rect, wanted, timeout=SLOW):
    """The picture of a rectangle of the window once two looks in a row agree on one that is wanted."""
    last = [None]

    def look():
        picture = desktop.picture(window, rect)
        same = picture == last[0]
        last[0] = picture
        return picture if same and wanted(picture) else None
    return wait_for(what, look, timeout)


def calculate_with_pasted_name(program_path, owner, megabytes, env, preexec=None, settled=None):
    """Starts the program, pastes a name of that size from a clipboard owner over the name box's text
    (none: the name stays the one it starts with) and presses «Вычислить»; then ticks the last trait
    and presses «Вычислить» again. Returns the running program and the result window's pictures after
    each press."""
    program = Running(program_path, env, preexec)
    clipboard = Clipboard(owner, megabytes, env) if megabytes else None
    try:
        desktop = program.desktop
        main = program.window(MAIN)
        wait_for("the main window to be active", lambda: desktop.active() == main, SLOW)
        if settled:
            settled(program.process.pid)
        # The focus starts on the first trait; the name box comes after the 27 check boxes, and entering
        # it with Tab selects its whole text.
        key(*["Tab"] * 27, *(["ctrl+v"] if megabytes else []), "Tab", "space")
        result = program.window(RESULT)
        # Out of the way of the main window, so that both can be seen.
        xdotool("windowmove", result, 1180, 40)
        wait_for("the result window moved", lambda: desktop.client(result)[0] >= 1180, SLOW)
        whole = (0, 0) + desktop.client(result)[2:]
        first = steady("the result window drawn", desktop, result, whole, lambda p: True)
        xdotool("windowactivate", main)
        wait_for("the main window active again", lambda: desktop.active() == main, SLOW)
        # Back from «Вычислить» past the name box to the last trait, tick it, and press «Вычислить».
        key("shift+Tab", "shift+Tab", "space", "Tab", "Tab", "space")
        second = steady("the result window refilled", desktop, result, whole, lambda p: p != first, ANSWER)
        return program, first, second
    except BaseException:
        program.stop()
        raise
    finally:
        if clipboard:
            clipboard.close()


def name_box_length(owner, env, expected):
    """The length of the name box's text, copied to the clipboard with Shift+Tab from «Вычислить» (which
    selects it all) and Ctrl+C, as another program reads it."""
    key("shift+Tab", "ctrl+c")

    def copied():
        read = subprocess.run([owner, "--read"], env=env, capture_output=True, text=True, timeout=SLOW)
        length = int(read.stdout.strip() or -1)
        return length if length == expected else None
    try:
        return wait_for("the name box's text on the clipboard", copied, SLOW)
    except Failure:
        raise Failure(f"the name box does not hold the {expected} characters pasted")


def case_long_name_pasted(program_path, owner, env):
    """A 1 MB name reaches the result's name line: the result window shows exactly what it shows with a
    name of a few hundred characters that begins alike, and answers the next «Вычислить»."""
    reference, short_first, short_second = calculate_with_pasted_name(program_path, owner, SHORT_MEGABYTES, env)
    reference.stop()
    program, first, second = calculate_with_pasted_name(program_path, owner, LONG_MEGABYTES, env)
    try:
        if first != short_first:
            raise Failure("the result window with a 1 MB name differs from the one with its first 314 characters")
        if second != short_second:
            raise Failure("the refilled result window with a 1 MB name differs from the one with a short name")
        name_box_length(owner, env, owner_text_length(LONG_MEGABYTES))
        program.still_running()
    finally:
        program.stop()


def case_huge_name_under_address_limit(program_path, owner, env):
    """A 100 MB name under a 1 GiB address-space limit: the program keeps running and calculating, and
    its result shows the long name's beginning or, where memory ran out and the paste was refused, the
    name the box had."""
    if os.environ.get("STELVAR_UNDER_ASAN"):
        print("SKIP: AddressSanitizer reserves far more address space than the limit allows")
        sys.exit(SKIPPED)

    def limited():
        resource.setrlimit(resource.RLIMIT_AS, (ADDRESS_LIMIT, ADDRESS_LIMIT))

    pictures = {}
    for name, megabytes in (("the long name's beginning", SHORT_MEGABYTES), ("the name it had", 0)):
        reference, shown, _ = calculate_with_pasted_name(program_path, owner, megabytes, env)
        reference.stop()
        pictures[shown] = name
    program, first, _ = calculate_with_pasted_name(program_path, owner, HUGE_MEGABYTES, env, limited)
    try:
        if first not in pictures:
            raise Failure("the result window shows neither the long name's beginning nor the name the box had")
        print("the result shows", pictures[first])
        program.still_running()
    finally:
        program.stop()


def case_huge_name_refused_when_memory_runs_out(program_path, owner, env):
    """A 100 MB name pasted while the program may take only 150 MB more address space than it holds: the
    paste is refused, the result shows the name the box had, and the program keeps calculating."""
    if os.environ.get("STELVAR_UNDER_ASAN"):
        print("SKIP: AddressSanitizer reserves far more address space than any limit allows")
        sys.exit(SKIPPED)

    def tight(pid):
        with open(f"/proc/{pid}/status") as status:
            held = next(int(line.split()[1]) * 1024 for line in status if line.startswith("VmSize:"))
        resource.prlimit(pid, resource.RLIMIT_AS, (held + (150 << 20), held + (150 << 20)))

    reference, had, _ = calculate_with_pasted_name(program_path, owner, 0, env)
    reference.stop()
    program, first, second = calculate_with_pasted_name(program_path, owner, HUGE_MEGABYTES, env, settled=tight)
    try:
        if first != had:
            raise Failure("the result window does not show the name the box had")
        program.still_running()
    finally:
        program.stop()


def promotional_label(app, caption):
    """What assistive technology reads of the information label with this caption, once «реклама» is
    pressed."""
    main = frame(app, MAIN)
    press(only("button реклама", (n for n in descendants(main) if n.name == "реклама")))
    promotion = frame(app, PROMOTION)
    return wait_for(f"the label {caption!r}", lambda: next(
        (n.name for n in descendants(promotion) if (n.name or "").startswith(caption + ": ")), None), SLOW)


def with_accessibility(program_path, env, case):
    env = dict(env, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    with accessibility_bus():
        with started([program_path], env) as program:
            case(application(program))
            if program.poll() is not None:
                raise Failure(f"the program ended with {program.returncode}")


def case_long_organisation(program_path, owner, env):
    """An organisation of 40,000 emoji (about 200 KB in the hive): «реклама» shows its label, which
    reads the whole value from its beginning."""
    pieces = ("😀", "👍", "👍🏽")
    organisation = "".join(pieces[i % 3] for i in range(40000))
    with open(HIVE, encoding="utf-8") as source:
        hive = source.read()
    hive = hive.replace('"RegisteredOrganization"="\\x0420\\x043e\\x0433\\x0430 & \\x041a\\x043e\\x043f\\x044b\\x0442\\x0430"',
                        f'"RegisteredOrganization"="{organisation}"')
    if organisation not in hive:
        raise Failure("the fixture hive has no organisation to replace")
    with open(os.path.join(env["WINEPREFIX"], "system.reg"), "w", encoding="utf-8") as target:
        target.write(hive)

    def check(app):
        shown = promotional_label(app, "Registered company")
        value = shown[len("Registered company: "):]
        expect("the organisation's beginning", value[:100], organisation[:100])
        expect("the organisation's length", len(value), len(organisation))
    with_accessibility(program_path, env, check)


def case_clock_with_fifo_tz(program_path, owner, env):
    """TZ names a FIFO: the program does not block reading it, and shows the time in UTC."""
    fifo = os.path.join(env["WINEPREFIX"], "zone")
    os.mkfifo(fifo)
    env = dict(env, TZ=fifo)

    def check(app):
        before = datetime.datetime.now(datetime.timezone.utc)
        shown = promotional_label(app, "Date and time")
        after = datetime.datetime.now(datetime.timezone.utc)
        moments = {t.strftime("%d.%m.%Y %H:%M") for t in (before, after)}
        if not any(shown.endswith(moment) for moment in moments):
            raise Failure(f"{shown!r} does not show the time in UTC, {' or '.join(sorted(moments))}")
    with_accessibility(program_path, env, check)


CASES = {name[len("case_"):]: f for name, f in globals().items() if name.startswith("case_")}


def main():
    if len(sys.argv) != 4 or sys.argv[3] not in CASES:
        print(f"usage: {sys.argv[0]} PROGRAM CLIPBOARD_OWNER {{{'|'.join(CASES)}}}", file=sys.stderr)
        return 2
    program_path, owner, case = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2]), sys.argv[3]
    with tempfile.TemporaryDirectory(prefix="stelvar-long-") as work:
        prefix = known_registry_home(work)
        env = {k: v for k, v in os.environ.items() if k not in ("QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "TZ")}
        env.update(QT_QPA_PLATFORM="xcb", WINEPREFIX=prefix)
        return reported(case, lambda: CASES[case](program_path, owner, env))


if __name__ == "__main__":
    sys.exit(main())
