"""Makes the web page's folder, and its archive: the page's own files, the
terminal that npm installed, the module that runs the programs, and the
exercises' sources.

A page opened from disk can neither fetch a file nor start a worker from
one, so what the page needs as text comes as scripts that set a constant:
the worker's whole code (the module, then page/worker.js) in program.js,
and each exercise's name, description (programs.txt) and source in
exercises.js."""

import argparse
import json
import shutil
import sys
from pathlib import Path

from exercises import reproducible, suite
from exercises.reproducible import FILE_MODE, FOLDER_MODE


def constant(name, value):
    return f"const {name} = {json.dumps(value, ensure_ascii=False, indent=1)};\n"


def archive(folder, path, epoch):
    """The folder in a ZIP that the same sources make byte for byte: members
    in a fixed order, dated from epoch, with fixed modes and no owner."""
    top = path.name.removesuffix(".zip")
    path.parent.mkdir(parents=True, exist_ok=True)
    members = [(f"{top}/{member.relative_to(folder).as_posix()}/", b"", FOLDER_MODE) if member.is_dir() else
               (f"{top}/{member.relative_to(folder).as_posix()}", member.read_bytes(), FILE_MODE)
               for member in sorted(folder.rglob("*"))]
    reproducible.write_zip(path, members, epoch)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--module", type=Path, required=True, help="the module's script, as emcc made it")
    parser.add_argument("--page", type=Path, required=True, help="the page's own files")
    parser.add_argument("--terminal", type=Path, required=True, help="the terminal's package, as npm installed it")
    parser.add_argument("--root", type=Path, required=True, help="the repository")
    parser.add_argument("--out", type=Path, required=True, help="the folder to make")
    parser.add_argument("--archive", type=Path, required=True, help="the ZIP of the folder to make")
    parser.add_argument("--epoch", type=int, required=True,
                        help="the commit's time: the archive's members carry it, unless SOURCE_DATE_EPOCH is set")
    options = parser.parse_args()
    if options.out.exists():
        shutil.rmtree(options.out)
    options.out.mkdir(parents=True)
    worker = options.module.read_text(encoding="utf-8") + "\n" + (options.page / "worker.js").read_text(encoding="utf-8")
    (options.out / "program.js").write_text(constant("CONSOLE_WORKER", worker), encoding="utf-8")
    exercises = []
    for program in suite.programs(options.root / "programs.txt"):
        source = (options.root / program.folder / f"{program.name}.cpp").read_text(encoding="utf-8")
        exercises.append({"name": program.name, "description": program.description,
                          "file": f"{program.folder}/{program.name}.cpp", "source": source})
    (options.out / "exercises.js").write_text(constant("EXERCISES", exercises), encoding="utf-8")
    for page_file in sorted(options.page.iterdir()):
        if page_file.name != "worker.js":
            shutil.copyfile(page_file, options.out / page_file.name)
    terminal = options.out / "xterm"
    terminal.mkdir()
    for name in ("lib/xterm.js", "css/xterm.css", "LICENSE"):
        shutil.copyfile(options.terminal / name, terminal / Path(name).name)
    archive(options.out, options.archive, reproducible.epoch(options.epoch))
    return 0


if __name__ == "__main__":
    sys.exit(main())
