# SPDX-License-Identifier: GPL-3.0-or-later

"""The screen reader Orca, run for real beside the program: speaking through speech-dispatcher and
espeak-ng into a sound file, and writing what it speaks to its debug log, which is read back here as
it is written.

Orca ends every other process named orca of the same user when it starts, so it runs in a PID
namespace of its own, where it sees no other; the namespace ends, speech-dispatcher with it, when
Orca's parent here is killed.
"""
import contextlib
import os
import pty
import re
import subprocess
import threading
import tty

from e2e_support import Failure, wait_for

# speech-dispatcher with espeak-ng alone, playing through ALSA's default device, which is a file.
SPEECHD_CONF = """LogLevel 3
LogDir "default"
AudioOutputMethod "alsa"
AudioALSADevice "default"
DefaultModule espeak-ng
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
"""
ASOUNDRC = """pcm.!default {{
    type file
    slave.pcm "null"
    file "{sound}"
    format "raw"
}}
"""
# An utterance in the debug log: its text, then the voice it was spoken in. Texts spanning lines go
# on in lines indented past the time stamp.
UTTERANCE = re.compile(r"SPEECH OUTPUT: '(.*)'(?: voice=\S+)?\s*\{[^{}]*\}\s*$", re.DOTALL)
CONTINUATION = " " * 18


class Orca:
    """A running Orca: what it has said so far, and the sound it has made."""

    def __init__(self, process, log, sound):
        self._process = process
        self._log = log
        self._lines = []
        self._lock = threading.Lock()
        self.sound = sound
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        pending = b""
        while True:
            try:
                data = os.read(self._log, 1 << 16)
            except OSError:
                return
            if not data:
                return
            *lines, pending = (pending + data).split(b"\n")
            with self._lock:
                self._lines.extend(line.decode("utf-8", "replace").rstrip("\r") for line in lines)

    def mark(self):
        """A place in what has been said, to read on from."""
        with self._lock:
            return len(self._lines)

    def spoken(self, since=0):
        """The utterances since a mark, in the order spoken."""
        with self._lock:
            lines = self._lines[since:]
        entries = []
        for line in lines:
            if line.startswith(CONTINUATION) and entries:
                entries[-1] += "\n" + line[len(CONTINUATION):]
            else:
                entries.append(line)
        return [m.group(1) for m in (UTTERANCE.search(e) for e in entries if "SPEECH OUTPUT: '" in e) if m]

    def wait_until_said(self, what, condition, since=0, timeout=20):
        """Waits until the utterances since a mark satisfy the condition; gives them."""
        def check():
            if self._process.poll() is not None:
                raise Failure(f"Orca ended with exit code {self._process.returncode}")
            utterances = self.spoken(since)
            return utterances if condition(utterances) else None
        try:
            return wait_for(what, check, timeout)
        except Failure:
            raise Failure(f"timed out waiting for Orca to say {what}; it said {self.spoken(since)!r}")


@contextlib.contextmanager
def running(home):
    """Orca on the current display and accessibility bus, with a home, settings and runtime of its own
    under home; yields an Orca once it has spoken its greeting."""
    config = os.path.join(home, ".config")
    os.makedirs(os.path.join(config, "speech-dispatcher", "modules"), exist_ok=True)
    with open(os.path.join(config, "speech-dispatcher", "speechd.conf"), "w") as conf:
        conf.write(SPEECHD_CONF)
    with open("/etc/speech-dispatcher/modules/espeak-ng.conf") as source, \
            open(os.path.join(config, "speech-dispatcher", "modules", "espeak-ng.conf"), "w") as target:
        target.write(source.read())
    sound = os.path.join(home, "speech.raw")
    with open(os.path.join(home, ".asoundrc"), "w") as asoundrc:
        asoundrc.write(ASOUNDRC.format(sound=sound))
    runtime = os.path.join(home, "runtime")
    os.makedirs(runtime, 0o700, exist_ok=True)

    # Orca line-buffers its debug log only where the log is a terminal.
    reader, writer = pty.openpty()
    tty.setraw(writer)
    env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=config, XDG_DATA_HOME=os.path.join(home, ".local", "share"),
               XDG_CACHE_HOME=os.path.join(home, ".cache"), XDG_RUNTIME_DIR=runtime, GSETTINGS_BACKEND="memory")
    namespace = ["unshare", "--pid", "--fork", "--mount-proc", "--kill-child"]
    if os.geteuid() != 0:
        namespace.insert(1, "--map-root-user")
    output = open(os.path.join(home, "orca.out"), "w")
    process = subprocess.Popen([*namespace, "orca", "--debug-file", os.ttyname(writer)], env=env,
                               stdin=subprocess.DEVNULL, stdout=output, stderr=subprocess.STDOUT)
    orca = Orca(process, reader, sound)
    try:
        orca.wait_until_said("its greeting", lambda said: "Screen reader on." in said, timeout=30)
        yield orca
    finally:
        process.kill()
        process.wait()
        output.close()
        os.close(writer)
        os.close(reader)
