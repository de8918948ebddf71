"""How much of the runtime's reader the fuzz runs reach: line coverage of
libgfortran's io/list_read.c and io/read.c, per reading program, from the
random fuzz run (exercises.fuzz, its default seed and count) and from the kept
corpus (tests/afl/corpus/).

  tests/afl/coverage [--build DIR]

The programs are built with the runtime compiled from the GCC sources with
gcov's counters (build-coverage), by g++ and gcc, as the runtime's own build
would compile it.
"""

import argparse
import re
import subprocess
import sys
from pathlib import Path

from exercises import ROOT, suite, tool_command

READER = ["io/list_read.c", "io/read.c"]


def build(folder, programs):
    if not (folder / "CMakeCache.txt").exists():
        subprocess.run(["cmake", "-S", str(ROOT), "-B", str(folder), "-DCONSOLE_RUNTIME_FROM_SOURCE=ON",
                        "-DBUILD_TESTING=OFF", "-DCMAKE_C_FLAGS=--coverage", "-DCMAKE_EXE_LINKER_FLAGS=--coverage"],
                       check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", str(folder), "-j2", "--target", *programs], check=True,
                   stdout=subprocess.DEVNULL)


def objects(folder):
    return folder / "CMakeFiles" / "gfortran_from_source.dir" / "gcc-12.2.0" / "libgfortran" / "io"


def reset(folder):
    for counts in objects(folder).glob("*.gcda"):
        counts.unlink()


def covered(folder):
    """'list_read.c 16.3% of 1778 (74.0% of the 390 lines of the 12 functions
    entered), read.c ...', from gcov's summaries of each file and its functions:
    most of the reader serves kinds of item that no program reads."""
    figures = []
    for unit in READER:
        source = folder / "gcc-12.2.0" / "libgfortran" / unit
        name = Path(unit).name
        result = subprocess.run(["gcov", "-n", "-f", "-o", str(objects(folder) / f"{name}.o"), str(source)],
                                capture_output=True, text=True, cwd=folder, check=True)
        summary = re.search(rf"File '[^']*{re.escape(name)}'\nLines executed:([\d.]+)% of (\d+)", result.stdout)
        if not summary:
            figures.append(f"{name} not reached")
            continue
        entered = [(float(share), int(lines)) for share, lines in
                   re.findall(r"Function '[^']*'\nLines executed:([\d.]+)% of (\d+)", result.stdout) if float(share) > 0]
        lines = sum(count for _, count in entered)
        run = sum(share * count / 100 for share, count in entered)
        within = f" ({100 * run / lines:.1f}% of the {lines} lines of the {len(entered)} functions entered)" if lines else ""
        figures.append(f"{name} {summary.group(1)}% of {summary.group(2)}{within}")
    return ", ".join(figures)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", type=Path, default=ROOT / "build-coverage")
    options = parser.parse_args()
    folder = options.build.resolve()
    programs = [program.name for program in suite.programs() if program.fuzz]
    build(folder, programs)
    fuzz = [*tool_command("fuzz"), "--bin", str(folder / "bin")]
    for program in programs:
        for source, words in (("random run", []), ("kept corpus", ["--corpus", str(ROOT / "tests" / "afl" / "corpus")])):
            reset(folder)
            # The figures count whether the run failed or not: the fuzz run's own report says that.
            subprocess.run([*fuzz, "--programs", program, *words], stdout=subprocess.DEVNULL)
            print(f"{program}, {source}: {covered(folder)}", flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
