// The runtime settings that every program hands over before its body runs.
#pragma once

#include <array>

namespace gfortran {

namespace setting {

// Classes of language features, as this runtime numbers them (twelve in all).
inline constexpr int f95_deleted = 1 << 2;
inline constexpr int legacy_extensions = 1 << 6;
inline constexpr int f2018_deleted = 1 << 11;
inline constexpr int every_class = (1 << 12) - 1;

// Floating-point exceptions listed when a program ends through a stop:
// all but inexact, which nearly every computation raises.
inline constexpr int invalid = 1, denormal = 2, division_by_zero = 4, overflow = 8, underflow = 16;

inline constexpr int off = 0;
inline constexpr int on = 1;

}  // namespace setting

// In this runtime's order, which places by meaning what older interfaces
// spread over more slots (two of them kept free). The suite compares the
// table with the one gfortran itself hands over (frame/probe/layout.py).
inline constexpr std::array settings{
    setting::f95_deleted | setting::f2018_deleted | setting::legacy_extensions,  // warn: deleted, legacy
    setting::every_class,                                                        // allow: every class
    setting::off,                                                                // pedantic checks
    setting::on,                                                                 // backtrace after a fatal error
    setting::on,                                                                 // sign of a negative zero
    setting::off,                                                                // array bounds checking
    setting::invalid | setting::denormal | setting::division_by_zero | setting::overflow |
        setting::underflow,  // floating-point summary
};

// Windows builds hand over the whole table; Linux builds stop before the
// floating-point summary, which their table never held. The suite checks
// both counts against the one gfortran hands over (frame/probe/layout.py).
#ifdef _WIN32
inline constexpr int settings_handed_over = static_cast<int>(settings.size());
#else
inline constexpr int settings_handed_over = static_cast<int>(settings.size()) - 1;
#endif

}  // namespace gfortran
