// The tree of the mapping editor: order, keys, images and tags.
#include "wizard/app/core/mapping/mapping_tree.h"

#include <gtest/gtest.h>

#include "platform/com/conversions.h"
#include "platform/ui/headless_tree_view.h"
#include "wizard/app/core/mapping/tests/sample_model.h"

namespace bv::wizard::mapping {
namespace {

using testing::SampleModel;

// Each node as depth, key, text and image, in the order added.
std::vector<std::string> Rows(const ui::TreeView& tree) {
    std::vector<std::string> rows;
    // Items count from 1, so the loop runs up to and including Count; item 1 is the root.
    for (long i = 1; i <= tree.Count(); ++i) {
        const ui::TreeViewNode* n = tree.Item(i);
        int depth = 0;
        // The depth is the number of parents above the node. The root has none and gets no indent,
        // while a value such as V0 has two parents and so four spaces before its key.
        for (const ui::TreeViewNode* p = n->Parent(); p; p = p->Parent()) ++depth;
        EXPECT_EQ(n->Image(), n->SelectedImage());
        rows.push_back(std::string(static_cast<size_t>(depth) * 2, ' ') + n->Key() + " " + n->Text() + " " +
                       std::to_string(n->Image()));
    }
    return rows;
}

TEST(MappingTreeTest, RootNamespacesGlobalEnumsThenClassesWithAttributesThenLocalEnums) {
    SampleModel m;
    com::Ptr<ui::HeadlessTreeView> tree(new ui::HeadlessTreeView());
    BuildMappingTree(*tree, m.schema);
    // Rows follow the order in which the nodes were added. The root has an empty key, so its row
    // starts with the space before its text. Each kind has one counter for the whole tree: Order
    // uses A0 to A4, so the qty of Line is A5, and the local enumeration Status follows the global
    // E0 as E1.
    const std::vector<std::string> expected = {
        " Schema 1",          "  N0 urn:shop 5", "  N1 urn:other 5", "  E0 Colour 4", "    V0 red 6",
        "    V1 green 6",     "  C0 Order 3",    "    A0 id 2",      "    A1 price 2", "    A2 colour 2",
        "    A3 line 2",      "    A4 any 2",    "    E1 Status 4",  "      V2 open 6", "  C1 Line 3",
        "    A5 qty 2",
    };
    EXPECT_EQ(Rows(*tree), expected);
    ASSERT_EQ(tree->Roots().size(), 1u);
    // Tags are the model objects; their type names say the kind.
    EXPECT_EQ(com::TypeName(tree->Item(1)->Tag()), "Schema");
    // Positions count rows from 1: item 7 is C0 Order, item 10 is A2 colour and item 14 is the
    // value V2 open.
    EXPECT_EQ(com::TypeName(tree->Item(7)->Tag()), "DefClass");
    EXPECT_EQ(com::TypeName(tree->Item(10)->Tag()), "AttributeEnum");
    EXPECT_EQ(com::TypeName(tree->Item(14)->Tag()), "DefEnumValue");
    // Compares object identity, so a tag holding a copy of the class would fail here.
    EXPECT_EQ(tree->Item(7)->Tag().objVal().get(), static_cast<com::Object*>(m.order.get()));
}

TEST(MappingTreeTest, EmptySchemaGivesTheRootAloneAndRebuildingClears) {
    SampleModel m;
    com::Ptr<ui::HeadlessTreeView> tree(new ui::HeadlessTreeView());
    BuildMappingTree(*tree, m.schema);
    com::Ptr<schema::CSchema> empty(new schema::CSchema());
    // The second build goes into the tree that still holds the 16 nodes of the first one.
    BuildMappingTree(*tree, empty);
    EXPECT_EQ(Rows(*tree), std::vector<std::string>{" Schema 1"});
}

TEST(MappingTreeTest, KeyCountersRunPast32767) {
    com::Ptr<schema::CSchema> s(new schema::CSchema());
    com::Ptr<schema::IDefClass> c = s->Classes()->Add();
    c->SetName("Big");
    for (int i = 0; i < 32770; ++i) {
        com::Ptr<schema::CAttributePrimitive> a(new schema::CAttributePrimitive());
        a->SetName("a");
        c->Attributes()->Add(a);
    }
    com::Ptr<ui::HeadlessTreeView> tree(new ui::HeadlessTreeView());
    BuildMappingTree(*tree, s);
    // The root, the class and 32770 attributes make 32772 nodes. Attribute keys start at A0, so
    // the last is A32769, which a signed 16-bit counter could not reach.
    EXPECT_EQ(tree->Count(), 32772);
    EXPECT_EQ(tree->Item(tree->Count())->Key(), "A32769");
}

}  // namespace
}  // namespace bv::wizard::mapping
