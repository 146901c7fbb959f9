/*
 * Builds and reads the list of an enumeration's values through helpers inherited from ModelCol,
 * and publishes it by name. Entries are reached by index or by enumeration, and new ones come from
 * Add, as there is no AddItem here.
 */
#include "schema/model/def_enum_value_col.h"

#include "schema/model/def_enum_value.h"

namespace bv::schema {

CDefEnumValueCol::CDefEnumValueCol() = default;
CDefEnumValueCol::~CDefEnumValueCol() = default;

Ptr<IDefEnumValue> CDefEnumValueCol::Add() { return AddNew(); }

Ptr<IDefEnumValue> CDefEnumValueCol::Item(int32_t Index) const { return At(Index); }

const com::DispatchTable<CDefEnumValueCol>& CDefEnumValueCol::Table() {
    using T = CDefEnumValueCol;
    static const com::DispatchTable<T> t = com::DispatchTable<T>("DefEnumValueCol")
        .Method("Add", &T::Add)
        .Method("Remove", &T::Remove)
        .Get("Count", &T::Count)
        .Get("Item", &T::Item)
        .Default("Item")
        .Enum(&T::NewEnum);
    return t;
}

}  // namespace bv::schema
