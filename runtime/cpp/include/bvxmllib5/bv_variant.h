// BvVariant: the boxed value of one property, keyed by its ItemType.
#ifndef BVXMLLIB5_BV_VARIANT_H
#define BVXMLLIB5_BV_VARIANT_H

#include <cstdint>

#include "bvxmllib5/big_integer.h"
#include "bvxmllib5/binary_data.h"
#include "bvxmllib5/bv_char.h"
#include "bvxmllib5/date_time.h"
#include "bvxmllib5/date_time_span.h"
#include "bvxmllib5/decimal.h"
#include "bvxmllib5/item_type.h"
#include "bvxmllib5/smart_ptr.h"
#include "bvxmllib5/whitespace_utils.h"
#include "bvxmllib5/xml_collection_base.h"
#include "bvxmllib5/xml_object_base.h"

namespace BvXmlLib5 {

/// A tagged value of any ItemType. It owns heap copies of its binary, duration, date,
/// string, decimal and integer values, and one reference of a held object or collection
/// (which may be null). A Get member may only be called for the kind held (Debug builds
/// assert it).
struct BVXML_API BvVariant {
#if defined(BVXML_UNICODE)
    /// The value of ItemType_char: one UTF-16 code unit in the wide build.
    using CharUnit = char16_t;
#else
    /// The value of ItemType_char: one character in the narrow build.
    using CharUnit = char;
#endif

    BvVariant();
    BvVariant(const BvVariant& other);
    const BvVariant& operator=(const BvVariant& other);
    ~BvVariant();

    /// Releases the value; no type afterwards.
    void Clear();
    void SetInvalid() { Clear(); }
    bool IsValid() const { return m_type != 0; }

    void SetHexBinary(const CBinaryData& value);
    void SetBase64Binary(const CBinaryData& value);
    void SetI1(std::int8_t value);
    void SetI2(std::int16_t value);
    void SetI4(std::int32_t value);
    void SetI8(std::int64_t value);
    void SetUI1(std::uint8_t value);
    void SetUI2(std::uint16_t value);
    void SetUI4(std::uint32_t value);
    void SetUI8(std::uint64_t value);
    void SetR4(float value);
    void SetR8(double value);
    void SetDuration(const CDateTimeSpan& value);
    // The date and time setters store the value whatever its own kind.
    void SetYearMonth(const CDateTime& value);
    void SetMonthDay(const CDateTime& value);
    void SetYear(std::uint16_t value);
    void SetMonth(std::uint8_t value);
    void SetDay(std::uint8_t value);
    void SetDate(const CDateTime& value);
    void SetDateTime(const CDateTime& value);
    void SetTime(const CDateTime& value);
    void SetChar(CharUnit value);
    void SetString(BvString value);
    void SetBoolean(bool value);
    void SetDecimal(const CDecimal& value);
    void SetInteger(const CBigInteger& value);
    /// Takes one reference of a non-null object.
    void SetXmlObject(CXmlObjectBase* value);
    void SetXmlCollection(CXmlCollectionBase* value);

    CBinaryData GetHexBinary() const;
    CBinaryData GetBase64Binary() const;
    std::int8_t GetI1() const;
    std::int16_t GetI2() const;
    std::int32_t GetI4() const;
    std::int64_t GetI8() const;
    std::uint8_t GetUI1() const;
    std::uint16_t GetUI2() const;
    std::uint32_t GetUI4() const;
    std::uint64_t GetUI8() const;
    float GetR4() const;
    double GetR8() const;
    CDateTimeSpan GetDuration() const;
    CDateTime GetYearMonth() const;
    CDateTime GetMonthDay() const;
    std::uint16_t GetYear() const;
    std::uint8_t GetMonth() const;
    std::uint8_t GetDay() const;
    CDateTime GetDate() const;
    CDateTime GetDateTime() const;
    CDateTime GetTime() const;
    CharUnit GetChar() const;
    BvString GetString() const;
    bool GetBoolean() const;
    CDecimal GetDecimal() const;
    CBigInteger GetInteger() const;
    /// The object, or a held collection as an object; empty for null.
    CSmartPtr<CXmlObjectBase> GetXmlObject() const;
    CSmartPtr<CXmlCollectionBase> GetXmlCollection() const;

    /// The name of the held primitive type ("i4", "datetime", ...); throws CBvException
    /// "Invalid Type %d" for no value, objects and collections.
    BvString GetType() const;
    /// The lexical text of the held primitive value; `format` goes to the r4, r8 and
    /// decimal conversions only.
    BvString ToString(const BvChar* format) const;
    /// Reads `text` as `type` (1 to 26) and stores it; a text that fails to convert
    /// leaves the held value as it was.
    void FromString(const BvString& text, ItemType type, CWhitespaceUtils::WhitespaceRule rule);

    std::int32_t m_type;
    union {
        std::int8_t m_i1;
        std::int16_t m_i2;
        std::int32_t m_i4;
        std::int64_t m_i8;
        std::uint8_t m_ui1;
        std::uint16_t m_ui2;
        std::uint32_t m_ui4;
        std::uint64_t m_ui8;
        float m_r4;
        double m_r8;
        bool m_bool;
        CharUnit m_char;
        CBinaryData* m_pBinary;
        CDateTimeSpan* m_pDuration;
        CDateTime* m_pDateTime;
        BvString* m_pString;
        CDecimal* m_pDecimal;
        CBigInteger* m_pBigInteger;
        CXmlObjectBase* m_pXmlObject;
        CXmlCollectionBase* m_pXmlCol;
    };

private:
    void Assign(std::int32_t type);
};

}  // namespace BvXmlLib5

#endif
