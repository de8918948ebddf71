#!/usr/bin/env python3
"""Runs transcript cases: a program, what it is given, and exactly what it must print.

A case file is named after its program (runsum.test holds the cases of runsum). Lines
starting with '#' are comments. A case starts at the first column with its
name; the lines below it that start with blanks continue it. Its fields:

  args=    "..." ...   command-line arguments, one literal each
  in=      "..." ...   standard input, the literals joined (default: empty)
  stdin=   closed | directory
                       standard input closed, or open on a directory, instead
  stdout=  full | closed | file | file-full
                       standard output on /dev/full, closed, or a regular
                       file (which the runtime buffers), instead; file-full
                       is a regular file that takes the bytes of out= and no
                       more: a write past them fails as on a full disk
  out=     "..." ...   standard output, one literal per record (line)
  status=  N | interrupted
                       exit status (default 0), or the end that Ctrl-C gives
  err=     "..." ...   standard error, one literal per line (default: empty);
                       when the last line is the runtime's backtrace header, the
                       rest must be a backtrace that names the program body
  prompt-first         the first record, line end included, must arrive before
                       any input is given
  terminal             standard input, output and error on a terminal instead:
                       a pseudo-terminal, or Wine's console on it for Windows
  typed=   "..." ... | end-of-input | interrupt
                       with terminal: lines typed at the terminal, each once
                       the prompt before it shows; end-of-input is Ctrl-D, or
                       Ctrl-Z then Enter on Windows, interrupt is Ctrl-C
  screen=  "..." ...   with terminal: the screen after the run, one literal per
                       row, as a terminal emulator renders it (rows after the
                       backtrace header are the backtrace's)
  memory=  MiB         the program runs with at most this much address space
  random=  X,Y,...     the random fill hands out these values (--fixed-random)
  labels=  WORD ...    test labels: smoke (the short run under Wine), valgrind
                       (also run under memcheck), not-under-wine (what Wine
                       does not do as Windows does: the test is disabled there)

Each key takes what this table says and nothing else: a stray word, an
unknown key or a value a key does not take is refused, with its file and line.
Literals are double-quoted with backslash escapes (\\n, \\t, \\xNN for a raw
byte, \\\\, \\"); any other character stands for its UTF-8 bytes. A literal
followed by *N stands for N copies of it.

What several cases share is written once, on a line that starts with
"define NAME" and the lines below it, and stands wherever a case says $NAME:
  define report  status=2 err="..." "..."
  letters        in="abc\\n" $report

  transcript.py --list FILE                       the case names of FILE, each
                                                  followed by its labels
  transcript.py --program PATH [options] FILE CASE run one case; exit 0 when it passes

The expected bytes are written once, as the Linux build prints them. On
--platform windows, records end with CR LF, and a line of standard error
that quotes the operating system's own message is compared up to that
message. Where the runtime's backtrace stops early or names no frame
(--backtrace short), standard error is compared up to its header.
"""

import argparse
import codecs
import difflib
import os
import re
import resource
import select
import shlex
import signal
import subprocess
import sys
import tempfile
from dataclasses import dataclass, field
from pathlib import Path

import terminal

BACKTRACE_HEADER = b"Error termination. Backtrace:"
OS_ERROR_PREFIX = b"Operating system error: "

TOKEN = re.compile(r'"((?:[^"\\]|\\.)*)"(?:\*(\d+))?|([a-z-]+)=|\$([a-z0-9_]+)|(\S+)')

# What each key takes: quoted literals, or a number of words from a set (None: any word).
LITERALS = "literals"
KEYS = {
    "args": LITERALS, "in": LITERALS, "out": LITERALS, "err": LITERALS,
    "status": (1, None), "memory": (1, None), "random": (1, None),
    "stdin": (1, {"closed", "directory"}),
    "stdout": (1, {"full", "closed", "file", "file-full"}),
    "labels": (None, {"smoke", "valgrind", "not-under-wine"}),
    "typed": (None, None), "screen": LITERALS,
}
FLAGS = {"prompt-first", "terminal"}


@dataclass
class Case:
    args: list = field(default_factory=list)
    stdin: bytes = b""
    stdout: bytes = b""
    status: int = 0
    stderr_lines: list = field(default_factory=list)
    prompt_first: bool = False
    memory_mib: int | None = None
    random: str | None = None
    stdin_kind: str = "pipe"
    stdout_kind: str = "pipe"
    labels: list = field(default_factory=list)
    terminal: bool = False
    typed: list = field(default_factory=list)  # lines as bytes, and the names of keys
    screen: list = field(default_factory=list)


def literal(text):
    return codecs.escape_decode(text.encode("utf-8"))[0]


class CaseError(SystemExit):
    def __init__(self, where, message):
        super().__init__(f"{where}: {message}")


def tokens(lines, defined):
    """(where, quoted literal, key, word) of each token of a case's lines, with
    what $NAME stands for in its place: exactly one of the three is set."""
    for where, text in lines:
        for match in TOKEN.finditer(text):
            quoted, copies, key, name, word = match.groups()
            if name is not None:
                if name not in defined:
                    raise CaseError(where, f"${name} is not defined above it")
                yield from tokens(*defined[name])
                continue
            if quoted is not None:
                quoted = literal(quoted) * int(copies or 1)
            yield where, quoted, key, word


def shown(quoted, word):
    return repr(quoted) if quoted is not None else word


def parse_case(name, lines, defined):
    """The case from its lines, each (file:line, text); unknown keys, stray words
    and values a key does not take are refused with their place."""
    values, seen, flags = {}, {}, set()
    key = None
    for where, quoted, new_key, word in tokens(lines, defined):
        if new_key is not None:
            if new_key not in KEYS:
                raise CaseError(where, f"case {name}: unknown key {new_key}=")
            if new_key in values:
                raise CaseError(where, f"case {name}: {new_key}= given twice")
            key = new_key
            values[key], seen[key] = [], where
        elif word in FLAGS:
            flags.add(word)
            key = None
        elif key is None:
            raise CaseError(where, f"case {name}: {shown(quoted, word)} belongs to no key")
        elif key == "typed":
            if word is not None and word not in terminal.KEYS:
                raise CaseError(where, f"case {name}: stray {word}: typed= takes quoted lines and "
                                f"{' or '.join(terminal.KEYS)}")
            values[key].append(quoted if quoted is not None else word)
        elif (KEYS[key] == LITERALS) != (quoted is not None):
            wanted = "quoted literals" if KEYS[key] == LITERALS else "words, not quoted literals"
            raise CaseError(where, f"case {name}: stray {shown(quoted, word)}: {key}= takes {wanted}")
        else:
            values[key].append(quoted if quoted is not None else word)
    for key, items in values.items():
        if KEYS[key] != LITERALS and key != "typed":
            count, allowed = KEYS[key]
            if (count is not None and len(items) != count) or not items:
                raise CaseError(seen[key], f"case {name}: {key}= takes {count or 'one or more'} word(s), "
                                f"not {len(items)}")
            if allowed is not None and not set(items) <= allowed:
                raise CaseError(seen[key], f"case {name}: {key}= takes {' or '.join(sorted(allowed))}")
    return build_case(name, values, flags, seen)


def build_case(name, values, flags, seen):
    case = Case(prompt_first="prompt-first" in flags, terminal="terminal" in flags)
    case.typed = values.get("typed", [])
    # A screen shows no blank at the end of a row.
    case.screen = [row.decode("utf-8").rstrip() for row in values.get("screen", [])]
    if case.terminal != bool(case.screen):
        raise CaseError(name, f"case {name}: a terminal case gives its screen=, and only a terminal case does")
    case.args = [item.decode("utf-8", "surrogateescape") for item in values.get("args", [])]
    case.stdin = b"".join(values.get("in", []))
    case.stdout = b"".join(item + b"\n" for item in values.get("out", []))
    case.stderr_lines = values.get("err", [])
    case.labels = values.get("labels", [])
    try:
        status = values.get("status", ["0"])[0]
        case.status = status if status == "interrupted" else int(status)
        case.memory_mib = int(values["memory"][0]) if "memory" in values else None
    except ValueError as error:
        raise CaseError(name, f"case {name}: {error}") from None
    case.random = values["random"][0] if "random" in values else None
    case.stdin_kind = values["stdin"][0] if "stdin" in values else "pipe"
    case.stdout_kind = values["stdout"][0] if "stdout" in values else "pipe"
    if case.stdin and case.stdin_kind != "pipe":
        raise CaseError(seen["stdin"], f"case {name}: in= needs standard input on a pipe")
    return case


def read_cases(path):
    """The cases of a file by name. A $NAME stands for a definition above it."""
    cases, defined = {}, {}
    for where, name, lines, above in entries(path, defined):
        if name in cases:
            raise CaseError(where, f"case {name} appears twice")
        cases[name] = (lines, above)
    return {name: parse_case(name, lines, above) for name, (lines, above) in cases.items()}


def entries(path, defined):
    """(where, name, lines, the definitions above it) of each case of a file,
    filling in defined as the definitions come."""
    pending = None
    for number, line in enumerate(Path(path).read_text(encoding="utf-8").splitlines(), 1):
        if not line.strip() or line.lstrip().startswith("#"):
            continue
        where = f"{path}:{number}"
        if line[0].isspace():
            pending[2].append((where, line))
            continue
        if pending and pending[1] is not None:
            yield pending
        name, _, rest = line.partition(" ")
        if name == "define":
            name, _, rest = rest.strip().partition(" ")
            if not re.fullmatch(r"[a-z0-9_]+", name) or name in defined:
                raise CaseError(where, f"define {name}: a definition needs a new name of a-z, 0-9 and _")
            defined[name] = ([(where, rest)], dict(defined))
            pending = (where, None, defined[name][0], None)
        else:
            pending = (where, name, [(where, rest)], dict(defined))
    if pending and pending[1] is not None:
        yield pending


class Runner:
    def __init__(self, options):
        self.program = options.program
        self.launcher = shlex.split(options.launcher)
        self.fixed_random = options.fixed_random
        self.sanitized = options.sanitized
        self.windows = options.platform == "windows"
        self.full_backtrace = options.backtrace == "full"
        self.console_frame = options.console_frame
        self.bits = options.bits
        self.timeout = options.timeout

    def command(self, case):
        program = self.fixed_random if case.random is not None else self.program
        return [*self.launcher, program, *case.args]

    def environment(self, case):
        """The variables a case adds to the environment."""
        added = {}
        if case.random is not None:
            added["RANDOM_FIXTURE"] = case.random
        if case.memory_mib is not None and self.sanitized:
            # The sanitizer's shadow memory needs far more address space than
            # any limit would leave, so its allocator carries the limit instead.
            asan = [os.environ["ASAN_OPTIONS"]] if os.environ.get("ASAN_OPTIONS") else []
            asan.append(f"allocator_may_return_null=1:max_allocation_size_mb={case.memory_mib}")
            added["ASAN_OPTIONS"] = ":".join(asan)
        return added

    def memory_limit(self, case):
        """The address-space limit in bytes, where one applies. A 32-bit
        program can never be granted what such a case asks, and the emulator
        that may run it needs address space of its own."""
        if case.memory_mib is None or self.sanitized or self.bits == 32:
            return None
        return case.memory_mib << 20

    def file_limit(self, case):
        """The bytes a file-full standard output takes, or None."""
        return len(self.expected_stdout(case)) if case.stdout_kind == "file-full" else None

    def expected_stdout(self, case):
        return case.stdout.replace(b"\n", b"\r\n") if self.windows else case.stdout

    def run(self, case):
        command = self.command(case)
        limit = self.memory_limit(case)
        stdin, stdout, opened, closed = subprocess.PIPE, subprocess.PIPE, [], []
        output_file = None
        if case.stdin_kind == "directory":
            stdin = os.open(Path(__file__).parent, os.O_RDONLY)
            opened.append(stdin)
        elif case.stdin_kind == "closed":
            stdin = subprocess.DEVNULL
            closed.append(0)
        if case.stdout_kind == "full":
            stdout = os.open("/dev/full", os.O_WRONLY)
            opened.append(stdout)
        elif case.stdout_kind == "closed":
            stdout = subprocess.DEVNULL
            closed.append(1)
        elif case.stdout_kind in ("file", "file-full"):
            # A regular file, which the runtime buffers, unlike a pipe or a terminal.
            output_file = tempfile.TemporaryFile()
            stdout = output_file.fileno()
        file_limit = self.file_limit(case)

        def prepare_child():
            if limit is not None:
                resource.setrlimit(resource.RLIMIT_AS, (limit, limit))
            if file_limit is not None:
                # The file takes no byte past the limit: a write there fails
                # with EFBIG, as on a full disk. The signal that comes with it
                # stays blocked (the runtime would catch it if it were only
                # ignored, and end the program).
                signal.pthread_sigmask(signal.SIG_BLOCK, {signal.SIGXFSZ})
                resource.setrlimit(resource.RLIMIT_FSIZE, (file_limit, file_limit))
            for fd in closed:
                os.close(fd)

        try:
            process = subprocess.Popen(command, stdin=stdin, stdout=stdout, stderr=subprocess.PIPE,
                                       env={**os.environ, **self.environment(case)},
                                       preexec_fn=prepare_child, bufsize=0)
        finally:
            for fd in opened:
                os.close(fd)
        early = b""
        if case.prompt_first:
            early = first_record(process, min(10, self.timeout))
        try:
            out, err = process.communicate(case.stdin if stdin == subprocess.PIPE else None, timeout=self.timeout)
        except subprocess.TimeoutExpired:
            process.kill()
            out, err = process.communicate()
            err += f"\n[no end within {self.timeout} s: killed]\n".encode()
        out = out or b""
        if output_file is not None:
            output_file.seek(0)
            out = output_file.read()
            output_file.close()
        if self.sanitized:
            # The sanitizer announces the allocation it was told to refuse.
            err = re.sub(rb"(?m)^==\d+==WARNING: AddressSanitizer failed to allocate .*\n", b"", err)
        return command, early, early + out, err, process.returncode


def first_record(process, seconds):
    """What the program writes before it has any input: up to its first line end."""
    seen = b""
    while not seen.endswith(b"\n"):
        ready, _, _ = select.select([process.stdout], [], [], seconds)
        chunk = os.read(process.stdout.fileno(), 4096) if ready else b""
        if not chunk:
            break
        seen += chunk
    return seen


def check_stderr(expected_lines, err, windows, full_backtrace):
    """Problems with standard error, or an empty list."""
    lines = err.split(b"\n")
    head = lines[:len(expected_lines)]
    if windows:
        head = [line.removesuffix(b"\r") for line in head]
        head = [OS_ERROR_PREFIX if line.startswith(OS_ERROR_PREFIX) else line for line in head]
        expected_lines = [OS_ERROR_PREFIX if line.startswith(OS_ERROR_PREFIX) else line for line in expected_lines]
    if head != expected_lines:
        return ["standard error differs:"] + diff(b"\n".join(expected_lines) + b"\n", err)
    rest = [line for line in lines[len(expected_lines):] if line]
    if expected_lines and expected_lines[-1] == BACKTRACE_HEADER:
        if not full_backtrace:
            return []
        if not any(re.match(rb"#\d+ +0x[0-9a-f]+ in MAIN__$", line) for line in rest):
            return ["the backtrace names no frame of the program body:"] + [repr(l) for l in rest]
        strays = [l for l in rest if not re.match(rb"#\d+ +0x[0-9a-f]+ in |\tat ", l)]
        if strays:
            return ["standard error goes on after the backtrace:"] + [repr(l) for l in strays]
    elif rest:
        return ["unexpected standard error:"] + diff(b"\n".join(expected_lines) + b"\n", err)
    return []


def diff(expected, actual):
    def lines(data):
        return [repr(line)[2:-1] for line in data.split(b"\n")]
    return list(difflib.unified_diff(lines(expected), lines(actual), "expected", "actual", lineterm=""))


def reproduce(runner, command, case):
    """A shell command that runs the case as the driver did, streams included."""
    words = [f"{name}={shlex.quote(value)}" for name, value in runner.environment(case).items()]
    words.append(shlex.join(command))
    if case.stdin_kind == "closed":
        words.append("<&-")
    elif case.stdin_kind == "directory":
        words.append("< " + shlex.quote(str(Path(__file__).parent)))
    if case.stdout_kind == "closed":
        words.append(">&-")
    elif case.stdout_kind == "full":
        words.append(">/dev/full")
    elif case.stdout_kind in ("file", "file-full"):
        words.append(">stdout.txt")
    line = " ".join(words)
    limit = runner.memory_limit(case)
    if limit is not None:
        line = f"(ulimit -v {limit >> 10}; {line})"
    file_limit = runner.file_limit(case)
    if file_limit is not None:
        limited = ("import os, resource, signal, sys; signal.pthread_sigmask(signal.SIG_BLOCK, {signal.SIGXFSZ}); "
                   f"resource.setrlimit(resource.RLIMIT_FSIZE, ({file_limit},) * 2); "
                   "os.execvp(sys.argv[1], sys.argv[1:])")
        line = f"python3 -c {shlex.quote(limited)} {line}"
    if case.stdin_kind == "pipe":
        typed = "".join(chr(b) if 32 <= b < 127 and chr(b) not in "'\\%" else f"\\{b:03o}" for b in case.stdin)
        line = f"printf '{typed}' | {line}"
    return line


def run_terminal_case(runner, case):
    """Problems with a case run at a terminal, the command that reproduces it,
    and what else to show (nothing: the screen is in the problems)."""
    environment = {**os.environ, **runner.environment(case), "TERM": "xterm", "LANG": "C.UTF-8"}
    environment.pop("LC_ALL", None)
    platform = "windows" if runner.windows else "linux"
    command = runner.command(case)
    if runner.windows:
        command = terminal.framed_command(runner.launcher, runner.console_frame, command[len(runner.launcher):])
    problems, rows, status = terminal.run(command, environment, case.typed, case.screen, platform, runner.timeout)
    expected = terminal.INTERRUPTED[platform] if case.status == "interrupted" else {case.status}
    if status is not None and status not in expected:
        problems.append(f"exit status {status}, expected {' or '.join(map(str, sorted(expected)))}")
    shown = rows
    if case.screen and case.screen[-1] == BACKTRACE_HEADER.decode():
        shown = rows[:len(case.screen)]  # the rest is the backtrace
    if shown != case.screen:
        problems += ["the screen differs:"] + list(difflib.unified_diff(case.screen, shown, "expected", "actual",
                                                                         lineterm=""))
    typed = " ".join(item.decode() + " Enter" if isinstance(item, bytes) else item for item in case.typed)
    return problems, f"{shlex.join(command)}    # at a terminal, then type: {typed or 'nothing'}", ""


def run_case(runner, path, name):
    case = read_cases(path)[name]
    problems, reproduction, more = run_terminal_case(runner, case) if case.terminal else run_stream_case(runner, case)
    if problems:
        print("\n".join(problems))
        print("reproduce with:\n  " + reproduction)
        print(more, end="")
        return 1
    return 0


def run_stream_case(runner, case):
    """Problems with a case run on pipes or files, the command that reproduces
    it, and what else to show."""
    command, early, out, err, status = runner.run(case)
    expected = runner.expected_stdout(case)
    problems = []
    if status < 0:
        problems.append(f"killed by signal {-status}")
    elif status != case.status:
        problems.append(f"exit status {status}, expected {case.status}")
    first = expected[:expected.find(b"\n") + 1]
    if case.prompt_first and early != first:
        problems.append(f"before any input it printed {early!r}, not its first record {first!r}")
    if out != expected:
        problems += ["standard output differs:"] + diff(expected, out)
    problems += check_stderr(case.stderr_lines, err, runner.windows, runner.full_backtrace)
    more = "standard error was:\n" + err.decode(errors="replace") + "\n" if err and not case.stderr_lines else ""
    return problems, reproduce(runner, command, case), more


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--program", help="the built program that the case file is named after")
    parser.add_argument("--fixed-random", default="", help="the same program with a fixed random fill")
    parser.add_argument("--launcher", default="", help="command that runs the program (an emulator)")
    parser.add_argument("--platform", choices=["linux", "windows"], default="linux")
    parser.add_argument("--backtrace", choices=["full", "short"], default="full",
                        help="what the runtime's backtrace shows on this target: the calls down to the program"
                             " body, or fewer (then only its header is compared)")
    parser.add_argument("--console-frame", help="on Windows, what runs a terminal case's program and shows the"
                                                   " console's code pages around it (console_frame.exe)")
    parser.add_argument("--bits", type=int, choices=[32, 64], default=64, help="the programs' pointer width")
    parser.add_argument("--timeout", type=int, default=120, help="seconds a run may take")
    parser.add_argument("--sanitized", action="store_true", help="the programs carry the sanitizers")
    parser.add_argument("--list", metavar="FILE")
    parser.add_argument("file", nargs="?")
    parser.add_argument("case", nargs="?")
    options = parser.parse_args()
    if options.list:
        print("\n".join(" ".join([name, *case.labels]) for name, case in read_cases(options.list).items()))
        return 0
    return run_case(Runner(options), options.file, options.case)


if __name__ == "__main__":
    sys.exit(main())
