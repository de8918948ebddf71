"""The manual pages: one per program (man/<program>.1.in) and the suite's
(man/console-exercises.7.in), filled in from the lists and the case files, so
that a page cannot drift from its program.

  python3 -m exercises.manpage page SOURCE OUT --version V
                               the page of SOURCE, ready for man
  python3 -m exercises.manpage text OUT NOTE PAGE...
                               the note, then each page as plain text, with
                               CR LF line ends (for Windows' Notepad)
  python3 -m exercises.manpage lint PAGE...
                               what groff warns of in each page; fails on any
                               warning

exercises.examples checks the examples of the pages it makes.

What a page source may say, each on a line of its own but @NAME@, @FOLDER@ and @SUMMARY@:
  @NAME@, @FOLDER@    the program's name and the folder of its body (programs.txt)
  @SUMMARY@           what the exercise shows, in English (programs.txt): the NAME line's
  @SMALL_RUN@         the example of the case whose input is the program's small run
  @EXAMPLE case@      the command that runs that case of tests/<program>.test, and
                      what the program prints there: records, report, status
  @ENVIRONMENT@       each runtime variable that a case of the program sets, what
                      it does, and the first of those cases as an example
  @SEE_ALSO@          the suite's page and the other programs, by technique
  @EXERCISES@         (suite's page) every program by technique, with what it shows
"""

import argparse
import os
import re
import shlex
import subprocess
import sys
from pathlib import Path

from exercises import ROOT, printf, suite, transcript

# The technique that each folder of bodies holds, in the order of the suite's page.
TECHNIQUES = {"loops": "Counted loops", "pointers": "Pointers", "arrays": "Arrays",
              "strings": "Fixed-length strings"}

# What each runtime variable that a case sets does to a program, as roff text.
# A case that sets a variable with no entry here stops the build: its page
# would not say what the case tries.
VARIABLES = {
    "GFORTRAN_STDIN_UNIT":
        "The unit that the runtime connects to standard input (default 5). Another number leaves "
        "unit 5, which the program reads, to the file\n.I fort.5\nin the current folder: the runtime "
        "creates it empty where there is none, and the read then meets its end.",
    "GFORTRAN_STDOUT_UNIT":
        "The unit that the runtime connects to standard output (default 6). Another number sends "
        "unit 6, on which the program writes, to the file\n.I fort.6\nin the current folder, "
        "and nothing reaches standard output.",
    "GFORTRAN_UNBUFFERED_ALL":
        "Set to\n.BR y ,\nthe runtime writes as it goes instead of buffering its files. "
        "The program still hands on each record whole, as soon as it is complete: "
        "what it prints, and when, stays the same.",
    "GFORTRAN_UNBUFFERED_PRECONNECTED":
        "Set to\n.BR y ,\nthe runtime writes standard output as it goes. "
        "The program still hands on each record whole, as soon as it is complete: "
        "what it prints, and when, stays the same.",
    "GFORTRAN_OPTIONAL_PLUS":
        "Set to\n.BR y ,\nevery number that the runtime writes carries a plus sign when it is positive; "
        "a field too narrow for the sign fills with asterisks.",
    "GFORTRAN_SHOW_LOCUS":
        "Set to\n.BR n ,\nthe report of a read that fails leaves out its first line, the one that names "
        "the program, the line of the read and the unit. (The report of a line that standard output "
        "refuses keeps it.)",
    "GFORTRAN_ERROR_BACKTRACE":
        "Set to\n.BR n ,\na report ends with its message: no backtrace follows.",
}

PLACEHOLDER = re.compile(r"@([A-Z_]+)(?: ([a-z0-9_]+))?@")


class PageError(SystemExit):
    def __init__(self, source, message):
        super().__init__(f"{source}: {message}")


def roff(text):
    """Text as a no-fill line shows it: backslashes, minus signs, quotes and a
    leading dot escaped, and every other character beyond ASCII named by its
    code point, which groff reads whatever the input encoding."""
    escaped = "".join("\\e" if c == "\\" else "\\-" if c == "-" else "\\(aq" if c == "'" else
                      c if 32 <= ord(c) < 127 else f"\\[u{ord(c):04X}]" for c in text)
    return "\\&" + escaped if escaped[:1] in (".", "'") else escaped


def unroff(line):
    """What an escaped line of an example shows: the inverse of roff()."""
    line = line.removeprefix("\\&")
    return re.sub(r"\\(e|-|\(aq|\[u([0-9A-F]{4})\])",
                  lambda m: {"e": "\\", "-": "-", "(aq": "'"}.get(m.group(1)) or chr(int(m.group(2), 16)), line)


# The keys of a case that an example can show on a shell line; the others
# (arguments, a closed input, a terminal, a fixed random fill...) it cannot.
SHOWN_KEYS = {"in", "stdout", "out", "status", "err", "env", "labels", "prompt-first"}


def variables(case):
    """The variables that a case adds to the environment (its key's default is no dict)."""
    return case["env"] or {}


def showable(case):
    return all(case[key.name] == key.default for key in transcript.KEYS if key.name not in SHOWN_KEYS) and \
        case["stdout"] in ("pipe", "full")


def example(source, program, cases, name):
    """The roff lines of the example that runs a case."""
    if name not in cases:
        raise PageError(source, f"tests/{program.name}.test has no case {name}")
    case = cases[name]
    if not showable(case):
        raise PageError(source, f"case {name} sets up what a shell line cannot show")
    words = [f"{variable}={shlex.quote(value)}" for variable, value in variables(case).items()] + [program.name]
    if case["stdout"] == "full":
        words.append(">/dev/full")
    if case["in"]:
        command = f"printf {printf.quoted(case['in'])} | " + " ".join(words)
    else:
        command = " ".join(words) + (" </dev/null" if program.small_run else "")
    shown = [f"$ {command}"] + case["out"].decode().splitlines() + [line.decode() for line in case["err"]]
    if case["err"] and case["err"][-1] == transcript.BACKTRACE_HEADER:
        shown.append("...")
    if case["status"] != 0:
        shown += ["$ echo $?", str(case["status"])]
    return [".PP", ".in +4n", ".EX", *(roff(line) for line in shown), ".EE", ".in"]


def environment(source, program, cases):
    lines, seen = [], set()
    for name, case in cases.items():
        for variable in variables(case):
            if variable in seen:
                continue
            if variable not in VARIABLES:
                raise PageError(source, f"case {name} sets {variable}: say what it does in VARIABLES of {__file__}")
            seen.add(variable)
            lines += [".TP", f".B {variable}", VARIABLES[variable]]
            if showable(case):
                lines += example(source, program, cases, name)
    if not lines:
        raise PageError(source, f"no case of tests/{program.name}.test sets a runtime variable")
    return lines


def by_technique(programs):
    """(technique, its programs) in the order of TECHNIQUES."""
    unknown = {program.folder for program in programs} - TECHNIQUES.keys()
    if unknown:
        raise SystemExit(f"{__file__}: no technique named for the folder(s) {' '.join(sorted(unknown))}")
    return [(title, [p for p in programs if p.folder == folder]) for folder, title in TECHNIQUES.items()
            if any(p.folder == folder for p in programs)]


def see_also(program):
    lines = [".BR console\\-exercises (7)"]
    for title, programs in by_technique([p for p in suite.programs() if p != program]):
        references = [f".BR {p.name} (1){',' if i < len(programs) - 1 else '.'}" for i, p in enumerate(programs)]
        lines += [".br", f"{title}:", *references]
    return lines


def exercises():
    lines = []
    for title, programs in by_technique(suite.programs()):
        lines.append(f".SS {title}")
        for program in programs:
            lines += [".TP", f".BR {program.name} (1)", program.summary]
    return lines


def small_run_case(source, program, cases):
    matching = [name for name, case in cases.items()
                if case["in"] == program.small_run and not variables(case) and showable(case)]
    if not matching:
        raise PageError(source, f"no case of tests/{program.name}.test runs the small run of programs.txt")
    return matching[0]


# A number of three digits or more in the prose of EXAMPLES is a value of a
# run (shorter ones count columns, bits and bytes): a case of the program must
# hold it, in its input or in what it prints, so that a run shows it.
RUN_VALUE = re.compile(r"(?:\\-|-)?\d{3,}")


def values_held(cases):
    """Every number that the cases' inputs and outputs hold."""
    return {value.decode() for case in cases.values() for data in (case["in"], case["out"], *case["err"])
            for value in re.findall(rb"-?\d+", data)}


def prose_lines(lines):
    """(number, line) of each line of prose in the EXAMPLES section, outside
    a hand-written example."""
    section, shown = None, False
    for number, line in enumerate(lines, 1):
        section = line[4:] if line.startswith(".SH ") else section
        shown = line == ".EX" or (shown and line != ".EE")
        if section == "EXAMPLES" and not shown and not line.startswith((".", "@")):
            yield number, line


def check_run_values(source, lines, name, cases):
    held = values_held(cases)
    for number, line in prose_lines(lines):
        for value in RUN_VALUE.findall(line):
            if value.replace("\\-", "-") not in held:
                raise PageError(f"{source}:{number}", f"{value} is no value that a case of tests/{name}.test holds"
                                " (its input or what it prints): say what a case shows")


def page(source, version):
    source = Path(source)
    name, section = source.name.removesuffix(".in").rsplit(".", 1)
    program = next((p for p in suite.programs() if p.name == name), None)
    if section == "1" and program is None:
        raise PageError(source, f"{name} is no program of programs.txt")
    cases = transcript.read_cases(ROOT / "tests" / f"{name}.test") if program else {}
    out = [f'.TH {name.upper().replace("-", chr(92) + "-")} {section} "" "console\\-exercises {version}" '
           '"Console exercises"']
    lines = source.read_text(encoding="utf-8").splitlines()
    check_run_values(source, lines, name, cases)
    for number, line in enumerate(lines, 1):
        where = f"{source}:{number}"
        if program:
            line = line.replace("@NAME@", program.name).replace("@FOLDER@", program.folder) \
                .replace("@SUMMARY@", program.summary)
        found = PLACEHOLDER.fullmatch(line)
        if not found:
            if "@" in line:
                raise PageError(where, f"unknown placeholder in: {line}")
            out.append(line)
            continue
        key, argument = found.groups()
        if key == "EXAMPLE" and program and argument:
            out += example(where, program, cases, argument)
        elif key == "SMALL_RUN" and program and program.small_run and not argument:
            out += example(where, program, cases, small_run_case(where, program, cases))
        elif key == "ENVIRONMENT" and program and not argument:
            out += environment(where, program, cases)
        elif key == "SEE_ALSO" and program and not argument:
            out += see_also(program)
        elif key == "EXERCISES" and not program and not argument:
            out += exercises()
        else:
            raise PageError(where, f"{line} has no meaning here")
    return "\n".join(out) + "\n"


def text(out, note, pages):
    """The note, then each page as man shows it, without its highlighting."""
    parts = [Path(note).read_text(encoding="utf-8").replace("\r\n", "\n") +
             "\nThe manual pages follow: the suite's, then each program's.\n"]
    for path in sorted(pages, key=lambda page: not page.endswith(".7")):
        rendered = subprocess.run(["groff", "-man", "-Tutf8", "-P-cbou", "-rLL=78n", "-Kutf8", path],
                                  check=True, capture_output=True, env={**os.environ, "LC_ALL": "C.UTF-8"}).stdout
        parts.append(rendered.decode("utf-8").rstrip("\n") + "\n")
    rule = "\n" + "=" * 78 + "\n\n"
    Path(out).write_bytes(rule.join(parts).replace("\n", "\r\n").encode("utf-8"))


def lint(pages):
    """groff's warnings (all of them) about each page."""
    problems = []
    for path in pages:
        warned = subprocess.run(["groff", "-man", "-ww", "-z", "-Kutf8", path], capture_output=True, text=True)
        if warned.stderr or warned.returncode:
            problems.append(f"{path}: groff says:\n{warned.stderr}")
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    commands = parser.add_subparsers(dest="command", required=True)
    make = commands.add_parser("page")
    make.add_argument("source")
    make.add_argument("out")
    make.add_argument("--version", required=True)
    plain = commands.add_parser("text")
    plain.add_argument("out")
    plain.add_argument("note")
    plain.add_argument("pages", nargs="+")
    linting = commands.add_parser("lint")
    linting.add_argument("pages", nargs="+")
    options = parser.parse_args()
    if options.command == "page":
        Path(options.out).write_text(page(options.source, options.version), encoding="utf-8")
    elif options.command == "text":
        text(options.out, options.note, options.pages)
    else:
        problems = lint(options.pages)
        print("\n".join(problems) or f"groff reads {len(options.pages)} pages without a warning")
        return 1 if problems else 0
    return 0


if __name__ == "__main__":
    sys.exit(main())
