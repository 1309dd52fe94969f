# SPDX-License-Identifier: GPL-3.0-or-later

"""What every end-to-end script shares: the failure it reports, and bounded waits and checks."""
import os
import shutil
import sys
import time

TIMEOUT = 20.0
# The machine hive that the program reads its registered owner and organisation from in these tests.
HIVE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "fixtures", "system.reg")


def known_registry_home(work):
    """Makes in work a Wine prefix holding the known registry file and a private runtime folder, points
    this process's environment at the runtime folder and a UTF-8 locale, and returns the prefix."""
    prefix = os.path.join(work, "prefix")
    runtime = os.path.join(work, "runtime")
    os.mkdir(prefix)
    os.mkdir(runtime, 0o700)
    shutil.copyfile(HIVE, os.path.join(prefix, "system.reg"))
    os.environ.update(XDG_RUNTIME_DIR=runtime, LC_ALL="C.UTF-8")
    return prefix


class Failure(Exception):
    pass


def wait_for(what, condition, timeout=TIMEOUT):
    """The first true value condition() gives, polled until the timeout."""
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


def holds_throughout(what, condition, seconds):
    """For a thing that must not happen: the condition holds at every look for this long."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if not condition():
            raise Failure(what)
        time.sleep(0.05)


def settled(what, read, expected, timeout=5):
    """A value that may take a moment to arrive (a window manager finishing a placement) must settle on
    the one expected."""
    try:
        wait_for(what, lambda: read() == expected, timeout)
    except Failure:
        expect(what, read(), expected)


def reported(case, run):
    """Runs a case and says how it went: the exit status, 0 when it holds."""
    try:
        run()
    except Failure as failure:
        print("FAIL:", failure, file=sys.stderr)
        return 1
    print("PASS:", case)
    return 0
