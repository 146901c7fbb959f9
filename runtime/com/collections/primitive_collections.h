// The typed collections of the 24 primitive types other than string: one traits record each
// over TypedCollection (item type, facet check, read and write conversions, and whether the
// format override is kept: r4Col, r8Col and decimalCol only). Object items (Decimal,
// BigInteger, DateTime, DateTimeSpan, BinaryData) are held by reference, never copied.
// Add and writing check the range of the type (200 is refused by an i1Col, as by its reader)
// and the kind of a date or time item (a dateTime does not enter a dateCol), then the facets.
#pragma once

#include "runtime/com/collections/typed_collection.h"
#include "runtime/com/helpers/big_integer.h"
#include "runtime/com/helpers/decimal.h"

namespace BvXmlComLib5 {

// NAME: the class; ITEM: the C++ item type; TYPE: the stem of the conversions and checks
// and of the XmlDataType;
// FMT: whether the format override is kept and passed to the write conversion.
#define BV_PRIMITIVE_COL(NAME, ITEM, TYPE, FMT, ...)                                                            \
    struct NAME##Traits {                                                                                       \
        using Item = ITEM;                                                                                      \
        static constexpr const char* kClassName = #NAME;                                                        \
        static constexpr bool kHasFormat = FMT;                                                                 \
        static constexpr XmlDataType kType = type_##TYPE;                                                       \
        static Item FromVariant(const bv::com::Variant& v) { return bv::com::dispatch_detail::FromVariant<Item>(v); } \
        static bv::com::Variant ToVariant(const Item& x) { return bv::com::dispatch_detail::ToVariant(x); }     \
        static Item FromText(const std::string& text, WhitespaceRule rule) {                                    \
            return SharedConversions().TYPE##FromString(text, rule);                                            \
        }                                                                                                       \
        static std::string ToText(const Item& x, [[maybe_unused]] const std::string& format) {                  \
            return SharedConversions().TYPE##ToString(x __VA_ARGS__);                                           \
        }                                                                                                       \
        static void Check(const std::string& name, const Item& x, const PrimitiveRestrictions& f) {             \
            Global::Current().XmlObjectBaseHelper()->CheckRestrictionFor##TYPE(                                 \
                name, x, f.pattern, f.iMinLength, f.iMaxLength, f.minInclusive, f.maxInclusive, f.minExclusive, \
                f.maxExclusive, f.iLength);                                                                     \
        }                                                                                                       \
    };                                                                                                          \
    using NAME = TypedCollection<NAME##Traits>

using DecimalItem = bv::com::Ptr<BvXmlComHelp5::CDecimal>;
using IntegerItem = bv::com::Ptr<BvXmlComHelp5::CBigInteger>;
using DateItem = bv::com::Ptr<DateTime>;
using SpanItem = bv::com::Ptr<DateTimeSpan>;
using BinaryItem = bv::com::Ptr<BinaryData>;

// Numbers: i8, ui2, ui4 and ui8 are held in 32 bits, i1 in 16.
BV_PRIMITIVE_COL(i1Col, int16_t, i1, false);
BV_PRIMITIVE_COL(i2Col, int16_t, i2, false);
BV_PRIMITIVE_COL(i4Col, int32_t, i4, false);
BV_PRIMITIVE_COL(i8Col, int32_t, i8, false);
BV_PRIMITIVE_COL(ui1Col, uint8_t, ui1, false);
BV_PRIMITIVE_COL(ui2Col, int32_t, ui2, false);
BV_PRIMITIVE_COL(ui4Col, int32_t, ui4, false);
BV_PRIMITIVE_COL(ui8Col, int32_t, ui8, false);
BV_PRIMITIVE_COL(r4Col, float, r4, true, , format);
BV_PRIMITIVE_COL(r8Col, double, r8, true, , format);
BV_PRIMITIVE_COL(decimalCol, DecimalItem, decimal, true, , format);
BV_PRIMITIVE_COL(integerCol, IntegerItem, integer, false);
// Dates, times and durations.
BV_PRIMITIVE_COL(datetimeCol, DateItem, datetime, false);
BV_PRIMITIVE_COL(dateCol, DateItem, date, false);
BV_PRIMITIVE_COL(yearMonthCol, DateItem, yearMonth, false);
BV_PRIMITIVE_COL(yearCol, DateItem, year, false);
BV_PRIMITIVE_COL(timeCol, DateItem, time, false);
BV_PRIMITIVE_COL(monthDayCol, DateItem, monthDay, false);
BV_PRIMITIVE_COL(monthCol, DateItem, month, false);
BV_PRIMITIVE_COL(dayCol, DateItem, day, false);
BV_PRIMITIVE_COL(durationCol, SpanItem, duration, false);
// Binary data and booleans.
BV_PRIMITIVE_COL(hexBinaryCol, BinaryItem, hexBinary, false);
BV_PRIMITIVE_COL(base64BinaryCol, BinaryItem, base64Binary, false);
BV_PRIMITIVE_COL(booleanCol, bool, boolean, false);

#undef BV_PRIMITIVE_COL

}  // namespace BvXmlComLib5
