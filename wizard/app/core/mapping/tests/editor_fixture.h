// A mapping editor over the sample model with a headless tree and a recording context.
#pragma once

#include <gtest/gtest.h>

#include "platform/ui/headless_tree_view.h"
#include "wizard/app/core/mapping/mapping_editor.h"
#include "wizard/app/core/mapping/tests/sample_model.h"
#include "wizard/app/core/tests/fake_context.h"

namespace bv::wizard::mapping::testing {

class EditorFixture {
public:
    explicit EditorFixture(LanguageType language = LanguageType_CPP)
        : model(language), tree(new ui::HeadlessTreeView()), editor(ctx, tree) {
        editor.SetMappingSchema(model.schema);
        editor.Load();
    }
    // The node added n-th (1-based).
    ui::TreeViewNode* Node(long n) { return tree->Item(n); }
    NodeEditor* Select(long n) { return static_cast<NodeEditor*>(editor.SelectNode(Node(n))); }
    // Focus in the box, type the whole text, and leave the box.
    void Type(ui::Field& box, const std::string& text, bool leave = true) {
        editor.FocusField(&box);
        box.SetText(text);
        if (leave) editor.FocusField(nullptr);
    }
    template <class E>
    E& Editor(int kind) {
        return static_cast<E&>(editor.Editor(kind));
    }

    FakeContext ctx;
    SampleModel model;
    com::Ptr<ui::HeadlessTreeView> tree;
    MappingEditor editor;
};

// Node numbers of the sample model's tree.
enum SampleNode : long {
    kRoot = 1, kShop = 2, kOther = 3, kColour = 4, kRed = 5, kGreen = 6, kOrder = 7, kId = 8, kPrice = 9,
    kColourAttr = 10, kLines = 11, kAny = 12, kStatus = 13, kOpen = 14, kLine = 15, kQty = 16,
};

}  // namespace bv::wizard::mapping::testing
