// A small schema model for the naming tests: namespaces, classes with attributes, and
// enumerations with values, each made in one call.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "schema/model/attribute_col.h"
#include "schema/model/attribute_primitive.h"
#include "schema/model/def_class.h"
#include "schema/model/def_class_col.h"
#include "schema/model/def_enum.h"
#include "schema/model/def_enum_col.h"
#include "schema/model/def_enum_value.h"
#include "schema/model/def_enum_value_col.h"
#include "schema/model/namespace_col.h"
#include "schema/model/schema.h"

namespace bv::parser::testing {

using com::Ptr;
using namespace bv::schema;

struct ModelBuilder {
    Ptr<CSchema> schema = com::MakePtr<CSchema>();

    Ptr<INamespace> Namespace(const std::string& uri, const std::string& alias, const std::string& classNamespace = {}) {
        auto ns = schema->Namespaces()->Add();
        ns->SetSchemaNamespace(uri);
        ns->SetSchemaAlias(alias);
        if (!classNamespace.empty()) ns->SetClassNamespace(classNamespace);
        return ns;
    }
    Ptr<IDefClass> Class(const Ptr<INamespace>& ns, const std::string& name, const std::string& mapped = {}) {
        auto c = schema->Classes()->Add();
        c->SetName(name);
        c->SetNamespace(ns);
        if (!mapped.empty()) c->SetMappedClassName(mapped);
        return c;
    }
    // A class that is not in the schema's Classes (a base or derived class of a test).
    static Ptr<IDefClass> LooseClass(const std::string& name, const std::string& mapped = {}) {
        Ptr<IDefClass> c(new CDefClass());
        c->SetName(name);
        if (!mapped.empty()) c->SetMappedClassName(mapped);
        return c;
    }
    static Ptr<IAttribute> Attribute(const Ptr<IDefClass>& cls, const std::string& name) {
        Ptr<IAttribute> a(new CAttributePrimitive());
        a->SetName(name);
        cls->Attributes()->Add(a);
        return a;
    }
    static void Derive(const Ptr<IDefClass>& base, const Ptr<IDefClass>& derived) {
        derived->BaseClasses()->AddItem(base);
        base->DerivedClasses()->AddItem(derived);
    }
    Ptr<IDefEnum> GlobalEnum(const Ptr<INamespace>& ns, const std::string& name) {
        auto e = schema->GlobalEnumerations()->Add();
        e->SetName(name);
        e->SetNamespace(ns);
        return e;
    }
    static Ptr<IDefEnum> LocalEnum(const Ptr<IDefClass>& cls, const std::string& name) {
        auto e = cls->LocalEnumerations()->Add();
        e->SetName(name);
        e->SetNamespace(cls->Namespace());
        return e;
    }
    static Ptr<IDefEnumValue> Value(const Ptr<IDefEnum>& e, const std::string& value, const std::string& mapped = {}) {
        auto v = e->Values()->Add();
        v->SetValue(value);
        if (!mapped.empty()) v->SetMappedValue(mapped);
        return v;
    }
};

// Every output language, for tests that hold in each.
constexpr LanguageType kAllLanguages[] = {LanguageType_CPP, LanguageType_CS, LanguageType_JAVA, LanguageType_VB6};

// A model with the default namespace "urn:orders", for the tests of the name makers.
class OrdersModelTest : public ::testing::Test {
protected:
    ModelBuilder m;
    Ptr<INamespace> ns = m.Namespace("urn:orders", "Orders", "OrdersNs");
    void SetUp() override { m.schema->Namespaces()->SetDefault(ns); }
};

}  // namespace bv::parser::testing
