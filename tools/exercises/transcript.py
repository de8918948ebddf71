"""Transcript cases: a program, what it is given, and exactly what it must
print; the case files' one reader (exercises.driver runs a case).

A case file is named after its program (runsum.test holds the cases of runsum). Lines
starting with '#' are comments. A case starts at the first column with its
name; the lines below it that start with blanks continue it. Its fields:

{keys}

Each key takes what this table says and nothing else: a stray word, an
unknown key or a value a key does not take is refused, with its file and line.
Literals are double-quoted with backslash escapes (\\n, \\t, \\xNN for a raw
byte, \\\\, \\"); any other character stands for its UTF-8 bytes. A literal
followed by *N stands for N copies of it.

What several cases share is written once, on a line that starts with
"define NAME" and the lines below it, and stands wherever a case says $NAME:
  define report  status=2 err="..." "..."
  letters        in="abc\\n" $report
What every case file shares is defined in tests/shared.defs.
"""

import codecs
import re
import textwrap
from dataclasses import dataclass
from pathlib import Path

from exercises import ROOT

BACKTRACE_HEADER = b"Error termination. Backtrace:"
TOKEN = re.compile(r'"((?:[^"\\]|\\.)*)"(?:\*(\d+))?|([a-z-]+)=|\$([a-z0-9_]+)|(\S+)')
LITERALS, FLAG = "literals", "flag"
# The keys a case may type besides its lines, and what each platform takes for them.
TYPED_KEYS = {"end-of-input": {"linux": b"\x04", "windows": b"\x1a\r"},  # Ctrl-D; Ctrl-Z then Enter
              "interrupt": {"linux": b"\x03", "windows": b"\x03"}}       # Ctrl-C


@dataclass(frozen=True)
class Key:
    """One key of a case, all in one place: what it takes (quoted literals, a
    flag, or a count of words from a set: None for any count or any word),
    its help, and its value in the case."""
    name: str
    takes: object
    syntax: str
    help: str
    default: object = None
    value: object = None   # the items -> the case's value; None: the items as they are


def decoded(items):
    return [item.decode("utf-8", "surrogateescape") for item in items]


def records(items):
    return b"".join(item + b"\n" for item in items)


def exit_status(items):
    return items[0] if items[0] == "interrupted" else int(items[0])




def first(items):
    return items[0]


KEYS = [
    Key("args", LITERALS, '"..." ...', "command-line arguments, one literal each", [], decoded),
    Key("in", LITERALS, '"..." ...', "standard input, the literals joined (default: empty)", b"", b"".join),
    Key("stdin", (1, {"closed", "directory"}), "closed | directory",
        "standard input closed, or open on a directory, instead", "pipe", first),
    Key("stdout", (1, {"full", "closed", "file", "file-full"}), "full | closed | file | file-full",
        "standard output on /dev/full, closed, or a regular file (which the runtime buffers), instead;"
        " file-full is a regular file that takes the bytes of out= and no more: a write past them fails"
        " as on a full disk", "pipe", first),
    Key("out", LITERALS, '"..." ...', "standard output, one literal per record (line)", b"", records),
    Key("status", (1, None), "N | interrupted", "exit status (default 0), or the end that Ctrl-C gives", 0,
        exit_status),
    Key("err", LITERALS, '"..." ...', "standard error, one literal per line (default: empty); when the last"
        " line is the runtime's backtrace header, the rest must be a backtrace that names the program body", []),
    Key("prompt-first", FLAG, "", "the first record, line end included, must arrive before any input is"
        " given: on the pipe, or in the regular file of stdout=file", False),
    Key("terminal", FLAG, "", "standard input, output and error on a terminal instead: a pseudo-terminal,"
        " or Wine's console on it for Windows", False),
    Key("typed", (None, None), '"..." ... | ' + " | ".join(TYPED_KEYS),
        "with terminal: lines typed at the terminal, each once the prompt before it shows; end-of-input is"
        " Ctrl-D, or Ctrl-Z then Enter on Windows, interrupt is Ctrl-C", []),
    Key("screen", LITERALS, '"..." ...', "with terminal: the screen after the run, one literal per row, as a"
        " terminal emulator renders it (rows after the backtrace header are the backtrace's)", [],
        lambda items: [row.decode("utf-8").rstrip() for row in items]),  # a screen shows no blank at a row's end
    Key("memory", (1, None), "MiB", "the program runs with at most this much address space", None,
        lambda items: int(items[0])),
    Key("env", LITERALS, '"NAME=VALUE" ...', "variables added to the program's environment", [],
        lambda items: dict(item.decode().split("=", 1) for item in items)),
    Key("random", (1, None), "X,Y,...", "the random fill hands out these values (--fixed-random)", None,
        first),
    Key("labels", (None, {"smoke", "valgrind", "not-under-wine"}), "WORD ...",
        "test labels: smoke (the short run under Wine), valgrind (also run under memcheck), not-under-wine"
        " (what Wine does not do as Windows does: the test is disabled there)", []),
]
BY_NAME = {key.name: key for key in KEYS}


def key_table():
    """The docstring's table of keys."""
    lines = []
    for key in KEYS:
        head = f"  {key.name}{'=' if key.takes != FLAG else ''}"
        words = textwrap.wrap(key.help, 54, break_on_hyphens=False)
        lines.append(f"{head:11}{key.syntax}" if key.syntax else head)
        if key.syntax and len(f"{head:11}{key.syntax}") > 22:
            lines += [" " * 23 + line for line in words]
        else:
            lines[-1] = f"{lines[-1]:23}{words[0]}"
            lines += [" " * 23 + line for line in words[1:]]
    return "\n".join(lines)


__doc__ = __doc__.replace("{keys}", key_table())


def literal(text):
    return codecs.escape_decode(text.encode("utf-8"))[0]


class CaseError(SystemExit):
    def __init__(self, where, message):
        super().__init__(f"{where}: {message}")


def tokens(lines, defined):
    """(where, quoted literal, key, word) of each token of a case's lines, with
    what $NAME stands for in its place: exactly one of the three is set."""
    for where, text in lines:
        for match in TOKEN.finditer(text):
            quoted, copies, key, name, word = match.groups()
            if name is not None:
                if name not in defined:
                    raise CaseError(where, f"${name} is not defined above it")
                yield from tokens(*defined[name])
                continue
            if quoted is not None:
                quoted = literal(quoted) * int(copies or 1)
            yield where, quoted, key, word


def shown(quoted, word):
    return repr(quoted) if quoted is not None else word


def parse_case(name, lines, defined):
    """The case from its lines, each (file:line, text); unknown keys, stray words
    and values a key does not take are refused with their place."""
    items, seen = {}, {}
    key = None
    for where, quoted, new_key, word in tokens(lines, defined):
        if new_key is not None:
            if new_key not in BY_NAME or BY_NAME[new_key].takes == FLAG:
                raise CaseError(where, f"case {name}: unknown key {new_key}=")
            if new_key in items:
                raise CaseError(where, f"case {name}: {new_key}= given twice")
            key = BY_NAME[new_key]
            items[key.name], seen[key.name] = [], where
        elif word in BY_NAME and BY_NAME[word].takes == FLAG:
            items[word], seen[word] = [True], where
            key = None
        elif key is None:
            raise CaseError(where, f"case {name}: {shown(quoted, word)} belongs to no key")
        elif key.name == "typed":
            if word is not None and word not in TYPED_KEYS:
                raise CaseError(where, f"case {name}: stray {word}: typed= takes quoted lines and "
                                f"{' or '.join(TYPED_KEYS)}")
            items[key.name].append(quoted if quoted is not None else word)
        elif (key.takes == LITERALS) != (quoted is not None):
            wanted = "quoted literals" if key.takes == LITERALS else "words, not quoted literals"
            raise CaseError(where, f"case {name}: stray {shown(quoted, word)}: {key.name}= takes {wanted}")
        else:
            items[key.name].append(quoted if quoted is not None else word)
    for name_of_key, given in items.items():
        takes = BY_NAME[name_of_key].takes
        if takes not in (LITERALS, FLAG) and name_of_key != "typed":
            count, allowed = takes
            if (count is not None and len(given) != count) or not given:
                raise CaseError(seen[name_of_key], f"case {name}: {name_of_key}= takes {count or 'one or more'}"
                                f" word(s), not {len(given)}")
            if allowed is not None and not set(given) <= allowed:
                raise CaseError(seen[name_of_key], f"case {name}: {name_of_key}= takes {' or '.join(sorted(allowed))}")
    return build_case(name, lines[0][0], items, seen)


def build_case(name, where, items, seen):
    """Each key's value, by name: what the case gives, or the key's default;
    where is the case's first line."""
    case = {}
    for key in KEYS:
        try:
            if key.name not in items:
                case[key.name] = key.default
            elif key.takes == FLAG:
                case[key.name] = True
            else:
                case[key.name] = key.value(items[key.name]) if key.value else items[key.name]
        except ValueError as error:
            raise CaseError(seen[key.name], f"case {name}: {error}") from None
    if case["terminal"] != bool(case["screen"]):
        raise CaseError(where, f"case {name}: a terminal case gives its screen=, and only a terminal case does")
    if case["in"] and case["stdin"] != "pipe":
        raise CaseError(seen["stdin"], f"case {name}: in= needs standard input on a pipe")
    return case


SHARED = ROOT / "tests" / "shared.defs"


def read_cases(path):
    """The cases of a file by name. A $NAME stands for a definition above it,
    or for one of shared.defs."""
    defined = {}
    for where, name, _, _ in entries(SHARED, defined):
        raise CaseError(where, f"{name}: {SHARED.name} holds definitions only")
    cases = {}
    for where, name, lines, above in entries(path, defined):
        if name in cases:
            raise CaseError(where, f"case {name} appears twice")
        cases[name] = (lines, above)
    return {name: parse_case(name, lines, above) for name, (lines, above) in cases.items()}


def entries(path, defined):
    """(where, name, lines, the definitions above it) of each case of a file,
    filling in defined as the definitions come."""
    pending = None
    for number, line in enumerate(Path(path).read_text(encoding="utf-8").splitlines(), 1):
        if not line.strip() or line.lstrip().startswith("#"):
            continue
        where = f"{path}:{number}"
        if line[0].isspace():
            pending[2].append((where, line))
            continue
        if pending and pending[1] is not None:
            yield pending
        name, _, rest = line.partition(" ")
        if name == "define":
            name, _, rest = rest.strip().partition(" ")
            if not re.fullmatch(r"[a-z0-9_]+", name) or name in defined:
                raise CaseError(where, f"define {name}: a definition needs a new name of a-z, 0-9 and _")
            defined[name] = ([(where, rest)], dict(defined))
            pending = (where, None, defined[name][0], None)
        else:
            pending = (where, name, [(where, rest)], dict(defined))
    if pending and pending[1] is not None:
        yield pending
