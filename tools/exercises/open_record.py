"""A record still open reaches standard output whenever nothing more may come
to end it: before the program waits for input, before the runtime's fatal
report, and when the program ends.

  open_record.py [LAUNCHER...] OPEN_RECORD

OPEN_RECORD runs on a pseudo-terminal, where standard output and standard
error show in the order they were written. No write is counted, so this
needs no strace:
- its prompt has no line end: it shows before the program waits for n;
- with OPEN_RECORD_LEFT=report or statement, the fields of the record it
  leaves open show before the runtime's report (whose first line the runtime
  writes with writev, or with write);
- with OPEN_RECORD_LEFT=end, they show when it ends.
"""

import os
import subprocess
import sys
import time

from exercises.streams import read_chunk

SECONDS = 20
TYPED = b"3\r"
RECORD = b"n ? 3\r\n      1      2      3"


def on_terminal(command, environment=None):
    """What the program shows on a pseudo-terminal before anything is typed,
    and all it shows, typed included, once n is typed."""
    master, slave = os.openpty()
    process = subprocess.Popen(command, stdin=slave, stdout=slave, stderr=slave, start_new_session=True,
                               env={**os.environ, **(environment or {})})
    os.close(slave)
    shown = b""
    deadline = time.monotonic() + SECONDS

    def read_for(seconds):
        nonlocal shown
        while chunk := read_chunk(master, seconds):
            shown += chunk

    while not shown and time.monotonic() < deadline:
        read_for(0.1)
    before = shown
    os.write(master, TYPED)
    process.wait(SECONDS)
    read_for(0.2)
    os.close(master)
    return before, shown


def check(command):
    problems = []
    before, shown = on_terminal(command)
    if before != b"n ? ":
        problems.append(f"before n was typed, the terminal showed {before!r}, not the prompt b'n ? '")
    if shown != RECORD + b"\r\n":
        problems.append(f"at a terminal, the prompt, n and the record showed as {shown!r}")

    for left, report in [("report", b"Fortran runtime error: the record is still open\r\n"),
                         ("statement", b"At line 5 of file open_record (unit = 6, file = 'stdout')\r\n")]:
        _, shown = on_terminal(command, {"OPEN_RECORD_LEFT": left})
        if not shown.startswith(RECORD + report):
            problems.append(f"with OPEN_RECORD_LEFT={left}, a record still open when the runtime reported showed"
                            f" as {shown[:200]!r}, not before the report")

    _, shown = on_terminal(command, {"OPEN_RECORD_LEFT": "end"})
    if shown != RECORD:
        problems.append(f"a record still open when the program ended showed as {shown!r}")
    return problems


def main():
    problems = check(sys.argv[1:])
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
