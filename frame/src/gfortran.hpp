// The runtime's C interface: its entry points, and the checks that the
// records in frame/detail/records.hpp land where the target's compiler puts
// them. Only the frame's own sources include this header.
#pragma once

#include <cstddef>
#include <cstdint>

#include "frame/detail/records.hpp"

namespace gfortran {

// Each field where the compiler for this target puts it. Layout holds what
// the compiler says; these hold the declarations to it, so a field of the
// wrong type or in the wrong place stops the build. The block's length is
// Layout's own number, and the suite compares every number in Layout with
// what the compiler says (frame/probe/layout.py).
static_assert(offsetof(DataTransfer, common.flags) == probed.flags);
static_assert(offsetof(DataTransfer, common.unit) == probed.unit);
static_assert(offsetof(DataTransfer, common.filename) == probed.filename);
static_assert(offsetof(DataTransfer, common.line) == probed.line);
static_assert(offsetof(DataTransfer, format) == probed.format);
static_assert(offsetof(DataTransfer, format_len) == probed.format_len);
static_assert(offsetof(DataTransfer, advance) == probed.advance);
static_assert(offsetof(DataTransfer, advance_len) == probed.advance_len);
static_assert(alignof(DataTransfer) == probed.block_align);

static_assert(offsetof(Descriptor<1>, base) == probed.base);
static_assert(offsetof(Descriptor<1>, offset) == probed.offset);
static_assert(offsetof(Descriptor<1>, dtype.elem_len) == probed.elem_len);
static_assert(offsetof(Descriptor<1>, dtype.rank) == probed.rank);
static_assert(offsetof(Descriptor<1>, dtype.type) == probed.type);
static_assert(offsetof(Descriptor<1>, span) == probed.span);
static_assert(offsetof(Descriptor<1>, dim) == probed.dim);
static_assert(sizeof(Dimension) == probed.dim_size);
static_assert(offsetof(Dimension, stride) == probed.stride);
static_assert(offsetof(Dimension, lower_bound) == probed.lower);
static_assert(offsetof(Dimension, upper_bound) == probed.upper);
static_assert(sizeof(Descriptor<1>) == probed.descriptor1);
static_assert(sizeof(Descriptor<2>) == probed.descriptor2);

// Statement flags (common.flags).
inline constexpr std::int32_t list_directed = 1 << 7;
inline constexpr std::int32_t format_given = 1 << 12;
inline constexpr std::int32_t advance_given = 1 << 13;

inline constexpr std::int32_t input_unit = 5;
inline constexpr std::int32_t output_unit = 6;

// Element type codes of the descriptor's type word.
inline constexpr std::int8_t type_integer = 1;
inline constexpr std::int8_t type_real = 3;

// Declared inside a namespace so that the runtime's names, which begin with an
// underscore, stay out of the global namespace that C++ reserves for them.
extern "C" {
void _gfortran_set_args(int argc, char** argv);
void _gfortran_set_options(int count, const int options[]);

void _gfortran_st_write(DataTransfer*);
void _gfortran_st_write_done(DataTransfer*);
void _gfortran_st_read(DataTransfer*);
void _gfortran_st_read_done(DataTransfer*);

void _gfortran_transfer_character_write(DataTransfer*, const char* text, charlen length);
void _gfortran_transfer_character(DataTransfer*, char* field, charlen length);
void _gfortran_transfer_integer_write(DataTransfer*, const void* value, int kind);
void _gfortran_transfer_integer(DataTransfer*, void* value, int kind);
void _gfortran_transfer_real_write(DataTransfer*, const void* value, int kind);
void _gfortran_transfer_array_write(DataTransfer*, Descriptor<1>* view, int kind, charlen text_length);

void _gfortran_concat_string(charlen result_length, char* result, charlen left_length, const char* left,
                             charlen right_length, const char* right);
void _gfortran_arandom_r4(Descriptor<1>* view);

void _gfortran_flush_i4(const std::int32_t* unit);

[[noreturn]] void _gfortran_runtime_error(const char* format, ...);
[[noreturn]] void _gfortran_runtime_error_at(const char* where, const char* format, ...);
[[noreturn]] void _gfortran_os_error(const char* message);
}

// The runtime takes descriptors by a non-const pointer: it may write the
// elements a view shows (a random fill), but never the descriptor itself.
template <std::size_t Rank>
Descriptor<Rank>* for_runtime(const Descriptor<Rank>& descriptor) {
    return const_cast<Descriptor<Rank>*>(&descriptor);
}

}  // namespace gfortran
