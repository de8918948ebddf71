"""Checks README.md's tables against the lists: its table of programs says
what each program of programs.txt shows, word for word and in the same order,
its table of targets names those of targets.txt, in the same order, and what
it promises of some targets is what their rows give them. (The archives'
note and the manual pages take the programs from programs.txt.)

  python3 -m exercises.documents
"""

import re
import sys

from exercises import ROOT
from exercises.suite import programs, targets

DOCUMENT = "README.md"

# What README.md promises some targets, each with the targets it names and
# the rows of targets.txt that give it. The build, the archive check and
# the hardening check all follow the rows, so a row that drops a promise
# would pass them: here it fails, until the README says so too.
PROMISES = [
    ("static PIE archives", r"says\s+`static-pie`\s+\(([^)]*?), whose",
     lambda target: target.archive == "static-pie"),
    ("control-flow protection", r"`-fcf-protection` on ([^(|]*?) \(targets\.txt\)",
     lambda target: "-fcf-protection" in target.options),
]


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


def broken_promises(text):
    """The lines that say which promise names other targets than the rows."""
    problems = []
    for promise, pattern, given in PROMISES:
        found = re.search(pattern, text)
        named = re.split(r",\s*|\s+and\s+", found.group(1).strip()) if found else []
        rows_giving = [target.name for target in targets() if given(target)]
        if named != rows_giving:
            problems.append(f"{DOCUMENT} promises {promise} to {' '.join(named) or 'no target'};"
                            f" targets.txt gives them to {' '.join(rows_giving) or 'none'}")
    return problems


def main():
    problems = differences("program", [row[:2] for row in rows("program")],
                           [f"{program.name} | {program.summary}" for program in programs()])
    problems += differences("target", [[row[0].strip("`")] for row in rows("target")],
                            [target.name for target in targets()])
    problems += broken_promises((ROOT / DOCUMENT).read_text(encoding="utf-8"))
    print("\n".join(problems) or f"{DOCUMENT} lists the programs and the targets as the lists do, and promises what the rows give")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
