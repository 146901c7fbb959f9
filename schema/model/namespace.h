// CNamespace: a namespace of the schema and the namespace or package of the generated code.
#pragma once

#include "platform/com/dispatch_impl.h"
#include "schema/model/interfaces.h"
#include "platform/com/model_node.h"
#include "schema/model/model_property.h"

namespace bv::schema {

class CNamespace final : public com::DispatchImpl<CNamespace, INamespace>, public com::ModelNode {
public:
    static constexpr std::string_view kClassName = "Namespace";

    CNamespace() : com::ModelNode(this) {}

    BV_MODEL_PROPERTY(NullableString, SchemaNamespace, BV_EMPTY)
    BV_MODEL_PROPERTY(NullableString, SchemaAlias, BV_EMPTY)
    BV_MODEL_PROPERTY(NullableString, ClassNamespace, BV_EMPTY)

    // The stored URI, read by the collections and the mapping file without a copy.
    const NullableString& StoredSchemaNamespace() const noexcept { return SchemaNamespace_; }

    void TraceRefs(const std::function<void(const com::Object*)>&) const override {}
    void DropRefs(std::vector<Ptr<com::Object>>&) override {}

    static const com::DispatchTable<CNamespace>& Table();
};

// The SchemaNamespace of an item's namespace, or an empty string when it has none.
inline NullableString NamespaceUri(const Ptr<CNamespace>& ns) {
    return ns ? ns->StoredSchemaNamespace() : NullableString(std::string());
}

}  // namespace bv::schema
