// CDateTime: kinds, setters, getters, the lexical forms and their validation.
#include "bvxmllib5/date_time.h"

#include "bvxmllib5/bv_exception.h"
#include "runtime/cpp/base/functions.h"
#include "runtime/cpp/values/date_time_tables.h"

namespace BvXmlLib5 {

namespace {

// Indexed by the numeric value of DTType in GetTypeAsString, so the order here has to follow the
// enumeration; a kind added there needs its name here and a higher bound in that method.
const BvChar* const kTypeNames[] = {BV_T("yearZero"), BV_T("dateTime"), BV_T("date"),
                                    BV_T("gYearMonth"), BV_T("gYear"),  BV_T("time"),
                                    BV_T("gDay"),      BV_T("gMonth"),  BV_T("gMonthDay")};

[[noreturn]] void ThrowValue(const BvString& message) { throw CBvInvalidValueException(message); }

// Two digits at `pos` as a number, or -1.
int TwoDigits(const BvString& text, std::size_t pos) {
    if (pos + 2 > text.size() || !IsDigit(text[pos]) || !IsDigit(text[pos + 1])) return -1;
    return (text[pos] - '0') * 10 + (text[pos + 1] - '0');
}

// Matches `text` against `pattern`, where 'd' stands for a digit and every other character
// for itself.
bool MatchesForm(const BvString& text, const char* pattern) {
    // The lengths must agree as well: "--dd" matches "--05" but neither "--5" nor "--05-". The
    // loop stops a text that is too short, the final comparison one that is too long.
    std::size_t i = 0;
    for (; pattern[i] != 0; ++i) {
        if (i >= text.size()) return false;
        if (pattern[i] == 'd' ? !IsDigit(text[i]) : text[i] != static_cast<BvChar>(pattern[i]))
            return false;
    }
    return i == text.size();
}

// These four predicates define which fields a kind owns. Validate demands zero in the others, and
// the getters refuse to return them. Validate spells out the kinds with a day itself, so a change
// to UsesDay has to be repeated there.
bool UsesYear(DTType t) {
    return t == DTType::dateTime || t == DTType::date || t == DTType::gYear || t == DTType::gYearMonth;
}
bool UsesMonth(DTType t) {
    return t == DTType::dateTime || t == DTType::date || t == DTType::gYearMonth ||
           t == DTType::gMonth || t == DTType::gMonthDay;
}
bool UsesDay(DTType t) {
    return t == DTType::dateTime || t == DTType::date || t == DTType::gDay || t == DTType::gMonthDay;
}
bool UsesClock(DTType t) { return t == DTType::dateTime || t == DTType::time; }

}  // namespace

bool DateTimeUsesYear(DTType type) { return UsesYear(type); }
bool DateTimeUsesMonth(DTType type) { return UsesMonth(type); }
bool DateTimeUsesDay(DTType type) { return UsesDay(type); }
bool DateTimeUsesClock(DTType type) { return UsesClock(type); }

// --- construction --------------------------------------------------------------------

CDateTime::CDateTime() { Clear(); }

// Fixes the kind but leaves the fields at zero. Unless the kind is yearZero, the numeric setters
// then accept this kind alone, until a clear, a parse or a copy from another value resets it.
CDateTime::CDateTime(DTType type) {
    Clear();
    m_type = type;
}

CDateTime::CDateTime(const BvChar* text) {
    Clear();
    ParseXSDDateTime(text);
}

CDateTime::CDateTime(std::int16_t year, std::uint8_t month, std::uint8_t day) {
    Clear();
    // SetDateTime stores the fields before Validate looks at them, so after a refusal they must be
    // wiped. 30 February therefore gives a yearZero value, which the caller recognises by its
    // kind, and not an exception. The constructor from text, in contrast, lets its parse errors
    // through.
    try {
        SetDate(year, month, day);
    } catch (const CBvInvalidValueException&) {
        Clear();
    }
}

CDateTime::CDateTime(std::int16_t year, std::uint8_t month, std::uint8_t day, std::uint8_t hour,
                     std::uint8_t minute, std::uint8_t second) {
    Clear();
    try {
        SetDateTime(year, month, day, hour, minute, second);
    } catch (const CBvInvalidValueException&) {
        Clear();
    }
}

CDateTime::CDateTime(std::int16_t year, std::uint8_t month, std::uint8_t day, std::uint8_t hour,
                     std::uint8_t minute, std::uint8_t second, std::uint16_t milli,
                     std::uint16_t micro, std::uint16_t nano) {
    Clear();
    try {
        SetDateTime(year, month, day, hour, minute, second, milli, micro, nano);
    } catch (const CBvInvalidValueException&) {
        Clear();
    }
}

CDateTime::CDateTime(const BvTimeValue& time) {
    Clear();
    try {
        *this = time;
    } catch (const CBvInvalidValueException&) {
        Clear();
    }
}

CDateTime::CDateTime(const SYSTEMTIME& time) {
    Clear();
    try {
        *this = time;
    } catch (const CBvInvalidValueException&) {
        Clear();
    }
}

CDateTime::CDateTime(const FILETIME& time) {
    Clear();
    try {
        *this = time;
    } catch (const CBvInvalidValueException&) {
        Clear();
    }
}

// Goes back to yearZero, the one kind from which the numeric setters accept any other. The zone is
// reset too, so nothing of an earlier value shows up after a parse or a set.
void CDateTime::Clear() {
    m_type = DTType::yearZero;
    m_year = 0;
    m_month = m_day = m_hour = m_minute = m_second = 0;
    m_milli = m_micro = m_nano = 0;
    m_bUTC = m_bTimeZone = false;
    m_zoneHour = 0;
    m_zoneMinute = 0;
    m_bZoneNegative = false;
}

// --- kind and text ---------------------------------------------------------------------

BvString CDateTime::GetTypeAsString() const { return GetTypeAsString(m_type); }

BvString CDateTime::GetTypeAsString(DTType type) {
    const auto index = static_cast<std::int32_t>(type);
    if (index < 0 || index > 8) return BvString();
    return kTypeNames[index];
}

BvString CDateTime::ToString() const { return ToString(BV_T("s")); }

// The unset kind is answered before the format is looked at. A null or empty format and "G" give
// an empty text, "s" gives the XML Schema form, and any other format comes back inside a message
// text, not as an exception.
BvString CDateTime::ToString(const BvChar* format) const {
    if (m_type == DTType::yearZero) return BV_T("Invalid Year Zero");
    const BvString fmt = format != nullptr ? format : BV_T("");
    if (fmt.empty() || fmt == BV_T("G")) return BvString();
    if (fmt != BV_T("s")) return BV_T("Unknown Format: ") + fmt;

    // The sign is kept apart from the digits so that the padding counts digits only: -1 becomes
    // -0001. Negating as int also holds for -32768, whose positive counterpart does not fit in 16
    // bits.
    const int absYear = m_year < 0 ? -m_year : m_year;
    // Built by appending (GCC 12 warns falsely on a literal plus a string at -O2).
    BvString year(m_year < 0 ? BV_T("-") : BV_T(""));
    year += IntToPaddedString(absYear, 4);
    const BvString month = IntToPaddedString(m_month, 2);
    const BvString day = IntToPaddedString(m_day, 2);
    const BvString clock = IntToPaddedString(m_hour, 2) + BV_T(":") + IntToPaddedString(m_minute, 2) +
                           BV_T(":") + IntToPaddedString(m_second, 2) +
                           FormatFraction(m_milli, m_micro, m_nano);
    BvString text;
    switch (m_type) {
        case DTType::dateTime: text = year + BV_T("-") + month + BV_T("-") + day + BV_T("T") + clock; break;
        case DTType::date: text = year + BV_T("-") + month + BV_T("-") + day; break;
        case DTType::time: text = clock; break;
        case DTType::gYear: text = year; break;
        case DTType::gYearMonth: text = year + BV_T("-") + month; break;
        case DTType::gMonth: text = BV_T("--") + month; break;
        case DTType::gMonthDay: text = BV_T("--") + month + BV_T("-") + day; break;
        case DTType::gDay: text = BV_T("---") + day; break;
        default: break;
    }
    // m_bUTC says that there is a zone at all, m_bTimeZone that it is a numeric offset; with only
    // the first set, Z is written. The sign is asked of IsZoneNegative because an offset such as
    // -00:30 has a zone hour of 0, which carries none.
    if (m_bUTC) {
        if (m_bTimeZone) {
            const int absHour = m_zoneHour < 0 ? -m_zoneHour : m_zoneHour;
            text += IsZoneNegative() ? BV_T("-") : BV_T("+");
            text += IntToPaddedString(absHour, 2);
            text += BV_T(":");
            text += IntToPaddedString(m_zoneMinute, 2);
        } else {
            text += BV_T("Z");
        }
    }
    return text;
}

// --- parsing ---------------------------------------------------------------------------

void CDateTime::ParseXSDDateTime(const BvChar* text) {
    // The tests for null and for the T run before Clear, so a text that fails them leaves the
    // value as it was. A later failure leaves it cleared or partly filled.
    if (text == nullptr) ThrowValue(BV_T("Invalid DateTime (Null String)"));
    const BvString whole(text);
    const std::size_t t = whole.find('T');
    if (t == BvString::npos) ThrowValue(FormatString(BV_T("Invalid XSD DateTime [%s]"), text));
    Clear();
    const BvString datePart = whole.substr(0, t);
    // The part before the T goes through the general date reader, which also accepts a lone year
    // or a month and day; the kind it leaves in m_type is what tells a full date from those.
    SetXSDDate(datePart);
    // A zone belongs after the time only (XML Schema Part 2, 3.2.7.1).
    if (m_type != DTType::date || m_bUTC)
        ThrowValue(FormatString(BV_T("Invalid XSD DateTime [%s] expected CCYY-MM-DDThh:mm:ss[.ff]"), text));
    SetXSDTime(whole.substr(t + 1));
    // SetXSDTime leaves the kind at time, so dateTime has to be set after it and before Validate,
    // which would refuse a year, month and day in a time.
    m_type = DTType::dateTime;
    Validate();
}

void CDateTime::ParseXSDDate(const BvChar* text) {
    Clear();
    if (text == nullptr) ThrowValue(BV_T("Invalid Date (Null String)"));
    // The kind follows from the form of the text: "2024" gives gYear, "--05-17" gives gMonthDay.
    // The kind held before plays no part, as Clear has dropped it.
    SetXSDDate(text);
    Validate();
}

void CDateTime::ParseXSDTime(const BvChar* text) {
    Clear();
    if (text == nullptr) ThrowValue(BV_T("Invalid Time (Null String)"));
    SetXSDTime(text);
    Validate();
}

void CDateTime::SetXSDDate(const BvString& text) {
    if (text.empty()) ThrowValue(BV_T("Invalid Date (Empty String)"));
    if (text.find('T') != BvString::npos) ThrowValue(BV_T("Invalid Date ('T' not allowed)"));
    const bool zulu = text.back() == 'Z';
    // A colon belongs to an offset only, so it separates "2024-05", a year and month, from
    // "2024-05:00", the year 2024 in the zone -05:00.
    const bool offset = text.find(':') != BvString::npos;
    if (zulu && offset) ThrowValue(BV_T("Invalid Date (Bad Zone value)"));
    const auto invalid = [&text]() {
        ThrowValue(FormatString(BV_T("Invalid XSD Date [%s] expected CCYY-MM-DD[Z|[+|-]hh:mm]"),
                                text.c_str()));
    };
    std::size_t bodyLength = text.size();
    if (zulu) bodyLength -= 1;
    if (offset) {
        // The length is unsigned: without this test a short text such as "5:00" would wrap around
        // on subtracting the six characters of +hh:mm. Whether those six form a zone is for
        // SetZone to check at the end.
        if (bodyLength < 6) invalid();
        bodyLength -= 6;
    }
    const BvString body = text.substr(0, bodyLength);

    DTType type = DTType::yearZero;
    if (body.size() >= 2 && body[0] == '-' && body[1] == '-') {
        if (MatchesForm(body, "--dd")) {
            type = DTType::gMonth;
            m_month = static_cast<std::uint8_t>(TwoDigits(body, 2));
        } else if (MatchesForm(body, "---dd")) {
            type = DTType::gDay;
            m_day = static_cast<std::uint8_t>(TwoDigits(body, 3));
        } else if (MatchesForm(body, "--dd--")) {
            type = DTType::gMonth;
            m_month = static_cast<std::uint8_t>(TwoDigits(body, 2));
        } else if (MatchesForm(body, "--dd-dd")) {
            type = DTType::gMonthDay;
            m_month = static_cast<std::uint8_t>(TwoDigits(body, 2));
            m_day = static_cast<std::uint8_t>(TwoDigits(body, 5));
        } else {
            invalid();
        }
    } else {
        // The year: four digits, or more without a leading zero (10000), with an optional
        // minus sign (-0001); a year the value cannot hold fails with the year's message.
        const bool negative = !body.empty() && body[0] == '-';
        const std::size_t start = negative ? 1 : 0;
        std::size_t digitsEnd = start;
        while (digitsEnd < body.size() && IsDigit(body[digitsEnd])) ++digitsEnd;
        const std::size_t yearDigits = digitsEnd - start;
        // Year 0000 passes here, having four digits, and is left to the later checks; 02024 is
        // refused for its leading zero, 999 for being too short.
        if (yearDigits < 4 || (yearDigits > 4 && body[start] == '0')) invalid();
        std::int64_t year = 0;
        // Stops adding digits once the number is beyond the largest year, so a text of any length
        // cannot overflow the 64 bits, and the result is still out of range for the test below.
        for (std::size_t i = start; i < digitsEnd && year <= kMaxYear + 1; ++i) year = year * 10 + (body[i] - '0');
        if (negative) year = -year;
        const BvString rest = body.substr(digitsEnd);
        if (rest.empty()) {
            type = DTType::gYear;
        } else if (MatchesForm(rest, "-dd")) {
            type = DTType::gYearMonth;
            m_month = static_cast<std::uint8_t>(TwoDigits(rest, 1));
        } else if (MatchesForm(rest, "-dd-dd")) {
            type = DTType::date;
            m_month = static_cast<std::uint8_t>(TwoDigits(rest, 1));
            m_day = static_cast<std::uint8_t>(TwoDigits(rest, 4));
        } else {
            invalid();
        }
        // Tested while the year is still 64 bits wide; after the cast to 16 bits a year such as
        // 70000 could wrap to 4464.
        if (year < kMinYear || year > kMaxYear)
            ThrowValue(FormatString(BV_T("Invalid Year [%s] (%d <= year <= %d && year != 0)"),
                                    body.substr(0, digitsEnd).c_str(), kMinYear, kMaxYear));
        m_year = static_cast<std::int16_t>(year);
    }
    m_type = type;
    // bodyLength is where the body was cut, so the rest is exactly Z or the six characters of the
    // offset: 2024-05-01+02:00 has 16 characters, a body of 10 and the zone +02:00.
    if (zulu || offset) SetZone(text.substr(bodyLength));
}

void CDateTime::SetXSDTime(const BvString& text) {
    if (text.empty()) ThrowValue(BV_T("Invalid XSD Time (Empty String)"));
    // TwoDigits answers -1 for positions beyond the end, so these reads need no length test. The
    // condition below starts with the length because it indexes text[2] and text[5] directly.
    const int hour = TwoDigits(text, 0);
    const int minute = TwoDigits(text, 3);
    const int second = TwoDigits(text, 6);
    if (text.size() <= 7 || text[2] != ':' || text[5] != ':' || hour < 0 || minute < 0 ||
        second < 0 || hour >= 24 || minute >= 60 || second >= 60)
        ThrowValue(FormatString(BV_T("Invalid XSD Time [%s] expected hh:mm:ss[.ff]"), text.c_str()));
    m_hour = static_cast<std::uint8_t>(hour);
    m_minute = static_cast<std::uint8_t>(minute);
    m_second = static_cast<std::uint8_t>(second);

    std::size_t pos = 8;
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        // Three digits go to each part, weighted 100, 10 and 1, so missing digits count as zeros:
        // .1234567 gives 123 milli, 456 micro and 700 nano.
        std::uint16_t parts[3] = {0, 0, 0};
        int digits = 0;
        for (; pos < text.size() && IsDigit(text[pos]); ++pos, ++digits) {
            // Reached with the tenth digit, for which digits / 3 would be 3, past the end of
            // parts. It is refused even when it is a zero; nothing is rounded.
            if (digits == 9)
                ThrowValue(FormatString(BV_T("Invalid XSD Time [%s] Fraction part too long"), text.c_str()));
            static const std::uint16_t kWeights[3] = {100, 10, 1};
            parts[digits / 3] = static_cast<std::uint16_t>(parts[digits / 3] +
                                                           (text[pos] - '0') * kWeights[digits % 3]);
        }
        m_milli = parts[0];
        m_micro = parts[1];
        m_nano = parts[2];
    }
    if (pos < text.size()) SetZone(text.substr(pos));
    m_type = DTType::time;
}

void CDateTime::SetZone(const BvString& text) {
    if (text == BV_T("Z")) {
        SetUTC();
        return;
    }
    const int hour = TwoDigits(text, 1);
    const int minute = TwoDigits(text, 4);
    if (text.size() != 6 || (text[0] != '+' && text[0] != '-') || text[3] != ':' || hour < 0 || minute < 0)
        ThrowValue(FormatString(BV_T("Invalid XSD Time Zone [%s]"), text.c_str()));
    // For -24:00 the hour becomes 0 and the sign is dropped, so the value is stored as an offset
    // and written as +00:00, not as Z; -00:30 keeps its sign.
    const bool negative = text[0] == '-';
    // Only +24:00 and -24:00 stand for a zero offset; 24 with minutes is no zone.
    const int zoneHour = hour == 24 && minute == 0 ? 0 : hour;
    if (zoneHour > 23 || minute > 59)
        ThrowValue(FormatString(BV_T("Invalid TimeZone [%d:%d]"), negative ? -zoneHour : zoneHour, minute));
    // A zero offset has no sign.
    SetZoneFields(negative && (zoneHour != 0 || minute != 0), static_cast<std::uint16_t>(zoneHour),
                  static_cast<std::uint8_t>(minute));
}

// --- validation ------------------------------------------------------------------------

void CDateTime::Validate() const {
    const BvString typeName = GetTypeAsString();
    const BvChar* kind = typeName.c_str();
    if (m_type == DTType::yearZero) ThrowValue(BV_T("Invalid Year Zero"));

    // The month comes before the day because the day checks look up the length of the month and
    // rely on it being 1 to 12. A field that the kind does not own must be 0.
    if (UsesMonth(m_type)) {
        if (m_month < 1 || m_month > 12)
            ThrowValue(FormatString(BV_T("Invalid Month [%d] (1 <= month <= 12)"), m_month));
    } else if (m_month != 0) {
        ThrowValue(FormatString(BV_T("Invalid Month [%d] for type %s"), m_month, kind));
    }

    if (UsesYear(m_type)) {
        if (m_year == 0 || m_year < kMinYear || m_year > kMaxYear)
            ThrowValue(FormatString(BV_T("Invalid Year [%d] (%d <= year <= %d && year != 0)"), m_year,
                                    kMinYear, kMaxYear));
    } else if (m_year != 0) {
        ThrowValue(FormatString(BV_T("Invalid Year [%d] for type %s"), m_year, kind));
    }

    if (m_type == DTType::date || m_type == DTType::dateTime) {
        if (m_day < 1 || m_day > DaysInMonth(m_year, m_month))
            ThrowValue(FormatString(BV_T("Invalid Day [%d] (1 <= day <= days in month"), m_day));
    } else if (m_type == DTType::gMonthDay) {
        // No year is known here, so the limit comes from the table by month alone; m_month has
        // passed the check above, which makes the index 0 to 11.
        if (m_day < 1 || m_day > kDaysInMonth[m_month - 1])
            ThrowValue(FormatString(BV_T("Invalid Day [%d] (1 <= day <= days in month)"), m_day));
    } else if (m_type == DTType::gDay) {
        if (m_day < 1 || m_day > 31) ThrowValue(FormatString(BV_T("Invalid Day [%d] (1 <= day <= 31)"), m_day));
    } else if (m_day != 0) {
        ThrowValue(FormatString(BV_T("Invalid Day [%d] for type %s"), m_day, kind));
    }

    if (UsesClock(m_type)) {
        // The setters take unsigned numbers, so only the upper limits need a test. The zone is not
        // looked at in this method; SetZone and SetTimeZone check it before storing it.
        if (m_hour > 23) ThrowValue(FormatString(BV_T("Invalid Hour [%d] (0 <= hour <= 23)"), m_hour));
        if (m_minute > 59) ThrowValue(FormatString(BV_T("Invalid Minute [%d] (0 <= minute <= 59)"), m_minute));
        if (m_second > 59) ThrowValue(FormatString(BV_T("Invalid Second [%d] (0 <= second <= 59)"), m_second));
        if (m_milli > 999) ThrowValue(FormatString(BV_T("Invalid Milli-Second [%d] (0 <= milli <= 999)"), m_milli));
        if (m_micro > 999) ThrowValue(FormatString(BV_T("Invalid Micro-Second [%d] (0 <= micro <= 999)"), m_micro));
        if (m_nano > 999) ThrowValue(FormatString(BV_T("Invalid Nano-Second [%d] (0 <= nano <= 999)"), m_nano));
    } else {
        if (m_hour != 0) ThrowValue(FormatString(BV_T("Invalid Hour [%d] for type %s"), m_hour, kind));
        if (m_minute != 0) ThrowValue(FormatString(BV_T("Invalid Minute [%d] for type %s"), m_minute, kind));
        if (m_second != 0) ThrowValue(FormatString(BV_T("Invalid Second [%d] for type %s"), m_second, kind));
        if (m_milli != 0) ThrowValue(FormatString(BV_T("Invalid Milli-Second [%d] for type %s"), m_milli, kind));
        if (m_micro != 0) ThrowValue(FormatString(BV_T("Invalid Micro-Second [%d] for type %s"), m_micro, kind));
        if (m_nano != 0) ThrowValue(FormatString(BV_T("Invalid Nano-Second [%d] for type %s"), m_nano, kind));
    }
}

// --- getters ---------------------------------------------------------------------------

namespace {
// Raises the state exception, not the value exception used for bad input. The message joins the
// getter's name and the kind, as in "Failed to GetYear. Invalid Date Type: time."
[[noreturn]] void ThrowGetter(const BvChar* name, DTType type) {
    throw CBvInvalidStateException(FormatString(BV_T("Failed to %s. Invalid Date Type: %s."), name,
                                                CDateTime::GetTypeAsString(type).c_str()));
}
}  // namespace

// A kind without a year throws instead of returning 0, so a caller that does not know the kind has
// to ask for it first.
std::int16_t CDateTime::GetYear() const {
    if (!UsesYear(m_type)) ThrowGetter(BV_T("GetYear"), m_type);
    return m_year;
}
std::uint8_t CDateTime::GetMonth() const {
    if (!UsesMonth(m_type)) ThrowGetter(BV_T("GetMonth"), m_type);
    return m_month;
}
std::uint8_t CDateTime::GetDay() const {
    if (!UsesDay(m_type)) ThrowGetter(BV_T("GetDay"), m_type);
    return m_day;
}
std::uint8_t CDateTime::GetHour() const {
    if (!UsesClock(m_type)) ThrowGetter(BV_T("GetHour"), m_type);
    return m_hour;
}
std::uint8_t CDateTime::GetMinute() const {
    if (!UsesClock(m_type)) ThrowGetter(BV_T("GetMinute"), m_type);
    return m_minute;
}
std::uint8_t CDateTime::GetSecond() const {
    if (!UsesClock(m_type)) ThrowGetter(BV_T("GetSecond"), m_type);
    return m_second;
}
std::uint16_t CDateTime::GetMilliSecond() const {
    if (!UsesClock(m_type)) ThrowGetter(BV_T("GetMilliSecond"), m_type);
    return m_milli;
}
std::uint16_t CDateTime::GetMicroSecond() const {
    if (!UsesClock(m_type)) ThrowGetter(BV_T("GetMicroSecond"), m_type);
    return m_micro;
}
std::uint16_t CDateTime::GetNanoSecond() const {
    if (!UsesClock(m_type)) ThrowGetter(BV_T("GetNanoSecond"), m_type);
    return m_nano;
}
// Joins the second and its three fractional parts: 5 seconds, 250 milli and 500 micro give 5.2505.
// The sum is binary floating point, so the separate parts remain the exact form.
double CDateTime::GetRealSecond() const {
    if (!UsesClock(m_type)) ThrowGetter(BV_T("GetRealSecond"), m_type);
    return m_second + m_milli / 1000.0 + m_micro / 1000000.0 + m_nano / 1000000000.0;
}

std::int16_t CDateTime::GetZoneHour() const {
    // Z throws here as well, because SetUTC leaves m_bTimeZone false. The hour is signed but the
    // minute is not: -05:30 gives -5 and 30, and for -00:30 the hour is a plain 0, so the sign
    // must come from IsZoneNegative.
    if (!m_bTimeZone) throw CBvInvalidStateException(BV_T("TimeZone is not been used"));
    return m_zoneHour;
}
std::uint8_t CDateTime::GetZoneMinute() const {
    if (!m_bTimeZone) throw CBvInvalidStateException(BV_T("TimeZone is not been used"));
    return m_zoneMinute;
}
bool CDateTime::IsZoneNegative() const { return m_bTimeZone && m_bZoneNegative; }

// --- setters ---------------------------------------------------------------------------

void CDateTime::SetDateTime(DTType type, std::int16_t year, std::uint8_t month, std::uint8_t day,
                            std::uint8_t hour, std::uint8_t minute, std::uint8_t second,
                            std::uint16_t milli, std::uint16_t micro, std::uint16_t nano) {
    // A value that already has a kind takes only new fields of that same kind; yearZero takes any.
    // The test precedes Clear, so a refusal leaves the value untouched.
    if (m_type != DTType::yearZero && m_type != type)
        throw CBvInvalidStateException(FormatString(
            BV_T("Failed to copy CDateTime. Invalid Date Type: %s, expected: %s."),
            GetTypeAsString(type).c_str(), GetTypeAsString(m_type).c_str()));
    // Drops an earlier zone along with the fields, so a zone has to be set after the date or time,
    // not before.
    Clear();
    m_type = type;
    m_year = year;
    m_month = month;
    m_day = day;
    m_hour = hour;
    m_minute = minute;
    m_second = second;
    m_milli = milli;
    m_micro = micro;
    m_nano = nano;
    Validate();
}

void CDateTime::SetDateTime(std::int16_t year, std::uint8_t month, std::uint8_t day, std::uint8_t hour,
                            std::uint8_t minute, std::uint8_t second) {
    SetDateTime(DTType::dateTime, year, month, day, hour, minute, second, 0, 0, 0);
}
void CDateTime::SetDateTime(std::int16_t year, std::uint8_t month, std::uint8_t day, std::uint8_t hour,
                            std::uint8_t minute, std::uint8_t second, std::uint16_t milli,
                            std::uint16_t micro, std::uint16_t nano) {
    SetDateTime(DTType::dateTime, year, month, day, hour, minute, second, milli, micro, nano);
}
// The zeros are required: Validate refuses a date whose clock fields are set.
void CDateTime::SetDate(std::int16_t year, std::uint8_t month, std::uint8_t day) {
    SetDateTime(DTType::date, year, month, day, 0, 0, 0, 0, 0, 0);
}
void CDateTime::SetTime(std::uint8_t hour, std::uint8_t minute, std::uint8_t second) {
    SetDateTime(DTType::time, 0, 0, 0, hour, minute, second, 0, 0, 0);
}
void CDateTime::SetTime(std::uint8_t hour, std::uint8_t minute, std::uint8_t second, std::uint16_t milli,
                        std::uint16_t micro, std::uint16_t nano) {
    SetDateTime(DTType::time, 0, 0, 0, hour, minute, second, milli, micro, nano);
}
// Hour, minute and second are set to 0, so this replaces the whole time and does not add a
// fraction to the one already held.
void CDateTime::SetFracTime(std::uint16_t milli, std::uint16_t micro, std::uint16_t nano) {
    SetDateTime(DTType::time, 0, 0, 0, 0, 0, 0, milli, micro, nano);
}
void CDateTime::SetGYear(std::int16_t year) { SetDateTime(DTType::gYear, year, 0, 0, 0, 0, 0, 0, 0, 0); }
void CDateTime::SetGYearMonth(std::int16_t year, std::uint8_t month) {
    SetDateTime(DTType::gYearMonth, year, month, 0, 0, 0, 0, 0, 0, 0);
}
void CDateTime::SetGMonth(std::uint8_t month) { SetDateTime(DTType::gMonth, 0, month, 0, 0, 0, 0, 0, 0, 0); }
void CDateTime::SetGMonthDay(std::uint8_t month, std::uint8_t day) {
    SetDateTime(DTType::gMonthDay, 0, month, day, 0, 0, 0, 0, 0, 0);
}
void CDateTime::SetGDay(std::uint8_t day) { SetDateTime(DTType::gDay, 0, 0, day, 0, 0, 0, 0, 0, 0); }

// Allowed when the source holds each field the target needs: a date can become a gMonthDay, but a
// gYearMonth cannot become a date. Any kind may go to yearZero, while yearZero can become nothing
// else.
bool CDateTime::CheckConversion(DTType from, DTType to) const {
    if (to == from || to == DTType::yearZero) return true;
    switch (from) {
        case DTType::yearZero: return false;
        case DTType::dateTime: return true;
        case DTType::date:
            return to == DTType::gDay || to == DTType::gMonth || to == DTType::gYear ||
                   to == DTType::gMonthDay || to == DTType::gYearMonth;
        case DTType::gYearMonth: return to == DTType::gMonth || to == DTType::gYear;
        case DTType::gMonthDay: return to == DTType::gDay || to == DTType::gMonth;
        case DTType::gYear:
        case DTType::time:
        case DTType::gDay:
        case DTType::gMonth: return false;
    }
    ThrowValue(FormatString(BV_T("Unknown date type %d."), static_cast<int>(from)));
}

void CDateTime::SetDateTime(const CDateTime& source, DTType type) {
    if (!CheckConversion(source.m_type, type))
        ThrowValue(FormatString(BV_T("Attempting to set a CDateTime of type %s using an XmlDateTime of type %s. ")
                                    BV_T("The source CDateTime does not contian enough data to allow the conversion."),
                                GetTypeAsString(type).c_str(), source.GetTypeAsString().c_str()));
    *this = source;
    // The copy brings the fields and the zone along; the kind set here then decides which of them
    // ToString and the getters give out. A dateTime of 2024-05-17T10:00:00 copied as gYear is
    // written as 2024. The kind that the target had before does not matter, unlike in the numeric
    // setters.
    m_type = type;
}

// --- zone --------------------------------------------------------------------------------

void CDateTime::SetTimeZone(std::int16_t hour, std::uint8_t minute) {
    // The sign is taken from the hour, so an offset between -00:59 and -00:01 cannot be given
    // here; the text reader passes its sign to SetZoneFields itself.
    if (hour < -23 || hour > 23 || minute > 59)
        ThrowValue(FormatString(BV_T("Invalid TimeZone [%d:%d]"), hour, minute));
    SetZoneFields(hour < 0, static_cast<std::uint16_t>(hour < 0 ? -hour : hour), minute);
}

void CDateTime::SetUTC() {
    m_bUTC = true;
    m_bTimeZone = false;
    m_zoneHour = 0;
    m_zoneMinute = 0;
    m_bZoneNegative = false;
}

// Checks nothing, as its callers have limited the hour to 23 and the minute to 59. m_bUTC is set
// for an offset too, and m_bTimeZone is what tells it from Z. The sign is stored twice, in the
// hour and in m_bZoneNegative, since an hour of 0 cannot hold it.
void CDateTime::SetZoneFields(bool negative, std::uint16_t hour, std::uint8_t minute) {
    m_bUTC = true;
    m_bTimeZone = true;
    m_bZoneNegative = negative;
    m_zoneHour = static_cast<std::int16_t>(negative ? -static_cast<int>(hour) : hour);
    m_zoneMinute = minute;
}

}  // namespace BvXmlLib5
