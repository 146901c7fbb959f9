#include "parser/xsd/schema_item_wrapper.h"

#include "platform/com/com_error.h"
#include "schema/model/def_class.h"
#include "schema/model/namespace.h"

namespace bv::parser {

XSDSchemaItemWrapper::XSDSchemaItemWrapper() : referencedBy_(com::MakePtr<XSDSchemaItemWrapperCol>()) {}

XSDSchemaItemWrapperCol::WrapperPtr XSDSchemaItemWrapperCol::Add(const std::string& Name, const std::string& ShortName,
                                                                 const com::Ptr<schema::INamespace>& Namespace,
                                                                 bool HoldsBaseClassTypeData) {
    auto wrapper = com::MakePtr<XSDSchemaItemWrapper>();
    com::Ptr<schema::IDefClass> cls = com::MakePtr<schema::CDefClass>();
    wrapper->SetClassDef(cls);
    cls->SetName(Name);
    cls->SetElementName(ShortName);
    cls->SetLongName(Name);
    wrapper->SetShortName(ShortName);
    wrapper->SetHoldsBaseClassTypeData(HoldsBaseClassTypeData);
    cls->SetNamespace(Namespace);
    wrapper->SetProcessed(false);
    items_.push_back(wrapper);
    return wrapper;
}

std::size_t XSDSchemaItemWrapperCol::IndexOf(const std::string& Name, const std::string& SchemaNamespace) const {
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const auto& cls = items_[i]->ClassDef();
        if (cls->Name().str() != Name || cls->Name().IsNull()) continue;
        const auto ns = cls->Namespace();
        if ((ns ? ns->SchemaNamespace().str() : std::string()) == SchemaNamespace) return i;
    }
    return items_.size();
}

bool XSDSchemaItemWrapperCol::DoesClassExist(const std::string& Name, const std::string& SchemaNamespace) const {
    return IndexOf(Name, SchemaNamespace) < items_.size();
}

void XSDSchemaItemWrapperCol::AddItem(const WrapperPtr& wrapper) { items_.push_back(wrapper); }

void XSDSchemaItemWrapperCol::ThrowNotFound(const std::string& Name, const std::string& SchemaNamespace) {
    throw com::ComError(1, "", "Failed to find the item " + SchemaNamespace + ":" + Name);
}

XSDSchemaItemWrapperCol::WrapperPtr XSDSchemaItemWrapperCol::FindByClassName(const std::string& Name,
                                                                             const std::string& SchemaNamespace) const {
    const std::size_t i = IndexOf(Name, SchemaNamespace);
    if (i == items_.size()) ThrowNotFound(Name, SchemaNamespace);
    return items_[i];
}

void XSDSchemaItemWrapperCol::RemoveByClassName(const std::string& Name, const std::string& SchemaNamespace) {
    const std::size_t i = IndexOf(Name, SchemaNamespace);
    if (i == items_.size()) ThrowNotFound(Name, SchemaNamespace);
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i));
}

std::size_t XSDSchemaItemWrapperCol::CheckedIndex(int32_t Index) const {
    if (Index < 1 || Index > Count()) com::ThrowVbError(9);
    return static_cast<std::size_t>(Index - 1);
}

XSDSchemaItemWrapperCol::WrapperPtr XSDSchemaItemWrapperCol::Item(int32_t Index) const {
    return items_[CheckedIndex(Index)];
}

void XSDSchemaItemWrapperCol::Remove(int32_t Index) {
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(CheckedIndex(Index)));
}

}  // namespace bv::parser
