/*
 * Implements the attribute kind that refers to an enumeration of the model. The setter resolves
 * the interface to a concrete CDefEnum, and AttributeImpl reaches that reference through the Kind
 * methods when it clones, traces or drops the attribute.
 */
#include "schema/model/attribute_enum.h"

#include "schema/model/def_enum.h"

namespace bv::schema {

CAttributeEnum::CAttributeEnum() = default;
CAttributeEnum::~CAttributeEnum() = default;

Ptr<IDefEnum> CAttributeEnum::EnumDefinition() const { return enumDefinition_; }

void CAttributeEnum::SetEnumDefinition(const Ptr<IDefEnum>& v) {
    // Null can be read before the first set but never assigned; a refused call leaves the stored
    // enumeration in place.
    if (!v) ThrowModelError(kClassName, com::DISP_E_EXCEPTION, "The Property EnumDefinition may not be null");
    enumDefinition_ = OwnObject<CDefEnum>(
        v, kClassName, "Failed to resolve the class CAttributeEnum from the interface IAttributeEnum");
}

// Shares the enumeration with the source, not a copy of it.
void CAttributeEnum::CopyKind(const CAttributeEnum& src) { enumDefinition_ = src.enumDefinition_; }

void CAttributeEnum::TraceKind(const std::function<void(const com::Object*)>& visit) const {
    if (enumDefinition_) visit(enumDefinition_.get());
}

void CAttributeEnum::DropKind(std::vector<Ptr<com::Object>>& sink) {
    if (enumDefinition_) sink.emplace_back(std::move(enumDefinition_));
}

const com::DispatchTable<CAttributeEnum>& CAttributeEnum::Table() {
    static const com::DispatchTable<CAttributeEnum> t = CommonTable("AttributeEnum")
        .Get("EnumDefinition", &CAttributeEnum::EnumDefinition)
        .PutRef("EnumDefinition", &CAttributeEnum::SetEnumDefinition);
    return t;
}

}  // namespace bv::schema
