// Output_: where and what to generate (element "Output", the project's second child): the
// output folder, the output options, the sample XML files and the selected elements.
#pragma once

#include <string>

#include "wizard/project/project_class.h"
#include "wizard/project/sample_xml_col.h"
#include "wizard/project/selected_elements_col.h"

namespace bv::wizproj {

// Owns two kinds of boolean: plain ones, which are true or false, and optional ones, which can
// also be unset.
class Output_ final : public ProjectClass<Output_> {
public:
    Output_();

    const std::string& OutputPath() const noexcept { return outputPath_; }
    void SetOutputPath(const std::string& value) { outputPath_ = PreservedString(value); }
    bool CreateDocumentation() const noexcept { return createDocumentation_; }
    void SetCreateDocumentation(bool value) noexcept { createDocumentation_ = value; }
    bool CreateSampleApplication() const noexcept { return createSampleApplication_; }
    void SetCreateSampleApplication(bool value) noexcept { createSampleApplication_ = value; }
    // The class name and property name are passed to Get as texts, so they must be changed by hand
    // if the property is renamed.
    bool OutputDateInHeaderBlock() const { return outputDateInHeaderBlock_.Get("Output_", "OutputDateInHeaderBlock"); }
    void SetOutputDateInHeaderBlock(bool value) { outputDateInHeaderBlock_.Set(value); }
    bool IsValidOutputDateInHeaderBlock() const noexcept { return outputDateInHeaderBlock_.IsValid(); }
    // Works on the flag, apart from the value that SetOutputDateInHeaderBlock takes.
    void SetIsValidOutputDateInHeaderBlock(bool value) { outputDateInHeaderBlock_.SetIsValid(value); }
    bool OutputProjectFiles() const { return outputProjectFiles_.Get("Output_", "OutputProjectFiles"); }
    void SetOutputProjectFiles(bool value) { outputProjectFiles_.Set(value); }
    bool IsValidOutputProjectFiles() const noexcept { return outputProjectFiles_.IsValid(); }
    void SetIsValidOutputProjectFiles(bool value) { outputProjectFiles_.SetIsValid(value); }

    // The collections (read-only properties; Init makes new empty ones).
    const SampleXMLColPtr& SampleXML() const noexcept { return sampleXml_; }
    // Returns a reference to the member pointer, so after Init the same reference leads to the new
    // collection. Copy the pointer to go on working with the old one.
    const SelectedElementsColPtr& SelectedElements() const noexcept { return selectedElements_; }

    // Do not call it to reset the options alone, as it replaces both collections too.
    void Init() override;
    ClassInfoPtr ClassInfo() override;

    static const bv::com::DispatchTable<Output_>& Table();

private:
    std::string outputPath_;
    // The initialisers here hold only until the constructor runs Init, which assigns
    // DefaultBoolean().
    bool createDocumentation_ = false;
    bool createSampleApplication_ = false;
    // An optional boolean has three states, unset, false and true, which a plain bool could not
    // tell apart.
    OptionalProperty<bool> outputDateInHeaderBlock_;
    OptionalProperty<bool> outputProjectFiles_;
    // Not null once the constructor has finished, as Init fills both collection pointers.
    SampleXMLColPtr sampleXml_;
    SelectedElementsColPtr selectedElements_;
};

using OutputPtr = bv::com::Ptr<Output_>;

}  // namespace bv::wizproj
