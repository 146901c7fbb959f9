// Schema: the schema of a project and how to read it, the language to generate and the
// options of each language (element "Schema", the project's first child).
#pragma once

#include <string>

#include "wizard/project/c_sharp.h"
#include "wizard/project/cpp.h"
#include "wizard/project/enums.h"
#include "wizard/project/java.h"
#include "wizard/project/project_class.h"
#include "wizard/project/vb6.h"

namespace bv::wizproj {

class Schema final : public ProjectClass<Schema> {
public:
    Schema();

    const std::string& FullPathName() const noexcept { return fullPathName_; }
    void SetFullPathName(const std::string& value) { fullPathName_ = PreservedString(value); }
    Schema_SchemaType SchemaType() const noexcept { return schemaType_; }
    void SetSchemaType(Schema_SchemaType value) noexcept { schemaType_ = value; }
    bool XDRAllowAdditionalAttributes() const noexcept { return xdrAllowAdditionalAttributes_; }
    void SetXDRAllowAdditionalAttributes(bool value) noexcept { xdrAllowAdditionalAttributes_ = value; }
    bool XDRIgnoreSimpleElements() const noexcept { return xdrIgnoreSimpleElements_; }
    void SetXDRIgnoreSimpleElements(bool value) noexcept { xdrIgnoreSimpleElements_ = value; }
    Schema_CurrentLanguage CurrentLanguage() const noexcept { return currentLanguage_; }
    void SetCurrentLanguage(Schema_CurrentLanguage value) noexcept { currentLanguage_ = value; }
    Schema_CollectionMapping CollectionMapping() const { return collectionMapping_.Get("Schema", "CollectionMapping"); }
    void SetCollectionMapping(Schema_CollectionMapping value) { collectionMapping_.Set(value); }
    bool IsValidCollectionMapping() const noexcept { return collectionMapping_.IsValid(); }
    void SetIsValidCollectionMapping(bool value) { collectionMapping_.SetIsValid(value); }

    // The language options: never Nothing (setting Nothing is error 105).
    const CPPPtr& CPP() const noexcept { return cpp_; }
    void SetCPP(const CPPPtr& value);
    const CSharpPtr& CSharp() const noexcept { return cSharp_; }
    void SetCSharp(const CSharpPtr& value);
    const JavaPtr& Java() const noexcept { return java_; }
    void SetJava(const JavaPtr& value);
    const VB6Ptr& VB6() const noexcept { return vb6_; }
    void SetVB6(const VB6Ptr& value);

    void Init() override;
    ClassInfoPtr ClassInfo() override;

    static const bv::com::DispatchTable<Schema>& Table();

private:
    std::string fullPathName_;
    Schema_SchemaType schemaType_ = Schema_SchemaType_DTD;
    bool xdrAllowAdditionalAttributes_ = false;
    bool xdrIgnoreSimpleElements_ = false;
    Schema_CurrentLanguage currentLanguage_ = Schema_CurrentLanguage_CS;
    OptionalProperty<Schema_CollectionMapping> collectionMapping_;
    CPPPtr cpp_;
    CSharpPtr cSharp_;
    JavaPtr java_;
    VB6Ptr vb6_;
};

using SchemaPtr = bv::com::Ptr<Schema>;

}  // namespace bv::wizproj
