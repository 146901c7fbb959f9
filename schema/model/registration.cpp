#include "schema/model/registration.h"

#include <string>

#include "platform/com/class_registry.h"
#include "schema/model/attribute_any.h"
#include "schema/model/attribute_class.h"
#include "schema/model/attribute_enum.h"
#include "schema/model/attribute_primitive.h"
#include "schema/model/def_class.h"
#include "schema/model/def_enum.h"
#include "schema/model/def_enum_value.h"
#include "schema/model/fast_text_replace.h"
#include "schema/model/model_error.h"
#include "schema/model/namespace.h"
#include "schema/model/namespace_col.h"
#include "schema/model/schema.h"

namespace bv::schema {

namespace {

// Classes that are registered but that callers cannot create: the collections owned by
// their items and the declared collections that have no implementation.
template <const char* Name>
Ptr<com::Dispatch> NotAvailable() {
    throw com::ComError(com::CLASS_E_CLASSNOTAVAILABLE, VersionedProgId(Name), "Class not available");
}

constexpr char kDefClassCol[] = "DefClassCol";
constexpr char kDefEnumCol[] = "DefEnumCol";
constexpr char kDefEnumValueCol[] = "DefEnumValueCol";
constexpr char kAttributeCol[] = "AttributeCol";
constexpr char kSchemaCol[] = "SchemaCol";
constexpr char kBSTRCol[] = "BSTRCol";
constexpr char kVARIANT_BOOLCol[] = "VARIANT_BOOLCol";
constexpr char klongCol[] = "longCol";

void Register(std::string_view className, com::ClassRegistry::Factory factory) {
    com::ClassRegistry::Instance().Register(VersionedProgId(className), factory);
}

const com::LibraryRegistrar registrar(&RegisterSchemaModelClasses);

}  // namespace

void RegisterSchemaModelClasses() {
    Register("Schema", &com::MakeDispatch<CSchema>);
    Register("Namespace", &com::MakeDispatch<CNamespace>);
    Register("NamespaceCol", &com::MakeDispatch<CNamespaceCol>);
    Register("DefClass", &com::MakeDispatch<CDefClass>);
    Register("DefEnum", &com::MakeDispatch<CDefEnum>);
    Register("DefEnumValue", &com::MakeDispatch<CDefEnumValue>);
    Register("AttributePrimitive", &com::MakeDispatch<CAttributePrimitive>);
    Register("AttributeClass", &com::MakeDispatch<CAttributeClass>);
    Register("AttributeEnum", &com::MakeDispatch<CAttributeEnum>);
    Register("AttributeAny", &com::MakeDispatch<CAttributeAny>);
    Register("FastTextReplace", &com::MakeDispatch<CFastTextReplace>);
    Register(kDefClassCol, &NotAvailable<kDefClassCol>);
    Register(kDefEnumCol, &NotAvailable<kDefEnumCol>);
    Register(kDefEnumValueCol, &NotAvailable<kDefEnumValueCol>);
    Register(kAttributeCol, &NotAvailable<kAttributeCol>);
    Register(kSchemaCol, &NotAvailable<kSchemaCol>);
    Register(kBSTRCol, &NotAvailable<kBSTRCol>);
    Register(kVARIANT_BOOLCol, &NotAvailable<kVARIANT_BOOLCol>);
    Register(klongCol, &NotAvailable<klongCol>);
}

}  // namespace bv::schema
