// Variant: the Automation value. Holds empty, null, the number kinds, currency, date,
// string (UTF-8), object, error and a one-dimensional array of Variants or of bytes.
// Conversions (conversions.h) follow the Automation / VB rules.
#pragma once

#include <cstdint>
#include <memory>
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

class Variant {
public:
    Variant() noexcept = default;                   // Empty
    Variant(bool b) noexcept;                       // Boolean
    Variant(int8_t v) noexcept;
    Variant(int16_t v) noexcept;
    Variant(int32_t v) noexcept;                    // I4 (VB Long)
    Variant(int64_t v) noexcept;
    Variant(uint8_t v) noexcept;
    Variant(uint16_t v) noexcept;
    Variant(uint32_t v) noexcept;
    Variant(uint64_t v) noexcept;
    // long long and unsigned long long where they are not int64_t / uint64_t (as on Linux).
    template <class T, std::enable_if_t<(std::is_same_v<T, long long> && !std::is_same_v<long long, int64_t>) ||
                                            (std::is_same_v<T, unsigned long long> && !std::is_same_v<unsigned long long, uint64_t>),
                                        int> = 0>
    Variant(T v) noexcept : Variant(static_cast<std::conditional_t<std::is_signed_v<T>, int64_t, uint64_t>>(v)) {}
    Variant(float v) noexcept;
    Variant(double v) noexcept;
    Variant(Currency v) noexcept;
    Variant(Date v) noexcept;
    Variant(std::string s);
    Variant(std::string_view s);
    Variant(const char* s);
    Variant(Ptr<Object> o) noexcept;                // VT_DISPATCH; a null Ptr is Nothing
    template <class T, class = std::enable_if_t<std::is_base_of_v<Object, T>>>
    Variant(const Ptr<T>& o) noexcept : Variant(Ptr<Object>(o)) {}
    Variant(VariantArray a);                        // VT_ARRAY|VT_VARIANT
    Variant(ByteArray a);                           // VT_ARRAY|VT_UI1

    static Variant Null() noexcept;
    static Variant Error(HRESULT scode) noexcept;
    // The "missing optional argument" marker: Error with DISP_E_PARAMNOTFOUND.
    static Variant Missing() noexcept;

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
    bool boolVal() const noexcept { return n_.i != 0; }
    int64_t intVal() const noexcept { return n_.i; }      // I1..I8, UI1..UI4, Boolean (-1/0)
    uint64_t uintVal() const noexcept { return n_.u; }    // UI8
    double dblVal() const noexcept { return n_.d; }       // R4, R8, Date
    Currency cyVal() const noexcept { return Currency{n_.i}; }
    HRESULT scode() const noexcept { return static_cast<HRESULT>(n_.i); }
    const std::string& strVal() const noexcept { return str_; }
    const Ptr<Object>& objVal() const noexcept { return obj_; }
    const VariantArray& arrayVal() const;      // VT_ARRAY|VT_VARIANT
    VariantArray& arrayRef();                  // writable; unshares the array first
    const ByteArray& bytesVal() const;         // VT_ARRAY|VT_UI1
    ByteArray& bytesRef();

    // Same kind and same value; objects by identity. Not VB's "=" (see conversions.h).
    bool operator==(const Variant& o) const;

private:
    uint16_t vt_ = VT_EMPTY;
    union Num {
        int64_t i;
        uint64_t u;
        double d;
    } n_{0};
    std::string str_;
    Ptr<Object> obj_;
    // Arrays are values in VB: copies share storage until one of them writes.
    std::shared_ptr<VariantArray> arr_;
    std::shared_ptr<ByteArray> bytes_;
};

}  // namespace bv::com
