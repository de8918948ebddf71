"""python3 -m exercises.normalize_package PACKAGE: makes what CPack took from the builder's
machine the same for every builder, in place.

- A .tar.gz: its members belong to root (CPack gives them the owner of the
  files it packed, the user who built them), and the gzip header carries
  neither name nor time.
- A .zip: its members carry the time of SOURCE_DATE_EPOCH in UTC (CPack
  writes it in the builder's time zone), their modes, and no owner.
- A .deb: the members of its ar archive have the mode 0644, as dpkg-deb makes
  them (CPack writes them with the modes that the umask gives its files).
"""

import gzip
import io
import os
import sys
import tarfile
import zipfile

from exercises import reproducible

AR_MAGIC = b"!<arch>\n"
AR_HEADER = 60


def tar_gz(path):
    with tarfile.open(path, "r:gz") as archive:
        members = [(member, archive.extractfile(member).read() if member.isfile() else None)
                   for member in archive.getmembers()]
    packed = io.BytesIO()
    with tarfile.open(fileobj=packed, mode="w", format=tarfile.GNU_FORMAT) as archive:
        for member, data in members:
            member.uid = member.gid = 0
            member.uname = member.gname = "root"
            archive.addfile(member, io.BytesIO(data) if data is not None else None)
    with open(path, "wb") as out, gzip.GzipFile(filename="", mode="wb", fileobj=out, mtime=0, compresslevel=9) as zipped:
        zipped.write(packed.getvalue())


def zip_archive(path):
    with zipfile.ZipFile(path) as archive:
        members = [(member.filename, archive.read(member), member.external_attr >> 16)
                   for member in archive.infolist()]
    # CPackPerGenerator.cmake has set it for CPack, which runs this.
    reproducible.write_zip(path, members, int(os.environ["SOURCE_DATE_EPOCH"]))


def deb(path):
    with open(path, "r+b") as archive:
        data = bytearray(archive.read())
        if not data.startswith(AR_MAGIC):
            raise SystemExit(f"{path} is not an ar archive")
        at = len(AR_MAGIC)
        while at + AR_HEADER <= len(data):
            size = int(data[at + 48:at + 58])
            data[at + 40:at + 48] = b"100644".ljust(8)
            at += AR_HEADER + size + size % 2
        archive.seek(0)
        archive.write(data)


def main():
    path = sys.argv[1]
    if path.endswith(".tar.gz"):
        tar_gz(path)
    elif path.endswith(".zip"):
        zip_archive(path)
    elif path.endswith(".deb"):
        deb(path)
    else:
        # Left as CPack made it, it would differ from one builder to the next.
        raise SystemExit(f"{path}: a package of a kind this script cannot make the same for every builder"
                         " (it knows .tar.gz, .zip and .deb)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
