"""What makes a package the same bytes wherever and whenever it is built.

  python3 -m exercises.reproducible COMMIT_TIME   the time that every member
                                                  of a package carries
"""

import os
import sys
import time
import zipfile

FOLDER_MODE, FILE_MODE = 0o40755, 0o100644


def epoch(commit_time):
    """The time that every member carries: SOURCE_DATE_EPOCH, else the commit's."""
    return int(os.environ.get("SOURCE_DATE_EPOCH", commit_time))


def write_zip(path, members, when):
    """A ZIP of (name, bytes, Unix mode) members, in the order given: each
    dated from when, with its mode and no owner; a folder's name ends with /."""
    date_time = time.gmtime(when)[:6]
    with zipfile.ZipFile(path, "w") as archive:
        for name, data, mode in members:
            info = zipfile.ZipInfo(name, date_time=date_time)
            info.create_system = 3  # Unix, whose modes the attributes carry
            info.external_attr = mode << 16
            info.compress_type = zipfile.ZIP_STORED if name.endswith("/") else zipfile.ZIP_DEFLATED
            archive.writestr(info, data, compresslevel=9)


def main():
    if len(sys.argv) != 2:
        raise SystemExit(__doc__)
    print(epoch(sys.argv[1]))
    return 0


if __name__ == "__main__":
    sys.exit(main())
