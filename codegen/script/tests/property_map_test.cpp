// PropertyMap and PropertyStringCol: names with letter case, name order, the 21004 error,
// defaults and the dirty flag.
#include <gtest/gtest.h>

#include "codegen/script/property_map.h"
#include "platform/com/conversions.h"
#include "platform/com/testing/error_of.h"

namespace bv::script {
namespace {

using com::Variant;
using com::testing::ErrorOf;

// Exercises the two name-keyed collections through the members a script would use. The helper
// walks an enumerator and reads PropertyName from each entry late-bound, so the order of the names
// can be compared as one vector. Each test starts with fresh collections and then depends on the
// order of its own steps, since later counts and dirty flags follow from the earlier calls.
// Failures are caught with ErrorOf and compared by number, source or text.
std::vector<std::string> NamesInOrder(com::Ptr<com::Enumerator> walk) {
    std::vector<std::string> names;
    for (Variant v; walk->Next(v);) names.push_back(com::CStr(com::GetProperty(v, "PropertyName")));
    return names;
}

TEST(PropertyMap, EntriesByNameWithCaseInNameOrder) {
    auto map = com::MakePtr<PropertyMap>();
    const auto first = map->Add("b", Variant(1));
    map->Add("a", Variant("x"));
    map->Add("B", Variant(2));
    const auto again = map->Add("b", Variant(3));
    EXPECT_EQ(again.get(), first.get());  // the same entry, new value
    // Four Adds gave three names: the second "b" replaced the value in the entry it found.
    EXPECT_EQ(map->Count(), 3);
    EXPECT_EQ(map->Item("b"), Variant(3));
    EXPECT_EQ(map->Item("B"), Variant(2));
    EXPECT_TRUE(map->Exists("a"));
    EXPECT_FALSE(map->Exists("A"));
    // Capitals sort before small letters, so "B" comes ahead of "a" although it was added after
    // it.
    EXPECT_EQ(NamesInOrder(map->NewEnum()), (std::vector<std::string>{"B", "a", "b"}));
    map->Remove("a");
    EXPECT_EQ(map->Count(), 2);
    EXPECT_NE(ErrorOf([&] { map->Remove("a"); }).number(), 0);  // the collection's own error
    map->Clear();
    EXPECT_EQ(map->Count(), 0);
}

TEST(PropertyMap, MissingNameFailsOrTakesTheDefault) {
    auto map = com::MakePtr<PropertyMap>();
    const auto e = ErrorOf([&] { map->Item("Schema"); });
    EXPECT_EQ(e.number(), kItemNotFound);
    EXPECT_EQ(e.source(), "PropertyMap.Item");
    EXPECT_EQ(e.description(), "Failed to find the item Schema in the map");
    // The failed lookup must not leave an empty entry behind.
    EXPECT_EQ(map->Count(), 0);
    auto obj = com::MakePtr<PropertyMap>();
    EXPECT_EQ(map->Item("Obj", Variant(obj)).objVal().get(), obj.get());  // added, as the object
    EXPECT_EQ(map->Item("Obj").objVal().get(), obj.get());
    // Late-bound: the default member is Item.
    Variant key[] = {Variant("Obj")};
    EXPECT_EQ(com::GetProperty(Variant(map), "", key).objVal().get(), obj.get());
}

TEST(PropertyStringCol, DirtyFlagAndStringDefaults) {
    auto col = com::MakePtr<PropertyStringCol>();
    EXPECT_FALSE(col->IsDirty());
    col->Add("k", "v");
    EXPECT_TRUE(col->IsDirty());
    col->ClearDirty();
    EXPECT_FALSE(col->IsDirty());
    EXPECT_EQ(col->Item("k"), "v");
    EXPECT_FALSE(col->IsDirty());  // reading changes nothing
    // A default for a missing name is stored as text, so 5 becomes "5", and because this adds an
    // entry it sets the dirty flag again.
    EXPECT_EQ(col->Item("n", Variant(5)), "5");
    EXPECT_TRUE(col->IsDirty());
    EXPECT_EQ(col->Item("n"), "5");
    col->ClearDirty();
    col->Remove("n");
    EXPECT_TRUE(col->IsDirty());
    col->ClearDirty();
    // "k" is still in the collection here, so Clear has something to remove when it sets the flag.
    col->Clear();
    EXPECT_TRUE(col->IsDirty());
    const auto e = ErrorOf([&] { col->Item("gone"); });
    EXPECT_EQ(e.number(), kItemNotFound);
    EXPECT_EQ(e.description(), "Failed to find the item gone in the map");
}

}  // namespace
}  // namespace bv::script
