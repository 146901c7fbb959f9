// SelectedElementsCol: the top-level elements chosen for generation, the run of
// "SelectedElements" elements.
#pragma once

#include "wizard/project/project_collection.h"
#include "wizard/project/selected_elements.h"

namespace bv::wizproj {

class SelectedElementsCol final
    : public ProjectCollection<SelectedElementsCol, SelectedElements, ClsName_SelectedElements> {
public:
    SelectedElementsCol() : ProjectCollection("SelectedElements") {}

    static const bv::com::DispatchTable<SelectedElementsCol>& Table();
};

using SelectedElementsColPtr = bv::com::Ptr<SelectedElementsCol>;

}  // namespace bv::wizproj
