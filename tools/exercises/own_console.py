"""A Windows program on a console of its own keeps its window until Enter.

A double-click gives a program a console that no other process shares, and
its window closes when the program ends. The program must ask for Enter
first, after its result and after the runtime's report, and then end with its
own status. On a console that it shares, the window stays when it ends, and
on one that has no window, one whose window was started hidden (as a
scheduler starts a program), or with no console at all, nobody can press
Enter: it must not wait there. The starter (own_console.exe) plays the person at the
console; Wine gives a console a window only where it has a display, so the
run gets one of its own from Xvfb, with a Wine prefix and server of its own.

  own_console.py --launcher "LAUNCHER" --wineserver WINESERVER --prefix DIR
                 STARTER PROGRAM

PROGRAM is runsum. A case fails with the starter's transcript beside the one
expected ("..." stands for any rows: the backtrace), and the shell line that
repeats it.
"""

import argparse
import os
import shlex
import subprocess
import sys
import tempfile

REQUEST = "screen: Appuyez sur Entrée pour fermer la fenêtre."
PROMPT = "screen:  Donner la valeur de n :"
RESULT = [PROMPT, "screen: 10", "screen: la somme des  10 premiers termes est     55"]
# Ctrl-C ends a Windows program with STATUS_CONTROL_C_EXIT; Wine's console
# sometimes ends it with 0.
INTERRUPTED = ("status: 3221225786", "status: 0")

# name, how the console is made, what is typed, the transcript expected (a
# tuple: any one of its rows), and the answer to the request if not Enter
CASES = [
    ("result", "window", "10",
     ["waiting", *RESULT, REQUEST, "status: 0"]),
    ("runtime_report", "window", "x",
     ["waiting", PROMPT, "screen: x", "screen: At line 6 of file runsum (unit = 5, file = 'stdin')",
      "screen: Fortran runtime error: Bad integer for item 1 in list input", "screen: Error termination. Backtrace:",
      "...", REQUEST, "status: 2"]),
    ("interrupted", "window", "10",
     ["waiting", *RESULT, REQUEST, INTERRUPTED], "ctrl-c"),
    ("shared_console", "shared", "10",
     ["ended without asking for Enter", *RESULT, "status: 0"]),
    ("hidden_console", "hidden", "10", ["ended without asking for Enter", "status: 0"]),
    ("hidden_window", "hidden-window", "10", ["window: hidden", "ended without asking for Enter", "status: 0"]),
    ("no_console", "none", "", ["ended without asking for Enter", "status: 2"]),
]


def matches(expected, actual):
    if not expected:
        return not actual
    if expected[0] == "...":
        return any(matches(expected[1:], actual[k:]) for k in range(len(actual) + 1))
    allowed = expected[0] if isinstance(expected[0], tuple) else (expected[0],)
    return bool(actual) and actual[0] in allowed and matches(expected[1:], actual[1:])


class Display:
    """An X server of the run's own, on the first free display number."""

    def __enter__(self):
        reader, writer = os.pipe()
        self.server = subprocess.Popen(["Xvfb", "-displayfd", str(writer), "-nolisten", "tcp"], pass_fds=[writer],
                                       stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                       stderr=subprocess.DEVNULL)
        os.close(writer)
        with os.fdopen(reader) as announced:
            number = announced.readline().strip()
        if not number:
            sys.exit("Xvfb did not start")
        return f":{number}"

    def __exit__(self, *_):
        self.server.terminate()
        self.server.wait()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--launcher", required=True)
    parser.add_argument("--wineserver", required=True)
    parser.add_argument("--prefix", required=True)
    parser.add_argument("starter")
    parser.add_argument("program")
    args = parser.parse_args()
    launcher = shlex.split(args.launcher)

    os.makedirs(args.prefix, exist_ok=True)
    log_path = args.prefix + ".log"
    failures = 0
    # Wine's server and services outlive each command: they write into the
    # log, never into a pipe that the test run waits on.
    with Display() as display, open(log_path, "w") as log:
        environment = dict(os.environ, DISPLAY=display, WINEPREFIX=args.prefix)

        def run(command, stdout=log):
            return subprocess.run(command, env=environment, stdin=subprocess.DEVNULL, stdout=stdout, stderr=log,
                                  timeout=600).returncode

        try:
            if run([*launcher, "wineboot", "--init"]) != 0:
                sys.exit(f"wineboot failed: see {log_path}")
            for name, how, typed, expected, *answer in CASES:
                command = [*launcher, args.starter, how, args.program, typed, *answer]
                with tempfile.TemporaryFile() as transcript:
                    status = run(command, stdout=transcript)
                    transcript.seek(0)
                    actual = transcript.read().decode("utf-8", "replace").splitlines()
                if status == 0 and matches(expected, actual):
                    print(f"{name}: passed")
                    continue
                failures += 1
                print(f"{name}: FAILED (starter's status {status})")
                print("  expected:", *expected, sep="\n    ")
                print("  actual:", *actual, sep="\n    ")
                print(f"  repeat: xvfb-run -a env WINEPREFIX={shlex.quote(args.prefix)} {shlex.join(command)}")
        finally:
            run([args.wineserver, "--kill"])
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
