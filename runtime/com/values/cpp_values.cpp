#include "runtime/com/values/cpp_values.h"

#include "bvxmllib5/binary_data.h"
#include "bvxmllib5/bv_exception.h"
#include "bvxmllib5/date_time.h"
#include "runtime/cpp/values/date_time_tables.h"

namespace BvXmlComLib5::CppValues {

namespace {

bool IsMonth(int64_t month) { return month >= 1 && month <= 12; }

BvXmlLib5::DTType Kind(int32_t kind) { return static_cast<BvXmlLib5::DTType>(kind); }

// The C++ runtime's rule of which kinds a value converts to (a protected member of its dates).
struct KindRules : BvXmlLib5::CDateTime {
    using CDateTime::CheckConversion;
};

// The C++ runtime's hexadecimal text of a bare buffer (a protected member of its byte class).
struct HexCoder : BvXmlLib5::CBinaryData {
    using CBinaryData::GetAsHexString;
};

}  // namespace

std::string KindName(int32_t kind) { return BvXmlLib5::CDateTime::GetTypeAsString(Kind(kind)); }
bool KindHasYear(int32_t kind) { return BvXmlLib5::DateTimeUsesYear(Kind(kind)); }
bool KindHasMonth(int32_t kind) { return BvXmlLib5::DateTimeUsesMonth(Kind(kind)); }
bool KindHasDay(int32_t kind) { return BvXmlLib5::DateTimeUsesDay(Kind(kind)); }
bool KindHasClock(int32_t kind) { return BvXmlLib5::DateTimeUsesClock(Kind(kind)); }
bool KindConverts(int32_t source, int32_t target) { return KindRules().CheckConversion(Kind(source), Kind(target)); }

bool IsLeapYear(int64_t year) {
    // The remainder by 400 keeps the rule's answer and fits the C++ runtime's 32-bit year.
    return BvXmlLib5::CDateTime::IsLeapYear(static_cast<int32_t>(year % 400));
}

int MonthLength(int64_t year, int64_t month) {
    if (!IsMonth(month)) return 31;
    return BvXmlLib5::DaysInMonth(year, static_cast<int>(month));
}

int MonthLengthAnyYear(int64_t month) { return IsMonth(month) ? BvXmlLib5::kDaysInMonth[month - 1] : 31; }

int DaysBeforeMonth(int64_t month) { return IsMonth(month) ? BvXmlLib5::kDaysBeforeMonth[month - 1] : 0; }

std::string HexText(const bv::com::ByteArray& bytes) {
    if (bytes.empty()) return {};
    return HexCoder::GetAsHexString(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
}

std::optional<bv::com::ByteArray> HexBytes(const std::string& text) {
    // The C++ coder reads a C text: one with a NUL inside would be read only up to it.
    if (text.find('\0') != std::string::npos) return std::nullopt;
    BvXmlLib5::CBinaryData decoded;
    try {
        decoded.SetAsHexString(text.c_str());
    } catch (const BvXmlLib5::CBvException&) {
        return std::nullopt;
    }
    const std::uint8_t* data = decoded.GetData();
    return data ? bv::com::ByteArray(data, data + decoded.GetLength()) : bv::com::ByteArray();
}

std::string Base64Text(const bv::com::ByteArray& bytes) {
    if (bytes.empty()) return {};
    return BvXmlLib5::Base64Encode(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
}

bv::com::ByteArray Base64Bytes(const std::string& groups) {
    // The decoder's room: (length of text) * 3 / 4 + 3 bytes.
    bv::com::ByteArray out(groups.size() / 4 * 3 + 3);
    out.resize(BvXmlLib5::Base64Decode(groups.c_str(), out.data()));
    return out;
}

}  // namespace BvXmlComLib5::CppValues
