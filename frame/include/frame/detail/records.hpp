// The runtime's records, as libgfortran (interface 5, gfortran 12) lays them
// out on each target the suite builds for: the data-transfer block that every
// statement fills, and the array descriptor that every view is.
//
// The numbers in Layout are what gfortran 12 itself lays out for each target;
// frame/probe/layout.py reads them off the compiler, and the suite compares
// them with what it reads wherever that target's compiler is installed. The
// records are declared with the compiler's field types, so the platform's own
// alignment rules place them, and the frame checks at build time that they
// land on these numbers. Only the frame uses these records; they are here so
// that statements and views can hold them in the caller's frame, and element
// access can be inlined.
#pragma once

#include <cstddef>
#include <cstdint>

namespace gfortran {

// Offsets and sizes in bytes: of the block's fields, of the descriptor's, and
// of the fields of one index of a descriptor.
struct Layout {
    std::size_t flags, unit, filename, line, format, format_len, advance, advance_len, block, block_align;
    std::size_t base, offset, elem_len, rank, type, span, dim, dim_size, stride, lower, upper;
    std::size_t descriptor1, descriptor2;
};
#if (defined(__x86_64__) && (defined(__linux__) || defined(_WIN32))) || (defined(__aarch64__) && defined(__linux__))
// x86-64 Linux, x86-64 Windows and arm64 Linux: the compiler lays the records
// out alike on all three.
inline constexpr Layout probed{
    .flags = 0, .unit = 4, .filename = 8, .line = 16, .format = 80, .format_len = 88, .advance = 104,
    .advance_len = 96, .block = 528, .block_align = 8, .base = 0, .offset = 8, .elem_len = 16, .rank = 28,
    .type = 29, .span = 32, .dim = 40, .dim_size = 24, .stride = 0, .lower = 8, .upper = 16,
    .descriptor1 = 64, .descriptor2 = 88,
};
#elif defined(__i386__) && defined(__linux__)
inline constexpr Layout probed{
    .flags = 0, .unit = 4, .filename = 8, .line = 12, .format = 48, .format_len = 52, .advance = 60,
    .advance_len = 56, .block = 340, .block_align = 4, .base = 0, .offset = 4, .elem_len = 8, .rank = 16,
    .type = 17, .span = 20, .dim = 24, .dim_size = 12, .stride = 0, .lower = 4, .upper = 8,
    .descriptor1 = 36, .descriptor2 = 48,
};
#elif defined(__i386__) && defined(_WIN32)
// A 64-bit field is 8-byte aligned here, unlike on i386 Linux: the record
// number moves, and everything after it with it.
inline constexpr Layout probed{
    .flags = 0, .unit = 4, .filename = 8, .line = 12, .format = 52, .format_len = 56, .advance = 64,
    .advance_len = 60, .block = 344, .block_align = 8, .base = 0, .offset = 4, .elem_len = 8, .rank = 16,
    .type = 17, .span = 20, .dim = 24, .dim_size = 12, .stride = 0, .lower = 4, .upper = 8,
    .descriptor1 = 36, .descriptor2 = 48,
};
#else
#error "no probed layout of the runtime's records for this target"
#endif

// Text lengths travel as the platform's size type.
using charlen = std::size_t;
// Descriptor fields are pointer-sized signed integers.
using index = std::ptrdiff_t;

// The part of the data-transfer block that every statement shares.
struct StatementCommon {
    std::int32_t flags;
    std::int32_t unit;
    const char* filename;
    std::int32_t line;
    // Message and status fields, which no statement of ours asks for.
    charlen iomsg_len;
    char* iomsg;
    std::int32_t* iostat;
};

// The fields a statement may announce, then the runtime's own part of the
// block, which it fills itself: the block is as long as the compiler makes it.
struct DataTransfer {
    StatementCommon common;
    // Record number, size and internal-unit fields, unrequested.
    std::int64_t rec;
    std::int32_t* size;
    std::int32_t* iolength;
    void* internal_unit_desc;
    const char* format;
    charlen format_len;
    charlen advance_len;
    const char* advance;
    std::byte runtime_part[probed.block - probed.advance - sizeof(const char*)];
};

struct ElementType {
    std::size_t elem_len;
    std::int32_t version;
    std::int8_t rank;
    std::int8_t type;
    std::int16_t attribute;
};

struct Dimension {
    index stride;
    index lower_bound;
    index upper_bound;
};

// Element k of a rank-1 view is base[offset + k * stride], counted in
// elements; span repeats the element size in bytes.
template <std::size_t Rank>
struct Descriptor {
    void* base;
    index offset;
    ElementType dtype;
    index span;
    Dimension dim[Rank];
};

}  // namespace gfortran
