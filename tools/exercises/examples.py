"""Checks the examples of the built manual pages.

  python3 -m exercises.examples [--launcher WORDS] [--suffix .exe] [--backtrace short] BIN PAGE...

An example that shows a case of tests/<program>.test must parse back to that
case: its command to the case's input, variables and standard output, the
lines after it to the case's records and report ("..." for a backtrace), and
its `echo $?` to the case's status. The transcript tests run the case; so a
page cannot show what the program does not print without a case failing.
An example that shows no case is run on the programs of BIN and compared
with what it prints.
"""

import argparse
import contextlib
import functools
import os
import re
import shlex
import subprocess
import sys
from dataclasses import dataclass
from pathlib import Path

from exercises import ROOT, printf, transcript
from exercises.manpage import showable, unroff, variables

# The commands that an example shows: what is typed, the variables, the program, a redirection.
COMMAND = re.compile(r"(?:printf ('[^']*'|\"[^\"]*\") \| )?((?:[A-Z_]+=\S+ )*)"
                     r"([a-z][a-z0-9_]*)( >/dev/full| </dev/null)?")
ELIDED = "..."


@dataclass(frozen=True)
class Run:
    """A run in the terms that an example shows it."""
    program: str
    typed: bytes
    environment: tuple  # (name, value) pairs, by name
    stdout: str         # pipe or full
    lines: tuple        # what it prints: its records, then its report
    backtrace: bool     # the report ends with the runtime's backtrace
    status: int


def examples(page_text):
    """(command, the lines that follow it, the status that `echo $?` shows
    after it, or None) of each example on a page."""
    commands = []
    for block in re.findall(r"^\.EX\n(.*?)^\.EE$", page_text, re.M | re.S):
        for line in [unroff(line) for line in block.splitlines()]:
            if line.startswith("$ "):
                commands.append((line[2:], []))
            elif commands:
                commands[-1][1].append(line)
    for (command, lines), after in zip(commands, [*commands[1:], None]):
        if command != "echo $?":
            yield command, lines, after[1] if after and after[0] == "echo $?" else None


def parsed(command, lines, status):
    """The run that an example shows, or None where the command is not one
    that a page's example writes."""
    found = COMMAND.fullmatch(command)
    if not found or (status is not None and not re.fullmatch(r"\d+", "".join(status))):
        return None
    typed, assignments, program, redirection = found.groups()
    backtrace = lines[-1:] == [ELIDED]
    return Run(program, printf.unquoted(typed) if typed else b"",
               tuple(sorted(tuple(word.split("=", 1)) for word in shlex.split(assignments))),
               "full" if redirection == " >/dev/full" else "pipe", tuple(lines[:-1] if backtrace else lines),
               backtrace, int(status[0]) if status else 0)


def run_of(program, case):
    """The run that a case gives, in the terms of an example."""
    report = [line.decode("utf-8", "surrogateescape") for line in case["err"]]
    return Run(program, case["in"], tuple(sorted(variables(case).items())), case["stdout"],
               tuple(case["out"].decode("utf-8", "surrogateescape").splitlines() + report),
               bool(report) and case["err"][-1] == transcript.BACKTRACE_HEADER, case["status"])


@functools.cache
def cases_of(program):
    path = ROOT / "tests" / f"{program}.test"
    return transcript.read_cases(path) if path.is_file() else {}


def case_shown(run):
    """The name of the case that the run is, or None."""
    return next((name for name, case in cases_of(run.program).items()
                 if showable(case) and run_of(run.program, case) == run), None)


def printed(command, bin_folder, launcher, suffix):
    """What the command prints, standard output then standard error, and its status."""
    typed, assignments, name, redirection = COMMAND.fullmatch(command).groups()
    environment = dict(word.split("=", 1) for word in shlex.split(assignments))
    full = redirection == " >/dev/full"
    with open("/dev/full", "wb") if full else contextlib.nullcontext(subprocess.PIPE) as stdout:
        result = subprocess.run([*launcher, str(Path(bin_folder) / (name + suffix))],
                                input=printf.unquoted(typed) if typed else b"", stdout=stdout,
                                stderr=subprocess.PIPE, env={**os.environ, **environment}, timeout=600)
    output = (result.stdout or b"") + result.stderr
    return output.replace(b"\r\n", b"\n").decode("utf-8", "replace").split("\n")[:-1], result.returncode


def run_problem(command, lines, status, options):
    """What differs between what an example shows and what its command
    prints; an example without `echo $?` shows a run that ends with 0."""
    got, got_status = printed(command, options.bin, shlex.split(options.launcher), options.suffix)
    elided = lines[-1:] == [ELIDED]
    expected = lines[:-1] if elided else lines
    actual = got[:len(expected)] if elided else got
    full_backtrace = options.backtrace == "full"
    if actual == expected and not (elided and full_backtrace and len(got) <= len(expected)) and got_status == status:
        return None
    return (f"the example\n  $ {command}\nshows:\n" + "\n".join(f"  {line!r}" for line in lines) +
            f"\n  status {status}\nthe program prints:\n" + "\n".join(f"  {line!r}" for line in got) +
            f"\n  status {got_status}")


def check(options):
    """Problems of every page's examples, and how many parse back to a case and how many ran."""
    problems, held, ran = [], 0, 0
    for path in options.pages:
        for command, lines, status in examples(Path(path).read_text(encoding="utf-8")):
            shown = parsed(command, lines, status)
            if shown is None:
                problems.append(f"{path}: the example command is not one this check reads: {command}")
            elif case_shown(shown):
                held += 1
            else:
                ran += 1
                problem = run_problem(command, lines, shown.status, options)
                problems += [f"{path}: {problem}"] if problem else []
    if not held + ran:
        problems.append("the pages hold no example")
    return problems, held, ran


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--launcher", default="", help="command that runs a program (an emulator)")
    parser.add_argument("--suffix", default="", help="of a program's file name (.exe)")
    parser.add_argument("--backtrace", choices=["full", "short"], default="full",
                        help="short: the runtime's backtrace stops early or names no frame on this target")
    parser.add_argument("bin")
    parser.add_argument("pages", nargs="+")
    options = parser.parse_args()
    problems, held, ran = check(options)
    if problems:
        print("\n".join(problems))
        return 1
    print(f"{held} examples of {len(options.pages)} pages are cases that the transcript tests run;"
          f" {ran} that no case holds print what the pages show")
    return 0


if __name__ == "__main__":
    sys.exit(main())
