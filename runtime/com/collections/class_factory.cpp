/*
 * Publishes the class factory to callers that work by method name, and tells Global how to make
 * one. The dispatch table ties each public name to a member function: the typed collections all go
 * through instances of one Create template, while untyped nodes and their collections have
 * functions of their own. A registrar at namespace scope passes on the maker function, so the
 * factory itself is created later, when Global asks for it.
 */
#include "runtime/com/collections/class_factory.h"

#include "platform/com/class_registry.h"
#include "runtime/com/engine/global.h"

namespace BvXmlComLib5 {

// Naming each Create instance here is also what instantiates the template for that collection
// type. A new collection type therefore needs its own entry before it can be made by name, and its
// InitCollection must accept the full argument list that Create passes.
const bv::com::DispatchTable<ClassFactoryCls>& ClassFactoryCls::Table() {
    using C = ClassFactoryCls;
    // A left-out FormatOverride is the empty one.
    const bv::com::Defaults format{bv::com::Variant(std::string())};
    // Built on the first call and shared by all later ones; C++ guarantees that concurrent first
    // calls construct it only once. The entries for elements and attributes take no default, so
    // the format value applies to the typed collections alone.
    static const bv::com::DispatchTable<C> t = bv::com::DispatchTable<C>("ClassFactoryCls")
                                                   .Method("Create_stringCol", &C::Create<stringCol>, format)
                                                   .Method("Create_base64BinaryCol", &C::Create<base64BinaryCol>, format)
                                                   .Method("Create_booleanCol", &C::Create<booleanCol>, format)
                                                   .Method("Create_i1Col", &C::Create<i1Col>, format)
                                                   .Method("Create_i2Col", &C::Create<i2Col>, format)
                                                   .Method("Create_i4Col", &C::Create<i4Col>, format)
                                                   .Method("Create_i8Col", &C::Create<i8Col>, format)
                                                   .Method("Create_dateCol", &C::Create<dateCol>, format)
                                                   .Method("Create_datetimeCol", &C::Create<datetimeCol>, format)
                                                   .Method("Create_r8Col", &C::Create<r8Col>, format)
                                                   .Method("Create_r4Col", &C::Create<r4Col>, format)
                                                   .Method("Create_durationCol", &C::Create<durationCol>, format)
                                                   .Method("Create_dayCol", &C::Create<dayCol>, format)
                                                   .Method("Create_monthDayCol", &C::Create<monthDayCol>, format)
                                                   .Method("Create_monthCol", &C::Create<monthCol>, format)
                                                   .Method("Create_yearCol", &C::Create<yearCol>, format)
                                                   .Method("Create_yearMonthCol", &C::Create<yearMonthCol>, format)
                                                   .Method("Create_hexBinaryCol", &C::Create<hexBinaryCol>, format)
                                                   .Method("Create_timeCol", &C::Create<timeCol>, format)
                                                   .Method("Create_ui1Col", &C::Create<ui1Col>, format)
                                                   .Method("Create_ui2Col", &C::Create<ui2Col>, format)
                                                   .Method("Create_ui4Col", &C::Create<ui4Col>, format)
                                                   .Method("Create_ui8Col", &C::Create<ui8Col>, format)
                                                   .Method("Create_decimalCol", &C::Create<decimalCol>, format)
                                                   .Method("Create_integerCol", &C::Create<integerCol>, format)
                                                   .Method("Create_Element", &C::CreateElement)
                                                   .Method("Create_ElementCol", &C::CreateElementCol)
                                                   .Method("Create_Attribute", &C::CreateAttribute)
                                                   .Method("Create_AttributeCol", &C::CreateAttributeCol);
    return t;
}

namespace {
bv::com::Ptr<bv::com::Dispatch> MakeFactory() { return bv::com::MakePtr<ClassFactoryCls>(); }
// Global receives a function rather than a finished object because each thread has a factory of
// its own, which a single shared instance could not provide.
void RegisterFactory() { Global::SetClassFactoryMaker(&MakeFactory); }
const bv::com::LibraryRegistrar registrar(&RegisterFactory);
}  // namespace

}  // namespace BvXmlComLib5
