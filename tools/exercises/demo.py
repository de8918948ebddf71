"""Runs each program of a build once with its small run's input and shows
what it printed, after the shell line that does the same.

  python3 -m exercises.demo BIN
"""

import subprocess
import sys
from pathlib import Path

from exercises import printf, suite


def show(folder):
    for program in suite.programs():
        command = f"printf {printf.quoted(program.small_run)} | {program.name}" if program.small_run else program.name
        print(f"\n$ {command}", flush=True)
        subprocess.run([str(Path(folder) / program.name)], input=program.small_run or b"", check=False)


def main():
    if len(sys.argv) != 2:
        raise SystemExit(__doc__)
    show(sys.argv[1])
    return 0


if __name__ == "__main__":
    sys.exit(main())
