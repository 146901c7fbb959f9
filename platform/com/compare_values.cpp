// VB comparison of two values.
#include "platform/com/conversions.h"

#include "platform/com/com_error.h"
#include "platform/com/number_value.h"
#include "platform/text/case_fold.h"

namespace bv::com {

using namespace detail;

namespace {

enum class Cls { Empty, Number, String };

int Sign3(long double x, long double y) { return x < y ? -1 : (x > y ? 1 : 0); }

// Currency is held as an integer scaled by 10000, so 15000 becomes 1.5 and can be compared with
// the other kinds.
long double AsLongDouble(const Num& n) {
    switch (n.kind) {
    case Num::I: return static_cast<long double>(n.i);
    case Num::U: return static_cast<long double>(n.u);
    case Num::D: return static_cast<long double>(n.d);
    case Num::C: return static_cast<long double>(n.i) / 10000.0L;
    }
    return 0;
}

// Sorts a value into the group that decides the comparison rule. Booleans and dates count as
// numbers; Null has no place in the order and throws, as do arrays and other types.
Cls Classify(const Variant& v) {
    switch (v.vt()) {
    case VT_EMPTY: return Cls::Empty;
    case VT_BSTR: return Cls::String;
    case VT_NULL: ThrowVbError(vb::InvalidUseOfNull);
    case VT_BOOL: case VT_I1: case VT_I2: case VT_I4: case VT_I8:
    case VT_UI1: case VT_UI2: case VT_UI4: case VT_UI8:
    case VT_R4: case VT_R8: case VT_CY: case VT_DATE:
        return Cls::Number;
    default: ThrowVbError(vb::TypeMismatch);
    }
}

int CompareStrings(std::string_view a, std::string_view b, bool textCompare) {
    if (textCompare) return text::CompareNoCase(a, b);
    // string_view::compare promises only a sign, so the result is brought to -1, 0 or 1.
    int c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

}  // namespace

int CompareValues(const Variant& a0, const Variant& b0, bool textCompare) {
    // Objects through their default values; other values compared where they are.
    Variant heldA, heldB;
    // The held variables are declared outside the expression so that `a` and `b` stay valid to the
    // end of the function.
    const Variant& a = a0.IsObject() ? (heldA = ValueOf(a0)) : a0;
    const Variant& b = b0.IsObject() ? (heldB = ValueOf(b0)) : b0;
    Cls ca = Classify(a), cb = Classify(b);
    if (ca == Cls::Empty && cb == Cls::Empty) return 0;
    // The text is never parsed here: the number 10 against "9" gives -1 because of the types
    // alone. Empty beside a string counts as "", so Empty against "a" gives -1.
    if (ca == Cls::String || cb == Cls::String) {
        if (ca == Cls::Number) return -1;  // a number is less than a string
        if (cb == Cls::Number) return 1;
        return CompareStrings(ca == Cls::String ? std::string_view(a.strVal()) : std::string_view(),
                              cb == Cls::String ? std::string_view(b.strVal()) : std::string_view(),
                              textCompare);
    }
    Num x = ToNum(a), y = ToNum(b);
    // Two currencies or two signed integers are compared as integers, which is exact; large values
    // could be rounded in long double on platforms where it is no wider than double.
    if (x.kind == Num::C && y.kind == Num::C) return x.i < y.i ? -1 : (x.i > y.i ? 1 : 0);
    if (x.kind == Num::I && y.kind == Num::I) return x.i < y.i ? -1 : (x.i > y.i ? 1 : 0);
    return Sign3(AsLongDouble(x), AsLongDouble(y));
}

}  // namespace bv::com
