// 32-bit integers whose sums and products wrap modulo 2^32 instead of
// overflowing, written as plain arithmetic:
//
//     wrapping::Int32 somme = 0;
//     somme = somme + i;
//
// The work is done in unsigned types, where wrapping is defined; converting
// back to the signed type is modular as well. Each operation compiles to the
// one instruction of a plain signed one.
#pragma once

#include <cstdint>

namespace wrapping {

class Int32 {
public:
    // cppcheck-suppress noExplicitConstructor
    constexpr Int32(std::int32_t value = 0) : value_{value} {}  // NOLINT(google-explicit-constructor): reads like the number

    // By reference: the console hands the runtime its items by address.
    constexpr const std::int32_t& value() const { return value_; }

    friend constexpr Int32 operator+(Int32 a, Int32 b) { return from_bits(bits(a) + bits(b)); }
    friend constexpr Int32 operator*(Int32 a, Int32 b) { return from_bits(bits(a) * bits(b)); }

private:
    static constexpr std::uint32_t bits(Int32 a) { return static_cast<std::uint32_t>(a.value_); }
    static constexpr Int32 from_bits(std::uint32_t bits) { return static_cast<std::int32_t>(bits); }

    std::int32_t value_;
};

}  // namespace wrapping
