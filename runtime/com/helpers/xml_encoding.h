// XmlEncoding: text to UTF-8 or UTF-16 byte arrays, and floating-point numbers to and from
// text with a full stop as the decimal point whatever the process locale is (the locale is
// never read or switched for the process).
//
// Number text: DoubleToString and FloatToString (and the Ex forms with an empty override)
// write the shortest text that reads back to the same bits ("0.1", "1e+21"); infinities and
// NaN are "INF", "-INF" and "NaN". An override is a printf format with exactly one e, f, g
// or a conversion (either case, with flags, width and precision) amid literal text and
// "%%"; any other override fails. StringToDouble and StringToFloat read the longest number
// at the start (after blanks) and give 0 for text without one; they never fail.
#pragma once

#include <string>

#include "platform/com/dispatch_impl.h"

namespace BvXmlComHelp5 {

class CXmlEncoding : public bv::com::DispatchImpl<CXmlEncoding> {
public:
    // One-dimensional byte arrays from 0.
    bv::com::Variant UnicodeToUtf8(const std::string& unicodeString) const;
    bv::com::Variant UnicodeToUnicode(const std::string& unicodeString) const;

    std::string DoubleToString(double d) const;
    std::string FloatToString(float d) const;
    double StringToDouble(const std::string& d) const;
    float StringToFloat(const std::string& d) const;
    std::string DoubleToStringEx(double d, const std::string& formatOverride) const;
    std::string FloatToStringEx(float d, const std::string& formatOverride) const;

    static const bv::com::DispatchTable<CXmlEncoding>& Table();
};

}  // namespace BvXmlComHelp5
