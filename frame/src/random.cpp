/*
 * Fills a span of floats with the runtime's random numbers, through a one-dimensional view of it.
 */
#include "frame/random.hpp"

#include "frame/view.hpp"
#include "gfortran.hpp"

namespace console {

void random_fill(std::span<float> elements) {
    const ArrayView<float> view{elements};
    gfortran::_gfortran_arandom_r4(gfortran::for_runtime(view.core().descriptor()));
}

}  // namespace console
