/*
 * Builds the by-name dispatch table of SelectedElementsCol on first use and shares it afterwards.
 */
#include "wizard/project/selected_elements_col.h"

namespace bv::wizproj {

const bv::com::DispatchTable<SelectedElementsCol>& SelectedElementsCol::Table() {
    static const bv::com::DispatchTable<SelectedElementsCol> t = CollectionTable("SelectedElementsCol");
    return t;
}

}  // namespace bv::wizproj
