/*
 * Checks the collection helpers on collections handed over as Variants: finding an item by value,
 * by key or by index, copying items across, and removing them. Objects are matched by identity, so
 * the tests keep the pointers they add and also try fresh ones, which must not match.
 */
#include <gtest/gtest.h>

#include "common/collection_helpers.h"
#include "helpers/bv_collection.h"
#include "platform/com/vb_collection.h"

namespace bv {
namespace {

using com::Variant;

class Thing : public com::Object {};

TEST(CollectionHelpers, ContainsValue) {
    auto c = com::MakePtr<com::VbCollection>();
    auto obj = com::MakePtr<Thing>();
    c->Add(Variant("abc"));
    c->Add(Variant(int32_t{5}));
    c->Add(Variant::Null());
    c->Add(Variant(com::Ptr<com::Object>(obj)));
    Variant col(c);
    EXPECT_TRUE(CollectionHelpers::ContainsValue(col, Variant("abc")));
    EXPECT_FALSE(CollectionHelpers::ContainsValue(col, Variant("ABC")));  // strings exact
    // The stored item is the Long 5; the Double 5.0 matches it, so these numbers compare by value
    // across types.
    EXPECT_TRUE(CollectionHelpers::ContainsValue(col, Variant(5.0)));
    EXPECT_TRUE(CollectionHelpers::ContainsValue(col, Variant(com::Ptr<com::Object>(obj))));
    EXPECT_FALSE(CollectionHelpers::ContainsValue(col, Variant(com::Ptr<com::Object>(com::MakePtr<Thing>()))));
    // A Variant that holds no collection gives false and raises nothing.
    EXPECT_FALSE(CollectionHelpers::ContainsValue(Variant("not a collection"), Variant("x")));
}

TEST(CollectionHelpers, ItemAndKeyExists) {
    auto vb = com::MakePtr<com::VbCollection>();
    auto bv = com::MakePtr<helpers::BVCollection>();
    EXPECT_FALSE(CollectionHelpers::ItemExists(Variant(vb), Variant("k")));
    vb->Add(Variant(1), Variant("Key"));
    bv->Add(Variant(1), Variant("Key"));
    // Both collection classes must agree: the key is found whatever its case, and index 2 is past
    // the single item.
    for (Variant c : {Variant(vb), Variant(bv)}) {
        EXPECT_TRUE(CollectionHelpers::ItemExists(c, Variant("KEY")));
        EXPECT_TRUE(CollectionHelpers::KeyExists(c, Variant("key")));
        EXPECT_FALSE(CollectionHelpers::KeyExists(c, Variant("other")));
        EXPECT_FALSE(CollectionHelpers::ItemExists(c, Variant(int32_t{2})));
    }
}

TEST(CollectionHelpers, AppendRemoveClear) {
    auto src = com::MakePtr<com::VbCollection>();
    auto dst = com::MakePtr<com::VbCollection>();
    auto a = com::MakePtr<Thing>(), b = com::MakePtr<Thing>();
    // a goes in twice with b between, so the order left over shows which of the two RemoveObject
    // took.
    for (auto& p : {a, b, a}) src->Add(Variant(com::Ptr<com::Object>(p)));
    CollectionHelpers::AppendCollection(Variant(src), Variant(dst));
    ASSERT_EQ(dst->Count(), 3);
    CollectionHelpers::RemoveObject(Variant(dst), Variant(com::Ptr<com::Object>(a)));
    ASSERT_EQ(dst->Count(), 2);  // only the first of the two
    EXPECT_EQ(dst->At(0).objVal().get(), b.get());
    EXPECT_EQ(dst->At(1).objVal().get(), a.get());
    // Removing an object that is not there changes nothing.
    CollectionHelpers::RemoveObject(Variant(dst), Variant(com::Ptr<com::Object>(com::MakePtr<Thing>())));
    EXPECT_EQ(dst->Count(), 2);
    CollectionHelpers::ClearCollection(Variant(dst));
    EXPECT_EQ(dst->Count(), 0);
}

}  // namespace
}  // namespace bv
