"""Coverage-guided fuzzing of what a user types into a reading program, with afl++.

  tests/afl/run PROGRAM SECONDS      fuzz the program's standard input for SECONDS
  tests/afl/run --report PROGRAM     what the last run found, checked again
  tests/afl/run --keep PROGRAM       minimise what the fuzzing kept into the kept corpus,
                                     tests/afl/corpus/PROGRAM/ (the suite replays it)

The fuzzed programs are those of the afl preset (build-afl/bin: the programs
and the runtime compiled from the GCC sources, instrumented by afl-clang-fast,
with the address and undefined-behaviour sanitizers), built here if need be.
The seeds are the inputs of the program's transcript cases, its small run of
programs.txt and its kept corpus. When the time is up:
  - every crash and every hang is listed in build-afl/fuzz/PROGRAM/findings.txt,
    each with the command that reproduces it;
  - every input that the fuzzing kept, and every hang, is run through the
    normal build (build/bin) and compared with the program's model in
    exercises.fuzz, so that a wrong value read without a crash is found too,
    and a hang that is only a long loop is told from one that never ends.
Exits 1 if a crash or a model difference was found.

Options: --afl DIR (the instrumented build), --normal DIR (the normal build),
--timeout MS (afl's time limit of one run, 500).
"""

import argparse
import os
import shutil
import subprocess
import sys
from pathlib import Path

from exercises import ROOT, models, suite, tool_command, transcript

CORPUS = ROOT / "tests" / "afl" / "corpus"
# The inputs that the normal build checks by the model, within the fuzz run's time limit.
CHECK_PASSES = 10_000_000
# And an input longer than this stays out (the transcript cases hold a line
# of a megabyte, which afl-cmin keeps as a path of its own).
MOST_BYTES = 4096
# afl-tmin pays for the longer inputs only, and gets a while for each.
TRIM_FROM_BYTES = 256
TRIM_SECONDS = 30
ENVIRONMENT = {
    "AFL_SKIP_CPUFREQ": "1", "AFL_NO_AFFINITY": "1", "AFL_NO_UI": "1",
    "AFL_I_DONT_CARE_ABOUT_MISSING_CRASHES": "1", "GFORTRAN_ERROR_BACKTRACE": "0",
}


def model_of(program):
    modelled = {p.name: p.fuzz for p in suite.programs() if p.fuzz}
    if program not in modelled:
        raise SystemExit(f"{program} reads nothing, or is no program of programs.txt")
    return models.MODELS[modelled[program]]


def build(afl, program):
    if not (afl / "CMakeCache.txt").exists():
        subprocess.run(["cmake", "--preset", "afl", "-B", str(afl)], cwd=ROOT, check=True)
    subprocess.run(["cmake", "--build", str(afl), "-j2", "--target", program], check=True)


def seeds(program, folder):
    """The suite's inputs of the program, one file each."""
    cases = transcript.read_cases(ROOT / "tests" / f"{program}.test").values()
    (small,) = [p.small_run for p in suite.programs() if p.name == program]
    inputs = {case["in"] for case in cases if case["in"]} | {small}
    inputs |= {path.read_bytes() for path in sorted((CORPUS / program).glob("*"))}
    shutil.rmtree(folder, ignore_errors=True)
    folder.mkdir(parents=True)
    for number, stdin in enumerate(sorted(inputs)):
        (folder / f"seed{number:03}").write_bytes(stdin)


def environment():
    return {**os.environ, **ENVIRONMENT}


def found(out, kind):
    folder = out / "default" / kind
    return sorted(path for path in folder.glob("id:*")) if folder.is_dir() else []


def plain_name(path):
    """afl's name of an input (id:000012,src:...), without the characters
    that the fuzz run's report and the shell would have to quote."""
    return path.name.replace(":", "_").replace(",", "_")


def model_check(program, inputs, normal, work):
    """Runs the inputs through the normal build with exercises.fuzz: its report, and whether all passed."""
    folder = work / program
    shutil.rmtree(work, ignore_errors=True)
    folder.mkdir(parents=True)
    for path in inputs:
        shutil.copy(path, folder / plain_name(path))
    result = subprocess.run([*tool_command("fuzz"), "--bin", str(normal), "--programs", program,
                             "--corpus", str(work)], capture_output=True, text=True)
    return result.stdout, result.returncode == 0


def stats(out):
    path = out / "default" / "fuzzer_stats"
    if not path.exists():
        return {}
    return {key.strip(): value.strip() for key, value in (line.split(":", 1) for line in path.read_text().splitlines())}


def fuzz_program(options):
    model_of(options.program)
    build(options.afl, options.program)
    work = options.afl / "fuzz" / options.program
    seeds(options.program, work / "seeds")
    out = work / "findings"
    shutil.rmtree(out, ignore_errors=True)
    binary = options.afl / "bin" / options.program
    command = ["afl-fuzz", "-i", str(work / "seeds"), "-o", str(out), "-m", "none", "-t", f"{options.timeout}+",
               "-V", str(options.seconds), "--", str(binary)]
    print("$", " ".join(command), flush=True)
    subprocess.run(command, env=environment(), stdout=subprocess.DEVNULL, check=True)
    return report(options, work, out, binary)


def report(options, work, out, binary):
    figures = stats(out)
    crashes, hangs, queue = found(out, "crashes"), found(out, "hangs"), found(out, "queue")
    lines = [f"{options.program}: {figures.get('execs_done', '?')} runs in {figures.get('run_time', '?')} s,"
             f" {len(queue)} inputs kept ({figures.get('bitmap_cvg', '?')} of the map),"
             f" {len(crashes)} crashes, {len(hangs)} hangs"]
    for path in crashes:
        lines.append(f"crash: GFORTRAN_ERROR_BACKTRACE=0 {binary} < '{path}'")
    # A loop of a billion passes, or a table of a million cells, outlasts
    # afl's time limit by design: a hang counts where the normal build does
    # not then print what the model says within the fuzz run's time limit.
    model = model_of(options.program)
    for path in hangs:
        lines.append(f"hang ({models.passes(model, path.read_bytes())} passes):"
                     f" GFORTRAN_ERROR_BACKTRACE=0 {binary} < '{path}'")
    # gridfill's table of 10,000 rows prints half a gigabyte: past the fuzz run's time limit.
    costly = [path for path in queue + hangs if models.passes(model, path.read_bytes()) > CHECK_PASSES]
    checked, passed = model_check(options.program, [path for path in queue + hangs if path not in costly],
                                  options.normal, work / "model")
    lines.append(f"the kept inputs and the hangs on the normal build, by the model ({len(costly)} of more than"
                 f" {CHECK_PASSES} passes left out):")
    lines += ["  " + line for line in checked.splitlines()]
    text = "\n".join(lines) + "\n"
    (work / "findings.txt").write_text(text)
    print(text + f"(in {work / 'findings.txt'})")
    return 0 if passed and not crashes else 1


def keep(options):
    """afl-cmin of what the fuzzing kept, the costly inputs left out, afl-tmin of the longer ones."""
    model = model_of(options.program)
    work = options.afl / "fuzz" / options.program
    queue = work / "findings" / "default" / "queue"
    binary = str(options.afl / "bin" / options.program)
    cheap = work / "cheap"
    shutil.rmtree(cheap, ignore_errors=True)
    cheap.mkdir()
    for path in sorted(queue.glob("id:*")):
        stdin = path.read_bytes()
        if len(stdin) <= MOST_BYTES and models.passes(model, stdin) <= models.MOST_KEPT_PASSES:
            shutil.copy(path, cheap / plain_name(path))
    minimal = work / "minimal"
    shutil.rmtree(minimal, ignore_errors=True)
    subprocess.run(["afl-cmin", "-i", str(cheap), "-o", str(minimal), "-m", "none", "-t", "2000", "--", binary],
                   env=environment(), stdout=subprocess.DEVNULL, check=True)
    kept = CORPUS / options.program
    shutil.rmtree(kept, ignore_errors=True)
    kept.mkdir(parents=True)
    for number, path in enumerate(sorted(minimal.iterdir())):
        target = kept / f"{number:03}"
        shutil.copy(path, target)
        if path.stat().st_size >= TRIM_FROM_BYTES:
            trim = ["afl-tmin", "-i", str(path), "-o", str(target), "-m", "none", "-t", "2000", "--", binary]
            try:
                subprocess.run(trim, env=environment(), capture_output=True, timeout=TRIM_SECONDS)
            except subprocess.TimeoutExpired:
                shutil.copy(path, target)  # what afl-tmin wrote so far may not take the same path
    print(f"{options.program}: {len(list(queue.glob('id:*')))} kept by the fuzzing, {len(list(cheap.iterdir()))} of"
          f" at most {models.MOST_KEPT_PASSES} passes and {MOST_BYTES} bytes, {len(list(kept.iterdir()))} after afl-cmin,"
          f" {sum(path.stat().st_size for path in kept.iterdir())} bytes, in {kept}")
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--keep", action="store_true")
    parser.add_argument("--report", action="store_true")
    parser.add_argument("program")
    parser.add_argument("seconds", nargs="?", type=int)
    parser.add_argument("--afl", type=Path, default=ROOT / "build-afl")
    parser.add_argument("--normal", type=Path, default=ROOT / "build" / "bin")
    parser.add_argument("--timeout", type=int, default=500)
    options = parser.parse_args()
    options.afl, options.normal = options.afl.resolve(), options.normal.resolve()
    if options.keep:
        return keep(options)
    if options.report:
        work = options.afl / "fuzz" / options.program
        return report(options, work, work / "findings", options.afl / "bin" / options.program)
    if options.seconds is None:
        parser.error("how many seconds?")
    return fuzz_program(options)


if __name__ == "__main__":
    sys.exit(main())
