#include "frame/view.hpp"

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
void ViewCore<Rank>::associate(void* base, const std::array<Bounds, Rank>& bounds) {
    descriptor_.base = base;
    // Chosen so that the lower bounds of every index land on the base.
    descriptor_.offset = 0;
    for (std::size_t d = 0; d < Rank; ++d) {
        descriptor_.dim[d] = {bounds[d].stride, bounds[d].lower, bounds[d].upper};
        descriptor_.offset -= bounds[d].lower * bounds[d].stride;
    }
}

template class ViewCore<1>;
template class ViewCore<2>;

}  // namespace console::detail
