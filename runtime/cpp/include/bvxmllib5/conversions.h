// CConversions: every primitive item type to and from its XML Schema lexical text.
#ifndef BVXMLLIB5_CONVERSIONS_H
#define BVXMLLIB5_CONVERSIONS_H

#include <cstdint>

#include "bvxmllib5/big_integer.h"
#include "bvxmllib5/binary_data.h"
#include "bvxmllib5/bv_char.h"
#include "bvxmllib5/bv_exception.h"
#include "bvxmllib5/date_time.h"
#include "bvxmllib5/date_time_span.h"
#include "bvxmllib5/decimal.h"
#include "bvxmllib5/whitespace_utils.h"

namespace BvXmlLib5 {

/// Static conversions, one pair per item type: <type>ToString and <type>FromString. Every
/// FromString applies the whitespace rule first; failures throw CBvInvalidValueException
/// (or pass on the exception of the parser called). Number text is always in the C locale.
class BVXML_API CConversions {
public:
    using Rule = CWhitespaceUtils::WhitespaceRule;

    static BvString hexBinaryToString(const CBinaryData& value);
    static CBinaryData hexBinaryFromString(const BvString& text, Rule rule);
    static BvString base64BinaryToString(const CBinaryData& value);
    static CBinaryData base64BinaryFromString(const BvString& text, Rule rule);

    static BvString i1ToString(std::int8_t value);
    /// As i4, then -128 to 127.
    static std::int8_t i1FromString(const BvString& text, Rule rule);
    static BvString i2ToString(std::int16_t value);
    static std::int16_t i2FromString(const BvString& text, Rule rule);
    static BvString i4ToString(std::int32_t value);
    /// Leading whitespace and one sign, then decimal digits to the end; an empty text is 0.
    static std::int32_t i4FromString(const BvString& text, Rule rule);
    static BvString i8ToString(std::int64_t value);
    /// As i4, but an empty text is refused.
    static std::int64_t i8FromString(const BvString& text, Rule rule);
    static BvString ui1ToString(std::uint8_t value);
    static std::uint8_t ui1FromString(const BvString& text, Rule rule);
    static BvString ui2ToString(std::uint16_t value);
    static std::uint16_t ui2FromString(const BvString& text, Rule rule);
    static BvString ui4ToString(std::uint32_t value);
    /// As i4; a negative number is refused.
    static std::uint32_t ui4FromString(const BvString& text, Rule rule);
    static BvString ui8ToString(std::uint64_t value);
    /// As ui4, but an empty text is refused.
    static std::uint64_t ui8FromString(const BvString& text, Rule rule);

    /// printf `format` of the value as a double; when null, the shortest text that reads back
    /// to the same float (1.5, 0.1). A format holds exactly one e, f, g or a conversion with
    /// flags, width and precision besides literal text; any other throws
    /// CBvInvalidParamException.
    static BvString r4ToString(float value, const BvChar* format = nullptr);
    static float r4FromString(const BvString& text, Rule rule);
    /// printf `format` of the value (checked as for r4); when null, the shortest text that
    /// reads back to the same double (0.1, 0.3333333333333333), and the infinities and NaN
    /// are written INF, -INF and NaN.
    static BvString r8ToString(double value, const BvChar* format = nullptr);
    /// The C library's strtod over the whole text; an empty text is 0.
    static double r8FromString(const BvString& text, Rule rule);

    static BvString durationToString(const CDateTimeSpan& value);
    static CDateTimeSpan durationFromString(const BvString& text, Rule rule);
    // The date readers return the kind of the form the text has.
    static BvString yearMonthToString(const CDateTime& value);
    static CDateTime yearMonthFromString(const BvString& text, Rule rule);
    static BvString monthDayToString(const CDateTime& value);
    static CDateTime monthDayFromString(const BvString& text, Rule rule);
    /// At least four digits.
    static BvString yearToString(std::uint16_t value);
    /// The year of a gYear text (or of any form with a year).
    static std::uint16_t yearFromString(const BvString& text, Rule rule);
    static BvString monthToString(std::uint8_t value);
    static std::uint8_t monthFromString(const BvString& text, Rule rule);
    static BvString dayToString(std::uint8_t value);
    static std::uint8_t dayFromString(const BvString& text, Rule rule);
    static BvString dateToString(const CDateTime& value);
    static CDateTime dateFromString(const BvString& text, Rule rule);
    static BvString datetimeToString(const CDateTime& value);
    static CDateTime datetimeFromString(const BvString& text, Rule rule);
    static BvString timeToString(const CDateTime& value);
    static CDateTime timeFromString(const BvString& text, Rule rule);

    /// One character; the character 0 gives the empty text.
    static BvString charToString(BvChar value);
    static BvChar charFromString(const BvString& text, Rule rule);
    static BvString stringToString(const BvString& value);
    static BvString stringFromString(const BvString& text, Rule rule);
    static BvString booleanToString(bool value);
    /// "true", "false", "1" or "0", in any case.
    static bool booleanFromString(const BvString& text, Rule rule);
    /// `format`, when given, is the number of fraction digits in decimal text.
    static BvString decimalToString(const CDecimal& value, const BvChar* format = nullptr);
    static CDecimal decimalFromString(const BvString& text, Rule rule);
    static BvString integerToString(const CBigInteger& value);
    static CBigInteger integerFromString(const BvString& text, Rule rule);
};

}  // namespace BvXmlLib5

#endif
