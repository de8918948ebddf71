#include "frame/view.hpp"

#include <algorithm>
#include <cstdlib>

#include "frame/errors.hpp"
#include "frame/table_size.hpp"
#include "gfortran.hpp"

namespace console::detail {

namespace {

constexpr std::size_t element_size = 4;

std::int8_t type_code(ElementKind kind) {
    return kind == ElementKind::integer ? gfortran::type_integer : gfortran::type_real;
}

}  // namespace

template <std::size_t Rank>
ViewCore<Rank>::ViewCore(ElementKind kind) : descriptor_{} {
    descriptor_.dtype.elem_len = element_size;
    descriptor_.dtype.rank = static_cast<std::int8_t>(Rank);
    descriptor_.dtype.type = type_code(kind);
    descriptor_.span = element_size;
}

template <std::size_t Rank>
void ViewCore<Rank>::associate(void* base, const std::array<Index, Rank>& upper) {
    constexpr Index first_index = 1;
    descriptor_.base = base;
    // Chosen so that the lower bounds of every index land on the base.
    descriptor_.offset = 0;
    // Each index steps over every element of the indices before it; an empty
    // index has no elements to step over.
    Index stride = 1;
    for (std::size_t d = 0; d < Rank; ++d) {
        descriptor_.dim[d] = {stride, first_index, upper[d]};
        descriptor_.offset -= first_index * stride;
        if (d + 1 < Rank) stride *= std::max<Index>(upper[d] - first_index + 1, 0);
    }
}

template <std::size_t Rank>
void ViewCore<Rank>::allocate(const std::array<std::int32_t, Rank>& upper) {
    std::array<std::int32_t, Rank> extents;  // an upper bound below 1 leaves its index empty
    std::array<Index, Rank> bounds;
    for (std::size_t d = 0; d < Rank; ++d) {
        extents[d] = std::max(upper[d], 0);
        bounds[d] = upper[d];
    }
    const auto bytes = table_bytes(extents, element_size);
    if (!bytes) runtime_error("Integer overflow when calculating the amount of memory to allocate");
    // An empty table still gets a block of its own, as the compiler's allocations do.
    void* block = std::malloc(std::max<std::uint32_t>(*bytes, 1));
    if (block == nullptr) os_error("Allocation would exceed memory limit");
    associate(block, bounds);
}

template class ViewCore<1>;
template class ViewCore<2>;

}  // namespace console::detail
