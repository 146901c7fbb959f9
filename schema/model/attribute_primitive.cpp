/*
 * Supplies the copying and the Dispatch table of the primitive attribute kind. Clone in
 * AttributeImpl copies the common members first and then calls CopyKind for the ones here.
 */
#include "schema/model/attribute_primitive.h"

namespace bv::schema {

// A new property of this kind must be added here by hand, or clones will carry its default.
void CAttributePrimitive::CopyKind(const CAttributePrimitive& src) {
    ReadOnly_ = src.ReadOnly_;
    Length_ = src.Length_;
    // One assignment covers Pattern and the four inclusive and exclusive bounds.
    facets_ = src.facets_;
    MaxLength_ = src.MaxLength_;
    MinLength_ = src.MinLength_;
    DataType_ = src.DataType_;
    Whitespace_ = src.Whitespace_;
}

const com::DispatchTable<CAttributePrimitive>& CAttributePrimitive::Table() {
    using T = CAttributePrimitive;
    static const com::DispatchTable<T> t = CommonTable("AttributePrimitive")
        .BV_VALUE_PROP(T, MaxLength)
        .BV_VALUE_PROP(T, MinLength)
        .BV_STR_PROP(T, Pattern)
        .BV_BOOL_PROP(T, ReadOnly)
        .BV_VALUE_PROP(T, DataType)
        .BV_STR_PROP(T, MinInclusive)
        .BV_STR_PROP(T, MaxInclusive)
        .BV_STR_PROP(T, MinExclusive)
        .BV_STR_PROP(T, MaxExclusive)
        .BV_VALUE_PROP(T, Length)
        .BV_VALUE_PROP(T, Whitespace)
        .BV_STR_PROP(T, FormatOverride);
    return t;
}

}  // namespace bv::schema
