// Where a statement stands in its program, for the runtime's diagnostics:
// "At line <line> of file <source>".
#pragma once

#include <cstdint>

#include "frame/text.hpp"

namespace console {

// The line is not a line of the C++ file: it is the line number that the
// program's table of console statements gives the statement, the one users
// see in reports. The case files pin every one: each statement that can fail
// is made to fail once (a write by a regular file that fills up just before it).
struct Location {
    const char* source;  // NUL-terminated: the runtime prints it as a C string
    std::int32_t line;
};

// The program that the statements belong to. runsum.at_line(6) is where
// runsum's read of n reports from, "At line 6 of file runsum", the line of
// runsum's statement table, wherever the statement stands in runsum.cpp.
class Source {
public:
    consteval explicit Source(CString name) : name_{name.c_str()} {}
    constexpr Location at_line(std::int32_t number) const { return {name_, number}; }

private:
    const char* name_;
};

}  // namespace console
