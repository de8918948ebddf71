"""What users install, for every target of targets.txt, or those named.

  .ci/check-archives [TARGET...]

Each archive holds every program of programs.txt, of the kind the target's
compiler makes, and the note beside bin/ (with CR LF line ends for Windows),
and nothing else; a Linux program needs no runtime library but the C
library's, and a static PIE's pass the suite in an empty root folder; runsum
runs from each unpacked archive (under the target's emulator, or in a fresh
Wine prefix with no DLL beside it, or under node). Each Linux target's
Debian package holds the programs, their manual pages and its documents,
depends on the runtime its programs load, passes lintian with no error,
warning or information, man reads its pages without a warning, and runsum
runs from it; this machine's own package installs with dpkg, puts runsum on
the PATH and each program's page under man, and removes cleanly. The
Windows archives' note carries the pages. Every program of every archive and
package carries its platform's defences (.ci/check-hardening). SHA256SUMS
beside the packages checks each of them and names no other file.
"""

import hashlib
import json
import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

from exercises import ROOT, fuzz, suite, tool_command, transcript

SKIPPED = 77
WEB_PAGE_FILES = ["exercises.js", "index.html", "list.js", "page.js", "program.js", "style.css", "xterm/LICENSE",
                  "xterm/xterm.css", "xterm/xterm.js"]
# What file(1) says that differs from one program to the next.
KIND_DETAILS = [r",? version 1 \([^)]*\)", r", BuildID.*", r", for GNU/Linux.*", r", not stripped", r", with debug_info"]
# A runtime library that an archive's program must not load.
RUNTIME_LIBRARIES = r"libgfortran|libquadmath|libstdc\+\+|libgcc_s"
DEBIAN_DOCUMENTS = ["README.txt", "changelog.gz", "copyright"]


class Failed(SystemExit):
    def __init__(self, message):
        super().__init__(f"check-archives: {message}")


def as_root(command):
    return command if os.geteuid() == 0 else ["sudo", *command]


def output(command, **options):
    return subprocess.run(command, capture_output=True, text=True, **options).stdout


def kind_of(path):
    kind = output(["file", "-b", str(path)]).strip()
    for detail in KIND_DETAILS:
        kind = re.sub(detail, "", kind, count=1)
    return kind


def kind_made_by(target, scratch):
    """What file(1) says of a program that the target's compiler links as its
    archive's are."""
    hello = scratch / f"hello-{target.name}"
    flags = ["-static"] if target.system == "windows" else ["-static-pie"] if target.archive == "static-pie" else []
    subprocess.run([f"{target.triplet}-g++", "-x", "c++", "-", *flags, "-o", str(hello)],
                   input="int main() { return 0; }\n", text=True, check=True)
    (made,) = scratch.glob(f"hello-{target.name}*")
    return kind_of(made)


def unpacked(archive, scratch):
    if not archive.is_file():
        raise Failed(f"no {archive}: build it with the package workflow of its target")
    if archive.name.endswith(".zip"):
        subprocess.run(["unzip", "-q", str(archive), "-d", str(scratch)], check=True)
    else:
        subprocess.run(["tar", "-xzf", str(archive), "-C", str(scratch)], check=True)
    return scratch / re.sub(r"\.(zip|tar\.gz)$", "", archive.name)


def files_in(folder):
    return sorted(path.relative_to(folder).as_posix() for path in folder.rglob("*") if path.is_file())


def check_contents(archive, scratch, programs, suffix, kind, code=None):
    """The unpacked folder. Where a program is two files (WebAssembly: the .js
    that node runs and the .wasm it loads), kind is that of its code's."""
    folder = unpacked(archive, scratch)
    code = code or suffix
    expected = sorted({"README.txt", *(f"bin/{name}{suffix}" for name in programs),
                       *(f"bin/{name}{code}" for name in programs)})
    if files_in(folder) != expected:
        raise Failed(f"{archive} holds:\n" + "\n".join(files_in(folder)) + "\nexpected:\n" + "\n".join(expected))
    # The note's line ends are those of the target's system: CR LF for Windows' Notepad.
    note = (folder / "README.txt").read_bytes()
    if suffix == ".exe" and any(not line.endswith(b"\r") for line in note.removesuffix(b"\n").split(b"\n")):
        raise Failed(f"{archive}: README.txt has a line without CR LF")
    if suffix != ".exe" and b"\r" in note:
        raise Failed(f"{archive}: README.txt has a carriage return")
    for name in programs:
        found = kind_of(folder / "bin" / f"{name}{code}")
        if found != kind:
            raise Failed(f"{archive}: bin/{name}{code} is {found}, expected {kind}")
    return folder


def check_web_page(archive, scratch):
    """The page's folder holds the page, its module, the source of every
    program and the terminal with its licence, and nothing else (the Chromium
    tests, web/test_page.py, show that it works)."""
    folder = unpacked(archive, scratch)
    if files_in(folder) != WEB_PAGE_FILES:
        raise Failed(f"{archive} holds: {' '.join(files_in(folder))}")
    script = (folder / "exercises.js").read_text(encoding="utf-8")
    listed = {entry["file"] for entry in json.loads(script.removeprefix("const EXERCISES = ").rstrip().rstrip(";"))}
    for program in suite.programs():
        if f"{program.folder}/{program.name}.cpp" not in listed:
            raise Failed(f"{archive}: the page lacks {program.name}")


def check_needs(folder, programs):
    needs = subprocess.run([str(ROOT / "tests" / "needs_none_of.sh"), RUNTIME_LIBRARIES,
                            *(str(folder / "bin" / name) for name in programs)])
    if needs.returncode:
        raise Failed(f"{folder}: a program needs a runtime library at load time, or cannot be read")


def check_runs(platform, command, **options):
    """runsum prints what its model gives for its small run."""
    (runsum,) = [program for program in suite.programs() if program.name == "runsum"]
    printed = subprocess.run(command, input=runsum.small_run, stdout=subprocess.PIPE, **options).stdout
    expected = fuzz.small_run("runsum", platform == "windows")
    if printed != expected:
        raise Failed(f"{shlex.join(command)} printed:\n{printed!r}\nexpected:\n{expected!r}")


def check_hardening(system, cpu, paths, what):
    if subprocess.run([str(ROOT / ".ci" / "check-hardening"), system, cpu, *map(str, paths)]).returncode:
        raise Failed(f"{what}: a program lacks a defence")


def empty_root_launcher(root, target_launcher, bits):
    """Under an emulator, the empty folder is its sysroot; where the kernel
    hands i386 programs to qemu (.ci/run), that qemu runs them so too, since
    an empty root has no qemu."""
    if target_launcher:
        return [target_launcher[0], "-L", str(root)]
    binfmt = Path("/proc/sys/fs/binfmt_misc/qemu-i386")
    if bits == 32 and binfmt.is_file() and "enabled" in binfmt.read_text().splitlines():
        return ["qemu-i386", "-L", str(root)]
    return as_root(["unshare", f"--root={root}"])


def check_empty_root(folder, target_launcher, scratch, programs):
    """A static PIE needs nothing of the system but the kernel. Every case of
    the suite that a shipped program can give passes with the programs alone
    in an empty root folder: no C library, no dynamic linker, no /dev, no
    /proc (so the runtime's backtrace cannot open the program to name its
    frames, and standard error is compared up to its header). Each program
    has a case that ran there and passed."""
    root = scratch / "empty-root"
    shutil.rmtree(root, ignore_errors=True)
    shutil.copytree(folder / "bin", root)
    bits = 64 if (root / "runsum").read_bytes()[4] == 2 else 32  # the ELF class
    launcher = empty_root_launcher(root, target_launcher, bits)
    in_root = launcher[0] in ("unshare", "sudo")
    for name in programs:
        path = f"/{name}" if in_root else str(root / name)
        case_file = ROOT / "tests" / f"{name}.test"
        passed = 0
        for case in transcript.read_cases(case_file):
            run = subprocess.run([*tool_command("driver"), "--shipped", "--backtrace", "short", "--bits", str(bits),
                                  "--program", path, "--launcher", shlex.join(launcher), str(case_file), case],
                                 capture_output=True, text=True)
            if run.returncode not in (0, SKIPPED):
                raise Failed(f"{name}.{case} in an empty root:\n{run.stdout}{run.stderr}")
            if run.returncode == 0:
                passed += 1
        if not passed:
            raise Failed(f"{name}: no case ran and passed in an empty root ({shlex.join(launcher)})")
    print(f"empty root: every case of every program passes ({shlex.join(launcher)})", file=sys.stderr)


def debian_files(programs):
    return sorted([*(f"./usr/bin/{name}" for name in programs),
                   *(f"./usr/share/man/man1/{name}.1.gz" for name in programs),
                   "./usr/share/man/man7/console-exercises.7.gz",
                   *(f"./usr/share/doc/console-exercises/{name}" for name in DEBIAN_DOCUMENTS)])


def check_debian_package(package, target, scratch, programs):
    if not package.is_file():
        raise Failed(f"no {package}: build it with the package workflow of its target")
    held = sorted(line.split()[5] for line in output(["dpkg-deb", "--contents", str(package)]).splitlines()
                  if not line.startswith("d"))
    if held != debian_files(programs):
        raise Failed(f"{package} holds:\n" + "\n".join(held) + "\nexpected:\n" + "\n".join(debian_files(programs)))
    if output(["dpkg-deb", "--field", str(package), "Architecture"]).strip() != target.name:
        raise Failed(f"{package} is not for {target.name}")
    if "libgfortran5" not in output(["dpkg-deb", "--field", str(package), "Depends"]):
        raise Failed(f"{package} does not depend on libgfortran5, whose runtime its programs load")
    problems = [line for line in output(["lintian", "-I", str(package)]).splitlines() if re.match(r"[EWI]:", line)]
    if problems:
        raise Failed(f"lintian on {package}:\n" + "\n".join(problems))
    root = scratch / f"deb-{target.name}"
    subprocess.run(["dpkg-deb", "-x", str(package), str(root)], check=True)
    check_debian_manual(package, root)
    check_hardening("linux", target.cpu, sorted((root / "usr" / "bin").iterdir()), package)
    check_runs("linux", [*target.launcher, str(root / "usr" / "bin" / "runsum")])


def check_debian_manual(package, root):
    """man reads every page without a warning, and the programs carry no
    .comment section (lintian -I reports one)."""
    for page in sorted(root.glob("usr/share/man/man*/*.gz")):
        warnings = subprocess.run(["man", "--warnings", "-l", str(page)], stdout=subprocess.DEVNULL,
                                  stderr=subprocess.PIPE, text=True,
                                  env={**os.environ, "LC_ALL": "C.UTF-8", "MANWIDTH": "80"}).stderr
        if warnings:
            raise Failed(f"{package}: man warns of /{page.relative_to(root)}:\n{warnings}")
    for program in sorted((root / "usr" / "bin").iterdir()):
        if " .comment " in output(["readelf", "-S", "-W", str(program)]):
            raise Failed(f"{package}: /{program.relative_to(root)} keeps its .comment section")


def check_installed_manual(programs):
    """man shows each program's own page and the suite's, and apropos finds
    the pages by the words of their NAME lines."""
    for name in programs:
        if not re.search(rf"NAME\s*{name}\s+-\s", output(["man", "-P", "cat", name])):
            raise Failed(f"man {name} shows no page of its own")
    if not re.search(r"NAME\s*console-exercises\s+-\s.*EXERCISES", output(["man", "-P", "cat", "7", "console-exercises"]),
                     re.S):
        raise Failed("man 7 console-exercises shows no page for the suite")
    found = {line.split()[0] for line in output(["apropos", "pointer"]).splitlines() if line.strip()}
    if not {"scalias", "secalias"} <= found:
        raise Failed(f"apropos pointer finds {' '.join(sorted(found))}, not scalias and secalias")


def check_note_pages(folder, programs):
    """The note carries the suite's page and each program's, as man shows them,
    with the CR LF line ends that Notepad wants (read as they are, not as text)."""
    note = (folder / "README.txt").read_bytes().decode("utf-8")
    for heading in ["CONSOLE-EXERCISES(7)", *(f"{name.upper()}(1)" for name in programs)]:
        if not re.search(rf"^{re.escape(heading)} .* {re.escape(heading)}\r$", note, re.M):
            raise Failed(f"{folder}/README.txt lacks the page {heading}")


def install_and_remove(package, programs):
    """This machine's package installs, works from the PATH, and goes."""
    subprocess.run(as_root(["dpkg", "-i", str(package)]), stdout=subprocess.DEVNULL, check=True)
    if shutil.which("runsum") != "/usr/bin/runsum":
        raise Failed(f"dpkg -i {package} put no runsum on the PATH")
    check_runs("linux", ["runsum"])
    check_installed_manual(programs)
    subprocess.run(as_root(["dpkg", "-r", "console-exercises"]), stdout=subprocess.DEVNULL, check=True)
    left = [path for path in ("/usr/bin/runsum", "/usr/share/man/man1/runsum.1.gz", "/usr/share/doc/console-exercises")
            if os.path.lexists(path)]
    if left:
        raise Failed(f"dpkg -r left files of the package behind: {' '.join(left)}")


def check_sums(packages):
    """SHA256SUMS beside the packages checks each of them, and names no other file."""
    sums = packages / "SHA256SUMS"
    lines = [re.fullmatch(r"([0-9a-f]{64}) [ *](.+)", line) for line in sums.read_text().splitlines()] \
        if sums.is_file() else [None]
    if None in lines:
        raise Failed(f"{sums} is missing, or holds a line that is not a checksum and a name")
    listed = {found.group(2): found.group(1) for found in lines}
    present = {path.name for path in packages.iterdir() if path.is_file() and path.name != "SHA256SUMS"}
    wrong = [name for name, digest in listed.items()
             if name not in present or hashlib.sha256((packages / name).read_bytes()).hexdigest() != digest]
    if wrong or set(listed) != present:
        raise Failed(f"{packages}/SHA256SUMS does not check each of its archives and packages")


def only(pattern, folder):
    """The package of the folder that the pattern names (check_contents says where there is none)."""
    matches = sorted(folder.glob(pattern))
    return matches[0] if matches else folder / pattern


def check_windows(target, packages, scratch, programs):
    folder = check_contents(only(f"console-exercises-*-{target.name}.zip", packages), scratch, programs, ".exe",
                            kind_made_by(target, scratch))
    check_hardening(target.system, target.cpu, sorted((folder / "bin").iterdir()), folder)
    check_note_pages(folder, programs)
    # In a fresh Wine prefix, from its folder, with no DLL beside it.
    check_runs("windows", [*target.launcher, "runsum.exe"], cwd=folder / "bin",
               env={**os.environ, "WINEPREFIX": str(scratch / "prefix")})


def check_wasm(target, packages, scratch, programs):
    # No image defences to check: cmake/Hardening.cmake says why.
    folder = check_contents(only(f"console-exercises-*-{target.name}.tar.gz", packages), scratch, programs, ".js",
                            "WebAssembly (wasm) binary module version 0x1 (MVP)", ".wasm")
    check_runs("linux", [*target.launcher, str(folder / "bin" / "runsum.js")])
    check_web_page(only("console-exercises-*-web.zip", packages), scratch)


def check_linux(target, packages, scratch, programs, host):
    folder = check_contents(only(f"console-exercises-*-linux-{target.name}.tar.gz", packages), scratch, programs, "",
                            kind_made_by(target, scratch))
    check_needs(folder, programs)
    if target.archive == "static-pie":
        check_empty_root(folder, target.launcher, scratch, programs)
    check_hardening(target.system, target.cpu, sorted((folder / "bin").iterdir()), folder)
    check_runs("linux", [*target.launcher, str(folder / "bin" / "runsum")])
    package = only(f"console-exercises_*_{target.name}.deb", packages)
    check_debian_package(package, target, scratch, programs)
    if target.name == host:
        install_and_remove(package, programs)


def stop_wine(server, scratch):
    """Stops the server of the Wine prefix that the Windows targets used."""
    subprocess.run([server, "--kill"], env={**os.environ, "WINEPREFIX": str(scratch / "prefix")},
                   stderr=subprocess.DEVNULL)


def main():
    named = sys.argv[1:]
    if {"-h", "--help"} & set(named):
        print(__doc__)
        return 0
    programs = [program.name for program in suite.programs()]
    targets = [target for target in suite.targets() if not named or target.name in named]
    unknown = set(named) - {target.name for target in targets}
    if not programs or not targets or unknown:
        raise SystemExit(__doc__ + (f"\nno target {' '.join(sorted(unknown))} in targets.txt" if unknown else ""))
    host = output(["dpkg", "--print-architecture"]).strip()
    with tempfile.TemporaryDirectory() as scratch_name:
        scratch = Path(scratch_name)
        servers = set()
        try:
            for target in targets:
                packages = ROOT / ("build-package" if target.name == host else f"build-package-{target.name}") / "package"
                check_sums(packages)
                if target.system == "windows":
                    servers.add(target.server)
                    check_windows(target, packages, scratch, programs)
                elif target.system == "wasm":
                    check_wasm(target, packages, scratch, programs)
                else:
                    check_linux(target, packages, scratch, programs, host)
                print(f"archives: {target.name}")
        finally:
            for server in servers:
                stop_wine(server, scratch)
    print(f"archives: all {len(programs)} programs of the right kind in each of {len(targets)} targets, needing no"
          f" runtime library but the system's; runsum runs from each archive and Debian package, and {host}'s installs")
    return 0


if __name__ == "__main__":
    sys.exit(main())
