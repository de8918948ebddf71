"""Checks that the documents which list the programs and the targets list
those of programs.txt and targets.txt, in the same order.

  python3 -m exercises.documents
"""

import re
import sys

from exercises import ROOT
from exercises.suite import programs, targets


# Where the documents list the programs and the targets: the rows of a table
# by its heading, and the first block of lines "  name  what it does".
def table(heading):
    return re.compile(r"^\| " + heading + r" +\|.*\n\|[-|]+\n((?:\|.*\n)+)", re.M)


DOCUMENTS = [("README.md", table("program"), "programs.txt", programs),
             ("cmake/ARCHIVE-NOTE.txt.in", re.compile(r"^((?:  [a-z][a-z0-9_]*  +\S.*\n)+)", re.M),
              "programs.txt", programs),
             ("README.md", table("target"), "targets.txt", targets)]


def main():
    wrong = 0
    for document, block, source, read in DOCUMENTS:
        names = [entry.name for entry in read()]
        found = block.search((ROOT / document).read_text(encoding="utf-8"))
        listed = re.findall(r"^[| ] *`?([-a-z0-9_]+)", found.group(1), re.M) if found else []
        if listed != names:
            print(f"{document} lists {' '.join(listed)}\n{source} has {' '.join(names)}")
            wrong = 1
    return wrong





if __name__ == "__main__":
    sys.exit(main())
