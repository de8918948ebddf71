// What the frame's loop and size guard give at their edges, checked while
// the tests build: a wrong answer stops the build, naming its case. Views
// need the runtime's descriptor, and standard output the runtime, so their
// checks run as a program.
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <span>

#ifndef _WIN32
#include <unistd.h>
#endif

#include "frame/counted_loop.hpp"
#include "frame/program.hpp"
#include "frame/statement.hpp"
#include "frame/table_size.hpp"
#include "frame/text.hpp"
#include "frame/view.hpp"
#include "frame/wrapping.hpp"

namespace {

constexpr console::Source checks{"frame_checks"};
constexpr std::int32_t largest = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t smallest = std::numeric_limits<std::int32_t>::min();

#ifndef _WIN32
// Other code of the process writes before main (a fuzzer's instrumentation,
// to descriptors of its own): its failure is not standard output's, and the
// record at the end of the checks ends the program without a report.
const bool failed_before_main = write(-1, "x", 1) < 0;
#endif

struct Passes {
    std::int64_t count = 0;
    std::int64_t sum = 0;
    std::int32_t last = 0;
};

// Every pass of a short loop, or the first few of a long one.
constexpr Passes run(std::int32_t first, std::int32_t last, std::int32_t step, std::int64_t at_most = 100) {
    Passes seen;
    for (const std::int32_t i : iteration::counted_loop(first, last, step)) {
        seen.sum += i;
        seen.last = i;
        if (++seen.count == at_most) break;
    }
    return seen;
}

static_assert(run(1, 10, 1).count == 10 && run(1, 10, 1).sum == 55, "from 1 to 10");
static_assert(run(1, 0, 1).count == 0 && run(1, -5, 1).count == 0, "no pass when last is below first");
static_assert(run(1, 10, 2).count == 5 && run(1, 10, 2).last == 9, "step 2 stops at the last odd number up to 10");
static_assert(run(1, 11, 2).count == 6 && run(1, 11, 2).last == 11, "step 2 reaches an odd last");
static_assert(run(1, 1, 2).count == 1 && run(1, 2, 2).count == 1, "one pass for 1 and 2");
static_assert(run(10, 1, -3).count == 4 && run(10, 1, -3).last == 1, "counting down");
static_assert(run(1, 1, -2).count == 1 && run(1, 0, -2).count == 1, "counting down, one pass for 1 and 0");
static_assert(run(1, 10, 0).count == 0, "a step of 0 is no loop");
// Near the largest value, the loop ends without stepping past it.
static_assert(run(largest - 2, largest, 1).count == 3 && run(largest - 2, largest, 1).last == largest,
              "ends at the largest value");
static_assert(run(largest - 1, largest, 2).count == 1, "step 2 ends before the largest value");
static_assert(run(smallest, smallest + 1, -1).count == 0, "counting down from below is no loop");
static_assert(run(smallest + 1, smallest, -1).count == 2 && run(smallest + 1, smallest, -1).last == smallest,
              "ends at the smallest value");
static_assert(run(1, largest, 2, 3).last == 5, "the first passes of the longest odd loop");

// The size guard lets a table through up to 32767 by 32767 four-byte elements.
static_assert(console::table_bytes<2>({0, 0}, 4) == 0U, "an empty table");
static_assert(console::table_bytes<2>({1, 1}, 4) == 4U, "one element");
static_assert(console::table_bytes<2>({32767, 32767}, 4) == 4294705156U, "the largest table that fits");
static_assert(!console::table_bytes<2>({32768, 32768}, 4), "its bytes overflow 32 bits");
static_assert(!console::table_bytes<2>({46341, 46341}, 4), "its second stride overflows 31 bits");
static_assert(!console::table_bytes<2>({65536, 65536}, 4), "its element count wraps to 0");
static_assert(!console::table_bytes<2>({largest, largest}, 4), "the largest extents");

// Sums and products wrap modulo 2^32, as the loop programs' 32-bit sums do.
static_assert((wrapping::Int32{largest} + 1).value() == smallest, "the largest value plus 1 wraps to the smallest");
static_assert((wrapping::Int32{smallest} + -1).value() == largest, "and back");
static_assert((wrapping::Int32{65536} * 65536).value() == 0, "2^16 squared wraps to 0");
static_assert((wrapping::Int32{-3} * 7 + 1).value() == -20, "small values as plain arithmetic gives them");

// Texts compare in byte order over all their bytes: a byte above 127 (UTF-8)
// after every ASCII one, a blank before every letter, a NUL before a blank.
static_assert(console::Text<4>{"\xc3\xa9"} > console::Text<4>{"z"}, "bytes compare as unsigned values");
static_assert(console::Text<4>{"ab"} < console::Text<4>{"abc"}, "the filling blank before a letter");
static_assert(console::Text<4>{"a\0"} < console::Text<4>{"a"}, "a NUL before the filling blank");
static_assert(console::Text<4>{"ab"} == console::Text<4>{"ab  "}, "trailing blanks are part of the value");

void expect(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "frame_checks: %s\n", what);
    std::exit(1);
}

}  // namespace

extern "C" void MAIN__() {
    std::array<std::int32_t, 5> storage{1, 2, 3, 4, 5};
    console::ArrayView<std::int32_t> whole{storage};
    console::ArrayView<std::int32_t> tail;
    tail.associate(std::span{storage}.last(4));

    // Overlapping sections of one array: the old values arrive, as through a temporary.
    whole.section<2, 4>() = whole.section<1, 3>();
    expect(storage == std::array{1, 1, 2, 3, 5}, "a section copy forward over itself copies the old values");
    // cppcheck-suppress unreadVariable  ; the section writes into storage
    whole.section<1, 3>() = tail.section<1, 3>();
    expect(storage == std::array{1, 2, 3, 3, 5}, "a section copy backward over itself copies the old values");

    tail.fill(7);
    expect(storage == std::array{1, 7, 7, 7, 7}, "fill stores into every element of the view, and no other");

    // A 2 by 3 table, column by column: element (i, j) at (i - 1) + (j - 1) * 2.
    std::array<float, 6> cells{};
    console::ArrayView<float, 2> table;
    table.associate(cells.data(), {2, 3});
    table(2, 3) = 1.0F;
    expect(cells[5] == 1.0F, "element (2, 3) of a 2 by 3 table is its last");
    // cppcheck-suppress unreadVariable  ; the element is cells[1]
    table(2, 1) = 2.0F;
    expect(cells[1] == 2.0F, "the first index varies fastest");

#ifndef _WIN32
    expect(failed_before_main, "a write to no descriptor fails");
#endif
    console::Write{checks.at_line(1)} << "views checked";
}
