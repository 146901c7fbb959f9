/*
 * Holds a project element's version, validity flag and child objects, and describes them in two
 * tables. ClassInfo ties XML names to property names, and Table ties property names to getters and
 * setters, so a property has to be spelled alike in both. Construction runs Init, which sets the
 * defaults and creates the two required children.
 */
#include "wizard/project/bsw_wizard_project.h"

#include "wizard/project/class_factory.h"

namespace bv::wizproj {

BSWWizardProject::BSWWizardProject() {
    PrivateSetElementName("BSWWizardProject");
    Init();
}

// True changes nothing; false raises error 8, because an attribute with a default can't be made
// absent.
void BSWWizardProject::SetIsValidIsValid(bool value) {
    if (value) return;
    BvXmlComLib5::Raise(8, "BSWWizardProject.IsValid",
                        "The Property IsValid has a a default value, and is an attribute, because of this it can not be "
                        "removed from the schema.");
}

void BSWWizardProject::SetSchema(const SchemaPtr& value) { SetRequiredChild(schema_, value, "Schema", "Schema"); }
// The last two strings are the property name and the XML element name, which differ for this
// child.
void BSWWizardProject::SetOutput_(const OutputPtr& value) { SetRequiredChild(output_, value, "Output_", "Output"); }

void BSWWizardProject::SetPostBuild(const PostBuildPtr& value) {
    // Null is accepted and clears the optional child; otherwise the object is given its element
    // name before it is stored.
    if (value) value->PrivateSetElementName("PostBuild");
    postBuild_ = value;
}

// Running this again discards the version and the current children: Schema and Output become new
// objects and PostBuild becomes null.
void BSWWizardProject::Init() {
    projectVersion_ = DefaultString();
    isValid_ = DefaultBoolean();
    ClassFactory& factory = *ClassFactory::Instance();
    schema_ = factory.CreateNamed<wizproj::Schema>(ClsName_Schema, "Schema");
    output_ = factory.CreateNamed<wizproj::Output_>(ClsName_Output_, "Output");
    postBuild_ = nullptr;
    // The result is ignored; the call makes sure the shared description has been built.
    ClassInfo();
}

ClassInfoPtr BSWWizardProject::ClassInfo() {
    using BvXmlComLib5::XmlElementType;
    // Built on the first call and shared by all instances; initialising a local static is
    // thread-safe in C++.
    static const ClassInfoPtr info = [] {
        ClassInfoPtr c = NewClassDescription("BSWWizardProject");
        c->AddElmSeqClsMnd("Schema", "", "Schema", XmlElementType::Element, true);
        c->AddElmSeqClsMnd("Output", "", "Output_", XmlElementType::Element, false);
        c->AddElmSeqClsOpt("PostBuild", "", "PostBuild", XmlElementType::Element, ClsName_PostBuild);
        AddStringAttribute(*c, "ProjectVersion", "ProjectVersion");
        AddBooleanAttribute(*c, "IsValid", "IsValid", "IsValidIsValid");
        return c;
    }();
    return info;
}

const bv::com::DispatchTable<BSWWizardProject>& BSWWizardProject::Table() {
    using P = BSWWizardProject;
    // Child objects are assigned through PutRef, the version and the two flags through Put.
    static const bv::com::DispatchTable<P> t = ProjectClassTable("BSWWizardProject")
                                                   .Get("ProjectVersion", &P::ProjectVersion)
                                                   .Put("ProjectVersion", &P::SetProjectVersion)
                                                   .Get("IsValid", &P::IsValid)
                                                   .Put("IsValid", &P::SetIsValid)
                                                   .Get("IsValidIsValid", &P::IsValidIsValid)
                                                   .Put("IsValidIsValid", &P::SetIsValidIsValid)
                                                   .Get("Schema", &P::Schema)
                                                   .PutRef("Schema", &P::SetSchema)
                                                   .Get("Output_", &P::Output_)
                                                   .PutRef("Output_", &P::SetOutput_)
                                                   .Get("PostBuild", &P::PostBuild)
                                                   .PutRef("PostBuild", &P::SetPostBuild);
    return t;
}

}  // namespace bv::wizproj
