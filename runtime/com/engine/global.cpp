/*
 * Makes the engine's shared objects on first request and keeps them in a Global that belongs to
 * the calling thread. Each getter fills its member once and later returns the same object, so the
 * members need no lock. The class factory and the generated-class helper come from maker
 * functions, which are shared by all threads and therefore atomic. Those makers have to be set
 * before the first request for their object.
 */
#include "runtime/com/engine/global.h"

#include <atomic>

#include "runtime/com/engine/namespace_utils.h"
#include "runtime/com/engine/xml_object_base_helper.h"
#include "runtime/com/engine/xml_serialization_context.h"
#include "runtime/com/values/conversions.h"
#include "runtime/com/values/lib_error.h"
#include "runtime/com/values/whitespace_utils_cls.h"

namespace BvXmlComLib5 {

namespace {
std::atomic<Global::Maker> classFactoryMaker{nullptr};
std::atomic<Global::Maker> generatedClassHelperMaker{nullptr};

// Raises 429 while no maker is set. The caller's member then stays empty, so a later request tries
// again and succeeds once the maker is there.
bv::com::Ptr<bv::com::Dispatch> Make(const std::atomic<Global::Maker>& maker, const char* name) {
    Global::Maker m = maker.load();
    if (!m) Raise(429, "BvXmlComLib5", std::string("The class ") + name + " is not available");
    return m();
}
}  // namespace

// Constructor and destructor are defined here because the header just declares the member classes,
// and releasing their pointers needs the full types included above.
Global::Global() = default;
Global::~Global() = default;

// The reference is good on this thread until it ends; another thread gets a different object and
// must not be handed this one.
Global& Global::Current() {
    // Released when the thread ends; the members it holds go with it.
    thread_local bv::com::Ptr<Global> current(new Global());
    return *current;
}

// A thread that already holds its class factory keeps it; a new maker affects later first
// requests.
void Global::SetClassFactoryMaker(Maker maker) { classFactoryMaker.store(maker); }
void Global::SetXmlGeneratedClassHelperMaker(Maker maker) { generatedClassHelperMaker.store(maker); }

bv::com::Ptr<bv::com::Dispatch> Global::ClassFactory() {
    if (!classFactory_) classFactory_ = Make(classFactoryMaker, "ClassFactoryCls");
    return classFactory_;
}

// The object is the one SharedConversionsPtr gives, not one made here; the member just holds on to
// it.
bv::com::Ptr<ConversionsCls> Global::Conversions() {
    if (!conversions_) conversions_ = SharedConversionsPtr();
    return conversions_;
}

bv::com::Ptr<WhitespaceUtilsCls> Global::WhitespaceUtils() {
    if (!whitespace_) whitespace_ = SharedWhitespaceUtilsPtr();
    return whitespace_;
}

bv::com::Ptr<XmlObjectBaseHelperCls> Global::XmlObjectBaseHelper() {
    if (!helper_) helper_ = bv::com::MakePtr<XmlObjectBaseHelperCls>();
    return helper_;
}

bv::com::Ptr<bv::com::Dispatch> Global::XmlGeneratedClassHelper() {
    if (!generatedClassHelper_) generatedClassHelper_ = Make(generatedClassHelperMaker, "XmlGeneratedClassHelperCls");
    return generatedClassHelper_;
}

bv::com::Ptr<XmlSerializationContext> Global::DefaultXmlSerializationContext() {
    if (!defaultContext_) defaultContext_ = bv::com::MakePtr<XmlSerializationContext>();
    return defaultContext_;
}

bv::com::Ptr<NamespaceUtilsCls> Global::NamespaceUtils() {
    if (!namespaceUtils_) namespaceUtils_ = bv::com::MakePtr<NamespaceUtilsCls>();
    return namespaceUtils_;
}

// Built once and shared by all threads. NamespaceUtils is left out, so it cannot be reached by
// name through this table.
const bv::com::DispatchTable<Global>& Global::Table() {
    static const bv::com::DispatchTable<Global> t = bv::com::DispatchTable<Global>("Global")
                                                        .Get("ClassFactory", &Global::ClassFactory)
                                                        .Get("Conversions", &Global::Conversions)
                                                        .Get("WhitespaceUtils", &Global::WhitespaceUtils)
                                                        .Get("XmlObjectBaseHelper", &Global::XmlObjectBaseHelper)
                                                        .Get("XmlGeneratedClassHelper", &Global::XmlGeneratedClassHelper)
                                                        .Get("DefaultXmlSerializationContext",
                                                             &Global::DefaultXmlSerializationContext);
    return t;
}

}  // namespace BvXmlComLib5
