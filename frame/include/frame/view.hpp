// Array section views: the runtime's own array descriptor, held in the
// caller's storage, that shows part of an array without owning it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>

#include "frame/detail/records.hpp"

namespace console {

using Index = gfortran::index;

enum class ElementKind { integer, real };

namespace detail {

// The untyped part of a view: the runtime's descriptor itself, so the same
// bytes serve the program's element access and the runtime's array transfers.
template <std::size_t Rank>
class ViewCore {
public:
    explicit ViewCore(ElementKind kind);
    ViewCore(const ViewCore&) = delete;
    ViewCore& operator=(const ViewCore&) = delete;

    // Points the view at new storage, every index running from 1 to its upper
    // bound and the first index varying fastest in storage, as the runtime
    // lays out arrays; no element is read or written.
    void associate(void* base, const std::array<Index, Rank>& upper);
    // Associates the view with new storage behind the table's size guard
    // (frame/table_size.hpp); a refused table ends the run with the
    // runtime's report.
    void allocate(const std::array<std::int32_t, Rank>& upper);
    // offset + sum of k[d] * stride[d]: where element k lies from the base.
    Index position(const std::array<Index, Rank>& k) const {
        Index position = descriptor_.offset;
        for (std::size_t d = 0; d < Rank; ++d) position += k[d] * descriptor_.dim[d].stride;
        return position;
    }
    void* base() const { return descriptor_.base; }
    Index lower(std::size_t dimension) const { return descriptor_.dim[dimension].lower_bound; }
    Index upper(std::size_t dimension) const { return descriptor_.dim[dimension].upper_bound; }

    const gfortran::Descriptor<Rank>& descriptor() const { return descriptor_; }

private:
    gfortran::Descriptor<Rank> descriptor_;
};

extern template class ViewCore<1>;
extern template class ViewCore<2>;

template <class T>
constexpr ElementKind kind_of() {
    using Element = std::remove_const_t<T>;
    static_assert(sizeof(Element) == 4, "views hold 4-byte integers or reals");
    if constexpr (std::is_same_v<Element, std::int32_t>) return ElementKind::integer;
    else {
        static_assert(std::is_same_v<Element, float>, "views hold 32-bit integers or reals");
        return ElementKind::real;
    }
}

}  // namespace detail

// Elements First to Last of a rank-1 view, as the view stands when the
// section is taken. The bounds are constants of the program, so a copy
// between sections of different lengths does not compile.
template <class T, Index First, Index Last>
class Section;

// A view of T elements with Rank indices. It starts disassociated; associating
// it changes the view alone, and elements are always reached through its base,
// offset and strides.
template <class T, std::size_t Rank = 1>
class ArrayView {
public:
    ArrayView() : core_{detail::kind_of<T>()} {}

    // A whole rank-1 array: index 1 is its first element.
    explicit ArrayView(std::span<T> elements)
        requires(Rank == 1)
        : ArrayView() {
        associate(elements);
    }

    // Storage for the elements (1, ..., 1) to upper, the first index varying
    // fastest. An upper bound below 1 leaves that index empty.
    void associate(T* base, const std::array<Index, Rank>& upper) {
        core_.associate(const_cast<std::remove_const_t<T>*>(base), upper);
    }

    void associate(std::span<T> elements)
        requires(Rank == 1)
    {
        associate(elements.data(), {static_cast<Index>(elements.size())});
    }

    // New storage for the elements (1, ..., 1) to upper, as associate gives
    // it, never released: it lasts as long as the process. Its size in bytes
    // must fit 32 bits (the runtime's report "Integer overflow when
    // calculating the amount of memory to allocate"), and the system must
    // grant it ("Allocation would exceed memory limit").
    void allocate(const std::array<std::int32_t, Rank>& upper) { core_.allocate(upper); }

    template <class... K>
        requires(sizeof...(K) == Rank)
    T& operator()(K... k) const {
        return static_cast<T*>(core_.base())[core_.position({static_cast<Index>(k)...})];
    }

    template <Index First, Index Last>
        requires(Rank == 1 && First <= Last)
    Section<T, First, Last> section() const {
        return Section<T, First, Last>{*this};
    }

    // Stores value in every element, in index order.
    void fill(const T& value) const
        requires(Rank == 1)
    {
        for (Index k = core_.lower(0); k <= core_.upper(0); ++k) (*this)(k) = value;
    }

    const detail::ViewCore<Rank>& core() const { return core_; }

private:
    detail::ViewCore<Rank> core_;
};

template <class T, Index First, Index Last>
class Section {
public:
    static constexpr std::size_t extent = static_cast<std::size_t>(Last - First + 1);

    Section(const Section&) = delete;

    // The whole source is read into a temporary before any element is
    // written, so the copy holds even where the two views share storage.
    template <Index From, Index To>
        requires(Section<T, From, To>::extent == extent)
    const Section& operator=(const Section<T, From, To>& source) const {
        copy_from(source);
        return *this;
    }
    const Section& operator=(const Section& source) const {
        copy_from(source);
        return *this;
    }

private:
    template <class, Index, Index>
    friend class Section;
    friend class ArrayView<T>;

    // Element First + j of the view.
    T& element(std::size_t j) const { return view_(First + static_cast<Index>(j)); }

    template <class Source>
    void copy_from(const Source& source) const {
        std::array<std::remove_const_t<T>, extent> temporary;
        for (std::size_t j = 0; j < extent; ++j) temporary[j] = source.element(j);
        for (std::size_t j = 0; j < extent; ++j) element(j) = temporary[j];
    }

    explicit Section(const ArrayView<T>& view) : view_{view} {}
    const ArrayView<T>& view_;
};

}  // namespace console
