"""Instructions, wall time and peak memory of each program's whole process.

  bench/run [BUILD...] [--repeat N]     BUILD defaults to build

Give several builds to compare them, for example the default one and the
self-contained one that the archives ship (cmake --workflow --preset package
builds it in build-package). It builds what it needs in each build first.

For each program of programs.txt: its small run's input, and a few large
ones. Each run goes N times with its output sent to /dev/null: the table
gives the median and the smallest wall time, the largest peak resident set,
and, for the small runs, the whole process's instruction count under
callgrind, which the machine's load does not change. A run that ends with a
fatal error says so. Then gridfill with n = 1000 into a pipe and onto a
pseudo-terminal, as a user would run it: its write calls (counted by strace),
the smallest wall time and its instructions. Last comes the frame's own work
per gridfill field: the instructions in frame/ code (element access inlined
into the body included) for n = 200, divided by its 40,000 fields.

The start-up table counts, for each kind of program a build makes (a
development build's, or a build to ship's archive programs and Debian
package's), runsum's and namecard's small runs beside the reference
(bench/reference.cpp, linked as they are in the same build): a program that
makes runsum's calls of the runtime and nothing else, so that the ratio is
the frame's own cost. gridfill with n = 300 into a regular file follows,
beside bench/reference_table.cpp, which makes gridfill's calls of the
runtime (a non-advancing item per field, the end of each row) and nothing
else.

A WebAssembly build (its target's runner is node) runs each program's .js
under node, with the launcher of a native build among the others: its
small runs' wall time is mostly node's start-up, and callgrind does not
count node's instructions, so those columns show "-". Its .wasm files'
sizes, whole and gzipped, come last, then the web page's costs in headless
Chromium (bench/web) where the build made the page (a package build).
"""

import argparse
import gzip
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

from exercises import ROOT as SOURCE, suite
from exercises.streams import read_chunk, traced_writes  # as the tests watch a program's output

LARGEST = b"2147483647\n"
LARGE_RUNS = [("runsum", LARGEST), ("oddsum", LARGEST), ("gridfill", b"1000\n"), ("gridfill", LARGEST)]
FIELDS_N = 200
# Start-up: two small runs beside the reference (bench/reference.cpp), which
# makes the runtime's calls of runsum's and nothing else.
START_UP_RUNS = [("runsum", b"10\n"), ("namecard", b"")]
REFERENCE_INPUT = b"10\n"
FILE_RUN = ("gridfill", b"300\n")
# The references' targets (bench/CMakeLists.txt): runsum's calls, and gridfill's.
REFERENCES = ["reference", "reference_table"]
STREAM_INPUT = b"1000\n"


def programs():
    """(name, small run's input) of each program of the suite."""
    return [(program.name, program.small_run or b"") for program in suite.programs()]


def runner(folder):
    """The words that run one of the build's programs before its path, and the path's suffix."""
    cache = (folder / "CMakeCache.txt").read_text() if (folder / "CMakeCache.txt").exists() else ""
    named = re.search(r"^CONSOLE_TARGET:\w+=(.*)$", cache, re.M)
    target = next((target for target in suite.targets() if named and target.name == named.group(1)), None)
    if target and target.runner == "node":
        return [shutil.which("node")], ".js"
    return [], ""


def on_node(folder):
    return runner(folder)[0] != []


def program_command(folder, program):
    words, suffix = runner(folder)
    return [*words, str(folder / "bin" / (program + suffix))]


def launcher_folder(folders):
    """A native build, whose launcher runs every build's programs."""
    native = [folder for folder in folders if not on_node(folder)]
    if not native:
        sys.exit("name a native build too (build, say): its launcher runs the programs")
    return native[0]


def ships(folder):
    """Whether the build is one to ship, which links the programs a second time for the Debian package."""
    cache = folder / "CMakeCache.txt"
    return not on_node(folder) and re.search(r"^CONSOLE_SELF_CONTAINED:BOOL=ON$", cache.read_text(), re.M) is not None


def kinds(folder):
    """(kind, folder of its programs, folder of its references) of each kind of program the build makes."""
    bench = folder / "bench"
    if ships(folder):
        return [("archive", folder / "bin", bench), (".deb", folder / "deb", bench / "deb")]
    return [("development", folder / "bin", bench)]


def build(folder, names):
    wanted = names if on_node(folder) else ["measure", *REFERENCES, *names]
    if ships(folder):
        wanted += [name + "_debian" for name in [*REFERENCES, *names]]
    result = subprocess.run(["cmake", "--build", str(folder), "--target", *wanted],
                            capture_output=True, text=True)
    if result.returncode != 0:
        sys.exit(f"cannot build in {folder}: set it up first (cmake --workflow --preset test, or demo)\n"
                 + result.stdout[-2000:] + result.stderr[-2000:])


def measure(launcher, folder, program, stdin):
    """(seconds, peak resident KiB, exit status) of one run."""
    report = subprocess.run([str(launcher / "bench" / "measure"), *program_command(folder, program)],
                            input=stdin, capture_output=True, check=True).stdout.split()
    return float(report[0]), int(report[1]), int(report[2])


def callgrind(path, stdin, out, records=subprocess.PIPE):
    """Runs the program at path under callgrind, its output to records (a
    pipe, or an open file); the profile goes to out."""
    subprocess.run(["valgrind", "--tool=callgrind", f"--callgrind-out-file={out}", str(path)], input=stdin,
                   stdout=records, stderr=subprocess.PIPE, check=False)
    return out


def instructions(path, stdin, into_file=False):
    """The instructions of the whole process of the program at path, its
    output to a pipe or, into_file, to a regular file."""
    with tempfile.TemporaryDirectory() as scratch:
        with open(Path(scratch) / "records", "wb") as records:
            out = callgrind(path, stdin, Path(scratch) / "out", records if into_file else subprocess.PIPE)
        return int(re.search(r"^summary: (\d+)", out.read_text(), re.M).group(1))


def start_up(folders):
    """Each kind of program's start-up beside the reference's, linked as they
    are in the same build, and gridfill into a file."""
    print(f"\n{'build':16} {'kind':12} {'run':20} {'instructions':>13} {'reference':>11} {'ratio':>6}")
    for folder in [folder for folder in folders if not on_node(folder)]:
        for kind, programs_folder, references in kinds(folder):
            base = instructions(references / "reference", REFERENCE_INPUT)
            for name, stdin in START_UP_RUNS:
                own = instructions(programs_folder / name, stdin)
                print(f"{str(folder):16} {kind:12} {name + ' ' + (stdin.decode().strip() or '-'):20} {own:13,}"
                      f" {base:11,} {own / base:6.3f}")
            name, stdin = FILE_RUN
            own = instructions(programs_folder / name, stdin, into_file=True)
            base = instructions(references / "reference_table", stdin, into_file=True)
            print(f"{str(folder):16} {kind:12} {name + ' ' + stdin.decode().strip() + ' into a file':20}"
                  f" {own:13,} {base:11,} {own / base:6.3f}")


def drained(command, stdin, terminal):
    """Runs command with its standard output a pipe or a pseudo-terminal that
    this process reads to the end; its wall time in seconds."""
    if terminal:
        reader, writer = os.openpty()
    else:
        reader, writer = os.pipe()
    started = time.monotonic()
    process = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=writer, stderr=subprocess.DEVNULL)
    os.close(writer)
    process.stdin.write(stdin)
    process.stdin.close()
    while read_chunk(reader):
        pass
    process.wait()
    elapsed = time.monotonic() - started
    os.close(reader)
    return elapsed


def write_calls(command, stdin, terminal):
    if not shutil.which("strace"):
        return "-"
    with tempfile.NamedTemporaryFile("r") as trace:
        drained(traced_writes(command, trace.name), stdin, terminal)
        calls = re.findall(r"^(?:[0-9]+ +)?write\(1,", trace.read(), re.M)
    return f"{len(calls):,}"


def stream_instructions(command, stdin, terminal):
    with tempfile.TemporaryDirectory() as scratch:
        out = Path(scratch) / "out"
        drained(["valgrind", "--tool=callgrind", f"--callgrind-out-file={out}", *command], stdin, terminal)
        return int(re.search(r"^summary: (\d+)", out.read_text(), re.M).group(1))


def frame_per_field(folder):
    """Instructions in the frame's code per gridfill field, for n = FIELDS_N."""
    with tempfile.TemporaryDirectory() as scratch:
        out = callgrind(folder / "bin" / "gridfill", f"{FIELDS_N}\n".encode(), Path(scratch) / "out")
        report = subprocess.run(["callgrind_annotate", "--inclusive=no", "--threshold=100", str(out)],
                                capture_output=True, text=True, check=True).stdout
    frame = 0
    for count, where in re.findall(r"^\s*([\d,]+) \([^)]*\)\s+(\S+?):\S", report, re.M):
        if "frame/" in where:
            frame += int(count.replace(",", ""))
    return frame / FIELDS_N**2


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("builds", nargs="*", default=[Path("build")], type=Path)
    parser.add_argument("--repeat", type=int, default=7)
    options = parser.parse_args()
    small = programs()
    for folder in options.builds:
        build(folder, [name for name, _ in small])
    launcher = launcher_folder(options.builds)
    print(f"{'build':16} {'program':10} {'input':>12} {'instructions':>13} {'median ms':>10} {'min ms':>8}"
          f" {'peak KiB':>9}")
    for folder in options.builds:
        for name, stdin in small + LARGE_RUNS:
            samples = [measure(launcher, folder, name, stdin) for _ in range(options.repeat)]
            wall = [seconds * 1000 for seconds, _, _ in samples]
            counted = "-"
            if (name, stdin) in small and not on_node(folder):
                counted = f"{instructions(folder / 'bin' / name, stdin):,}"
            shown = stdin.decode().strip().replace("\n", " ") or "-"
            status = samples[0][2]
            note = "" if status == 0 else f"  fatal error, status {status}"
            print(f"{str(folder):16} {name:10} {shown:>12} {counted:>13} {statistics.median(wall):10.1f}"
                  f" {min(wall):8.1f} {max(kib for _, kib, _ in samples):9d}{note}")
    print(f"\n{'build':16} {'gridfill ' + STREAM_INPUT.decode().strip() + ' into':22} {'writes':>10}"
          f" {'min ms':>8} {'instructions':>15}")
    for folder in options.builds:
        command = program_command(folder, "gridfill")
        for terminal in (False, True):
            wall = min(drained(command, STREAM_INPUT, terminal) for _ in range(options.repeat)) * 1000
            counted = "-" if on_node(folder) else f"{stream_instructions(command, STREAM_INPUT, terminal):,}"
            print(f"{str(folder):16} {'a pseudo-terminal' if terminal else 'a pipe':22}"
                  f" {write_calls(command, STREAM_INPUT, terminal):>10} {wall:8.1f} {counted:>15}")
    start_up(options.builds)
    for folder in [folder for folder in options.builds if not on_node(folder)]:
        print(f"{folder}: the frame's own instructions per gridfill field (n = {FIELDS_N}):"
              f" {frame_per_field(folder):.1f}")
    for folder in [folder for folder in options.builds if on_node(folder)]:
        for name, _ in small:
            code = (folder / "bin" / f"{name}.wasm").read_bytes()
            print(f"{folder}: {name}.wasm {len(code):,} bytes, {len(gzip.compress(code, 9)):,} gzipped")
        if (folder / "web").is_dir():  # Chromium's driver is the system interpreter's
            subprocess.run(["/usr/bin/python3", str(SOURCE / "bench" / "web"), str(folder)], check=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
