/*
 * Serves the enumeration texts to callers by position or through an enumerator, both reading the
 * same vector.
 */
#include "parser/xdr/xdr_enumeration_value_col.h"

#include "platform/com/conversions.h"

namespace bv::xdr {

const com::DispatchTable<XdrEnumerationValueCol>& XdrEnumerationValueCol::Table() {
    static const com::DispatchTable<XdrEnumerationValueCol> t =
        com::DispatchTable<XdrEnumerationValueCol>(kClassName)
            .Get("Item", &XdrEnumerationValueCol::Item)
            .Get("Count", &XdrEnumerationValueCol::Count)
            .Enum(&XdrEnumerationValueCol::NewEnum, "NewEnum")
            .Default("Item");
    return t;
}

std::string XdrEnumerationValueCol::Item(const Variant& vntIndexKey) const {
    // Refuses a text index before any position is worked out, since there are no names to search.
    if (!IsPositionIndex(vntIndexKey)) com::ThrowVbError(com::vb::InvalidProcedureCall, kClassName);
    return values_[PositionOf(vntIndexKey, values_.size(), kClassName)];
}

Ptr<com::Enumerator> XdrEnumerationValueCol::NewEnum() {
    // The callbacks capture a bare this, so the enumerator is also given a counted reference that
    // keeps the collection alive. They read values_ when called, not a copy taken here.
    return Ptr<com::Enumerator>(new com::IndexEnumerator(
        Ptr<com::Object>(this), [this] { return values_.size(); }, [this](std::size_t i) { return Variant(values_[i]); }));
}

}  // namespace bv::xdr
