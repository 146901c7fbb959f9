/*
 * Exercises the linked list beneath the collections: insertion, removal, access by index,
 * iteration, reference counts, listeners and the limits on the number of items. A bare list class
 * opens the protected operations, and its items carry one-letter tags, so the order of a whole
 * list can be compared as a string. Most tests are tables whose rows each run on a newly built
 * list, which keeps them independent. The last test reads a typed collection as one alternative of
 * a choice and follows the cursor and the counter that are passed by reference.
 */
#include "bvxmllib5/xml_collection.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "bvxmllib5/bv_iterator.h"
#include "bvxmllib5/value_collections.h"
#include "runtime/cpp/core/tests/collection_test_util.h"

namespace BvXmlLib5 {
namespace {

// A named item; it counts its destruction.
class Item : public CXmlObjectBase {
public:
    // The counter is optional. When given, it must outlive the item, because the destructor writes
    // to it.
    explicit Item(std::string tag, int* destroyed = nullptr) : tag(std::move(tag)), m_destroyed(destroyed) {}
    CXmlObjectBase* GetBase() override { return this; }
    BvString GetNamespace() const override { return BvString(); }
    std::string tag;

protected:
    // Being protected, the destructor rules out items on the stack; they are freed by releasing
    // their last reference.
    ~Item() override {
        if (m_destroyed != nullptr) ++*m_destroyed;
    }
    BvString GetTargetNamespace() const override { return BvString(); }
    void ToXml_Int(CXmlWriter*, bool, const BvChar*, const CXmlSerializationContext&, bool) const override {}
    // Consumes nothing: the cursor goes back as it came. The list tests neither read nor write
    // their items.
    CXmlElement* FromXml_Int(CXmlElement*, CXmlElement* cursor, const CXmlSerializationContext&, bool) override {
        return cursor;
    }

private:
    int* m_destroyed;
};

// The list operations opened for the tests.
class List : public CXmlCollection {
public:
    List() = default;
    // The name "it" is the one that appears in the messages of ValidateCount.
    List(std::int32_t minOccurs, std::int32_t maxOccurs) : CXmlCollection(BV_T("it"), BV_T("urn:i"), minOccurs, maxOccurs) {}
    using CXmlCollection::AddAfterItem;
    using CXmlCollection::AddBeforeItem;
    using CXmlCollection::AddItemAt;
    using CXmlCollection::AppendItem;
    using CXmlCollection::GetNodeAtIndex;
    using CXmlCollection::GetTargetNamespace;
    using CXmlCollection::PrependItem;
    ~List() override = default;

    CBvIterator<Item> begin() const { return CBvIterator<Item>(GetFirstNode()); }
    // The end is an iterator without a node, which is also what begin gives for an empty list.
    CBvIterator<Item> end() const { return CBvIterator<Item>(nullptr); }
    // An index outside the list throws in GetNodeAtIndex before the node is used.
    Item* At(std::int32_t index) const {
        return dynamic_cast<Item*>(static_cast<CXmlObjectBase*>(GetNodeAtIndex(index)->item));
    }
    std::string Tags() const {
        std::string tags;
        for (auto it = begin(); it != end(); it++) tags += it->tag;
        return tags;
    }

protected:
    void ToXml_Int(CXmlWriter*, bool, const BvChar*, const CXmlSerializationContext&, bool) const override {}
    CXmlElement* FromXml_Int(CXmlElement*, CXmlElement* cursor, const CXmlSerializationContext&, bool) override {
        return cursor;
    }
};

// Each row starts from the items a, b, c and runs one operation.
TEST(XmlCollection, ListOperations) {
    struct Case {
        const char* name;
        // Receives the middle item too, so that a row can insert relative to it.
        std::function<void(List&, Item* b)> op;
        const char* tags;     // afterwards
        const char* failure;  // expected message, or null
        // One for each item added or removed: clearing a, b and c gives 3, and a refused operation
        // gives 0.
        int events;           // notifications of the operation
    };
    const Case cases[] = {
        {"append", [](List& l, Item*) { l.AppendItem(new Item("x")); }, "abcx", nullptr, 1},
        {"prepend", [](List& l, Item*) { l.PrependItem(new Item("x")); }, "xabc", nullptr, 1},
        {"after b", [](List& l, Item* b) { l.AddAfterItem(b, new Item("x")); }, "abxc", nullptr, 1},
        {"after null prepends", [](List& l, Item*) { l.AddAfterItem(nullptr, new Item("x")); }, "xabc", nullptr, 1},
        {"before b", [](List& l, Item* b) { l.AddBeforeItem(b, new Item("x")); }, "axbc", nullptr, 1},
        {"before null appends", [](List& l, Item*) { l.AddBeforeItem(nullptr, new Item("x")); }, "abcx", nullptr, 1},
        {"at count appends", [](List& l, Item*) { l.AddItemAt(3, new Item("x")); }, "abcx", nullptr, 1},
        {"at 0 prepends", [](List& l, Item*) { l.AddItemAt(0, new Item("x")); }, "xabc", nullptr, 1},
        {"at 2", [](List& l, Item*) { l.AddItemAt(2, new Item("x")); }, "abxc", nullptr, 1},
        {"at -1",
         [](List& l, Item*) {
             // The list takes no reference to an item it refuses, so the smart pointer is needed
             // to free it. The rows that succeed can pass a bare new Item, because the list then
             // owns it.
             CSmartPtr<Item> x(new Item("x"));
             l.AddItemAt(-1, x);
         },
         "abc", "Index out of range", 0},
        {"at count + 1",
         [](List& l, Item*) {
             // Insert positions run from 0 to the count. With three items, 3 still appends and 4
             // is the first one refused.
             CSmartPtr<Item> x(new Item("x"));
             l.AddItemAt(4, x);
         },
         "abc", "Index out of range", 0},
        {"after a stranger",
         [](List& l, Item*) {
             // The stranger is a valid item that was not added to this list, so the search for it
             // fails and x is not inserted.
             CSmartPtr<Item> stranger(new Item("s")), x(new Item("x"));
             l.AddAfterItem(stranger, x);
         },
         "abc", "The object was not found in the collection", 0},
        {"before a stranger",
         [](List& l, Item*) {
             CSmartPtr<Item> stranger(new Item("s")), x(new Item("x"));
             l.AddBeforeItem(stranger, x);
         },
         "abc", "The object was not found in the collection", 0},
        {"remove 1", [](List& l, Item*) { l.Remove(1); }, "ac", nullptr, 1},
        {"remove 3", [](List& l, Item*) { l.Remove(3); }, "abc", "Index 3 is out of range, use 0 - 2", 0},
        {"remove -1", [](List& l, Item*) { l.Remove(-1); }, "abc", "Index -1 is out of range, use 0 - 2", 0},
        {"clear", [](List& l, Item*) { l.Clear(); }, "", nullptr, 3},
    };
    for (const Case& c : cases) {
        CSmartPtr<List> list(new List);
        // Held here as well, so b stays valid after the row that removes it from the list.
        CSmartPtr<Item> b(new Item("b"));
        list->AppendItem(new Item("a"));
        list->AppendItem(b);
        list->AppendItem(new Item("c"));
        CountingListener listener;
        // Attached after the list is filled; otherwise the three appends would be counted too.
        list->AddEventListener(&listener);
        if (c.failure != nullptr)
            EXPECT_EQ(FailureOf([&] { c.op(*list, b); }), c.failure) << c.name;
        else
            c.op(*list, b);
        // For rows with a failure the expected tags are "abc", which proves that the refused
        // operation changed nothing.
        EXPECT_EQ(list->Tags(), c.tags) << c.name;
        // Each tag is one letter, so the length of the string is the number of items.
        EXPECT_EQ(list->GetCount(), static_cast<std::int32_t>(std::string(c.tags).size())) << c.name;
        EXPECT_EQ(listener.events, c.events) << c.name;
        // The links are sound both ways after the operation.
        std::string backwards;
        // Reads from the last index down to 0. For "abxc" this collects "cxba", which is turned
        // round again for the comparison.
        for (std::int32_t i = list->GetCount() - 1; i >= 0; --i) backwards += list->At(i)->tag;
        EXPECT_EQ(std::string(backwards.rbegin(), backwards.rend()), c.tags) << c.name;
    }
}

TEST(XmlCollection, EmptyListIndexAndIterator) {
    struct Case {
        const char* name;
        std::function<void(List&)> op;
        const char* failure;
    };
    // The upper bound in the range messages is the count minus one, so an empty list reports "0 -
    // -1".
    const Case cases[] = {
        {"remove 0 of none", [](List& l) { l.Remove(0); }, "Index 0 is out of range, use 0 - -1"},
        {"node 0 of none", [](List& l) { (void)l.GetNodeAtIndex(0); }, "Index 0 is out of range, use 0 - -1"},
        {"increment past the end",
         [](List& l) {
             // Moving on from the end throws instead of following a null node.
             auto it = l.end();
             it++;
         },
         "No More Elements in the Collection"},
        {"member past the end", [](List& l) { (void)l.end()->tag; }, "No More Elements in the Collection"},
        {"target namespace", [](List& l) { (void)l.GetTargetNamespace(); },
         "CXmlCollectionBase::GetTargetNamespace Should not be used from within a Collection (program logic "
         "error)"},
    };
    for (const Case& c : cases) {
        CSmartPtr<List> list(new List);
        EXPECT_EQ(FailureOf([&] { c.op(*list); }), c.failure) << c.name;
    }
    CSmartPtr<List> list(new List);
    // Both iterators are without a node here, so a loop over an empty list does not start.
    EXPECT_FALSE(list->begin() != list->end());
}

TEST(XmlCollection, IteratorVisitsEachItemOnceAndComparesNodes) {
    CSmartPtr<List> list(new List);
    CSmartPtr<Item> shared(new Item("s"));
    list->AppendItem(shared);
    std::string seen;
    for (auto it = list->begin(); it != list->end(); it++) seen += it->tag;
    EXPECT_EQ(seen, "s");
    list->AppendItem(shared);  // the same item on two nodes
    auto first = list->begin();
    auto second = list->begin();
    second++;
    EXPECT_FALSE(first != second);  // different nodes holding the same item count as equal
    // The end holds no item, so it differs from a node with a repeated item and a loop over
    // duplicates still runs to the end.
    EXPECT_TRUE(second != list->end());
    list->AppendItem(new Item("t"));
    auto third = list->begin();
    third++;
    third++;
    // The third node holds t, a different item, so the iterators differ.
    EXPECT_TRUE(first != third);
    auto again = list->begin();
    EXPECT_FALSE(first != again);
}

// Access by index may start from the node reached last time, so each change must not leave a stale
// position behind. Lookups and changes alternate here to show that.
TEST(XmlCollection, IndexAccessAfterChangesFindsTheRightNode) {
    CSmartPtr<List> list(new List);
    for (char c : std::string("abcdef")) list->AppendItem(new Item(std::string(1, c)));
    EXPECT_EQ(list->At(3)->tag, "d");
    // Leaves a, c, d, e, f, so index 3 moves from d to e.
    list->Remove(1);  // forgets the node reached
    EXPECT_EQ(list->At(3)->tag, "e");
    // Gives a, c, d, x, e, f: the new item takes index 3 and e moves to 4. The lookups that follow
    // jump forwards, back to the start and on to the end.
    list->AddItemAt(3, new Item("x"));
    EXPECT_EQ(list->At(3)->tag, "x");
    EXPECT_EQ(list->At(4)->tag, "e");
    EXPECT_EQ(list->At(0)->tag, "a");
    EXPECT_EQ(list->At(5)->tag, "f");
    // Inserting at the front shifts every index by one, so a is now found at 1.
    list->PrependItem(new Item("p"));
    EXPECT_EQ(list->At(1)->tag, "a");
    std::string all;
    for (std::int32_t i = 0; i < list->GetCount(); ++i) all += list->At(i)->tag;
    EXPECT_EQ(all, "pacdxef");
}

TEST(XmlCollection, ReferencesAndDestruction) {
    int destroyed = 0;
    // Declared outside the block because it must still exist when the list is destroyed.
    CountingListener listener;
    {
        CSmartPtr<List> list(new List);
        list->AddEventListener(&listener);
        // The list holds the sole reference to the item, so Remove destroys it at once. The three
        // events are two appends and one removal.
        list->AppendItem(new Item("a", &destroyed));
        list->AppendItem(new Item("b", &destroyed));
        list->Remove(0);
        EXPECT_EQ(destroyed, 1);
        EXPECT_EQ(listener.events, 3);
    }
    // The destructor freed the rest without telling the listener.
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(listener.events, 3);
}

TEST(XmlCollection, Listeners) {
    CSmartPtr<List> list(new List);
    CountingListener twice, once;
    list->AddEventListener(&twice);
    list->AddEventListener(&once);
    // Registering twice is not merged: the listener is told twice about each change, so one append
    // gives 2.
    list->AddEventListener(&twice);
    list->AppendItem(new Item("a"));
    EXPECT_EQ(twice.events, 2);
    EXPECT_EQ(once.events, 1);
    // A single call drops both registrations, so the count stays at 2 while the other listener
    // goes on to 2.
    list->RemoveEventListener(&twice);
    list->AppendItem(new Item("b"));
    EXPECT_EQ(twice.events, 2);
    EXPECT_EQ(once.events, 2);
}

TEST(XmlCollection, ValidateCount) {
    struct Case {
        // Both limits are inclusive: with 1 and 2, two items pass while none and three fail. A
        // maximum of -1 means no upper limit.
        std::int32_t minOccurs, maxOccurs, items;
        bool ignore;
        const char* failure;
    };
    const Case cases[] = {
        {0, -1, 0, false, nullptr},
        {0, -1, 5, false, nullptr},
        {1, 2, 3, false, "The Maximum number of [it] elements allowed in this collection is 2"},
        {1, 2, 0, false, "The Minimum number of [it] elements allowed in this collection is 1"},
        {1, 2, 3, true, nullptr},
        {1, 2, 0, true, nullptr},
        {1, 2, 2, false, nullptr},
    };
    for (const Case& c : cases) {
        CSmartPtr<List> list(new List(c.minOccurs, c.maxOccurs));
        for (int i = 0; i < c.items; ++i) list->AppendItem(new Item("i"));
        CXmlSerializationContext context;
        context.SetIgnoreInvalidCollectionCounts(c.ignore);
        if (c.failure == nullptr)
            EXPECT_NO_THROW(list->ValidateCount(context));
        else
            EXPECT_EQ(FailureOf([&] { list->ValidateCount(context); }), c.failure);
    }
    // The default constructor sets no limits: a minimum of 0 and a maximum of -1.
    CSmartPtr<List> fresh(new List);
    EXPECT_EQ(fresh->GetMinOccurs(), 0);
    EXPECT_EQ(fresh->GetMaxOccurs(), -1);
}

// Choice reading of a typed collection of <a> elements.
class Chooser : public CountingListener {
public:
    using CXmlObjectBase::Choice_Read_Collection;
};

// The counter holds how many alternatives of the choice have been read. If it is already 1,
// nothing is read and the cursor stays on a. Otherwise all matching siblings are read and together
// count as one alternative, so two elements raise it from 0 to 1.
TEST(XmlCollection, ChoiceReadCollection) {
    struct Case {
        const char* name;
        const char* xml;
        std::int32_t countBefore;
        std::int32_t maxOccurs;
        std::int32_t countAfter;
        int itemsRead;
        const char* cursorAfter;  // local name, or "" for none
        const char* failure;
    };
    // In the failing row both elements are read before the count is checked. The items stay in the
    // collection and the cursor has reached the end, but the exception comes before the counter is
    // raised, so it stays 0.
    const Case cases[] = {
        {"an alternative already read", "<r><a>1</a><b/></r>", 1, -1, 1, 0, "a", nullptr},
        {"nothing consumed", "<r><b/></r>", 0, 1, 0, 0, "b", nullptr},  // ValidateCount not called: min 0 anyway
        {"two read", "<r><a>1</a><a>2</a><b/></r>", 0, -1, 1, 2, "b", nullptr},
        {"to the end", "<r><a>1</a></r>", 0, -1, 1, 1, "", nullptr},
        {"count checked", "<r><a>1</a><a>2</a></r>", 0, 1, 0, 2, "",
         "The Maximum number of [a] elements allowed in this collection is 1"},
    };
    for (const Case& c : cases) {
        CXmlDocument doc;
        doc.LoadXml(c.xml);
        CXmlElement* root = doc.GetDocumentElement();
        // minOccurs 1: a ValidateCount call on an empty collection would throw.
        CSmartPtr<Ci4Col> col(new Ci4Col(BV_T("a"), BV_T(""), c.countBefore == 1 || c.itemsRead == 0 ? 1 : 0,
                                         c.maxOccurs, BV_T(""), -1, -1, BV_T(""), BV_T(""), BV_T(""), BV_T(""), -1,
                                         CWhitespaceUtils::WhitespaceRule_Collapse, nullptr));
        Chooser chooser;
        CXmlElement* cursor = root->GetFirstElement();
        // A local copy, because the call changes it through a reference while the table is const.
        std::int32_t count = c.countBefore;
        CXmlSerializationContext context;
        if (c.failure != nullptr)
            EXPECT_EQ(FailureOf([&] { chooser.Choice_Read_Collection(col, root, cursor, count, context); }), c.failure)
                << c.name;
        else
            chooser.Choice_Read_Collection(col, root, cursor, count, context);
        EXPECT_EQ(count, c.countAfter) << c.name;
        EXPECT_EQ(col->GetCount(), c.itemsRead) << c.name;
        // A null cursor means that no sibling is left; it is turned into the empty string used in
        // the table.
        EXPECT_EQ(cursor == nullptr ? std::string() : U8(cursor->GetLocalName()), c.cursorAfter) << c.name;
    }
}

}  // namespace
}  // namespace BvXmlLib5
