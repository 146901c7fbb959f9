// CDateTime: conversions from and to the platform's time values.
#include <sys/time.h>
#include <time.h>

#include "bvxmllib5/bv_exception.h"
#include "bvxmllib5/date_time.h"
#include "runtime/cpp/values/date_time_tables.h"

namespace BvXmlLib5 {

namespace {

// 100-nanosecond intervals from 1601-01-01 to 1970-01-01.
constexpr std::uint64_t kFileTimeEpochOffset = 116444736000000000ULL;
constexpr std::uint64_t kTicksPerSecond = 10000000ULL;

// The fields must fit their storage before they are validated, or a wrapped number could
// pass for a valid one (a year 65535 for -1).
void CheckYearRange(std::int64_t year) {
    if (year < kMinYear || year > kMaxYear || year == 0)
        throw CBvInvalidValueException(FormatString(BV_T("Invalid Year [%I64d] (%d <= year <= %d && year != 0)"),
                                                    static_cast<long long>(year), kMinYear, kMaxYear));
}

}  // namespace

CDateTime& CDateTime::operator=(const BvTimeValue& time) {
    const time_t seconds = static_cast<time_t>(time);
    struct tm parts {};
    if (gmtime_r(&seconds, &parts) == nullptr)
        throw CBvInvalidValueException(
            FormatString(BV_T("Failed to convert the time value [%I64d]"), static_cast<long long>(time)));
    const std::int64_t year = static_cast<std::int64_t>(parts.tm_year) + 1900;
    CheckYearRange(year);
    // The assignment replaces the whole value, whatever kind it had; a failure leaves it.
    CDateTime result;
    result.SetDateTime(static_cast<std::int16_t>(year), static_cast<std::uint8_t>(parts.tm_mon + 1),
                       static_cast<std::uint8_t>(parts.tm_mday), static_cast<std::uint8_t>(parts.tm_hour),
                       static_cast<std::uint8_t>(parts.tm_min), static_cast<std::uint8_t>(parts.tm_sec));
    return *this = result;
}

CDateTime& CDateTime::operator=(const SYSTEMTIME& time) {
    CheckYearRange(time.wYear);
    // Numbers beyond a byte would wrap into valid ones: cap them so that they fail.
    const auto byte = [](std::uint16_t value) { return static_cast<std::uint8_t>(value > 255 ? 255 : value); };
    CDateTime result;
    result.SetDateTime(static_cast<std::int16_t>(time.wYear), byte(time.wMonth), byte(time.wDay),
                       byte(time.wHour), byte(time.wMinute), byte(time.wSecond), time.wMilliseconds, 0, 0);
    return *this = result;
}

CDateTime& CDateTime::operator=(const FILETIME& time) {
    const std::uint64_t ticks = (static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
    // As the Windows conversion, a file time with the top bit set is refused.
    if (ticks > 0x7FFFFFFFFFFFFFFFULL)
        throw CBvInvalidValueException(BV_T("Failed to convert FILETIME to SYSTEMTIME"));
    const std::int64_t unixTicks = static_cast<std::int64_t>(ticks) - static_cast<std::int64_t>(kFileTimeEpochOffset);
    std::int64_t seconds = unixTicks / static_cast<std::int64_t>(kTicksPerSecond);
    std::int64_t rest = unixTicks % static_cast<std::int64_t>(kTicksPerSecond);
    if (rest < 0) {
        rest += kTicksPerSecond;
        --seconds;
    }
    const time_t t = static_cast<time_t>(seconds);
    struct tm parts {};
    if (gmtime_r(&t, &parts) == nullptr)
        throw CBvInvalidValueException(BV_T("Failed to convert FILETIME to SYSTEMTIME"));
    SYSTEMTIME st{};
    st.wYear = static_cast<std::uint16_t>(parts.tm_year + 1900);
    st.wMonth = static_cast<std::uint16_t>(parts.tm_mon + 1);
    st.wDayOfWeek = static_cast<std::uint16_t>(parts.tm_wday);
    st.wDay = static_cast<std::uint16_t>(parts.tm_mday);
    st.wHour = static_cast<std::uint16_t>(parts.tm_hour);
    st.wMinute = static_cast<std::uint16_t>(parts.tm_min);
    st.wSecond = static_cast<std::uint16_t>(parts.tm_sec);
    st.wMilliseconds = static_cast<std::uint16_t>(rest / 10000);
    return *this = st;
}

CDateTime CDateTime::GetTickCount() {
    struct timeval now {};
    gettimeofday(&now, nullptr);
    const time_t seconds = now.tv_sec;
    struct tm parts {};
    localtime_r(&seconds, &parts);
    CDateTime result;
    result.SetDateTime(static_cast<std::int16_t>(parts.tm_year + 1900), static_cast<std::uint8_t>(parts.tm_mon + 1),
                       static_cast<std::uint8_t>(parts.tm_mday), static_cast<std::uint8_t>(parts.tm_hour),
                       static_cast<std::uint8_t>(parts.tm_min), static_cast<std::uint8_t>(parts.tm_sec),
                       static_cast<std::uint16_t>(now.tv_usec / 1000), 0, 0);
    return result;
}

BvTimeValue CDateTime::GetTime() const {
    if (m_type != DTType::dateTime && m_type != DTType::date)
        throw CBvInvalidValueException(FormatString(
            BV_T("Failed to GetTime, Date Status must be dateTime or date. Invalid Date Type: %s."),
            GetTypeAsString().c_str()));
    // A date counts from its midnight, whatever clock fields a conversion or arithmetic
    // left in it.
    const CDateTime n = WithFieldsOfKind().GetNormalized();
    struct tm parts {};
    parts.tm_year = n.m_year - 1900;
    parts.tm_mon = n.m_month - 1;
    parts.tm_mday = n.m_day;
    // A date's clock is midnight, or where normalisation moved its midnight.
    parts.tm_hour = n.m_hour;
    parts.tm_min = n.m_minute;
    parts.tm_sec = n.m_second;
    // timegm reads the fields as UTC directly (no local-time round trip that would be an
    // hour off around daylight-saving changes).
    return static_cast<BvTimeValue>(timegm(&parts));
}

SYSTEMTIME CDateTime::GetAsSystemTime() const {
    if (m_type != DTType::dateTime)
        throw CBvInvalidValueException(
            FormatString(BV_T("Failed to GetAsSystemTime, Date Status must be dateTime. Invalid Date Type: %s."),
                         GetTypeAsString().c_str()));
    SYSTEMTIME st{};
    st.wYear = static_cast<std::uint16_t>(m_year);
    st.wMonth = m_month;
    st.wDayOfWeek = static_cast<std::uint16_t>(GetDayOfWeek() - 1);
    st.wDay = m_day;
    st.wHour = m_hour;
    st.wMinute = m_minute;
    st.wSecond = m_second;
    st.wMilliseconds = m_milli;
    return st;
}

}  // namespace BvXmlLib5
