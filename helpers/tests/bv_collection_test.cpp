/*
 * Exercises the keyed collection both through direct calls and through dispatch by name. The tests
 * fix the order that keys impose on the elements, the keys made up for elements added without one,
 * the error numbers of failed calls, and what an enumerator does while elements disappear.
 * Collections that are enumerated here are created with MakePtr; those that are only looked up
 * also live on the stack.
 */
#include <gtest/gtest.h>

#include "helpers/bv_collection.h"
#include "platform/com/class_registry.h"
#include "platform/com/com_error.h"
#include "platform/com/testing/error_of.h"

namespace bv::helpers {
namespace {

using com::testing::ErrorNumberOf;

using com::ComError;
using com::Variant;

// Drains a fresh enumerator until Next answers false, so comparing the result checks the order as
// well as the content.
std::vector<std::string> Values(BVCollection& c) {
    std::vector<std::string> out;
    auto e = c.NewEnum();
    for (Variant v; e->Next(v);) out.push_back(v.strVal());
    return out;
}

// The keys go in as b, A, c and the elements come out as A, b, c: positions start at 1 and follow
// key order, not adding order.
TEST(BVCollection, CaseInsensitiveKeysOrderedUpperCased) {
    auto c = com::MakePtr<BVCollection>();
    c->Add(Variant("vb"), Variant("b"));
    c->Add(Variant("vA"), Variant("A"));
    c->Add(Variant("vc"), Variant("c"));
    EXPECT_EQ(c->Item(Variant(int32_t{1})).strVal(), "vA");
    // A 16-bit integer is accepted as a position just like a 32-bit one.
    EXPECT_EQ(c->Item(Variant(int16_t{2})).strVal(), "vb");
    EXPECT_EQ(c->Item(Variant("C")).strVal(), "vc");
    EXPECT_TRUE(c->Exists(Variant("a")));
    try {
        c->Add(Variant("x"), Variant("B"));
        FAIL();
    } catch (const ComError& e) {
        EXPECT_EQ(e.number(), com::E_FAIL);
        EXPECT_EQ(e.description(), "The key is already associated with an element of this collection");
        EXPECT_EQ(e.source(), "BVHelperLib5.BVCollection.1");
    }
    // The refused duplicate must leave the collection as it was, still with "vb" under its key.
    EXPECT_EQ(c->Count(), 3);
    EXPECT_EQ(Values(*c), (std::vector<std::string>{"vA", "vb", "vc"}));
}

// With case respected, "B" (0x42) sorts before "a" (0x61), and "a" before "ab" because a prefix
// comes first.
TEST(BVCollection, CaseSensitiveKeysInCodeUnitOrder) {
    auto p = com::MakePtr<BVCollection>();
    BVCollection& c = *p;
    // Has to come before the first Add, since the setting is locked once an element is present.
    c.SetCaseSensitive(true);
    c.Add(Variant("a"), Variant("a"));
    c.Add(Variant("B"), Variant("B"));
    c.Add(Variant("\xEF\xBD\x81"), Variant("\xEF\xBD\x81"));          // U+FF41
    c.Add(Variant("\xF0\x9F\x98\x80"), Variant("\xF0\x9F\x98\x80"));  // U+1F600, after U+FF41 in UTF-8
    c.Add(Variant("ab"), Variant("ab"));
    EXPECT_FALSE(c.Exists(Variant("A")));
    // UTF-16 code units: the surrogate 0xD83D of U+1F600 comes before 0xFF41.
    EXPECT_EQ(Values(c), (std::vector<std::string>{"B", "a", "ab", "\xF0\x9F\x98\x80", "\xEF\xBD\x81"}));
}

// Generated keys count up from 1000000, so sorting by key reproduces the adding order. A Missing
// key argument counts as no key at all.
TEST(BVCollection, GeneratedKeysKeepAddingOrder) {
    auto p = com::MakePtr<BVCollection>();
    BVCollection& c = *p;
    c.Add(Variant("one"));
    c.Add(Variant("two"), Variant::Missing());
    c.Add(Variant("three"));
    EXPECT_TRUE(c.Exists(Variant("Bv__1000000__")));
    EXPECT_TRUE(c.Exists(Variant("bv__1000002__")));
    EXPECT_EQ(Values(c), (std::vector<std::string>{"one", "two", "three"}));
    c.RemoveAll();
    EXPECT_EQ(c.Count(), 0);
    // RemoveAll does not restart the counter: after three elements the next key is 1000003, and
    // the earlier keys stay gone.
    c.Add(Variant("four"));
    EXPECT_TRUE(c.Exists(Variant("Bv__1000003__")));
    EXPECT_FALSE(c.Exists(Variant("Bv__1000000__")));
    // A caller's own key that looks generated is passed over, not overwritten.
    c.Add(Variant("mine"), Variant("BV__1000004__"));
    // The counter stands at 1000004, which "mine" already holds in another letter case, so "five"
    // lands on 1000005.
    c.Add(Variant("five"));
    EXPECT_EQ(c.Item(Variant("Bv__1000004__")).strVal(), "mine");
    EXPECT_EQ(c.Item(Variant("Bv__1000005__")).strVal(), "five");
}

// An index of a usable type that finds nothing gives E_FAIL, while an index of the wrong type
// gives E_INVALIDARG. Exists raises neither and answers false for all of them.
TEST(BVCollection, LookupFailures) {
    BVCollection c;
    c.Add(Variant("x"), Variant("k"));
    struct Case { const char* what; Variant index; com::HRESULT hr; };
    const Case cases[] = {
        {"position 0", Variant(int32_t{0}), com::E_FAIL},
        {"position Count + 1", Variant(int32_t{2}), com::E_FAIL},
        {"missing key", Variant("nokey"), com::E_FAIL},
        {"double index", Variant(1.0), com::E_INVALIDARG},
        {"empty index", Variant(), com::E_INVALIDARG},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        EXPECT_EQ(ErrorNumberOf([&] { c.Item(k.index); }), k.hr);
        EXPECT_EQ(ErrorNumberOf([&] { c.Remove(k.index); }), k.hr);
        EXPECT_FALSE(c.Exists(k.index));
    }
    // An integer is fine as a position but refused as a key, and the refused element is not
    // counted.
    EXPECT_EQ(ErrorNumberOf([&] { c.Add(Variant("y"), Variant(int32_t{5})); }), com::E_INVALIDARG);
    EXPECT_EQ(c.Count(), 1);
}

TEST(BVCollection, CaseSensitivityOnlyWhileEmpty) {
    BVCollection c;
    c.Add(Variant("x"), Variant("k"));
    try {
        c.SetCaseSensitive(true);
        FAIL();
    } catch (const ComError& e) {
        EXPECT_EQ(e.number(), com::E_FAIL);
        EXPECT_EQ(e.description(), "Case sensitivity can not be changed after an element has been added to this collection");
    }
    EXPECT_FALSE(c.CaseSensitive());
    // The failed change left keys case-insensitive, so "K" removes "k"; the collection is then
    // empty and the setting can be changed again.
    c.Remove(Variant("K"));
    c.SetCaseSensitive(true);
    EXPECT_TRUE(c.CaseSensitive());
}

// After "a" is handed out, one element already visited and one still ahead are removed. The
// enumerator neither skips "b" nor returns the removed "c", and Reset starts from what is left.
TEST(BVCollection, EnumeratorSurvivesRemoval) {
    auto c = com::MakePtr<BVCollection>();
    for (const char* k : {"a", "b", "c", "d"}) c->Add(Variant(k), Variant(k));
    auto e = c->NewEnum();
    Variant v;
    ASSERT_TRUE(e->Next(v));
    EXPECT_EQ(v.strVal(), "a");
    c->Remove(Variant("A"));
    c->Remove(Variant("C"));
    ASSERT_TRUE(e->Next(v));
    EXPECT_EQ(v.strVal(), "b");
    ASSERT_TRUE(e->Next(v));
    EXPECT_EQ(v.strVal(), "d");
    EXPECT_FALSE(e->Next(v));
    e->Reset();
    ASSERT_TRUE(e->Next(v));
    EXPECT_EQ(v.strVal(), "b");
}

// Arguments are passed in the declared order, value before key. Both the plain and the versioned
// ProgID must create the object.
TEST(BVCollection, ReachableByProgIdAndDispatch) {
    auto obj = com::CreateObject("BVHelperLib5.BVCollection");
    Variant c(obj);
    Variant args[] = {Variant("value"), Variant("key")};
    com::CallMethod(c, "Add", args);
    Variant key[] = {Variant("KEY")};
    EXPECT_EQ(com::GetProperty(c, "", key).strVal(), "value");  // Item is the default member
    EXPECT_EQ(com::CallMethod(c, "Exists", key).boolVal(), true);
    EXPECT_EQ(com::GetProperty(c, "Count").intVal(), 1);
    EXPECT_TRUE(com::CreateObject("BVHelperLib5.BVCollection.1"));
}

}  // namespace
}  // namespace bv::helpers
