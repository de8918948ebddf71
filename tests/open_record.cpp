// A frame program for the tests of how records reach standard output: a
// prompt without a line end, then n fields of one record, which a large n
// makes longer than the frame holds at once.
#include <cstdint>
#include <string_view>

#include "frame/program.hpp"
#include "frame/statement.hpp"

using namespace std::string_view_literals;

namespace {

constexpr console::Source open_record{"open_record"};
constexpr console::Format prompt{R"(("n ? "))"sv, console::Advance::no};
constexpr console::Format field{"(i7)"sv, console::Advance::no};

}  // namespace

extern "C" void MAIN__() {
    std::int32_t n = 0;
    console::Write{open_record.at_line(1), prompt};
    console::Read{open_record.at_line(2)} >> n;
    for (std::int32_t i = 1; i <= n; ++i) console::Write{open_record.at_line(3), field} << i;
    console::Write{open_record.at_line(4)};
}
