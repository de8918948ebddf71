// The runtime's services beside the console statements.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "frame/text.hpp"
#include "frame/view.hpp"

namespace console {

namespace detail {
void concat(std::span<char> result, std::string_view left, std::string_view right);

template <std::size_t L>
Text<L> joined(std::string_view left, std::string_view right) {
    Text<L> result;
    concat({result.data(), result.size()}, left, right);
    return result;
}
}  // namespace detail

// The runtime's string concatenation, into a text as long as both: every
// byte of each, trailing blanks included. Either side may be a literal, whose
// length comes from its type, not from its terminator.
template <std::size_t A, std::size_t B>
Text<A + B> operator+(const Text<A>& left, const Text<B>& right) {
    return detail::joined<A + B>(left.view(), right.view());
}
template <std::size_t N, std::size_t B>
Text<N - 1 + B> operator+(const char (&left)[N], const Text<B>& right) {
    return detail::joined<N - 1 + B>({left, N - 1}, right.view());
}
template <std::size_t A, std::size_t N>
Text<A + N - 1> operator+(const Text<A>& left, const char (&right)[N]) {
    return detail::joined<A + N - 1>(left.view(), {right, N - 1});
}

// Gives every element of the view, in index order, a pseudo-random value in [0, 1).
// The generator and its seeding are the runtime's.
void random_fill(const ArrayView<float>& view);

// Fatal reports: the runtime prints the message in its own words and ends the
// process with its own status.
[[noreturn]] void runtime_error(CString message);
[[noreturn]] void os_error(CString message);

}  // namespace console
