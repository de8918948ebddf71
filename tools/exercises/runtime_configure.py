"""Makes the configuration headers of libgfortran's C sources, for a target
whose Fortran compiler does not exist, so that libgfortran's own configure
cannot run there (WebAssembly), or for this machine's C library, where the
runtime is compiled with the programs' instrumentation (fuzzing, coverage).

  python3 -m exercises.runtime_configure --cc "CMD" --source DIR --out DIR --fortran CMD

Everything the target has is found out from its C compiler: a header by
__has_include, a function by one link that names them all and lists those it
cannot resolve, a type or a field by a compile, a size by the compiler's own
macros. What cannot be found out that way is chosen below, each with its
reason, in CHOSEN and KINDS. Writes into DIR:
  config.h      config.h.in with every macro defined or left out
  kinds.h       the runtime's kinds, by libgfortran's mk-kinds-h.sh
  gstdint.h, gthr-default.h, fpu-target.h
                the headers that configure would write or link
"""

import argparse
import re
import shlex
import subprocess
import sys
import tempfile
from dataclasses import dataclass
from pathlib import Path

@dataclass(frozen=True)
class WhereLinked:
    """A choice that holds where the C library links the function: 1 there,
    undefined elsewhere."""
    function: str


# Macros whose value is a decision, not a fact of the target's C library:
# a value, None (left undefined), or WhereLinked.
CHOSEN = {
    # The programs have one thread: the runtime's locks are the single-thread
    # stand-ins of gthr-single.h, which need no weak symbols.
    "GTHREAD_USE_WEAK": None,
    "SUPPORTS_WEAK": None,
    "SUPPORTS_WEAKREF": None,
    "HAVE_ATOMIC_FETCH_ADD": "1",
    # Symbols keep their internal aliases, as in the runtime of the other targets.
    "HAVE_ATTRIBUTE_VISIBILITY": "1",
    "HAVE_ATTRIBUTE_ALIAS": "1",
    # x86's vector units and fused multiply-adds serve only the matrix
    # products, which this runtime leaves out (WebAssembly has neither).
    "HAVE_AVX": None, "HAVE_AVX2": None, "HAVE_AVX128": None, "HAVE_AVX512F": None,
    "HAVE_FMA3": None, "HAVE_FMA4": None,
    # Quad precision is left out with the kinds that would need it (KINDS),
    # and so is POWER's second 128-bit real.
    "HAVE_FLOAT128": None,
    "HAVE_REAL_17": None,
    # The compiler folds these itself.
    "HAVE_INLINE_BUILTIN_COPYSIGN": "1", "HAVE_INLINE_BUILTIN_COPYSIGNL": "1",
    "HAVE_INLINE_BUILTIN_FABS": "1", "HAVE_INLINE_BUILTIN_FABSL": "1",
    # A POSIX system: records end with a line feed, stat works, and a file
    # stays usable after it is unlinked.
    "HAVE_CRLF": None,
    "HAVE_WORKING_STAT": "1",
    "HAVE_UNLINK_OPEN_FILE": "1",
    # strerror_r takes a buffer: POSIX's in musl, GNU's in glibc, which the
    # runtime tells apart by the type it returns.
    "HAVE_STRERROR_R_2ARGS": None,
    # getpwuid_r, where it is found, has POSIX's five arguments.
    "HAVE_POSIX_GETPWUID_R": WhereLinked("getpwuid_r"),
    # The mathematics library is the C library; clock_gettime is never in librt.
    "HAVE_LIBM": "1",
    "HAVE_CLOCK_GETTIME_LIBRT": None,
    "HAVE_MINGW_SNPRINTF": None,
    "STDC_HEADERS": "1",
    # off_t is 64 bits wide without asking, and the C library names no old standard.
    "_FILE_OFFSET_BITS": None, "_LARGE_FILES": None,
    "_MINIX": None, "_POSIX_1_SOURCE": None, "_POSIX_SOURCE": None,
    # These stand for a type that the C library lacks; it has them all.
    "intptr_t": None, "uintptr_t": None, "off_t": None,
    # The names of the package and of libtool's folder, which nothing compiled here reads.
    "LT_OBJDIR": None,
    "PACKAGE_BUGREPORT": None, "PACKAGE_NAME": None, "PACKAGE_STRING": None,
    "PACKAGE_TARNAME": None, "PACKAGE_URL": None, "PACKAGE_VERSION": None,
}

# The integer and real kinds the runtime is built with. The programs use
# integers and reals of kind 4, and the runtime's record numbers kind 8.
# The target also has a 128-bit integer and a 128-bit long double: listing
# neither keeps the quad-precision code, and the library it needs, out.
KINDS = {"integer": "1 2 4 8", "real": "4 8"}

TYPES = {"HAVE_INTPTR_T": "intptr_t", "HAVE_UINTPTR_T": "uintptr_t", "HAVE_PTRDIFF_T": "ptrdiff_t",
         "HAVE_FP_EXCEPT": "fp_except", "HAVE_FP_EXCEPT_T": "fp_except_t",
         "HAVE_FP_RND": "fp_rnd", "HAVE_FP_RND_T": "fp_rnd_t"}
TYPE_HEADERS = ["stdint.h", "stddef.h", "ieeefp.h", "fenv.h"]
# configure.host's choice of the code that sets the FPU: the first whose
# functions the C library has, in its order, else the generic one.
FPU_CODE = [("fpu-glibc", ["HAVE_FEENABLEEXCEPT"]), ("fpu-sysv", ["HAVE_FPSETMASK"]),
            ("fpu-aix", ["HAVE_FP_ENABLE", "HAVE_FP_TRAP"])]
FIELDS = {"HAVE_STRUCT_STAT_ST_BLKSIZE": "st_blksize", "HAVE_STRUCT_STAT_ST_BLOCKS": "st_blocks",
          "HAVE_STRUCT_STAT_ST_RDEV": "st_rdev"}
SIZES = {"SIZEOF_CHAR": "1", "SIZEOF_SHORT": "__SIZEOF_SHORT__", "SIZEOF_INT": "__SIZEOF_INT__",
         "SIZEOF_LONG": "__SIZEOF_LONG__", "SIZEOF_VOID_P": "__SIZEOF_POINTER__"}


class Compiler:
    def __init__(self, command, work):
        self.command = shlex.split(command)
        self.work = work

    def run(self, source, *options, suffix=".c"):
        path = self.work / f"probe{suffix}"
        path.write_text(source)
        return subprocess.run([*self.command, *options, str(path)], cwd=self.work,
                              capture_output=True, text=True)

    def headers(self, names):
        """The macros of the headers that exist, found by one preprocessor run."""
        lines = [f"#if __has_include(<{header}>)\nfound {name}\n#endif" for name, header in names.items()]
        result = self.run("\n".join(lines), "-E", "-P")
        return set(re.findall(r"^found (\w+)$", result.stdout, re.M))

    def functions(self, names):
        """The macros of the functions that link: one link names them all,
        and lists what it cannot resolve, from the C library and the JavaScript
        libraries alike."""
        declarations = "".join(f"extern char {function}(void);\n" for function in names.values())
        uses = "".join(f"  (void *) {function},\n" for function in names.values())
        # main reads the table, or the linker would drop it unread.
        source = (f"{declarations}void *volatile used[] = {{\n{uses}}};\n"
                  "int main(void) { return used[0] != 0; }\n")
        # emscripten's linker and GNU ld each list what is missing in their own words.
        if self.macro("__EMSCRIPTEN__") == "1":
            link = ["-o", "probe.js", "-sERROR_ON_UNDEFINED_SYMBOLS=0"]
        else:
            link = ["-o", "probe", "-Wl,--warn-unresolved-symbols", "-lm"]
        result = self.run(source, *link, "-Wno-builtin-requires-header", "-Wno-incompatible-library-redeclaration")
        if result.returncode != 0:
            raise SystemExit(f"the link that finds the functions failed:\n{result.stderr}")
        missing = set(re.findall(r"undefined (?:symbol: |reference to `)(\w+)", result.stderr))
        return {name for name, function in names.items() if function not in missing}

    def compiles(self, source):
        return self.run(source, "-fsyntax-only").returncode == 0

    def macro(self, expression):
        result = self.run(f"value {expression}\n", "-E", "-P")
        return result.stdout.split()[-1]


def header_name(macro):
    name = macro[len("HAVE_"):-len("_H")].lower()
    return "sys/" + name[len("sys_"):] + ".h" if name.startswith("sys_") else name + ".h"


def configuration(compiler, macros):
    values = {}
    headers = {name: header_name(name) for name in macros if name.endswith("_H") and name.startswith("HAVE_")}
    found = compiler.headers(headers)
    values.update({name: "1" if name in found else None for name in headers})
    include = "".join(f"#if __has_include(<{header}>)\n#include <{header}>\n#endif\n" for header in TYPE_HEADERS)
    for name, type_name in TYPES.items():
        values[name] = "1" if compiler.compiles(f"{include}{type_name} probe;\n") else None
    for name, field in FIELDS.items():
        values[name] = "1" if compiler.compiles(f"#include <sys/stat.h>\nint probe(struct stat *s) {{ return sizeof s->{field}; }}\n") else None
    for name, expression in SIZES.items():
        values[name] = compiler.macro(expression)
    functions = {name: name[len("HAVE_"):].lower() for name in macros
                 if name.startswith("HAVE_") and name not in values and name not in CHOSEN}
    linked = compiler.functions(functions)
    values.update({name: "1" if name in linked else None for name in functions})
    for name, value in CHOSEN.items():
        values[name] = values.get("HAVE_" + value.function.upper()) if isinstance(value, WhereLinked) else value
    unknown = set(macros) - set(values)
    if unknown:
        raise SystemExit(f"config.h.in has macros that nothing here decides: {' '.join(sorted(unknown))}")
    return values


def write(path, text):
    """Leaves a file that already says this alone, so that a new configure
    rebuilds nothing."""
    if not path.exists() or path.read_text() != text:
        path.write_text(text)


def write_config(template, values, out):
    def replace(match):
        value = values[match.group(1)]
        return f"#define {match.group(1)} {value}" if value is not None else f"/* #undef {match.group(1)} */"
    write(out, re.sub(r"^#undef (\w+)$", replace, template, flags=re.M))


def write_kinds(source, fortran, out):
    """libgfortran's own script writes kinds.h; the Fortran compiler it asks
    only says which kinds it knows and the limits of IEEE single and double
    precision, which are the same on every target."""
    with tempfile.TemporaryDirectory() as work:
        result = subprocess.run(["sh", str(source / "mk-kinds-h.sh"), KINDS["integer"], KINDS["real"], fortran],
                                cwd=work, capture_output=True, text=True, check=True)
    write(out, result.stdout)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--cc", required=True)
    parser.add_argument("--source", required=True, type=Path, help="libgfortran's folder in the GCC sources")
    parser.add_argument("--out", required=True, type=Path)
    parser.add_argument("--fortran", required=True)
    arguments = parser.parse_args()
    arguments.out.mkdir(parents=True, exist_ok=True)
    template = (arguments.source / "config.h.in").read_text()
    macros = re.findall(r"^#undef (\w+)$", template, re.M)
    with tempfile.TemporaryDirectory() as work:
        values = configuration(Compiler(arguments.cc, Path(work)), macros)
    write_config(template, values, arguments.out / "config.h")
    write_kinds(arguments.source, arguments.fortran, arguments.out / "kinds.h")
    # What configure would write or link: the C library's integer types, the
    # single-thread locks, and the FPU code.
    write(arguments.out / "gstdint.h", "#include <stdint.h>\n")
    write(arguments.out / "gthr-default.h", '#include "gthr-single.h"\n')
    fpu = next((code for code, needs in FPU_CODE if all(values[name] for name in needs)), "fpu-generic")
    write(arguments.out / "fpu-target.h", f'#include "config/{fpu}.h"\n')
    defined = sum(value is not None for value in values.values())
    print(f"config.h: {defined} of {len(values)} macros defined")
    return 0


if __name__ == "__main__":
    sys.exit(main())
