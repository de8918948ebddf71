// Each statement fills its block, begins, transfers its items in order and
// finishes; the runtime does the editing and reports any failure itself.
#include "frame/statement.hpp"

#include <cstddef>
#include <cstdio>
#include <cstdlib>

#include "gfortran.hpp"
#include "output.hpp"

namespace console {

namespace {

// Advance text handed to the runtime only for a format whose advance is not yes; a write given it
// leaves its record open.
constexpr std::string_view no_advance = "no";

#ifdef CONSOLE_BLOCK_GUARD
// Fill for the guard after the block; a changed byte after the done call means the runtime wrote
// past the block.
constexpr std::uint8_t guard_byte = 0xa5;
#endif

}  // namespace

// Sets the four header fields; the guard is refilled here so check_guard judges only what this
// statement's calls wrote.
inline void detail::Statement::fill(std::int32_t unit, std::int32_t flags, Location where) {
    block_.common.flags = flags;
    block_.common.unit = unit;
    block_.common.filename = where.source;
    block_.common.line = where.line;
#ifdef CONSOLE_BLOCK_GUARD
    static_assert(offsetof(Statement, guard_) == sizeof block_, "the guard follows the block directly");
    guard_.bytes.fill(guard_byte);
#endif
}

#ifdef CONSOLE_BLOCK_GUARD

// Called after the done call, the last runtime call on the block; aborts at once, naming the
// statement's location.
inline void detail::Statement::check_guard() const {
    for (const auto byte : guard_.bytes) {
        if (byte != guard_byte) {
            std::fprintf(stderr,
                         "The runtime wrote past the %zu-byte statement block at line %d of file %s: "
                         "the block's layout does not match this runtime.\n",
                         sizeof block_, where().line, where().source);
            std::abort();
        }
    }
}
#else
inline void detail::Statement::check_guard() const {}
#endif

// The record opens before st_write, so whatever the runtime writes to standard output from then on
// is held.
Write::Write(Location where) {
    detail::begin_record(where);
    fill(gfortran::output_unit, gfortran::list_directed, where);
    gfortran::_gfortran_st_write(&block_);
}

Write::Write(Location where, const Format& format) {
    detail::begin_record(where);
    const bool advancing = format.advance == Advance::yes;
    // A non-advancing format also sets advance_given, which the destructor reads to keep the
    // record open.
    fill(gfortran::output_unit, advancing ? gfortran::format_given : gfortran::format_given | gfortran::advance_given,
         where);
    block_.format = format.text.data();
    block_.format_len = format.text.size();
    if (!advancing) {
        block_.advance = no_advance.data();
        block_.advance_len = no_advance.size();
    }
    gfortran::_gfortran_st_write(&block_);
}

Write::~Write() {
    // The frame gives an advance text only to keep the record open.
    const bool record_complete = (block_.common.flags & gfortran::advance_given) == 0;
    // The flags are read before the done call and the record is handed on after it, once the
    // runtime has ended it.
    gfortran::_gfortran_st_write_done(&block_);
    check_guard();
    if (record_complete) detail::hand_over_open_record();
}

void Write::text_item(std::string_view text) {
    gfortran::_gfortran_transfer_character_write(&block_, text.data(), text.size());
}

void Write::integer_item(const std::int32_t& value) {
    gfortran::_gfortran_transfer_integer_write(&block_, &value, sizeof value);
}

void Write::real_item(const float& value) {
    gfortran::_gfortran_transfer_real_write(&block_, &value, sizeof value);
}

void Write::array_item(const detail::ViewCore<1>& view) {
    auto* descriptor = gfortran::for_runtime(view.descriptor());
    // The element length serves as the kind, 4 for a float view; text length is 0, as no item is
    // text.
    gfortran::_gfortran_transfer_array_write(&block_, descriptor, static_cast<int>(descriptor->dtype.elem_len), 0);
}

Read::Read(Location where) {
    // Anything a non-advancing write left open, such as a prompt, shows before the runtime waits
    // for input.
    detail::hand_over_open_record();
    fill(gfortran::input_unit, gfortran::list_directed, where);
    gfortran::_gfortran_st_read(&block_);
}

Read::~Read() {
    gfortran::_gfortran_st_read_done(&block_);
    check_guard();
}

void Read::integer_item(std::int32_t& value) {
    gfortran::_gfortran_transfer_integer(&block_, &value, sizeof value);
}

void Read::text_item(char* field, std::size_t length) {
    gfortran::_gfortran_transfer_character(&block_, field, length);
}

}  // namespace console
