// The number functions: Int, Fix, Round, Abs, Sgn, the Double functions (Sqr, Exp, Log,
// Sin, Cos, Tan, Atn) and Rnd / Randomize. Int, Fix, Round and Abs keep the kind of
// their argument (text is read as a Double); Null gives Null.
#include <bit>
#include <chrono>
#include <cmath>
#include <string>

#include "platform/com/number_format.h"
#include "platform/script/vbscript/vb_library.h"

namespace bv::script::vbs::lib {

namespace {

// The argument as a number kind: text is read as a Double, Empty is Integer 0, Boolean
// becomes an Integer; dates stay dates.
Variant Number(const Variant& arg) {
    Variant v = Val(arg);
    switch (v.vt()) {
    case com::VT_EMPTY: return Variant(int16_t{0});
    case com::VT_BOOL: return Variant(static_cast<int16_t>(v.boolVal() ? -1 : 0));
    case com::VT_BSTR: return Variant(com::CDbl(v));
    case com::VT_NULL:
    case com::VT_I2:
    case com::VT_I4:
    case com::VT_UI1:
    case com::VT_R4:
    case com::VT_R8:
    case com::VT_CY:
    case com::VT_DATE: return v;
    default:
        if (v.IsNumeric()) return Variant(com::CDbl(v));
        com::ThrowVbError(com::vb::TypeMismatch);
    }
}

// Applies a rounding of doubles to a number of any kind; whole kinds are their own result.
template <class F>
Variant Whole(const Variant& arg, F round) {
    Variant v = Number(arg);
    switch (v.vt()) {
    case com::VT_R4: return Variant(static_cast<float>(round(v.dblVal())));
    case com::VT_R8: return Variant(round(v.dblVal()));
    case com::VT_DATE: return Variant(com::Date{round(v.dblVal())});
    case com::VT_CY: {
        const int64_t s = v.cyVal().scaled;
        const double whole = round(static_cast<double>(s / 10000) + static_cast<double>(s % 10000) / 10000.0);
        return Variant(com::Currency{static_cast<int64_t>(whole) * 10000});
    }
    default: return v;
    }
}

Variant FnInt(Runtime&, Args a) { return Whole(a[0], [](double d) { return std::floor(d); }); }
Variant FnFix(Runtime&, Args a) { return Whole(a[0], [](double d) { return std::trunc(d); }); }

// Rounds half to even at `places` decimals, on the shortest decimal form of the double
// (so Round(2.675, 2) rounds the 2.675 that is written, not its binary neighbour).
double RoundDecimal(double d, int places) {
    if (d == 0 || !std::isfinite(d)) return d;
    const com::detail::Decimal dec = com::detail::ToDecimal(d);
    // Digits kept: those before the point (exp + 1) and `places` after it (counted wide:
    // places may be as large as a Long goes).
    const int64_t wideKeep = int64_t{dec.exp} + 1 + places;
    if (wideKeep >= static_cast<int64_t>(dec.digits.size())) return d;
    const int keep = static_cast<int>(wideKeep);
    if (keep < 0) return 0.0 * (dec.neg ? -1 : 1);
    std::string digits = dec.digits.substr(0, static_cast<size_t>(keep));
    const char next = dec.digits[static_cast<size_t>(keep)];
    const bool rest = dec.digits.find_first_not_of('0', static_cast<size_t>(keep) + 1) != std::string::npos;
    const bool lastOdd = keep > 0 && ((digits.back() - '0') % 2 == 1);
    bool up = next > '5' || (next == '5' && (rest || lastOdd));
    int exp = dec.exp;
    if (up) {
        int i = keep - 1;
        while (i >= 0 && digits[static_cast<size_t>(i)] == '9') digits[static_cast<size_t>(i--)] = '0';
        if (i >= 0) {
            ++digits[static_cast<size_t>(i)];
        } else {
            digits.insert(digits.begin(), '1');
            ++exp;
        }
    }
    if (digits.empty()) return 0.0;
    const std::string text = std::string(dec.neg ? "-" : "") + digits[0] + "." + digits.substr(1) + "e" + std::to_string(exp);
    return std::stod(text);
}

Variant FnRound(Runtime&, Args a) {
    const int32_t places = IntArg(a, 1, 0);
    if (places < 0) BadArgument();
    Variant v = Number(a[0]);
    switch (v.vt()) {
    case com::VT_R4: return Variant(static_cast<float>(RoundDecimal(v.dblVal(), places)));
    case com::VT_R8: return Variant(RoundDecimal(v.dblVal(), places));
    case com::VT_DATE: return Variant(com::Date{RoundDecimal(v.dblVal(), places)});
    case com::VT_CY: return Variant(com::CCur(Variant(RoundDecimal(com::CDbl(v), std::min(places, 4)))));
    default: return v;
    }
}

Variant FnAbs(Runtime&, Args a) {
    Variant v = Number(a[0]);
    switch (v.vt()) {
    case com::VT_I2: return v.intVal() == -32768 ? Variant(int32_t{32768}) : Variant(static_cast<int16_t>(std::abs(v.intVal())));
    case com::VT_I4:
        if (v.intVal() == INT32_MIN) return Variant(2147483648.0);
        return Variant(static_cast<int32_t>(std::abs(v.intVal())));
    case com::VT_R4: return Variant(std::fabs(static_cast<float>(v.dblVal())));
    case com::VT_R8: return Variant(std::fabs(v.dblVal()));
    case com::VT_DATE: return Variant(com::Date{std::fabs(v.dblVal())});
    case com::VT_CY: {
        const int64_t s = v.cyVal().scaled;
        return Variant(com::Currency{s < 0 ? -s : s});
    }
    default: return v;
    }
}

Variant FnSgn(Runtime&, Args a) {
    Variant v = Number(a[0]);
    if (v.IsNull()) return v;
    const double d = com::CDbl(v);
    return Variant(static_cast<int16_t>(d > 0 ? 1 : d < 0 ? -1 : 0));
}

// The Double functions: Null gives Null; a result that is no finite number raises 6,
// an argument outside the domain 5.
template <double (*F)(double)>
Variant Real(Args a) {
    const Variant v = Val(a[0]);
    if (v.IsNull()) return v;
    const double r = F(com::CDbl(v));
    if (!std::isfinite(r)) com::ThrowVbError(com::vb::Overflow);
    return Variant(r);
}
double Sqr(double d) {
    if (d < 0) BadArgument();
    return std::sqrt(d);
}
double Log(double d) {
    if (d <= 0) BadArgument();
    return std::log(d);
}
double Exp(double d) { return std::exp(d); }
double Sin(double d) { return std::sin(d); }
double Cos(double d) { return std::cos(d); }
double Tan(double d) { return std::tan(d); }
double Atn(double d) { return std::atan(d); }
Variant FnSqr(Runtime&, Args a) { return Real<Sqr>(a); }
Variant FnLog(Runtime&, Args a) { return Real<Log>(a); }
Variant FnExp(Runtime&, Args a) { return Real<Exp>(a); }
Variant FnSin(Runtime&, Args a) { return Real<Sin>(a); }
Variant FnCos(Runtime&, Args a) { return Real<Cos>(a); }
Variant FnTan(Runtime&, Args a) { return Real<Tan>(a); }
Variant FnAtn(Runtime&, Args a) { return Real<Atn>(a); }

// Rnd: VB's 24-bit linear congruential generator. Rnd(n < 0) starts again from a seed
// made of n's bits (the same sequence for the same n), Rnd(0) repeats the last number.
Variant FnRnd(Runtime& rt, Args a) {
    uint32_t& seed = rt.rndSeed;
    if (Given(a, 0)) {
        const Variant v = Val(a[0]);
        if (v.IsNull()) com::ThrowVbError(com::vb::InvalidUseOfNull);
        const float n = com::CSng(v);
        if (n == 0) return Variant(static_cast<float>(seed) / 16777216.0f);
        if (n < 0) {
            const uint32_t bits = std::bit_cast<uint32_t>(n);
            seed = (bits + (bits >> 24)) & 0xFFFFFF;
        }
    }
    seed = (seed * 0x43FD43FDu + 0xC39EC3u) & 0xFFFFFF;
    return Variant(static_cast<float>(seed) / 16777216.0f);
}

// Randomize [n]: mixes n (the seconds since midnight when left out) into the seed.
Variant FnRandomize(Runtime& rt, Args a) {
    double n;
    if (Given(a, 0)) {
        n = com::CDbl(Val(a[0]));
    } else {
        using namespace std::chrono;
        const auto now = system_clock::now().time_since_epoch();
        n = static_cast<double>(duration_cast<microseconds>(now).count() % 86400000000LL) / 1e6;
    }
    const uint64_t bits = std::bit_cast<uint64_t>(n);
    const uint32_t high = static_cast<uint32_t>(bits >> 32);
    const uint32_t mix = ((high & 0xFFFF) ^ (high >> 16)) << 8;
    rt.rndSeed = (rt.rndSeed & 0xFF) | (mix & 0xFFFF00);
    return Variant();
}

constexpr Builtin kMath[] = {
    {"Int", FnInt, 1, 1},
    {"Fix", FnFix, 1, 1},
    {"Round", FnRound, 1, 2},
    {"Abs", FnAbs, 1, 1},
    {"Sgn", FnSgn, 1, 1},
    {"Sqr", FnSqr, 1, 1},
    {"Exp", FnExp, 1, 1},
    {"Log", FnLog, 1, 1},
    {"Sin", FnSin, 1, 1},
    {"Cos", FnCos, 1, 1},
    {"Tan", FnTan, 1, 1},
    {"Atn", FnAtn, 1, 1},
    {"Rnd", FnRnd, 0, 1},
    {"Randomize", FnRandomize, 0, 1},
};

}  // namespace

std::span<const Builtin> MathBuiltins() { return kMath; }

}  // namespace bv::script::vbs::lib
