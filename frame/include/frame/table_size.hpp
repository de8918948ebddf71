// The size guard of a table allocated at run time: its size in bytes is
// worked out in 32 bits, as the runtime's own allocations are, whatever the
// width of the platform's sizes, and a size that 32 bits cannot hold is
// caught before any memory is asked for.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>

namespace console {

// The bytes of a table with these extents (each 0 or more) and elements of
// element_size bytes, or nothing where they overflow 32 bits. The steps are
// those of the compiler's own allocation code: each index's stride, the
// number of elements of the indices before it, must not exceed the largest
// signed 32-bit value divided by that index's extent (the first index's
// stride is 1, so it never does); then the element count, taken as an
// unsigned 32-bit value, must leave room for element_size bytes each.
template <std::size_t Rank>
constexpr std::optional<std::uint32_t> table_bytes(const std::array<std::int32_t, Rank>& extents,
                                                   std::uint32_t element_size) {
    constexpr std::int32_t largest = std::numeric_limits<std::int32_t>::max();
    constexpr std::uint32_t largest_bytes = std::numeric_limits<std::uint32_t>::max();
    bool overflows = false;
    std::uint32_t elements = 1;
    for (const std::int32_t extent : extents) {
        const auto stride = static_cast<std::int32_t>(elements);  // in range until a step has overflowed
        if (extent != 0 && largest / extent < stride) overflows = true;
        elements *= static_cast<std::uint32_t>(extent);
    }
    if (overflows || elements > largest_bytes / element_size) return std::nullopt;
    return elements * element_size;
}

}  // namespace console
