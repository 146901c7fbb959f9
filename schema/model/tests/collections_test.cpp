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

// The lookups by name and by object answer as a plain search of the entries in order would,
// whatever happened to the entries since they came in: renames (to a new name, to a taken
// one, to null), moves to another namespace, a namespace that changes its URI, the same
// class twice, removals by position and by name. Each check asks every question twice, so
// that a lookup right after a change and one with no change in between are both seen.
class ClassLookups {
public:
    ClassLookups() : s_(new CSchema()), classes_(s_->Classes()) {
        a_ = s_->Namespaces()->Add();
        a_->SetSchemaNamespace("urn:a");
        b_ = s_->Namespaces()->Add();
        b_->SetSchemaNamespace("urn:b");
        for (int i = 0; i < 12; ++i) {  // more than a collection scans without an index
            Ptr<IDefClass> c = classes_->Add();
            c->SetName("C" + std::to_string(i));
            if (i % 3 != 2) c->SetNamespace(i % 3 == 0 ? a_ : b_);
            all_.push_back(c);
        }
    }
    Ptr<IDefClass> c(int i) const { return all_[static_cast<std::size_t>(i)]; }
    const Ptr<INamespace>& a() const { return a_; }
    const Ptr<CDefClassCol>& classes() const { return classes_; }

    // The position (0-based) of the first entry of this name and URI, by the rule; -1 if none.
    int Expected(const NullableString& name, const NullableString& uri) const {
        const auto& items = classes_->Items();
        for (std::size_t i = 0; i < items.size(); ++i) {
            const auto ns = items[i]->Namespace();
            const NullableString itemUri = ns ? ns->SchemaNamespace() : kEmpty;
            if (items[i]->Name() == name && itemUri == uri) return static_cast<int>(i);
        }
        return -1;
    }

    void Check(const std::vector<std::pair<NullableString, NullableString>>& extra) const {
        std::vector<std::pair<NullableString, NullableString>> keys = extra;
        for (const Ptr<IDefClass> x : classes_->Items()) {
            const auto ns = x->Namespace();
            keys.emplace_back(x->Name(), ns ? ns->SchemaNamespace() : kEmpty);
            keys.emplace_back(x->Name(), "urn:elsewhere");
        }
        for (const auto& [name, uri] : keys) {
            SCOPED_TRACE((name.IsNull() ? std::string("(null)") : name.str()) + "|" + uri.str());
            const int at = Expected(name, uri);
            for (int round = 0; round < 2; ++round) {
                EXPECT_EQ(classes_->Exists(name, uri), at >= 0 ? VARIANT_TRUE : VARIANT_FALSE);
                if (at >= 0) {
                    EXPECT_EQ(classes_->FindItem(name, uri).get(),
                              static_cast<IDefClass*>(classes_->Items()[static_cast<std::size_t>(at)].get()));
                } else {
                    ExpectComError([&] { classes_->FindItem(name, uri); }, com::E_FAIL,
                                   "BVSchemaLib5.DefClassCol.1", "Item not Found");
                }
            }
        }
        for (const auto& x : all_) {
            bool there = false;
            for (const auto& y : classes_->Items()) there = there || static_cast<IDefClass*>(y.get()) == x.get();
            EXPECT_EQ(classes_->Holds(x.get()), there) << x->Name().str();
        }
    }

    // RemoveByName takes out the first entry of the name, and only that one.
    void RemoveByName(const NullableString& name, const NullableString& uri) const {
        std::vector<Ptr<CDefClass>> expected = classes_->Items();
        const int at = Expected(name, uri);
        ASSERT_GE(at, 0);
        expected.erase(expected.begin() + at);
        classes_->RemoveByName(name, uri);
        EXPECT_EQ(classes_->Items(), expected);
    }

private:
    Ptr<CSchema> s_;
    Ptr<CDefClassCol> classes_;
    Ptr<INamespace> a_, b_;
    std::vector<Ptr<IDefClass>> all_;
};

TEST(CollectionIndex, LookupsFollowRenamesAndRemovals) {
    using Keys = std::vector<std::pair<NullableString, NullableString>>;
    struct Case {
        std::string what;
        std::function<void(const ClassLookups&)> change;
        Keys ask;  // besides the names of the entries
    };
    const std::vector<Case> cases{
        {"renamed: the old name is gone, the new one found",
         [](const ClassLookups& f) { f.c(3)->SetName("Renamed"); },
         {{"C3", "urn:a"}, {"Renamed", "urn:a"}}},
        {"renamed to a taken name: the earlier entry is found first",
         [](const ClassLookups& f) {
             f.c(9)->SetName("C0");  // later than C0
             f.c(6)->SetName("C9");  // earlier than the old C9
         },
         {{"C0", "urn:a"}, {"C9", "urn:a"}, {"C6", "urn:a"}}},
        {"renamed one way and back",
         [](const ClassLookups& f) {
             f.c(4)->SetName("X");
             f.classes()->Exists("X", "urn:b");
             f.c(4)->SetName("C4");
         },
         {{"X", "urn:b"}, {"C4", "urn:b"}}},
        {"renamed to null and to empty",
         [](const ClassLookups& f) {
             f.c(8)->SetName(kNull);
             f.c(5)->SetName(kEmpty);
         },
         {{kNull, kEmpty}, {kEmpty, kEmpty}, {"C8", kEmpty}}},
        {"moved to another namespace, and a namespace's URI changed",
         [](const ClassLookups& f) {
             f.c(4)->SetNamespace(f.a());
             f.a()->SetSchemaNamespace("urn:z");
         },
         {{"C4", "urn:a"}, {"C4", "urn:b"}, {"C4", "urn:z"}, {"C0", "urn:a"}}},
        {"removed by position: the later entries move up",
         [](const ClassLookups& f) {
             f.classes()->Remove(1);
             f.classes()->Remove(f.classes()->Count());
             f.classes()->Remove(5);
         },
         {{"C0", "urn:a"}, {"C11", kEmpty}}},
        {"removed by name, then the name given to another class",
         [](const ClassLookups& f) {
             f.RemoveByName("C7", "urn:b");
             f.c(10)->SetName("C7");
         },
         {{"C7", "urn:b"}, {"C10", "urn:b"}}},
        {"the same class twice: removing its first entry leaves the second",
         [](const ClassLookups& f) {
             f.classes()->AddItem(f.c(2));
             f.classes()->Exists("C2", kEmpty);
             f.classes()->Exists("C2", kEmpty);
             f.classes()->Remove(3);  // its first entry
             EXPECT_EQ(f.classes()->Item(f.classes()->Count()).get(), f.c(2).get());
         },
         {{"C2", kEmpty}}},
        {"the same class twice with another of its name between: its later entry removed",
         [](const ClassLookups& f) {
             f.c(9)->SetName("C0");  // both in urn:a
             f.classes()->AddItem(f.c(0));
             f.classes()->Exists("C0", "urn:a");
             f.classes()->Exists("C0", "urn:a");
             f.classes()->Remove(f.classes()->Count());
         },
         {{"C0", "urn:a"}}},
        {"the same class twice, renamed, then removed by name one entry at a time",
         [](const ClassLookups& f) {
             f.classes()->AddItem(f.c(1));
             f.classes()->AddItem(f.c(0));
             f.c(1)->SetName("C0");  // now C0 (urn:a) and C1 (urn:b) share a name
             f.classes()->Exists("C0", "urn:b");
             f.RemoveByName("C0", "urn:b");
             f.RemoveByName("C0", "urn:a");
             f.RemoveByName("C0", "urn:b");
         },
         {{"C0", "urn:a"}, {"C0", "urn:b"}, {"C1", "urn:b"}}},
        {"emptied from the end and filled again in another order, as the class sort does",
         [](const ClassLookups& f) {
             std::vector<Ptr<CDefClass>> kept = f.classes()->Items();
             f.classes()->Exists("C1", "urn:b");
             while (f.classes()->Count() > 0) f.classes()->Remove(f.classes()->Count());
             for (auto it = kept.rbegin(); it != kept.rend(); ++it) f.classes()->AddItem(Ptr<IDefClass>(*it));
         },
         {{"C1", "urn:b"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClassLookups f;
        f.Check({});  // the index is built before the change
        c.change(f);
        f.Check(c.ask);
    }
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
