# SPDX-License-Identifier: GPL-3.0-or-later

"""The Windows program under Wine, driven from outside with xdotool and read with window_tree.exe; run by
scripts/winesession on a private X display, in the locale the session sets.

    stelvar_wine.py BIN-DIR ENGINE-ORACLE [CASE...]

BIN-DIR holds stelvar.exe and window_tree.exe; ENGINE-ORACLE is the engine's own answer
(e2e_EngineOracle). Every case starts the program afresh. Pictures of the four windows go to
screenshots/LOCALE-FONTS/ in the working folder."""
import os
import re
import subprocess
import sys
import time

import wine_support as w
from e2e_support import Failure, expect, holds_throughout, reported, wait_for

BIN, ORACLE = sys.argv[1], sys.argv[2]
EXE = os.path.join(BIN, "stelvar.exe")
w.TOOLS["window_tree"] = os.path.join(BIN, "window_tree.exe")
RUSSIAN = os.environ.get("LC_ALL", "").startswith("ru")
FONTS = "system-fonts" if os.environ.get("STELVAR_WINESESSION_FONTS_HIDDEN") else "wine-fonts"
SHOTS = os.path.join(os.getcwd(), "screenshots", f"{os.environ.get('LC_ALL', 'C').split('.')[0]}-{FONTS}")
CURRENT_VERSION = r"HKLM\Software\Microsoft\Windows NT\CurrentVersion"


def oracle(*args):
    return subprocess.run([ORACLE, *map(str, args)], check=True, capture_output=True, text=True).stdout


TRAITS = oracle("traits").splitlines()


class Program:
    def __init__(self):
        self.process = subprocess.Popen([w.WINE, EXE])
        w.until("the questionnaire shown with the focus on the first trait",
                lambda t: w.form(t, "TForm1").flag("visible") and w.form(t, "TForm1").focused_child())

    def running(self):
        return self.process.poll() is None

    def ended_with(self, code, what):
        try:
            returned = self.process.wait(timeout=15)
        except subprocess.TimeoutExpired:
            raise Failure(f"{what}: the program did not end")
        expect(f"{what}: the exit code", returned, code)

    def stop(self):
        if self.running():
            self.process.kill()
            self.process.wait()


def run_with_program(case):
    def run():
        program = Program()
        try:
            case(program)
        finally:
            program.stop()
    return run


def main_form():
    return w.form(w.tree(), "TForm1")


def press(caption):
    w.click(main_form().find(caption))


def screen_size():
    out = subprocess.run(["xdotool", "getdisplaygeometry"], capture_output=True, text=True, check=True).stdout
    width, height = map(int, out.split())
    return width, height


def outer_size(window):
    left, top, right, bottom = window.rect
    return right - left, bottom - top


def centred(outer):
    width, height = screen_size()
    return max(0, (width - outer[0]) // 2), max(0, (height - outer[1]) // 2)


def focused_text():
    focused = main_form().focused_child()
    return focused.text if focused else None


# Start-up: where the questionnaire lies, its frame and border icons, the one task-bar entry, and
# Tab through the 27 traits, the name box and the five buttons.
def startup_and_tab_order(program):
    tops = w.until("the program's windows", lambda t: t if any(x.cls == "TForm1" for x in t) else None)
    main = w.form(tops, "TForm1")
    expect("the questionnaire's outer size", outer_size(main), (746, 526))
    expect("the questionnaire's place, centred on the screen", main.rect[:2], centred((746, 526)))
    expect("the questionnaire's caption", main.text, "STELVAR 2.1")
    style = main.style
    expect("the questionnaire's border icons (system menu, minimise, no maximise, resizable frame)",
           (bool(style & w.WS_SYSMENU), bool(style & w.WS_MINIMIZEBOX), bool(style & w.WS_MAXIMIZEBOX),
            bool(style & w.WS_THICKFRAME)), (True, True, False, True))
    application = w.form(tops, "TApplication")
    expect("the application window's title", application.text, "Stelvar")
    for cls in ("TForm1", "TForm2", "TForm3", "TForm4"):
        expect(f"{cls}'s owner", w.form(tops, cls).owner, application.hwnd)
    expect("the program's task-bar entries", taskbar_entries(), ["Stelvar"])
    for cls in ("TForm2", "TForm3", "TForm4"):
        expect(f"{cls} hidden at start-up", w.form(tops, cls).flag("visible"), False)

    boxes = [main.find(caption, "Button") for caption in TRAITS]
    expect("the first trait's place in the client area", boxes[0].within_client(), (0, 147, 241, 25))
    expect("the last trait's place in the client area", boxes[26].within_client(), (308, 476, 221, 17))
    expect("the focus at start-up", focused_text(), TRAITS[0])
    visited = []
    for _ in range(len(TRAITS) + 6):
        w.key("Tab")
        visited.append(wait_for("the focus to move", focused_text))
    expected = TRAITS[1:] + ["Игнат Звягин", "Вычислить", "реклама", "выход", "загрузить", "сохранить", TRAITS[0]]
    expect("the tab order", visited, expected)
    w.key("space")
    w.until("Space ticks the first trait", lambda t: w.form(t, "TForm1").find(TRAITS[0]).check == "1")


def taskbar_entries():
    """The names of the X windows that a task bar lists: mapped clients not kept off it."""
    out = subprocess.run(["xprop", "-root", "_NET_CLIENT_LIST"], capture_output=True, text=True).stdout
    names = []
    for window in re.findall(r"0x[0-9a-f]+", out):
        props = subprocess.run(["xprop", "-id", window, "_NET_WM_STATE", "WM_NAME"], capture_output=True,
                               text=True).stdout
        if "_NET_WM_STATE_SKIP_TASKBAR" not in props:
            names.append(re.search(r'WM_NAME\(\w+\) = "(.*)"', props).group(1))
    return names


def result_rows(tops):
    """The result window's name line and its rows, read top to bottom: (name, figure) pairs."""
    result = w.form(tops, "TForm3")
    texts = sorted(result.children, key=lambda c: (c.rect[1], c.rect[0]))
    rows = {}
    for child in texts:
        top = child.within_client()[1]
        if top >= 80:
            rows.setdefault(top, []).append(child.text)
    name_line = next(c.text for c in texts if c.within_client()[1] == 56)
    return name_line, [tuple(row) for _, row in sorted(rows.items())]


def raise_main():
    """A click on the questionnaire's title bar, right of where the other windows lie."""
    main = main_form()
    w.click_at(main.rect[2] - 120, main.rect[1] + 8)
    w.until("the questionnaire on top", lambda t: w.stack_order(t)[0] == "TForm1")


def set_ticks(wanted):
    raise_main()
    main = main_form()
    for number, caption in enumerate(TRAITS, start=1):
        box = main.find(caption, "Button")
        if (box.check == "1") != (number in wanted):
            w.click(box)
    w.until("the ticks set", lambda t: all((w.form(t, "TForm1").find(c).check == "1") == (n in wanted)
                                          for n, c in enumerate(TRAITS, start=1)))


CALCULATIONS = [
    ([], "Игнат Звягин"),
    ([1, 2, 3, 4], "Игнат Звягин"),
    ([5, 10, 14, 27], ""),
    (list(range(1, 28)), "A&&B &Co"),
]


# A table of calculations, each checked against the engine; the name line as typed (an empty one and
# one with ampersands among them), and each refill in place, below the questionnaire, not activated.
def calculations(program):
    first_place = None
    for ticks, name in CALCULATIONS:
        set_ticks(ticks)
        edit = main_form().find(cls="Edit")
        if edit.text != name:
            w.click(edit)
            w.key("End", "shift+Home", "BackSpace")
            if name:
                w.type_text(name)
            w.until(f"the name box holding {name!r}", lambda t: w.form(t, "TForm1").find(cls="Edit").text == name)
        press("Вычислить")
        expected = [tuple(line.split("\t")) for line in oracle("rank", *ticks).splitlines()]
        w.until(f"the result of {ticks} shown", lambda t: w.form(t, "TForm3").flag("visible")
                and result_rows(t) == (name, expected))
        tops = w.tree()
        result = w.form(tops, "TForm3")
        if first_place is None:
            first_place = result.rect
            expect("the result window's place and size", (result.rect[:2], outer_size(result)), ((179, 135), (403, 314)))
            expect("the result window active at its first showing", result.flag("active"), True)
            expect("the result window's border icons (system menu only)",
                   (bool(result.style & w.WS_MINIMIZEBOX), bool(result.style & w.WS_MAXIMIZEBOX)), (False, False))
            w.screenshot(os.path.join(SHOTS, "result.png"), result)
        else:
            # The questionnaire was clicked last, so it lies above; a refill leaves the result there.
            expect("the refilled result window's place", result.rect, first_place)
            expect("the stacking after a refill", w.stack_order(tops)[:2], ["TForm1", "TForm3"])
            expect("the refilled result window not activated", result.flag("active"), False)


def close_box(window):
    """Where the close box of a window's title bar lies, as Windows draws the frame."""
    left, top, right, bottom = window.rect
    return right - 14, top + 12


# Closing the result window hides it; «Вычислить» shows it again, in front and active.
def result_closed_and_reopened(program):
    press("Вычислить")
    result = w.until("the result window", lambda t: w.form(t, "TForm3") if w.form(t, "TForm3").flag("active") else None)
    w.click_at(*close_box(result))
    w.until("the result window hidden", lambda t: not w.form(t, "TForm3").flag("visible"))
    expect("the program still running", program.running(), True)
    press("Вычислить")
    w.until("the result window shown again, active", lambda t: w.form(t, "TForm3").flag("visible")
            and w.form(t, "TForm3").flag("active"))
    expect("the result window where it was", w.form(w.tree(), "TForm3").rect, result.rect)


# «выход», then «НЕТ!»: the question goes and the questionnaire is active again; «выход» again finds
# the focus where it was, and Enter on «ДА!» ends the program with 0.
def exit_question(program):
    press("выход")
    question = w.until("the exit question, active", lambda t: w.form(t, "TForm4") if w.form(t, "TForm4").flag("active") else None)
    expect("the exit question's place and size", (question.rect[:2], outer_size(question)), ((261, 210), (268, 130)))
    expect("the focus on «ДА!»", question.focused_child().text, "ДА!")
    w.screenshot(os.path.join(SHOTS, "exit.png"), question)
    w.click(question.find("НЕТ!"))
    w.until("the question withdrawn, the questionnaire active",
            lambda t: not w.form(t, "TForm4").flag("visible") and w.form(t, "TForm1").flag("active"))
    expect("the program still running", program.running(), True)
    press("выход")
    question = w.until("the exit question again", lambda t: w.form(t, "TForm4") if w.form(t, "TForm4").flag("active") else None)
    expect("the focus where it was when the question was withdrawn", question.focused_child().text, "НЕТ!")
    w.key("Tab")
    w.until("Tab on to «ДА!»", lambda t: w.form(t, "TForm4").focused_child().text == "ДА!")
    w.key("Return")
    program.ended_with(0, "Enter on «ДА!»")


def exit_by_click(program):
    press("выход")
    question = w.until("the exit question", lambda t: w.form(t, "TForm4") if w.form(t, "TForm4").flag("visible") else None)
    w.click(question.find("ДА!"))
    program.ended_with(0, "a click on «ДА!»")


def closing_main_ends(program):
    press("реклама")
    w.until("the promotional window", lambda t: w.form(t, "TForm2").flag("visible"))
    raise_main()
    w.key("alt+F4")
    program.ended_with(0, "closing the questionnaire with another window open")


def promo_labels(tops):
    return {child.text.split("\t")[0]: child.text for child in w.form(tops, "TForm2").children
            if child.cls == "TStelvarLabel"}


DATE = re.compile(r"Date and time\t(\w+), (\d\d)\.(\d\d)\.(\d{4}) (\d\d):(\d\d)$")


# The promotional window: centred on the desktop, its facts as Windows gives them, the owner and
# organisation from the registry, read afresh when the window is shown again, F6 and Shift+F6
# between the windows, and the clock repainted when the minute turns.
def promotion(program):
    press("реклама")
    promo = w.until("the promotional window, active", lambda t: w.form(t, "TForm2") if w.form(t, "TForm2").flag("active") else None)
    expect("the promotional window's place and size", (promo.rect[:2], outer_size(promo)), (centred((538, 440)), (538, 440)))
    labels = w.until("the labels drawn", lambda t: promo_labels(t) if "Date and time" in promo_labels(t) else None)
    expect("the owner", labels["Registered owner"], "Registered owner\tИгнат & Co")
    expect("the organisation", labels["Registered company"], "Registered company\tBrantel")
    computer = os.environ.get("STELVAR_EXPECTED_COMPUTERNAME") or subprocess.run(
        ["hostname"], capture_output=True, text=True).stdout.strip().upper()[:15]
    expect("the computer name", labels["Computername"], "Computername\t" + computer)
    for caption in ("Memory size", "Total virtual memory", "Free virtual memory"):
        if not re.fullmatch(caption + r"\t[1-9]\d*", labels[caption]):
            raise Failure(f"{caption}: {labels[caption]!r}")
    date = DATE.match(labels["Date and time"])
    if not date:
        raise Failure(f"the date and time: {labels['Date and time']!r}")
    weekday = date.group(1)
    if RUSSIAN != bool(re.fullmatch(r"[а-я]+", weekday)):
        raise Failure(f"the weekday {weekday!r} is not in the session's language")
    w.screenshot(os.path.join(SHOTS, "promo.png"), promo)

    # A new owner in the registry shows only once the label is painted again.
    w.reg_add(CURRENT_VERSION, "RegisteredOwner", "Тимур Ольхов")
    holds_throughout("the owner repainted though nothing uncovered it",
                     lambda: promo_labels(w.tree())["Registered owner"] == "Registered owner\tИгнат & Co", 2)
    # Wine keeps a picture of every window, as Windows does with desktop composition, and an
    # uncovered window is shown from it, not painted; showing the window again paints it.
    raise_main()
    w.key("F6")
    w.until("F6 brings the promotional window up", lambda t: w.stack_order(t)[0] == "TForm2"
            and w.form(t, "TForm2").flag("active"))
    w.key("shift+F6")
    w.until("Shift+F6 brings the questionnaire back", lambda t: w.stack_order(t)[0] == "TForm1"
            and w.form(t, "TForm1").flag("active"))
    w.key("F6")
    w.until("F6 again: the promotional window on top", lambda t: w.stack_order(t)[0] == "TForm2")
    w.click_at(*close_box(w.form(w.tree(), "TForm2")))
    w.until("the promotional window closed", lambda t: not w.form(t, "TForm2").flag("visible"))
    press("реклама")
    w.until("the promotional window shown again where it was, its owner read afresh",
            lambda t: w.form(t, "TForm2").rect == promo.rect
            and promo_labels(t)["Registered owner"] == "Registered owner\tТимур Ольхов")

    # The clock: once the minute turns, the label comes to show the new one by itself.
    minute = time.localtime().tm_min
    wait_for("the minute to turn", lambda: time.localtime().tm_min != minute, 65)
    turned_to = time.localtime().tm_min
    wait_for("the clock repainted with the new minute",
             lambda: int(DATE.match(promo_labels(w.tree())["Date and time"]).group(6)) == turned_to, 30)


# Minimising the questionnaire hides every window of the program; restoring brings them back.
def minimise_together(program):
    press("Вычислить")
    w.until("the result window", lambda t: w.form(t, "TForm3").flag("visible"))
    main_x = subprocess.run(["xdotool", "search", "--name", "^STELVAR 2.1$"], capture_output=True,
                            text=True).stdout.split()[0]
    w.xdotool("windowminimize", main_x)
    w.until("every window hidden with the questionnaire",
            lambda t: w.form(t, "TApplication").flag("iconic") and not any(
                w.form(t, c).flag("visible") for c in ("TForm1", "TForm3")))
    app_x = subprocess.run(["xdotool", "search", "--name", "^Stelvar$"], capture_output=True, text=True).stdout.split()[0]
    w.xdotool("windowactivate", app_x)
    w.until("the windows back, the questionnaire active",
            lambda t: w.form(t, "TForm1").flag("visible") and w.form(t, "TForm3").flag("visible")
            and w.form(t, "TForm1").flag("active"))


# At 144 dpi every window, font, place and size is half as large again as laid out.
def scaled_at_144_dpi(program):
    tops = w.tree()
    main = w.form(tops, "TForm1")
    expect("the questionnaire's outer size at 144 dpi", outer_size(main), (1119, 789))
    expect("the questionnaire's place, centred", main.rect[:2], centred((1119, 789)))
    box = main.find(TRAITS[0], "Button")
    # Its edges 0, 147, 241, 172 scaled and rounded: 0, 221, 362, 258.
    expect("the first trait's place and size", box.within_client(), (0, 221, 362, 37))
    w.screenshot(os.path.join(SHOTS, "questionnaire-144dpi.png"), main)
    press("Вычислить")
    result = w.until("the result window", lambda t: w.form(t, "TForm3") if w.form(t, "TForm3").flag("visible") else None)
    expect("the result window's outer size at 144 dpi (403 × 314, rounded)", outer_size(result), (605, 471))


def screenshots_of_questionnaire(program):
    w.screenshot(os.path.join(SHOTS, "questionnaire.png"), main_form())
    w.screenshot(os.path.join(SHOTS, "screen.png"))


# What a Windows screen reader is told of each control: the role Windows' proxy gives the standard
# class the window is, or says it stands for (its class index), by the control's style, and the name
# oleacc gives. Wine's oleacc gives every static text and button the role "client" and leaves their
# states to the window's own; where it gives a role of its own (the edit box), that must be Windows'.
ROLE_SYSTEM_CLIENT = 10
ROLES = {"grouping": 20, "static text": 41, "editable text": 42, "push button": 43, "check button": 44}
CLASS_INDICES = {65536 + 2: "Button", 65536 + 3: "Static", 65536 + 4: "Edit"}
BUTTON_ROLES = {0x0: "push button", 0x1: "push button", 0xB: "push button", 0x2: "check button",
                0x3: "check button", 0x5: "check button", 0x6: "check button", 0x7: "grouping"}
STATE_SYSTEM_FOCUSED = 0x4
STATE_SYSTEM_INVISIBLE = 0x8000


def windows_role(window):
    standard = CLASS_INDICES.get(int(window.classidx), window.cls)
    if standard == "Button":
        return BUTTON_ROLES.get(window.style & 0xF, "unknown button")
    return {"Static": "static text", "Edit": "editable text"}.get(standard, f"none ({standard})")


def accessible_objects(form):
    objects = []
    for child in form.children:
        role = windows_role(child)
        told = int(child.role)
        if told != ROLE_SYSTEM_CLIENT and told != ROLES.get(role):
            raise Failure(f"{child.text!r}: oleacc gives the role {told}, Windows' proxy {role}")
        objects.append((role, child.name))
    return sorted(objects)


def expect_objects(what, form, expected):
    expect(what, accessible_objects(form), sorted(expected))


WELCOME = ("Вас приветствует STELVAR версии 2.1! Эта программа позволяет по чертам характера человека "
           "выполнить расчет, к какому знаку Зодиака\r\nон принадлежит. Данные можно сохранить. Поставьте "
           "галочки напротив тех черт характера, которые, по-вашему, присущи данному человеку.")
PROMOTION = ["Brantel представляет...",
             "Только качественная продукция, свежие идеи и удобный интерфейс. Ничего лишнего! Игнат Звягин "
             "и Тимур Ольхов представляют вашему вниманию:"]


def accessibility(program):
    tops = w.tree(accessibility=True)
    main = w.form(tops, "TForm1")
    expect_objects("the questionnaire's objects", main, [
        ("grouping", "Черты характера"), ("static text", "!!! STELVAR 2.1 !!!"), ("static text", WELCOME),
        *[("check button", trait) for trait in TRAITS],
        ("editable text", "Введите имя исследуемого:"), ("static text", "Введите имя исследуемого:"),
        *[("push button", caption) for caption in ("Вычислить", "реклама", "выход", "загрузить", "сохранить")]])
    edit = main.find(cls="Edit")
    expect("the name box's value", edit.value, "Игнат Звягин")
    focused = [c.name for c in main.children if int(c.state, 16) & STATE_SYSTEM_FOCUSED]
    expect("the objects told focused", focused, [TRAITS[0]])
    expect("the hidden promotional window told invisible",
           bool(int(w.form(tops, "TForm2").state, 16) & STATE_SYSTEM_INVISIBLE), True)

    press("Вычислить")
    w.until("the result window", lambda t: w.form(t, "TForm3").flag("visible"))
    rows = [tuple(line.split("\t")) for line in oracle("rank").splitlines()]
    result = w.form(w.tree(accessibility=True), "TForm3")
    expect_objects("the result window's objects", result, [
        ("static text", "Помните: результаты расчетов зависят от вашей честности!"),
        ("static text", "Схожесть с определенными знаками Зодиака."), ("static text", "Игнат Звягин"),
        *[("static text", text) for row in rows for text in row]])

    press("реклама")
    w.until("the promotional window drawn", lambda t: "Date and time" in promo_labels(t))
    promo = w.form(w.tree(accessibility=True), "TForm2")
    facts = [label.text for label in promo.children if label.cls == "TStelvarLabel" and "\t" in label.text]
    expect("the seven facts", len(facts), 7)
    # The owner "Игнат & Co" is drawn with its '&' as an accelerator mark, which no name holds.
    names = [fact.replace("Игнат & Co", "Игнат  Co") for fact in facts]
    expect_objects("the promotional window's objects", promo, [
        # the product list as the window holds it
        *[("static text", text) for text in PROMOTION], ("static text", promo.find(cls="Static").text),
        ("static text", "Системная информация"), *[("static text", name) for name in names]])

    press("выход")
    w.until("the exit question", lambda t: w.form(t, "TForm4").flag("visible"))
    question = w.form(w.tree(accessibility=True), "TForm4")
    expect_objects("the exit question's objects", question, [
        ("static text", "Вы действительно хотите выйти?!"), ("push button", "ДА!"), ("push button", "НЕТ!")])


# Each check box's box lies one pixel in from the control's left edge, as the Linux build draws it,
# and that column shows the window's background, over the frame's edge beneath it, and takes clicks.
def check_box_inset(program):
    shot = os.path.join(SHOTS, "check-boxes.png")
    w.screenshot(shot)
    main = main_form()
    for caption in (TRAITS[0], TRAITS[13]):
        left, top, right, bottom = main.find(caption, "Button").rect
        background = w.pixel(shot, left + 3, top + 20)
        column = [w.pixel(shot, left, top + dy) for dy in range(13)]
        expect(f"{caption}: the column left of its box", set(column), {background})
        box = [w.pixel(shot, left + dx, top + 6) for dx in (1, 13)]
        if background in box:
            raise Failure(f"{caption}: the box's edges at x = 1 and 13 show the background")
        expect(f"{caption}: the background right of its box", w.pixel(shot, left + 14, top + 6), background)
    # That column is still the check box's: a click on it ticks the box.
    left, top, _, _ = main.find(TRAITS[0], "Button").rect
    w.click_at(left, top + 6)
    w.until("a click on the column left of the box ticks it", lambda t: w.form(t, "TForm1").find(TRAITS[0]).check == "1")


# Keyboard use as on Linux: Shift+Tab runs the tab order backwards, Space ticks and unticks the
# focused check box, Enter leaves it as it is, Left and Right on a check box or button move the focus
# back and on along the tab order, Up and Down do not, Enter and Space press the focused button, and
# Esc leaves the exit question open.
def keyboard(program):
    expected = ["сохранить", "загрузить", "выход", "реклама", "Вычислить", "Игнат Звягин", *reversed(TRAITS)]
    visited = []
    for _ in expected:
        w.key("shift+Tab")
        visited.append(wait_for("the focus to move back", focused_text))
    expect("the tab order backwards", visited, expected)
    w.key("space")
    w.until("Space ticks the focused trait", lambda t: w.form(t, "TForm1").find(TRAITS[0]).check == "1")
    w.key("space")
    w.until("Space again unticks it", lambda t: w.form(t, "TForm1").find(TRAITS[0]).check == "0")
    w.key("Return")
    holds_throughout("Enter leaves the check box unticked",
                     lambda: main_form().find(TRAITS[0]).check == "0", 1)
    for keys, focus in (("Right", TRAITS[1]), ("Left", TRAITS[0]), ("Left", "сохранить"), ("Right", TRAITS[0])):
        w.key(keys)
        w.until(f"{keys} moves the focus to {focus!r}", lambda t: w.form(t, "TForm1").focused_child().text == focus)
    w.key("Down")
    holds_throughout("Down leaves the focus where it is", lambda: focused_text() == TRAITS[0], 1)
    w.key("shift+Tab", "shift+Tab", "shift+Tab", "shift+Tab")
    w.until("the focus on «реклама»", lambda t: w.form(t, "TForm1").focused_child().text == "реклама")
    w.key("space")
    w.until("Space on «реклама» shows the promotional window", lambda t: w.form(t, "TForm2").flag("active"))
    raise_main()
    w.until("the focus back on «реклама»", lambda t: w.form(t, "TForm1").focused_child().text == "реклама")
    w.key("shift+Tab")
    w.key("Return")
    w.until("Enter on «Вычислить» shows the result", lambda t: w.form(t, "TForm3").flag("active"))
    raise_main()
    w.key("Tab", "Tab")
    w.until("the focus on «выход»", lambda t: w.form(t, "TForm1").focused_child().text == "выход")
    w.key("Return")
    w.until("Enter on «выход» asks the question", lambda t: w.form(t, "TForm4").flag("active"))
    w.key("Escape")
    holds_throughout("Esc leaves the question open", lambda: w.form(w.tree(), "TForm4").flag("visible"), 1)
    w.key("Tab")
    w.until("Tab on to «НЕТ!»", lambda t: w.form(t, "TForm4").focused_child().text == "НЕТ!")
    w.key("space")
    w.until("Space on «НЕТ!» withdraws the question", lambda t: not w.form(t, "TForm4").flag("visible"))
    expect("the program still running", program.running(), True)


PROMPTS = "focus_prompts.exe"


def prompts_focus(tops):
    focused = w.form(tops, "TPromptsForm").focused_child()
    return focused.text if focused else None


def prompts_edit(tops):
    return w.form(tops, "TPromptsForm").focused_child()


# Alt and a prompt's underlined character move the focus to the prompt's control, which selects its
# text as when entered by Tab; a prompt's first mark of two, and a prompt without a control, do nothing.
def prompt_accelerators():
    process = subprocess.Popen([w.WINE, os.path.join(BIN, PROMPTS)])
    try:
        w.until("the prompts' form, the focus on its button", lambda t: prompts_focus(t) == "Готово",
                executable=PROMPTS)
        for keys, what in (("alt+Cyrillic_ef", "the first of two marks"),
                           ("alt+Cyrillic_be", "a prompt without a control")):
            w.key(keys)
            holds_throughout(f"Alt and {what}: the focus where it was",
                             lambda: prompts_focus(w.tree(PROMPTS)) == "Готово", 1)
        for keys, text in (("alt+Cyrillic_i", "Игнат"), ("alt+l", "Звягин")):
            # xdotool presses a letter that the X key map lacks (a Cyrillic one here) on a spare key
            # code mapped to it for that moment; on a busy machine Wine now and then reads the key
            # after the map is restored, as another letter, so a press left unanswered is made again.
            for attempt in range(3):
                w.key(keys)
                try:
                    w.until(f"{keys}: the focus on {text!r}, its text selected",
                            lambda t: (prompts_focus(t), prompts_edit(t).selection) == (text, f"0,{len(text)}"),
                            timeout=5, executable=PROMPTS)
                    break
                except Failure as failure:
                    print(f"prompt_accelerators: {keys} left unanswered, attempt {attempt + 1}", flush=True)
                    if attempt == 2:
                        focused = prompts_edit(w.tree(PROMPTS))
                        raise Failure(f"{failure}, three times: the focus on {focused and focused.text!r}, "
                                      f"selection {focused and focused.selection!r}") from None
    finally:
        process.kill()
        process.wait()


CASES = {
    "startup_and_tab_order": startup_and_tab_order,
    "screenshots_of_questionnaire": screenshots_of_questionnaire,
    "calculations": calculations,
    "result_closed_and_reopened": result_closed_and_reopened,
    "exit_question": exit_question,
    "exit_by_click": exit_by_click,
    "closing_main_ends": closing_main_ends,
    "promotion": promotion,
    "minimise_together": minimise_together,
    "accessibility": accessibility,
    "check_box_inset": check_box_inset,
    "keyboard": keyboard,
}
# Run on their own, in a session of their own, after the display's density is set.
SEPARATE = {"scaled_at_144_dpi": scaled_at_144_dpi}
# Of other programs than stelvar.exe, which start them themselves.
OTHER_PROGRAMS = {"prompt_accelerators": prompt_accelerators}


def main():
    w.reg_add(CURRENT_VERSION, "RegisteredOwner", "Игнат & Co")
    w.reg_add(CURRENT_VERSION, "RegisteredOrganization", "Brantel")
    names = sys.argv[3:] or [*CASES, *OTHER_PROGRAMS]
    if "scaled_at_144_dpi" in names:
        w.reg_add(r"HKCU\Control Panel\Desktop", "LogPixels", 144, "REG_DWORD")
    failed = 0
    for name in names:
        case = OTHER_PROGRAMS.get(name) or run_with_program({**CASES, **SEPARATE}[name])
        failed |= reported(name, case)
    return failed


if __name__ == "__main__":
    sys.exit(main())
