/*
 * Turns class ids into new objects and holds the one enumeration converter of the library. An id
 * goes through a switch to a concrete type, and the result leaves as a plain Dispatch pointer, so
 * callers cast it back. Element ids and collection ids have separate methods, because a collection
 * needs its element name and occurrence limits before use. Objects may call back into the factory
 * while they are being made, as Output_ does for its two collections.
 */
#include "wizard/project/class_factory.h"

#include "runtime/com/engine/global.h"
#include "runtime/com/engine/xml_collection_base.h"
#include "runtime/com/engine/xml_object_base.h"
#include "runtime/com/engine/xml_serialization_context.h"
#include "runtime/com/values/lib_error.h"
#include "wizard/project/bsw_wizard_project.h"
#include "wizard/project/c_sharp.h"
#include "wizard/project/cpp.h"
#include "wizard/project/java.h"
#include "wizard/project/output.h"
#include "wizard/project/post_build.h"
#include "wizard/project/sample_xml.h"
#include "wizard/project/sample_xml_col.h"
#include "wizard/project/schema.h"
#include "wizard/project/selected_elements.h"
#include "wizard/project/selected_elements_col.h"
#include "wizard/project/vb6.h"

namespace bv::wizproj {

using bv::com::MakePtr;

namespace {
constexpr const char* kXmlSchemaInstance = "http://www.w3.org/2001/XMLSchema-instance";

// Must not return: CreateEnumCollection has no return statement after it, and
// CreateClassCollection would go on to dereference an empty pointer.
[[noreturn]] void UnknownCollection(const char* source, int32_t eCls) {
    BvXmlComLib5::Raise(9, source, eCls == ClsName_NONE ? "Invalid Class (NONE)" : "Unknown Collection Class id");
}
}  // namespace

// Runs once, at the first Instance() call, so the settings go to the context that is the default
// at that moment. Code run from here must not call Instance(), as re-entering the initialisation
// of a local static is undefined.
ClassFactory::ClassFactory() {
    auto context = BvXmlComLib5::Global::Current().DefaultXmlSerializationContext();
    context->SetSchemaType(BvXmlComLib5::SchemaType_XSD);
    context->NamespaceAliases()->Add(kXmlSchemaInstance, "xs");
}

const bv::com::Ptr<ClassFactory>& ClassFactory::Instance() {
    static const bv::com::Ptr<ClassFactory> factory(new ClassFactory());
    return factory;
}

// The collection ids 11 and 12 end in the default branch here, with error 2; they belong to
// CreateClassCollection.
ClassFactory::ObjectPtr ClassFactory::CreateClass(BVWizProjLib5_Classes eCls) {
    switch (eCls) {
    case ClsName_NONE: BvXmlComLib5::Raise(1, "ClassFactory", "Invalid Class (NONE)");
    case ClsName_BSWWizardProject: return MakePtr<BSWWizardProject>();
    case ClsName_CPP: return MakePtr<CPP>();
    case ClsName_CSharp: return MakePtr<CSharp>();
    case ClsName_Java: return MakePtr<Java>();
    case ClsName_Output_: return MakePtr<Output_>();
    case ClsName_PostBuild: return MakePtr<PostBuild>();
    case ClsName_SampleXML: return MakePtr<SampleXML>();
    case ClsName_Schema: return MakePtr<Schema>();
    case ClsName_SelectedElements: return MakePtr<SelectedElements>();
    case ClsName_VB6: return MakePtr<VB6>();
    default: BvXmlComLib5::Raise(2, "ClassFactory", "Unknown Class id");
    }
}

ClassFactory::ObjectPtr ClassFactory::CreateNamedClass(BVWizProjLib5_Classes eCls,
                                                       const std::string& strElementName) {
    ObjectPtr made = CreateClass(eCls);
    // The constructor has already set the class's own name, so this replaces it: ClsName_Output_
    // starts as "Output" and ends as strElementName. The cast is to a reference, so an object of
    // another base would throw std::bad_cast instead of giving null.
    dynamic_cast<BvXmlComLib5::XmlObjectBase&>(*made).PrivateSetElementName(strElementName);
    return made;
}

ClassFactory::ObjectPtr ClassFactory::CreateClassCollection(BVWizProjLib5_Classes eCls,
                                                            const std::string& strElementName,
                                                            const std::string& strElementNamespaceUri,
                                                            int32_t iMinOccurs, int32_t iMaxOccurs) {
    ObjectPtr made;
    switch (eCls) {
    case ClsName_SampleXMLCol: made = MakePtr<SampleXMLCol>(); break;
    case ClsName_SelectedElementsCol: made = MakePtr<SelectedElementsCol>(); break;
    // An element id such as ClsName_Schema (8) lands here with "Unknown Collection Class id",
    // while 0 gets the NONE text.
    default: UnknownCollection("CreateClassCollection", eCls);
    }
    // The collection is made without a name or limits and gets them here, before a caller can see
    // it.
    dynamic_cast<BvXmlComLib5::XmlCollectionBase&>(*made).Init(strElementName, strElementNamespaceUri, iMinOccurs,
                                                               iMaxOccurs);
    return made;
}

ClassFactory::ObjectPtr ClassFactory::CreateEnumCollection(int32_t eCls, const std::string&, const std::string&,
                                                           int32_t, int32_t) {
    UnknownCollection("CreateEnumCollection", eCls);
}

bv::com::Ptr<EnumConversions> ClassFactory::EnumConverter() {
    // Later calls return this same object.
    if (!converter_) converter_ = MakePtr<EnumConversions>();
    return converter_;
}

const bv::com::DispatchTable<ClassFactory>& ClassFactory::Table() {
    using F = ClassFactory;
    // The strings are the names a caller by name must use. Instance and the CreateNamed template
    // are not in the table and can be reached from C++ alone.
    static const bv::com::DispatchTable<F> t = bv::com::DispatchTable<F>("ClassFactory")
                                                   .Method("CreateClass", &F::CreateClass)
                                                   .Method("CreateNamedClass", &F::CreateNamedClass)
                                                   .Method("CreateClassCollection", &F::CreateClassCollection)
                                                   .Method("CreateEnumCollection", &F::CreateEnumCollection)
                                                   .Get("EnumConverter", &F::EnumConverter);
    return t;
}

}  // namespace bv::wizproj
