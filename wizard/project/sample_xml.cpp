#include "wizard/project/sample_xml.h"

namespace bv::wizproj {

SampleXML::SampleXML() {
    PrivateSetElementName("SampleXML");
    Init();
}

void SampleXML::Init() {
    filePath_ = DefaultString();
    ClassInfo();
}

ClassInfoPtr SampleXML::ClassInfo() {
    static const ClassInfoPtr info = [] {
        ClassInfoPtr c = NewClassDescription("SampleXML");
        AddStringAttribute(*c, "FilePath", "FilePath");
        return c;
    }();
    return info;
}

const bv::com::DispatchTable<SampleXML>& SampleXML::Table() {
    static const bv::com::DispatchTable<SampleXML> t = ProjectClassTable("SampleXML")
                                                           .Get("FilePath", &SampleXML::FilePath)
                                                           .Put("FilePath", &SampleXML::SetFilePath);
    return t;
}

}  // namespace bv::wizproj
