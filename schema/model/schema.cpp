#include "schema/model/schema.h"

#include "schema/model/def_class_col.h"
#include "schema/model/def_enum_col.h"
#include "schema/model/mapping_file.h"
#include "schema/model/model_dispatch.h"
#include "schema/model/namespace_col.h"

namespace bv::schema {

CSchema::CSchema()
    : com::ModelNode(this),
      classes_(new CDefClassCol()),
      globalEnumerations_(new CDefEnumCol()),
      namespaces_(new CNamespaceCol()) {}

CSchema::~CSchema() {
    // Let go of the model first; what then stays up only through its own cycles goes now.
    classes_.reset();
    globalEnumerations_.reset();
    namespaces_.reset();
    com::CollectModelCycles();
}

Ptr<IDefClassCol> CSchema::Classes() const { return classes_; }
Ptr<IDefEnumCol> CSchema::GlobalEnumerations() const { return globalEnumerations_; }
Ptr<INamespaceCol> CSchema::Namespaces() const { return namespaces_; }

NullableString CSchema::AllocationState() const {
    return NullableString("This functionality only exists in the debug build");
}

void CSchema::LoadMappingXML(const NullableString& Filename) { LoadMappingFile(*this, Filename.str()); }

void CSchema::SaveMappingXML(const NullableString& Filename) { SaveMappingFile(*this, Filename.str()); }

void CSchema::TraceRefs(const std::function<void(const com::Object*)>& visit) const {
    if (classes_) visit(classes_.get());
    if (globalEnumerations_) visit(globalEnumerations_.get());
    if (namespaces_) visit(namespaces_.get());
}

void CSchema::DropRefs(std::vector<Ptr<com::Object>>& sink) {
    sink.emplace_back(std::move(classes_));
    sink.emplace_back(std::move(globalEnumerations_));
    sink.emplace_back(std::move(namespaces_));
}

const com::DispatchTable<CSchema>& CSchema::Table() {
    using T = CSchema;
    static const com::DispatchTable<T> t = com::DispatchTable<T>("Schema")
        .Get("Classes", &T::Classes)
        .Get("GlobalEnumerations", &T::GlobalEnumerations)
        .BV_VALUE_PROP(T, TargetLanguage)
        .BV_STR_PROP(T, NamespacePrefix)
        .GetRaw("AllocationState", dispatch::StrGet<T>(&T::AllocationState))
        .MethodRaw("LoadMappingXML", dispatch::StrMethod<T>(&T::LoadMappingXML))
        .MethodRaw("SaveMappingXML", dispatch::StrMethod<T>(&T::SaveMappingXML))
        .BV_VALUE_PROP(T, CollectionMapping)
        .Get("Namespaces", &T::Namespaces)
        .Default("Namespaces");
    return t;
}

}  // namespace bv::schema
