// A frame program for the tests of how records reach standard output: a
// prompt without a line end, then n fields of one record, which a large n
// makes longer than the frame holds at once. The record ends with its line
// end, or, as OPEN_RECORD_LEFT in the environment says, it is still open when
// the program ends ("end"), when it reports a fatal error ("report"), or when
// a write statement fails in the runtime, its text item given a format for
// integers ("statement").
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "frame/program.hpp"
#include "frame/errors.hpp"
#include "frame/statement.hpp"

using namespace std::string_view_literals;

namespace {

constexpr console::Source open_record{"open_record"};
constexpr console::Format prompt{R"(("n ? "))", console::Advance::no};
constexpr console::Format field{"(i7)", console::Advance::no};

std::string_view left_open() {
    const char* left = std::getenv("OPEN_RECORD_LEFT");
    return left == nullptr ? ""sv : left;
}

}  // namespace

extern "C" void MAIN__() {
    std::int32_t n = 0;
    console::Write{open_record.at_line(1), prompt};
    console::Read{open_record.at_line(2)} >> n;
    for (std::int32_t i = 1; i <= n; ++i) console::Write{open_record.at_line(3), field} << i;
    if (left_open() == "report") console::runtime_error("the record is still open");
    if (left_open() == "statement") console::Write{open_record.at_line(5), field} << "x";
    if (left_open() != "end") console::Write{open_record.at_line(4)};
}
