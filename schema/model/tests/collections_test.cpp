// The collections' order, index rules, lookups and errors.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/com/variant.h"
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
#include "schema/model/tests/foreign_objects.h"
#include "schema/model/tests/model_test_util.h"

namespace bv::schema {
namespace {

using testing::ExpectComError;

const NullableString kEmpty{std::string()};
const NullableString kNull;

// The index rules are the same for every collection: check them on each with three entries.
struct IndexCase {
    std::string name;
    std::function<Ptr<com::Object>(int32_t)> item;  // Item(i)
    std::function<void(int32_t)> remove;
    std::vector<Ptr<com::Object>> entries;
};

std::vector<IndexCase> ThreeEntryCollections(Ptr<CSchema> s, Ptr<CDefClass> owner) {
    std::vector<IndexCase> cases;
    {
        auto col = s->Classes();
        IndexCase c{"DefClassCol", [col](int32_t i) -> Ptr<com::Object> { return col->Item(i); },
                    [col](int32_t i) { col->Remove(i); }, {}};
        for (int i = 0; i < 3; ++i) c.entries.push_back(col->Add());
        cases.push_back(c);
    }
    {
        auto col = s->GlobalEnumerations();
        IndexCase c{"DefEnumCol", [col](int32_t i) -> Ptr<com::Object> { return col->Item(i); },
                    [col](int32_t i) { col->Remove(i); }, {}};
        for (int i = 0; i < 3; ++i) c.entries.push_back(col->Add());
        cases.push_back(c);
    }
    {
        Ptr<CDefEnum> e(new CDefEnum());
        auto col = e->Values();
        IndexCase c{"DefEnumValueCol", [col](int32_t i) -> Ptr<com::Object> { return col->Item(i); },
                    [col](int32_t i) { col->Remove(i); }, {}};
        for (int i = 0; i < 3; ++i) c.entries.push_back(col->Add());
        cases.push_back(c);
    }
    {
        auto col = owner->Attributes();
        IndexCase c{"AttributeCol", [col](int32_t i) -> Ptr<com::Object> { return col->Item(i); },
                    [col](int32_t i) { col->Remove(i); }, {}};
        for (int i = 0; i < 3; ++i) {
            Ptr<IAttribute> a(new CAttributePrimitive());
            col->Add(a);
            c.entries.push_back(a);
        }
        cases.push_back(c);
    }
    {
        auto col = s->Namespaces();
        IndexCase c{"NamespaceCol", [col](int32_t i) -> Ptr<com::Object> { return col->Item(com::Variant(i)); },
                    [col](int32_t i) { col->Remove(i); }, {}};
        for (int i = 0; i < 3; ++i) c.entries.push_back(col->Add());
        cases.push_back(c);
    }
    return cases;
}

TEST(CollectionIndex, SameRulesEverywhere) {
    Ptr<CSchema> s(new CSchema());
    Ptr<CDefClass> owner(new CDefClass());
    for (IndexCase& c : ThreeEntryCollections(s, owner)) {
        SCOPED_TRACE(c.name);
        const std::string source = "BVSchemaLib5." + c.name + ".1";
        for (int32_t i : {1, 2, 3}) EXPECT_EQ(c.item(i), c.entries[i - 1]);
        EXPECT_EQ(c.item(0), c.entries[0]);
        EXPECT_EQ(c.item(-5), c.entries[0]);
        ExpectComError([&] { c.item(4); }, com::E_FAIL, source, "");  // no text
        for (int32_t i : {0, 4})
            ExpectComError([&] { c.remove(i); }, com::E_FAIL, source, "Subscript out of range");
        c.remove(2);  // later entries move up
        EXPECT_EQ(c.item(2), c.entries[2]);
        c.remove(1);
        c.remove(1);
        ExpectComError([&] { c.item(1); }, com::E_FAIL, source, "");  // empty
    }
}

TEST(DefClassColLookup, NameAndNamespaceExactly) {
    Ptr<CSchema> s(new CSchema());
    auto classes = s->Classes();
    Ptr<INamespace> ns = s->Namespaces()->Add();
    ns->SetSchemaNamespace("urn:x");
    Ptr<IDefClass> inNs = classes->Add();
    inNs->SetName("A");
    inNs->SetNamespace(ns);
    Ptr<IDefClass> noNs = classes->Add();
    noNs->SetName("A");

    struct Case {
        NullableString name, ns;
        IDefClass* found;  // null: not found
    };
    for (const Case& c : std::vector<Case>{
             {"A", "urn:x", inNs.get()},
             {"a", "urn:x", nullptr},      // case-sensitive
             {"A", kEmpty, noNs.get()},    // no namespace is the empty URI
             {"A", kNull, nullptr},        // a null namespace argument matches nothing
             {"A ", "urn:x", nullptr},     // no trimming
             {kNull, kEmpty, nullptr},     // the stored names are empty, not null
         }) {
        SCOPED_TRACE(c.name.str() + "|" + c.ns.str() + (c.ns.IsNull() ? "(null)" : ""));
        EXPECT_EQ(classes->Exists(c.name, c.ns), c.found ? VARIANT_TRUE : VARIANT_FALSE);
        if (c.found) {
            EXPECT_EQ(classes->FindItem(c.name, c.ns).get(), c.found);
        } else {
            ExpectComError([&] { classes->FindItem(c.name, c.ns); }, com::E_FAIL, "BVSchemaLib5.DefClassCol.1",
                           "Item not Found");
            ExpectComError([&] { classes->RemoveByName(c.name, c.ns); }, com::E_FAIL,
                           "BVSchemaLib5.DefClassCol.1", "Item not Found");
        }
    }
    EXPECT_EQ(classes->Count(), 2);
}

TEST(DefClassColLookup, DuplicatesAndRemoveByNameTakesTheFirst) {
    Ptr<CSchema> s(new CSchema());
    auto classes = s->Classes();
    Ptr<IDefClass> a = classes->Add();
    a->SetName("A");
    Ptr<IDefClass> b = classes->Add();
    b->SetName("B");
    classes->AddItem(a);  // the same class again
    EXPECT_EQ(classes->Count(), 3);
    classes->RemoveByName("A", kEmpty);
    ASSERT_EQ(classes->Count(), 2);
    EXPECT_EQ(classes->Item(1), b);
    EXPECT_EQ(classes->Item(2), a);
}

TEST(DefEnumColLookup, NullNamespaceIsEmpty) {
    Ptr<CSchema> s(new CSchema());
    auto enums = s->GlobalEnumerations();
    Ptr<IDefEnum> e = enums->Add();
    e->SetName("Colour");
    EXPECT_EQ(enums->Exists("Colour", kNull), VARIANT_TRUE);
    EXPECT_EQ(enums->FindItem("Colour", kEmpty), e);
    EXPECT_EQ(enums->FindItem("Colour", kNull), e);
    EXPECT_EQ(enums->Exists("colour", kEmpty), VARIANT_FALSE);
    ExpectComError([&] { enums->FindItem("Colour", "urn:x"); }, com::E_FAIL, "BVSchemaLib5.DefEnumCol.1",
                   "Item not Found");
    enums->RemoveByName("Colour", kNull);
    EXPECT_EQ(enums->Count(), 0);
}

TEST(AttributeColLookup, ExistsAndAddBefore) {
    Ptr<CDefClass> owner(new CDefClass());
    auto attrs = owner->Attributes();
    Ptr<IAttribute> unnamed(new CAttributePrimitive());
    Ptr<IAttribute> x(new CAttributePrimitive());
    x->SetName("x");
    // Any implementation of IAttribute is kept.
    Ptr<IAttribute> foreign(new testing::ForeignAttribute("f"));
    attrs->Add(unnamed);
    attrs->Add(foreign);
    EXPECT_EQ(attrs->Exists(kNull), VARIANT_TRUE);    // the never-named entry
    EXPECT_EQ(attrs->Exists(kEmpty), VARIANT_FALSE);  // ... is not empty
    EXPECT_EQ(attrs->Exists("f"), VARIANT_TRUE);
    EXPECT_EQ(attrs->Exists("x"), VARIANT_FALSE);

    attrs->AddBefore(x, foreign);
    ASSERT_EQ(attrs->Count(), 3);
    EXPECT_EQ(attrs->Item(2), x);
    EXPECT_EQ(attrs->Item(3), foreign);
    attrs->AddBefore(x, nullptr);  // appends, even when already there
    EXPECT_EQ(attrs->Item(4), x);

    Ptr<IAttribute> stranger(new CAttributePrimitive());
    ExpectComError([&] { attrs->AddBefore(x, stranger); }, com::E_FAIL, "BVSchemaLib5.AttributeCol.1",
                   "Failed to find the Before item in the list");
    ExpectComError([&] { attrs->Add(nullptr); }, com::E_POINTER, "BVSchemaLib5.AttributeCol.1", "");
    EXPECT_EQ(attrs->Count(), 4);
}

TEST(NamespaceColLookup, ByUriNotAlias) {
    Ptr<CNamespaceCol> col(new CNamespaceCol());
    Ptr<INamespace> a = col->Add();
    a->SetSchemaNamespace("urn:a");
    a->SetSchemaAlias("p");
    Ptr<INamespace> empty = col->Add();
    EXPECT_EQ(col->Item(com::Variant("urn:a")), a);
    EXPECT_EQ(col->Item(com::Variant("")), empty);
    ExpectComError([&] { col->Item(com::Variant("p")); }, com::E_FAIL, "BVSchemaLib5.NamespaceCol.1",
                   "Item not Found");
    // A string is always a URI, even one that looks like a number; a number is an index.
    ExpectComError([&] { col->Item(com::Variant("2")); }, com::E_FAIL, "BVSchemaLib5.NamespaceCol.1",
                   "Item not Found");
    EXPECT_EQ(col->Item(com::Variant(2.0)), empty);

    EXPECT_EQ(col->Exists("urn:a"), VARIANT_TRUE);
    EXPECT_EQ(col->Exists("p"), VARIANT_FALSE);
    EXPECT_EQ(col->Exists(kNull), VARIANT_TRUE);  // matches the empty SchemaNamespace
    col->Remove(2);
    EXPECT_EQ(col->Exists(kNull), VARIANT_FALSE);
    EXPECT_EQ(col->Exists(kEmpty), VARIANT_FALSE);
}

}  // namespace
}  // namespace bv::schema
