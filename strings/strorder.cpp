// Two strings read into 20-byte fields, put in ascending byte order and
// printed joined with their labels.
#include <cstring>
#include <string_view>

#include "frame/program.hpp"
#include "frame/services.hpp"
#include "frame/statement.hpp"
#include "frame/text.hpp"

using namespace std::string_view_literals;

namespace {

// Each statement carries the line that the runtime's reports name it by:
// input that ends before the second value reads "At line 9 of file strorder".
constexpr console::Source strorder{"strorder"};

}  // namespace

extern "C" void MAIN__() {
    // Blank until read; a read that supplies no value leaves them so.
    console::Text<20> ch1;
    console::Text<20> ch2;
    console::Text<20> tmp;

    console::Write{strorder.at_line(6)} << "Donner la 1ere chaine :"sv;
    console::Read{strorder.at_line(7)} >> ch1;
    console::Write{strorder.at_line(8)} << "Donner la 2eme chaîne :"sv;
    console::Read{strorder.at_line(9)} >> ch2;

    // Byte order over all 20 bytes, the filling blanks included.
    if (std::memcmp(ch1.data(), ch2.data(), ch1.size()) > 0) {
        tmp = ch1;
        ch1 = ch2;
        ch2 = tmp;
    }

    // One text item of 4 + 20 + 8 + 20 bytes, joined from left to right once
    // the statement has begun.
    console::Write{strorder.at_line(15)} << "ch1=" + ch1 + " et ch2=" + ch2;
}
