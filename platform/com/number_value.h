// A value reduced to one of four numeric forms and narrowed to each Automation kind.
// Internal to bv_com's conversions.
#pragma once

#include <cstdint>
#include <string>

#include "platform/com/number_text.h"
#include "platform/com/variant.h"

namespace bv::com::detail {

struct Num {
    enum Kind { I, U, D, C } kind = I;
    int64_t i = 0;      // I: signed integers and Boolean; C: currency scaled
    uint64_t u = 0;     // U: UI8 and &H/&O text
    double d = 0;       // D: reals and dates
    bool isBool = false;
    bool isHex = false;
};

// Round half to even, independent of the floating-point rounding mode.
double RoundHalfEven(double x);

Num NumOfParsed(const ParsedNumber& p);
Num NumOfString(const std::string& s);   // 13 when not numeric, 6 beyond a Double
Num ToNum(const Variant& v);             // 94 for Null, 13 for what is no number
int64_t SignExtend(uint64_t u, int bits);
int64_t ToSigned(const Num& n, int bits);     // rounded half to even; 6 when it does not fit
uint64_t ToUnsigned(const Num& n, int bits);  // True is all ones
double ToDouble(const Num& n);
int64_t ToCurrencyScaled(const Num& n);
bool NumIsNonZero(const Num& n);

}  // namespace bv::com::detail
