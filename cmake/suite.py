#!/usr/bin/env python3
"""The project's lists, programs.txt and targets.txt: their one reader, for
CMake, Python and the shell.

  suite.py programs                  the programs' names, one a line
  suite.py folders                   the folders of their bodies, one a line
  suite.py targets COLUMN...         one line per target: the named columns,
                                     separated by tabs (lists by blanks)
  suite.py cmake programs            CMake code that sets SUITE_PROGRAMS and,
                                     for each program, SUITE_<name>_FOLDER and
                                     SUITE_<name>_OPTIONS
  suite.py cmake target COLUMN VALUE CMake code that sets TARGET_<COLUMN> for
                                     the columns that the build takes of the
                                     target whose COLUMN (name or triplet)
                                     holds VALUE; nothing where no target does
  suite.py small-run NAME            what a user might type for the program's
                                     small run
  suite.py demo BIN                  runs each program of BIN with its small
                                     run's input, and shows what it printed
  suite.py documents                 check that README.md's table of programs
                                     and the archives' note name every
                                     program, and README.md's table of builds
                                     every target, in the same order

The columns of a target are those of targets.txt, and two that follow from
them: cpu, the first part of the triplet, launcher, the command that runs
its programs on an x86-64 Linux machine (empty where the kernel does), and
server, the Wine server that Wine's launcher needs (empty but for Wine).
"""

import re
import subprocess
import sys
from dataclasses import dataclass
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
PROGRAM_LINE = re.compile(r"([a-z][a-z0-9_]*) +([a-z][a-z0-9_]*) +(\S+) +(\S+) +(\S.*)")
TARGET_LINE = re.compile(r"([-a-z0-9]+) +(linux|windows|wasm) +([-a-z0-9_]+) +([-a-z0-9_]+) +(full|short)"
                         r" +(static-pie|runtime) +(\S+) +(\S+)")

# Wine's 64-bit loader starts both Windows targets' programs (the 32-bit ones
# through its WoW64 layer). They are console programs: Wine needs no Mono or
# Gecko for them, and its debugging messages would mix with their standard error.
WINE = "/usr/lib/wine/wine64"
WINESERVER = "/usr/lib/wine/wineserver64"
WINE_ENVIRONMENT = ("WINEDEBUG=-all", "WINEDLLOVERRIDES=mscoree,mshtml=")


@dataclass(frozen=True)
class Program:
    name: str
    folder: str
    options: tuple            # compile options of its body
    small_run: bytes | None   # what a user might type for a small run; None: it reads nothing
    description: str          # what the exercise shows, in French (the web page's list)

    @property
    def fuzz(self):
        """Its model in tests/fuzz.py, named after it: every program that reads input has one."""
        return self.name if self.small_run is not None else None


@dataclass(frozen=True)
class Target:
    name: str
    system: str
    triplet: str
    runner: str | None     # qemu-<cpu>, wine or node; None: the kernel runs its programs
    backtrace: str         # full or short
    archive: str           # static-pie or runtime: how its archive's programs are linked
    options: tuple
    packages: tuple

    @property
    def cpu(self):
        return self.triplet.split("-")[0]

    @property
    def launcher(self):
        """The words that run one of its programs here, before the program's path."""
        if self.runner is None:
            return ()
        if self.runner == "wine":
            return ("env", *WINE_ENVIRONMENT, WINE)
        if self.runner == "node":
            return ("node",)
        return (self.runner, "-L", f"/usr/{self.triplet}")

    @property
    def server(self):
        return WINESERVER if self.runner == "wine" else None


def rows(path, pattern, columns):
    """The columns of each line of a list that is not a comment."""
    for line in path.read_text(encoding="utf-8").splitlines():
        if line and not line.startswith("#"):
            match = pattern.fullmatch(line)
            if not match:
                raise SystemExit(f'{path}: "{line}" is not: {columns}')
            yield match.groups()


def words(column):
    return () if column == "-" else tuple(column.split(","))


def targets(path=ROOT / "targets.txt"):
    return [Target(name, system, triplet, None if runner == "-" else runner, backtrace, archive, words(options),
                   words(packages))
            for name, system, triplet, runner, backtrace, archive, options, packages
            in rows(path, TARGET_LINE, "target system triplet runner backtrace archive options packages")]


def programs(path=ROOT / "programs.txt"):
    return [Program(name, folder, words(options), None if typed == "-" else typed.replace("\\n", "\n").encode(),
                    description)
            for name, folder, options, typed, description in rows(path, PROGRAM_LINE,
                                                                  "name folder options small-run description")]


def folders():
    """The folders of the programs' bodies, each once, in the order of the list."""
    return list(dict.fromkeys(program.folder for program in programs()))


def column(target, name):
    value = getattr(target, name)
    if value is None:
        return "-"
    return " ".join(value) if isinstance(value, tuple) else value


TARGET_COLUMNS = ["name", "system", "triplet", "runner", "backtrace", "archive", "options", "packages", "cpu",
                  "launcher", "server"]
# What the build takes from a target's row; the packages are CI's.
CMAKE_TARGET_COLUMNS = ["name", "system", "triplet", "backtrace", "archive", "options", "cpu", "launcher", "server"]


def cmake_value(value):
    """A CMake bracket argument, which takes every character as it is; a tuple becomes a list."""
    if isinstance(value, tuple):
        value = ";".join(value)
    return f"[==[{value}]==]"


def cmake_programs():
    listed = programs()
    lines = [f"set(SUITE_PROGRAMS {cmake_value(tuple(program.name for program in listed))})"]
    for program in listed:
        lines.append(f"set(SUITE_{program.name}_FOLDER {cmake_value(program.folder)})")
        lines.append(f"set(SUITE_{program.name}_OPTIONS {cmake_value(program.options)})")
    return lines


def cmake_target(key, value):
    for target in targets():
        if getattr(target, key) == value:
            return [f"set(TARGET_{name.upper()} {cmake_value(getattr(target, name) or '')})"
                    for name in CMAKE_TARGET_COLUMNS]
    return []


def demo(folder):
    for program in programs():
        typed = program.small_run or b""
        shown = typed.decode().replace("\n", "\\n")
        command = f"printf '{shown}' | {program.name}" if typed else program.name
        print(f"\n$ {command}", flush=True)
        subprocess.run([str(Path(folder) / program.name)], input=typed, check=False)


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
    if command == ["folders"]:
        print("\n".join(folders()))
        return 0
    if command[:1] == ["targets"] and command[1:] and set(command[1:]) <= set(TARGET_COLUMNS):
        for target in targets():
            print("\t".join(column(target, name) for name in command[1:]))
        return 0
    if command == ["cmake", "programs"]:
        print("\n".join(cmake_programs()))
        return 0
    if command[:2] == ["cmake", "target"] and len(command) == 4 and command[2] in ("name", "triplet"):
        print("\n".join(cmake_target(command[2], command[3])))
        return 0
    if command[:1] == ["small-run"] and len(command) == 2:
        (program,) = [program for program in programs() if program.name == command[1]]
        sys.stdout.buffer.write(program.small_run or b"")
        return 0
    if command[:1] == ["demo"] and len(command) == 2:
        demo(command[1])
        return 0
    if command == ["documents"]:
        return check_documents()
    raise SystemExit(__doc__)


if __name__ == "__main__":
    sys.exit(main())
