/*
 * Gives a CPP object its empty state, its XML attribute description and its table of callable
 * properties. The description and the table are local statics, built at first use and then shared
 * by all CPP objects.
 */
#include "wizard/project/cpp.h"

namespace bv::wizproj {

CPP::CPP() {
    PrivateSetElementName("CPP");
    Init();
}

void CPP::Init() {
    defaultClassNamespace_ = DefaultString();
    collectionMapping_.Reset();
    ClassInfo();
}

ClassInfoPtr CPP::ClassInfo() {
    static const ClassInfoPtr info = [] {
        ClassInfoPtr c = NewClassDescription("CPP");
        AddStringAttribute(*c, "DefaultClassNamespace", "DefaultClassNamespace");
        // The flag property is named beside the value property, and both names must exist in
        // Table(). The last two strings name EnumConversions methods, so they must match the names
        // registered in that class's table.
        AddEnumAttribute(*c, "CollectionMapping", "CollectionMapping", "IsValidCollectionMapping",
                         "ColMappingTypeToString", "ColMappingTypeFromString");
        return c;
    }();
    return info;
}

const bv::com::DispatchTable<CPP>& CPP::Table() {
    static const bv::com::DispatchTable<CPP> t =
        ProjectClassTable("CPP")
            .Get("DefaultClassNamespace", &CPP::DefaultClassNamespace)
            .Put("DefaultClassNamespace", &CPP::SetDefaultClassNamespace)
            .Get("CollectionMapping", &CPP::CollectionMapping)
            .Put("CollectionMapping", &CPP::SetCollectionMapping)
            .Get("IsValidCollectionMapping", &CPP::IsValidCollectionMapping)
            .Put("IsValidCollectionMapping", &CPP::SetIsValidCollectionMapping);
    return t;
}

}  // namespace bv::wizproj
