// Console statements: one record read from standard input or written to
// standard output, item by item. A statement begins when it is constructed
// and finishes when it goes out of scope, so a statement written as one
// expression reads and writes exactly one record:
//
//     constexpr console::Source runsum{"runsum"};
//     console::Write{runsum.at_line(5)} << "Donner la valeur de n :";
//     console::Read{runsum.at_line(6)} >> n;
//
// Items go to the runtime by address, and texts always with their length.
// Editing, buffering and the fatal report of a failing statement belong to
// the runtime; no statement returns an error.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "frame/detail/records.hpp"
#include "frame/location.hpp"
#include "frame/text.hpp"
#include "frame/view.hpp"
#include "frame/wrapping.hpp"

namespace console {

enum class Advance { yes, no };

// A format text, both parentheses included. With Advance::no the record stays
// open and the next write statement continues it.
struct Format {
    template <std::size_t N>
    // cppcheck-suppress noExplicitConstructor
    consteval Format(const char (&literal)[N], Advance mode = Advance::yes)  // NOLINT(google-explicit-constructor)
        : text{literal, N - 1}, advance{mode} {}

    std::string_view text;
    Advance advance;
};

namespace detail {

#ifdef CONSOLE_BLOCK_GUARD
// Bytes right after the block, which the runtime must never write.
struct BlockGuard {
    std::array<std::uint8_t, 64> bytes;
};
#endif

class Statement {
public:
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

protected:
    // The block is left as it is: each statement sets what it announces.
    // cppcheck-suppress uninitMemberVar
    Statement() = default;
    ~Statement() = default;
    // Sets the fields that every statement announces. Only those: gfortran
    // sets no other field of the block either, and the runtime fills its own
    // part at the statement's begin. In builds with the guard, it also marks
    // the bytes after the block, and check_guard ends the run if the runtime
    // wrote any of them.
    void fill(std::int32_t unit, std::int32_t flags, Location where);
    void check_guard() const;
    // The statement's source location, which the block carries for the
    // runtime's diagnostics and the frame's.
    Location where() const { return {block_.common.filename, block_.common.line}; }
    // The runtime's block, in the frame of the procedure that runs the
    // statement. A statement sets the fields it announces, and the runtime
    // the rest, at its begin.
    gfortran::DataTransfer block_;
#ifdef CONSOLE_BLOCK_GUARD
    BlockGuard guard_;
#endif
};

}  // namespace detail

// A write statement on standard output. The items chain inline, and each
// transfer is one call into the frame.
class Write : detail::Statement {
public:
    explicit Write(Location where);                 // list-directed
    Write(Location where, const Format& format);    // formatted
    ~Write();

    // A literal's length comes from its type, not from its terminator.
    template <std::size_t N>
    Write& operator<<(const char (&text)[N]) {
        return *this << std::string_view{text, N - 1};
    }
    Write& operator<<(std::string_view text) {
        text_item(text);
        return *this;
    }
    template <std::size_t L>
    Write& operator<<(const Text<L>& text) {
        return *this << text.view();
    }
    Write& operator<<(const std::int32_t& value) {
        integer_item(value);
        return *this;
    }
    Write& operator<<(const wrapping::Int32& value) { return *this << value.value(); }
    Write& operator<<(const float& value) {
        real_item(value);
        return *this;
    }
    // Every element of the view, in index order.
    template <class T>
    Write& operator<<(const ArrayView<T>& view) {
        array_item(view.core());
        return *this;
    }
    template <class T, std::size_t N>
    Write& operator<<(const std::array<T, N>& elements) {
        return *this << std::span{elements};
    }
    template <class T, std::size_t N>
    Write& operator<<(std::span<T, N> elements) {
        return *this << ArrayView<const T>{elements};
    }

    // No other item kind exists; this also turns away a pointer to text,
    // whose length would only be found by its terminator.
    template <class T>
    Write& operator<<(const T&) = delete;

private:
    void text_item(std::string_view text);
    void integer_item(const std::int32_t& value);
    void real_item(const float& value);
    void array_item(const detail::ViewCore<1>& view);
};

// A write statement with no item: it completes the record that the write
// statements before it left open, or writes an empty one.
inline void end_record(Location where) {
    const Write statement{where};  // it ends as it goes out of scope
}

// A read statement on standard input: it starts at the next input record and
// skips the rest of the record that held its last value.
class Read : detail::Statement {
public:
    explicit Read(Location where);  // list-directed
    ~Read();

    Read& operator>>(std::int32_t& value) {
        integer_item(value);
        return *this;
    }
    template <std::size_t L>
    Read& operator>>(Text<L>& field) {
        text_item(field.data(), L);
        return *this;
    }

    template <class T>
    Read& operator>>(T&) = delete;

private:
    void integer_item(std::int32_t& value);
    void text_item(char* field, std::size_t length);
};

}  // namespace console
