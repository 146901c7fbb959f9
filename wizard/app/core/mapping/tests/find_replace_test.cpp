// Find and replace over the search index.
#include <gtest/gtest.h>

#include "wizard/app/core/mapping/tests/editor_fixture.h"

namespace bv::wizard::mapping {
namespace {

using namespace testing;

// Answers the dialogs from a script and records what they were given.
class ScriptedDialogs : public FindDialogs {
public:
    // Records the proposed text before the script overwrites it. The typed values are handed back
    // even when pressFind is false, which the test of the closed dialog relies on.
    bool GetFindInfo(std::string& find, bool& matchCase) override {
        shownFind.push_back(find);
        if (!typedFind.empty()) find = typedFind;
        matchCase = typedMatch;
        return pressFind;
    }
    int GetFindInfo(std::string& find, std::string& replace, bool& matchCase) override {
        shownFind.push_back(find);
        // An empty typedFind leaves the proposed text as it is.
        if (!typedFind.empty()) find = typedFind;
        replace = typedReplace;
        matchCase = typedMatch;
        // A script that has run out closes the dialog, so a command that keeps asking comes to an
        // end.
        if (answers.empty()) return kFindClosed;
        const int a = answers.front();
        answers.erase(answers.begin());
        return a;
    }
    std::vector<std::string> shownFind;
    std::string typedFind, typedReplace;
    bool typedMatch = false, pressFind = true;
    std::vector<int> answers;
};

// Node key, property in focus and selected text, joined by colons. The root's key is empty, so a
// hit on the prefix starts with a colon.
std::string Where(EditorFixture& f) {
    NodeEditor* e = f.editor.CurrentEditor();
    return f.tree->SelectedItem()->Key() + ":" + (e ? e->SchemaItemHelper().PropertyInFocus() : "") + ":" +
           (e ? e->SchemaItemHelper().SelectedText() : "");
}

TEST(FindReplaceTest, IndexOrderFollowsTheTree) {
    EditorFixture f;
    std::vector<std::string> rows;
    for (const SearchItem& it : f.editor.Index().Items())
        rows.push_back(it.TreeNode()->Key() + "." + std::string(it.PropertyName()));
    // In tree order: the prefix, two namespaces, an enumeration with two names, its two values, a
    // class with four properties, five attributes with ten each, then the second enumeration, its
    // value, the second class and its attribute. That makes 78 entries.
    ASSERT_EQ(rows.size(), 1u + 2 + 2 + 2 + 4 + 5 * 10 + 2 + 1 + 4 + 10);
    EXPECT_EQ(rows[0], ".NamespacePrefix");
    EXPECT_EQ(rows[1], "N0.ClassNamespace");
    EXPECT_EQ(rows[3], "E0.MappedEnumName");
    EXPECT_EQ(rows[5], "V0.MappedValue");
    EXPECT_EQ(rows[7], "C0.MappedClassName");
    EXPECT_EQ(rows[10], "C0.Remarks");
    const std::vector<std::string> attr = {"A0.MappedGetterName", "A0.MappedSetterName", "A0.MappedIsValidName",
                                           "A0.MappedSetValidName", "A0.Description", "A0.Remarks",
                                           "A0.MappedMemberName", "A0.MappedIsValidMember", "A0.defaultValue",
                                           "A0.MappedDisplayName"};
    EXPECT_EQ(std::vector<std::string>(rows.begin() + 11, rows.begin() + 21), attr);
    // The first class's attributes fill rows 11 to 60, five times ten.
    EXPECT_EQ(rows[61], "E1.MappedEnumName");
    EXPECT_EQ(rows[63], "V2.MappedValue");
    EXPECT_EQ(rows[64], "C1.MappedClassName");
    // Entries hold no strings.
    EXPECT_LE(sizeof(SearchItem), 32u);
    // Values are read and written by name, without case.
    EXPECT_EQ(f.editor.Index().Item(20).Value(), "");
    // Item counts from 1, so 20 is rows[19]: the ninth property of A0, its default value.
    f.editor.Index().Item(20).SetValue("7");
    EXPECT_EQ(f.model.id->DefaultValue().str(), "7");
}

// Without a focused box the position is the first entry of the selected node: the order's class
// name is rows[7], so 8. Focus on its description, two rows further, gives 10.
TEST(FindReplaceTest, CurrentPositionFollowsSelectionAndFocus) {
    EditorFixture f;
    EXPECT_EQ(f.editor.CurrentPosition(), 1);
    f.Select(kOrder);
    EXPECT_EQ(f.editor.CurrentPosition(), 8);
    f.editor.CurrentEditor()->SchemaItemHelper().SetPropertyInFocus("Description");
    EXPECT_EQ(f.editor.CurrentPosition(), 10);
}

TEST(FindReplaceTest, FindNextMatchCaseAndOccurrence) {
    struct Case {
        bool matchCase;
        std::string find;
        std::string where;
    };
    for (const Case& c : {Case{true, "abc", "C0:Description:abc"}, Case{false, "abc", "C0:Description:ABC"},
                          Case{true, "ABC", "C0:Description:ABC"}}) {
        SCOPED_TRACE(c.find + (c.matchCase ? " case" : ""));
        EditorFixture f;
        // Set after the fixture has built the index. Entries hold no text, so the search still
        // sees the new value.
        f.model.order->SetDescription("x ABC and abc");
        f.editor.findText = c.find;
        f.editor.matchCase = c.matchCase;
        ASSERT_TRUE(f.editor.FindNext());
        EXPECT_EQ(Where(f), c.where);
        // In "x ABC and abc" the capitals start at 2 and the small letters at 10. Only the
        // case-sensitive search for "abc" passes over the first.
        const ui::Field& box = f.Editor<ClassEditor>(kKindClass).description.box;
        EXPECT_EQ(box.SelectionStart(), c.where.back() == 'c' && c.matchCase ? 10 : 2);
    }
}

TEST(FindReplaceTest, WrapOnlyFromTheLastEntry) {
    EditorFixture f;
    f.model.schema->SetNamespacePrefix("zz");
    f.model.qty->SetMappedDisplayName("zz");  // the last entry
    f.editor.findText = "zz";
    // The search starts behind the current entry, so the equal prefix at entry 1 is passed over
    // and the last entry is hit first.
    ASSERT_TRUE(f.editor.FindNext());
    EXPECT_EQ(Where(f), "A5:MappedDisplayName:zz");
    // From the last entry the search starts again at 1.
    ASSERT_TRUE(f.editor.FindNext());
    EXPECT_EQ(Where(f), ":NamespacePrefix:zz");
    // From elsewhere it does not wrap.
    f.model.qty->SetMappedDisplayName("");
    // The current entry is now the prefix, which still holds "zz" but is not searched again, and
    // nothing behind it matches.
    EXPECT_FALSE(f.editor.FindNext());
}

TEST(FindReplaceTest, HiddenGetterIsPassedOverWhileItsNodeIsSelected) {
    EditorFixture f(LanguageType_CS);
    f.editor.findText = "Getid";
    // The id's getter matches in the model, but its box cannot take the focus, so it does not
    // count as a hit. The selection has still moved to the node, as the next check shows.
    EXPECT_FALSE(f.editor.FindNext());
    EXPECT_EQ(f.tree->SelectedItem(), f.Node(kId));  // selected on the way
    f.editor.findText = "m_id";
    ASSERT_TRUE(f.editor.FindNext());
    EXPECT_EQ(Where(f), "A0:MappedMemberName:m_id");
}

TEST(FindReplaceTest, NoHitChangesNothingAndEmptyTextMatchesNonEmptyValues) {
    EditorFixture f;
    f.Select(kOrder);
    auto& cls = f.Editor<ClassEditor>(kKindClass);
    cls.SchemaItemHelper().SetPropertyInFocus("MappedClassName");
    // Three code points from 1 in "COrder" are "Ord"; the failed search must leave this selection
    // and the focus alone.
    cls.SchemaItemHelper().SetSelectedText(1, 3);
    f.editor.findText = "nowhere";
    EXPECT_FALSE(f.editor.FindNext());
    EXPECT_EQ(Where(f), "C0:MappedClassName:Ord");
    EXPECT_EQ(f.model.order->MappedClassName().str(), "COrder");
    // The empty text: the next entry with a value (the collection name).
    f.editor.findText = "";
    ASSERT_TRUE(f.editor.FindNext());
    // An empty find selects nothing, so the last part stays empty and only the property shows how
    // far the search went.
    EXPECT_EQ(Where(f), "C0:MappedClassColName:");
    ASSERT_TRUE(f.editor.FindNext());
    EXPECT_EQ(Where(f), "C0:Description:");
    ASSERT_TRUE(f.editor.FindNext());  // Remarks is empty: the id's getter next
    EXPECT_EQ(Where(f), "A0:MappedGetterName:");
}

TEST(FindReplaceTest, FindDialogClosedKeepsTheTextAndSearchesNothing) {
    EditorFixture f;
    ScriptedDialogs d;
    f.editor.SetFindDialogs(&d);
    d.typedFind = "COrder";
    d.pressFind = false;
    f.editor.FindCommand();
    // Closing the dialog keeps what was typed for the next search but does not move the selection
    // from the root.
    EXPECT_EQ(f.editor.findText, "COrder");
    EXPECT_EQ(f.tree->SelectedItem(), f.Node(kRoot));
    // F3 then finds it; the selected text becomes the next dialog's text.
    f.editor.FindNextCommand();
    EXPECT_EQ(Where(f), "C0:MappedClassName:COrder");
    d.typedFind.clear();
    d.pressFind = true;
    f.editor.FindCommand();
    EXPECT_EQ(d.shownFind.back(), "COrder");
    // The find flag must be off again after the command, or ShowSelectedText without force would
    // go on doing nothing.
    EXPECT_FALSE(f.editor.CurrentEditor()->SchemaItemHelper().InFindMethod());
}

TEST(FindReplaceTest, ReplaceOneThenFindNext) {
    EditorFixture f;
    ScriptedDialogs d;
    f.editor.SetFindDialogs(&d);
    f.model.line->SetMappedClassName("COrderLine");
    d.typedFind = "Order";
    d.typedReplace = "Purchase";
    // The first answer selects "Order" in the class name, the second replaces it and moves to the
    // next hit, the third ends the command.
    d.answers = {kFindNext, kFindReplace, kFindClosed};
    f.editor.ReplaceCommand();
    EXPECT_EQ(f.model.order->MappedClassName().str(), "CPurchase");
    EXPECT_EQ(f.model.order->MappedClassColName().str(), "COrderCol");  // found next, not replaced
    EXPECT_EQ(Where(f), "C0:MappedClassColName:Order");
    // The window must be usable again and the progress hidden once the command returns.
    EXPECT_TRUE(f.editor.WindowEnabled());
    EXPECT_FALSE(f.editor.Progress().visible);
}

TEST(FindReplaceTest, ReplaceOnTheNamespacePrefixLeavesTheModel) {
    EditorFixture f;
    ScriptedDialogs d;
    f.editor.SetFindDialogs(&d);
    d.typedFind = "pfx";
    d.typedReplace = "new";
    d.answers = {kFindNext, kFindReplace, kFindClosed};
    f.model.schema->SetNamespacePrefix("pfx");
    f.Select(kQty);  // the last node, so that the search wraps to the prefix
    // The display name is the last property of the last node, entry 78, the one place from which a
    // search goes on at entry 1.
    f.editor.CurrentEditor()->SchemaItemHelper().SetPropertyInFocus("MappedDisplayName");
    f.editor.ReplaceCommand();
    // The replacement goes into the box, and SchemaEditor's CopyScreenToObject is empty, so the
    // model keeps its prefix. Replace all, tested below, does change it.
    EXPECT_EQ(f.model.schema->NamespacePrefix().str(), "pfx");
}

TEST(FindReplaceTest, ReplaceAllTable) {
    struct Case {
        std::string find, replace;
        bool matchCase;
        std::string className, description, prefix;
    };
    // The first two cases differ in case only: "Order" leaves "An order" alone, while the
    // case-blind "order" changes the description as well as the class name.
    for (const Case& c : {
             Case{"Order", "Buy", true, "CBuy", "An order", "pfx"},
             Case{"order", "Buy", false, "CBuy", "An Buy", "pfx"},
             Case{"nowhere", "x", false, "COrder", "An order", "pfx"},
             Case{"", "x", false, "COrder", "An order", "pfx"},
             Case{"COrder", "", true, "COrder", "An order", "pfx"},  // a name never becomes empty
             Case{"An order", "", true, "COrder", "", "pfx"},        // a comment may
             Case{"pfx", "q", true, "COrder", "An order", "q"},      // the prefix is written too
         }) {
        SCOPED_TRACE(c.find + "->" + c.replace);
        EditorFixture f;
        ScriptedDialogs d;
        f.editor.SetFindDialogs(&d);
        d.typedFind = c.find;
        d.typedReplace = c.replace;
        d.typedMatch = c.matchCase;
        d.answers = {kFindReplaceAll};
        // Shows the class editor before the command, so that its box can be checked for the new
        // value afterwards.
        f.Select(kOrder);
        int changes = 0;
        f.editor.stateChanged = [&] { ++changes; };
        f.editor.ReplaceCommand();
        EXPECT_EQ(f.model.order->MappedClassName().str(), c.className);
        EXPECT_EQ(f.model.order->Description().str(), c.description);
        EXPECT_EQ(f.model.schema->NamespacePrefix().str(), c.prefix);
        // The shown editor is filled again from the model.
        EXPECT_EQ(f.Editor<ClassEditor>(kKindClass).className.box.Text(), c.className);
        // The progress ends at the number of entries, also in the cases where nothing was
        // replaced.
        EXPECT_EQ(f.editor.Progress().value, f.editor.Index().Count());
        EXPECT_FALSE(f.editor.Progress().visible);
        EXPECT_TRUE(f.editor.WindowEnabled());
        // A lower bound only: further notifications are allowed.
        EXPECT_GE(changes, 2);
    }
}

TEST(FindReplaceTest, ReplaceTextCountsCodePointsAndFoldsOneToOne) {
    // Folded, the text has "ä" at code points 0 and 3. Both are replaced, and the "Ö" between them
    // keeps its capital.
    EXPECT_EQ(ReplaceText("ÄÖ ä", "ä", "ae", false), "aeÖ ae");
    EXPECT_EQ(ReplaceText("ÄÖ ä", "ä", "ae", true), "ÄÖ ae");
    EXPECT_EQ(FindText("xxÄb", "äB", false), 2);
    EXPECT_EQ(FindText("xxÄb", "äB", true), -1);
    // The replacement contains the text looked for; each of the three letters is still replaced
    // just once, giving six.
    EXPECT_EQ(ReplaceText("aaa", "a", "aa", true), "aaaaaa");
    EXPECT_EQ(ReplaceText("abc", "", "x", false), "abc");
}

}  // namespace
}  // namespace bv::wizard::mapping
