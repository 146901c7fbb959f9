#include "schema/model/namespace.h"

#include "schema/model/model_dispatch.h"

namespace bv::schema {

const com::DispatchTable<CNamespace>& CNamespace::Table() {
    static const com::DispatchTable<CNamespace> t = com::DispatchTable<CNamespace>("Namespace")
        .BV_STR_PROP(CNamespace, SchemaNamespace)
        .BV_STR_PROP(CNamespace, SchemaAlias)
        .BV_STR_PROP(CNamespace, ClassNamespace);
    return t;
}

}  // namespace bv::schema
