"""The driver's own tests: it, and the fuzz run, catch what they claim to.

  selftest.py --list FILE     the names of FILE's tests, one a line
  selftest.py FILE NAME       run one; exit 0 when the driver did as it must

FILE is catches.txt (a stand-in breaks a rule; the driver or the fuzz run
must fail with words that name it, or pass where nothing it checks is
broken) or refuses.txt (case lines that the driver must refuse, at their
line). Each file says its own format.
"""

import os
import re
import shlex
import subprocess
import sys
import tempfile
from pathlib import Path

from exercises import ROOT, tool_command

TESTS = ROOT / "tests"
STANDIN = tool_command("standin")
CATCHES = re.compile(r"(\S+) +(\S+) +(\S+) +(\S+) +(\S.*)")


def entries(path):
    """(name, fields) of each entry of the file."""
    lines = [line for line in Path(path).read_text(encoding="utf-8").splitlines()
             if line.strip() and not line.startswith("#")]
    if Path(path).name == "catches.txt":
        for line in lines:
            match = CATCHES.fullmatch(line)
            if not match:
                raise SystemExit(f'{path}: "{line}" is not: name breaks runs options says')
            yield match.group(1), match.groups()[1:]
        return
    entry = None
    for line in lines:
        if line.startswith("    ") and entry is None:
            raise SystemExit(f'{path}: "{line}" is indented, but follows no entry')
        if line.startswith("    "):
            entry[1][1].append(line[4:])
        else:
            name, _, says = line.partition(" ")
            entry = (name, (says.strip(), []))
            yield entry


def catches(breaks, runs, options, says):
    """The command and environment of the run, and what it must say."""
    # {tests} stands for the tests' folder, where the fixtures are.
    options = [] if options == "-" else options.replace("{tests}", str(TESTS)).split(",")
    if runs.startswith("fuzz:"):
        argv = [*tool_command("fuzz"), "--bin", "stand-in", "--programs", runs[5:],
               "--count", "40", "--launcher", shlex.join(STANDIN), *options]
    else:
        program, case = runs.split(".")
        argv = [*tool_command("driver"), "--program", program,
               "--launcher", shlex.join(STANDIN), *options, str(TESTS / f"{program}.test"), case]
    return argv, {**os.environ, "STANDIN_BREAKS": breaks}, None if says == "-" else says


def run(path, name):
    (fields,) = [fields for entry, fields in entries(path) if entry == name]
    with tempfile.TemporaryDirectory() as scratch:
        if Path(path).name == "catches.txt":
            argv, environment, says = catches(*fields)
        else:
            says, lines = fields
            (Path(scratch) / "case.test").write_text("\n".join(lines) + "\n", encoding="utf-8")
            argv, environment = [*tool_command("driver"), "--list", "case.test"], None
        result = subprocess.run(argv, env=environment, cwd=scratch, capture_output=True, text=True)
    printed = result.stdout + result.stderr
    if says is None and result.returncode != 0:
        problem = f"it failed (status {result.returncode}) where nothing it checks was broken"
    elif says is not None and (result.returncode == 0 or not re.search(says, printed)):
        problem = f"it did not fail saying {says!r} (status {result.returncode})"
    else:
        return 0
    print(f"{problem}; it printed:\n{printed}reproduce with:\n  {shlex.join(argv)}")
    return 1


def main():
    arguments = sys.argv[1:]
    if len(arguments) == 2 and arguments[0] == "--list":
        print("\n".join(name for name, _ in entries(arguments[1])))
        return 0
    if len(arguments) == 2:
        return run(*arguments)
    raise SystemExit(__doc__)


if __name__ == "__main__":
    sys.exit(main())
