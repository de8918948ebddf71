"""The project's Python tools: the lists' reader, the case files' reader and
driver, the fuzz run and its models, the manual pages, the packages and the
benchmark, one job a module. CMake runs a module with `python3 -m
exercises.<module>` and this folder's parent on PYTHONPATH; the scripts that
people start by hand (cmake/suite.py, bench/run, tests/afl/run, ...) are
entries that put it there and call one module's main()."""

import sys
from pathlib import Path

# The source tree: the lists, the case files and the pages are read from there.
ROOT = Path(__file__).resolve().parents[2]


def tool_command(module):
    """The command that runs one of this package's modules as a program,
    which finds the package as its caller did."""
    return ["env", f"PYTHONPATH={ROOT / 'tools'}", sys.executable, "-m", f"exercises.{module}"]
