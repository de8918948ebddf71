// A counted loop: for i from first to last by step, as a range.
//
//     for (const std::int32_t i : iteration::counted_loop(1, n, 2)) somme = somme + i;
//
// The passes are counted out once, before the first pass, from the bounds as
// they are then; i is never compared with last. So the loop ends for every
// last, the largest 32-bit value included, where a loop that tests i <= last
// would have to step i past it and overflow. The counter holds the passes
// still to run, the current one included: as many as 2^32, so 64 bits. A
// count down to zero is a trip count that every compiler reads as one:
// clang vectorises the loop or folds it into a closed form, which it did not
// while a flag beside the count said whether the loop still ran. i steps
// with a wrapping add, so even the step after the last pass, which is never
// used, is defined.
#pragma once

#include <cstdint>

#include "frame/wrapping.hpp"

namespace iteration {

class counted_loop {
public:
    // A step of 0 is no loop; a negative step counts down from first to last.
    constexpr counted_loop(std::int32_t first, std::int32_t last, std::int32_t step = 1)
        : first_{first}, step_{step} {
        const auto unsigned_first = static_cast<std::uint32_t>(first);
        const auto unsigned_last = static_cast<std::uint32_t>(last);
        const auto unsigned_step = static_cast<std::uint32_t>(step);
        if (step > 0 && first <= last) {
            runs_ = true;
            passes_after_first_ = (unsigned_last - unsigned_first) / unsigned_step;
        } else if (step < 0 && first >= last) {
            runs_ = true;
            passes_after_first_ = (unsigned_first - unsigned_last) / (0U - unsigned_step);
        }
    }

    struct end_of_loop {};

    class pass {
    public:
        constexpr std::int32_t operator*() const { return i_.value(); }
        constexpr pass& operator++() {
            --left_;
            i_ = i_ + step_;
            return *this;
        }
        constexpr bool operator!=(end_of_loop) const { return left_ != 0; }

    private:
        friend class counted_loop;
        constexpr pass(std::int32_t i, std::uint64_t left, std::int32_t step) : i_{i}, left_{left}, step_{step} {}
        wrapping::Int32 i_;
        std::uint64_t left_;
        std::int32_t step_;
    };

    constexpr pass begin() const { return {first_, runs_ ? std::uint64_t{passes_after_first_} + 1 : 0, step_}; }
    constexpr end_of_loop end() const { return {}; }

private:
    std::int32_t first_;
    std::int32_t step_;
    bool runs_ = false;
    std::uint32_t passes_after_first_ = 0;
};

}  // namespace iteration
