// A table allocated at run time. Its own object file, apart from the views':
// where the link keeps whole objects (Windows, WebAssembly), only a program
// that allocates carries the runtime's fatal errors.
#include <algorithm>
#include <cstdlib>

#include "frame/errors.hpp"
#include "frame/table_size.hpp"
#include "frame/view.hpp"

namespace console::detail {

template <std::size_t Rank>
void ViewCore<Rank>::allocate(const std::array<std::int32_t, Rank>& upper) {
    std::array<std::int32_t, Rank> extents;  // an upper bound below 1 leaves its index empty
    std::array<Index, Rank> bounds;
    for (std::size_t d = 0; d < Rank; ++d) {
        extents[d] = std::max(upper[d], 0);
        bounds[d] = upper[d];
    }
    const auto bytes = table_bytes(extents, static_cast<std::uint32_t>(descriptor_.dtype.elem_len));
    if (!bytes) runtime_error("Integer overflow when calculating the amount of memory to allocate");
    // An empty table still gets a block of its own, as the compiler's allocations do.
    void* block = std::malloc(std::max<std::uint32_t>(*bytes, 1));
    if (block == nullptr) os_error("Allocation would exceed memory limit");
    associate(block, bounds);
}

template void ViewCore<1>::allocate(const std::array<std::int32_t, 1>&);
template void ViewCore<2>::allocate(const std::array<std::int32_t, 2>&);

}  // namespace console::detail
