// SampleXML: one sample XML file of a project (element "SampleXML" inside "Output").
#pragma once

#include <string>

#include "wizard/project/project_class.h"

namespace bv::wizproj {

class SampleXML final : public ProjectClass<SampleXML> {
public:
    SampleXML();

    const std::string& FilePath() const noexcept { return filePath_; }
    void SetFilePath(const std::string& value) { filePath_ = PreservedString(value); }

    void Init() override;
    ClassInfoPtr ClassInfo() override;

    static const bv::com::DispatchTable<SampleXML>& Table();

private:
    std::string filePath_;
};

using SampleXMLPtr = bv::com::Ptr<SampleXML>;

}  // namespace bv::wizproj
