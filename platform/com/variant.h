// Variant: the Automation value. Holds empty, null, the number kinds, currency, date,
// string (UTF-8), object, error and an array of Variants or of bytes with any number of
// dimensions, each with its own lower bound. Conversions (conversions.h) follow the
// Automation / VB rules.
//
// A Variant is 16 bytes: a type code and one union. Numbers are copied as bits; a string
// is a pointer to a shared, immutable UTF-8 buffer (copies share it); an object is a held
// Ptr<Object>; an array is a pointer to shared storage that copies share until one of them
// writes (arrays are values in VB).
//
// Arrays
// - Storage is flat, the first index varying fastest (as a SAFEARRAY lays it out), so that
//   `ReDim Preserve` of the last dimension keeps every element where it was.
// - Dimensions are numbered from 1 (as VB's LBound(a, 2)); `ArrayBound` gives a lower bound
//   and a number of elements per dimension.
// - An index outside the bounds, the wrong number of indices, or a dimension outside
//   1..ArrayDims() raises 9 "Subscript out of range". Any array call on a non-array
//   raises 13 "Type mismatch".
// - A dynamic array may have no dimensions at all (VB's `Dim a()` or after `Erase`):
//   ArrayDims() is 0 and LBound/UBound raise 9. A fixed array (VB's `Dim a(2, 3)`)
//   refuses ReDim with 10 "This array is fixed or temporarily locked".
// - arrayVal()/bytesVal() give the flat elements. For a one-dimensional array the element
//   count follows the vector, so arrayRef()/bytesRef() may grow or shrink it; the vector of
//   a multi-dimensional array must keep its size (use ReDim).
#pragma once

#include <atomic>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/com/hresult.h"
#include "platform/com/ptr.h"

namespace bv::com {

// Automation type codes; VarType() answers these.
enum VarType : uint16_t {
    VT_EMPTY = 0, VT_NULL = 1, VT_I2 = 2, VT_I4 = 3, VT_R4 = 4, VT_R8 = 5, VT_CY = 6,
    VT_DATE = 7, VT_BSTR = 8, VT_DISPATCH = 9, VT_ERROR = 10, VT_BOOL = 11, VT_VARIANT = 12,
    VT_UNKNOWN = 13, VT_I1 = 16, VT_UI1 = 17, VT_UI2 = 18, VT_UI4 = 19, VT_I8 = 20, VT_UI8 = 21,
    VT_ARRAY = 0x2000,
};

constexpr int16_t VARIANT_TRUE = -1;
constexpr int16_t VARIANT_FALSE = 0;

class Variant;
using VariantArray = std::vector<Variant>;
using ByteArray = std::vector<uint8_t>;

// Currency: a 64-bit integer scaled by 10,000.
struct Currency {
    int64_t scaled = 0;
    friend bool operator==(Currency, Currency) = default;
};

// OLE date: days since 1899-12-30; the fraction is the time of day.
struct Date {
    double value = 0;
    friend bool operator==(Date, Date) = default;
};

// One dimension of an array: elements lower .. lower + count - 1.
struct ArrayBound {
    int32_t lower = 0;
    int32_t count = 0;
    int32_t upper() const noexcept { return lower + count - 1; }
    friend bool operator==(ArrayBound, ArrayBound) = default;
};

namespace detail {
// The shared text of a string Variant: immutable while shared; Variant::AppendString
// extends it in place only while one Variant alone holds it.
struct SharedString {
    explicit SharedString(std::string s) : text(std::move(s)) {}
    mutable std::atomic<long> refs{1};
    std::string text;
};
struct ArrayData;  // variant.cpp
}  // namespace detail

class Variant {
public:
    Variant() noexcept : vt_(VT_EMPTY) {}           // Empty
    Variant(bool b) noexcept : vt_(VT_BOOL) { i_ = b ? VARIANT_TRUE : VARIANT_FALSE; }
    Variant(int8_t v) noexcept : vt_(VT_I1) { i_ = v; }
    Variant(int16_t v) noexcept : vt_(VT_I2) { i_ = v; }
    Variant(int32_t v) noexcept : vt_(VT_I4) { i_ = v; }   // I4 (VB Long)
    Variant(int64_t v) noexcept : vt_(VT_I8) { i_ = v; }
    Variant(uint8_t v) noexcept : vt_(VT_UI1) { i_ = v; }
    Variant(uint16_t v) noexcept : vt_(VT_UI2) { i_ = v; }
    Variant(uint32_t v) noexcept : vt_(VT_UI4) { i_ = v; }
    Variant(uint64_t v) noexcept : vt_(VT_UI8) { u_ = v; }
    // long long and unsigned long long where they are not int64_t / uint64_t (as on Linux).
    template <class T, std::enable_if_t<(std::is_same_v<T, long long> && !std::is_same_v<long long, int64_t>) ||
                                            (std::is_same_v<T, unsigned long long> && !std::is_same_v<unsigned long long, uint64_t>),
                                        int> = 0>
    Variant(T v) noexcept : Variant(static_cast<std::conditional_t<std::is_signed_v<T>, int64_t, uint64_t>>(v)) {}
    Variant(float v) noexcept : vt_(VT_R4) { d_ = v; }
    Variant(double v) noexcept : vt_(VT_R8) { d_ = v; }
    Variant(Currency v) noexcept : vt_(VT_CY) { i_ = v.scaled; }
    Variant(Date v) noexcept : vt_(VT_DATE) { d_ = v.value; }
    Variant(std::string s);
    Variant(std::string_view s);
    Variant(const char* s);
    Variant(Ptr<Object> o) noexcept;                // VT_DISPATCH; a null Ptr is Nothing
    template <class T, class = std::enable_if_t<std::is_base_of_v<Object, T>>>
    Variant(const Ptr<T>& o) noexcept : Variant(Ptr<Object>(o)) {}
    Variant(VariantArray a);                        // VT_ARRAY|VT_VARIANT, one dimension from 0
    Variant(ByteArray a);                           // VT_ARRAY|VT_UI1, one dimension from 0

    Variant(const Variant& o) noexcept : vt_(o.vt_) {
        if (vt_ == VT_BSTR) {
            s_ = o.s_;
            if (s_) s_->refs.fetch_add(1, std::memory_order_relaxed);
        } else if (Shared(vt_)) {
            CopyShared(o);
        } else {
            u_ = o.u_;
        }
    }
    // A move takes the bits (a held pointer moves with them) and leaves Empty behind.
    Variant(Variant&& o) noexcept : vt_(o.vt_) {
        Bits(o, *this);
        o.vt_ = VT_EMPTY;
        o.u_ = 0;
    }
    Variant& operator=(const Variant& o) noexcept {
        if (!Shared(vt_) && !Shared(o.vt_)) {
            vt_ = o.vt_;
            u_ = o.u_;
        } else if (this != &o) {
            Variant copy(o);
            Swap(copy);
        }
        return *this;
    }
    Variant& operator=(Variant&& o) noexcept {
        if (this != &o) {
            Variant moved(std::move(o));
            Swap(moved);
        }
        return *this;
    }
    ~Variant() {
        if (vt_ == VT_BSTR) {
            if (s_ && s_->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) delete s_;
        } else if (Shared(vt_)) {
            ReleaseShared();
        }
    }

    static Variant Null() noexcept;
    static Variant Error(HRESULT scode) noexcept;
    // The "missing optional argument" marker: Error with DISP_E_PARAMNOTFOUND.
    static Variant Missing() noexcept;

    // A new array with these dimensions (none: a dynamic array without dimensions), its
    // elements Empty (0 for VT_UI1). `elementVt` is VT_VARIANT or VT_UI1. A fixed array
    // refuses ReDim. Negative counts raise 9.
    static Variant MakeArray(std::span<const ArrayBound> bounds, uint16_t elementVt = VT_VARIANT, bool fixed = false);
    static Variant MakeArray(std::initializer_list<ArrayBound> bounds, uint16_t elementVt = VT_VARIANT, bool fixed = false) {
        return MakeArray(std::span<const ArrayBound>(bounds.begin(), bounds.size()), elementVt, fixed);
    }
    // A one-dimensional array of these elements, the first at index `lower`.
    static Variant MakeArray(VariantArray items, int32_t lower);

    uint16_t vt() const noexcept { return vt_; }
    bool IsEmpty() const noexcept { return vt_ == VT_EMPTY; }
    bool IsNull() const noexcept { return vt_ == VT_NULL; }
    bool IsMissing() const noexcept;
    bool IsObject() const noexcept { return vt_ == VT_DISPATCH || vt_ == VT_UNKNOWN; }
    bool IsString() const noexcept { return vt_ == VT_BSTR; }
    bool IsArray() const noexcept { return (vt_ & VT_ARRAY) != 0; }
    bool IsNumeric() const noexcept;  // a number kind, currency or Boolean; not a date

    // Direct access; each requires the matching kind (not checked for the scalars; the
    // array accessors raise 13 "Type mismatch" for another kind).
    bool boolVal() const noexcept { return i_ != 0; }
    int64_t intVal() const noexcept { return i_; }      // I1..I8, UI1..UI4, Boolean (-1/0)
    uint64_t uintVal() const noexcept { return u_; }    // UI8
    double dblVal() const noexcept { return d_; }       // R4, R8, Date
    Currency cyVal() const noexcept { return Currency{i_}; }
    HRESULT scode() const noexcept { return static_cast<HRESULT>(i_); }
    const std::string& strVal() const noexcept {
        return vt_ == VT_BSTR && s_ ? s_->text : EmptyString();
    }
    const Ptr<Object>& objVal() const noexcept { return IsObjectKind(vt_) ? o_ : NullObject(); }
    // Appends to a string Variant (13 for another kind). While this Variant alone holds
    // its text the text grows in place, so that a string built by appending takes
    // amortised linear time.
    void AppendString(std::string_view tail);
    const VariantArray& arrayVal() const;      // VT_ARRAY|VT_VARIANT: the flat elements
    VariantArray& arrayRef();                  // writable; unshares the array first
    const ByteArray& bytesVal() const;         // VT_ARRAY|VT_UI1: the flat bytes
    ByteArray& bytesRef();

    // Arrays (see the top of this file). Dimensions count from 1.
    int ArrayDims() const;
    int32_t LBound(int dim = 1) const;
    int32_t UBound(int dim = 1) const;
    std::vector<ArrayBound> ArrayBounds() const;
    std::size_t ArrayCount() const;            // elements in all
    bool IsFixedArray() const;
    // One element by its indices, one per dimension.
    Variant GetElement(std::span<const int32_t> index) const;
    Variant GetElement(std::initializer_list<int32_t> index) const {
        return GetElement(std::span<const int32_t>(index.begin(), index.size()));
    }
    // Stores one element; a byte array takes CByte of the value.
    void SetElement(std::span<const int32_t> index, Variant value);
    void SetElement(std::initializer_list<int32_t> index, Variant value) {
        SetElement(std::span<const int32_t>(index.begin(), index.size()), std::move(value));
    }
    // The element itself, for ByRef arguments; a Variant array only. Unshares the array
    // first; the reference lasts until the array's shape changes, and a copy of the array
    // made while it is held shares what is written through it (copy after writing).
    Variant& ElementRef(std::span<const int32_t> index);
    Variant& ElementRef(std::initializer_list<int32_t> index) {
        return ElementRef(std::span<const int32_t>(index.begin(), index.size()));
    }
    // VB's ReDim: new dimensions, elements Empty, or with `preserve` the elements kept,
    // where only the count of the last dimension may change (9 otherwise; an array
    // without dimensions takes any). A fixed array raises 10.
    void ReDim(std::span<const ArrayBound> bounds, bool preserve);
    void ReDim(std::initializer_list<ArrayBound> bounds, bool preserve) {
        ReDim(std::span<const ArrayBound>(bounds.begin(), bounds.size()), preserve);
    }
    // VB's Erase: a fixed array keeps its dimensions with every element reset; a dynamic
    // one is left without dimensions.
    void Erase();

    // Same kind and same value; objects by identity; arrays by bounds and elements. Not
    // VB's "=" (see conversions.h).
    bool operator==(const Variant& o) const;

    void Swap(Variant& o) noexcept;

private:
    static constexpr bool IsObjectKind(uint16_t vt) noexcept { return vt == VT_DISPATCH || vt == VT_UNKNOWN; }
    static constexpr bool Shared(uint16_t vt) noexcept {
        return vt == VT_BSTR || IsObjectKind(vt) || (vt & VT_ARRAY) != 0;
    }
    // Copies the union's 8 bytes whatever member is active (each is one word or a pointer).
    static void Bits(const Variant& from, Variant& to) noexcept { std::memcpy(&to.u_, &from.u_, sizeof to.u_); }
    static const std::string& EmptyString() noexcept;
    static const Ptr<Object>& NullObject() noexcept;
    void CopyShared(const Variant& o) noexcept;
    void ReleaseShared() noexcept;
    detail::ArrayData& Array(uint16_t elementVt = 0) const;  // 13 unless an array (of that kind)
    detail::ArrayData& WritableArray(uint16_t elementVt = 0);

    uint16_t vt_;
    union {
        int64_t i_;
        uint64_t u_ = 0;
        double d_;
        const detail::SharedString* s_;   // VT_BSTR; null for ""
        Ptr<Object> o_;                   // VT_DISPATCH, VT_UNKNOWN
        detail::ArrayData* a_;            // VT_ARRAY|...
    };
};

static_assert(sizeof(Variant) <= 24, "Variant must stay small: the interpreters copy it at every step");

inline void swap(Variant& a, Variant& b) noexcept { a.Swap(b); }

}  // namespace bv::com
