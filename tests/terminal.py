"""A program at a terminal, as a person sees it: standard input, output and
error on a pseudo-terminal, and the screen as a terminal emulator (pyte)
renders what comes out of it, echo of what is typed included.

Under Wine the program runs in Wine's console on that terminal, inside
`cmd /c`, which shows the console's code page before and after it and the
program's exit status.
"""

import fcntl
import os
import re
import select
import struct
import subprocess
import termios
import time

try:
    import pyte
except ImportError:  # Debian's python3-pyte belongs to the system's interpreter
    pyte = None

COLUMNS, ROWS = 200, 50
ENTER = b"\r"
END_OF_INPUT = {"linux": b"\x04", "windows": b"\x1a\r"}
CODE_PAGE = re.compile(r"Active code page: (\d+)$")
STATUS = re.compile(r"status (-?\d+)$")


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
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([self.master], [], [], left)[0]:
                return
            try:
                chunk = os.read(self.master, 65536)
            except OSError:  # every writer has gone
                chunk = b""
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
    """(problems, screen rows, status) of one run. Each typed item (a line, or
    None for the end of input) is typed only once the screen shows what is
    expected before it, with the cursor at the start of a row below
    everything typed so far: the prompt has come out, line end included."""
    windows = platform == "windows"
    terminal = Terminal(command, environment, seconds)
    problems = []
    # Under cmd, the code page line comes first.
    top = 1 if windows else 0
    below = top
    for item in typed:
        def prompt_shown():
            row, column = terminal.screen.cursor.y, terminal.screen.cursor.x
            return column == 0 and row > below and terminal.rows()[top:row] == expected_rows[:row - top]
        if not terminal.wait_for(prompt_shown):
            problems.append(f"before {item!r} was typed, the screen never showed {expected_rows[:below + 1 - top]!r}"
                            " with the cursor on the next row")
            break
        below = terminal.screen.cursor.y
        if item is None:
            terminal.type(END_OF_INPUT[platform])
        else:
            terminal.type(item.encode("utf-8") + ENTER)
            below += 1  # the echo of the line
    status = terminal.finish()
    rows = terminal.rows()
    while rows and not rows[-1]:
        rows.pop()
    if status is None:
        problems.append(f"no end within {seconds} s: killed")
    if windows:
        status, problems_there = read_cmd_frame(rows)
        problems += problems_there
    return problems, rows, status


def read_cmd_frame(rows):
    """The program's status from the rows that cmd adds around it, which it
    takes off; and whether the code pages after it are those before it."""
    before = CODE_PAGE.match(rows[0]) if rows else None
    after = CODE_PAGE.match(rows[-1]) if rows else None
    ended = STATUS.match(rows[-2]) if len(rows) > 1 else None
    if not (before and after and ended):
        return None, ["cmd did not show the code page before and after the program, and its status"]
    del rows[-2:]
    del rows[0]
    if before.group(1) != after.group(1):
        return int(ended.group(1)), [f"the console's code page was {before.group(1)} before the program"
                                     f" and {after.group(1)} after it"]
    return int(ended.group(1)), []


def cmd_command(launcher, program, arguments):
    """Runs the program in cmd on Wine's console, between two chcp."""
    line = " ".join(["Z:" + os.path.abspath(program).replace("/", "\\"), *arguments])
    return [*launcher, "cmd", "/v:on", "/c", f"chcp & {line} & echo status !errorlevel! & chcp"]
