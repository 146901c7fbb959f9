// The Automation / VB conversions: the C* functions, ChangeType and ValueOf, over the
// number, currency, date and text helpers beside this file.
#include "platform/com/conversions.h"

#include <cmath>

#include "platform/com/com_error.h"
#include "platform/com/currency.h"
#include "platform/com/date_text.h"
#include "platform/com/dispatch.h"
#include "platform/com/number_format.h"
#include "platform/com/number_text.h"
#include "platform/com/number_value.h"
#include "platform/text/case_fold.h"

namespace bv::com {

using namespace detail;

namespace {

// Leaves `out` unset when it returns false, so callers must test the result first.
bool BoolFromText(std::string_view s, bool& out) {
    std::string_view t = Trim(s);
    if (text::EqualsNoCase(t, "True")) { out = true; return true; }
    if (text::EqualsNoCase(t, "False")) { out = false; return true; }
    return false;
}

}  // namespace

// Text is tried as True or False before it is read as a number. An object is replaced by its
// default value, which is never an object, so the recursion goes one level deep.
bool CBool(const Variant& v) {
    switch (v.vt()) {
    case VT_BSTR: {
        bool b;
        if (BoolFromText(v.strVal(), b)) return b;
        return NumIsNonZero(NumOfString(v.strVal()));
    }
    case VT_DISPATCH: case VT_UNKNOWN: return CBool(ValueOf(v));
    default: return NumIsNonZero(ToNum(v));
    }
}

// In each of these conversions the bit width passed to the helper matches the type of the cast;
// the two must be changed together.
uint8_t CByte(const Variant& v) { return static_cast<uint8_t>(ToUnsigned(ToNum(v), 8)); }
int16_t CInt(const Variant& v) { return static_cast<int16_t>(ToSigned(ToNum(v), 16)); }
int32_t CLng(const Variant& v) { return static_cast<int32_t>(ToSigned(ToNum(v), 32)); }
int64_t CLngLng(const Variant& v) { return ToSigned(ToNum(v), 64); }

float CSng(const Variant& v) {
    double d = ToDouble(ToNum(v));
    float f = static_cast<float>(d);
    // 1e39 is finite as a double but infinite as a float, so it raises Overflow. An input that is
    // already infinite passes through.
    if (std::isinf(f) && !std::isinf(d)) ThrowVbError(vb::Overflow);
    return f;
}

double CDbl(const Variant& v) { return ToDouble(ToNum(v)); }

Currency CCur(const Variant& v) {
    int64_t scaled = 0;
    // Text is first parsed straight into the scaled integer, without going through a double; text
    // refused there takes the general number path.
    if (v.vt() == VT_BSTR && ParseCurrencyText(v.strVal(), scaled)) return Currency{scaled};
    return Currency{ToCurrencyScaled(ToNum(v))};
}

Date CDate(const Variant& v) {
    switch (v.vt()) {
    case VT_DATE: return Date{v.dblVal()};
    case VT_BSTR: {
        double d;
        // Text that does not parse as a date is a type mismatch; there is no second attempt
        // through the number path here.
        if (ParseDateText(v.strVal(), d)) return Date{d};
        ThrowVbError(vb::TypeMismatch);
    }
    case VT_DISPATCH: case VT_UNKNOWN: return CDate(ValueOf(v));
    default: return Date{CheckedDate(ToDouble(ToNum(v)))};
    }
}

std::string CStr(const Variant& v) {
    switch (v.vt()) {
    case VT_EMPTY: return {};
    case VT_NULL: ThrowVbError(vb::InvalidUseOfNull);
    case VT_BOOL: return v.boolVal() ? "True" : "False";
    case VT_I1: case VT_I2: case VT_I4: case VT_I8:
    case VT_UI1: case VT_UI2: case VT_UI4:
        return std::to_string(v.intVal());
    // Read as unsigned, since values above 9223372036854775807 do not fit a signed 64-bit integer.
    case VT_UI8: return std::to_string(v.uintVal());
    case VT_R4: return FormatReal(v.dblVal(), 7);
    case VT_R8: return FormatReal(v.dblVal(), 15);
    case VT_CY: return FormatCurrency(v.cyVal().scaled);
    case VT_DATE: return FormatDate(v.dblVal());
    case VT_BSTR: return v.strVal();
    case VT_ERROR: return "Error " + std::to_string(v.scode());
    case VT_DISPATCH: case VT_UNKNOWN: return CStr(ValueOf(v));
    default: ThrowVbError(vb::TypeMismatch);
    }
}

// The order of the first tests matters: a value already of the wanted type is returned even when
// it is Null, and any other conversion from Null throws. The switch can therefore assume that v is
// neither Null nor already of type vt.
Variant ChangeType(const Variant& v, uint16_t vt) {
    if (v.vt() == vt || vt == VT_VARIANT) return v;
    if (v.IsNull()) {
        if (vt == VT_EMPTY) ThrowVbError(vb::TypeMismatch);
        ThrowVbError(vb::InvalidUseOfNull);
    }
    switch (vt) {
    case VT_EMPTY:
        if (v.IsEmpty()) return v;
        ThrowVbError(vb::TypeMismatch);
    case VT_NULL:
        if (v.IsEmpty()) return Variant::Null();
        ThrowVbError(vb::TypeMismatch);
    case VT_BOOL: return Variant(CBool(v));
    case VT_I1: return Variant(static_cast<int8_t>(ToSigned(ToNum(v), 8)));
    case VT_I2: return Variant(CInt(v));
    case VT_I4: return Variant(CLng(v));
    case VT_I8: return Variant(CLngLng(v));
    case VT_UI1: return Variant(CByte(v));
    case VT_UI2: return Variant(static_cast<uint16_t>(ToUnsigned(ToNum(v), 16)));
    case VT_UI4: return Variant(static_cast<uint32_t>(ToUnsigned(ToNum(v), 32)));
    case VT_UI8: return Variant(static_cast<uint64_t>(ToUnsigned(ToNum(v), 64)));
    case VT_R4: return Variant(CSng(v));
    case VT_R8: return Variant(CDbl(v));
    case VT_CY: return Variant(CCur(v));
    case VT_DATE: return Variant(CDate(v));
    case VT_BSTR: return Variant(CStr(v));
    // Either object kind is accepted for the other and v is returned unchanged; nothing else can
    // be turned into an object.
    case VT_DISPATCH: case VT_UNKNOWN:
        if (v.IsObject()) return v;
        ThrowVbError(vb::ObjectRequired);
    case VT_ARRAY | VT_VARIANT:
    case VT_ARRAY | VT_UI1:
        // Between the two array kinds, element by element, keeping the bounds.
        if (v.IsArray()) {
            const std::vector<ArrayBound> bounds = v.ArrayBounds();
            // Clearing the VT_ARRAY flag leaves the element type, so VT_ARRAY | VT_UI1 makes an
            // array of VT_UI1.
            Variant out = Variant::MakeArray(bounds, vt & ~VT_ARRAY);
            // An array of the wanted kind was returned at the top, so the source here is of the
            // other kind. An element that CByte cannot convert throws, and the partly filled array
            // is dropped with it.
            if (vt == (VT_ARRAY | VT_UI1)) {
                ByteArray& bytes = out.bytesRef();
                for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = CByte(v.arrayVal()[i]);
            } else {
                VariantArray& items = out.arrayRef();
                for (std::size_t i = 0; i < items.size(); ++i) items[i] = Variant(v.bytesVal()[i]);
            }
            return out;
        }
        ThrowVbError(vb::TypeMismatch);
    default:
        ThrowVbError(vb::TypeMismatch);
    }
}

// Reads default properties until the value is no longer an object, since a default property may
// hold another object. A value that is not an object comes back as a copy.
Variant ValueOf(const Variant& v) {
    Variant cur = v;
    for (int depth = 0; cur.IsObject(); ++depth) {
        Object* o = cur.objVal().get();
        if (!o) ThrowVbError(vb::ObjectVariableNotSet);
        // Only an object with Dispatch can be asked for its default property; any other is a type
        // mismatch.
        auto* d = dynamic_cast<Dispatch*>(o);
        if (!d) ThrowVbError(vb::TypeMismatch);
        // Stops objects whose default property leads back to themselves. Depths 0 to 15 allow 16
        // reads; if the result is still an object after those, the conversion fails.
        if (depth >= 16) ThrowVbError(vb::TypeMismatch);
        Ptr<Object> hold = cur.objVal();  // keeps the object alive through the call
        cur = d->Invoke("", DISPATCH_PROPERTYGET, {});
    }
    return cur;
}

// Reports text that is not a number by returning false, and leaves `out` as it was in that case.
bool ParseNumber(std::string_view text, double& out) {
    ParsedNumber p;
    if (ParseText(text, p) != Parse::Ok) return false;
    out = ToDouble(NumOfParsed(p));
    return true;
}

}  // namespace bv::com
