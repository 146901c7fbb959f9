// VB6: the VB6 options of a project (element "VB6" inside "Schema"): the component's name,
// description, version and product name.
#pragma once

#include <cstdint>
#include <string>

#include "wizard/project/enums.h"
#include "wizard/project/project_class.h"

namespace bv::wizproj {

class VB6 final : public ProjectClass<VB6> {
public:
    VB6();

    const std::string& ComponentName() const noexcept { return componentName_; }
    void SetComponentName(const std::string& value) { componentName_ = PreservedString(value); }
    const std::string& Description() const noexcept { return description_; }
    void SetDescription(const std::string& value) { description_ = PreservedString(value); }
    int16_t MajorVersion() const noexcept { return majorVersion_; }
    void SetMajorVersion(int16_t value) noexcept { majorVersion_ = value; }
    int16_t MinorVersion() const noexcept { return minorVersion_; }
    void SetMinorVersion(int16_t value) noexcept { minorVersion_ = value; }
    int16_t Revision() const noexcept { return revision_; }
    void SetRevision(int16_t value) noexcept { revision_ = value; }
    const std::string& ProductName() const noexcept { return productName_; }
    void SetProductName(const std::string& value) { productName_ = PreservedString(value); }
    Schema_CollectionMapping CollectionMapping() const { return collectionMapping_.Get("VB6", "CollectionMapping"); }
    void SetCollectionMapping(Schema_CollectionMapping value) { collectionMapping_.Set(value); }
    bool IsValidCollectionMapping() const noexcept { return collectionMapping_.IsValid(); }
    void SetIsValidCollectionMapping(bool value) { collectionMapping_.SetIsValid(value); }

    void Init() override;
    ClassInfoPtr ClassInfo() override;

    static const bv::com::DispatchTable<VB6>& Table();

private:
    std::string componentName_;
    std::string description_;
    int16_t majorVersion_ = 0;
    int16_t minorVersion_ = 0;
    int16_t revision_ = 0;
    std::string productName_;
    OptionalProperty<Schema_CollectionMapping> collectionMapping_;
};

using VB6Ptr = bv::com::Ptr<VB6>;

}  // namespace bv::wizproj
