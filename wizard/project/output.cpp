/*
 * Sets up the output options and the two collections that belong to them, and describes both to
 * the engine. Unlike the language classes, it needs the class factory, because its children are
 * collections made by id. Init builds new collections each time, so it must run before SampleXML()
 * or SelectedElements() is used, and the constructor sees to that.
 */
#include "wizard/project/output.h"

#include "wizard/project/class_factory.h"

namespace bv::wizproj {

Output_::Output_() {
    // The element is "Output", while the dispatch table and the class id use "Output_" with the
    // underscore.
    PrivateSetElementName("Output");
    Init();
}

void Output_::Init() {
    outputPath_ = DefaultString();
    createDocumentation_ = DefaultBoolean();
    createSampleApplication_ = DefaultBoolean();
    outputDateInHeaderBlock_.Reset();
    outputProjectFiles_.Reset();
    ClassFactory& factory = *ClassFactory::Instance();
    // The id and the cast type must name the same class, since the factory returns a plain
    // Dispatch pointer. The last two arguments reach the collection's Init as its minimum and
    // maximum occurrence.
    sampleXml_ = bv::com::ptr_cast<SampleXMLCol>(
        factory.CreateClassCollection(ClsName_SampleXMLCol, "SampleXML", "", 0, -1));
    selectedElements_ = bv::com::ptr_cast<SelectedElementsCol>(
        factory.CreateClassCollection(ClsName_SelectedElementsCol, "SelectedElements", "", 0, -1));
    ClassInfo();
}

ClassInfoPtr Output_::ClassInfo() {
    using BvXmlComLib5::XmlElementType;
    static const ClassInfoPtr info = [] {
        ClassInfoPtr c = NewClassDescription("Output");
        // The element name is the one given to the collection in Init; change both together.
        c->AddElmSeqClsCol("SampleXML", "", "SampleXML", XmlElementType::Element);
        c->AddElmSeqClsCol("SelectedElements", "", "SelectedElements", XmlElementType::Element);
        AddStringAttribute(*c, "OutputPath", "OutputPath");
        AddBooleanAttribute(*c, "CreateDocumentation", "CreateDocumentation");
        AddBooleanAttribute(*c, "CreateSampleApplication", "CreateSampleApplication");
        // This attribute and the next name a flag property as well, because they are optional; the
        // two booleans above have none and so no unset state.
        AddBooleanAttribute(*c, "OutputDateInHeaderBlock", "OutputDateInHeaderBlock", "IsValidOutputDateInHeaderBlock");
        AddBooleanAttribute(*c, "OutputProjectFiles", "OutputProjectFiles", "IsValidOutputProjectFiles");
        return c;
    }();
    return info;
}

const bv::com::DispatchTable<Output_>& Output_::Table() {
    using O = Output_;
    // The two collections have a Get and no Put, so a caller by name can change their contents but
    // cannot replace them.
    static const bv::com::DispatchTable<O> t =
        ProjectClassTable("Output_")
            .Get("OutputPath", &O::OutputPath)
            .Put("OutputPath", &O::SetOutputPath)
            .Get("CreateDocumentation", &O::CreateDocumentation)
            .Put("CreateDocumentation", &O::SetCreateDocumentation)
            .Get("CreateSampleApplication", &O::CreateSampleApplication)
            .Put("CreateSampleApplication", &O::SetCreateSampleApplication)
            .Get("OutputDateInHeaderBlock", &O::OutputDateInHeaderBlock)
            .Put("OutputDateInHeaderBlock", &O::SetOutputDateInHeaderBlock)
            .Get("IsValidOutputDateInHeaderBlock", &O::IsValidOutputDateInHeaderBlock)
            .Put("IsValidOutputDateInHeaderBlock", &O::SetIsValidOutputDateInHeaderBlock)
            .Get("OutputProjectFiles", &O::OutputProjectFiles)
            .Put("OutputProjectFiles", &O::SetOutputProjectFiles)
            .Get("IsValidOutputProjectFiles", &O::IsValidOutputProjectFiles)
            .Put("IsValidOutputProjectFiles", &O::SetIsValidOutputProjectFiles)
            .Get("SampleXML", &O::SampleXML)
            .Get("SelectedElements", &O::SelectedElements);
    return t;
}

}  // namespace bv::wizproj
