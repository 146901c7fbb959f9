// VB's TypeName().
#include "platform/com/conversions.h"

#include "platform/com/dispatch.h"

namespace bv::com {

// Maps a Variant's kind to the name VB shows for it; only objects need a look at the value, since
// a null one is "Nothing" and others may name themselves.
std::string TypeName(const Variant& v) {
    switch (v.vt()) {
    case VT_EMPTY: return "Empty";
    case VT_NULL: return "Null";
    case VT_BOOL: return "Boolean";
    case VT_I1: return "SByte";
    case VT_I2: return "Integer";
    case VT_I4: return "Long";
    case VT_I8: return "LongLong";
    case VT_UI1: return "Byte";
    case VT_UI2: return "UInteger";
    case VT_UI4: return "ULong";
    case VT_UI8: return "ULongLong";
    case VT_R4: return "Single";
    case VT_R8: return "Double";
    case VT_CY: return "Currency";
    case VT_DATE: return "Date";
    case VT_BSTR: return "String";
    case VT_ERROR: return "Error";
    case VT_ARRAY | VT_VARIANT: return "Variant()";
    case VT_ARRAY | VT_UI1: return "Byte()";
    case VT_DISPATCH: case VT_UNKNOWN: {
        const Object* o = v.objVal().get();
        if (!o) return "Nothing";
        // An object that supports Dispatch gives its own name, as a collection gives "Collection";
        // anything else is plain "Object".
        if (auto* d = dynamic_cast<const Dispatch*>(o)) return d->TypeName();
        return "Object";
    }
    default: return "Unknown";
    }
}

}  // namespace bv::com
