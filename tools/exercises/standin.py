"""A stand-in for a program of the suite that breaks one rule, so that the
driver's own tests can show that the driver catches it.

  standin.py PROGRAM [ARGUMENT...]      STANDIN_BREAKS=<rule>[,crlf] in the environment

PROGRAM is the path the driver or the fuzz run meant to start; its name says
which program to stand in for. The records are canned: the right ones for
runsum given 10, or for its refusal of letters, then broken as asked; with
crlf, every line ends with CR LF, as on Windows. The stand-in for gridfill
refuses its largest table, with the words of Windows' C library, or of glibc
or musl where the rule of that name asks for them. A record
that standard output refuses ends the run with the runtime's report, and so does a
closed standard output, at the prompt; with
crlf, a regular file past its size limit refuses it as Wine's does ("Invalid
argument"), unless linux_file_limit keeps Linux's words.

The stand-in named console_frame plays Wine's console around runsum, as
console_frame.exe shows it on a terminal: code pages before and after, and
the status. Like Wine's, it takes the terminal into raw mode a moment after
the prompt, and only CR is Enter to it: a line typed before then, whose CR
the terminal turned into LF, leaves it waiting for ever.

The stand-in named probe (or probe_fixed, the driver's copy for fixed random
draws) prints what it was given instead: one record that names its standard
streams, its limits, its random fixture, its variables PROBE_... and its own
name, on standard output, or on standard error where standard output takes
nothing. It starts through
probe.sh, which hands it its standard input on descriptor 3.
"""

import errno
import os
import resource
import signal
import stat
import sys
import termios
import time
import tty

from exercises.models import INT_PROMPT as PROMPT, runsum_records

RESULT = runsum_records(10)
REFUSAL = (b"At line 6 of file runsum (unit = 5, file = 'stdin')\n"
           b"Fortran runtime error: Bad integer for item 1 in list input\n\nError termination. Backtrace:\n")
BACKTRACE = b"#0  0x55d0e4a9fd5a in MAIN__\n\tat loops/runsum.cpp:25\n#1  0x55d0e4a9fa3e in main\n"
NO_OUTPUT = (b"At line 5 of file runsum (unit = 6, file = 'stdout')\nFortran runtime error: Bad file descriptor\n\n"
             b"Error termination. Backtrace:\n")
GRID_REFUSAL = (b"Operating system error: %s\nAllocation would exceed memory limit\n\n"
                b"Error termination. Backtrace:\n")
# Each C library's words for the refused allocation: Windows' unless a rule names another.
ALLOCATION_WORDS = {"glibc": b"Cannot allocate memory", "musl": b"Out of memory"}


class Streams:
    def __init__(self, rules):
        self.line_end = b"\r\n" if "crlf" in rules else b"\n"

    def write(self, data, stream=sys.stdout):
        # Unbuffered: a refused record is gone, as the runtime's is.
        os.write(stream.fileno(), data.replace(b"\n", self.line_end))


def runsum(rules, streams):
    if kind_of(1) == "closed":  # the prompt's statement finds no standard output, as on Linux
        streams.write(NO_OUTPUT + BACKTRACE, sys.stderr)
        return 2
    if "prompt_after_read" in rules:
        sys.stdin.buffer.read()
        streams.write(PROMPT)
    elif "prompt_without_line_end" in rules:
        streams.write(PROMPT[:-1])
        sys.stdin.buffer.readline()
        streams.write(b"\n")
    else:
        streams.write(PROMPT)
        sys.stdin.buffer.readline()
    if "missing_backtrace" in rules:
        streams.write(REFUSAL, sys.stderr)
        return 2
    if "stderr_after_backtrace" in rules:
        streams.write(REFUSAL + BACKTRACE + b"note: something else\n", sys.stderr)
        return 2
    if "wrong_report" in rules:
        streams.write(REFUSAL.replace(b"item 1", b"item 2"), sys.stderr)
        return 2
    try:
        streams.write(RESULT.replace(b"55", b"56") if {"wrong_byte", "wrong_sum"} & rules else RESULT)
    except OSError as error:
        wine = error.errno == errno.EFBIG and "crlf" in rules and "linux_file_limit" not in rules
        message = "Invalid argument" if wine else os.strerror(error.errno)
        streams.write(f"At line 11 of file runsum (unit = 6, file = 'stdout')\nFortran runtime error: {message}\n\n"
                      "Error termination. Backtrace:\n".encode(), sys.stderr)
        return 2
    if "extra_stderr" in rules:
        streams.write(b"note: something else\n", sys.stderr)
    if "signal" in rules:
        os.kill(os.getpid(), signal.SIGABRT)
    if "never_ends" in rules:
        time.sleep(3600)
    return 3 if "wrong_status" in rules else 0


def gridfill(rules, streams):
    streams.write(b" entrer le nombre n:\n")
    sys.stdin.buffer.readline()
    words = next((words for library, words in ALLOCATION_WORDS.items() if library in rules), b"Not enough space")
    streams.write(GRID_REFUSAL % words, sys.stderr)
    return 1


def strorder(rules, streams):
    assert "refuses_everything" in rules
    streams.write(b" Donner la 1ere chaine :\n")
    sys.stdin.buffer.readline()
    streams.write(" Donner la 2eme chaîne :\n".encode())
    return 2


def wine_console():
    crlf = Streams({"crlf"})
    crlf.write(b"code pages 437 437\n" + PROMPT)
    time.sleep(0.5)
    cooked = termios.tcgetattr(0)
    tty.setraw(0)
    line = b""
    while not line.endswith(b"\r"):
        key = os.read(0, 1)
        if not key:  # the terminal has gone
            return 1
        os.write(1, key)  # the console's own echo
        line += key
    crlf.write(b"\n" + runsum_records(int(line)))
    termios.tcsetattr(0, termios.TCSANOW, cooked)
    crlf.write(b"status 0\ncode pages 437 437\n")
    return 0


def kind_of(fd):
    try:
        mode = os.fstat(fd).st_mode
    except OSError:
        return "closed"
    if stat.S_ISDIR(mode):
        return "directory"
    if stat.S_ISREG(mode):
        return "file"
    if stat.S_ISCHR(mode):
        return os.path.basename(os.readlink(f"/proc/self/fd/{fd}"))
    return "pipe" if stat.S_ISFIFO(mode) else "other"


def limit(which, unit=1):
    soft, _ = resource.getrlimit(which)
    return "-" if soft == resource.RLIM_INFINITY else str(soft // unit)


def added_variables():
    """The variables a case adds, which the probe cases name PROBE_..."""
    return ",".join(f"{name}={value}" for name, value in sorted(os.environ.items()) if name.startswith("PROBE_")) or "-"


def probe(program):
    blocked = "blocked" if signal.SIGXFSZ in signal.pthread_sigmask(signal.SIG_BLOCK, set()) else "default"
    record = (f" stdin={kind_of(3)} stdout={kind_of(1)} memory={limit(resource.RLIMIT_AS, 1 << 20)}"
              f" file-limit={limit(resource.RLIMIT_FSIZE)} SIGXFSZ={blocked}"
              f" random={os.environ.get('RANDOM_FIXTURE', '-')} env={added_variables()} program={program}\n").encode()
    try:
        os.write(1, record)
    except OSError:
        os.write(2, record[1:])
    return 0


def main():
    rules = set(os.environ.get("STANDIN_BREAKS", "").split(","))
    program = os.path.basename(sys.argv[1])
    if program.startswith("probe"):
        return probe(program)
    if program == "console_frame":
        return wine_console()
    streams = Streams(rules)
    return {"runsum": runsum, "gridfill": gridfill, "strorder": strorder}[program](rules, streams)


if __name__ == "__main__":
    sys.exit(main())
