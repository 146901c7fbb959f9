#include "parser/xdr/xdr_schema.h"

#include "platform/com/class_registry.h"
#include "platform/com/conversions.h"

namespace bv::xdr {

const com::DispatchTable<XdrSchema>& XdrSchema::Table() {
    static const com::DispatchTable<XdrSchema> t = com::DispatchTable<XdrSchema>(kClassName)
        .Get("UserAttributes", &XdrSchema::UserAttributes)
        .Get("UserElements", &XdrSchema::UserElements)
        .Get("Properties", &XdrSchema::Properties)
        .Get("Description", &XdrSchema::Description)
        .Get("SchemaName", &XdrSchema::SchemaName)
        .Method("ParseSchema", &XdrSchema::ParseSchemaLateBound, com::Optional(1))
        .Get("AttributeTypes", &XdrSchema::AttributeTypes)
        .Get("ElementTypes", &XdrSchema::ElementTypes)
        .Get("NextUniqueID", &XdrSchema::NextUniqueID);
    return t;
}

XdrSchema::~XdrSchema() {
    description_.reset();
    attributeTypes_.reset();
    elementTypes_.reset();
    std::vector<Ptr<com::Object>> extensions;
    DropExtensions(extensions);
    extensions.clear();
    if (!dismantled_) com::CollectModelCycles();
}

void XdrSchema::Dismantle() {
    if (elementTypes_) {
        for (const auto& t : elementTypes_->Items()) {
            for (const auto& e : t->Elements()->Items()) e->SetElementType(nullptr);
            for (const auto& a : t->Attributes()->Items()) a->SetAttributeType(nullptr);
        }
    }
    dismantled_ = true;
}

void XdrSchema::ParseSchemaLateBound(const std::string& Filename, const Variant& AllowUserElements) {
    ParseSchema(Filename, AllowUserElements.IsMissing() ? false : com::CBool(AllowUserElements));
}

std::string XdrSchema::NextUniqueID() {
    const int64_t c = counter_++;
    // c / 26 rounded half to even, as the suffix has always been made.
    int64_t q = c / 26;
    const int64_t r = c % 26;
    if (2 * r > 26 || (2 * r == 26 && (q % 2) == 1)) ++q;
    std::string id{static_cast<char>('A' + q % 26), static_cast<char>('A' + r)};
    if (!givenIds_.insert(id).second) {
        id += std::to_string(c);
        givenIds_.insert(id);
    }
    return id;
}

void XdrSchema::TraceRefs(const std::function<void(const com::Object*)>& visit) const {
    TraceExtensions(visit);
    if (description_) visit(description_.get());
    if (attributeTypes_) visit(attributeTypes_.get());
    if (elementTypes_) visit(elementTypes_.get());
}

void XdrSchema::DropRefs(std::vector<Ptr<com::Object>>& sink) {
    DropExtensions(sink);
    if (description_) sink.emplace_back(std::move(description_));
    if (attributeTypes_) sink.emplace_back(std::move(attributeTypes_));
    if (elementTypes_) sink.emplace_back(std::move(elementTypes_));
}

void RegisterXdrSchemaClasses() {
    com::ClassRegistry::Instance().Register("BVXDRSchemaLib5.XdrSchema.1", &com::MakeDispatch<XdrSchema>);
}

namespace {
const com::LibraryRegistrar registrar(&RegisterXdrSchemaClasses);
}

}  // namespace bv::xdr
