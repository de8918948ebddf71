// Two strings read into 20-byte fields, put in ascending byte order and
// printed joined with their labels.
#include "frame/program.hpp"
#include "frame/statement.hpp"
#include "frame/text.hpp"

namespace {

constexpr console::Source strorder{"strorder"};

}  // namespace

extern "C" void MAIN__() {
    // Blank until read; a read that supplies no value leaves them so.
    console::Text<20> ch1;
    console::Text<20> ch2;
    console::Text<20> tmp;

    console::Write{strorder.at_line(6)} << "Donner la 1ere chaine :";
    console::Read{strorder.at_line(7)} >> ch1;
    console::Write{strorder.at_line(8)} << "Donner la 2eme chaîne :";
    console::Read{strorder.at_line(9)} >> ch2;

    // Byte order over all 20 bytes, the filling blanks included.
    if (ch1 > ch2) {
        tmp = ch1;
        ch1 = ch2;
        ch2 = tmp;
    }

    // One text item of 4 + 20 + 8 + 20 bytes, joined from left to right once
    // the statement has begun.
    console::Write{strorder.at_line(15)} << "ch1=" + ch1 + " et ch2=" + ch2;
}
