"""A bounded fuzz run of the programs that read input.

Each program gets a fixed-seed stream of generated inputs: valid numbers and
texts dressed in blanks, signs, repeat counts, separators, quotes, slashes and
line ends, boundary values, and random bytes. Every run must end with status
0 or the runtime's error status (never a signal or a time-out), and print
exactly what the program's model (exercises.models) gives. Nothing expected
is taken from what the program printed.

  python3 -m exercises.fuzz --bin DIR [--programs NAME,...] [--seed S] [--count N] [--launcher CMD]
                            [--platform windows] [--suffix .exe]
  python3 -m exercises.fuzz --bin DIR --corpus DIR [...]
                     the inputs are the files of the corpus's folder of each
                     program (tests/afl/corpus/<program>/), not generated ones;
                     one that costs more than the corpus allows fails
  python3 -m exercises.fuzz --small-run NAME [--platform windows]
                     what the model gives for the program's small run of
                     programs.txt: its standard output, as that platform ends lines

The programs are those of programs.txt that read input, or the ones
given. On Windows every record must end with CR LF; the records are then
compared as on Linux.
"""

import argparse
import concurrent.futures
import os
import random
import re
import shlex
import subprocess
import sys
import time
from pathlib import Path

from exercises import suite, tool_command
from exercises.list_input import MAX_REPEAT
from exercises.models import MODELS, MOST_KEPT_PASSES, RUNTIME_ERROR, expected, passes

TIMEOUT_SECONDS = 20
BOUNDARIES = [0, 1, -1, 2, 9, 10, 11, 99, 999, 1000, -99, -100, 1413, 1414, 1998, 1999, 65535, 65536,
              92681, 131071, 131072, 32767, 32768, 2147483647, -2147483648]
TEXT_ALPHABET = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.-+éèçœ€"
FREE_FORM = [b" ", b"\t", b",", b"/", b"*", b"'", b'"', b"\n", b"\r\n", b"+", b"-", b"0", b"7", b"2*", b"a", b"\x00"]


# What an input is expected to give is worked out from its bytes by the model;
# the generators only make inputs.
def integer_input(rng, small_tables=False):
    kind = rng.random()
    if kind < 0.55:
        if small_tables:  # tables stay small, or beyond the size guard
            n = rng.choice([rng.randint(-5, 12), rng.randint(32768, 2**31 - 1), 2**31 - 1])
        else:
            n = rng.choice([rng.choice(BOUNDARIES), rng.randint(-2000, 2000), rng.randint(-2**31, 2**31 - 1)])
        return dressed_integer(rng, n)
    if kind < 0.65:
        n = rng.choice([2**31, 2**31 + rng.randint(0, 10**6), -2**31 - 1, 10**12])
        return f"{n}\n".encode()
    if kind < 0.85:
        return b"".join(rng.choice(FREE_FORM) for _ in range(rng.randint(0, 8)))
    return bytes(rng.randrange(256) for _ in range(rng.randint(0, 24)))


def dressed_integer(rng, n):
    digits = str(abs(n)).zfill(rng.choice([0, 0, 0, len(str(abs(n))) + 2]))
    sign = "-" if n < 0 else rng.choice(["", "", "+"])
    value = sign + digits
    if rng.random() < 0.25:
        value = f"{repeat_count(rng)}*{value}"
    before = rng.choice(["", " ", "  \t", "\n", "\n \n", "\r\n"])
    after = rng.choice(["", " ", ",", " 99", ", junk", "/", " / x", "\t"])
    end = rng.choice(["\n", "\n", "\r\n", ""])
    return (before + value + after + end).encode()


def repeat_count(rng):
    """A repeat count: often one the runtime refuses (zero, or beyond its limit), so
    that a short run still meets each rule many times."""
    return rng.choice(["1", "2", "5", "0", "00", str(MAX_REPEAT + rng.choice([0, 1])), "99999999999"])


def text_value(rng):
    """The bytes that give a value."""
    length = rng.randint(1, 28)
    value = "".join(rng.choice(TEXT_ALPHABET) for _ in range(length))
    if value[0] in "0123456789" and rng.random() < 0.5:
        value = "x" + value
    if rng.random() < 0.15:
        return f"{repeat_count(rng)}*{value.replace('*', 'x')}".encode()
    if rng.random() < 0.3:
        inner = value[: rng.randint(0, len(value))] + rng.choice([" ", ", ", "/", "''"]) + value
        return ("'" + inner + "'").encode()
    # A bare value with digits before a star would be a repeat count.
    return value.replace("*", "x").encode()


def text_input(rng):
    kind = rng.random()
    if kind < 0.6:
        typed_a, typed_b = text_value(rng), text_value(rng)
        tail = rng.choice(["", " rest of line", ", more"])
        end = rng.choice(["\n", "\r\n"])
        return typed_a + tail.encode() + end.encode() + typed_b + end.encode()
    if kind < 0.8:
        return b"".join(rng.choice(FREE_FORM + [b"mot", b"'deux mots'"]) for _ in range(rng.randint(0, 10)))
    return bytes(rng.randrange(256) for _ in range(rng.randint(0, 40)))


# Each model's inputs: random generator -> one input.
INPUTS = {"runsum": integer_input, "oddsum": integer_input,
          "gridfill": lambda rng: integer_input(rng, small_tables=True), "strorder": text_input}


def check(model, stdin, status, out, windows):
    """A problem with one run, or None."""
    if windows:
        if re.search(rb"(?<!\r)\n", out):
            return f"a record ends with a bare line feed: {out!r}"
        out = out.replace(b"\r\n", b"\n")
    if status < 0:
        return f"killed by signal {-status}"
    if status not in (0, RUNTIME_ERROR):
        return f"exit status {status}"
    wanted_status, wanted = expected(model, stdin, windows)
    if status != wanted_status:
        holds = "must be refused" if wanted_status else f"holds the records {wanted!r}"
        return f"status {status} for an input that {holds}"
    if out != wanted:
        return f"printed {out!r}, expected {wanted!r}"
    return None


def run(command, stdin):
    # The runtime's backtrace after an error is checked by the transcript
    # cases; here it would only cost a tenth of a second per failing run.
    environment = {**os.environ, "GFORTRAN_ERROR_BACKTRACE": "0"}
    try:
        result = subprocess.run(command, input=stdin, capture_output=True, timeout=TIMEOUT_SECONDS, env=environment)
    except subprocess.TimeoutExpired:
        return None, b"", b""
    return result.returncode, result.stdout, result.stderr


def problem_of(model, command, stdin, windows):
    """What is wrong with one run of the input, and its standard error."""
    status, out, err = run(command, stdin)
    if status is None:
        return "no end within the time limit", err
    return check(model, stdin, status, out, windows), err


def generated(program, seed, count):
    """(None, input) for each input the program's stream draws."""
    rng = random.Random(f"{seed}:{program.name}")
    return [(None, INPUTS[program.fuzz](rng)) for _ in range(count)]


def kept(folder):
    """(file, input) for each file of the folder."""
    files = sorted(path for path in Path(folder).iterdir() if path.is_file()) if Path(folder).is_dir() else []
    return [(path, path.read_bytes()) for path in files]


def too_costly(model, cases):
    """What is wrong with each kept input that costs more passes than the corpus allows."""
    costs = [(path, passes(model, stdin)) for path, stdin in cases]
    return [f"{path}: {cost} passes, more than the {MOST_KEPT_PASSES} a kept input may cost"
            for path, cost in costs if cost > MOST_KEPT_PASSES]


def fuzz(model, command, cases, windows):
    """The inputs that failed, with their problems, and those that failed once but not again."""
    failures, unrepeated = [], []
    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
        runs = pool.map(lambda case: problem_of(model, command, case[1], windows), cases)
        for (path, stdin), (problem, err) in zip(cases, runs):
            if not problem:
                continue
            shown = repr(stdin) if path is None else f"{path}: {stdin!r}"
            report = (shown, f"{problem}; standard error {err[:300]!r}")
            # Wine, rarely, fails to start a program at all: what does not
            # happen again with the same input is reported, not counted.
            if windows and not problem_of(model, command, stdin, windows)[0]:
                unrepeated.append(report)
            else:
                failures.append(report)
    return failures, unrepeated


def small_run(name, windows):
    """Standard output of a program's small run, by its model."""
    (program,) = [program for program in suite.programs() if program.name == name]
    _, out = expected(MODELS[program.fuzz], program.small_run, windows)
    return out.replace(b"\n", b"\r\n") if windows else out


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--bin", help="folder of the built programs")
    parser.add_argument("--small-run", metavar="NAME", help="print what the program's small run gives")
    parser.add_argument("--programs", help="some of them, separated by commas")
    parser.add_argument("--seed", type=int, default=20261211)
    parser.add_argument("--count", type=int, default=2000, help="inputs per program")
    parser.add_argument("--launcher", default="", help="command that runs the programs (an emulator)")
    parser.add_argument("--platform", choices=["linux", "windows"], default="linux")
    parser.add_argument("--suffix", default="", help="what the programs' file names end with (.exe)")
    parser.add_argument("--shorter-because", metavar="REASON", help="why the run is shorter than the default")
    parser.add_argument("--corpus", metavar="DIR", help="inputs from DIR/<program>/, not generated")
    options = parser.parse_args()
    if options.small_run:
        sys.stdout.buffer.write(small_run(options.small_run, options.platform == "windows"))
        return 0
    if not options.bin:
        parser.error("--bin is required")
    if options.shorter_because:
        print(f"a shorter run, {options.count} inputs per program: {options.shorter_because}")
    started = time.monotonic()
    failed = 0
    modelled = {program.name: program for program in suite.programs() if program.fuzz}
    names = options.programs.split(",") if options.programs else list(modelled)
    unknown = [name for name in names if name not in modelled or modelled[name].fuzz not in MODELS]
    if unknown:
        print(f"no model of {', '.join(unknown)}: add one to exercises.models and name it in programs.txt")
        return 1
    for program in (modelled[name] for name in names):
        command = [*shlex.split(options.launcher), os.path.join(options.bin, program.name + options.suffix)]
        model = MODELS[program.fuzz]
        if options.corpus:
            cases = kept(Path(options.corpus) / program.name)
            refused = too_costly(model, cases) if cases else [f"no inputs in {Path(options.corpus) / program.name}"]
            print("".join(f"{program.name}: {problem}\n" for problem in refused), end="")
            failed += len(refused)
        else:
            cases = generated(program, options.seed, options.count)
        failures, unrepeated = fuzz(model, command, cases, options.platform == "windows")
        for shown, problem in failures[:5]:
            print(f"{program.name}: {problem}\n  input {shown}")
        for shown, problem in unrepeated:
            print(f"{program.name}: once, but not when run again: {problem}\n  input {shown}")
        failed += len(failures)
        print(f"{program.name}: {len(cases)} inputs, {len(failures)} failed")
    rerun = [*tool_command("fuzz"), "--bin", options.bin, "--programs", ",".join(names)]
    if options.corpus:
        rerun += ["--corpus", options.corpus]
        source = f"the corpus {options.corpus}"
    else:
        rerun += ["--seed", str(options.seed), "--count", str(options.count)]
        source = f"seed {options.seed}, {options.count} inputs per program"
    if options.launcher:
        rerun += ["--launcher", options.launcher]
    if options.platform == "windows":
        rerun += ["--platform", "windows", "--suffix", options.suffix]
    print(f"{source}, {time.monotonic() - started:.1f} s\n"
          f"rerun: {shlex.join(rerun)}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
