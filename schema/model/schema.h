// CSchema: the model of one schema: its classes, global enumerations and namespaces, the
// target language and the name-mapping file.
#pragma once

#include "platform/com/dispatch_impl.h"
#include "schema/model/interfaces.h"
#include "platform/com/model_node.h"
#include "schema/model/model_property.h"

namespace bv::schema {

class CSchema final : public com::DispatchImpl<CSchema, ISchema>, public com::ModelNode {
public:
    static constexpr std::string_view kClassName = "Schema";

    CSchema();
    // Frees whatever the model's own cycles would otherwise keep alive.
    ~CSchema() override;

    BV_MODEL_PROPERTY(LanguageType, TargetLanguage, LanguageType_None)
    BV_MODEL_PROPERTY(NullableString, NamespacePrefix, BV_EMPTY)
    BV_MODEL_PROPERTY(ColMappingType, CollectionMapping, ColMappingType_Original)

    Ptr<IDefClassCol> Classes() const override;
    Ptr<IDefEnumCol> GlobalEnumerations() const override;
    Ptr<INamespaceCol> Namespaces() const override;
    NullableString AllocationState() const override;
    void LoadMappingXML(const NullableString& Filename) override;
    void SaveMappingXML(const NullableString& Filename) override;

    void TraceRefs(const std::function<void(const com::Object*)>& visit) const override;
    void DropRefs(std::vector<Ptr<com::Object>>& sink) override;

    static const com::DispatchTable<CSchema>& Table();

private:
    Ptr<CDefClassCol> classes_;
    Ptr<CDefEnumCol> globalEnumerations_;
    Ptr<CNamespaceCol> namespaces_;
};

}  // namespace bv::schema
