/*
 * Evaluates VBScript's unary and binary operators on Variants and decides the kind of each result.
 * BinaryOp sends an operator to Arithmetic, Concatenate, Comparison or Logical, which first
 * replace object operands by their values through Value; only Is looks at the objects themselves.
 * Arithmetic ranks both operands, computes in int64, double or scaled Currency, and then
 * FitInteger or FitDouble picks the kind that holds the result. Bitwise operators take a similar
 * path through BitsOf and Apply. The functions keep no state, and operands that do not fit an
 * operator raise runtime errors by exception.
 */
#include "platform/script/vbscript/vb_operators.h"

#include <cmath>
#include <limits>

#include "platform/com/conversions.h"
#include "platform/script/vbscript/vb_errors.h"

namespace bv::script::vbs {

namespace {

using com::Variant;

// Kinds ordered as VB widens them.
enum Rank { kByte, kInteger, kLong, kSingle, kDouble, kCurrency, kDate, kString, kNull };

Variant Value(const Variant& v) {
    if (v.IsObject()) return com::ValueOf(v);
    return v;
}

Rank RankOf(const Variant& v) {
    switch (v.vt()) {
    // Empty and Boolean calculate as Integers, so Empty + 1 is an Integer.
    case com::VT_EMPTY: case com::VT_I2: case com::VT_BOOL: return kInteger;
    case com::VT_UI1: return kByte;
    case com::VT_I1: case com::VT_UI2: case com::VT_I4: return kLong;
    case com::VT_R4: return kSingle;
    // Integers that may not fit a Long are ranked as Doubles, which keeps the int64 arithmetic of
    // the integral ranks within range.
    case com::VT_R8: case com::VT_UI4: case com::VT_I8: case com::VT_UI8: return kDouble;
    case com::VT_CY: return kCurrency;
    case com::VT_DATE: return kDate;
    case com::VT_BSTR: return kString;
    case com::VT_NULL: return kNull;
    // Anything without a rank, such as an array, is a type mismatch; Arithmetic relies on this
    // throw.
    default: ThrowRuntime(com::vb::TypeMismatch);
    }
}

bool IsIntegral(Rank r) { return r <= kLong; }

int64_t IntOf(const Variant& v) {
    switch (v.vt()) {
    case com::VT_EMPTY: return 0;
    default: return v.intVal();
    }
}

double DoubleOf(const Variant& v) {
    switch (v.vt()) {
    case com::VT_EMPTY: return 0;
    case com::VT_R4: case com::VT_R8: case com::VT_DATE: return v.dblVal();
    default: return com::CDbl(v);
    }
}

// An integer result in the narrowest kind at least `rank` wide.
Variant FitInteger(int64_t r, Rank rank) {
    if (rank == kByte && r >= 0 && r <= 255) return Variant(static_cast<uint8_t>(r));
    if (rank <= kInteger && r >= -32768 && r <= 32767) return Variant(static_cast<int16_t>(r));
    if (r >= std::numeric_limits<int32_t>::min() && r <= std::numeric_limits<int32_t>::max())
        return Variant(static_cast<int32_t>(r));
    return Variant(static_cast<double>(r));
}

Variant FitDouble(double d, Rank rank) {
    if (!std::isfinite(d)) ThrowRuntime(com::vb::Overflow);
    // A Single result too large for a float stays a Double instead of overflowing; only a value
    // that is not finite raises Overflow.
    if (rank == kSingle && std::fabs(d) <= std::numeric_limits<float>::max()) return Variant(static_cast<float>(d));
    return Variant(d);
}

Variant Currency(double d) { return Variant(com::CCur(Variant(d))); }

// A Single with a Long gives a Double (a Single cannot hold every Long).
Rank WidenSingle(Rank r, Rank ra, Rank rb) {
    return r == kSingle && (ra == kLong || rb == kLong) ? kDouble : r;
}

Variant AddSub(bool add, const Variant& a, const Variant& b, Rank ra, Rank rb) {
    const Rank r = WidenSingle(std::max(ra, rb), ra, rb);
    if (IsIntegral(r)) {
        const int64_t x = IntOf(a), y = IntOf(b);
        return FitInteger(add ? x + y : x - y, r);
    }
    if (r == kDate) {
        const double d = add ? DoubleOf(a) + DoubleOf(b) : DoubleOf(a) - DoubleOf(b);
        // The distance between two dates is a plain number of days and needs no date range check;
        // every other result of this branch is a Date and must lie in the half-open range below.
        if (!add && ra == kDate && rb == kDate) return Variant(d);
        if (d < -657434.0 || d >= 2958466.0) ThrowRuntime(com::vb::Overflow);
        return Variant(com::Date{d});
    }
    if (r == kCurrency) {
        // A sum with a Currency is a Currency, whatever the other number.
        if (ra == kSingle || ra == kDouble || rb == kSingle || rb == kDouble)
            return Currency(add ? DoubleOf(a) + DoubleOf(b) : DoubleOf(a) - DoubleOf(b));
        // Two operands that convert exactly are added as scaled integers, which avoids rounding
        // through a double; the overflow builtins catch a sum outside int64.
        const int64_t x = com::CCur(a).scaled, y = com::CCur(b).scaled;
        int64_t out;
        if (add ? __builtin_add_overflow(x, y, &out) : __builtin_sub_overflow(x, y, &out)) ThrowRuntime(com::vb::Overflow);
        return Variant(com::Currency{out});
    }
    return FitDouble(add ? DoubleOf(a) + DoubleOf(b) : DoubleOf(a) - DoubleOf(b), r);
}

}  // namespace

Variant Arithmetic(Op op, const Variant& a0, const Variant& b0) {
    const Variant a = Value(a0), b = Value(b0);
    if (a.IsNull() || b.IsNull()) {
        // Called only for the throw: an operand without a rank is a type mismatch even when the
        // other one is Null.
        RankOf(a);
        RankOf(b);
        return Variant::Null();
    }
    Rank ra = RankOf(a), rb = RankOf(b);
    if (op == Op::Add && ra == kString && rb == kString) return Concatenate(a, b);
    // A string plus Empty joins, so "5" + Empty is the string "5", while "5" + 1 goes on below and
    // gives the Double 6.
    if (op == Op::Add && ((ra == kString && b.IsEmpty()) || (rb == kString && a.IsEmpty()))) return Concatenate(a, b);
    // A string operand is read as a number (a Double).
    Variant an = ra == kString ? Variant(com::CDbl(a)) : a;
    Variant bn = rb == kString ? Variant(com::CDbl(b)) : b;
    if (ra == kString) ra = kDouble;
    if (rb == kString) rb = kDouble;
    switch (op) {
    case Op::Add: return AddSub(true, an, bn, ra, rb);
    case Op::Sub: return AddSub(false, an, bn, ra, rb);
    case Op::Mul: {
        const Rank r = WidenSingle(std::max(ra, rb), ra, rb);
        // Both factors lie within 32 bits here, so the product is at most 2^62 in size and cannot
        // overflow int64 before FitInteger widens it.
        if (IsIntegral(r)) return FitInteger(IntOf(an) * IntOf(bn), r);
        // For products a Double is wider than a Currency.
        if (r == kCurrency && ra != kDouble && rb != kDouble) return Currency(DoubleOf(an) * DoubleOf(bn));
        return FitDouble(DoubleOf(an) * DoubleOf(bn), r == kSingle ? kSingle : kDouble);
    }
    case Op::Div: {
        const double x = DoubleOf(an), y = DoubleOf(bn);
        // 0 / 0 is reported as Overflow, any other number over zero as DivisionByZero.
        if (y == 0) ThrowRuntime(x == 0 ? com::vb::Overflow : com::vb::DivisionByZero);
        // A quotient is a Double, or a Single when a Single meets nothing wider than an
        // Integer.
        const bool single = (ra == kSingle || rb == kSingle) && std::max(ra, rb) == kSingle && ra != kLong && rb != kLong;
        return FitDouble(x / y, single ? kSingle : kDouble);
    }
    case Op::IntDiv:
    case Op::Mod: {
        const Rank r = std::max(ra, rb) <= kInteger ? std::max(ra, rb) : kLong;
        const int64_t x = com::CLng(an), y = com::CLng(bn);
        if (y == 0) ThrowRuntime(com::vb::DivisionByZero);
        return FitInteger(op == Op::IntDiv ? x / y : x % y, r);
    }
    case Op::Pow: {
        const double x = DoubleOf(an), y = DoubleOf(bn);
        // A negative base has a real power only for whole exponents: (-8) ^ 2 is 64, while (-8) ^
        // 0.5 is an invalid call, as is zero to a negative power.
        if (x < 0 && y != std::floor(y)) ThrowRuntime(com::vb::InvalidProcedureCall);
        if (x == 0 && y < 0) ThrowRuntime(com::vb::InvalidProcedureCall);
        return FitDouble(std::pow(x, y), kDouble);
    }
    default: break;
    }
    ThrowRuntime(com::vb::TypeMismatch);
}

Variant Concatenate(const Variant& a0, const Variant& b0) {
    const Variant a = Value(a0), b = Value(b0);
    if (a.IsNull() && b.IsNull()) return Variant::Null();
    if (a.IsArray() || b.IsArray()) ThrowRuntime(com::vb::TypeMismatch);
    // A single Null joins as an empty string; the result is Null only when both sides are.
    std::string s = a.IsNull() ? std::string() : com::CStr(a);
    if (!b.IsNull()) s += b.IsString() ? b.strVal() : com::CStr(b);
    return Variant(std::move(s));
}

Variant Comparison(Op op, const Variant& a0, const Variant& b0) {
    // Is compares identity, so it must come before Value, which would replace the objects by their
    // default values. Nothing counts as an object here, and a non-object operand raises
    // ObjectRequired.
    if (op == Op::Is) {
        if (!a0.IsObject() || !b0.IsObject()) ThrowRuntime(com::vb::ObjectRequired);
        return Variant(com::SameObject(a0.objVal().get(), b0.objVal().get()));
    }
    const Variant a = Value(a0), b = Value(b0);
    if (a.IsNull() || b.IsNull()) return Variant::Null();
    if (a.IsArray() || b.IsArray()) ThrowRuntime(com::vb::TypeMismatch);
    const int c = com::CompareValues(a, b);
    switch (op) {
    case Op::Eq: return Variant(c == 0);
    case Op::Ne: return Variant(c != 0);
    case Op::Lt: return Variant(c < 0);
    case Op::Gt: return Variant(c > 0);
    case Op::Le: return Variant(c <= 0);
    case Op::Ge: return Variant(c >= 0);
    default: ThrowRuntime(com::vb::TypeMismatch);
    }
}

namespace {

// An operand of a bitwise operator: its integer and whether it is narrow (Integer or
// less) or a Byte.
struct Bits {
    int64_t v = 0;
    Rank rank = kInteger;
};

Bits BitsOf(const Variant& v) {
    Bits b;
    switch (v.vt()) {
    case com::VT_EMPTY: return b;
    // True is all ones, so that the bitwise operators give the logical answer for Booleans as
    // well.
    case com::VT_BOOL: b.v = v.boolVal() ? -1 : 0; return b;
    case com::VT_UI1: b.v = v.intVal(); b.rank = kByte; return b;
    case com::VT_I2: b.v = v.intVal(); return b;
    case com::VT_BSTR: {
        double d;
        // A string that reads as a number becomes a Long; other text has to convert to a Boolean,
        // and "True" then gives -1 with Integer rank.
        if (!com::ParseNumber(v.strVal(), d)) {
            b.v = com::CBool(v) ? -1 : 0;
            return b;
        }
        b.v = com::CLng(Variant(d));
        b.rank = kLong;
        return b;
    }
    default:
        b.v = com::CLng(v);
        b.rank = kLong;
        return b;
    }
}

int64_t Apply(Op op, int64_t x, int64_t y) {
    switch (op) {
    case Op::And: return x & y;
    case Op::Or: return x | y;
    case Op::Xor: return x ^ y;
    case Op::Eqv: return ~(x ^ y);
    case Op::Imp: return ~x | y;
    default: return 0;
    }
}

}  // namespace

Variant Logical(Op op, const Variant& a0, const Variant& b0) {
    const Variant a = Value(a0), b = Value(b0);
    if (a.IsNull() || b.IsNull()) {
        // Null And False is False, Null Or True is True, False Imp Null is True...
        const Variant& other = a.IsNull() ? b : a;
        if (other.IsNull()) return Variant::Null();
        // The operand that is not Null can settle the result alone: Null And 0 is 0 in the
        // operand's own kind, Null And 5 stays Null.
        const Bits o = BitsOf(other);
        switch (op) {
        case Op::And: if (o.v == 0) return other.vt() == com::VT_BOOL ? Variant(false) : FitInteger(0, o.rank); break;
        case Op::Or: if (o.v == -1 && other.vt() == com::VT_BOOL) return Variant(true); break;
        case Op::Imp:
            if (b.IsNull() && !a.IsNull() && o.v == 0 && a.vt() == com::VT_BOOL) return Variant(true);
            if (a.IsNull() && !b.IsNull() && o.v == -1 && b.vt() == com::VT_BOOL) return Variant(true);
            break;
        default: break;
        }
        return Variant::Null();
    }
    // Two Booleans give a Boolean: True Eqv True is ~(-1 ^ -1) = -1, which is not zero and so
    // True.
    if (a.vt() == com::VT_BOOL && b.vt() == com::VT_BOOL) return Variant(Apply(op, a.boolVal() ? -1 : 0, b.boolVal() ? -1 : 0) != 0);
    if (a.IsArray() || b.IsArray() || a.IsObject() || b.IsObject()) ThrowRuntime(com::vb::TypeMismatch);
    const Bits x = BitsOf(a), y = BitsOf(b);
    const int64_t r = Apply(op, x.v, y.v);
    // The cast keeps the low eight bits: Byte 1 Eqv Byte 1 is -1 in int64 and becomes 255.
    if (x.rank == kByte && y.rank == kByte) return Variant(static_cast<uint8_t>(r));
    if (x.rank <= kInteger && y.rank <= kInteger) return Variant(static_cast<int16_t>(r));
    return Variant(static_cast<int32_t>(r));
}

Variant LogicalNot(const Variant& a0) {
    const Variant a = Value(a0);
    switch (a.vt()) {
    case com::VT_NULL: return a;
    case com::VT_BOOL: return Variant(!a.boolVal());
    // Empty counts as 0, whose complement is -1 as an Integer.
    case com::VT_EMPTY: return Variant(static_cast<int16_t>(-1));
    // The complement stays within the operand's width: Not of Byte 5 is 250, Not of Integer 5 is
    // -6.
    case com::VT_UI1: return Variant(static_cast<uint8_t>(~a.intVal()));
    case com::VT_I2: return Variant(static_cast<int16_t>(~a.intVal()));
    default: {
        if (a.IsArray()) ThrowRuntime(com::vb::TypeMismatch);
        const Bits b = BitsOf(a);
        return Variant(static_cast<int32_t>(~b.v));
    }
    }
}

Variant Negate(const Variant& a0) {
    const Variant a = Value(a0);
    switch (a.vt()) {
    case com::VT_NULL: return a;
    case com::VT_EMPTY: return Variant(static_cast<int16_t>(0));
    // A negated Byte becomes an Integer, and -(-32768) no longer fits one, so FitInteger returns
    // the Long 32768.
    case com::VT_BOOL: case com::VT_I2: case com::VT_UI1: return FitInteger(-a.intVal(), kInteger);
    case com::VT_I4: return FitInteger(-a.intVal(), kLong);
    case com::VT_R4: return Variant(-static_cast<float>(a.dblVal()));
    case com::VT_R8: return Variant(-a.dblVal());
    case com::VT_DATE: return Variant(com::Date{-a.dblVal()});
    case com::VT_CY: return Variant(com::Currency{-a.cyVal().scaled});
    case com::VT_BSTR: return Variant(-com::CDbl(a));
    default:
        if (a.IsArray()) ThrowRuntime(com::vb::TypeMismatch);
        return Variant(-com::CDbl(a));
    }
}

Variant BinaryOp(Op op, const Variant& a, const Variant& b) {
    switch (op) {
    case Op::Add: case Op::Sub: case Op::Mul: case Op::Div: case Op::IntDiv: case Op::Mod: case Op::Pow:
        return Arithmetic(op, a, b);
    case Op::Concat: return Concatenate(a, b);
    case Op::Eq: case Op::Ne: case Op::Lt: case Op::Gt: case Op::Le: case Op::Ge: case Op::Is:
        return Comparison(op, a, b);
    default: return Logical(op, a, b);
    }
}

bool IsTrue(const Variant& v0) {
    // A Boolean, the usual outcome of a condition, is answered without the copy Value makes.
    if (v0.vt() == com::VT_BOOL) return v0.boolVal();
    const Variant v = Value(v0);
    if (v.IsNull()) return false;
    if (v.IsArray()) ThrowRuntime(com::vb::TypeMismatch);
    return com::CBool(v);
}

bool ValuesEqual(const Variant& a, const Variant& b) {
    const Variant r = Comparison(Op::Eq, a, b);
    // With Null on either side Comparison returns Null rather than a Boolean, and that counts as
    // not equal.
    return r.vt() == com::VT_BOOL && r.boolVal();
}

}  // namespace bv::script::vbs
