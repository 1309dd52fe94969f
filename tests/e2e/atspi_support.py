# SPDX-License-Identifier: GPL-3.0-or-later

"""What the scripts that read the real program through AT-SPI share: the accessible tree, a private
accessibility bus, and the program's process.

pyatspi connects to the accessibility bus when it is imported, so nothing here imports it before
accessibility_bus() has started that bus.
"""
import contextlib
import os
import subprocess
import sys
import tempfile

from e2e_support import Failure, known_registry_home, wait_for

BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"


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


# --- the session ---------------------------------------------------------------------------------

def bus_name_owned(name):
    from gi.repository import Gio, GLib
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    reply = bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "NameHasOwner",
                          GLib.Variant("(s)", (name,)), GLib.VariantType("(b)"), Gio.DBusCallFlags.NONE, 1000, None)
    return reply.unpack()[0]


def application_of(pid):
    import pyatspi
    desktop = pyatspi.Registry.getDesktop(0)
    for app in children(desktop):
        try:
            if app.get_process_id() == pid and app.childCount > 0:
                return app
        except Exception:
            continue
    return None


def application(program):
    """The started program's application object, once it is on the accessibility bus."""
    def find():
        if program.poll() is not None:
            raise Failure(f"the program ended with exit code {program.returncode} before it was on the "
                          "accessibility bus")
        return application_of(program.pid)
    return wait_for("the program on the accessibility bus", find)


def stop(process):
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(5)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


@contextlib.contextmanager
def accessibility_bus():
    """Starts an accessibility bus for the current session bus, with its sockets under XDG_RUNTIME_DIR,
    and yields the pyatspi module once the bus is up."""
    launcher = subprocess.Popen([BUS_LAUNCHER, "--launch-immediately"], env=os.environ.copy())
    try:
        wait_for("the accessibility bus", lambda: bus_name_owned("org.a11y.Bus"))
        import pyatspi
        yield pyatspi
    finally:
        stop(launcher)


@contextlib.contextmanager
def started(command, env):
    """The program, started with this environment and stopped on leaving unless it has ended."""
    program = subprocess.Popen(command, env=env)
    try:
        yield program
    finally:
        stop(program)


# --- the script's session ------------------------------------------------------------------------

def case_arguments(cases):
    """The program's absolute path and the case of a script run as `SCRIPT PROGRAM CASE` on a private X
    display and session bus; None, once it has said what is wrong, when it is run otherwise."""
    if len(sys.argv) != 3 or sys.argv[2] not in cases:
        print(f"usage: {sys.argv[0]} PROGRAM {{{'|'.join(cases)}}}", file=sys.stderr)
        return None
    if not os.environ.get("DBUS_SESSION_BUS_ADDRESS") or not os.environ.get("DISPLAY"):
        print("run on a private X display and session bus (scripts/xsession -- dbus-run-session -- ...)",
              file=sys.stderr)
        return None
    return os.path.abspath(sys.argv[1]), sys.argv[2]


@contextlib.contextmanager
def accessible_program_session(prefix):
    """A work folder (named with prefix) holding the known registry, and the environment that starts
    the program on X11 with its accessibility on and that registry: yields both."""
    with tempfile.TemporaryDirectory(prefix=prefix) as work:
        registry = known_registry_home(work)
        yield work, dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                         WINEPREFIX=registry)
