/*
 * Puts a CSharp object in its empty state and describes it to the engine twice: a class
 * description ties XML attributes to property names, and a dispatch table ties property names to
 * the C++ accessors. The two meet through strings, so a property renamed in one must be renamed in
 * the other. Both are built once and shared by all CSharp objects.
 */
#include "wizard/project/c_sharp.h"

namespace bv::wizproj {

CSharp::CSharp() {
    // The name is set here and not in Init, so a later Init leaves a name given by
    // ClassFactory::CreateNamedClass in place.
    PrivateSetElementName("CSharp");
    Init();
}

void CSharp::Init() {
    defaultClassNamespace_ = DefaultString();
    baseNamespace_ = DefaultString();
    collectionMapping_.Reset();
    ClassInfo();
}

ClassInfoPtr CSharp::ClassInfo() {
    static const ClassInfoPtr info = [] {
        ClassInfoPtr c = NewClassDescription("CSharp");
        AddStringAttribute(*c, "DefaultClassNamespace", "DefaultClassNamespace");
        AddStringAttribute(*c, "BaseNamespace", "BaseNamespace");
        AddEnumAttribute(*c, "CollectionMapping", "CollectionMapping", "IsValidCollectionMapping",
                         "ColMappingTypeToString", "ColMappingTypeFromString");
        return c;
    }();
    return info;
}

const bv::com::DispatchTable<CSharp>& CSharp::Table() {
    static const bv::com::DispatchTable<CSharp> t =
        ProjectClassTable("CSharp")
            .Get("DefaultClassNamespace", &CSharp::DefaultClassNamespace)
            .Put("DefaultClassNamespace", &CSharp::SetDefaultClassNamespace)
            .Get("BaseNamespace", &CSharp::BaseNamespace)
            .Put("BaseNamespace", &CSharp::SetBaseNamespace)
            .Get("CollectionMapping", &CSharp::CollectionMapping)
            .Put("CollectionMapping", &CSharp::SetCollectionMapping)
            .Get("IsValidCollectionMapping", &CSharp::IsValidCollectionMapping)
            .Put("IsValidCollectionMapping", &CSharp::SetIsValidCollectionMapping);
    return t;
}

}  // namespace bv::wizproj
