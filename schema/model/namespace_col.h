// CNamespaceCol: the namespaces of a schema, with a Default that need not be one of them.
#pragma once

#include "platform/com/variant.h"
#include "schema/model/interfaces.h"
#include "schema/model/model_col.h"
#include "schema/model/namespace.h"

namespace bv::schema {

class CNamespaceCol final : public ModelCol<CNamespaceCol, CNamespace> {
public:
    static constexpr std::string_view kClassName = "NamespaceCol";
    static constexpr bool kNamedIndex = false;

    CNamespaceCol();
    ~CNamespaceCol() override;

    Ptr<INamespace> Add();
    void AddItem(const Ptr<INamespace>& pNewItem);
    Ptr<INamespace> Default() const { return default_; }
    void SetDefault(const Ptr<INamespace>& v);
    // A string finds the first namespace with that SchemaNamespace; anything else is taken
    // as a number, with the index rules of every collection.
    Ptr<INamespace> Item(const com::Variant& Index) const;
    Ptr<INamespace> Item(int32_t Index) const;
    // Matches SchemaNamespace; a null argument also matches an empty SchemaNamespace.
    VARIANT_BOOL Exists(const NullableString& Name) const;

    void TraceRefs(const std::function<void(const com::Object*)>& visit) const override;
    void DropRefs(std::vector<Ptr<com::Object>>& sink) override;

    static const com::DispatchTable<CNamespaceCol>& Table();

private:
    Ptr<CNamespace> default_;
};

}  // namespace bv::schema
