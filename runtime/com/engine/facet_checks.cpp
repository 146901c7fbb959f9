// The facet checks of XmlObjectBaseHelperCls: one value against the facets of its simple
// type. Each returns, or raises at the first facet the value breaks; nothing is changed.
#include <string_view>

#include "platform/com/conversions.h"
#include "runtime/com/engine/xml_object_base_helper.h"
#include "runtime/com/helpers/big_integer.h"
#include "runtime/com/helpers/decimal.h"
#include "runtime/com/helpers/re_parser.h"
#include "runtime/com/values/binary_data.h"
#include "runtime/com/values/date_time.h"
#include "runtime/com/values/date_time_span.h"
#include "runtime/com/values/lib_error.h"

namespace BvXmlComLib5 {

using bv::com::Variant;
using Str = const std::string&;

namespace {

// Holds references, not copies: a Facets is valid while the strings of the call that made it live,
// so it must not be stored or returned. Two conventions mark a facet that is not set: an empty
// text, and a negative number for the three lengths. Zero is therefore a real length facet; a
// maxLen of 0 admits nothing but the empty value.
struct Facets {
    Str pattern;
    int32_t minLen, maxLen;
    Str minInclusive, maxInclusive, minExclusive, maxExclusive;
    int32_t len;
};

// Builds the bundle from the parameters of the enclosing check by name, so it compiles just where
// BV_FACET_ARGS declared them. The values are matched to the fields by position: minInclusive,
// maxInclusive, minExclusive and maxExclusive are all strings, and a swapped pair would compile
// and test the wrong bound.
#define BV_FACETS Facets{pattern, iMinLen, iMaxLen, sMinInclusive, sMaxInclusive, sMinExclusive, sMaxExclusive, iLen}

// Ends the check by raising. An item "qty" with the text "12" gives "Invalid Value for qty [12]".
// The number is a parameter because string lengths report 100 where the bounds report 108.
[[noreturn]] void Invalid(int number, const char* source, Str itemName, const std::string& valueText) {
    Raise(number, source, "Invalid Value for " + itemName + " [" + valueText + "]");
}

// The three length facets are independent and must all hold. With minLen 2, maxLen -1 and len 5, a
// length of 5 passes: 5 >= 2, the maximum is off, and 5 == 5. A length of 4 clears the minimum and
// still fails on len. The length is 64-bit, so the 32-bit facets are widened and no comparison can
// overflow.
bool LengthOk(int64_t length, const Facets& f) {
    return (f.minLen < 0 || length >= f.minLen) && (f.maxLen < 0 || length <= f.maxLen) &&
           (f.len < 0 || length == f.len);
}

// Code points of UTF-8 text (a stray byte counts as one).
int64_t CodePoints(std::string_view s) {
    // Counts the bytes that do not have the form 10xxxxxx, as those are the continuation bytes of
    // a character already counted. The bytes 61 C3 A9 ("aé") give 2: 61 and C3 count, A9 is
    // skipped.
    int64_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

// Measures the data in bytes, not in characters of its hex or base64 text. The pattern and the
// four bounds are not consulted for binary values. The prefix is a parameter because the two
// callers word their message differently.
void CheckBinary(Str itemName, const bv::com::Ptr<BinaryData>& value, const Facets& f, const char* prefix) {
    // The null test has to come before the length is read through the pointer.
    if (!value) bv::com::ThrowVbError(91, "CheckRestrictionForBinaryData");
    // length() is taken as one less than the number of bytes, so a length() of 3 means 4 bytes and
    // satisfies a len facet of 4. The cast comes before the addition, which keeps the + 1 from
    // overflowing a 32-bit value.
    const int64_t bytes = static_cast<int64_t>(value->length()) + 1;
    if (!LengthOk(bytes, f))
        Raise(108, "CheckRestrictionForBinaryData", std::string(prefix) + itemName + " [Binary Data]");
}

// The number kind: bounds read as the value's type by the object layer's conversion.
template <class V, class Convert>
void CheckNumber(Str itemName, V value, const Facets& f, const char* source, Convert convert,
                 const std::string& valueText) {
    // Bringing the bound to the value's own type matters for float: 0.1 as a float is slightly
    // above 0.1 as a double, so a value of 0.1 would break maxInclusive "0.1" if the bound were
    // read as a double. Read as a float, both are the same number and the value passes.
    auto bound = [&](Str text) { return convert(Variant(text)); };
    // The empty test guards each conversion, so an unset bound is not converted. Evaluation stops
    // at the first broken bound, and an error raised while converting a bound leaves this function
    // as it is, in place of error 108.
    if ((!f.minInclusive.empty() && value < bound(f.minInclusive)) ||
        (!f.maxInclusive.empty() && value > bound(f.maxInclusive)) ||
        (!f.minExclusive.empty() && value <= bound(f.minExclusive)) ||
        (!f.maxExclusive.empty() && value >= bound(f.maxExclusive)))
        Invalid(108, source, itemName, valueText);
}

// The same four tests as CheckNumber, but the message text is made from the value itself and just
// when a bound is broken, so callers pass none.
template <class V, class Convert>
void CheckInteger(Str itemName, V value, const Facets& f, const char* source, Convert convert) {
    auto bound = [&](Str text) { return convert(Variant(text)); };
    // An inclusive bound admits its own value and an exclusive one does not: with "10" as
    // maxInclusive the value 10 passes, since 10 > 10 is false, while as maxExclusive it fails,
    // since 10 >= 10 is true. An 8-bit value is promoted to int by std::to_string, so 65 is
    // reported as "65" and not as a letter.
    if ((!f.minInclusive.empty() && value < bound(f.minInclusive)) ||
        (!f.maxInclusive.empty() && value > bound(f.maxInclusive)) ||
        (!f.minExclusive.empty() && value <= bound(f.minExclusive)) ||
        (!f.maxExclusive.empty() && value >= bound(f.maxExclusive)))
        Invalid(108, source, itemName, std::to_string(value));
}

// The date and duration kind; indeterminate never fails, a bound is read only while the
// value is still valid.
template <class V, class Parse, class Compare>
void CheckOrdered(Str itemName, const V& value, const Facets& f, const char* source, Parse parse, Compare compare,
                  std::string (*text)(const V&)) {
    // Tells whether one bound is broken: the bound is set, and comparing the value with it gives
    // one of the two failing results a and b. Any result other than those two lets the value pass,
    // which is how an undecided comparison gets through.
    auto broken = [&](Str boundText, DTCompareResult a, DTCompareResult b) {
        if (boundText.empty()) return false;
        const DTCompareResult r = compare(value, parse(boundText));
        return r == a || r == b;
    };
    // The inclusive bounds have one failing result and name it twice; the exclusive ones add
    // equal. A date equal to its bound thus passes minInclusive and breaks minExclusive. The order
    // of the tests also decides which bound is parsed first, and so which error shows when several
    // bounds are bad.
    if (broken(f.minInclusive, DTCompareResult_lessThan, DTCompareResult_lessThan) ||
        broken(f.maxInclusive, DTCompareResult_greaterThan, DTCompareResult_greaterThan) ||
        broken(f.minExclusive, DTCompareResult_lessThan, DTCompareResult_equal) ||
        broken(f.maxExclusive, DTCompareResult_greaterThan, DTCompareResult_equal))
        Invalid(108, source, itemName, text(value));
}

// This and SpanText give the two value types one function shape for CheckOrdered, which calls it
// just when it has a failure to report.
std::string DateText(const DateTime& d) { return d.ToString("s"); }
std::string SpanText(const DateTimeSpan& d) { return d.ToString(); }

using DateParse = ConversionsCls::DatePtr (ConversionsCls::*)(const std::string&, WhitespaceRule) const;

// Shared by the eight date kinds. They have the same value class and the same comparison and
// differ in how a bound is written, so the caller passes the ConversionsCls member that reads its
// own form.
void CheckDate(Str itemName, const XmlObjectBaseHelperCls::DatePtr& value, const Facets& f, const char* source,
               DateParse parse) {
    if (!value) bv::com::ThrowVbError(91, source);
    ConversionsCls& conv = SharedConversions();
    CheckOrdered<DateTime>(
        itemName, *value, f, source, [&](Str t) { return (conv.*parse)(t, WhitespaceRule_Collapse); },
        [](const DateTime& v, const ConversionsCls::DatePtr& b) { return v.CompareWith(*b); }, &DateText);
}

// The big-number kind: Compare gives -1, 0 or 1.
template <class N, class Text>
void CheckBig(Str itemName, const N& value, const Facets& f, const char* source, Text valueText) {
    // Parses the bound into a new number of the value's class and compares value to bound, in that
    // order; the signs in the tests below depend on it. The pointer b keeps the bound alive during
    // the comparison.
    auto cmp = [&](Str text) {
        auto b = bv::com::MakePtr<N>();
        b->FromString(text);
        return value.Compare(bv::com::Ptr<bv::com::Object>(b));
    };
    // For minExclusive, < 1 covers both -1 and 0: the value 5 against "5" gives 0 and fails, 6
    // gives 1 and passes. valueText is a callable, so the number is turned into text just for a
    // failure.
    if ((!f.minInclusive.empty() && cmp(f.minInclusive) < 0) || (!f.maxInclusive.empty() && cmp(f.maxInclusive) > 0) ||
        (!f.minExclusive.empty() && cmp(f.minExclusive) < 1) || (!f.maxExclusive.empty() && cmp(f.maxExclusive) >= 0))
        Invalid(108, source, itemName, valueText());
}

// Takes the object out of a variant as class T, or raises: 13 when the variant holds no object or
// one of another class, 91 when it holds Nothing. The result is therefore never null.
template <class T>
bv::com::Ptr<T> ObjectOf(const Variant& v) {
    if (!v.IsObject()) bv::com::ThrowVbError(13, "BvXmlComLib5");
    // Must stand before the cast, because after it a null result is read as a wrong class and
    // reported as 13 in place of 91.
    if (!v.objVal()) bv::com::ThrowVbError(91, "BvXmlComLib5");
    bv::com::Ptr<T> p = bv::com::ptr_cast<T>(v.objVal());
    if (!p) bv::com::ThrowVbError(13, "BvXmlComLib5");
    return p;
}

// These five functions give the number checks a pointer with one exact signature. The return type
// sets the type in which bounds are compared, so it has to match the value type of the check that
// passes it.
int16_t Cint(const Variant& v) { return bv::com::CInt(v); }
int32_t Clng(const Variant& v) { return bv::com::CLng(v); }
uint8_t Cbyte(const Variant& v) { return bv::com::CByte(v); }
float Csng(const Variant& v) { return bv::com::CSng(v); }
double Cdbl(const Variant& v) { return bv::com::CDbl(v); }

}  // namespace

// The facet parameters shared by the typed checks. The names are what BV_FACETS picks up, and the
// order is what BV_R supplies, so a change here has to be made in all three macros.
#define BV_FACET_ARGS                                                                                      \
    Str pattern, int32_t iMinLen, int32_t iMaxLen, Str sMinInclusive, Str sMaxInclusive, Str sMinExclusive, \
        Str sMaxExclusive, int32_t iLen

// Null data raises 91 in CheckBinary, before any facet is looked at.
void XmlObjectBaseHelperCls::CheckRestrictionForhexBinary(Str ItemName, const bv::com::Ptr<BinaryData>& Value,
                                                          BV_FACET_ARGS) {
    CheckBinary(ItemName, Value, BV_FACETS, "Invalid Value for ");
}
void XmlObjectBaseHelperCls::CheckRestrictionForbase64Binary(Str ItemName, const bv::com::Ptr<BinaryData>& Value,
                                                             BV_FACET_ARGS) {
    CheckBinary(ItemName, Value, BV_FACETS, "Invalid Value  for ");
}
// The source text is the same for i1, i2 and ui1, so an error's source does not tell these types
// apart; the item name in the message does.
void XmlObjectBaseHelperCls::CheckRestrictionFori1(Str ItemName, int16_t Value, BV_FACET_ARGS) {
    CheckInteger(ItemName, Value, BV_FACETS, "CheckRestrictionForByte", &Cint);
}
void XmlObjectBaseHelperCls::CheckRestrictionFori2(Str ItemName, int16_t Value, BV_FACET_ARGS) {
    CheckInteger(ItemName, Value, BV_FACETS, "CheckRestrictionForByte", &Cint);
}
void XmlObjectBaseHelperCls::CheckRestrictionFori4(Str ItemName, int32_t Value, BV_FACET_ARGS) {
    CheckInteger(ItemName, Value, BV_FACETS, "CheckRestrictionForLONG", &Clng);
}
void XmlObjectBaseHelperCls::CheckRestrictionFori8(Str ItemName, int32_t Value, BV_FACET_ARGS) {
    CheckInteger(ItemName, Value, BV_FACETS, "CheckRestrictionForLONG", &Clng);
}
void XmlObjectBaseHelperCls::CheckRestrictionForui1(Str ItemName, uint8_t Value, BV_FACET_ARGS) {
    CheckInteger(ItemName, Value, BV_FACETS, "CheckRestrictionForByte", &Cbyte);
}
// Held in 32 bits because the upper half of the unsigned 16-bit range, for example 40000, does not
// fit an int16_t with its maximum of 32767.
void XmlObjectBaseHelperCls::CheckRestrictionForui2(Str ItemName, int32_t Value, BV_FACET_ARGS) {
    CheckInteger(ItemName, Value, BV_FACETS, "CheckRestrictionForLONG", &Clng);
}
void XmlObjectBaseHelperCls::CheckRestrictionForui4(Str ItemName, int32_t Value, BV_FACET_ARGS) {
    CheckInteger(ItemName, Value, BV_FACETS, "CheckRestrictionForLONG", &Clng);
}
void XmlObjectBaseHelperCls::CheckRestrictionForui8(Str ItemName, int32_t Value, BV_FACET_ARGS) {
    CheckInteger(ItemName, Value, BV_FACETS, "CheckRestrictionForLONG", &Clng);
}
// The value's text is built on each call, before the bounds are tested, since CheckNumber takes it
// as a finished string.
void XmlObjectBaseHelperCls::CheckRestrictionForr4(Str ItemName, float Value, BV_FACET_ARGS) {
    CheckNumber(ItemName, Value, BV_FACETS, "CheckRestrictionForSingle", &Csng, bv::com::CStr(Variant(Value)));
}
void XmlObjectBaseHelperCls::CheckRestrictionForr8(Str ItemName, double Value, BV_FACET_ARGS) {
    CheckNumber(ItemName, Value, BV_FACETS, "CheckRestrictionForDOUBLE", &Cdbl, bv::com::CStr(Variant(Value)));
}
// Goes to CheckOrdered directly, as durations have their own parser and comparison. The null test
// belongs here because the value is dereferenced in the call below.
void XmlObjectBaseHelperCls::CheckRestrictionForduration(Str ItemName, const bv::com::Ptr<DateTimeSpan>& Value,
                                                         BV_FACET_ARGS) {
    if (!Value) bv::com::ThrowVbError(91, "CheckRestrictionForduration");
    ConversionsCls& conv = SharedConversions();
    CheckOrdered<DateTimeSpan>(
        ItemName, *Value, BV_FACETS, "CheckRestrictionForduration",
        [&](Str t) { return conv.durationFromString(t, WhitespaceRule_Collapse); },
        [](const DateTimeSpan& v, const ConversionsCls::SpanPtr& b) { return v.CompareTo(*b); }, &SpanText);
}
void XmlObjectBaseHelperCls::CheckRestrictionFormonthDay(Str ItemName, const DatePtr& Value, BV_FACET_ARGS) {
    CheckDate(ItemName, Value, BV_FACETS, "CheckRestrictionFormonthDay", &ConversionsCls::monthDayFromString);
}
void XmlObjectBaseHelperCls::CheckRestrictionForyearMonth(Str ItemName, const DatePtr& Value, BV_FACET_ARGS) {
    CheckDate(ItemName, Value, BV_FACETS, "CheckRestrictionForyearMonth", &ConversionsCls::yearMonthFromString);
}
void XmlObjectBaseHelperCls::CheckRestrictionForyear(Str ItemName, const DatePtr& Value, BV_FACET_ARGS) {
    CheckDate(ItemName, Value, BV_FACETS, "CheckRestrictionForyear", &ConversionsCls::yearFromString);
}
void XmlObjectBaseHelperCls::CheckRestrictionFormonth(Str ItemName, const DatePtr& Value, BV_FACET_ARGS) {
    CheckDate(ItemName, Value, BV_FACETS, "CheckRestrictionForMonth", &ConversionsCls::monthFromString);
}
void XmlObjectBaseHelperCls::CheckRestrictionForday(Str ItemName, const DatePtr& Value, BV_FACET_ARGS) {
    // The day check has always reported under the yearMonth name.
    CheckDate(ItemName, Value, BV_FACETS, "CheckRestrictionForyearMonth", &ConversionsCls::dayFromString);
}
void XmlObjectBaseHelperCls::CheckRestrictionFordate(Str ItemName, const DatePtr& Value, BV_FACET_ARGS) {
    CheckDate(ItemName, Value, BV_FACETS, "CheckRestrictionFordate", &ConversionsCls::dateFromString);
}
void XmlObjectBaseHelperCls::CheckRestrictionFordatetime(Str ItemName, const DatePtr& Value, BV_FACET_ARGS) {
    CheckDate(ItemName, Value, BV_FACETS, "CheckRestrictionFordatetime", &ConversionsCls::datetimeFromString);
}
void XmlObjectBaseHelperCls::CheckRestrictionFortime(Str ItemName, const DatePtr& Value, BV_FACET_ARGS) {
    CheckDate(ItemName, Value, BV_FACETS, "CheckRestrictionFortime", &ConversionsCls::timeFromString);
}
// The pattern is tested before the lengths, so a value that breaks both reports the pattern's
// error. The four bounds are not consulted for strings.
void XmlObjectBaseHelperCls::CheckRestrictionForstring(Str ItemName, Str Value, BV_FACET_ARGS) {
    if (!pattern.empty()) {
        BvXmlComHelp5::CREParser parser;
        // No result is read from Parse, so a mismatch can end this check just by an error raised
        // from there.
        parser.Parse(pattern, Value);
    }
    if (!LengthOk(CodePoints(Value), BV_FACETS)) Invalid(100, "CheckRestrictionForString", ItemName, Value);
}
// Tests no facet. When called through CheckRestriction, the value has still been converted to a
// Boolean first, and an error in that conversion is raised.
void XmlObjectBaseHelperCls::CheckRestrictionForboolean(Str, bool, Str, int32_t, int32_t, Str, Str, Str, Str, int32_t) {}
// The lambda puts off making the decimal's text until CheckBig has found a broken bound. Lengths
// and pattern are not consulted, and the same holds for integer.
void XmlObjectBaseHelperCls::CheckRestrictionFordecimal(Str ItemName,
                                                        const bv::com::Ptr<BvXmlComHelp5::CDecimal>& Value,
                                                        BV_FACET_ARGS) {
    if (!Value) bv::com::ThrowVbError(91, "CheckRestrictionFordecimal");
    CheckBig(ItemName, *Value, BV_FACETS, "CheckRestrictionFordecimal", [&] { return Value->AsString(""); });
}
void XmlObjectBaseHelperCls::CheckRestrictionForinteger(Str ItemName,
                                                        const bv::com::Ptr<BvXmlComHelp5::CBigInteger>& Value,
                                                        BV_FACET_ARGS) {
    if (!Value) bv::com::ThrowVbError(91, "CheckRestrictionForinteger");
    CheckBig(ItemName, *Value, BV_FACETS, "CheckRestrictionForinteger", [&] { return Value->AsString(); });
}

// Picks the typed check by eDataType and brings the variant to that check's value type first. A
// value that cannot be converted therefore raises the conversion's error and no facet is tested.
void XmlObjectBaseHelperCls::CheckRestriction(Str sElementName, const Variant& vVal, int32_t eDataType,
                                              const PrimitiveRestrictions& r) {
// The order must be that of BV_FACET_ARGS, since the values are passed by position.
#define BV_R r.pattern, r.iMinLength, r.iMaxLength, r.minInclusive, r.maxInclusive, r.minExclusive, r.maxExclusive, r.iLength
    switch (eDataType) {
    case type_hexBinary: return CheckRestrictionForhexBinary(sElementName, ObjectOf<BinaryData>(vVal), BV_R);
    case type_base64Binary: return CheckRestrictionForbase64Binary(sElementName, ObjectOf<BinaryData>(vVal), BV_R);
    case type_i1: return CheckRestrictionFori1(sElementName, bv::com::CInt(vVal), BV_R);
    case type_i2: return CheckRestrictionFori2(sElementName, bv::com::CInt(vVal), BV_R);
    case type_i4: return CheckRestrictionFori4(sElementName, bv::com::CLng(vVal), BV_R);
    case type_i8: return CheckRestrictionFori8(sElementName, bv::com::CLng(vVal), BV_R);
    case type_ui1: return CheckRestrictionForui1(sElementName, bv::com::CByte(vVal), BV_R);
    case type_ui2: return CheckRestrictionForui2(sElementName, bv::com::CLng(vVal), BV_R);
    case type_ui4: return CheckRestrictionForui4(sElementName, bv::com::CLng(vVal), BV_R);
    case type_ui8: return CheckRestrictionForui8(sElementName, bv::com::CLng(vVal), BV_R);
    case type_r4: return CheckRestrictionForr4(sElementName, bv::com::CSng(vVal), BV_R);
    case type_r8: return CheckRestrictionForr8(sElementName, bv::com::CDbl(vVal), BV_R);
    case type_duration: return CheckRestrictionForduration(sElementName, ObjectOf<DateTimeSpan>(vVal), BV_R);
    case type_yearMonth: return CheckRestrictionForyearMonth(sElementName, ObjectOf<DateTime>(vVal), BV_R);
    case type_monthDay: return CheckRestrictionFormonthDay(sElementName, ObjectOf<DateTime>(vVal), BV_R);
    case type_year: return CheckRestrictionForyear(sElementName, ObjectOf<DateTime>(vVal), BV_R);
    case type_month: return CheckRestrictionFormonth(sElementName, ObjectOf<DateTime>(vVal), BV_R);
    case type_day: return CheckRestrictionForday(sElementName, ObjectOf<DateTime>(vVal), BV_R);
    case type_date: return CheckRestrictionFordate(sElementName, ObjectOf<DateTime>(vVal), BV_R);
    case type_datetime: return CheckRestrictionFordatetime(sElementName, ObjectOf<DateTime>(vVal), BV_R);
    case type_time: return CheckRestrictionFortime(sElementName, ObjectOf<DateTime>(vVal), BV_R);
    // A char is checked as the string it is (the C++ runtime does the same).
    case type_char:
    case type_string:
        // A string variant is passed by reference to its own text. Any other value is turned into
        // a temporary string, which lives until the check returns, long enough for the references
        // taken inside it.
        if (vVal.IsString()) return CheckRestrictionForstring(sElementName, vVal.strVal(), BV_R);
        return CheckRestrictionForstring(sElementName, bv::com::CStr(vVal), BV_R);
    case type_boolean: return CheckRestrictionForboolean(sElementName, bv::com::CBool(vVal), BV_R);
    case type_decimal:
        return CheckRestrictionFordecimal(sElementName, ObjectOf<BvXmlComHelp5::CDecimal>(vVal), BV_R);
    case type_integer:
        return CheckRestrictionForinteger(sElementName, ObjectOf<BvXmlComHelp5::CBigInteger>(vVal), BV_R);
    default:
        // A type without a case is an error and does not count as a passed check, so a new data
        // type needs its case here before values of it can be checked.
        Raise(132, "BvXmlComLib5", "unknown conversion type [" + std::to_string(eDataType) + "]");
    }
#undef BV_R
}

}  // namespace BvXmlComLib5
