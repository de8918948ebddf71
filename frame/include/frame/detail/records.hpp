// The runtime's records, as libgfortran (interface 5, gfortran 12) lays them
// out on each target the suite builds for: the data-transfer block that every
// statement fills, and the array descriptor that every view is.
//
// The numbers in Layout are what gfortran 12 itself lays out for each data
// model; frame/probe/layout.py reads them off a target's compiler, and the
// suite compares them with what it reads wherever that compiler is installed. The
// records are declared with the compiler's field types, so the platform's own
// alignment rules place them, and the frame checks at build time that they
// land on these numbers. Only the frame uses these records; they are here so
// that statements and views can hold them in the caller's frame, and element
// access can be inlined.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>

namespace gfortran {

// Offsets and sizes in bytes: of the block's fields, of the descriptor's, and
// of the fields of one index of a descriptor.
struct Layout {
    std::size_t flags, unit, filename, line, format, format_len, advance, advance_len, block, block_align;
    std::size_t base, offset, elem_len, rank, type, span, dim, dim_size, stride, lower, upper;
    std::size_t descriptor1, descriptor2;
};

// What decides the layout: the records hold pointers, sizes and one 64-bit
// integer, so the compiler places their fields by the width of a pointer and
// the alignment of a 64-bit integer inside a record.
struct DataModel {
    std::size_t pointer;
    std::size_t int64_align;
    friend constexpr bool operator==(const DataModel&, const DataModel&) = default;
};

struct ProbedLayout {
    DataModel model;
    Layout layout;
};

inline constexpr ProbedLayout probed_layouts[] = {
    // 64-bit pointers: x86-64 Linux and Windows, arm64, ppc64el, s390x,
    // mips64el and riscv64 Linux.
    {{8, 8}, {
        .flags = 0, .unit = 4, .filename = 8, .line = 16, .format = 80, .format_len = 88, .advance = 104,
        .advance_len = 96, .block = 528, .block_align = 8, .base = 0, .offset = 8, .elem_len = 16, .rank = 28,
        .type = 29, .span = 32, .dim = 40, .dim_size = 24, .stride = 0, .lower = 8, .upper = 16,
        .descriptor1 = 64, .descriptor2 = 88,
    }},
    // 32-bit pointers, 64-bit integers on 4 bytes: i386 Linux.
    {{4, 4}, {
        .flags = 0, .unit = 4, .filename = 8, .line = 12, .format = 48, .format_len = 52, .advance = 60,
        .advance_len = 56, .block = 340, .block_align = 4, .base = 0, .offset = 4, .elem_len = 8, .rank = 16,
        .type = 17, .span = 20, .dim = 24, .dim_size = 12, .stride = 0, .lower = 4, .upper = 8,
        .descriptor1 = 36, .descriptor2 = 48,
    }},
    // 32-bit pointers, 64-bit integers on 8 bytes: i686 Windows, armel,
    // armhf and mipsel Linux. The record number moves, and everything after
    // it with it.
    {{4, 8}, {
        .flags = 0, .unit = 4, .filename = 8, .line = 12, .format = 52, .format_len = 56, .advance = 64,
        .advance_len = 60, .block = 344, .block_align = 8, .base = 0, .offset = 4, .elem_len = 8, .rank = 16,
        .type = 17, .span = 20, .dim = 24, .dim_size = 12, .stride = 0, .lower = 4, .upper = 8,
        .descriptor1 = 36, .descriptor2 = 48,
    }},
};

struct Int64InARecord {
    char before;
    std::int64_t value;
};
inline constexpr DataModel this_target{sizeof(void*), offsetof(Int64InARecord, value)};

inline constexpr const ProbedLayout* probed_here = std::find_if(
    std::begin(probed_layouts), std::end(probed_layouts), [](const ProbedLayout& entry) { return entry.model == this_target; });
static_assert(probed_here != std::end(probed_layouts),
              "the runtime's records have no probed layout for this target's data model: run "
              "frame/probe/layout.py --fortran <the target's gfortran> and add what it prints to probed_layouts");
inline constexpr Layout probed = probed_here->layout;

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
