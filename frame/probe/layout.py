#!/usr/bin/env python3
"""Reads the runtime's record layouts off a target's Fortran compiler.

  layout.py --fortran "CMD"                  print what the compiler lays out
  layout.py --fortran "CMD" --check "CMD"    and check it against the frame's
                                             pinned layout, compiled by the
                                             target's C++ compiler (CMD without
                                             source or output file)

The statement block and the array descriptors are whatever the compiler hands
the runtime: one-statement programs are compiled with -fdump-tree-original-raw,
and the offsets and sizes are read off the tree that the compiler dumps for
them (the field declarations of the records it fills, with their bit
positions). The settings table comes from the main program that the compiler
writes around them. The output has the form of the frame's Layout and
settings, so that a difference reads field by field.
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


def show(layout, table, count):
    fields = ", ".join(f".{name} = {value}" for name, value in layout.items())
    return f"Layout{{{fields}}}\nsettings {{{', '.join(map(str, table))}}}, {count} handed over by gfortran\n"


def check(compiler, layout, table, count):
    """Compiles the frame's pinned layout against the probe's; the compiler names each field that differs."""
    lines = ['#include "gfortran.hpp"', '#include "settings.hpp"']
    lines += [f'static_assert(gfortran::probed.{name} == {value}, "{name}: the compiler says {value}");'
              for name, value in layout.items()]
    lines.append(f"static_assert(gfortran::settings == std::array{{{', '.join(map(str, table))}}},"
                 ' "the settings differ from what the compiler hands over");')
    # Linux builds hand over all but the last, the floating-point summary,
    # which their table never held: the runtime keeps its own default there.
    lines += ["#ifdef _WIN32",
              f'static_assert(gfortran::settings_handed_over == {count}, "settings handed over: the compiler hands'
              f' over {count}");',
              "#else",
              f'static_assert(gfortran::settings_handed_over == {count} - 1, "settings handed over: all but the'
              f' floating-point summary of the {count} that the compiler hands over");',
              "#endif"]
    with tempfile.TemporaryDirectory() as scratch:
        source = Path(scratch) / "pinned.cpp"
        source.write_text("\n".join(lines) + "\n")
        result = subprocess.run([*shlex.split(compiler), "-fsyntax-only", str(source)],
                                capture_output=True, text=True)
    if result.returncode != 0:
        failed = re.findall(r'static assertion failed: "?([^"\n]*)', result.stderr) or [result.stderr]
        print("the pinned layout differs from the compiler's:\n  " + "\n  ".join(failed))
        return 1
    print(f"the pinned layout matches the compiler's ({len(layout)} fields and the settings)")
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--fortran", required=True, help="the target's Fortran compiler, with its target flags")
    parser.add_argument("--check", metavar="CXX", help="the target's C++ compiler, flags and include folders")
    options = parser.parse_args()
    layout, table, count = probe(options.fortran)
    sys.stdout.write(show(layout, table, count))
    return check(options.check, layout, table, count) if options.check else 0


if __name__ == "__main__":
    sys.exit(main())
