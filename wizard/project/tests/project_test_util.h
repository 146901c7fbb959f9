// What the project file tests share: file bytes, the golden folder, and a project filled in
// every attribute, two items per collection and post-build steps.
#pragma once

#include <fstream>
#include <iterator>
#include <string>

#include "wizard/project/bsw_wizard_project.h"

namespace bv::wizproj::testing {

inline std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteAll(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Tests run in their source folder.
inline std::string Golden(const std::string& name) { return "golden/" + name; }

inline BSWWizardProjectPtr FullProject() {
    auto p = bv::com::MakePtr<BSWWizardProject>();
    p->SetProjectVersion("5.0");
    p->SetIsValid(true);
    Schema& s = *p->Schema();
    s.SetFullPathName("/home/anne/schemas/R&D <draft> \"orders\" é.xsd");
    s.SetSchemaType(Schema_SchemaType_XSD);
    s.SetXDRAllowAdditionalAttributes(true);
    s.SetXDRIgnoreSimpleElements(false);
    s.SetCurrentLanguage(Schema_CurrentLanguage_VB6);
    s.SetCollectionMapping(Schema_CollectionMapping_Pluralize);
    s.CPP()->SetDefaultClassNamespace("Orders");
    s.CPP()->SetCollectionMapping(Schema_CollectionMapping_AppendCol);
    s.CSharp()->SetDefaultClassNamespace("Orders.Lib");
    s.CSharp()->SetBaseNamespace("Company");
    s.CSharp()->SetCollectionMapping(Schema_CollectionMapping_Original);
    s.Java()->SetDefaultPackageName("orders");
    s.Java()->SetBasePackage("com.company");
    s.Java()->SetCollectionMapping(Schema_CollectionMapping_Pluralize);
    s.VB6()->SetComponentName("OrdersLib");
    s.VB6()->SetDescription("Orders library");
    s.VB6()->SetMajorVersion(2);
    s.VB6()->SetMinorVersion(-7);
    s.VB6()->SetRevision(32767);
    s.VB6()->SetProductName("Orders");
    s.VB6()->SetCollectionMapping(Schema_CollectionMapping_AppendCol);
    Output_& o = *p->Output_();
    o.SetOutputPath("/home/anne/out/");
    o.SetCreateDocumentation(true);
    o.SetCreateSampleApplication(false);
    o.SetOutputDateInHeaderBlock(false);
    o.SetOutputProjectFiles(true);
    o.SampleXML()->AddNew()->SetFilePath("/home/anne/samples/one.xml");
    o.SampleXML()->AddNew()->SetFilePath("/home/anne/samples/two.xml");
    o.SelectedElements()->AddNew()->SetElementName_("Order");
    o.SelectedElements()->AddNew()->SetElementName_("Invoice");
    auto post = bv::com::MakePtr<PostBuild>();
    post->SetBuildHelp(true);
    post->SetOpenHelp(false);
    post->SetOpenProject(true);
    p->SetPostBuild(post);
    return p;
}

}  // namespace bv::wizproj::testing
