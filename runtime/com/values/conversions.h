// ConversionsCls: every primitive value of the COM runtime to and from its XML text. Not
// creatable: one shared instance per thread (SharedConversions), which the runtime's global
// object hands out. Integer text goes through the object layer's CLng (its US-English
// grammar: blanks, sign, grouping, a fraction rounded half to even, exponent, &H, &O);
// float text must be XML Schema's (else 13); i8, ui4 and ui8 hold 32 bits.
#pragma once

#include <cstdint>
#include <string>

#include "platform/com/dispatch_impl.h"
#include "runtime/com/values/binary_data.h"
#include "runtime/com/values/date_time.h"
#include "runtime/com/values/date_time_span.h"
#include "runtime/com/values/whitespace_utils_cls.h"

namespace BvXmlComHelp5 {
class CDecimal;
class CBigInteger;
class CXmlEncoding;
}  // namespace BvXmlComHelp5

namespace BvXmlComLib5 {

enum XmlDataType : int32_t {
    type_hexBinary = 0,
    type_base64Binary = 1,
    type_i1 = 2,
    type_i2 = 3,
    type_i4 = 4,
    type_i8 = 5,
    type_ui1 = 6,
    type_ui2 = 7,
    type_ui4 = 8,
    type_ui8 = 9,
    type_r4 = 10,
    type_r8 = 11,
    type_duration = 12,
    type_yearMonth = 13,
    type_monthDay = 14,
    type_year = 15,
    type_month = 16,
    type_day = 17,
    type_date = 18,
    type_datetime = 19,
    type_time = 20,
    type_char = 21,
    type_string = 22,
    type_boolean = 23,
    type_decimal = 24,
    type_integer = 25,
};

class ConversionsCls : public bv::com::DispatchImpl<ConversionsCls> {
public:
    using BinaryPtr = bv::com::Ptr<BinaryData>;
    using SpanPtr = bv::com::Ptr<DateTimeSpan>;
    using DatePtr = bv::com::Ptr<DateTime>;
    using DecimalPtr = bv::com::Ptr<BvXmlComHelp5::CDecimal>;
    using IntegerPtr = bv::com::Ptr<BvXmlComHelp5::CBigInteger>;

    ConversionsCls();
    ~ConversionsCls() override;

    std::string hexBinaryToString(const BinaryPtr& Value) const;
    std::string base64BinaryToString(const BinaryPtr& Value) const;
    std::string i1ToString(int16_t Value) const;
    std::string i2ToString(int16_t Value) const;
    std::string i4ToString(int32_t Value) const;
    std::string i8ToString(int32_t Value) const;
    std::string ui1ToString(uint8_t Value) const;
    std::string ui2ToString(int32_t Value) const;
    std::string ui4ToString(int32_t Value) const;
    std::string ui8ToString(int32_t Value) const;
    std::string r4ToString(float Value, const std::string& sFormatOverride = {});
    std::string r8ToString(double Value, const std::string& sFormatOverride = {});
    std::string durationToString(const SpanPtr& Value) const;
    std::string yearMonthToString(const DatePtr& Value) const;
    std::string monthDayToString(const DatePtr& Value) const;
    std::string yearToString(const DatePtr& Value) const;
    std::string monthToString(const DatePtr& Value) const;
    std::string dayToString(const DatePtr& Value) const;
    std::string dateToString(const DatePtr& Value) const;
    std::string datetimeToString(const DatePtr& Value) const;
    std::string timeToString(const DatePtr& Value) const;
    std::string charToString(const std::string& Value) const { return Value; }
    std::string stringToString(const std::string& Value) const { return Value; }
    std::string booleanToString(bool Value) const { return Value ? "true" : "false"; }
    std::string decimalToString(const DecimalPtr& Value, const std::string& sFormatOverride = {}) const;
    std::string integerToString(const IntegerPtr& Value) const;

    // By type; r4, r8 and decimal take the override. Another type raises 132.
    std::string ToString(XmlDataType eType, const bv::com::Variant& val, const std::string& sFormatOverride = {});

    // Inside the runtime only: refuses, naming `itemName` and the value, what the matching
    // ...FromString would refuse or read as another value: an i1 or ui2 out of its range
    // (109), a duration with a negative field (108), a date or time never given a value,
    // invalid, or of another kind than `eType` (104). Other values pass.
    void CheckWritable(XmlDataType eType, const bv::com::Variant& val, const std::string& itemName) const;
    // Whether CheckWritable checks anything for the type.
    static constexpr bool ChecksWritable(XmlDataType eType) {
        return eType == type_i1 || eType == type_ui2 || eType == type_duration ||
               (eType >= type_yearMonth && eType <= type_time);
    }

    BinaryPtr hexBinaryFromString(const std::string& Value, WhitespaceRule rule) const;
    BinaryPtr base64BinaryFromString(const std::string& Value, WhitespaceRule rule) const;
    int16_t i1FromString(const std::string& Value, WhitespaceRule rule) const;
    int16_t i2FromString(const std::string& Value, WhitespaceRule rule) const;
    int32_t i4FromString(const std::string& Value, WhitespaceRule rule) const;
    int32_t i8FromString(const std::string& Value, WhitespaceRule rule) const;
    uint8_t ui1FromString(const std::string& Value, WhitespaceRule rule) const;
    int32_t ui2FromString(const std::string& Value, WhitespaceRule rule) const;
    int32_t ui4FromString(const std::string& Value, WhitespaceRule rule) const;
    int32_t ui8FromString(const std::string& Value, WhitespaceRule rule) const;
    float r4FromString(const std::string& Value, WhitespaceRule rule);
    double r8FromString(const std::string& Value, WhitespaceRule rule);
    SpanPtr durationFromString(const std::string& Value, WhitespaceRule rule) const;
    DatePtr yearMonthFromString(const std::string& Value, WhitespaceRule rule) const;
    DatePtr monthDayFromString(const std::string& Value, WhitespaceRule rule) const;
    DatePtr yearFromString(const std::string& Value, WhitespaceRule rule) const;
    DatePtr monthFromString(const std::string& Value, WhitespaceRule rule) const;
    DatePtr dayFromString(const std::string& Value, WhitespaceRule rule) const;
    DatePtr dateFromString(const std::string& Value, WhitespaceRule rule) const;
    DatePtr datetimeFromString(const std::string& Value, WhitespaceRule rule) const;
    DatePtr timeFromString(const std::string& Value, WhitespaceRule rule) const;
    std::string charFromString(const std::string& Value, WhitespaceRule rule) const;
    std::string stringFromString(const std::string& Value, WhitespaceRule rule) const;
    bool booleanFromString(const std::string& Value, WhitespaceRule rule) const;
    DecimalPtr decimalFromString(const std::string& Value, WhitespaceRule rule) const;
    IntegerPtr integerFromString(const std::string& Value, WhitespaceRule rule) const;

    // Inside the runtime only: the member of the type, its result (object or value) stored
    // in `result`; another type raises 133.
    void FromStringByType(XmlDataType eType, const std::string& text, WhitespaceRule rule, bv::com::Variant& result);

    static const bv::com::DispatchTable<ConversionsCls>& Table();

private:
    BvXmlComHelp5::CXmlEncoding& Encoding();
    DatePtr DateOfKind(DTType kind, const std::string& text) const;

    bv::com::Ptr<BvXmlComHelp5::CXmlEncoding> encoding_;  // made on first use
};

// This thread's instance.
ConversionsCls& SharedConversions();
bv::com::Ptr<ConversionsCls> SharedConversionsPtr();

}  // namespace BvXmlComLib5
