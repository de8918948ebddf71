"""Each record reaches standard output in one write, when it is complete.

  record_writes.py GRIDFILL OPEN_RECORD

The writes are counted with strace, on pipes and on a pseudo-terminal:
- gridfill with n = 50: one write for the prompt, then one per row;
- the same with GFORTRAN_UNBUFFERED_ALL=y, which asks the runtime to write
  as it goes: the frame still hands on each record once it is complete;
- open_record with n = 20000 writes a record of 140,001 bytes, longer than
  the frame holds: it arrives whole and in order, in pieces of the size the
  frame holds, as few as that size allows.
open_record.py shows, with no write counted, that a record still open
reaches standard output before the program waits, fails or ends.
"""

import os
import re
import subprocess
import sys
import tempfile

from exercises.models import MODELS, expected
from exercises.streams import traced_writes

N = 50
LONG = 20000
PROMPT = b"n ? "
SECONDS = 20


def traced(command, stdin, stdout=subprocess.PIPE, environment=None):
    """The sizes of the program's writes to standard output, and what it printed on a pipe."""
    with tempfile.NamedTemporaryFile("r") as trace:
        result = subprocess.run(traced_writes(command, trace.name), input=stdin, stdout=stdout,
                                stderr=subprocess.PIPE, timeout=SECONDS, env={**os.environ, **(environment or {})},
                                check=False)
        sizes = [int(size) for size in re.findall(r"write\(1, .*\) += (-?\d+)$", trace.read(), re.M)]
    return sizes, result.stdout, result.returncode


def check(gridfill, open_record):
    problems = []
    rows = f"{N}\n".encode()
    _, table = expected(MODELS["gridfill"], rows, windows=False)

    sizes, out, status = traced([gridfill], rows)
    if out != table or status != 0:
        problems.append(f"gridfill n = {N} into a pipe printed {len(out)} bytes, status {status}")
    if len(sizes) != N + 1:
        problems.append(f"gridfill n = {N} made {len(sizes)} writes into a pipe, not {N + 1}: one per record")

    sizes, out, _ = traced([gridfill], rows, environment={"GFORTRAN_UNBUFFERED_ALL": "y"})
    if out != table or len(sizes) != N + 1:
        problems.append(f"with GFORTRAN_UNBUFFERED_ALL=y, gridfill n = {N} made {len(sizes)} writes, not one per"
                        f" record ({N + 1}), or printed another table")

    master, slave = os.openpty()
    try:
        sizes = traced([gridfill], rows, stdout=slave)[0]
    finally:
        os.close(slave)
        os.close(master)
    if len(sizes) != N + 1:
        problems.append(f"gridfill n = {N} made {len(sizes)} writes onto a terminal, not {N + 1}: one per record")

    record = PROMPT + b"".join(f"{i:7d}".encode() for i in range(1, LONG + 1)) + b"\n"
    sizes, out, status = traced([open_record], f"{LONG}\n".encode())
    if out != record or status != 0:
        problems.append(f"a record of {len(record)} bytes arrived as {len(out)} bytes, status {status}")
    # The prompt goes out before the read; then every piece but the last is as
    # large as what the frame holds, which the record is longer than.
    prompt, *pieces = sizes or [0]
    if (prompt != len(PROMPT) or len(pieces) < 2 or pieces[:-1] != [max(pieces)] * (len(pieces) - 1)
            or sum(sizes) != len(record)):
        problems.append(f"a record of {len(record)} bytes went out in writes of {sizes} bytes: the prompt, then"
                        " pieces of one size, as many as that size needs, were expected")
    return problems


def main():
    problems = check(*sys.argv[1:3])
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
