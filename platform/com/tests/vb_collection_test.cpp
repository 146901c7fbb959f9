// VbCollection: positions, keys without case, before/after, errors, late-bound use.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/com/testing/error_of.h"
#include "platform/com/vb_collection.h"

namespace bv::com {
namespace {

using com::testing::ErrorNumberOf;

// Checks VbCollection through direct calls, through late-bound Invoke and through an Enumerator
// while members come and go. This helper joins the members in order into one string, so that a
// test can compare content and order at once. It reads with At(), which counts from 0, while Item,
// Remove, before and after count from 1. Most error and walk cases sit in tables whose expected
// strings show what is left afterwards.
std::string Contents(const VbCollection& c) {
    std::string s;
    for (int32_t i = 0; i < c.Count(); ++i) s += CStr(c.At(static_cast<std::size_t>(i)));
    return s;
}

// Fills the place of an omitted optional argument, so that a later one can still be passed.
const Variant M = Variant::Missing();

TEST(VbCollection, BeforeAndAfterByPositionOrKey) {
    struct Case {
        const char* what;
        // At most one of the two is given in each row; a number is a 1-based position and a string
        // is a key.
        Variant before, after;
        const char* expected;
    } cases[] = {
        {"append", M, M, "abcx"},
        {"before 1", Variant(1), M, "xabc"},
        {"before 3", Variant(3), M, "abxc"},
        {"after 1", M, Variant(1), "axbc"},
        {"after Count", M, Variant(3), "abcx"},
        {"before key", Variant("KB"), M, "axbc"},
        {"after key, other case", M, Variant("kb"), "abxc"},
        {"before as double", Variant(2.0), M, "axbc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        VbCollection col;
        col.Add(Variant("a"), Variant("ka"));
        col.Add(Variant("b"), Variant("kb"));
        col.Add(Variant("c"));
        col.Add(Variant("x"), Variant("kx"), c.before, c.after);
        EXPECT_EQ(Contents(col), c.expected);
        // The new member must be found by its key wherever it was inserted, and whatever the case
        // of the key.
        EXPECT_EQ(CStr(col.Item(Variant("KX"))), "x");
    }
}

TEST(VbCollection, KeysIgnoreCaseIncludingLatin1) {
    VbCollection col;
    col.Add(Variant(1), Variant("Name"));
    // The two bytes C3 84 are one letter in UTF-8 and C3 A4 its small form, so folding byte by
    // byte as ASCII would miss the match.
    col.Add(Variant(2), Variant("\xC3\x84rger"));  // "Ärger"
    EXPECT_EQ(CLng(col.Item(Variant("NAME"))), 1);
    EXPECT_EQ(CLng(col.Item(Variant("\xC3\xA4RGER"))), 2);  // "äRGER"
    EXPECT_EQ(ErrorNumberOf([&] { col.Add(Variant(3), Variant("nAmE")); }), vb::KeyAlreadyAssociated);
    // The refused duplicate must not have been stored without its key.
    EXPECT_EQ(col.Count(), 2);
}

TEST(VbCollection, Errors) {
    VbCollection col;
    col.Add(Variant("a"), Variant("k"));
    col.Add(Variant("b"));
    // The rows share one collection of two members, so a call that left something behind would
    // also upset the rows after it. A bad position gives SubscriptOutOfRange, an unknown key
    // InvalidProcedureCall.
    struct Case {
        const char* what;
        std::function<void()> f;
        int error;
    } cases[] = {
        {"item 0", [&] { col.Item(Variant(0)); }, vb::SubscriptOutOfRange},
        {"item Count+1", [&] { col.Item(Variant(3)); }, vb::SubscriptOutOfRange},
        {"item missing key", [&] { col.Item(Variant("nope")); }, vb::InvalidProcedureCall},
        {"remove missing key", [&] { col.Remove(Variant("nope")); }, vb::InvalidProcedureCall},
        {"remove out of range", [&] { col.Remove(Variant(-1)); }, vb::SubscriptOutOfRange},
        {"duplicate key", [&] { col.Add(Variant("c"), Variant("K")); }, vb::KeyAlreadyAssociated},
        {"numeric key", [&] { col.Add(Variant("c"), Variant(5)); }, vb::TypeMismatch},
        {"before and after", [&] { col.Add(Variant("c"), M, Variant(1), Variant(1)); }, vb::InvalidProcedureCall},
        {"before out of range", [&] { col.Add(Variant("c"), M, Variant(3)); }, vb::SubscriptOutOfRange},
        {"after missing key", [&] { col.Add(Variant("c"), M, M, Variant("zz")); }, vb::InvalidProcedureCall},
        {"index not a number", [&] { col.Item(Variant::Null()); }, 94},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ErrorNumberOf(c.f), c.error);
        EXPECT_EQ(Contents(col), "ab");  // a failed call changes nothing
    }
}

TEST(VbCollection, RemoveByPositionAndKeyFreesTheKey) {
    VbCollection col;
    // The values are "va", "vb" and "vc", so a value cannot be mistaken for its key.
    for (const char* k : {"a", "b", "c"}) col.Add(Variant(std::string("v") + k), Variant(k));
    col.Remove(Variant(2));
    EXPECT_EQ(Contents(col), "vavc");
    col.Remove(Variant("A"));
    EXPECT_EQ(Contents(col), "vc");
    col.Add(Variant("again"), Variant("a"));  // the removed key is free again
    // This key belonged to the member removed by position, which must free the key just as removal
    // by key does.
    col.Add(Variant("bb"), Variant("B"));
    EXPECT_EQ(CStr(col.Item(Variant("b"))), "bb");
    EXPECT_EQ(col.Count(), 3);
}

TEST(VbCollection, LateBoundUseAndEnumeration) {
    auto col = MakePtr<VbCollection>();
    // Arguments come in the order of Add: item, key, before. So 20 goes in front of 10.
    std::vector<Variant> add1{Variant(10)}, add2{Variant(20), Variant("k"), Variant(1)};
    col->Invoke("add", DISPATCH_METHOD, add1);
    col->Invoke("ADD", DISPATCH_METHOD, add2);
    std::vector<Variant> idx{Variant("K")};
    // The empty name reaches the default member, here Item, and the key matches without case.
    EXPECT_EQ(CLng(col->Invoke("", DISPATCH_PROPERTYGET, idx)), 20);
    EXPECT_EQ(CLng(col->Invoke("count", DISPATCH_PROPERTYGET, {})), 2);
    EXPECT_EQ(col->TypeName(), "Collection");

    Ptr<Enumerator> e = col->NewEnum();
    std::vector<int32_t> seen;
    Variant v;
    while (e->Next(v)) seen.push_back(CLng(v));
    EXPECT_EQ(seen, (std::vector<int32_t>{20, 10}));
    e->Reset();
    ASSERT_TRUE(e->Next(v));
    // The walk stands on 20; removing everything ends it.
    col->Remove(Variant(1));
    // The positions close up after each removal, so position 1 takes 20 first and then 10.
    col->Remove(Variant(1));
    EXPECT_FALSE(e->Next(v));
}

// The walk a "For Each" makes while its body changes the collection.
TEST(VbCollection, EnumerationVisitsEveryMemberOnce) {
    struct Case {
        const char* what;
        // Runs after each Next() with the value just visited, as a loop body would.
        std::function<void(VbCollection&, int32_t current)> body;
        const char* visited;
        const char* left;
    };
    const Case cases[] = {
        {"remove the current member", [](VbCollection& c, int32_t cur) { c.Remove(Variant(std::to_string(cur))); },
         "12345", ""},
        {"remove the member after", [](VbCollection& c, int32_t cur) {
             // The strings are keys, not positions, so this removes member 3 before the walk gets
             // there.
             if (cur == 2) c.Remove(Variant("3"));
         }, "1245", "1245"},
        {"remove members before", [](VbCollection& c, int32_t cur) {
             if (cur == 3) { c.Remove(Variant("1")); c.Remove(Variant("2")); }
         }, "12345", "345"},
        {"add at the end", [](VbCollection& c, int32_t cur) {
             // The walk already stands on the last member, yet must still find one added behind
             // it.
             if (cur == 5) c.Add(Variant(6), Variant("6"));
         }, "123456", "123456"},
        {"add before the current member", [](VbCollection& c, int32_t cur) {
             // The new member lands at the front, which the walk has passed, so it is left in the
             // collection but not visited.
             if (cur == 2) c.Add(Variant(0), Variant("0"), Variant(1));
         }, "12345", "012345"},
        {"remove the current and the next", [](VbCollection& c, int32_t cur) {
             // From the removed 2 the walk must step over the removed 3 as well and go on at 4.
             if (cur == 2) { c.Remove(Variant("2")); c.Remove(Variant("3")); }
         }, "1245", "145"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto col = MakePtr<VbCollection>();
        for (int32_t i = 1; i <= 5; ++i) col->Add(Variant(i), Variant(std::to_string(i)));
        Ptr<Enumerator> e = col->NewEnum();
        std::string visited;
        Variant v;
        // The limit of 20 turns an endless walk into a failed comparison instead of a hung test.
        for (int guard = 0; guard < 20 && e->Next(v); ++guard) {
            visited += CStr(v);
            c.body(*col, CLng(v));
        }
        EXPECT_EQ(visited, c.visited);
        EXPECT_EQ(Contents(*col), c.left);
    }
}

// A walk left standing while a long run of members is removed unlinks them without
// recursion when it ends.
TEST(VbCollection, LongRemovalChainEndsQuietly) {
    auto col = MakePtr<VbCollection>();
    for (int32_t i = 0; i < 4000; ++i) col->Add(Variant(i));
    Ptr<Enumerator> e = col->NewEnum();
    Variant v;
    // The walk now stands on the first member, which is the first to be removed below.
    ASSERT_TRUE(e->Next(v));
    while (col->Count() > 0) col->Remove(Variant(1));
    EXPECT_FALSE(e->Next(v));
}

}  // namespace
}  // namespace bv::com
