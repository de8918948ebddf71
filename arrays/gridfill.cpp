// An n by n table of products, allocated at run time behind its size guards
// and printed one row per line.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "frame/program.hpp"
#include "frame/services.hpp"
#include "frame/statement.hpp"
#include "frame/table_size.hpp"
#include "frame/view.hpp"

using namespace std::string_view_literals;

namespace {

// Each statement carries the line that the runtime's reports name it by:
// a bad n reads "At line 8 of file gridfill".
constexpr console::Source gridfill{"gridfill"};
constexpr console::Format element{"(f5.2)"sv, console::Advance::no};

}  // namespace

extern "C" void MAIN__() {
    std::int32_t n = 0;  // what a read that supplies no value leaves
    console::ArrayView<float, 2> a;

    console::Write{gridfill.at_line(7)} << "entrer le nombre n:"sv;
    console::Read{gridfill.at_line(8)} >> n;

    // Allocation: first the guard on the size in bytes, then the request,
    // then its answer. The table is never released: it lives as long as the
    // process.
    const std::int32_t e = std::max(n, 0);  // both extents: a negative n gives an empty table
    const auto bytes = console::table_bytes<2>({e, e}, sizeof(float));
    if (!bytes) console::runtime_error("Integer overflow when calculating the amount of memory to allocate");
    void* block = std::malloc(std::max<std::uint32_t>(*bytes, 1));
    if (block == nullptr) console::os_error("Allocation would exceed memory limit");
    a.associate(static_cast<float*>(block), {n, n});

    // The guard keeps n at 32767 or less, so i * j does not overflow.
    for (std::int32_t i = 1; i <= n; ++i)
        for (std::int32_t j = 1; j <= n; ++j) a(i, j) = static_cast<float>(i * j);

    for (std::int32_t i = 1; i <= n; ++i) {
        for (std::int32_t j = 1; j <= n; ++j) console::Write{gridfill.at_line(19), element} << a(i, j);
        console::Write{gridfill.at_line(21)};
    }
}
