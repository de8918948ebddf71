"""Reads the runtime's record layouts off a target's Fortran compiler.

  layout.py --fortran "CMD"                  print what the compiler lays out
  layout.py --fortran "CMD" --check "CMD"    and check it against the frame's
                                             pinned layout, compiled by the
                                             target's C++ compiler (CMD without
                                             source or output file)
  layout.py --headers "CMD" --run "CMD" [--check "CMD"]
                                             for a target with no Fortran
                                             compiler: read the layout off the
                                             runtime's own headers instead

The statement block and the array descriptors are whatever the compiler hands
the runtime: one-statement programs are compiled with -fdump-tree-original-raw,
and the offsets and sizes are read off the tree that the compiler dumps for
them (the field declarations of the records it fills, with their bit
positions). The settings table comes from the main program that the compiler
writes around them. The output has the form of the frame's Layout and
settings, so that a difference reads field by field.

Where the target has no Fortran compiler (WebAssembly), the runtime is built
from its sources, and the layout comes from the records the runtime itself
declares (io.h, libgfortran.h): a probe compiled by the target's C compiler
(CMD: the compiler, its flags and the runtime's include folders) and run by
the target's runner prints the offset of each field the frame sets. No
compiler hands over a settings table there; what is checked is that the
runtime reads every setting the frame hands over.
"""

import argparse
import re
import shlex
import subprocess
import sys
import tempfile
from pathlib import Path

# One statement each: a non-advancing formatted write fills every block field
# the frame sets; pointer assignments fill rank-1 and rank-2 descriptors.
PROBES = {
    "block": "write(*,'(f5.2)',advance='no') 1.0\nend\n",
    "descriptor": "real, target :: a(10)\nreal, pointer :: p(:), q(:,:)\np => a\nq(1:2,1:5) => a\nend\n",
}

NODE = re.compile(r"^@(\d+)\s+(\w+)\s*(.*)$")
ATTRIBUTE = re.compile(r"(op \d+|[a-z]+|\d+)\s*:\s+(\S+)")


def dump(fortran, source, work, raw=True):
    """The compiler's tree dump of one probe, as text."""
    path = work / "probe.f90"
    path.write_text(source)
    flag = "-fdump-tree-original-raw" if raw else "-fdump-tree-original"
    subprocess.run([*shlex.split(fortran), "-c", "-O0", flag, "-o", str(work / "probe.o"), str(path)],
                   cwd=work, check=True)
    (dumped,) = work.glob("probe.f90.*t.original")
    text = dumped.read_text()
    dumped.unlink()
    return text


class Tree:
    """The nodes of the program body's raw tree dump: @id -> (code, {attribute: value})."""

    def __init__(self, text):
        self.nodes = {}
        current = None
        # Each function's nodes are numbered afresh; the probes' records are the body's.
        for line in text.split("MAIN__ ()\n", 1)[1].splitlines():
            match = NODE.match(line)
            if match:
                current = {}
                self.nodes[match.group(1)] = (match.group(2), current)
                line = match.group(3)
            elif not line.startswith(" "):
                break  # the next function
            for key, value in ATTRIBUTE.findall(line):
                current.setdefault(key, value)

    def attribute(self, node, key):
        return self.nodes[node.lstrip("@")][1][key]

    def name(self, node):
        return self.attribute(self.attribute(node, "name"), "strg")

    def number(self, node, key):
        return int(self.attribute(self.attribute(node, key), "int"))

    def variable_type(self, name):
        for node, (code, attributes) in self.nodes.items():
            if code == "var_decl" and self.name(node) == name:
                return attributes["type"]
        raise SystemExit(f"the dump declares no {name}")

    def fields(self, record):
        """{field name: (byte offset, field type)} of every field the dump shows in the record."""
        found = {}
        record = record.lstrip("@")
        for node, (code, attributes) in self.nodes.items():
            if code == "field_decl" and attributes.get("scpe", "").lstrip("@") == record:
                found[self.name(node)] = (self.number(node, "bpos") // 8, attributes["type"])
        return found

    def size(self, node):
        return self.number(node, "size") // 8

    def alignment(self, node):
        return int(self.attribute(node, "algn")) // 8


def block_layout(tree):
    block = tree.variable_type("dt_parm.0")
    fields = tree.fields(block)
    common_offset, common = fields["common"]
    inner = tree.fields(common)
    layout = {name: common_offset + inner[name][0] for name in ("flags", "unit", "filename", "line")}
    layout.update({name: fields[name][0] for name in ("format", "format_len", "advance", "advance_len")})
    layout["block"] = tree.size(block)
    layout["block_align"] = tree.alignment(block)
    return layout


def descriptor_layout(tree):
    rank1, rank2 = tree.variable_type("p"), tree.variable_type("q")
    fields = tree.fields(rank1)
    layout = {"base": fields["data"][0], "offset": fields["offset"][0]}
    dtype_offset, dtype = fields["dtype"]
    dtype_fields = tree.fields(dtype)
    for name in ("elem_len", "rank", "type"):
        layout[name] = dtype_offset + dtype_fields[name][0]
    layout["span"] = fields["span"][0]
    layout["dim"], dims = fields["dim"]
    dimension = tree.attribute(dims, "elts")
    layout["dim_size"] = tree.size(dimension)
    dimension_fields = tree.fields(dimension)
    layout.update(stride=dimension_fields["stride"][0], lower=dimension_fields["lbound"][0],
                  upper=dimension_fields["ubound"][0])
    layout["descriptor1"], layout["descriptor2"] = tree.size(rank1), tree.size(rank2)
    return layout


def settings(text):
    """The settings table that the compiler's main hands the runtime, and its length."""
    table = re.search(r"options\.\d+\[(\d+)\] = \{([^}]*)\}", text)
    call = re.search(r"_gfortran_set_options \((\d+), &options", text)
    if not table or not call:
        raise SystemExit("the dump shows no settings table")
    return [int(value) for value in table.group(2).split(",")], int(call.group(1))


def probe(fortran):
    with tempfile.TemporaryDirectory() as scratch:
        work = Path(scratch)
        layout = block_layout(Tree(dump(fortran, PROBES["block"], work)))
        layout.update(descriptor_layout(Tree(dump(fortran, PROBES["descriptor"], work))))
        table, count = settings(dump(fortran, PROBES["block"], work, raw=False))
    return layout, table, count


# The runtime's own names for the fields: its block (st_parameter_dt), the
# descriptor of a rank-1 real array, and one index of a descriptor.
HEADER_FIELDS = {
    "flags": "offsetof(st_parameter_dt, common.flags)", "unit": "offsetof(st_parameter_dt, common.unit)",
    "filename": "offsetof(st_parameter_dt, common.filename)", "line": "offsetof(st_parameter_dt, common.line)",
    "format": "offsetof(st_parameter_dt, format)", "format_len": "offsetof(st_parameter_dt, format_len)",
    "advance": "offsetof(st_parameter_dt, advance)", "advance_len": "offsetof(st_parameter_dt, advance_len)",
    "block": "sizeof(st_parameter_dt)", "block_align": "_Alignof(st_parameter_dt)",
    "base": "offsetof(gfc_array_r4, base_addr)", "offset": "offsetof(gfc_array_r4, offset)",
    "elem_len": "offsetof(gfc_array_r4, dtype.elem_len)", "rank": "offsetof(gfc_array_r4, dtype.rank)",
    "type": "offsetof(gfc_array_r4, dtype.type)", "span": "offsetof(gfc_array_r4, span)",
    "dim": "offsetof(gfc_array_r4, dim)", "dim_size": "sizeof(descriptor_dimension)",
    "stride": "offsetof(descriptor_dimension, _stride)", "lower": "offsetof(descriptor_dimension, lower_bound)",
    "upper": "offsetof(descriptor_dimension, _ubound)",
    "descriptor1": "offsetof(gfc_array_r4, dim) + 1 * sizeof(descriptor_dimension)",
    "descriptor2": "offsetof(gfc_array_r4, dim) + 2 * sizeof(descriptor_dimension)",
}


def probe_headers(compiler, runner):
    """The layout that the runtime's headers declare, and how many settings its set_options reads."""
    lines = ["#include <stddef.h>", "#include <stdio.h>", '#include "libgfortran.h"', '#include "io.h"',
             "int main(void) {"]
    lines += [f'  printf("{name} %zu\\n", (size_t) ({value}));' for name, value in HEADER_FIELDS.items()]
    lines += ["  return 0;", "}"]
    with tempfile.TemporaryDirectory() as scratch:
        work = Path(scratch)
        (work / "probe.c").write_text("\n".join(lines) + "\n")
        subprocess.run([*shlex.split(compiler), "probe.c", "-o", "probe.js"], cwd=work, check=True)
        printed = subprocess.run([*shlex.split(runner), "probe.js"], cwd=work, check=True, capture_output=True,
                                 text=True).stdout
    layout = {name: int(value) for name, value in (line.split() for line in printed.splitlines())}
    return {name: layout[name] for name in HEADER_FIELDS}


def settings_read(compiler):
    """How many settings the runtime's set_options reads, by its source beside its headers."""
    folders = [Path(word[2:]) for word in shlex.split(compiler) if word.startswith("-I")]
    for folder in folders:
        source = folder / "runtime" / "compile_options.c"
        if source.exists():
            return max(int(n) for n in re.findall(r"if \(num >= (\d+)\)", source.read_text()))
    raise SystemExit("no runtime/compile_options.c in the include folders")


def show(layout, table, count):
    fields = ", ".join(f".{name} = {value}" for name, value in layout.items())
    return f"Layout{{{fields}}}\nsettings {{{', '.join(map(str, table))}}}, {count} handed over by gfortran\n"


def settings_checks(table, count):
    """What the frame's settings must be: what the compiler hands over."""
    lines = [f"static_assert(gfortran::settings == std::array{{{', '.join(map(str, table))}}},"
             ' "the settings differ from what the compiler hands over");']
    # Linux builds hand over all but the last, the floating-point summary,
    # which their table never held: the runtime keeps its own default there.
    lines += ["#ifdef _WIN32",
              f'static_assert(gfortran::settings_handed_over == {count}, "settings handed over: the compiler hands'
              f' over {count}");',
              "#else",
              f'static_assert(gfortran::settings_handed_over == {count} - 1, "settings handed over: all but the'
              f' floating-point summary of the {count} that the compiler hands over");',
              "#endif"]
    return lines


def settings_read_checks(count):
    """Where no compiler hands settings over: the runtime reads every one the frame hands over."""
    return [f'static_assert(gfortran::settings_handed_over <= {count}, "settings handed over: the runtime reads'
            f' only {count}");']


def check(compiler, layout, settings_lines, source_of_numbers):
    """Compiles the frame's pinned layout against the probe's; the compiler names each field that differs."""
    lines = ['#include "gfortran.hpp"', '#include "settings.hpp"']
    lines += [f'static_assert(gfortran::probed.{name} == {value}, "{name}: {value} in {source_of_numbers}");'
              for name, value in layout.items()]
    lines += settings_lines
    with tempfile.TemporaryDirectory() as scratch:
        source = Path(scratch) / "pinned.cpp"
        source.write_text("\n".join(lines) + "\n")
        result = subprocess.run([*shlex.split(compiler), "-fsyntax-only", str(source)],
                                capture_output=True, text=True)
    if result.returncode != 0:
        failed = re.findall(r'static assertion failed: "?([^"\n]*)', result.stderr) or [result.stderr]
        print(f"the pinned layout differs from {source_of_numbers}:\n  " + "\n  ".join(failed))
        return 1
    print(f"the pinned layout matches {source_of_numbers} ({len(layout)} fields and the settings)")
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    source = parser.add_mutually_exclusive_group(required=True)
    source.add_argument("--fortran", help="the target's Fortran compiler, with its target flags")
    source.add_argument("--headers", metavar="CC", help="the target's C compiler, flags and the runtime's include"
                                                        " folders (no Fortran compiler)")
    parser.add_argument("--run", metavar="RUNNER", help="with --headers: what runs the target's programs")
    parser.add_argument("--check", metavar="CXX", help="the target's C++ compiler, flags and include folders")
    options = parser.parse_args()
    if options.fortran:
        layout, table, count = probe(options.fortran)
        sys.stdout.write(show(layout, table, count))
        settings_lines, source_of_numbers = settings_checks(table, count), "the compiler's layout"
    else:
        layout, count = probe_headers(options.headers, options.run), settings_read(options.headers)
        fields = ", ".join(f".{name} = {value}" for name, value in layout.items())
        sys.stdout.write(f"Layout{{{fields}}}\nthe runtime reads {count} settings\n")
        settings_lines, source_of_numbers = settings_read_checks(count), "the runtime's headers"
    return check(options.check, layout, settings_lines, source_of_numbers) if options.check else 0


if __name__ == "__main__":
    sys.exit(main())
