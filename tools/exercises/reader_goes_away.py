"""A reader that stops reading early must end the writer promptly.

gridfill prints a large table into a pipe whose reader takes 100 bytes and
goes away. With SIGPIPE at its default the program dies of it, as Unix
filters do; with SIGPIPE ignored, the failed write is reported as refused
output (status 2, naming the statement that completes the row, with the
broken pipe as the reason). Either way it ends well within the time limit instead of printing
the rest of the table into the void. The same holds where standard output is
non-blocking and the reader goes away while the pipe is full and the program
waits for room. Where the program's runner ignores SIGPIPE for it (node),
the default cannot be had: there a reader that goes away must give the
refusal, and the run says so.

  reader_goes_away.py [--sigpipe-ignored-by RUNNER] [LAUNCHER...] GRIDFILL
"""

import fcntl
import os
import signal
import subprocess
import sys
import time

N = 5000  # 25 million fields: about a minute to print in full
LIMIT_SECONDS = 20


def start(command, ignore_sigpipe, stdout):
    def prepare():
        if ignore_sigpipe:
            signal.signal(signal.SIGPIPE, signal.SIG_IGN)

    process = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=stdout, stderr=subprocess.PIPE,
                               preexec_fn=prepare)
    process.stdin.write(f"{N}\n".encode())
    process.stdin.close()
    process.stdin = None
    return process


def reader_takes_some(command, ignore_sigpipe):
    process = start(command, ignore_sigpipe, subprocess.PIPE)
    process.stdout.read(100)
    process.stdout.close()
    process.stdout = None  # communicate() now waits for standard error alone
    return process


def reader_leaves_full_pipe(command, ignore_sigpipe):
    reader, writer = os.pipe()
    fcntl.fcntl(writer, fcntl.F_SETFL, fcntl.fcntl(writer, fcntl.F_GETFL) | os.O_NONBLOCK)
    process = start(command, ignore_sigpipe, writer)
    os.close(writer)
    time.sleep(1)  # the pipe fills, and the program waits for room
    os.close(reader)
    return process


def run(command, ignore_sigpipe, reader, runner_ignores_sigpipe):
    process = reader(command, ignore_sigpipe)
    try:
        _, err = process.communicate(timeout=LIMIT_SECONDS)
        status = process.returncode
    except subprocess.TimeoutExpired:
        process.kill()
        return f"still running {LIMIT_SECONDS} s after its reader went away"
    if ignore_sigpipe or runner_ignores_sigpipe:
        expected = b"At line 21 of file gridfill (unit = 6, file = 'stdout')\nFortran runtime error: Broken pipe\n"
        if status != 2 or not err.startswith(expected):
            return f"status {status}, standard error {err[:200]!r}; expected status 2 and {expected!r}"
    elif status != -signal.SIGPIPE or err:
        return f"status {status}, standard error {err[:200]!r}; expected death by SIGPIPE, and no report"
    return None


def main():
    command = sys.argv[1:]
    runner = None
    if command[:1] == ["--sigpipe-ignored-by"]:
        runner, command = command[1], command[2:]
        print(f"{runner} ignores SIGPIPE for the programs it runs: with SIGPIPE at its default too, a reader that"
              " goes away must give the refused output's report")
    failures = 0
    for reader in (reader_takes_some, reader_leaves_full_pipe):
        for ignore_sigpipe in (False, True):
            problem = run(command, ignore_sigpipe, reader, runner is not None)
            if problem:
                print(f"{reader.__name__}, SIGPIPE {'ignored' if ignore_sigpipe else 'default'}: {problem}")
                failures += 1
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
