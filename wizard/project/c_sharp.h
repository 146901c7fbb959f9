// CSharp: the C# options of a project (element "CSharp" inside "Schema").
#pragma once

#include <string>

#include "wizard/project/enums.h"
#include "wizard/project/project_class.h"

namespace bv::wizproj {

class CSharp final : public ProjectClass<CSharp> {
public:
    CSharp();

    // Returns a reference to the field, so a later set or Init changes what the caller sees; copy
    // the string to keep it.
    const std::string& DefaultClassNamespace() const noexcept { return defaultClassNamespace_; }
    void SetDefaultClassNamespace(const std::string& value) { defaultClassNamespace_ = PreservedString(value); }
    const std::string& BaseNamespace() const noexcept { return baseNamespace_; }
    void SetBaseNamespace(const std::string& value) { baseNamespace_ = PreservedString(value); }
    Schema_CollectionMapping CollectionMapping() const { return collectionMapping_.Get("CSharp", "CollectionMapping"); }
    // There is no range check here: 7 is stored as it is, and is refused with error 9 when
    // ColMappingTypeToString has to turn it into text.
    void SetCollectionMapping(Schema_CollectionMapping value) { collectionMapping_.Set(value); }
    bool IsValidCollectionMapping() const noexcept { return collectionMapping_.IsValid(); }
    void SetIsValidCollectionMapping(bool value) { collectionMapping_.SetIsValid(value); }

    void Init() override;
    ClassInfoPtr ClassInfo() override;

    static const bv::com::DispatchTable<CSharp>& Table();

private:
    std::string defaultClassNamespace_;
    std::string baseNamespace_;
    // Needs a validity flag beside the value, because 0 is already a mapping, Original, and cannot
    // stand for an absent attribute.
    OptionalProperty<Schema_CollectionMapping> collectionMapping_;
};

using CSharpPtr = bv::com::Ptr<CSharp>;

}  // namespace bv::wizproj
