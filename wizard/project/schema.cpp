#include "wizard/project/schema.h"

#include "wizard/project/class_factory.h"

namespace bv::wizproj {

Schema::Schema() {
    PrivateSetElementName("Schema");
    Init();
}

void Schema::SetCPP(const CPPPtr& value) { SetRequiredChild(cpp_, value, "CPP", "CPP"); }
void Schema::SetCSharp(const CSharpPtr& value) { SetRequiredChild(cSharp_, value, "CSharp", "CSharp"); }
void Schema::SetJava(const JavaPtr& value) { SetRequiredChild(java_, value, "Java", "Java"); }
void Schema::SetVB6(const VB6Ptr& value) { SetRequiredChild(vb6_, value, "VB6", "VB6"); }

void Schema::Init() {
    fullPathName_ = DefaultString();
    schemaType_ = Schema_SchemaType_DTD;
    xdrAllowAdditionalAttributes_ = DefaultBoolean();
    xdrIgnoreSimpleElements_ = DefaultBoolean();
    currentLanguage_ = Schema_CurrentLanguage_CS;
    collectionMapping_.Reset();
    ClassFactory& factory = *ClassFactory::Instance();
    cpp_ = factory.CreateNamed<wizproj::CPP>(ClsName_CPP, "CPP");
    cSharp_ = factory.CreateNamed<wizproj::CSharp>(ClsName_CSharp, "CSharp");
    java_ = factory.CreateNamed<wizproj::Java>(ClsName_Java, "Java");
    vb6_ = factory.CreateNamed<wizproj::VB6>(ClsName_VB6, "VB6");
    ClassInfo();
}

ClassInfoPtr Schema::ClassInfo() {
    using BvXmlComLib5::XmlElementType;
    static const ClassInfoPtr info = [] {
        ClassInfoPtr c = NewClassDescription("Schema");
        c->AddElmSeqClsMnd("CPP", "", "CPP", XmlElementType::Element, false);
        c->AddElmSeqClsMnd("CSharp", "", "CSharp", XmlElementType::Element, false);
        c->AddElmSeqClsMnd("Java", "", "Java", XmlElementType::Element, false);
        c->AddElmSeqClsMnd("VB6", "", "VB6", XmlElementType::Element, false);
        AddStringAttribute(*c, "FullPathName", "FullPathName");
        AddEnumAttribute(*c, "SchemaType", "SchemaType", "", "Schema_SchemaTypeToString", "Schema_SchemaTypeFromString");
        AddBooleanAttribute(*c, "XDRAllowAdditionalAttributes", "XDRAllowAdditionalAttributes");
        AddBooleanAttribute(*c, "XDRIgnoreSimpleElements", "XDRIgnoreSimpleElements");
        AddEnumAttribute(*c, "CurrentLanguage", "CurrentLanguage", "", "Schema_CurrentLanguageToString",
                         "Schema_CurrentLanguageFromString");
        AddEnumAttribute(*c, "CollectionMapping", "CollectionMapping", "IsValidCollectionMapping",
                         "Schema_CollectionMappingToString", "Schema_CollectionMappingFromString");
        return c;
    }();
    return info;
}

const bv::com::DispatchTable<Schema>& Schema::Table() {
    using S = Schema;
    static const bv::com::DispatchTable<S> t = ProjectClassTable("Schema")
                                                   .Get("FullPathName", &S::FullPathName)
                                                   .Put("FullPathName", &S::SetFullPathName)
                                                   .Get("SchemaType", &S::SchemaType)
                                                   .Put("SchemaType", &S::SetSchemaType)
                                                   .Get("XDRAllowAdditionalAttributes", &S::XDRAllowAdditionalAttributes)
                                                   .Put("XDRAllowAdditionalAttributes", &S::SetXDRAllowAdditionalAttributes)
                                                   .Get("XDRIgnoreSimpleElements", &S::XDRIgnoreSimpleElements)
                                                   .Put("XDRIgnoreSimpleElements", &S::SetXDRIgnoreSimpleElements)
                                                   .Get("CurrentLanguage", &S::CurrentLanguage)
                                                   .Put("CurrentLanguage", &S::SetCurrentLanguage)
                                                   .Get("CollectionMapping", &S::CollectionMapping)
                                                   .Put("CollectionMapping", &S::SetCollectionMapping)
                                                   .Get("IsValidCollectionMapping", &S::IsValidCollectionMapping)
                                                   .Put("IsValidCollectionMapping", &S::SetIsValidCollectionMapping)
                                                   .Get("CPP", &S::CPP)
                                                   .PutRef("CPP", &S::SetCPP)
                                                   .Get("CSharp", &S::CSharp)
                                                   .PutRef("CSharp", &S::SetCSharp)
                                                   .Get("Java", &S::Java)
                                                   .PutRef("Java", &S::SetJava)
                                                   .Get("VB6", &S::VB6)
                                                   .PutRef("VB6", &S::SetVB6);
    return t;
}

}  // namespace bv::wizproj
