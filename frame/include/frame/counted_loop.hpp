// A counted loop: for i from first to last by step, as a range.
//
//     for (const std::int32_t i : iteration::counted_loop(1, n, 2)) somme = somme + i;
//
// The passes are counted out once, before the first pass, from the bounds as
// they are then; i is never compared with last. So the loop ends for every
// last, the largest 32-bit value included, where a loop that tests i <= last
// would have to step i past it and overflow. i steps with a wrapping add, so
// even a step past the last pass, which is never used, is defined.
#pragma once

#include <cstdint>

#include "frame/wrapping.hpp"

namespace iteration {

namespace detail {

// How a pass knows whether the loop goes on: the shape of count that each
// compiler turns into its fastest loop. As many as 2^32 passes can run.
#ifdef __clang__
// A 64-bit count of the passes still to run, the current one included, down
// to zero: clang reads it as a trip count and vectorises the loop or folds it
// into a closed form. Beside a flag, as below, it added runsum's 2^31 passes
// one at a time, eleven times slower than g++ (and in the web page too).
class PassesLeft {
public:
    constexpr PassesLeft(bool runs, std::uint32_t after_first) : left_{runs ? std::uint64_t{after_first} + 1 : 0} {}
    constexpr bool running() const { return left_ != 0; }
    // Counts the pass just run; true when i steps to the next (or past the last).
    constexpr bool next() {
        --left_;
        return true;
    }

private:
    std::uint64_t left_;
};
#else
// The passes still to run after the current one, which fit 32 bits, and a
// flag: g++ vectorises this shape too, and a 64-bit count would cost it more
// on 32-bit CPUs without vector units (armel: 60% slower under qemu).
class PassesLeft {
public:
    constexpr PassesLeft(bool runs, std::uint32_t after_first) : left_{after_first}, running_{runs} {}
    constexpr bool running() const { return running_; }
    constexpr bool next() {
        if (left_ == 0) {
            running_ = false;
            return false;
        }
        --left_;
        return true;
    }

private:
    std::uint32_t left_;
    bool running_;
};
#endif

}  // namespace detail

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
            if (left_.next()) i_ = i_ + step_;
            return *this;
        }
        constexpr bool operator!=(end_of_loop) const { return left_.running(); }

    private:
        friend class counted_loop;
        constexpr pass(std::int32_t i, detail::PassesLeft left, std::int32_t step) : i_{i}, left_{left}, step_{step} {}
        wrapping::Int32 i_;
        detail::PassesLeft left_;
        std::int32_t step_;
    };

    constexpr pass begin() const { return {first_, {runs_, passes_after_first_}, step_}; }
    constexpr end_of_loop end() const { return {}; }

private:
    std::int32_t first_;
    std::int32_t step_;
    bool runs_ = false;
    std::uint32_t passes_after_first_ = 0;
};

}  // namespace iteration
