// SelectedElements: one top-level schema element chosen for generation (element
// "SelectedElements" inside "Output"). Its attribute "ElementName" is the property
// ElementName_, beside the element name every object has.
#pragma once

#include <string>

#include "wizard/project/project_class.h"

namespace bv::wizproj {

class SelectedElements final : public ProjectClass<SelectedElements> {
public:
    SelectedElements();

    const std::string& ElementName_() const noexcept { return elementNameValue_; }
    void SetElementName_(const std::string& value) { elementNameValue_ = PreservedString(value); }

    void Init() override;
    ClassInfoPtr ClassInfo() override;

    static const bv::com::DispatchTable<SelectedElements>& Table();

private:
    std::string elementNameValue_;
};

using SelectedElementsPtr = bv::com::Ptr<SelectedElements>;

}  // namespace bv::wizproj
