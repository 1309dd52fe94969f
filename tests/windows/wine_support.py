# SPDX-License-Identifier: GPL-3.0-or-later

"""Reading and driving a Windows program under Wine from outside: its windows as window_tree.exe prints
them, clicks and keys through xdotool, and pictures of the screen."""
import os
import re
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from e2e_support import Failure, expect, wait_for  # noqa: E402

WINE = os.environ.get("WINE", "wine64")
FIELD = re.compile(r'(\w+)=("(?:[^"\\]|\\.)*"|\S+)')
UNESCAPE = {"t": "\t", "r": "\r", "n": "\n", '"': '"', "\\": "\\"}

WS_MAXIMIZEBOX = 0x10000
WS_MINIMIZEBOX = 0x20000
WS_THICKFRAME = 0x40000
WS_SYSMENU = 0x80000


def unquote(text):
    return re.sub(r"\\(.)", lambda m: UNESCAPE.get(m.group(1), m.group(1)), text[1:-1])


class Window:
    """One line of window_tree.exe, with the windows below it."""

    def __init__(self, line):
        depth, _, rest = line.partition(" ")
        self.depth = int(depth)
        self.fields = {}
        for key, value in FIELD.findall(rest):
            self.fields[key] = unquote(value) if value.startswith('"') else value
        self.children = []

    def __getattr__(self, name):
        try:
            return self.fields[name]
        except KeyError:
            raise AttributeError(name) from None

    def flag(self, name):
        return self.fields[name] == "1"

    @property
    def rect(self):
        return tuple(int(v) for v in self.fields["rect"].split(","))

    @property
    def client(self):
        return tuple(int(v) for v in self.fields["client"].split(","))

    @property
    def style(self):
        return int(self.fields["style"], 16)

    def within_client(self):
        """The window's place in its parent's client area: left, top, width, height."""
        return self._within

    def find(self, text=None, cls=None):
        """The child whose text (and class, if given) is this."""
        for child in self.children:
            if (text is None or child.text == text) and (cls is None or child.cls == cls):
                return child
        raise Failure(f"no control {text!r} of class {cls!r} in {self.text!r}")

    @property
    def cls(self):
        return self.fields["class"]

    def focused_child(self):
        return next((c for c in self.children if c.flag("focus")), None)


def tree(executable="stelvar.exe", accessibility=False):
    """The program's top-level windows, the top of the stack first, each with its children; with
    accessibility, also what oleacc tells assistive technology of each."""
    options = ["--accessibility"] if accessibility else []
    # A Wine process started while the machine is busy now and then finds no windows at all; a
    # program that is running is asked again before it counts as windowless.
    for _ in range(3):
        out = subprocess.run([WINE, TOOLS["window_tree"], *options, executable], capture_output=True,
                             stdin=subprocess.DEVNULL).stdout
        if out.strip():
            break
    tops = []
    stack = []
    for line in out.decode("utf-8", "replace").splitlines():
        if not line.strip():
            continue
        window = Window(line)
        while stack and stack[-1].depth >= window.depth:
            stack.pop()
        if stack:
            parent = stack[-1]
            pl, pt = parent.client[0], parent.client[1]
            l, t, r, b = window.rect
            window._within = (l - pl, t - pt, r - l, b - t)
            parent.children.append(window)
        else:
            tops.append(window)
        stack.append(window)
    return tops


def form(tops, window_class):
    """The program's window of this class (TForm1 ... TForm4, TApplication)."""
    for window in tops:
        if window.cls == window_class:
            return window
    raise Failure(f"no window of class {window_class}")


def stack_order(tops):
    """The classes of the visible forms, the top of the stack first."""
    return [w.cls for w in tops if w.cls.startswith("TForm") and w.flag("visible")]


TOOLS = {}


def xdotool(*args):
    subprocess.run(["xdotool", *map(str, args)], check=True)


def click(window):
    """A click in the middle of a control; a check box on its caption."""
    left, top, right, bottom = window.rect
    xdotool("mousemove", (left + right) // 2, (top + bottom) // 2, "click", "1")


def click_at(x, y):
    xdotool("mousemove", x, y, "click", "1")


def key(*names):
    xdotool("key", "--delay", "40", *names)


def type_text(text):
    xdotool("type", "--delay", "30", text)


def screenshot(path, window=None):
    """The whole screen, or one window with the frame the window manager draws around it: Wine leaves
    a window's frame and title bar to the window manager."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    target = "root"
    if window is not None:
        found = subprocess.run(["xdotool", "search", "--name", "^" + re.escape(window.text) + "$"],
                               capture_output=True, text=True).stdout.split()
        if not found:
            raise Failure(f"no X window named {window.text!r}")
        target = found[0]
    subprocess.run(["import", "-window", target] + (["-frame"] if window is not None else []) + [path], check=True)


def pixel(path, x, y):
    """The colour of one pixel of a picture, as (red, green, blue)."""
    out = subprocess.run(["convert", path, "-crop", f"1x1+{x}+{y}", "+repage", "-depth", "8", "txt:-"],
                         capture_output=True, text=True, check=True).stdout
    return tuple(int(v) for v in re.search(r"\((\d+),(\d+),(\d+)", out.splitlines()[1]).groups())


def until(what, read, timeout=15, executable="stelvar.exe"):
    """Polls the window tree until read(tree) gives a true value, and returns it."""
    return wait_for(what, lambda: _try(read, executable), timeout)


def _try(read, executable):
    try:
        return read(tree(executable))
    except (Failure, StopIteration, KeyError, IndexError):
        return None


def reg_add(key_path, name, value, kind="REG_SZ"):
    subprocess.run([WINE, "reg", "add", key_path, "/v", name, "/t", kind, "/d", str(value), "/f"],
                   check=True, capture_output=True, stdin=subprocess.DEVNULL)
