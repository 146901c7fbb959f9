// Values reduced to a number and narrowed to each kind, with VB's rounding and overflow.
#include "platform/com/number_value.h"

#include <cmath>
#include <limits>

#include "platform/com/com_error.h"
#include "platform/com/conversions.h"
#include "platform/com/currency.h"

namespace bv::com::detail {

// Round half to even, independent of the floating-point rounding mode.
double RoundHalfEven(double x) {
    double f = std::floor(x);
    double diff = x - f;
    if (diff > 0.5) return f + 1;
    if (diff < 0.5) return f;
    return std::fmod(f, 2.0) == 0 ? f : f + 1;
}

Num NumOfParsed(const ParsedNumber& p) {
    Num n;
    switch (p.kind) {
    case ParsedNumber::Int: n.kind = Num::I; n.i = p.i; break;
    case ParsedNumber::Hex: n.kind = Num::U; n.u = p.u; n.isHex = true; break;
    case ParsedNumber::Real: n.kind = Num::D; n.d = p.d; break;
    }
    return n;
}

Num NumOfString(const std::string& s) {
    ParsedNumber p;
    switch (ParseText(s, p)) {
    case Parse::Ok: return NumOfParsed(p);
    case Parse::Overflow: ThrowVbError(vb::Overflow);
    case Parse::NotNumeric: break;
    }
    ThrowVbError(vb::TypeMismatch);
}

Num ToNum(const Variant& v) {
    Num n;
    switch (v.vt()) {
    case VT_EMPTY: return n;
    case VT_NULL: ThrowVbError(vb::InvalidUseOfNull);
    case VT_BOOL: n.i = v.intVal(); n.isBool = true; return n;
    case VT_I1: case VT_I2: case VT_I4: case VT_I8:
    case VT_UI1: case VT_UI2: case VT_UI4:
        n.i = v.intVal();
        return n;
    case VT_UI8: n.kind = Num::U; n.u = v.uintVal(); return n;
    case VT_R4: case VT_R8: case VT_DATE: n.kind = Num::D; n.d = v.dblVal(); return n;
    case VT_CY: n.kind = Num::C; n.i = v.cyVal().scaled; return n;
    case VT_BSTR: return NumOfString(v.strVal());
    case VT_DISPATCH: case VT_UNKNOWN: return ToNum(ValueOf(v));
    default: ThrowVbError(vb::TypeMismatch);
    }
}

// Sign-extends the low `bits` of u.
int64_t SignExtend(uint64_t u, int bits) {
    if (bits >= 64) return static_cast<int64_t>(u);
    uint64_t sign = uint64_t{1} << (bits - 1);
    uint64_t mask = (uint64_t{1} << bits) - 1;
    u &= mask;
    return static_cast<int64_t>((u ^ sign) - sign);
}

// The value as a signed integer of `bits` bits, rounded half to even; 6 when it does not fit.
int64_t ToSigned(const Num& n, int bits) {
    const int64_t max = bits >= 64 ? std::numeric_limits<int64_t>::max()
                                   : (int64_t{1} << (bits - 1)) - 1;
    const int64_t min = -max - 1;
    int64_t r = 0;
    switch (n.kind) {
    case Num::I:
        r = n.i;
        break;
    case Num::U:
        if (n.isHex && (bits >= 64 || n.u <= ((uint64_t{1} << bits) - 1))) return SignExtend(n.u, bits);
        if (n.u > static_cast<uint64_t>(max)) ThrowVbError(vb::Overflow);
        return static_cast<int64_t>(n.u);
    case Num::D: {
        if (std::isnan(n.d)) ThrowVbError(vb::Overflow);
        double x = RoundHalfEven(n.d);
        // 2^63 is exact as a double; anything at or beyond it does not fit.
        if (!(x >= -9223372036854775808.0 && x < 9223372036854775808.0)) ThrowVbError(vb::Overflow);
        r = static_cast<int64_t>(x);
        break;
    }
    case Num::C:
        r = CurrencyToWhole(n.i);
        break;
    }
    if (r < min || r > max) ThrowVbError(vb::Overflow);
    return r;
}

// The value as an unsigned integer of `bits` bits; True is all ones, as Automation has it.
uint64_t ToUnsigned(const Num& n, int bits) {
    const uint64_t max = bits >= 64 ? std::numeric_limits<uint64_t>::max()
                                    : (uint64_t{1} << bits) - 1;
    switch (n.kind) {
    case Num::I:
        if (n.isBool) return n.i ? max : 0;
        if (n.i < 0 || static_cast<uint64_t>(n.i) > max) ThrowVbError(vb::Overflow);
        return static_cast<uint64_t>(n.i);
    case Num::U:
        if (n.u > max) ThrowVbError(vb::Overflow);
        return n.u;
    case Num::D: {
        if (std::isnan(n.d)) ThrowVbError(vb::Overflow);
        double x = RoundHalfEven(n.d);
        if (!(x > -1.0 && x < 18446744073709551616.0)) ThrowVbError(vb::Overflow);
        uint64_t r = static_cast<uint64_t>(x < 0 ? 0 : x);
        if (r > max) ThrowVbError(vb::Overflow);
        return r;
    }
    case Num::C: {
        int64_t w = CurrencyToWhole(n.i);
        if (w < 0 || static_cast<uint64_t>(w) > max) ThrowVbError(vb::Overflow);
        return static_cast<uint64_t>(w);
    }
    }
    return 0;
}

double ToDouble(const Num& n) {
    switch (n.kind) {
    case Num::I: return static_cast<double>(n.i);
    case Num::U:
        // &H / &O text: up to 32 bits read as a Long (so &HFFFFFFFF is -1), wider as 64 bits.
        if (n.isHex) return static_cast<double>(SignExtend(n.u, n.u <= 0xFFFFFFFFu ? 32 : 64));
        return static_cast<double>(n.u);
    case Num::D: return n.d;
    case Num::C: return static_cast<double>(n.i) / 10000.0;
    }
    return 0;
}

int64_t ToCurrencyScaled(const Num& n) {
    constexpr int64_t limit = std::numeric_limits<int64_t>::max() / 10000;
    switch (n.kind) {
    case Num::I:
        if (n.i > limit || n.i < -limit) ThrowVbError(vb::Overflow);
        return n.i * 10000;
    case Num::U: {
        int64_t w = n.isHex ? SignExtend(n.u, n.u <= 0xFFFFFFFFu ? 32 : 64) : 0;
        if (!n.isHex) {
            if (n.u > static_cast<uint64_t>(limit)) ThrowVbError(vb::Overflow);
            w = static_cast<int64_t>(n.u);
        }
        if (w > limit || w < -limit) ThrowVbError(vb::Overflow);
        return w * 10000;
    }
    case Num::D: return DoubleToCurrency(n.d);
    case Num::C: return n.i;
    }
    return 0;
}

bool NumIsNonZero(const Num& n) {
    switch (n.kind) {
    case Num::I: case Num::C: return n.i != 0;
    case Num::U: return n.u != 0;
    case Num::D: return n.d != 0;
    }
    return false;
}

}  // namespace bv::com::detail
