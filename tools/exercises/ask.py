"""What the lists (programs.txt, targets.txt) say, for CMake and the shell.

  suite.py programs                  the programs' names, one a line
  suite.py folders                   the folders of their bodies, one a line
  suite.py targets COLUMN...         one line per target: the named columns,
                                     separated by tabs (lists by blanks)
  suite.py cmake programs            CMake code that sets SUITE_PROGRAMS and,
                                     for each program, SUITE_<name>_FOLDER and
                                     SUITE_<name>_OPTIONS; and SUITE_SUMMARIES,
                                     each program and what it shows, as the
                                     archives' note lists them
  suite.py cmake target COLUMN VALUE CMake code that sets TARGET_<COLUMN> for
                                     the columns that the build takes of the
                                     target whose COLUMN (name or triplet)
                                     holds VALUE; nothing where no target does
  suite.py small-run NAME            what a user might type for the program's
                                     small run
  suite.py demo BIN                  exercises.demo
  suite.py documents                 exercises.documents

suite.py is cmake/suite.py, or python3 -m exercises.ask. The columns of a
target are those of targets.txt, and cpu, launcher and server
(exercises.suite says what they hold).
"""

import sys
import textwrap

from exercises import demo, documents
from exercises.suite import folders, programs, targets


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


def summaries(listed):
    """Each program and what it shows, wrapped as a plain-text note shows it."""
    return "\n".join(textwrap.fill(program.summary, 78, initial_indent=f"  {program.name:8}  ",
                                   subsequent_indent=" " * 12, break_on_hyphens=False) for program in listed)


def cmake_programs():
    listed = programs()
    lines = [f"set(SUITE_PROGRAMS {cmake_value(tuple(program.name for program in listed))})",
             f"set(SUITE_SUMMARIES {cmake_value(summaries(listed))})"]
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
        demo.show(command[1])
        return 0
    if command == ["documents"]:
        return documents.main()
    raise SystemExit(__doc__)


if __name__ == "__main__":
    sys.exit(main())
