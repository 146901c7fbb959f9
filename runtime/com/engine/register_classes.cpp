// The engine's creatable classes by ProgID ("BvXmlComLib5.<Class>.1" and without ".1").
// "BvXmlComLib5.Global" answers the calling thread's object.
#include "platform/com/class_registry.h"
#include "runtime/com/engine/class_info.h"
#include "runtime/com/engine/global.h"
#include "runtime/com/engine/xml_generated_class.h"
#include "runtime/com/engine/xml_object_base.h"
#include "runtime/com/engine/xml_serialization_context.h"

namespace BvXmlComLib5 {

namespace {
// Creates no new instance: repeated requests on one thread share the same object and its state,
// while the MakeDispatch entries below construct an object.
bv::com::Ptr<bv::com::Dispatch> CurrentGlobal() { return bv::com::Ptr<bv::com::Dispatch>(&Global::Current()); }

void RegisterEngineClasses() {
    using bv::com::MakeDispatch;
    bv::com::ClassRegistry& r = bv::com::ClassRegistry::Instance();
    r.Register("BvXmlComLib5.XmlSerializationContext.1", &MakeDispatch<XmlSerializationContext>);
    r.Register("BvXmlComLib5.ClassInfo.1", &MakeDispatch<ClassInfo>);
    // The interface's ProgID creates the Null class, whose table bears the interface's name.
    // XmlGeneratedClass is handled the same way.
    r.Register("BvXmlComLib5.XmlObjectBase.1", &MakeDispatch<NullXmlObjectBase>);
    r.Register("BvXmlComLib5.XmlGeneratedClass.1", &MakeDispatch<NullXmlGeneratedClass>);
    r.Register("BvXmlComLib5.Global.1", &CurrentGlobal);
}

// Hands the function over during static initialization. Nothing else in this file refers to
// RegisterEngineClasses, so the ProgIDs depend on this object being linked in.
const bv::com::LibraryRegistrar registrar(&RegisterEngineClasses);
}  // namespace

}  // namespace BvXmlComLib5
