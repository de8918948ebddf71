// Texts as the console layer sees them: fixed-length fields without terminator,
// and the few NUL-terminated literals that the runtime takes as C strings.
#pragma once

#include <array>
#include <compare>
#include <cstddef>
#include <span>
#include <string_view>

namespace console {

// A text of exactly L bytes. A shorter value is left-justified and filled with
// blanks; nothing marks its end, so its length always travels with it.
template <std::size_t L>
class Text {
public:
    constexpr Text() { bytes_.fill(' '); }

    // From a literal of at most L bytes; the literal's length comes from its type.
    template <std::size_t N>
        requires(N - 1 <= L)
    // cppcheck-suppress noExplicitConstructor
    consteval Text(const char (&literal)[N]) {  // NOLINT(google-explicit-constructor): reads like the literal it holds
        bytes_.fill(' ');
        for (std::size_t k = 0; k + 1 < N; ++k) bytes_[k] = literal[k];
    }

    static constexpr std::size_t size() { return L; }
    constexpr char* data() { return bytes_.data(); }
    constexpr const char* data() const { return bytes_.data(); }
    constexpr std::string_view view() const { return {bytes_.data(), L}; }

    // Byte order over all L bytes, blanks and NULs included: the bytes
    // compare as unsigned values, as the runtime compares texts.
    friend constexpr std::strong_ordering operator<=>(const Text& a, const Text& b) {
        return a.view().compare(b.view()) <=> 0;
    }
    friend constexpr bool operator==(const Text& a, const Text& b) { return a.view() == b.view(); }

private:
    std::array<char, L> bytes_;
};

template <std::size_t N>
Text(const char (&)[N]) -> Text<N - 1>;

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

namespace detail {
// Not constant: a literal without its terminator stops the compile where it
// is called.
void literal_lacks_its_terminator();
}  // namespace detail

// A NUL-terminated literal, for the runtime parameters that are C strings
// (a source name, a fatal message). Only literals qualify, so the terminator
// is known to be there.
class CString {
public:
    template <std::size_t N>
    // cppcheck-suppress noExplicitConstructor
    consteval CString(const char (&literal)[N]) : text_{literal} {  // NOLINT(google-explicit-constructor)
        if (literal[N - 1] != '\0') detail::literal_lacks_its_terminator();
    }

    constexpr const char* c_str() const { return text_; }

private:
    const char* text_;
};

}  // namespace console
