// Array pointers alias two fixed arrays: writing through a pointer changes
// the array it shows, and re-associating one changes only what it shows.
#include <array>
#include <cstdint>
#include <span>

#include "frame/program.hpp"
#include "frame/statement.hpp"
#include "frame/view.hpp"

namespace {

constexpr console::Source secalias{"secalias"};

using View = console::ArrayView<std::int32_t>;

constinit std::array<std::int32_t, 3> t1{1, 1, 1};
constinit std::array<std::int32_t, 5> t2{2, 2, 2, 2, 2};

}  // namespace

extern "C" void MAIN__() {
    View p1;
    View p2;

    p1.associate(t1);
    p2.associate(t2);

    // p1(2:3) = p2(4:5), through a temporary: the old values are copied even
    // where the two views share storage.
    p1.section<2, 3>() = p2.section<4, 5>();

    console::Write{secalias.at_line(9)} << "t1=" << t1;
    console::Write{secalias.at_line(10)} << "t2=" << t2;
    console::Write{secalias.at_line(11)} << "p1=" << p1;
    console::Write{secalias.at_line(12)} << "p2=" << p2;
    console::Write{secalias.at_line(13)} << "-----------------------------------------";

    p1.associate(std::span{t1}.first(2));
    p2.fill(3);

    console::Write{secalias.at_line(16)} << "t1=" << t1;
    console::Write{secalias.at_line(17)} << "t2=" << t2;
    console::Write{secalias.at_line(18)} << "p1=" << p1;
    console::Write{secalias.at_line(19)} << "p2=" << p2;
}
