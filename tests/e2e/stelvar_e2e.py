#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later

"""Drives the real program from outside, as a user would, on the X display in DISPLAY and under
whichever window manager runs there (scripts/xsession --wm ...).

    stelvar_e2e.py PROGRAM CASE

Windows are read from the X server and the window manager's properties, and where their controls lie
from what the program tells assistive technology (AT-SPI, on an accessibility bus started here for the
session bus in DBUS_SESSION_BUS_ADDRESS); input goes through xdotool. Every wait is a bounded poll on a
condition. Exit status 0 when the case holds.
"""
import faulthandler
import os
import shutil
import subprocess
import sys
import tempfile

from Xlib import X, Xatom, display, error, protocol

sys.dont_write_bytecode = True  # the shared modules below are imported from the source tree; no cache there
from atspi_support import accessibility_bus, application, children, descendants, frame, only
from e2e_support import HIVE, TIMEOUT, Failure, expect, holds_throughout, reported, settled, wait_for

MAIN = "STELVAR 2.1"
RESULT = "Результат вычислений"
PROMOTION = "Реклама"
QUESTION = "Form4"

# Each window as designed: its outer size, where its frame's corner goes ("screen" and "desktop": centred
# there), and the right and bottom edges of its controls within the client area.
DESIGN = {
    MAIN: {"outer": (746, 526), "place": "screen", "controls": (738, 497)},
    RESULT: {"outer": (403, 314), "place": (179, 135), "controls": (393, 257)},
    PROMOTION: {"outer": (538, 440), "place": "desktop", "controls": (529, 365)},
    QUESTION: {"outer": (268, 130), "place": (261, 210), "controls": (245, 97)},
}

# The buttons by their names, and the owner the hive above gives (the label shows "&&" as one '&').
CALCULATE = "Вычислить"
PROMOTE = "реклама"
EXIT = "выход"
NO = "НЕТ!"
TRAITS = "Черты характера"
SHOWN_OWNER = "Иван & Петров"

pyatspi = None  # imported once the accessibility bus is up, so that importing it cannot start another


class Desktop:
    """What the X server and the window manager say, asked on a connection of the test's own."""

    def __init__(self):
        self.x = display.Display()
        self.root = self.x.screen().root

    def atom(self, name):
        return self.x.intern_atom(name)

    def window(self, wid):
        return self.x.create_resource_object("window", wid)

    def values(self, wid, name, kind=X.AnyPropertyType):
        try:
            reply = self.window(wid).get_full_property(self.atom(name), kind)
        except error.XError:
            return None
        return None if reply is None else reply.value

    def atoms(self, wid, name):
        value = self.values(wid, name, Xatom.ATOM)
        return [self.x.get_atom_name(a) for a in value] if value is not None else []

    def title(self, wid):
        value = self.values(wid, "_NET_WM_NAME")
        return value.decode("utf-8", "replace") if isinstance(value, bytes) else ""

    def clients(self):
        return list(self.values(self.root.id, "_NET_CLIENT_LIST", Xatom.WINDOW) or [])

    def stacking(self):
        """Managed windows from bottom to top."""
        return list(self.values(self.root.id, "_NET_CLIENT_LIST_STACKING", Xatom.WINDOW) or [])

    def active(self):
        value = self.values(self.root.id, "_NET_ACTIVE_WINDOW", Xatom.WINDOW)
        return value[0] if value else None

    def pid(self, wid):
        value = self.values(wid, "_NET_WM_PID", Xatom.CARDINAL)
        return value[0] if value else None

    def viewable(self, wid):
        try:
            return self.window(wid).get_attributes().map_state == X.IsViewable
        except error.XError:
            return False

    def wm_state(self, wid):
        """ICCCM state: 1 normal, 3 iconic, 0 withdrawn."""
        value = self.values(wid, "WM_STATE")
        return value[0] if value else 0

    def transient_for(self, wid):
        value = self.values(wid, "WM_TRANSIENT_FOR", Xatom.WINDOW)
        return value[0] if value else None

    def extents(self, wid):
        value = self.values(wid, "_NET_FRAME_EXTENTS", Xatom.CARDINAL)
        return tuple(value) if value is not None and len(value) == 4 else None

    def client(self, wid):
        """The client area: its top-left corner on the screen and its size."""
        window = self.window(wid)
        geometry = window.get_geometry()
        place = self.root.translate_coords(window, 0, 0)
        return (place.x, place.y, geometry.width, geometry.height)

    def frame(self, wid):
        """The frame as drawn, from the manager's _NET_FRAME_EXTENTS (left, right, top, bottom)."""
        left, right, top, bottom = wait_for("frame extents", lambda: self.extents(wid))
        x, y, width, height = self.client(wid)
        return (x - left, y - top, width + left + right, height + top + bottom)

    def picture(self, wid, rect):
        """The pixels the screen shows of a rectangle of the window's client area."""
        x, y, width, height = rect
        return self.window(wid).get_image(x, y, width, height, X.ZPixmap, 0xffffffff).data

    def request_close(self, wid):
        """Asks the window manager to close the window, as its close box or a task bar's Close does."""
        message = protocol.event.ClientMessage(window=self.window(wid), client_type=self.atom("_NET_CLOSE_WINDOW"),
                                               data=(32, [X.CurrentTime, 2, 0, 0, 0]))
        self.root.send_event(message, event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
        self.x.flush()

    def screen_size(self):
        screen = self.x.screen()
        return (screen.width_in_pixels, screen.height_in_pixels)


class Program:
    def __init__(self, path, desktop, env):
        self.desktop = desktop
        self.process = subprocess.Popen([path], env=env)
        self.app = None

    def windows(self):
        """The program's windows that the window manager shows (in the normal state: neither minimised
        nor withdrawn)."""
        return [w for w in self.desktop.clients()
                if self.desktop.pid(w) == self.process.pid and self.desktop.wm_state(w) == 1]

    def window(self, title):
        """The visible window with this title, once there is exactly one."""
        def find():
            found = [w for w in self.windows() if self.desktop.title(w) == title]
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

    # Where the controls are is read from the program, as it tells assistive technology.

    def accessible(self, title):
        if self.app is None:
            self.app = application(self.process)
        return frame(self.app, title)

    def button(self, title, name):
        """The button's rectangle on the screen."""
        return extents(only(f"button {name} in {title}", (n for n in descendants(self.accessible(title))
                                                           if n.getRole() == pyatspi.ROLE_PUSH_BUTTON and n.name == name)))

    def trait(self, n):
        """Trait n's check box on the screen, caption included."""
        main = self.accessible(MAIN)
        group = only("the traits' frame", (c for c in descendants(main)
                                           if c.name == TRAITS and c.getRole() != pyatspi.ROLE_CHECK_BOX))
        return extents([c for c in children(group) if c.getRole() == pyatspi.ROLE_CHECK_BOX][n - 1])

    def control_rects(self, title):
        """Every control of the window on the screen, leaving out the fillers that hold them."""
        return [extents(n) for n in descendants(self.accessible(title))
                if n.getRole() not in (pyatspi.ROLE_FILLER, pyatspi.ROLE_SCROLL_PANE, pyatspi.ROLE_VIEWPORT)]

    def owner_label(self):
        """The registered owner's label on the screen, while it shows the owner the hive gives."""
        return extents(only("the owner label", (n for n in descendants(self.accessible(PROMOTION))
                                                if n.name.endswith(SHOWN_OWNER))))


def xdotool(*args):
    subprocess.run(["xdotool", *map(str, args)], check=True, capture_output=True)


def extents(node):
    node.clear_cache()
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return (box.x, box.y, box.width, box.height)


def inside(point, rect):
    x, y, width, height = rect
    return x <= point[0] < x + width and y <= point[1] < y + height


def click(point):
    """A click at a point on the screen. The server takes the pointer's move and the press in the order
    sent; xdotool's --sync would wait for ever for a move to where the pointer already is."""
    xdotool("mousemove", point[0], point[1], "click", "1")


def press(program, title, name):
    x, y, width, height = program.button(title, name)
    click((x + width // 2, y + height // 2))


def click_trait(program, n):
    """Where a person clicks to tick a trait: on its caption, a little way in."""
    x, y, _, height = program.trait(n)
    click((x + 60, y + height // 2))


def bare_point(program, desktop, window):
    """A point of the window that shows nothing but the window itself: no control of its own, and no
    other window of the program over it. Looked for from the client area's bottom-right corner."""
    title = desktop.title(window)
    taken = program.control_rects(title)
    taken += [desktop.frame(w) for w in program.windows() if w != window and above(desktop, w, window)]
    left, top, width, height = desktop.client(window)
    for y in range(top + height - 8, top, -8):
        for x in range(left + width - 8, left, -8):
            if not any(inside((x, y), rect) for rect in taken):
                return (x, y)
    raise Failure(f"no bare point in window {title}")


def expected_frame(desktop, title, window):
    """Where the window's frame must lie and how large it must be, given the frame its window manager
    draws: the designed outer size, grown where the frame leaves the client area smaller than the
    controls; the corner where designed, or centred by the outer size the window gets."""
    design = DESIGN[title]
    left, right, top, bottom = wait_for("frame extents", lambda: desktop.extents(window))
    (width, height), (need_w, need_h) = design["outer"], design["controls"]
    outer = (max(width - left - right, need_w) + left + right, max(height - top - bottom, need_h) + top + bottom)
    if isinstance(design["place"], tuple):
        corner = design["place"]
    else:
        screen = desktop.screen_size()
        corner = tuple(max(0, (screen[i] - outer[i]) // 2) for i in range(2))
    return corner + outer


def expect_unmaximised(desktop, title, window):
    """A window manager maximises a window that asks for more than the screen, as if it were asked to."""
    taken = {"_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ", "_NET_WM_STATE_FULLSCREEN"}
    found = sorted(taken.intersection(desktop.atoms(window, "_NET_WM_STATE")))
    if found:
        raise Failure(f"{title} came up as {', '.join(found)}")


def expect_placed(desktop, title, window):
    """Where designed, and never larger than designed but for what the frame takes beyond the designed
    outer size: a window far larger than designed fails here."""
    settled(f"frame of {title}", lambda: desktop.frame(window), expected_frame(desktop, title, window))
    expect_unmaximised(desktop, title, window)
    _, _, width, height = desktop.client(window)
    need_w, need_h = DESIGN[title]["controls"]
    if width < need_w or height < need_h:
        raise Failure(f"client area of {title} is {width}x{height}, its controls cover {need_w}x{need_h}")


def main_window(program, desktop):
    """The main window once it is where it belongs. A window manager that says what frame it draws only
    once it has mapped the window (kwin) has it fitted to the frame a moment later, and a click in
    that moment may be lost in the move."""
    main = program.window(MAIN)
    settled("the main window fitted to its frame", lambda: desktop.frame(main), expected_frame(desktop, MAIN, main))
    return main


def above(desktop, upper, lower):
    order = desktop.stacking()
    return lower in order and upper in order and order.index(upper) > order.index(lower)


def bring_up(program, desktop, main):
    """Clicks the main window where it shows nothing, as a person does to bring it to the front. While
    it is still bringing in a window just mapped, mutter may let a click pass without acting on it; a
    person then clicks again, and so does this."""
    for _ in range(3):
        click(bare_point(program, desktop, main))
        try:
            wait_for("the main window to be active", lambda: desktop.active() == main, timeout=2)
            return
        except Failure:
            pass
    raise Failure("three clicks on the main window did not bring it to the front")


def open_window(program, desktop, main, button, title):
    """Presses a button of the main window and waits for the window it opens to come up in front as the
    active window, as a hidden window shown does."""
    if desktop.active() != main:
        bring_up(program, desktop, main)
    press(program, MAIN, button)
    window = program.window(title)
    wait_for(f"window {title} to be active", lambda: desktop.active() == window)
    # The program asks for the activation itself, too, once it hears that the window is mapped; the
    # window must stay active through that.
    holds_throughout(f"window {title} did not stay active", lambda: desktop.active() == window, 0.3)
    return window


def open_result(program, desktop, main):
    return open_window(program, desktop, main, CALCULATE, RESULT)


# --- the cases -----------------------------------------------------------------------------------

def case_startup(program, desktop, hive):
    """The main window alone, its frame centred on the screen, with room for its controls."""
    main = main_window(program, desktop)
    expect_placed(desktop, MAIN, main)
    if os.environ.get("STELVAR_WM") == "openbox" and desktop.screen_size() == (1024, 768):
        # openbox's frame leaves room for the controls: the designed outer size holds.
        settled("main window frame under openbox", lambda: desktop.frame(main), (139, 121, 746, 526))
    expect("visible windows at start-up", program.windows(), [main])
    wait_for("the main window to be active", lambda: desktop.active() == main)


def case_every_window_placed(program, desktop, hive):
    """Each window where it was designed to be, with room for its controls."""
    main = main_window(program, desktop)
    windows = {MAIN: main, RESULT: open_result(program, desktop, main)}
    for title, button in ((PROMOTION, PROMOTE), (QUESTION, EXIT)):
        windows[title] = open_window(program, desktop, main, button, title)
    for title, window in windows.items():
        expect_placed(desktop, title, window)


def case_stacking(program, desktop, hive):
    """Windows stack freely: the main window comes above the result when activated, and a refill leaves
    the result where it lies, behind the main window."""
    main = main_window(program, desktop)
    click_trait(program, 1)
    result = open_result(program, desktop, main)
    wait_for("the result above the main window", lambda: above(desktop, result, main))
    bring_up(program, desktop, main)
    wait_for("the main window above the result", lambda: above(desktop, main, result))
    click_trait(program, 20)
    press(program, MAIN, CALCULATE)
    # Let whatever the press made reach the window manager before judging.
    bring_up(program, desktop, main)
    expect("result window after a refill", program.window(RESULT), result)
    if not above(desktop, main, result):
        raise Failure("the refill brought the result window above the main window")


def case_promotion_behind_stays_behind(program, desktop, hive):
    """«реклама» while the promotional window lies behind the main window leaves it there."""
    main = main_window(program, desktop)
    promotion = open_window(program, desktop, main, PROMOTE, PROMOTION)
    bring_up(program, desktop, main)
    wait_for("the main window above the promotional window", lambda: above(desktop, main, promotion))
    place = desktop.frame(promotion)
    press(program, MAIN, PROMOTE)
    bring_up(program, desktop, main)
    expect("promotional window after «реклама»", program.window(PROMOTION), promotion)
    if not above(desktop, main, promotion):
        raise Failure("«реклама» brought the visible promotional window to the front")
    expect("promotional window's frame", desktop.frame(promotion), place)


def case_one_taskbar_entry(program, desktop, hive):
    """Only the main window has a task-bar entry; the others are kept off task bars and pagers without
    being transient for any window, and carry the program's icon."""
    main = main_window(program, desktop)
    others = [open_result(program, desktop, main)]
    others += [open_window(program, desktop, main, button, title) for button, title in ((PROMOTE, PROMOTION),
                                                                                      (EXIT, QUESTION))]
    for window in [main] + others:
        expect(f"window {desktop.title(window)} transient for", desktop.transient_for(window), None)
    entries = [w for w in program.windows() if "_NET_WM_STATE_SKIP_TASKBAR" not in desktop.atoms(w, "_NET_WM_STATE")]
    expect("windows with a task-bar entry", [desktop.title(w) for w in entries], [MAIN])
    icon = desktop.values(main, "_NET_WM_ICON", Xatom.CARDINAL)
    if icon is None or len(icon) < 3:
        raise Failure("the main window has no icon")
    for window in others:
        if "_NET_WM_STATE_SKIP_PAGER" not in desktop.atoms(window, "_NET_WM_STATE"):
            raise Failure(f"window {desktop.title(window)} shows in pagers")
        if list(desktop.values(window, "_NET_WM_ICON", Xatom.CARDINAL) or []) != list(icon):
            raise Failure(f"window {desktop.title(window)} does not carry the program's icon")


def stacking_of(desktop, windows):
    """These windows as the window manager stacks them, from bottom to top."""
    return [w for w in desktop.stacking() if w in windows]


def case_minimise_together(program, desktop, hive):
    """Minimising the main window takes the others off the screen; restoring it brings them back where
    they were, the main window on top of them and active, and the others in the order they had among
    themselves (here not the order in which the program made them; and the main window lay beneath
    the question as it was minimised)."""
    main = main_window(program, desktop)
    result = open_result(program, desktop, main)
    promotion = open_window(program, desktop, main, PROMOTE, PROMOTION)
    bring_up(program, desktop, main)
    question = open_window(program, desktop, main, EXIT, QUESTION)
    places = {w: desktop.frame(w) for w in (main, result, promotion, question)}
    others = stacking_of(desktop, (result, promotion, question))
    expect("the others' stacking before minimising", others, [result, promotion, question])
    xdotool("windowminimize", main)
    wait_for("the main window to be minimised", lambda: desktop.wm_state(main) == 3)
    wait_for("no window of the program to be seen", lambda: program.windows() == [])
    # As a task bar restores a window.
    xdotool("windowactivate", main)
    wait_for("every window back", lambda: sorted(program.windows()) == sorted(places))
    for window, place in places.items():
        settled(f"place of {desktop.title(window)}", lambda: desktop.frame(window), place)
    wait_for("the main window to be active", lambda: desktop.active() == main)
    titles = lambda: [desktop.title(w) for w in stacking_of(desktop, places)]
    settled("the stacking after restoring", titles, [desktop.title(w) for w in others + [main]])
    holds_throughout("the main window did not stay active and on top",
                     lambda: desktop.active() == main and stacking_of(desktop, places)[-1] == main, 0.5)


def case_reopened_where_left(program, desktop, hive):
    """A window hidden and shown again, over and over, comes back where it was each time: the question
    after «НЕТ!», the result after its close box."""
    main = main_window(program, desktop)
    question = open_window(program, desktop, main, EXIT, QUESTION)
    place = desktop.frame(question)
    for _ in range(3):
        press(program, QUESTION, NO)
        wait_for("the question to go", lambda: desktop.wm_state(question) != 1)
        question = open_window(program, desktop, main, EXIT, QUESTION)
        settled("the question's frame", lambda: desktop.frame(question), place)
    result = open_result(program, desktop, main)
    place = desktop.frame(result)
    for _ in range(3):
        desktop.request_close(result)
        wait_for("the result to go", lambda: RESULT not in [desktop.title(w) for w in program.windows()])
        result = open_result(program, desktop, main)
        settled("the result's frame", lambda: desktop.frame(result), place)
    # Moved, as a person drags a window, then closed and opened again: back where it was left, as it was.
    promotion = open_window(program, desktop, main, PROMOTE, PROMOTION)
    designed = desktop.frame(promotion)
    xdotool("windowmove", promotion, designed[0] + 60, designed[1] + 40)
    wait_for("the promotional window to move", lambda: desktop.frame(promotion)[:2] != designed[:2])
    place = desktop.frame(promotion)
    for _ in range(2):
        desktop.request_close(promotion)
        wait_for("the promotional window to go", lambda: desktop.wm_state(promotion) != 1)
        promotion = open_window(program, desktop, main, PROMOTE, PROMOTION)
        settled("the promotional window's frame", lambda: desktop.frame(promotion), place)
        expect_unmaximised(desktop, PROMOTION, promotion)


def case_keyboard_switches_windows(program, desktop, hive):
    """F6 brings up the program's next visible window, in the order the windows were made (main,
    promotional, result), whatever the window manager's own switching leaves out; Shift+F6 goes back."""
    main = main_window(program, desktop)
    result = open_result(program, desktop, main)
    promotion = open_window(program, desktop, main, PROMOTE, PROMOTION)
    bring_up(program, desktop, main)
    for keys, window in (("F6", promotion), ("F6", result), ("F6", main), ("shift+F6", result)):
        xdotool("key", keys)
        wait_for(f"{keys} to bring up {desktop.title(window)}",
                 lambda: desktop.active() == window and desktop.stacking()[-1] == window)


def case_exit_then_enter(program, desktop, hive):
    main = main_window(program, desktop)
    open_window(program, desktop, main, EXIT, QUESTION)
    xdotool("key", "Return")
    expect("exit code", program.exit_code(), 0)


def case_close_main_with_others_open(program, desktop, hive):
    main = main_window(program, desktop)
    open_result(program, desktop, main)
    for button, title in ((PROMOTE, PROMOTION), (EXIT, QUESTION)):
        open_window(program, desktop, main, button, title)
    desktop.request_close(main)
    expect("exit code", program.exit_code(), 0)


def case_uncovered_promotion_repaints(program, desktop, hive):
    """A promotional window uncovered is painted afresh: its owner label reads the registry again."""
    main = main_window(program, desktop)
    promotion = open_window(program, desktop, main, PROMOTE, PROMOTION)
    x, y, width, height = program.owner_label()
    client_x, client_y, _, _ = desktop.client(promotion)
    owner = (x - client_x, y - client_y, width, height)
    first = steady_picture("the owner label drawn", desktop, promotion, owner, lambda p: True)
    write_owner(hive, "Пётр Иванович Сидоров")
    holds_throughout("the owner label changed with no reason to paint it",
                     lambda: desktop.picture(promotion, owner) == first, 1.0)
    # Covered by the main window, then uncovered, as clicking one and then the other does.
    bring_up(program, desktop, main)
    wait_for("the main window above the promotional window", lambda: above(desktop, main, promotion))
    xdotool("windowactivate", promotion)
    wait_for("the promotional window on top", lambda: desktop.stacking()[-1] == promotion)
    uncovered = steady_picture("the owner label drawn afresh", desktop, promotion, owner, lambda p: p != first)
    # What it shows is what a fresh showing shows.
    desktop.request_close(promotion)
    wait_for("the promotional window closed", lambda: not desktop.viewable(promotion))
    promotion = open_window(program, desktop, main, PROMOTE, PROMOTION)
    steady_picture("the owner label as a fresh showing draws it", desktop, promotion, owner, lambda p: p == uncovered)


def steady_picture(what, desktop, window, rect, wanted):
    """The picture of a rectangle of the window's client area once two looks in a row agree on one that
    is wanted."""
    last = [None]

    def look():
        picture = desktop.picture(window, rect)
        steady = picture == last[0]
        last[0] = picture
        return picture if steady and wanted(picture) else None
    return wait_for(what, look)


def write_owner(hive, owner):
    with open(HIVE, encoding="utf-8") as source:
        text = source.read()
    text = text.replace('"RegisteredOwner"="Иван && Петров"', f'"RegisteredOwner"="{owner}"')
    with open(hive + ".new", "w", encoding="utf-8") as target:
        target.write(text)
    os.replace(hive + ".new", hive)


CASES = {name[len("case_"):]: f for name, f in globals().items() if name.startswith("case_")}


def main():
    if len(sys.argv) != 3 or sys.argv[2] not in CASES:
        print(f"usage: {sys.argv[0]} PROGRAM {{{'|'.join(CASES)}}}", file=sys.stderr)
        return 2
    case = CASES[sys.argv[2]]
    # A case that hangs says where, before the test runner's time runs out.
    faulthandler.dump_traceback_later(75, exit=True)
    with tempfile.TemporaryDirectory(prefix="stelvar-e2e-") as prefix:
        hive = os.path.join(prefix, "system.reg")
        shutil.copyfile(HIVE, hive)
        # The window system is the program's own choice; the registry is a known one.
        env = {k: v for k, v in os.environ.items() if k not in ("QT_QPA_PLATFORM", "WAYLAND_DISPLAY")}
        env.update(LC_ALL="C.UTF-8", WINEPREFIX=prefix, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        desktop = Desktop()

        def run():
            global pyatspi
            with accessibility_bus() as atspi:
                pyatspi = atspi
                program = Program(sys.argv[1], desktop, env)
                try:
                    case(program, desktop, hive)
                finally:
                    program.stop()
        return reported(sys.argv[2], run)


if __name__ == "__main__":
    sys.exit(main())
