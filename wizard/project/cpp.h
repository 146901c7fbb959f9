// CPP: the C++ options of a project (element "CPP" inside "Schema").
#pragma once

#include <string>

#include "wizard/project/enums.h"
#include "wizard/project/project_class.h"

namespace bv::wizproj {

// Holds one namespace option, where CSharp has a base namespace as well.
class CPP final : public ProjectClass<CPP> {
public:
    CPP();

    const std::string& DefaultClassNamespace() const noexcept { return defaultClassNamespace_; }
    void SetDefaultClassNamespace(const std::string& value) { defaultClassNamespace_ = PreservedString(value); }
    // Not noexcept, unlike IsValidCollectionMapping, so ask that one first when the mapping may be
    // unset.
    Schema_CollectionMapping CollectionMapping() const { return collectionMapping_.Get("CPP", "CollectionMapping"); }
    void SetCollectionMapping(Schema_CollectionMapping value) { collectionMapping_.Set(value); }
    bool IsValidCollectionMapping() const noexcept { return collectionMapping_.IsValid(); }
    // Lets the flag be changed without passing a mapping.
    void SetIsValidCollectionMapping(bool value) { collectionMapping_.SetIsValid(value); }

    void Init() override;
    ClassInfoPtr ClassInfo() override;

    static const bv::com::DispatchTable<CPP>& Table();

private:
    // Starts empty as a C++ string, but the constructor's Init replaces that at once with
    // DefaultString().
    std::string defaultClassNamespace_;
    OptionalProperty<Schema_CollectionMapping> collectionMapping_;
};

using CPPPtr = bv::com::Ptr<CPP>;

}  // namespace bv::wizproj
