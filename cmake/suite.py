#!/usr/bin/env python3
"""The project's lists, programs.txt and targets.txt, for Python and the shell.

  suite.py programs      the programs' names, one a line
  suite.py targets       the targets, one a line: name, system, triplet,
                         runner, backtrace, then the packages, separated by blanks
  suite.py documents     check that README.md's table of programs and the
                         archives' note name every program, and README.md's
                         table of builds every target, in the same order

CMake reads the same files through cmake/Programs.cmake and
cmake/Targets.cmake; each pair takes the same columns by the same rules.
"""

import re
import sys
from dataclasses import dataclass
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
LINE = re.compile(r"([a-z][a-z0-9_]*) +([a-z][a-z0-9_]*) +([-a-z0-9_]+) +(\S+) +(\S.*)")


@dataclass(frozen=True)
class Program:
    name: str
    folder: str
    fuzz: str | None          # its model in tests/fuzz.py
    options: tuple            # compile options of its body
    small_run: bytes | None   # what a user might type for a small run; None: it reads nothing

    @property
    def reads_input(self):
        return self.small_run is not None


@dataclass(frozen=True)
class Target:
    name: str
    system: str
    triplet: str
    runner: str | None     # qemu-<cpu> or wine; None: the kernel runs its programs
    backtrace: str         # full or short
    options: tuple
    packages: tuple

    @property
    def is_linux(self):
        return self.system == "linux"


TARGET_LINE = re.compile(r"([-a-z0-9]+) +(linux|windows) +([-a-z0-9_]+) +([-a-z0-9_]+) +(full|short) +(\S+) +(\S+)")


def rows(path, pattern, columns):
    """The columns of each line of a list that is not a comment."""
    for line in path.read_text(encoding="utf-8").splitlines():
        if line and not line.startswith("#"):
            match = pattern.fullmatch(line)
            if not match:
                raise SystemExit(f'{path}: "{line}" is not: {columns}')
            yield match.groups()


def targets(path=ROOT / "targets.txt"):
    return [Target(name, system, triplet, None if runner == "-" else runner, backtrace,
                   () if options == "-" else tuple(options.split(",")), tuple(packages.split(",")))
            for name, system, triplet, runner, backtrace, options, packages
            in rows(path, TARGET_LINE, "target system triplet runner backtrace options packages")]


def programs(path=ROOT / "programs.txt"):
    listed = []
    for name, folder, fuzz, options, typed in rows(path, LINE, "name folder fuzz options small-run"):
        if fuzz == "-" and typed != "-":
            raise SystemExit(f"{path}: {name} reads input, so it needs a fuzz model")
        listed.append(Program(name, folder, None if fuzz == "-" else fuzz,
                              () if options == "-" else tuple(options.split(",")),
                              None if typed == "-" else typed.replace("\\n", "\n").encode()))
    return listed


# Where the documents list the programs and the targets: the rows of a table
# by its heading, and the first block of lines "  name  what it does".
def table(heading):
    return re.compile(r"^\| " + heading + r" +\|.*\n\|[-|]+\n((?:\|.*\n)+)", re.M)


DOCUMENTS = [("README.md", table("program"), "programs.txt", programs),
             ("cmake/ARCHIVE-NOTE.txt.in", re.compile(r"^((?:  [a-z][a-z0-9_]*  +\S.*\n)+)", re.M),
              "programs.txt", programs),
             ("README.md", table("target"), "targets.txt", targets)]


def check_documents():
    wrong = 0
    for document, block, source, read in DOCUMENTS:
        names = [entry.name for entry in read()]
        found = block.search((ROOT / document).read_text(encoding="utf-8"))
        listed = re.findall(r"^[| ] *`?([-a-z0-9_]+)", found.group(1), re.M) if found else []
        if listed != names:
            print(f"{document} lists {' '.join(listed)}\n{source} has {' '.join(names)}")
            wrong = 1
    return wrong


def main():
    command = sys.argv[1:]
    if command == ["programs"]:
        print("\n".join(program.name for program in programs()))
        return 0
    if command == ["targets"]:
        for target in targets():
            print(target.name, target.system, target.triplet, target.runner or "-", target.backtrace,
                  *target.packages)
        return 0
    if command == ["documents"]:
        return check_documents()
    raise SystemExit(__doc__)


if __name__ == "__main__":
    sys.exit(main())
