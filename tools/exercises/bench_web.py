"""The web page's costs, in headless Chromium on this machine.

  bench/web BUILD [--repeat N]     BUILD: a wasm32 package build (build-package-wasm32, build-web)

- its weight: every file of BUILD/web on disk, and gzipped one by one as a
  web server sends them (the archive's size too);
- from the start of the page's load to the first prompt on its terminal
  (runsum's), over N fresh loads from disk;
- runsum and oddsum at n = 2147483647 in the page, from the line sent to the
  run's end, next to the same run under node (BUILD/bin/<program>.js, from
  the start of node to its end, its start-up included).

bench/run calls it for a WebAssembly build that has a web page."""

import argparse
import gzip
import statistics
import subprocess
import sys
import time
from pathlib import Path

from exercises.page_test import Page  # the page as its tests drive it

LARGEST = "2147483647"


def weight(folder):
    files = [path for path in sorted(folder.rglob("*")) if path.is_file()]
    on_disk = sum(path.stat().st_size for path in files)
    zipped = sum(len(gzip.compress(path.read_bytes(), 9)) for path in files)
    return on_disk, zipped, {path.relative_to(folder).as_posix(): path.stat().st_size for path in files}


def first_prompt(page):
    """ms from the start of a fresh load to runsum's prompt on the terminal."""
    page.open("runsum")
    page.wait(lambda: page.rows() == [" Donner la valeur de n :"])
    return page.ask("return consolePage.moments().firstShown")


# The counted loops at their largest n: 2^31 passes, and 2^30.
LOOPS = ("runsum", "oddsum")


def largest_in_page(page, program):
    page.open(program)
    page.wait(lambda: page.cursor() == [0, 1])
    page.type(LARGEST)
    page.wait(lambda: page.outcome() is not None, 120)
    moments = page.ask("return consolePage.moments()")
    return moments["ended"] - moments["lastSent"]


def largest_under_node(build, program):
    started = time.monotonic()
    subprocess.run(["node", str(build / "bin" / f"{program}.js")], input=f"{LARGEST}\n".encode(),
                   stdout=subprocess.DEVNULL, check=True)
    return (time.monotonic() - started) * 1000


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build", type=Path)
    parser.add_argument("--repeat", type=int, default=5)
    options = parser.parse_args()
    folder = options.build / "web"
    on_disk, zipped, files = weight(folder)
    print(f"web page: {on_disk:,} bytes on disk, {zipped:,} gzipped file by file")
    for name, size in files.items():
        print(f"  {name:22} {size:>9,}")
    for archive in sorted((options.build / "package").glob("*-web.zip")):
        print(f"  archive {archive.name}: {archive.stat().st_size:,} bytes")
    page = Page(folder)
    try:
        first = [first_prompt(page) for _ in range(options.repeat)]
        print(f"first prompt after the page began to load: median {statistics.median(first):.0f} ms,"
              f" min {min(first):.0f} ms, max {max(first):.0f} ms ({options.repeat} loads from disk)")
        in_page = {program: [largest_in_page(page, program) for _ in range(3)] for program in LOOPS}
    finally:
        page.close()
    for program in LOOPS:
        under_node = [largest_under_node(options.build, program) for _ in range(3)]
        print(f"{program} {LARGEST}: in the page median {statistics.median(in_page[program]):.0f} ms"
              f" (min {min(in_page[program]):.0f}); under node median {statistics.median(under_node):.0f} ms"
              f" (min {min(under_node):.0f})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
