// An n by n table of products, allocated at run time behind its size guards
// and printed one row per line.
#include <cstdint>

#include "frame/program.hpp"
#include "frame/statement.hpp"
#include "frame/view.hpp"

namespace {

constexpr console::Source gridfill{"gridfill"};
constexpr console::Format element{"(f5.2)", console::Advance::no};

}  // namespace

extern "C" void MAIN__() {
    std::int32_t n = 0;  // what a read that supplies no value leaves
    console::ArrayView<float, 2> a;

    console::Write{gridfill.at_line(7)} << "entrer le nombre n:";
    console::Read{gridfill.at_line(8)} >> n;

    // Refused, ending the run, where its size overflows 32 bits or the system
    // has no room; a negative n gives an empty table. Never released.
    a.allocate({n, n});

    // The guard keeps n at 32767 or less, so i * j does not overflow.
    for (std::int32_t i = 1; i <= n; ++i)
        for (std::int32_t j = 1; j <= n; ++j) a(i, j) = static_cast<float>(i * j);

    for (std::int32_t i = 1; i <= n; ++i) {
        for (std::int32_t j = 1; j <= n; ++j) console::Write{gridfill.at_line(19), element} << a(i, j);
        console::end_record(gridfill.at_line(21));
    }
}
