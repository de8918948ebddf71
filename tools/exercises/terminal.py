"""A program at a terminal, as a person sees it: standard input, output and
error on a pseudo-terminal, and the screen as a terminal emulator (pyte)
renders what comes out of it, echo of what is typed included.

Under Wine the program runs in Wine's console on that terminal, inside
console_frame.exe, which shows the console's code pages before and after it
and the program's exit status, Ctrl-C or not.
"""

import fcntl
import os
import re
import struct
import subprocess
import termios
import time

from exercises.streams import read_chunk
from exercises.transcript import TYPED_KEYS

try:
    import pyte
except ImportError:  # Debian's python3-pyte belongs to the system's interpreter
    pyte = None

COLUMNS, ROWS = 200, 50
ENTER = b"\r"
# The statuses of a program that Ctrl-C ended: SIGINT; STATUS_CONTROL_C_EXIT,
# or 0 under Wine, whose console ends it so.
INTERRUPTED = {"linux": {-2}, "windows": {0xC000013A, 0}}
CODE_PAGES = re.compile(r"code pages (\d+ \d+)$")
STATUS = re.compile(r"status (\d+)$")


class Terminal:
    def __init__(self, command, environment, seconds):
        if pyte is None:
            raise SystemExit("the terminal cases need python3-pyte, and the interpreter that has it"
                             " (/usr/bin/python3)")
        self.seconds = seconds
        self.master, slave = os.openpty()
        fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", ROWS, COLUMNS, 0, 0))

        def controlling_terminal():
            fcntl.ioctl(0, termios.TIOCSCTTY, 0)

        self.process = subprocess.Popen(command, stdin=slave, stdout=slave, stderr=slave, env=environment,
                                        start_new_session=True, preexec_fn=controlling_terminal)
        os.close(slave)
        self.screen = pyte.Screen(COLUMNS, ROWS)
        self.stream = pyte.ByteStream(self.screen)
        self.open = True

    def pump(self, seconds):
        """Renders what the program writes within the time given."""
        deadline = time.monotonic() + seconds
        while self.open:
            chunk = read_chunk(self.master, deadline - time.monotonic())
            if chunk is None:
                return
            if not chunk:
                self.open = False
            self.stream.feed(chunk)

    def rows(self):
        return [row.rstrip() for row in self.screen.display]

    def wait_for(self, ready):
        """Whether the screen came to satisfy ready() within the time limit."""
        deadline = time.monotonic() + self.seconds
        while not ready():
            if time.monotonic() > deadline or not self.open:
                return ready()
            self.pump(0.05)
        return True

    def type(self, keys):
        os.write(self.master, keys)

    def raw(self):
        """Whether the terminal no longer edits lines itself. Wine's console
        takes the terminal into raw mode only around the program's first
        read, just after its prompt; keys typed before then would be edited
        by the terminal, Enter turned into a line feed that the console does
        not take for Enter, and the program would wait for ever."""
        return not termios.tcgetattr(self.master)[3] & termios.ICANON

    def finish(self):
        """The exit status, or None when the program does not end in time."""
        try:
            status = self.process.wait(self.seconds)
        except subprocess.TimeoutExpired:
            self.process.kill()
            status = None
        self.pump(0.5)  # what is still on its way to the screen
        os.close(self.master)
        return status


def run(command, environment, typed, expected_rows, platform, seconds):
    """(problems, screen rows, status) of one run. Each typed item (a line as
    bytes, or the name of a key) is typed only once the screen shows what is expected
    before it, with the cursor at the start of a row below everything typed
    so far: the prompt has come out, line end included."""
    windows = platform == "windows"
    terminal = Terminal(command, environment, seconds)
    problems = []
    # Under the console frame, its line of code pages comes first.
    top = 1 if windows else 0
    below = top
    for item in typed:
        def prompt_shown():
            row, column = terminal.screen.cursor.y, terminal.screen.cursor.x
            return (column == 0 and row > below and terminal.rows()[top:row] == expected_rows[:row - top]
                    and (terminal.raw() or not windows))
        if not terminal.wait_for(prompt_shown):
            shown = item.decode() if isinstance(item, bytes) else item
            problems.append(f"before {shown!r} was typed, the screen never showed {expected_rows[:below + 1 - top]!r}"
                            " with the cursor on the next row" + (", and Wine's console in raw mode" if windows else ""))
            # It waits for what will never be typed: waiting for its end again would only double the time.
            terminal.process.kill()
            break
        below = terminal.screen.cursor.y
        if isinstance(item, bytes):
            terminal.type(item + ENTER)
            below += 1  # the echo of the line
        else:
            terminal.type(TYPED_KEYS[item][platform])
    status = terminal.finish()
    # How a terminal shows the interrupt key is its own matter: its echo, ^C,
    # stands on a row of its own, or before what comes next on the same row
    # (under Wine, the console frame's status line, when its line end is late).
    rows = []
    for row in terminal.rows():
        if row.startswith("^C"):
            row = row.removeprefix("^C")
            if not row:
                continue
        rows.append(row)
    while rows and not rows[-1]:
        rows.pop()
    if status is None:
        problems.append(f"no end within {seconds} s: killed")
    if windows:
        status, problems_there = read_console_frame(rows)
        problems += problems_there
    return problems, rows, status


def read_console_frame(rows):
    """The program's status from the rows that console_frame.exe adds around
    it, which it takes off; and whether the code pages after it are those
    before it."""
    before = CODE_PAGES.match(rows[0]) if rows else None
    after = CODE_PAGES.match(rows[-1]) if rows else None
    ended = STATUS.match(rows[-2]) if len(rows) > 1 else None
    if not (before and after and ended):
        return None, ["the console frame did not show the code pages before and after the program, and its status"]
    del rows[-2:]
    del rows[0]
    if before.group(1) != after.group(1):
        return int(ended.group(1)), [f"the console's code pages were {before.group(1)} before the program"
                                     f" and {after.group(1)} after it"]
    return int(ended.group(1)), []


def framed_command(launcher, frame, command):
    """Runs the program under the console frame on Wine's console."""
    return [*launcher, frame, *command]
