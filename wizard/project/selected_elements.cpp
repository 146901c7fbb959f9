#include "wizard/project/selected_elements.h"

namespace bv::wizproj {

SelectedElements::SelectedElements() {
    PrivateSetElementName("SelectedElements");
    Init();
}

void SelectedElements::Init() {
    elementNameValue_ = DefaultString();
    ClassInfo();
}

ClassInfoPtr SelectedElements::ClassInfo() {
    static const ClassInfoPtr info = [] {
        ClassInfoPtr c = NewClassDescription("SelectedElements");
        AddStringAttribute(*c, "ElementName", "ElementName_");
        return c;
    }();
    return info;
}

const bv::com::DispatchTable<SelectedElements>& SelectedElements::Table() {
    static const bv::com::DispatchTable<SelectedElements> t =
        ProjectClassTable("SelectedElements")
            .Get("ElementName_", &SelectedElements::ElementName_)
            .Put("ElementName_", &SelectedElements::SetElementName_);
    return t;
}

}  // namespace bv::wizproj
