// Dictionary: keys of any scalar kind, CompareMode, order, errors, late-bound use.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/com/dictionary.h"
#include "platform/com/testing/error_of.h"

namespace bv::com {
namespace {

using com::testing::ErrorNumberOf;

// "k" followed by the number (appended: GCC 12 warns falsely on "literal" + string).
std::string K(int i) {
    std::string s = "k";
    s += std::to_string(i);
    return s;
}

// Elements go through CStr, so numeric and text lists are compared the same way, as one
// comma-separated string. An empty array gives an empty string.
std::string Join(const VariantArray& a) {
    std::string s;
    for (const Variant& v : a) {
        if (!s.empty()) s += ',';
        s += CStr(v);
    }
    return s;
}

TEST(Dictionary, KeysAndItemsKeepInsertionOrderThroughRemovals) {
    Dictionary d;
    // Key "k" plus i holds item i, so after the removals below a key paired with the wrong item
    // would show at once.
    for (int i = 0; i < 40; ++i) d.Add(Variant(K(i)), Variant(int32_t(i)));
    // The survivors are the numbers with remainder 1 by 4: 1, 5, 9 and so on up to 37 (1 + 9 * 4),
    // ten in all. The other 30 go while the loop is still looking up later keys, so lookups must
    // stay right between removals.
    for (int i = 0; i < 40; ++i)
        if (i % 4 != 1) d.Remove(Variant(K(i)));  // compacts on the way
    EXPECT_EQ(d.Count(), 10);
    EXPECT_EQ(Join(d.Keys()), "k1,k5,k9,k13,k17,k21,k25,k29,k33,k37");
    EXPECT_EQ(Join(d.Items()), "1,5,9,13,17,21,25,29,33,37");
    // Order alone is not enough: lookup by key must still lead to the right entry after the
    // entries have moved.
    EXPECT_EQ(CLng(d.Item(Variant("k21"))), 21);
    // "k0" was removed in the loop (0 % 4 is 0). Adding it again puts it at the end and does not
    // bring back its old first place.
    d.Add(Variant("k0"), Variant(0));
    EXPECT_EQ(CStr(d.Keys().back()), "k0");
}

TEST(Dictionary, KeyEquality) {
    // Numbers are equal by value whatever their type, but are never equal to text or to Empty.
    // Currency counts in ten-thousandths, so Currency{20000} is 2 and Currency{15000} is 1.5.
    struct Case {
        const char* what;
        Variant a, b;
        bool same;
    } cases[] = {
        {"Long and Double", Variant(int32_t(1)), Variant(1.0), true},
        {"Byte and Integer", Variant(uint8_t(7)), Variant(int16_t(7)), true},
        {"Currency and Long", Variant(Currency{20000}), Variant(int32_t(2)), true},
        {"fraction", Variant(1.5), Variant(Currency{15000}), true},
        {"number and its text", Variant(int32_t(1)), Variant("1"), false},
        {"case, binary mode", Variant("Abc"), Variant("abc"), false},
        {"Empty and empty string", Variant(), Variant(""), false},
        {"Empty and 0", Variant(), Variant(int32_t(0)), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new dictionary for each case keeps the keys of one row from matching those of another.
        Dictionary d;
        d.Add(c.a, Variant("first"));
        EXPECT_EQ(d.Exists(c.b), c.same);
        // Add must agree with Exists: a key that is found is refused as a duplicate, and one that
        // is not found is accepted. ErrorNumberOf answers 0 when nothing is thrown.
        EXPECT_EQ(ErrorNumberOf([&] { d.Add(c.b, Variant("second")); }), c.same ? vb::KeyAlreadyAssociated : 0);
    }
}

TEST(Dictionary, ObjectKeysByIdentity) {
    Dictionary d;
    // Both objects are empty dictionaries, so a comparison by content could not tell them apart.
    auto a = MakePtr<Dictionary>(), b = MakePtr<Dictionary>();
    d.Add(Variant(a), Variant(1));
    // The same object through a pointer to its base type is still the same key.
    EXPECT_TRUE(d.Exists(Variant(Ptr<Object>(a))));
    EXPECT_FALSE(d.Exists(Variant(b)));
    // An array is no scalar and no object, so it is refused as a key with a type mismatch.
    EXPECT_EQ(ErrorNumberOf([&] { d.Add(Variant(VariantArray{Variant(1)}), Variant(1)); }), vb::TypeMismatch);
}

TEST(Dictionary, TextCompareModeOnlyWhileEmpty) {
    Dictionary d;
    // The mode decides which keys are equal, so it has to be set before the first Add; the attempt
    // further down, with one key present, fails.
    d.SetCompareMode(Dictionary::TextCompare);
    d.Add(Variant("File.TXT"), Variant(1));
    EXPECT_TRUE(d.Exists(Variant("file.txt")));
    EXPECT_TRUE(d.Exists(Variant("FILE.txt")));
    EXPECT_EQ(ErrorNumberOf([&] { d.Add(Variant("file.Txt"), Variant(2)); }), vb::KeyAlreadyAssociated);
    EXPECT_EQ(CStr(d.Keys()[0]), "File.TXT");  // keys keep their spelling
    EXPECT_EQ(ErrorNumberOf([&] { d.SetCompareMode(Dictionary::BinaryCompare); }), vb::InvalidProcedureCall);
    // Emptying the dictionary makes the mode changeable again. The two adds after it prove that
    // the change took effect, since "a" and "A" now count as different keys.
    d.RemoveAll();
    d.SetCompareMode(Dictionary::BinaryCompare);
    d.Add(Variant("a"), Variant(1));
    d.Add(Variant("A"), Variant(2));
    EXPECT_EQ(d.Count(), 2);
    // The temporary dictionary is empty, so the error here comes from the value 7 and not from
    // keys already present.
    EXPECT_EQ(ErrorNumberOf([&] { Dictionary().SetCompareMode(7); }), vb::InvalidProcedureCall);
}

TEST(Dictionary, ItemKeyAndRemove) {
    Dictionary d;
    // Reading a key that is not there adds it with an Empty item.
    EXPECT_TRUE(d.Item(Variant("ghost")).IsEmpty());
    EXPECT_TRUE(d.Exists(Variant("ghost")));
    // Find answers null for a missing key and, unlike Item, leaves the dictionary as it was, which
    // the next check confirms.
    EXPECT_EQ(d.Find(Variant("other")), nullptr);
    EXPECT_FALSE(d.Exists(Variant("other")));
    // SetItem replaces the item of a key that exists and adds a key that does not, as the next
    // line does with "new".
    d.SetItem(Variant("ghost"), Variant("seen"));
    d.SetItem(Variant("new"), Variant("added"));
    // Renaming changes the key alone: the entry keeps its first place and its item "seen".
    d.SetKey(Variant("ghost"), Variant("renamed"));
    EXPECT_EQ(Join(d.Keys()), "renamed,new");
    EXPECT_EQ(Join(d.Items()), "seen,added");
    EXPECT_EQ(ErrorNumberOf([&] { d.SetKey(Variant("absent"), Variant("x")); }), Dictionary::ElementNotFound);
    // A rename onto a key held by another entry is refused, as it would leave two equal keys.
    EXPECT_EQ(ErrorNumberOf([&] { d.SetKey(Variant("renamed"), Variant("new")); }), vb::KeyAlreadyAssociated);
    // The description is checked as well as the number, so the exception is caught here by hand.
    // FAIL() is reached only if Remove throws nothing.
    try {
        d.Remove(Variant("absent"));
        FAIL();
    } catch (const ComError& e) {
        EXPECT_EQ(e.number(), 32811);
        EXPECT_EQ(e.description(), "Element not found");
    }
    d.Remove(Variant("renamed"));
    EXPECT_EQ(Join(d.Keys()), "new");
}

// An item whose release calls back into the dictionary that held it.
class AddsOnRelease : public Object {
public:
    // The item holds the dictionary that holds it, a cycle that lasts until the entry is removed
    // or its item replaced.
    AddsOnRelease(Ptr<Dictionary> d, int first) : d_(std::move(d)), first_(first) {}
    // This runs while the dictionary is still inside the call that dropped the item. That call
    // must not rely on references into its storage across the release, because 50 adds can move
    // it.
    ~AddsOnRelease() override {
        for (int i = 0; i < 50; ++i) d_->Add(Variant(K(first_ + i)), Variant(first_ + i));  // grows everything
    }

private:
    Ptr<Dictionary> d_;
    int first_;
};

TEST(Dictionary, ItemReleasedByRemoveMayCallBack) {
    auto d = MakePtr<Dictionary>();
    d->Add(Variant("a"), Variant(MakePtr<AddsOnRelease>(d, 100)));
    d->Add(Variant("b"), Variant(MakePtr<AddsOnRelease>(d, 200)));
    d->Remove(Variant("a"));
    // Two entries less "a" leaves one, and the destructor adds k100 to k149: 1 + 50 = 51.
    EXPECT_EQ(d->Count(), 51);
    d->SetItem(Variant("b"), Variant(1));  // replacing releases the old item
    // The key "b" stays and its old item adds k200 to k249: 51 + 50 = 101.
    EXPECT_EQ(d->Count(), 101);
    // The new item must have landed in the entry of "b" even though the storage grew during the
    // same call.
    EXPECT_EQ(CLng(d->Item(Variant("b"))), 1);
    EXPECT_EQ(CLng(d->Item(Variant(K(149)))), 149);
    EXPECT_EQ(CLng(d->Item(Variant(K(249)))), 249);
    // Both self-adding items are gone by now, so this releases plain numbers and nothing is added
    // back.
    d->RemoveAll();
}

TEST(Dictionary, LateBoundUseAndEnumerationOfKeys) {
    auto d = MakePtr<Dictionary>();
    // With mode 1 the key "a" below finds the entry added as "A".
    std::vector<Variant> mode{Variant(1)};
    d->Invoke("comparemode", DISPATCH_PROPERTYPUT, mode);
    std::vector<Variant> add{Variant("A"), Variant(1)}, put{Variant("b"), Variant(2)}, key{Variant("a")};
    d->Invoke("Add", DISPATCH_METHOD, add);
    // An empty name reaches the default member. For a put the key comes first and the new item
    // last.
    d->Invoke("", DISPATCH_PROPERTYPUT, put);
    EXPECT_EQ(CLng(d->Invoke("item", DISPATCH_PROPERTYGET, key)), 1);
    EXPECT_TRUE(CBool(d->Invoke("EXISTS", DISPATCH_METHOD, key)));
    Variant keys = d->Invoke("Keys", DISPATCH_METHOD, {});
    ASSERT_TRUE(keys.IsArray());
    EXPECT_EQ(Join(keys.arrayVal()), "A,b");

    // Enumeration walks the live dictionary: after RemoveAll there is nothing to visit.
    Ptr<Enumerator> e = d->NewEnum();
    d->RemoveAll();
    std::string seen;
    Variant v;
    while (e->Next(v)) seen += CStr(v);
    EXPECT_EQ(seen, "");
    EXPECT_EQ(d->Count(), 0);
}

// A key removed during a walk is not visited, one added is; the walk keeps its place
// when removals compact the dictionary, and Reset starts it again.
TEST(Dictionary, EnumerationFollowsChangesDuringTheWalk) {
    auto d = MakePtr<Dictionary>();
    for (int i = 0; i < 40; ++i) d->Add(Variant(i), Variant(i));
    Ptr<Enumerator> e = d->NewEnum();
    std::vector<int> seen;
    Variant v;
    while (e->Next(v)) {
        const int k = CLng(v);
        seen.push_back(k);
        if (k == 0) d->Remove(Variant(1));  // the next one
        if (k == 2) {
            // Removes 32 keys while the enumerator stands at 2, leaving 0, 2 and 35 to 39. A walk
            // that kept a bare position would skip or repeat keys once the entries close up.
            for (int i = 3; i < 35; ++i) d->Remove(Variant(i));  // most of them: compacts
        }
        // 39 is the last key at this moment, so the walk goes on only if Next looks at the
        // dictionary as it is now.
        if (k == 39) d->Add(Variant(100), Variant(0));  // visited at the end
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 2, 35, 36, 37, 38, 39, 100}));
    e->Reset();
    ASSERT_TRUE(e->Next(v));
    EXPECT_EQ(CLng(v), 0);
}

}  // namespace
}  // namespace bv::com
