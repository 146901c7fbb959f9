// The creatable collections: "BvXmlComLib5.stringCol.1" and "BvXmlComLib5.XmlCollectionBase.1"
// (and without ".1").
#include "platform/com/class_registry.h"
#include "runtime/com/collections/typed_collection.h"

namespace BvXmlComLib5 {
namespace {
// Hands the registry one maker function for each creatable name; the registrar below receives this
// function during static initialisation, so a name not listed here is not registered through it.
void RegisterCollectionClasses() {
    using bv::com::MakeDispatch;
    bv::com::ClassRegistry& r = bv::com::ClassRegistry::Instance();
    r.Register("BvXmlComLib5.stringCol.1", &MakeDispatch<stringCol>);
    r.Register("BvXmlComLib5.XmlCollectionBase.1", &MakeDispatch<NullXmlCollectionBase>);
}
const bv::com::LibraryRegistrar registrar(&RegisterCollectionClasses);
}  // namespace
}  // namespace BvXmlComLib5
