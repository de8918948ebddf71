"""Runs one transcript case (exercises.transcript says what a case file holds)
on the program it names, and compares what it printed.

  python3 -m exercises.driver --list FILE        the case names of FILE, each
                                                followed by its labels
  python3 -m exercises.driver --skipped FILE --platform P
                                                the cases of FILE that P cannot
                                                give, each with the reason
  python3 -m exercises.driver --program PATH [options] FILE CASE
                                                run one case; exit 0 when it passes

The expected bytes are written once, as the Linux build prints them. On
--platform windows, records end with CR LF, a line of standard error that
quotes the operating system's own message is compared up to that message,
and a regular file that fills up (stdout=file-full) refuses a write as Wine
makes it: "Invalid argument", not "File too large". On --platform node
(WebAssembly), the C library's words are musl's, and a case whose conditions
node cannot give is skipped, saying why (exit status 77). Where the runtime's
backtrace stops early or names no frame (--backtrace short), standard error is
compared up to its header.
"""

import argparse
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
import time
from dataclasses import dataclass, field

from exercises import ROOT, printf, terminal, transcript
from exercises.transcript import BACKTRACE_HEADER, KEYS, read_cases

OS_ERROR_PREFIX = b"Operating system error: "
# Wine fails a write past a file's size limit with EINVAL, where Linux gives EFBIG.
FILE_LIMIT_REPORT = {"linux": b"Fortran runtime error: File too large",
                     "windows": b"Fortran runtime error: Invalid argument"}

# node's programs carry musl, whose words for ENOMEM are not glibc's.
C_LIBRARY_WORDS = {"node": {b"Operating system error: Cannot allocate memory": b"Operating system error: Out of memory"}}


@dataclass(frozen=True)
class Skip:
    """Why a platform cannot give a case, and what the case's run shows there
    all the same (a regular expression of the driver's problems): the proof
    that the platform cannot give it, which --cannot-give checks."""
    reason: str
    shows: str


# What a platform cannot give a program, as a key and its value.
CANNOT_GIVE = {"node": {("stdout", "closed"): Skip("node opens /dev/null on a standard output that it finds closed,"
                                                   " so the program never sees it closed",
                                                   r"^exit status 0, expected [1-9]")}}
SHIPPED = Skip("it needs the fixed random fill of a test build (--fixed-random), which shipped programs lack",
               r"^standard output differs")
SKIPPED = 77

# The folder that stdin=directory opens standard input on.
DIRECTORY = ROOT / "tests"


@dataclass
class Launch:
    """A case's run, as its keys set it up: what the program is started
    with, and how a shell line shows the same."""
    runner: object
    case: dict
    program: str
    args: list = field(default_factory=list)
    environment: dict = field(default_factory=dict)  # added to the driver's own
    stdin: object = subprocess.PIPE
    stdout: object = subprocess.PIPE
    opened: list = field(default_factory=list)       # descriptors the driver closes once the program started
    in_child: list = field(default_factory=list)     # steps the child takes before it starts the program
    output_file: object = None                       # where a regular-file standard output is read back
    redirections: list = field(default_factory=list)
    wrappers: list = field(default_factory=list)     # shell line -> the line that sets up more around it
    piped: bytes | None = b""                        # standard input on a pipe, or None

    def command(self):
        return [*self.runner.launcher, self.program, *self.args]

    def shell_line(self):
        words = [f"{name}={shlex.quote(value)}" for name, value in self.environment.items()]
        line = " ".join([*words, shlex.join(self.command()), *self.redirections])
        for wrap in self.wrappers:
            line = wrap(line)
        if self.piped is not None:
            line = f"printf {printf.quoted(self.piped)} | {line}"
        return line



def use_fixed_random(values, launch):
    launch.program = launch.runner.fixed_random
    launch.environment["RANDOM_FIXTURE"] = values


def limit_memory(mib, launch):
    if launch.runner.sanitized:
        # The sanitizer's shadow memory needs far more address space than any
        # limit would leave, so its allocator carries the limit instead.
        asan = [os.environ["ASAN_OPTIONS"]] if os.environ.get("ASAN_OPTIONS") else []
        launch.environment["ASAN_OPTIONS"] = ":".join([*asan, f"allocator_may_return_null=1:max_allocation_size_mb={mib}"])
    elif launch.runner.bits == 64:
        # A 32-bit program can never be granted what such a case asks, and
        # the emulator that may run it needs address space of its own.
        limit = mib << 20
        launch.in_child.append(lambda: resource.setrlimit(resource.RLIMIT_AS, (limit, limit)))
        launch.wrappers.append(lambda line: f"(ulimit -v {limit >> 10}; {line})")


def stdin_from(kind, launch):
    launch.piped = None
    if kind == "closed":
        launch.stdin = subprocess.DEVNULL
        launch.in_child.append(lambda: os.close(0))
        launch.redirections.append("<&-")
    elif kind == "directory":
        launch.stdin = os.open(DIRECTORY, os.O_RDONLY)
        launch.opened.append(launch.stdin)
        launch.redirections.append("< " + shlex.quote(str(DIRECTORY)))


def stdout_to(kind, launch):
    if kind == "full":
        launch.stdout = os.open("/dev/full", os.O_WRONLY)
        launch.opened.append(launch.stdout)
        launch.redirections.append(">/dev/full")
    elif kind == "closed":
        launch.stdout = subprocess.DEVNULL
        launch.in_child.append(lambda: os.close(1))
        launch.redirections.append(">&-")
    elif kind in ("file", "file-full"):
        # A regular file, which the runtime buffers, unlike a pipe or a terminal.
        launch.output_file = tempfile.TemporaryFile()
        launch.stdout = launch.output_file.fileno()
        launch.redirections.append(">stdout.txt")
    if kind == "file-full":
        fill_up_after(len(launch.runner.expected_stdout(launch.case)), launch)


def fill_up_after(size, launch):
    """The file takes no byte past size: a write there fails with EFBIG, as
    on a full disk. The signal that comes with it stays blocked (the runtime
    would catch it if it were only ignored, and end the program)."""
    def limit():
        signal.pthread_sigmask(signal.SIG_BLOCK, {signal.SIGXFSZ})
        resource.setrlimit(resource.RLIMIT_FSIZE, (size, size))
    launch.in_child.append(limit)
    limited = ("import os, resource, signal, sys; signal.pthread_sigmask(signal.SIG_BLOCK, {signal.SIGXFSZ}); "
               f"resource.setrlimit(resource.RLIMIT_FSIZE, ({size},) * 2); os.execvp(sys.argv[1], sys.argv[1:])")
    launch.wrappers.append(lambda line: f"python3 -c {shlex.quote(limited)} {line}")




# What a key does to the run; the other keys state what the run must give.
LAUNCHES = {"args": lambda args, launch: launch.args.extend(args),
            "in": lambda typed, launch: setattr(launch, "piped", typed),
            "stdin": stdin_from,
            "stdout": stdout_to,
            "memory": limit_memory,
            "env": lambda variables, launch: launch.environment.update(variables),
            "random": use_fixed_random}


class Runner:
    def __init__(self, options):
        self.program = options.program
        self.launcher = shlex.split(options.launcher)
        self.fixed_random = options.fixed_random
        self.shipped = options.shipped
        self.sanitized = options.sanitized
        self.platform = options.platform
        self.windows = options.platform == "windows"
        self.full_backtrace = options.backtrace == "full"
        self.console_frame = options.console_frame
        self.bits = options.bits
        self.timeout = options.timeout

    def launch(self, case):
        """The run that the case's keys set up."""
        launch = Launch(self, case, self.program)
        for key in KEYS:
            if key.name in LAUNCHES and case[key.name] != key.default:
                LAUNCHES[key.name](case[key.name], launch)
        return launch

    def expected_stdout(self, case):
        return case["out"].replace(b"\n", b"\r\n") if self.windows else case["out"]

    def expected_stderr(self, case):
        words = dict(C_LIBRARY_WORDS.get(self.platform, {}))
        if self.windows and case["stdout"] == "file-full":
            words[FILE_LIMIT_REPORT["linux"]] = FILE_LIMIT_REPORT["windows"]
        return [words.get(line, line) for line in case["err"]]

    def cannot_give(self, case):
        """The Skip that says why this platform cannot run the case as it says, or None."""
        if case["random"] and self.shipped:
            return SHIPPED
        skips = CANNOT_GIVE.get(self.platform, {})
        return next((skip for (key, value), skip in skips.items() if case[key] == value), None)

    def run(self, launch):
        def in_child():
            for step in launch.in_child:
                step()

        try:
            process = subprocess.Popen(launch.command(), stdin=launch.stdin, stdout=launch.stdout,
                                       stderr=subprocess.PIPE, env={**os.environ, **launch.environment},
                                       preexec_fn=in_child, bufsize=0)
        finally:
            for fd in launch.opened:
                os.close(fd)
        early = b""
        if launch.case["prompt-first"] and launch.output_file is None:
            early = first_record(process, min(10, self.timeout))
        elif launch.case["prompt-first"]:
            early = first_record_in_file(process, launch.output_file, min(10, self.timeout))
        try:
            out, err = process.communicate(launch.piped, timeout=self.timeout)
        except subprocess.TimeoutExpired:
            process.kill()
            out, err = process.communicate()
            err += f"\n[no end within {self.timeout} s: killed]\n".encode()
        out = early + (out or b"")
        if launch.output_file is not None:
            launch.output_file.seek(0)
            out = launch.output_file.read()
            launch.output_file.close()
        if self.sanitized:
            # The sanitizer announces the allocation it was told to refuse.
            err = re.sub(rb"(?m)^==\d+==WARNING: AddressSanitizer failed to allocate .*\n", b"", err)
        return early, out, err, process.returncode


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


def first_record_in_file(process, output_file, seconds):
    """What the program has handed to its regular file before it has any
    input: up to the first line end, as the file holds it when the line end
    arrives, or when the program ends or the time is up."""
    deadline = time.monotonic() + seconds
    while True:
        seen = os.pread(output_file.fileno(), 4096, 0)
        if b"\n" in seen or process.poll() is not None or time.monotonic() > deadline:
            return seen[:seen.find(b"\n") + 1] if b"\n" in seen else seen
        time.sleep(0.01)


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


def run_terminal_case(runner, case):
    """Problems with a case run at a terminal, the command that reproduces it,
    and what else to show (nothing: the screen is in the problems)."""
    launch = runner.launch(case)
    environment = {**os.environ, **launch.environment, "TERM": "xterm", "LANG": "C.UTF-8"}
    environment.pop("LC_ALL", None)
    platform = "windows" if runner.windows else "linux"
    command = launch.command()
    if runner.windows:
        command = terminal.framed_command(runner.launcher, runner.console_frame, command[len(runner.launcher):])
    problems, rows, status = terminal.run(command, environment, case["typed"], case["screen"], platform,
                                          runner.timeout)
    expected = terminal.INTERRUPTED[platform] if case["status"] == "interrupted" else {case["status"]}
    if status is not None and status not in expected:
        problems.append(f"exit status {status}, expected {' or '.join(map(str, sorted(expected)))}")
    screen = case["screen"]
    shown = rows
    if screen and screen[-1] == BACKTRACE_HEADER.decode():
        shown = rows[:len(screen)]  # the rest is the backtrace
    if shown != screen:
        problems += ["the screen differs:"] + list(difflib.unified_diff(screen, shown, "expected", "actual",
                                                                         lineterm=""))
    typed = " ".join(item.decode() + " Enter" if isinstance(item, bytes) else item for item in case["typed"])
    return problems, f"{shlex.join(command)}    # at a terminal, then type: {typed or 'nothing'}", ""


def run_case(runner, path, name):
    case = read_cases(path)[name]
    skip = runner.cannot_give(case)
    if skip:
        print(f"skipped on {runner.platform}: {skip.reason}")
        return SKIPPED
    problems, reproduction, more = (run_terminal_case if case["terminal"] else run_stream_case)(runner, case)
    if problems:
        print("\n".join(problems))
        print("reproduce with:\n  " + reproduction)
        print(more, end="")
        return 1
    return 0


def prove_skip(runner, path, name):
    """Runs a case that the platform cannot give, all the same: 0 when it
    fails there as its skip says it must."""
    case = read_cases(path)[name]
    skip = runner.cannot_give(case)
    if skip is None:
        print(f"{runner.platform} can give the case: no skip to prove")
        return 1
    problems, reproduction, _ = (run_terminal_case if case["terminal"] else run_stream_case)(runner, case)
    if any(re.search(skip.shows, problem) for problem in problems):
        print(f"as its skip says ({skip.reason}), the case fails here:\n" + "\n".join(problems))
        return 0
    outcome = "fails otherwise:\n" + "\n".join(problems) if problems else "passes"
    print(f"the skip says: {skip.reason};\nyet the case, run all the same, {outcome}\n"
          f"reproduce with:\n  {reproduction}")
    return 1


def run_stream_case(runner, case):
    """Problems with a case run on pipes or files, the command that reproduces
    it, and what else to show."""
    launch = runner.launch(case)
    early, out, err, status = runner.run(launch)
    expected = runner.expected_stdout(case)
    problems = []
    if status < 0:
        problems.append(f"killed by signal {-status}")
    elif status != case["status"]:
        problems.append(f"exit status {status}, expected {case['status']}")
    first = expected[:expected.find(b"\n") + 1]
    if case["prompt-first"] and early != first:
        problems.append(f"before any input it printed {early!r}, not its first record {first!r}")
    if out != expected:
        problems += ["standard output differs:"] + diff(expected, out)
    problems += check_stderr(runner.expected_stderr(case), err, runner.windows, runner.full_backtrace)
    more = "standard error was:\n" + err.decode(errors="replace") + "\n" if err and not case["err"] else ""
    return problems, launch.shell_line(), more


def main():
    parser = argparse.ArgumentParser(description=__doc__ + "\n" + transcript.__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--program", help="the built program that the case file is named after")
    parser.add_argument("--fixed-random", default="", help="the same program with a fixed random fill")
    parser.add_argument("--shipped", action="store_true",
                        help="the program is one that users get, with no fixed random fill: cases that need one"
                             " are skipped")
    parser.add_argument("--launcher", default="", help="command that runs the program (an emulator)")
    parser.add_argument("--platform", choices=["linux", "windows", "node"], default="linux")
    parser.add_argument("--backtrace", choices=["full", "short"], default="full",
                        help="what the runtime's backtrace shows on this target: the calls down to the program"
                             " body, or fewer (then only its header is compared)")
    parser.add_argument("--console-frame", help="on Windows, what runs a terminal case's program and shows the"
                                                   " console's code pages around it (console_frame.exe)")
    parser.add_argument("--bits", type=int, choices=[32, 64], default=64, help="the programs' pointer width")
    parser.add_argument("--timeout", type=int, default=120, help="seconds a run may take")
    parser.add_argument("--sanitized", action="store_true", help="the programs carry the sanitizers")
    parser.add_argument("--list", metavar="FILE")
    parser.add_argument("--skipped", metavar="FILE", help="the cases of FILE that --platform cannot give, each"
                                                          " with the reason")
    parser.add_argument("--cannot-give", action="store_true",
                        help="run a case that --platform cannot give all the same: it passes when the run fails as"
                             " the reason for its skip says it must")
    parser.add_argument("file", nargs="?")
    parser.add_argument("case", nargs="?")
    options = parser.parse_args()
    if options.list:
        print("\n".join(" ".join([name, *case["labels"]]) for name, case in read_cases(options.list).items()))
        return 0
    if options.skipped:
        runner = Runner(options)
        for name, case in read_cases(options.skipped).items():
            if skip := runner.cannot_give(case):
                print(f"{name}\t{skip.reason}")
        return 0
    if options.cannot_give:
        return prove_skip(Runner(options), options.file, options.case)
    return run_case(Runner(options), options.file, options.case)


if __name__ == "__main__":
    sys.exit(main())
