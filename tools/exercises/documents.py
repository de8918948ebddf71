"""Checks README.md's tables against the lists: its table of programs says
what each program of programs.txt shows, word for word and in the same order,
and its table of targets names those of targets.txt, in the same order. (The
archives' note and the manual pages take the programs from programs.txt.)

  python3 -m exercises.documents
"""

import re
import sys

from exercises import ROOT
from exercises.suite import programs, targets

DOCUMENT = "README.md"


def rows(heading):
    """The cells of each row of the document's table under that heading."""
    found = re.search(r"^\| " + heading + r" +\|.*\n\|[-|]+\n((?:\|.*\n)+)", (ROOT / DOCUMENT).read_text(encoding="utf-8"),
                      re.M)
    return [[cell.strip() for cell in row.strip("|").split("|")] for row in found.group(1).splitlines()] if found else []


def differences(heading, listed, source):
    """The lines that say how the table differs from the list, or none."""
    shown = [" | ".join(entry) for entry in listed]
    if shown == source:
        return []
    return [f"{DOCUMENT}'s table of {heading}s differs from the list:",
            *(f"  {DOCUMENT}: {table_row}\n  list:      {list_row}" for table_row, list_row
              in zip(shown + ["(nothing)"] * len(source), source + ["(nothing)"] * len(shown)) if table_row != list_row)]


def main():
    problems = differences("program", [row[:2] for row in rows("program")],
                           [f"{program.name} | {program.summary}" for program in programs()])
    problems += differences("target", [[row[0].strip("`")] for row in rows("target")],
                            [target.name for target in targets()])
    print("\n".join(problems) or f"{DOCUMENT} lists the programs and the targets as the lists do")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
