/*
 * Implements the attribute kind that refers to a class of the model. The reference is held as a
 * concrete CDefClass, so ClassType can ask it at each call whether it is abstract, and the Kind
 * methods pass it on when AttributeImpl clones, traces or drops the attribute.
 */
#include "schema/model/attribute_class.h"

#include "schema/model/def_class.h"

namespace bv::schema {

CAttributeClass::CAttributeClass() = default;
CAttributeClass::~CAttributeClass() = default;

ClassTypeEnum CAttributeClass::ClassType() const {
    // Only -1 counts as abstract: booleans are stored unchanged, so 1 is not true here.
    if (classDefinition_ && classDefinition_->IsAbstract() == -1) return ClassType_ABSTRACT_CLASS;
    return ClassType_CLASS;
}

Ptr<IDefClass> CAttributeClass::ClassDefinition() const { return classDefinition_; }

void CAttributeClass::SetClassDefinition(const Ptr<IDefClass>& v) {
    // Null is refused before the field is touched, so a failed set keeps the earlier class.
    if (!v) ThrowModelError(kClassName, com::DISP_E_EXCEPTION, "The Property ClassDefinition may not be null");
    classDefinition_ = OwnObject<CDefClass>(
        v, kClassName, "Failed to resolve the class CAttributeClass from the interface IAttributeClass");
}

// The clone points to the same class object, so later changes to that class show through both
// attributes.
void CAttributeClass::CopyKind(const CAttributeClass& src) { classDefinition_ = src.classDefinition_; }

void CAttributeClass::TraceKind(const std::function<void(const com::Object*)>& visit) const {
    if (classDefinition_) visit(classDefinition_.get());
}

void CAttributeClass::DropKind(std::vector<Ptr<com::Object>>& sink) {
    // An attribute whose class was never set adds nothing to the sink.
    if (classDefinition_) sink.emplace_back(std::move(classDefinition_));
}

const com::DispatchTable<CAttributeClass>& CAttributeClass::Table() {
    static const com::DispatchTable<CAttributeClass> t = CommonTable("AttributeClass")
        .Get("ClassDefinition", &CAttributeClass::ClassDefinition)
        .PutRef("ClassDefinition", &CAttributeClass::SetClassDefinition);
    return t;
}

}  // namespace bv::schema
