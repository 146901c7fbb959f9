#include "wizard/project/vb6.h"

namespace bv::wizproj {

VB6::VB6() {
    PrivateSetElementName("VB6");
    Init();
}

void VB6::Init() {
    componentName_ = DefaultString();
    description_ = DefaultString();
    majorVersion_ = DefaultI2();
    minorVersion_ = DefaultI2();
    revision_ = DefaultI2();
    productName_ = DefaultString();
    collectionMapping_.Reset();
    ClassInfo();
}

ClassInfoPtr VB6::ClassInfo() {
    static const ClassInfoPtr info = [] {
        ClassInfoPtr c = NewClassDescription("VB6");
        AddStringAttribute(*c, "ComponentName", "ComponentName");
        AddStringAttribute(*c, "Description", "Description");
        AddI2Attribute(*c, "MajorVersion", "MajorVersion");
        AddI2Attribute(*c, "MinorVersion", "MinorVersion");
        AddI2Attribute(*c, "Revision", "Revision");
        AddStringAttribute(*c, "ProductName", "ProductName");
        AddEnumAttribute(*c, "CollectionMapping", "CollectionMapping", "IsValidCollectionMapping",
                         "ColMappingTypeToString", "ColMappingTypeFromString");
        return c;
    }();
    return info;
}

const bv::com::DispatchTable<VB6>& VB6::Table() {
    static const bv::com::DispatchTable<VB6> t = ProjectClassTable("VB6")
                                                     .Get("ComponentName", &VB6::ComponentName)
                                                     .Put("ComponentName", &VB6::SetComponentName)
                                                     .Get("Description", &VB6::Description)
                                                     .Put("Description", &VB6::SetDescription)
                                                     .Get("MajorVersion", &VB6::MajorVersion)
                                                     .Put("MajorVersion", &VB6::SetMajorVersion)
                                                     .Get("MinorVersion", &VB6::MinorVersion)
                                                     .Put("MinorVersion", &VB6::SetMinorVersion)
                                                     .Get("Revision", &VB6::Revision)
                                                     .Put("Revision", &VB6::SetRevision)
                                                     .Get("ProductName", &VB6::ProductName)
                                                     .Put("ProductName", &VB6::SetProductName)
                                                     .Get("CollectionMapping", &VB6::CollectionMapping)
                                                     .Put("CollectionMapping", &VB6::SetCollectionMapping)
                                                     .Get("IsValidCollectionMapping", &VB6::IsValidCollectionMapping)
                                                     .Put("IsValidCollectionMapping", &VB6::SetIsValidCollectionMapping);
    return t;
}

}  // namespace bv::wizproj
