"""The reading programs' models: what a program prints for an input,
worked out from the input's bytes alone: the values its reads take
(exercises.list_input, a model of list-directed input), then the records its
rules give for them, asterisks and all; or, for an input the runtime must
refuse, the error status and nothing after the prompt of the refused read."""

from dataclasses import dataclass

from exercises.list_input import Reader, Refused

RUNTIME_ERROR = 2
INT_PROMPT = b" Donner la valeur de n :\n"
# The kept corpus (tests/afl/corpus) replays on every target, some emulated:
# an input whose loop or table costs more passes is left out (runsum at
# n = 2^31 takes seconds under qemu, gridfill's table of n = 30000 cells is
# gigabytes).
MOST_KEPT_PASSES = 100_000


def wrap32(value):
    return (value + 2**31) % 2**32 - 2**31


def iw(value, width):
    digits = str(value)
    return digits.rjust(width) if len(digits) <= width else "*" * width


def f52(value):
    field = f"{value:5.2f}"
    return field if len(field) <= 5 else "*****"


def runsum_records(n):
    total = wrap32(n * (n + 1) // 2) if n >= 1 else 0
    return f"la somme des {iw(n, 3)} premiers termes est {iw(total, 6)}\n".encode()


def oddsum_records(n):
    passes = (n + 1) // 2 if n >= 1 else 0
    return f"la somme des termes impairs, inferieurs a {iw(n, 3)} est {iw(wrap32(passes * passes), 6)}\n".encode()


def gridfill_records(n):
    return b"".join(("".join(f52(i * j) for j in range(1, n + 1)) + "\n").encode() for i in range(1, n + 1))


def strorder_records(first, second):
    a, b = first, second
    if a > b:
        a, b = b, a
    return b" ch1=" + a + b" et ch2=" + b + b"\n"



@dataclass(frozen=True)
class Model:
    """A reading program: each of its read statements after its prompt, and the
    records it prints for the values read."""
    prompts: list
    read: object     # Reader -> the value one read statement gives (None: the item keeps its own)
    records: object  # the values -> its records, or None where the program refuses them
    passes: object   # the values -> the passes of the program's loop (its table's cells), what a run costs


def blank_field():
    return b" " * 20


MODELS = {
    "runsum": Model([INT_PROMPT], Reader.integer, lambda n: runsum_records(n or 0),
                    lambda n: max(n or 0, 0)),
    "oddsum": Model([INT_PROMPT], Reader.integer, lambda n: oddsum_records(n or 0),
                    lambda n: max(((n or 0) + 1) // 2, 0)),
    # From n = 32768 on, the table's size in bytes does not fit 32 bits: the size guard refuses it.
    "gridfill": Model([b" entrer le nombre n:\n"], Reader.integer,
                      lambda n: None if (n or 0) >= 32768 else gridfill_records(n or 0),
                      lambda n: (n or 0) ** 2 if 0 < (n or 0) < 32768 else 0),
    "strorder": Model([b" Donner la 1ere chaine :\n", " Donner la 2eme chaîne :\n".encode()],
                      lambda reader: reader.text(20),
                      lambda a, b: strorder_records(a or blank_field(), b or blank_field()),
                      lambda a, b: 0),
}


def values_read(model, stdin, windows):
    """The values the program's reads take from the input, up to the first
    read that the runtime refuses."""
    if windows:  # the C library reads a text stream up to its first Ctrl-Z
        stdin = stdin.split(b"\x1a")[0]
    reader = Reader(stdin)
    values = []
    for _ in model.prompts:
        try:
            values.append(model.read(reader))
        except Refused:
            break
    return values


def passes(model, stdin):
    """The passes the program makes for the input: none where a read is refused."""
    values = values_read(model, stdin, False)
    return model.passes(*values) if len(values) == len(model.prompts) else 0


def expected(model, stdin, windows):
    """(status, standard output) that the model gives for this input."""
    values = values_read(model, stdin, windows)
    if len(values) < len(model.prompts):
        return RUNTIME_ERROR, b"".join(model.prompts[:len(values) + 1])
    records = model.records(*values)
    prompts = b"".join(model.prompts)
    return (RUNTIME_ERROR, prompts) if records is None else (0, prompts + records)
