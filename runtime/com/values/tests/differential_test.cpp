// The COM values beside the C++ runtime's in one program. Dates and durations keep their
// own grammars (four-digit years, 32-bit fields), so random valid texts of the eight kinds and
// of durations must give the same fields either way. The bytes are the C++ runtime's coders
// under the COM rules: the same texts but for the COM line breaks, read back to the same
// bytes. And the library's copy of the C++ runtime stays its own.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cctype>
#include <random>
#include <string>

#include "bvxmllib5/binary_data.h"
#include "bvxmllib5/date_time.h"
#include "bvxmllib5/date_time_span.h"
#include "runtime/com/values/binary_data.h"
#include "runtime/com/values/date_time.h"
#include "runtime/com/values/date_time_span.h"
#include "runtime/com/values/general.h"

namespace BvXmlComLib5 {
namespace {

using General::ZeroPad;

// Draws valid XSD texts piece by piece: each piece method returns a string that the tests join.
// The fixed seed makes a run repeat with the same toolchain; uniform_int_distribution's algorithm
// is left to the standard library, so another one may give other texts.
struct Gen {
    std::mt19937 rng{20261231};
    int In(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }

    // The range starts at 1 because year 0 is left out. One draw in five puts a minus before the
    // four digits, as in "-0044".
    std::string Year() {
        int y = In(1, 9999);
        return (In(0, 4) == 0 ? "-" : "") + ZeroPad(y, 4);
    }
    std::string Two(int lo, int hi) { return ZeroPad(In(lo, hi), 2); }
    // Up to nine digits, which reaches down to one nanosecond. Zero digits gives no point at all,
    // since a bare "." would not be valid.
    std::string Fraction() {
        int digits = In(0, 9);
        if (digits == 0) return "";
        std::string f = ".";
        for (int i = 0; i < digits; ++i) f += static_cast<char>('0' + In(0, 9));
        return f;
    }
    std::string Zone() {
        switch (In(0, 3)) {
        case 0: return "";
        case 1: return "Z";
        default: {
            // Cases 2 and 3 both land here, so half the texts carry an offset. The hour stops at
            // 13 because XSD allows at most 14:00: 13:59 is valid with any sign, 14:30 would not
            // be.
            int h = In(0, 13);
            return std::string(In(0, 1) ? "+" : "-") + ZeroPad(h, 2) + ":" + Two(0, 59);
        }
        }
    }
    std::string Time() { return Two(0, 23) + ":" + Two(0, 59) + ":" + Two(0, 59) + Fraction(); }
    std::string Day(int month) {
        // February has 28 days here, so a day fits its month in any year and no leap-year rule is
        // needed. month must be 1 to 12, as it indexes the table.
        static const int len[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        return ZeroPad(In(1, len[month - 1]), 2);
    }
};

TEST(Differential, DateAndTimeKindsGiveTheSameFields) {
    Gen g;
    for (int i = 0; i < 4000; ++i) {
        // The draw takes the eight kinds to be numbered 1 to 8. The switch has no default, so a
        // number without a case would leave text holding nothing but a zone.
        const int kind = g.In(1, 8);
        int month = g.In(1, 12);
        std::string m = ZeroPad(month, 2);
        std::string text;
        switch (kind) {
        case DTType_dateTime: text = g.Year() + "-" + m + "-" + g.Day(month) + "T" + g.Time(); break;
        case DTType_date: text = g.Year() + "-" + m + "-" + g.Day(month); break;
        case DTType_gYearMonth: text = g.Year() + "-" + m; break;
        case DTType_gYear: text = g.Year(); break;
        case DTType_time: text = g.Time(); break;
        case DTType_gDay: text = "---" + g.Two(1, 31); break;
        case DTType_gMonth: text = "--" + m; break;
        case DTType_gMonthDay: text = "--" + m + "-" + g.Day(month); break;
        }
        // A zone may follow any of the eight kinds, so it is added once, after the switch.
        text += g.Zone();
        SCOPED_TRACE(text);
        DateTime ours;
        BvXmlLib5::CDateTime theirs;
        // Three parsers cover the eight kinds. The six without a time of day share ParseXSDDate,
        // which has to tell them apart by their shape, such as "---09" for a day, "--09" for a
        // month and "--09-17" for both.
        if (kind == DTType_dateTime) {
            ours.ParseXSDDateTime(text);
            theirs.ParseXSDDateTime(text.c_str());
        } else if (kind == DTType_time) {
            ours.ParseXSDTime(text);
            theirs.ParseXSDTime(text.c_str());
        } else {
            ours.ParseXSDDate(text);
            theirs.ParseXSDDate(text.c_str());
        }
        // The two enums are different types, hence the casts. A mismatch ends the test here, since
        // comparing fields of different kinds would say little. The guards below ask the COM value
        // alone which fields the text has set.
        ASSERT_EQ(static_cast<int>(ours.dateType()), static_cast<int>(theirs.GetType()));
        if (ours.IsYearValid()) {
            EXPECT_EQ(ours.Year(), theirs.GetYear());
        }
        if (ours.IsMonthValid()) {
            EXPECT_EQ(ours.Month(), theirs.GetMonth());
        }
        if (ours.IsDayValid()) {
            EXPECT_EQ(ours.Day(), theirs.GetDay());
        }
        // The hour's guard stands for the whole time of day, down to the nanosecond.
        if (ours.IsHourValid()) {
            EXPECT_EQ(ours.Hour(), theirs.GetHour());
            EXPECT_EQ(ours.Minute(), theirs.GetMinute());
            EXPECT_EQ(ours.Second(), theirs.GetSecond());
            EXPECT_EQ(ours.MilliSecond(), theirs.GetMilliSecond());
            EXPECT_EQ(ours.MicroSecond(), theirs.GetMicroSecond());
            EXPECT_EQ(ours.NanoSecond(), theirs.GetNanoSecond());
        }
        EXPECT_EQ(ours.IsUTC(), theirs.IsUTC());
        EXPECT_EQ(ours.HasTimeZone(), theirs.HasTimeZone());
        if (ours.HasTimeZone()) {
            EXPECT_EQ(ours.zoneHour(), theirs.GetZoneHour());
            EXPECT_EQ(ours.ZoneMinute(), theirs.GetZoneMinute());
            // The sign is checked apart from the hour because an offset such as -00:30 has hour 0,
            // which cannot show it.
            EXPECT_EQ(ours.IsZoneNegative(), theirs.IsZoneNegative());
        }
    }
}

// Builds durations by leaving out parts at random while keeping to the XSD grammar: parts in fixed
// order, no "T" without a time part, and at least one part in all.
TEST(Differential, DurationsGiveTheSameFields) {
    Gen g;
    for (int i = 0; i < 4000; ++i) {
        std::string text = g.In(0, 3) == 0 ? "-P" : "P";
        bool any = false;
        // Leaves the part out one time in three, otherwise appends a number and its letter. The
        // calls below must stay in the order Y, M, D, because the grammar fixes it.
        auto part = [&](const char* d, int hi) {
            if (g.In(0, 2) == 0) return;
            text += std::to_string(g.In(0, hi)) + d;
            any = true;
        };
        part("Y", 9999);
        part("M", 1000);
        part("D", 100000);
        std::string time;
        if (g.In(0, 1)) {
            // Kept so that the "T" can be taken back: if no time part follows, "P3YT" returns to
            // "P3Y".
            std::string before = text;
            text += "T";
            bool t = false;
            auto tpart = [&](const char* d, int hi) {
                if (g.In(0, 2) == 0) return;
                text += std::to_string(g.In(0, hi)) + d;
                t = true;
            };
            tpart("H", 100000);
            tpart("M", 100000);
            if (g.In(0, 2) != 0) {
                // Seconds are written apart from tpart because they are the one part that may have
                // a fraction, as in "12.050S".
                text += std::to_string(g.In(0, 100000)) + g.Fraction() + "S";
                t = true;
            }
            if (!t) text = before;
            any = any || t;
        }
        // Here text is just "P" or "-P", which is no duration, so a zero day completes it. "-P0D"
        // also tests what both sides make of a negative zero.
        if (!any) text += "0D";
        SCOPED_TRACE(text);
        DateTimeSpan ours;
        BvXmlLib5::CDateTimeSpan theirs;
        ours.ParseXSDDuration(text);
        theirs.ParseXSDDuration(text.c_str());
        EXPECT_EQ(ours.IsNegative(), theirs.IsNegative());
        EXPECT_EQ(ours.Years(), static_cast<int64_t>(theirs.GetYears()));
        EXPECT_EQ(ours.Months(), static_cast<int64_t>(theirs.GetMonths()));
        EXPECT_EQ(ours.Days(), static_cast<int64_t>(theirs.GetDays()));
        EXPECT_EQ(ours.Hours(), static_cast<int64_t>(theirs.GetHours()));
        EXPECT_EQ(ours.Minutes(), static_cast<int64_t>(theirs.GetMinutes()));
        EXPECT_EQ(ours.Seconds(), static_cast<int64_t>(theirs.GetSeconds()));
        EXPECT_EQ(ours.MilliSeconds(), theirs.GetMilliSeconds());
        EXPECT_EQ(ours.MicroSeconds(), theirs.GetMicroSeconds());
        EXPECT_EQ(ours.NanoSeconds(), theirs.GetNanoSeconds());
    }
}

TEST(Differential, BytesGiveTheSameTextsAndReadBack) {
    Gen g;
    for (int i = 0; i < 500; ++i) {
        // Ten of the 500 rounds may go up to 400 bytes, enough for several base64 lines; the
        // others stop at 50. Size 0 can be drawn too, so empty data is covered.
        bv::com::ByteArray bytes(static_cast<size_t>(g.In(0, i % 50 == 0 ? 400 : 50)));
        for (auto& b : bytes) b = static_cast<uint8_t>(g.In(0, 255));
        SCOPED_TRACE(bytes.size());
        auto ours = bv::com::MakePtr<BinaryData>();
        ours->SetBuffer(bytes);
        BvXmlLib5::CBinaryData theirs(bytes.data(), static_cast<uint32_t>(bytes.size()), false);

        std::string base64 = ours->AsBase64();
        for (size_t at = 60; at < base64.size(); at += 60) {
            // Must hold before the erase, which would otherwise cut two characters of data. With
            // the break gone the rest moves up, so the next break is again 60 further on: 60, then
            // 120.
            ASSERT_EQ(base64.substr(at, 2), "\r\n");
            base64.erase(at, 2);
        }
        EXPECT_EQ(base64, theirs.GetAsBase64());
        EXPECT_EQ(ours->AsHexString(), theirs.GetAsHexString());

        auto back = bv::com::MakePtr<BinaryData>();
        back->SetBufferFromBase64String(theirs.GetAsBase64());
        EXPECT_EQ(back->Bytes(), bytes);
        std::string hex = theirs.GetAsHexString();
        // Lowers every third character, so "AB3F" becomes "aB3f" and the reader has to accept
        // mixed case. Digits stay as they are.
        for (size_t k = 0; k < hex.size(); k += 3) hex[k] = static_cast<char>(std::tolower(hex[k]));
        // The same object is filled a second time, so reading has to replace the earlier bytes and
        // not append to them.
        back->SetBufferFromHexString(hex);
        EXPECT_EQ(back->Bytes(), bytes);
    }
}

TEST(Differential, TheLibraryKeepsItsCopyOfTheCxxRuntimeToItself) {
    // Found by a symbol of each library: the C++ runtime exports its classes, BvXmlComLib5
    // (and what it stands on) none of its own copy.
    const char* symbol = "_ZN9BvXmlLib59CDateTime10IsLeapYearEi";
    auto handleOf = [](const void* address) {
        Dl_info info{};
        // EXPECT and not ASSERT, because an ASSERT returns without a value and this lambda must
        // return a handle.
        EXPECT_NE(dladdr(address, &info), 0);
        // RTLD_NOLOAD returns a handle only for a library already in the process, so the test
        // looks at the loaded copy. The handle counts as a reference, which the dlclose calls at
        // the end give back.
        return dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD);
    };
    void* cxx = handleOf(reinterpret_cast<const void*>(&BvXmlLib5::CDateTime::IsLeapYear));
    void* com = handleOf(reinterpret_cast<const void*>(&DTTypeName));
    // Checked before any dlsym, because on glibc a null handle is RTLD_DEFAULT and would search
    // the whole process.
    ASSERT_NE(cxx, nullptr);
    ASSERT_NE(com, nullptr);
    EXPECT_NE(cxx, com);
    // Shows that the mangled name is spelled right; without this, the null results below could
    // come from a typing error.
    EXPECT_NE(dlsym(cxx, symbol), nullptr);
    // dlsym on a handle also searches the libraries it depends on, so a null result covers those
    // as well.
    EXPECT_EQ(dlsym(com, symbol), nullptr);
    EXPECT_EQ(dlsym(com, "_ZN9BvXmlLib512Base64EncodeB5cxx11EPKhj"), nullptr);
    dlclose(cxx);
    dlclose(com);
}

}  // namespace
}  // namespace BvXmlComLib5
