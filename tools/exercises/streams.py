"""What the tests and the benchmark share to watch a program's standard
output: reading a pipe or a pseudo-terminal, and tracing the writes."""

import os
import select

CHUNK = 65536


def read_chunk(reader, seconds=None):
    """The next bytes from a pipe or a pseudo-terminal's master, waiting at
    most seconds (None: for as long as it takes): None when nothing came in
    time, b"" at the end, once every writer has gone."""
    if not select.select([reader], [], [], None if seconds is None else max(seconds, 0))[0]:
        return None
    try:
        return os.read(reader, CHUNK)
    except OSError:  # a pseudo-terminal whose writers have all gone
        return b""


def traced_writes(command, trace_file):
    """The command under strace, which records its write calls, and those of
    every process it starts, in trace_file, with no signal in between."""
    return ["strace", "-f", "-qq", "-e", "trace=write", "-e", "signal=none", "-o", trace_file, *command]
