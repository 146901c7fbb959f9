// The library's creatable classes by ProgID ("BVWizProjLib5.<Class>.1" and without ".1").
// "BVWizProjLib5.ClassFactory" answers the library's one factory.
#include "platform/com/class_registry.h"
#include "wizard/project/bsw_wizard_project.h"
#include "wizard/project/class_factory.h"
#include "wizard/project/enum_conversions.h"
#include "wizard/project/register_classes.h"

namespace bv::wizproj {

namespace {
bv::com::Ptr<bv::com::Dispatch> TheFactory() { return ClassFactory::Instance(); }
}  // namespace

void RegisterWizProjClasses() {
    using bv::com::MakeDispatch;
    bv::com::ClassRegistry& r = bv::com::ClassRegistry::Instance();
    r.Register("BVWizProjLib5.BSWWizardProject.1", &MakeDispatch<BSWWizardProject>);
    r.Register("BVWizProjLib5.CPP.1", &MakeDispatch<CPP>);
    r.Register("BVWizProjLib5.CSharp.1", &MakeDispatch<CSharp>);
    r.Register("BVWizProjLib5.Java.1", &MakeDispatch<Java>);
    r.Register("BVWizProjLib5.Output_.1", &MakeDispatch<Output_>);
    r.Register("BVWizProjLib5.PostBuild.1", &MakeDispatch<PostBuild>);
    r.Register("BVWizProjLib5.SampleXML.1", &MakeDispatch<SampleXML>);
    r.Register("BVWizProjLib5.Schema.1", &MakeDispatch<Schema>);
    r.Register("BVWizProjLib5.SelectedElements.1", &MakeDispatch<SelectedElements>);
    r.Register("BVWizProjLib5.VB6.1", &MakeDispatch<VB6>);
    r.Register("BVWizProjLib5.SampleXMLCol.1", &MakeDispatch<SampleXMLCol>);
    r.Register("BVWizProjLib5.SelectedElementsCol.1", &MakeDispatch<SelectedElementsCol>);
    r.Register("BVWizProjLib5.EnumConversions.1", &MakeDispatch<EnumConversions>);
    r.Register("BVWizProjLib5.ClassFactory.1", &TheFactory);
}

namespace {
const bv::com::LibraryRegistrar registrar(&RegisterWizProjClasses);
}  // namespace

}  // namespace bv::wizproj
