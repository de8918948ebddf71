"""A non-blocking standard output loses nothing.

A parent process may leave standard output non-blocking. gridfill then prints
a table of 5 MB into a pipe whose reader is slower than it, so that the pipe
is often full and a write would block: it must wait for room and print the
whole table, byte for byte, and end with status 0.

  nonblocking_output.py [LAUNCHER...] GRIDFILL
"""

import fcntl
import os
import subprocess
import sys
import time

from exercises.models import MODELS, expected
from exercises.streams import read_chunk

N = 1000
LIMIT_SECONDS = 120


def main():
    command = sys.argv[1:]
    reader, writer = os.pipe()
    fcntl.fcntl(writer, fcntl.F_SETFL, fcntl.fcntl(writer, fcntl.F_GETFL) | os.O_NONBLOCK)
    process = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=writer, stderr=subprocess.PIPE)
    os.close(writer)
    process.stdin.write(f"{N}\n".encode())
    process.stdin.close()
    received = bytearray()
    deadline = time.monotonic() + LIMIT_SECONDS
    # A writer that stalls sends nothing more: each read waits no later than the deadline.
    while chunk := read_chunk(reader, deadline - time.monotonic()):
        received += chunk
        time.sleep(0.05)  # slower than the writer, so the pipe fills
    if chunk is None:
        process.kill()
        print(f"gridfill had not ended within {LIMIT_SECONDS} s")
    err = process.stderr.read()
    status = process.wait()
    _, wanted = expected(MODELS["gridfill"], f"{N}\n".encode(), windows=False)
    if status != 0 or err or bytes(received) != wanted:
        same = next((k for k, (a, b) in enumerate(zip(received, wanted)) if a != b), min(len(received), len(wanted)))
        print(f"status {status}, {len(received)} of {len(wanted)} bytes, the first {same} as expected;"
              f" standard error {err[:300]!r}")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
