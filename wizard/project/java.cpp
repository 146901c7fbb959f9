/*
 * Sets up a Java object and publishes its two package names and its collection mapping, once as
 * XML attributes and once as properties callable by name. Its attributes say package where those
 * of CSharp say namespace, so the names cannot be shared between the two classes.
 */
#include "wizard/project/java.h"

namespace bv::wizproj {

Java::Java() {
    PrivateSetElementName("Java");
    Init();
}

void Java::Init() {
    defaultPackageName_ = DefaultString();
    basePackage_ = DefaultString();
    collectionMapping_.Reset();
    // The result is dropped: the call makes sure the shared description exists from the first
    // object on. Later calls return the stored pointer.
    ClassInfo();
}

ClassInfoPtr Java::ClassInfo() {
    static const ClassInfoPtr info = [] {
        ClassInfoPtr c = NewClassDescription("Java");
        AddStringAttribute(*c, "DefaultPackageName", "DefaultPackageName");
        AddStringAttribute(*c, "BasePackage", "BasePackage");
        AddEnumAttribute(*c, "CollectionMapping", "CollectionMapping", "IsValidCollectionMapping",
                         "ColMappingTypeToString", "ColMappingTypeFromString");
        return c;
    }();
    return info;
}

const bv::com::DispatchTable<Java>& Java::Table() {
    static const bv::com::DispatchTable<Java> t =
        ProjectClassTable("Java")
            .Get("DefaultPackageName", &Java::DefaultPackageName)
            .Put("DefaultPackageName", &Java::SetDefaultPackageName)
            .Get("BasePackage", &Java::BasePackage)
            .Put("BasePackage", &Java::SetBasePackage)
            .Get("CollectionMapping", &Java::CollectionMapping)
            .Put("CollectionMapping", &Java::SetCollectionMapping)
            .Get("IsValidCollectionMapping", &Java::IsValidCollectionMapping)
            .Put("IsValidCollectionMapping", &Java::SetIsValidCollectionMapping);
    // Returns a reference to a static, which stays valid after the objects are gone.
    return t;
}

}  // namespace bv::wizproj
