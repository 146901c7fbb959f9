#include "runtime/com/values/conversions.h"

#include <cctype>

#include "platform/com/com_error.h"
#include "platform/com/conversions.h"
#include "platform/com/dispatch_args.h"
#include "platform/com/hresult.h"
#include "runtime/com/helpers/big_integer.h"
#include "runtime/com/helpers/decimal.h"
#include "runtime/com/helpers/xml_encoding.h"
#include "runtime/com/values/lib_error.h"

namespace BvXmlComLib5 {

namespace {

using bv::com::Variant;

std::string Normalised(const std::string& text, WhitespaceRule rule) {
    return SharedWhitespaceUtils().ApplyRule(rule, text);
}

// The integer text grammar of the object layer (US English, whatever the process locale).
int32_t IntegerText(const std::string& text) { return bv::com::CLng(Variant(text)); }

int32_t InRange(const std::string& received, int32_t v, int32_t lo, int32_t hi, const char* type) {
    if (v < lo || v > hi)
        Raise(109, std::string(type) + "FromString", "The value [" + received + "] is to large to fit in a " + type);
    return v;
}

// XML Schema's float and double text: [sign] digits [. digits] [(e|E) [sign] digits] with a
// digit somewhere before the exponent, or INF, -INF, NaN. Anything else is a type mismatch.
bool IsXsdFloatText(const std::string& s) {
    if (s == "INF" || s == "-INF" || s == "NaN") return true;
    size_t i = 0, n = s.size();
    if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
    size_t digits = 0;
    while (i < n && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++digits;
    if (i < n && s[i] == '.') {
        ++i;
        while (i < n && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
        size_t exp = 0;
        while (i < n && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++exp;
        if (exp == 0) return false;
    }
    return i == n;
}

template <class T>
bv::com::Ptr<T> Required(const bv::com::Ptr<T>& p) {
    if (!p) bv::com::ThrowVbError(bv::com::vb::ObjectVariableNotSet);
    return p;
}

}  // namespace

ConversionsCls::ConversionsCls() = default;
ConversionsCls::~ConversionsCls() = default;

BvXmlComHelp5::CXmlEncoding& ConversionsCls::Encoding() {
    if (!encoding_) encoding_ = bv::com::MakePtr<BvXmlComHelp5::CXmlEncoding>();
    return *encoding_;
}

const bv::com::DispatchTable<ConversionsCls>& ConversionsCls::Table() {
    using C = ConversionsCls;
    const bv::com::Defaults noOverride{Variant(std::string())};
    static const bv::com::DispatchTable<C> t =
        bv::com::DispatchTable<C>("ConversionsCls")
            .Method("hexBinaryToString", &C::hexBinaryToString)
            .Method("base64BinaryToString", &C::base64BinaryToString)
            .Method("i1ToString", &C::i1ToString)
            .Method("i2ToString", &C::i2ToString)
            .Method("i4ToString", &C::i4ToString)
            .Method("i8ToString", &C::i8ToString)
            .Method("ui1ToString", &C::ui1ToString)
            .Method("ui2ToString", &C::ui2ToString)
            .Method("ui4ToString", &C::ui4ToString)
            .Method("ui8ToString", &C::ui8ToString)
            .Method("r4ToString", &C::r4ToString, noOverride)
            .Method("r8ToString", &C::r8ToString, noOverride)
            .Method("durationToString", &C::durationToString)
            .Method("yearMonthToString", &C::yearMonthToString)
            .Method("monthDayToString", &C::monthDayToString)
            .Method("yearToString", &C::yearToString)
            .Method("monthToString", &C::monthToString)
            .Method("dayToString", &C::dayToString)
            .Method("dateToString", &C::dateToString)
            .Method("datetimeToString", &C::datetimeToString)
            .Method("timeToString", &C::timeToString)
            .Method("charToString", &C::charToString)
            .Method("stringToString", &C::stringToString)
            .Method("booleanToString", &C::booleanToString)
            .Method("decimalToString", &C::decimalToString, noOverride)
            .Method("integerToString", &C::integerToString)
            .Method("ToString", &C::ToString, noOverride)
            .Method("hexBinaryFromString", &C::hexBinaryFromString)
            .Method("base64BinaryFromString", &C::base64BinaryFromString)
            .Method("i1FromString", &C::i1FromString)
            .Method("i2FromString", &C::i2FromString)
            .Method("i4FromString", &C::i4FromString)
            .Method("i8FromString", &C::i8FromString)
            .Method("ui1FromString", &C::ui1FromString)
            .Method("ui2FromString", &C::ui2FromString)
            .Method("ui4FromString", &C::ui4FromString)
            .Method("ui8FromString", &C::ui8FromString)
            .Method("r4FromString", &C::r4FromString)
            .Method("r8FromString", &C::r8FromString)
            .Method("durationFromString", &C::durationFromString)
            .Method("yearMonthFromString", &C::yearMonthFromString)
            .Method("monthDayFromString", &C::monthDayFromString)
            .Method("yearFromString", &C::yearFromString)
            .Method("monthFromString", &C::monthFromString)
            .Method("dayFromString", &C::dayFromString)
            .Method("dateFromString", &C::dateFromString)
            .Method("datetimeFromString", &C::datetimeFromString)
            .Method("timeFromString", &C::timeFromString)
            .Method("charFromString", &C::charFromString)
            .Method("stringFromString", &C::stringFromString)
            .Method("booleanFromString", &C::booleanFromString)
            .Method("decimalFromString", &C::decimalFromString)
            .Method("integerFromString", &C::integerFromString);
    return t;
}

// ---- to text --------------------------------------------------------------------------------

std::string ConversionsCls::hexBinaryToString(const BinaryPtr& v) const { return Required(v)->AsHexString(); }
std::string ConversionsCls::base64BinaryToString(const BinaryPtr& v) const { return Required(v)->AsBase64(); }
std::string ConversionsCls::i1ToString(int16_t v) const { return std::to_string(v); }
std::string ConversionsCls::i2ToString(int16_t v) const { return std::to_string(v); }
std::string ConversionsCls::i4ToString(int32_t v) const { return std::to_string(v); }
std::string ConversionsCls::i8ToString(int32_t v) const { return std::to_string(v); }
std::string ConversionsCls::ui1ToString(uint8_t v) const { return std::to_string(v); }
std::string ConversionsCls::ui2ToString(int32_t v) const { return std::to_string(v); }
std::string ConversionsCls::ui4ToString(int32_t v) const { return std::to_string(v); }
std::string ConversionsCls::ui8ToString(int32_t v) const { return std::to_string(v); }

std::string ConversionsCls::r4ToString(float v, const std::string& o) {
    return o.empty() ? Encoding().FloatToString(v) : Encoding().FloatToStringEx(v, o);
}
std::string ConversionsCls::r8ToString(double v, const std::string& o) {
    return o.empty() ? Encoding().DoubleToString(v) : Encoding().DoubleToStringEx(v, o);
}

std::string ConversionsCls::durationToString(const SpanPtr& v) const { return Required(v)->ToString(); }
std::string ConversionsCls::yearMonthToString(const DatePtr& v) const { return Required(v)->ToString("s"); }
std::string ConversionsCls::monthDayToString(const DatePtr& v) const { return Required(v)->ToString("s"); }
std::string ConversionsCls::yearToString(const DatePtr& v) const { return Required(v)->ToString("s"); }
std::string ConversionsCls::monthToString(const DatePtr& v) const { return Required(v)->ToString("s"); }
std::string ConversionsCls::dayToString(const DatePtr& v) const { return Required(v)->ToString("s"); }
std::string ConversionsCls::dateToString(const DatePtr& v) const { return Required(v)->ToString("s"); }
std::string ConversionsCls::datetimeToString(const DatePtr& v) const { return Required(v)->ToString("s"); }
std::string ConversionsCls::timeToString(const DatePtr& v) const { return Required(v)->ToString("s"); }

std::string ConversionsCls::decimalToString(const DecimalPtr& v, const std::string& o) const {
    return Required(v)->AsString(o);
}
std::string ConversionsCls::integerToString(const IntegerPtr& v) const { return Required(v)->AsString(); }

std::string ConversionsCls::ToString(XmlDataType eType, const Variant& val, const std::string& o) {
    using bv::com::dispatch_detail::ObjectArg;
    switch (eType) {
    case type_hexBinary: return hexBinaryToString(ObjectArg<BinaryData>(val));
    case type_base64Binary: return base64BinaryToString(ObjectArg<BinaryData>(val));
    case type_i1:
    case type_i2: return std::to_string(bv::com::CInt(val));
    case type_ui1: return std::to_string(bv::com::CByte(val));
    case type_i4:
    case type_i8:
    case type_ui2:
    case type_ui4:
    case type_ui8: return std::to_string(bv::com::CLng(val));
    case type_r4: return r4ToString(bv::com::CSng(val), o);
    case type_r8: return r8ToString(bv::com::CDbl(val), o);
    case type_duration: return durationToString(ObjectArg<DateTimeSpan>(val));
    case type_yearMonth:
    case type_monthDay:
    case type_year:
    case type_month:
    case type_day:
    case type_date:
    case type_datetime:
    case type_time: return datetimeToString(ObjectArg<DateTime>(val));
    case type_char:
    case type_string: return bv::com::CStr(val);
    case type_boolean: return booleanToString(bv::com::CBool(val));
    case type_decimal: return decimalToString(ObjectArg<BvXmlComHelp5::CDecimal>(val), o);
    case type_integer: return integerToString(ObjectArg<BvXmlComHelp5::CBigInteger>(val));
    }
    Raise(132, "BvXmlComLib5", "unknown conversion type [" + std::to_string(static_cast<int32_t>(eType)) + "]");
}

// ---- what can be written -------------------------------------------------------------------

namespace {

DTType KindOf(XmlDataType type) {
    switch (type) {
    case type_yearMonth: return DTType_gYearMonth;
    case type_monthDay: return DTType_gMonthDay;
    case type_year: return DTType_gYear;
    case type_month: return DTType_gMonth;
    case type_day: return DTType_gDay;
    case type_date: return DTType_date;
    case type_datetime: return DTType_dateTime;
    case type_time: return DTType_time;
    default: return DTType_yearZero;
    }
}

void CheckRange(int32_t v, int32_t lo, int32_t hi, const char* type, const std::string& itemName) {
    if (v < lo || v > hi)
        Raise(109, "BvXmlComLib5",
              "The value [" + std::to_string(v) + "] of [" + itemName + "] does not fit in a " + type);
}

}  // namespace

void ConversionsCls::CheckWritable(XmlDataType eType, const Variant& val, const std::string& itemName) const {
    using bv::com::dispatch_detail::ObjectArg;
    if (eType == type_i1) return CheckRange(bv::com::CLng(val), -128, 127, "i1", itemName);
    if (eType == type_ui2) return CheckRange(bv::com::CLng(val), 0, 65535, "ui2", itemName);
    if (eType == type_duration) {
        // The text has one sign for the whole: a negative field would be left out.
        const SpanPtr span = Required(ObjectArg<DateTimeSpan>(val));
        for (int32_t field : {span->Years(), span->Months(), span->Days(), span->Hours(), span->Minutes(),
                              span->Seconds(), span->MilliSeconds(), span->MicroSeconds(), span->NanoSeconds()})
            if (field < 0)
                Raise(108, "BvXmlComLib5",
                      "The duration of [" + itemName + "] has a negative field (" + std::to_string(field) +
                          "): its sign is given by IsNegative");
        return;
    }
    const DTType kind = KindOf(eType);
    if (kind == DTType_yearZero) return;
    const DatePtr date = Required(ObjectArg<DateTime>(val));
    if (date->dateType() == DTType_yearZero)
        Raise(104, "BvXmlComLib5", "The " + DTTypeName(kind) + " of [" + itemName + "] was never given a value");
    if (date->dateType() != kind)
        Raise(104, "BvXmlComLib5",
              "The value [" + date->ToString("s") + "] of [" + itemName + "] is a " + DTTypeName(date->dateType()) +
                  ", not a " + DTTypeName(kind));
    try {
        date->Validate();
    } catch (const bv::com::ComError& e) {
        Raise(104, "BvXmlComLib5",
              "The value [" + date->ToString("s") + "] of [" + itemName + "] is not a valid " + DTTypeName(kind) +
                  ": " + e.description());
    }
}

// ---- from text ------------------------------------------------------------------------------

ConversionsCls::BinaryPtr ConversionsCls::hexBinaryFromString(const std::string& v, WhitespaceRule rule) const {
    std::string text = Normalised(v, rule);
    auto b = bv::com::MakePtr<BinaryData>();
    // Empty text is no bytes, as for base64 (a new buffer holds one byte 0, and the setter
    // leaves the buffer as it was for an empty text).
    if (text.empty()) b->SetBuffer({});
    else b->SetBufferFromHexString(text);
    return b;
}
ConversionsCls::BinaryPtr ConversionsCls::base64BinaryFromString(const std::string& v, WhitespaceRule rule) const {
    std::string text = Normalised(v, rule);
    auto b = bv::com::MakePtr<BinaryData>();
    b->SetBufferFromBase64String(text);
    return b;
}

int16_t ConversionsCls::i1FromString(const std::string& v, WhitespaceRule rule) const {
    return static_cast<int16_t>(InRange(v, IntegerText(Normalised(v, rule)), -128, 127, "i1"));
}
int16_t ConversionsCls::i2FromString(const std::string& v, WhitespaceRule rule) const {
    return static_cast<int16_t>(InRange(v, IntegerText(Normalised(v, rule)), -32768, 32767, "i2"));
}
uint8_t ConversionsCls::ui1FromString(const std::string& v, WhitespaceRule rule) const {
    return static_cast<uint8_t>(InRange(v, IntegerText(Normalised(v, rule)), 0, 255, "ui1"));
}
int32_t ConversionsCls::ui2FromString(const std::string& v, WhitespaceRule rule) const {
    return InRange(v, IntegerText(Normalised(v, rule)), 0, 65535, "ui2");
}
int32_t ConversionsCls::i4FromString(const std::string& v, WhitespaceRule rule) const {
    return IntegerText(Normalised(v, rule));
}
int32_t ConversionsCls::i8FromString(const std::string& v, WhitespaceRule rule) const {
    return IntegerText(Normalised(v, rule));
}
int32_t ConversionsCls::ui4FromString(const std::string& v, WhitespaceRule rule) const {
    return IntegerText(Normalised(v, rule));
}
int32_t ConversionsCls::ui8FromString(const std::string& v, WhitespaceRule rule) const {
    return IntegerText(Normalised(v, rule));
}

float ConversionsCls::r4FromString(const std::string& v, WhitespaceRule rule) {
    std::string text = Normalised(v, rule);
    if (!IsXsdFloatText(text)) bv::com::ThrowVbError(bv::com::vb::TypeMismatch);
    return Encoding().StringToFloat(text);
}
double ConversionsCls::r8FromString(const std::string& v, WhitespaceRule rule) {
    std::string text = Normalised(v, rule);
    if (!IsXsdFloatText(text)) bv::com::ThrowVbError(bv::com::vb::TypeMismatch);
    return Encoding().StringToDouble(text);
}

ConversionsCls::SpanPtr ConversionsCls::durationFromString(const std::string& v, WhitespaceRule rule) const {
    std::string text = Normalised(v, rule);
    auto s = bv::com::MakePtr<DateTimeSpan>();
    s->ParseXSDDuration(text);
    return s;
}

ConversionsCls::DatePtr ConversionsCls::DateOfKind(DTType kind, const std::string& text) const {
    auto d = bv::com::MakePtr<DateTime>();
    d->Init(kind);
    if (kind == DTType_dateTime) d->ParseXSDDateTime(text);
    else if (kind == DTType_time) d->ParseXSDTime(text);
    else d->ParseXSDDate(text);
    return d;
}

ConversionsCls::DatePtr ConversionsCls::yearMonthFromString(const std::string& v, WhitespaceRule rule) const {
    return DateOfKind(DTType_gYearMonth, Normalised(v, rule));
}
ConversionsCls::DatePtr ConversionsCls::monthDayFromString(const std::string& v, WhitespaceRule rule) const {
    return DateOfKind(DTType_gMonthDay, Normalised(v, rule));
}
ConversionsCls::DatePtr ConversionsCls::yearFromString(const std::string& v, WhitespaceRule rule) const {
    return DateOfKind(DTType_gYear, Normalised(v, rule));
}
ConversionsCls::DatePtr ConversionsCls::monthFromString(const std::string& v, WhitespaceRule rule) const {
    return DateOfKind(DTType_gMonth, Normalised(v, rule));
}
ConversionsCls::DatePtr ConversionsCls::dayFromString(const std::string& v, WhitespaceRule rule) const {
    return DateOfKind(DTType_gDay, Normalised(v, rule));
}
ConversionsCls::DatePtr ConversionsCls::dateFromString(const std::string& v, WhitespaceRule rule) const {
    return DateOfKind(DTType_date, Normalised(v, rule));
}
ConversionsCls::DatePtr ConversionsCls::datetimeFromString(const std::string& v, WhitespaceRule rule) const {
    return DateOfKind(DTType_dateTime, Normalised(v, rule));
}
ConversionsCls::DatePtr ConversionsCls::timeFromString(const std::string& v, WhitespaceRule rule) const {
    return DateOfKind(DTType_time, Normalised(v, rule));
}

// A char is checked as a string, so it takes the rule as a string does.
std::string ConversionsCls::charFromString(const std::string& v, WhitespaceRule rule) const {
    return Normalised(v, rule);
}
std::string ConversionsCls::stringFromString(const std::string& v, WhitespaceRule rule) const {
    return Normalised(v, rule);
}

bool ConversionsCls::booleanFromString(const std::string& v, WhitespaceRule rule) const {
    std::string text = Normalised(v, rule);
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (text == "true" || text == "1") return true;
    if (text == "false" || text == "0") return false;
    Raise(108, "booleanFromString",
          "A Boolean Value read from an XML document was invalid [" + v +
              "]. Valid values are 'true', 'false', '1', or '0'");
}

ConversionsCls::DecimalPtr ConversionsCls::decimalFromString(const std::string& v, WhitespaceRule rule) const {
    std::string text = Normalised(v, rule);
    auto d = bv::com::MakePtr<BvXmlComHelp5::CDecimal>();
    d->FromString(text);
    return d;
}
ConversionsCls::IntegerPtr ConversionsCls::integerFromString(const std::string& v, WhitespaceRule rule) const {
    std::string text = Normalised(v, rule);
    auto b = bv::com::MakePtr<BvXmlComHelp5::CBigInteger>();
    b->FromString(text);
    return b;
}

void ConversionsCls::FromStringByType(XmlDataType eType, const std::string& text, WhitespaceRule rule,
                                      Variant& result) {
    using bv::com::Ptr;
    using bv::com::Object;
    switch (eType) {
    case type_hexBinary: result = Variant(Ptr<Object>(hexBinaryFromString(text, rule))); return;
    case type_base64Binary: result = Variant(Ptr<Object>(base64BinaryFromString(text, rule))); return;
    case type_i1: result = Variant(i1FromString(text, rule)); return;
    case type_i2: result = Variant(i2FromString(text, rule)); return;
    case type_i4: result = Variant(i4FromString(text, rule)); return;
    case type_i8: result = Variant(i8FromString(text, rule)); return;
    case type_ui1: result = Variant(ui1FromString(text, rule)); return;
    case type_ui2: result = Variant(ui2FromString(text, rule)); return;
    case type_ui4: result = Variant(ui4FromString(text, rule)); return;
    case type_ui8: result = Variant(ui8FromString(text, rule)); return;
    case type_r4: result = Variant(r4FromString(text, rule)); return;
    case type_r8: result = Variant(r8FromString(text, rule)); return;
    case type_duration: result = Variant(Ptr<Object>(durationFromString(text, rule))); return;
    case type_yearMonth: result = Variant(Ptr<Object>(yearMonthFromString(text, rule))); return;
    case type_monthDay: result = Variant(Ptr<Object>(monthDayFromString(text, rule))); return;
    case type_year: result = Variant(Ptr<Object>(yearFromString(text, rule))); return;
    case type_month: result = Variant(Ptr<Object>(monthFromString(text, rule))); return;
    case type_day: result = Variant(Ptr<Object>(dayFromString(text, rule))); return;
    case type_date: result = Variant(Ptr<Object>(dateFromString(text, rule))); return;
    case type_datetime: result = Variant(Ptr<Object>(datetimeFromString(text, rule))); return;
    case type_time: result = Variant(Ptr<Object>(timeFromString(text, rule))); return;
    case type_char: result = Variant(charFromString(text, rule)); return;
    case type_string: result = Variant(stringFromString(text, rule)); return;
    case type_boolean: result = Variant(booleanFromString(text, rule)); return;
    case type_decimal: result = Variant(Ptr<Object>(decimalFromString(text, rule))); return;
    case type_integer: result = Variant(Ptr<Object>(integerFromString(text, rule))); return;
    }
    Raise(133, "BvXmlComLib5", "unknown conversion type [" + std::to_string(static_cast<int32_t>(eType)) + "]");
}

bv::com::Ptr<ConversionsCls> SharedConversionsPtr() {
    thread_local const bv::com::Ptr<ConversionsCls> shared = bv::com::MakePtr<ConversionsCls>();
    return shared;
}

ConversionsCls& SharedConversions() { return *SharedConversionsPtr(); }

}  // namespace BvXmlComLib5
