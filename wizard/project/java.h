// Java: the Java options of a project (element "Java" inside "Schema").
#pragma once

#include <string>

#include "wizard/project/enums.h"
#include "wizard/project/project_class.h"

namespace bv::wizproj {

// Final, so the Init and ClassInfo declared here cannot be overridden further down.
class Java final : public ProjectClass<Java> {
public:
    Java();

    const std::string& DefaultPackageName() const noexcept { return defaultPackageName_; }
    // The text passes through PreservedString before it is stored, so set the field through here
    // and not directly.
    void SetDefaultPackageName(const std::string& value) { defaultPackageName_ = PreservedString(value); }
    const std::string& BasePackage() const noexcept { return basePackage_; }
    void SetBasePackage(const std::string& value) { basePackage_ = PreservedString(value); }
    Schema_CollectionMapping CollectionMapping() const { return collectionMapping_.Get("Java", "CollectionMapping"); }
    // Takes a number outside the enumeration too; for one such as 5, ColMappingTypeOf gives no
    // mapping instead of an error.
    void SetCollectionMapping(Schema_CollectionMapping value) { collectionMapping_.Set(value); }
    bool IsValidCollectionMapping() const noexcept { return collectionMapping_.IsValid(); }
    void SetIsValidCollectionMapping(bool value) { collectionMapping_.SetIsValid(value); }

    // Also serves to clear an object in use: both package names and the mapping go back to their
    // defaults, while the element name is not touched.
    void Init() override;
    ClassInfoPtr ClassInfo() override;

    static const bv::com::DispatchTable<Java>& Table();

private:
    std::string defaultPackageName_;
    std::string basePackage_;
    OptionalProperty<Schema_CollectionMapping> collectionMapping_;
};

using JavaPtr = bv::com::Ptr<Java>;

}  // namespace bv::wizproj
