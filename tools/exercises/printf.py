"""Bytes that a user types, as the quoted printf format of a shell line
(printf '10\\n' | runsum), and the bytes that such a format prints."""

import re

ESCAPE = re.compile(rb"\\(n|[0-7]{3})")


def quoted(data):
    """In single quotes, or in double quotes where the bytes hold a single
    quote; a line end is \\n, and every byte that the quotes, printf or the
    terminal would take otherwise is written in octal."""
    quote, special = ("'", "'\\%") if b"'" not in data else ('"', '"\\%$`!')
    return quote + "".join("\\n" if b == 10 else chr(b) if 32 <= b < 127 and chr(b) not in special else f"\\{b:03o}"
                           for b in data) + quote


def unquoted(word):
    """What printf prints for a format that quoted() wrote."""
    return ESCAPE.sub(lambda m: b"\n" if m.group(1) == b"n" else bytes([int(m.group(1), 8)]),
                      word[1:-1].encode("ascii"))
