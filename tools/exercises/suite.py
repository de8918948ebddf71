"""The project's lists, programs.txt and targets.txt: their one reader.

The columns of a target are those of targets.txt, and three that follow from
them: cpu, the first part of the triplet; launcher, the command that runs
its programs on an x86-64 Linux machine (empty where the kernel does); and
server, the Wine server that Wine's launcher needs (empty but for Wine).
"""

import re
from dataclasses import dataclass

from exercises import ROOT

PROGRAM_LINE = re.compile(r"([a-z][a-z0-9_]*) +([a-z][a-z0-9_]*) +(\S+) +(\S+) +(\S[^|]*?) \| (\S.*)")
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
    summary: str              # the same in English (README.md, the archives' note, the manual pages)

    @property
    def fuzz(self):
        """Its model in exercises.models, named after it: every program that reads input has one."""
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
                    description, summary)
            for name, folder, options, typed, description, summary
            in rows(path, PROGRAM_LINE, "name folder options small-run description | summary")]


def folders():
    """The folders of the programs' bodies, each once, in the order of the list."""
    return list(dict.fromkeys(program.folder for program in programs()))
