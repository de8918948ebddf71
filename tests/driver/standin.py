#!/usr/bin/env python3
"""A stand-in for a program of the suite that breaks one rule, so that the
driver's own tests can show that the driver catches it.

  standin.py PROGRAM [ARGUMENT...]      STANDIN_BREAKS=<rule> in the environment

PROGRAM is the path the driver or the fuzz run meant to start; its name says
which program to stand in for. The records are canned: the right ones for
runsum given 10, or for its refusal of letters, then broken as asked.
"""

import os
import signal
import sys
import time

PROMPT = b" Donner la valeur de n :\n"
RESULT = b"la somme des  10 premiers termes est     55\n"
REFUSAL = (b"At line 6 of file runsum (unit = 5, file = 'stdin')\n"
           b"Fortran runtime error: Bad integer for item 1 in list input\n\nError termination. Backtrace:\n")


def write(data, stream=sys.stdout):
    stream.buffer.write(data)
    stream.buffer.flush()


def runsum(rule):
    if rule == "prompt_after_read":
        sys.stdin.buffer.read()
        write(PROMPT)
    elif rule == "prompt_without_line_end":
        write(PROMPT[:-1])
        sys.stdin.buffer.readline()
        write(b"\n")
    else:
        write(PROMPT)
        sys.stdin.buffer.readline()
    if rule == "missing_backtrace":
        write(REFUSAL, sys.stderr)
        return 2
    write(RESULT.replace(b"55", b"56") if rule in ("wrong_byte", "wrong_sum") else RESULT)
    if rule == "extra_stderr":
        write(b"note: something else\n", sys.stderr)
    if rule == "signal":
        os.kill(os.getpid(), signal.SIGABRT)
    if rule == "never_ends":
        time.sleep(3600)
    return 3 if rule == "wrong_status" else 0


def strorder(rule):
    assert rule == "refuses_everything"
    write(b" Donner la 1ere chaine :\n")
    sys.stdin.buffer.readline()
    write(" Donner la 2eme chaîne :\n".encode())
    return 2


def main():
    rule = os.environ["STANDIN_BREAKS"]
    program = os.path.basename(sys.argv[1])
    return {"runsum": runsum, "strorder": strorder}[program](rule)


if __name__ == "__main__":
    sys.exit(main())
