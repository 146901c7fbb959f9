/*
 * Implements the ordered member list of a class on top of ModelCol, which supplies storage and
 * indexing. Add and AddBefore share one insertion path, and Exists searches by name.
 */
#include "schema/model/attribute_col.h"

#include <algorithm>

#include "schema/model/model_dispatch.h"

namespace bv::schema {

CAttributeCol::CAttributeCol() = default;
CAttributeCol::~CAttributeCol() = default;

Ptr<IAttribute> CAttributeCol::Item(int32_t Index) const { return At(Index); }

// Asks each entry for its current Name in a linear scan, so a rename is seen at once without an
// index to refresh.
VARIANT_BOOL CAttributeCol::Exists(const NullableString& Name) const {
    for (const auto& a : items_)
        if (a->Name() == Name) return VARIANT_TRUE;
    return VARIANT_FALSE;
}

void CAttributeCol::AddBefore(const Ptr<IAttribute>& pItem, const Ptr<IAttribute>& pBefore) {
    // Add comes through here too, so this one test keeps null entries out by either route.
    if (!pItem) ThrowModelError(kClassName, com::E_POINTER);
    if (!pBefore) {
        Append(pItem);
        return;
    }
    // The very pointer: another reference to the same attribute through a different
    // interface does not count.
    auto it = std::find_if(items_.begin(), items_.end(),
                           [&](const Ptr<IAttribute>& p) { return p.get() == pBefore.get(); });
    if (it == items_.end()) ThrowModelError(kClassName, com::E_FAIL, "Failed to find the Before item in the list");
    // The distance from the start is the insertion index: with a, b, c stored and b as pBefore it
    // is 1, giving a, new, b, c.
    InsertAt(static_cast<std::size_t>(it - items_.begin()), pItem);
}

const com::DispatchTable<CAttributeCol>& CAttributeCol::Table() {
    using T = CAttributeCol;
    static const com::DispatchTable<T> t = com::DispatchTable<T>("AttributeCol")
        .Method("Add", &T::Add)
        .Method("Remove", &T::Remove)
        .Get("Count", &T::Count)
        .Get("Item", &T::Item)
        .MethodRaw("Exists", dispatch::StrMethod<T>(&T::Exists))
        .Method("AddBefore", &T::AddBefore)
        .Default("Item")
        .Enum(&T::NewEnum);
    return t;
}

}  // namespace bv::schema
