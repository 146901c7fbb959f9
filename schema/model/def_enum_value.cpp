/*
 * Publishes the three strings of an enumeration value to callers that go by name, with Value as
 * the default member.
 */
#include "schema/model/def_enum_value.h"

#include "schema/model/model_dispatch.h"

namespace bv::schema {

const com::DispatchTable<CDefEnumValue>& CDefEnumValue::Table() {
    // Created once, on the first call, and then shared by all values.
    static const com::DispatchTable<CDefEnumValue> t = com::DispatchTable<CDefEnumValue>("DefEnumValue")
        .BV_STR_PROP(CDefEnumValue, Value)
        .BV_STR_PROP(CDefEnumValue, MappedValue)
        .BV_STR_PROP(CDefEnumValue, MappedFullValue)
        .Default("Value");
    return t;
}

}  // namespace bv::schema
