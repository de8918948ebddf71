/*
 * Joins two texts into a fixed-length result by passing each one, as a length and data pair, to
 * the gfortran runtime's string concatenation.
 */
#include "frame/text.hpp"

#include "gfortran.hpp"

namespace console {

void detail::concat(std::span<char> result, std::string_view left, std::string_view right) {
    gfortran::_gfortran_concat_string(result.size(), result.data(),
                                      left.size(), left.data(),
                                      right.size(), right.data());
}

}  // namespace console
