#include "wizard/project/sample_xml_col.h"

namespace bv::wizproj {

const bv::com::DispatchTable<SampleXMLCol>& SampleXMLCol::Table() {
    static const bv::com::DispatchTable<SampleXMLCol> t = CollectionTable("SampleXMLCol");
    return t;
}

}  // namespace bv::wizproj
