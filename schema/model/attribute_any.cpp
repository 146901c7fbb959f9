/*
 * Builds the wildcard attribute's Dispatch table once, adding NamespaceRestriction to the entries
 * every kind shares.
 */
#include "schema/model/attribute_any.h"

namespace bv::schema {

const com::DispatchTable<CAttributeAny>& CAttributeAny::Table() {
    static const com::DispatchTable<CAttributeAny> t = CommonTable("AttributeAny")
        .BV_STR_PROP(CAttributeAny, NamespaceRestriction);
    return t;
}

}  // namespace bv::schema
