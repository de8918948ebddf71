#!/usr/bin/env python3
"""The project's list of programs, programs.txt, for Python and the shell.

  suite.py programs      the programs' names, one a line
  suite.py documents     check that README.md's table of programs and the
                         archives' note name them all, in the same order

CMake reads the same file through cmake/Programs.cmake; the two take the
same columns by the same rules.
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


def programs(path=ROOT / "programs.txt"):
    listed = []
    for line in path.read_text(encoding="utf-8").splitlines():
        if not line or line.startswith("#"):
            continue
        match = LINE.fullmatch(line)
        if not match:
            raise SystemExit(f'{path}: "{line}" is not: name folder fuzz options small-run')
        name, folder, fuzz, options, typed = match.groups()
        if fuzz == "-" and typed != "-":
            raise SystemExit(f"{path}: {name} reads input, so it needs a fuzz model")
        listed.append(Program(name, folder, None if fuzz == "-" else fuzz,
                              () if options == "-" else tuple(options.split(",")),
                              None if typed == "-" else typed.replace("\\n", "\n").encode()))
    return listed


# Where the documents list the programs: the rows of the table headed
# "| program", and the first block of lines "  name  what it does".
DOCUMENTS = {"README.md": re.compile(r"^\| program +\|.*\n\|[-|]+\n((?:\|.*\n)+)", re.M),
             "cmake/ARCHIVE-NOTE.txt.in": re.compile(r"^((?:  [a-z][a-z0-9_]*  +\S.*\n)+)", re.M)}


def check_documents():
    names = [program.name for program in programs()]
    wrong = 0
    for document, block in DOCUMENTS.items():
        found = block.search((ROOT / document).read_text(encoding="utf-8"))
        listed = re.findall(r"^[| ] *([a-z][a-z0-9_]*)", found.group(1), re.M) if found else []
        if listed != names:
            print(f"{document} lists {' '.join(listed)}\nprograms.txt has {' '.join(names)}")
            wrong = 1
    return wrong


def main():
    command = sys.argv[1:]
    if command == ["programs"]:
        print("\n".join(program.name for program in programs()))
        return 0
    if command == ["documents"]:
        return check_documents()
    raise SystemExit(__doc__)


if __name__ == "__main__":
    sys.exit(main())
