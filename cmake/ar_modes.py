#!/usr/bin/env python3
"""ar_modes.py PACKAGE: gives every member of an ar archive (a Debian
package) the mode 100644 in its header, in place."""

import sys

MAGIC = b"!<arch>\n"
HEADER = 60
MODE = slice(40, 48)


def main():
    with open(sys.argv[1], "r+b") as archive:
        data = bytearray(archive.read())
        if not data.startswith(MAGIC):
            raise SystemExit(f"{sys.argv[1]} is not an ar archive")
        at = len(MAGIC)
        while at + HEADER <= len(data):
            header = data[at:at + HEADER]
            data[at + MODE.start:at + MODE.stop] = b"100644".ljust(8)
            size = int(header[48:58])
            at += HEADER + size + size % 2
        archive.seek(0)
        archive.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main())
