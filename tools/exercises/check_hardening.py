"""What the linked programs say of their defences against memory errors.

  .ci/check-hardening SYSTEM CPU PROGRAM...

SYSTEM and CPU are the target's (targets.txt). For each program it prints
the defences found, and it exits 1 naming each one that is missing.

Linux (readelf): position-independent, RELRO with every symbol bound at load
(BIND_NOW), a non-executable stack, the stack protector's and the fortified
C library's functions among those it calls (among its own symbols, for a
static PIE: there the C library's objects may name them as well, and the
options below are what show them in the program's own code), and the
options its own compile units were built with (their DW_AT_producer): -fstack-protector-strong,
-fstack-clash-protection, and -fcf-protection where targets.txt gives it,
each the last of its family there (the compiler heeds the last: -fno-stack-protector after
-fstack-protector-strong takes the protector out). The image cannot show
stack-clash probes where no function has a frame larger than a page, nor
x86's control-flow property where the C library's start files lack it, as
Debian 12's do: the options stand for them.

Windows (objdump): ASLR (DYNAMIC_BASE, and HIGH_ENTROPY_VA on x86-64), DEP
(NX_COMPAT), the stack protector's __stack_chk_fail linked in, and
-fstack-protector-strong the last of its family among its compile units'
options.
"""

import re
import subprocess
import sys

from exercises import suite

# The project's own sources, by the names their compile units carry: the
# frame's and the bodies'.
OWN_SOURCES = re.compile(r"(?:^|/)(?:" + "|".join(map(re.escape, ["frame", *suite.folders()])) + r")/[^ ]+\.cpp$")

# The options that set what each checked option sets, the checked one among
# them, and the words each checked option may stand as.
FAMILIES = {
    "-fstack-protector-strong": re.compile(r"-f(?:no-)?stack-protector(?:-\w+)?"),
    "-fstack-clash-protection": re.compile(r"-f(?:no-)?stack-clash-protection"),
    "-fcf-protection": re.compile(r"-f(?:no-)?cf-protection(?:=\w+)?"),
}
SPELLINGS = {"-fcf-protection": {"-fcf-protection", "-fcf-protection=full"}}


def run(*command):
    return subprocess.run(command, capture_output=True, text=True, check=True).stdout


def producers(program, system):
    """The options of each of the program's own compile units (readelf reads
    no Windows program, objdump no other CPU's)."""
    dump = ("readelf", "--debug-dump=info", "-W") if system == "linux" else ("objdump", "--dwarf=info")
    found = []
    name, producer = None, ""
    for line in run(*dump, program).splitlines():
        if "DW_TAG_compile_unit" in line:
            name, producer = None, ""
        # The value follows the form's notes: "(strp) (offset: 0x2c7a): ..." in
        # readelf's words, "(indirect string, offset: 0x2c7a): ..." in objdump's.
        match = re.search(r"DW_AT_(name|producer) *:(?: \([^)]*\))*:? (.*)$", line)
        if not match:
            continue
        if match.group(1) == "producer":
            producer = match.group(2)
        elif name is None:
            name = match.group(2).strip()
            if OWN_SOURCES.search(name):
                found.append((name, producer))
    return found


def compiled_with(program, options, system):
    """Whether every compile unit of the program's own was built with each
    option; nothing where the program is stripped (a Debian package's are:
    the archive built with them carries the same programs unstripped)."""
    units = producers(program, system)
    if not units and not has_debug_information(program):
        return {}
    # Debug information that names none of the program's own units shows
    # nothing of their options.
    return {option: bool(units) and all(last_of_family(option, producer) in SPELLINGS.get(option, {option}) for _, producer in units)
            for option in options}


def last_of_family(option, producer):
    """The option of the checked option's family that a compile unit heeds:
    the last one its command line gives, or None."""
    family = [word for word in producer.split() if FAMILIES[option].fullmatch(word)]
    return family[-1] if family else None


def has_debug_information(program):
    return ".debug_info" in run("objdump", "-h", program)


def target_options(system, cpu):
    """The compile options that targets.txt gives the targets of that system
    and CPU: two targets may share a CPU (armel and armhf)."""
    matching = [target for target in suite.targets() if target.system == system and target.cpu == cpu]
    if not matching:
        raise SystemExit(f"targets.txt lists no {system} target for {cpu}")
    return [option for target in matching for option in target.options]


def linux(program, cpu):
    header = run("readelf", "-hW", program)
    dynamic = run("readelf", "-dW", program)
    segments = run("readelf", "-lW", program)
    # A program that the kernel starts without a dynamic linker (a static
    # PIE) names the C library's functions among its own symbols.
    static = "INTERP" not in segments
    symbols = run("readelf", "--syms" if static else "--dyn-syms", "-W", program)
    stack = re.search(r"GNU_STACK\s+\S+\s+\S+\s+\S+\s+\S+\s+\S+\s+(\S+)", segments)
    held = {
        "PIE": "DYN (Position-Independent" in header and re.search(r"FLAGS_1\).*\bPIE\b", dynamic) is not None,
        "RELRO": "GNU_RELRO" in segments,
        "BIND_NOW": re.search(r"\(FLAGS\).*\bBIND_NOW\b|\(FLAGS_1\).*\bNOW\b|\(BIND_NOW\)", dynamic) is not None,
        "NX stack": stack is not None and "E" not in stack.group(1),
        "stack protector": "__stack_chk_fail" in symbols,
        "fortified calls": re.search(r"__(?!stack_chk_fail)\w+_chk\b", symbols) is not None,
    }
    options = ["-fstack-protector-strong", "-fstack-clash-protection"]
    if "-fcf-protection" in target_options("linux", cpu):
        options.append("-fcf-protection")
    held.update(compiled_with(program, options, "linux"))
    return held


def windows(program, cpu):
    headers = run("objdump", "-p", program)
    symbols = run("objdump", "-t", program)
    held = {
        "DYNAMIC_BASE": "DYNAMIC_BASE" in headers,
        "NX_COMPAT": "NX_COMPAT" in headers,
        "stack protector": re.search(r"\b_?__stack_chk_fail\b", symbols) is not None,
    }
    if cpu == "x86_64":
        held["HIGH_ENTROPY_VA"] = re.search(r"^\s+HIGH_ENTROPY_VA$", headers, re.M) is not None
    held.update(compiled_with(program, ["-fstack-protector-strong"], "windows"))
    return held


def main():
    if len(sys.argv) < 4 or sys.argv[1] not in ("linux", "windows"):
        raise SystemExit(__doc__)
    system, cpu, programs = sys.argv[1], sys.argv[2], sys.argv[3:]
    missing = 0
    for program in programs:
        held = (linux if system == "linux" else windows)(program, cpu)
        lacking = [name for name, present in held.items() if not present]
        print(f"{program}: {', '.join(name for name, present in held.items() if present)}"
              + (f"; MISSING: {', '.join(lacking)}" if lacking else ""))
        missing += bool(lacking)
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
