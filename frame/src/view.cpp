#include "frame/view.hpp"

#include <algorithm>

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

template class ViewCore<1>;
template class ViewCore<2>;

}  // namespace console::detail
