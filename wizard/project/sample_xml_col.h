// SampleXMLCol: the sample XML files of a project, the run of "SampleXML" elements.
#pragma once

#include "wizard/project/project_collection.h"
#include "wizard/project/sample_xml.h"

namespace bv::wizproj {

class SampleXMLCol final : public ProjectCollection<SampleXMLCol, SampleXML, ClsName_SampleXML> {
public:
    SampleXMLCol() : ProjectCollection("SampleXML") {}

    static const bv::com::DispatchTable<SampleXMLCol>& Table();
};

using SampleXMLColPtr = bv::com::Ptr<SampleXMLCol>;

}  // namespace bv::wizproj
