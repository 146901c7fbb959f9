// The collections and members bound live to the document: Add, Item, Remove, the keyed
// lookups of the add-in data, and round trips of whole workspaces.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codegen/workspace/loader/global.h"
#include "codegen/workspace/loader/tests/test_support.h"

namespace bv::wsfile {
namespace {

using com::Variant;
using testing::ErrorOf;

bool Contains(const std::string& hay, const std::string& needle) { return hay.find(needle) != std::string::npos; }

TEST(WorkspaceModel, AddAppendsAfterChildrenOfEveryKind) {
    // The existing TemplateFile is the first child, followed by a comment, another element and a
    // text. This tells appending to the whole element apart from inserting after the last
    // TemplateFile.
    Ptr<CodeGenWorkspace> ws = OpenCodeGenWorkspace(
        "<CodeGenWorkspace><TemplateFile FileName='a'/><!-- keep --><StaticProperty/>text</CodeGenWorkspace>");
    Ptr<TemplateFile> t = ws->TemplateFiles()->Add();
    EXPECT_EQ(t->Xml(), "<TemplateFile FileName=\"\"/>");
    // The new element stands after the text node, not next to its sibling of the same kind.
    EXPECT_EQ(ws->Node().lastChild(), t->Node());
    EXPECT_EQ(ws->TemplateFiles()->Count(), 2);
    Ptr<StaticProperty> s = ws->StaticProperties()->Add();
    // The order comes from NamedValue::Bind, which ensures PropertyValue before PropertyName on an
    // element that has neither.
    EXPECT_EQ(s->Xml(), "<StaticProperty PropertyValue=\"\" PropertyName=\"\"/>");
    // The comment and the text stay in the document.
    EXPECT_TRUE(Contains(ws->FullXml(), "<!-- keep -->"));
    EXPECT_TRUE(Contains(ws->FullXml(), "text"));
    // A change through the model is in the document at once.
    t->SetFilename("b\\c.gen");
    // The backslash is stored as given; only FilePath converts it.
    EXPECT_TRUE(Contains(ws->FullXml(), "<TemplateFile FileName=\"b\\c.gen\"/>"));
}

TEST(WorkspaceModel, FilenameIsTheAttributeFileName) {
    // XML names are case-sensitive, so "Filename" does not count as FileName. Bind leaves it alone
    // and adds an empty FileName after it, which is the one the accessor reads.
    Ptr<CodeGenWorkspace> ws = OpenCodeGenWorkspace("<CodeGenWorkspace><DataSourceFile Filename='x'/></CodeGenWorkspace>");
    Ptr<DataSourceFile> d = ws->DataSourceFiles()->Item(Variant(1));
    EXPECT_EQ(d->Filename(), "");
    EXPECT_EQ(d->Xml(), "<DataSourceFile Filename=\"x\" FileName=\"\"/>");
}

TEST(WorkspaceModel, ItemAndRemoveByPosition) {
    Ptr<CodeGenWorkspace> ws = OpenCodeGenWorkspace(
        "<CodeGenWorkspace><OutputFile FileName='1'/><OutputFile FileName='2'/><OutputFile FileName='3'/></CodeGenWorkspace>");
    Ptr<OutputFileCol> col = ws->OutputFiles();
    // Positions start at 1 and close up after a removal: of 1, 2, 3 the entries "2" and "3"
    // remain, now at positions 1 and 2.
    col->Remove(Variant(1));
    EXPECT_EQ(col->Count(), 2);
    EXPECT_EQ(col->Item(Variant(1))->Filename(), "2");
    // A floating-point number serves as a position too; 2.0 selects the second member.
    EXPECT_EQ(col->Item(Variant(2.0))->Filename(), "3");
    EXPECT_FALSE(Contains(ws->FullXml(), "FileName=\"1\""));
    // Two members are left, so 1 and 2 are the valid positions and 0, 3 and -1 raise 9. A text
    // raises 5 even when it holds digits, because OutputFile has no key attribute to look it up
    // by.
    struct Case {
        Variant index;
        int error;
    } cases[] = {{Variant(0), 9}, {Variant(3), 9}, {Variant(-1), 9}, {Variant("1"), 5}, {Variant("2"), 5}};
    for (const Case& c : cases) {
        EXPECT_EQ(ErrorOf([&] { col->Item(c.index); }).number(), c.error);
        EXPECT_EQ(ErrorOf([&] { col->Remove(c.index); }).number(), c.error);
    }
    // None of the failed Remove calls above took a member out.
    EXPECT_EQ(col->Count(), 2);
    std::vector<std::string> names;
    for (const auto& f : *col) names.push_back(f->Filename());
    EXPECT_EQ(names, (std::vector<std::string>{"2", "3"}));
}

TEST(WorkspaceModel, MixedPropertyKindsAreCollectedApartInDocumentOrder) {
    // The lower-case "staticproperty" matches neither kind, so "s2" is the second static property
    // although it is the third such element by eye. The persistent properties between them do not
    // use up positions in the other collection.
    Ptr<CodeGenWorkspace> ws = OpenCodeGenWorkspace(
        "<CodeGenWorkspace><StaticProperty PropertyName='s1'/><PersistantProperty PropertyName='p1'/>"
        "<staticproperty PropertyName='no'/><StaticProperty PropertyName='s2'/><x:PersistantProperty "
        "xmlns:x='urn:x' PropertyName='p2'/></CodeGenWorkspace>");
    ASSERT_EQ(ws->StaticProperties()->Count(), 2);
    EXPECT_EQ(ws->StaticProperties()->Item(Variant(2))->PropertyName(), "s2");
    ASSERT_EQ(ws->PersistantProperties()->Count(), 2);  // by local name, so the prefixed one too
    EXPECT_EQ(ws->PersistantProperties()->Item(Variant(2))->PropertyName(), "p2");
    // The element has no PropertyValue in the text; binding added an empty one, so reading it
    // gives "" and raises nothing.
    EXPECT_EQ(ws->PersistantProperties()->Item(Variant(1))->PropertyValue(), "");
}

TEST(WorkspaceModel, AddinsAreFoundByTheirExactProgID) {
    // The properties nest as A, B, one without a name, then D. The unnamed one can be reached only
    // by position, which is why the walk below mixes names and numbers.
    Ptr<CodeGenWorkspace> ws = OpenCodeGenWorkspace(
        "<CodeGenWorkspace><AddinSaveData AddinProgID='My.Addin'><AddinProperty PropertyName='A'>"
        "<AddinProperty PropertyName='B'><AddinProperty><AddinProperty PropertyName='D'/></AddinProperty>"
        "</AddinProperty></AddinProperty></AddinSaveData><AddinSaveData AddinProgID='Other'/></CodeGenWorkspace>");
    Ptr<AddinSaveDataCol> addins = ws->Addins();
    EXPECT_EQ(addins->Item(Variant("My.Addin"))->AddinProgID(), "My.Addin");
    EXPECT_TRUE(addins->Exists("My.Addin"));
    // Keys are compared with letter case. For a name that differs only in case Exists answers
    // false, while Item raises 5.
    EXPECT_FALSE(addins->Exists("my.addin"));
    EXPECT_EQ(ErrorOf([&] { addins->Item(Variant("my.addin")); }).number(), 5);
    // Three levels down, through Properties and ChildProperties; missing attributes made.
    Ptr<AddinProperty> deep = addins->Item(Variant("My.Addin"))
                                  ->Properties()->Item(Variant("A"))
                                  ->ChildProperties()->Item(Variant("B"))
                                  ->ChildProperties()->Item(Variant(1))
                                  ->ChildProperties()->Item(Variant("D"));
    // PropertyName was already in the text and keeps its place, so here it precedes the added
    // PropertyValue, the reverse of what a newly added property shows.
    EXPECT_EQ(deep->Xml(), "<AddinProperty PropertyName=\"D\" PropertyValue=\"\"/>");
    addins->Remove(Variant("My.Addin"));
    EXPECT_EQ(addins->Count(), 1);
    // Removing the member takes its element out of the document with the whole nested tree; the
    // remaining "Other" entry has no properties.
    EXPECT_FALSE(Contains(ws->FullXml(), "AddinProperty"));
    // The key no longer matches a member, so a second removal fails like any unknown name.
    EXPECT_EQ(ErrorOf([&] { addins->Remove(Variant("My.Addin")); }).number(), 5);
}

TEST(WorkspaceModel, TwoObjectsOnOneElementSeeEachOther) {
    Ptr<CodeGenWorkspace> ws = OpenCodeGenWorkspace("<CodeGenWorkspace><TemplateFile/></CodeGenWorkspace>");
    auto other = com::MakePtr<TemplateFile>();
    // A second model object is bound to the element that the collection's own member already uses.
    // Values are read from the element, not cached, so each object sees what the other sets.
    other->Bind(ws->TemplateFiles()->Item(Variant(1))->Node(), ws->Document());
    other->SetFilename("x.gen");
    EXPECT_EQ(ws->TemplateFiles()->Item(Variant(1))->Filename(), "x.gen");
    auto root = OpenCodeGenWorkspace();
    auto again = com::MakePtr<CodeGenWorkspace>();
    // The element got its nine attributes when it was first opened, so this Bind finds them all
    // present and changes nothing.
    again->Bind(root->Node(), root->Document());
    again->SetScriptLanguage(1);
    EXPECT_EQ(root->ScriptLanguage(), 1);
    EXPECT_EQ(root->Xml(), again->Xml());  // binding twice adds nothing
}

TEST(WorkspaceModel, PathsAreGivenForThisSystemAndKeptAsWritten) {
    Ptr<CodeGenWorkspace> ws = OpenCodeGenWorkspace(
        "<CodeGenWorkspace ExecutionStartFile='t\\Main.gen' TemplateDir='C:\\t\\' OutputDir='out\\'>"
        "<TemplateFile FileName='t\\a.gen'/></CodeGenWorkspace>");
    // Only the separators change: "C:\t\" becomes "C:/t/", with the drive letter and the closing
    // separator kept.
    EXPECT_EQ(ws->ExecutionStartFilePath(), "t/Main.gen");
    EXPECT_EQ(ws->TemplateDirPath(), "C:/t/");
    EXPECT_EQ(ws->OutputDirPath(), "out/");
    EXPECT_EQ(ws->TemplateFiles()->Item(Variant(1))->FilePath(), "t/a.gen");
    // The plain accessor and the document keep the backslashes, so saving does not rewrite the
    // user's paths.
    EXPECT_EQ(ws->TemplateFiles()->Item(Variant(1))->Filename(), "t\\a.gen");
    EXPECT_TRUE(Contains(ws->FullXml(), "TemplateDir=\"C:\\t\\\""));
}

// Builds a workspace the way the engine writes one: templates, persistent properties,
// static properties, data sources, then the add-ins; then the settings.
Ptr<CodeGenWorkspace> EngineWorkspace() {
    Ptr<CodeGenWorkspace> ws = OpenCodeGenWorkspace();
    for (const char* t : {"Main.gen", "sub\\Class.gen"}) ws->TemplateFiles()->Add()->SetFilename(t);
    auto p = ws->PersistantProperties()->Add();
    p->SetPropertyName("Counter");
    p->SetPropertyValue("7");
    auto s = ws->StaticProperties()->Add();
    s->SetPropertyName("Company");
    // The value holds "&" and "<", which must be escaped in the file; the round trip below relies
    // on that.
    s->SetPropertyValue("A & B <ltd>");
    ws->DataSourceFiles()->Add()->SetFilename("schema.xsd");
    auto a = ws->Addins()->Add();
    a->SetAddinProgID("Sample.Addin");
    auto top = a->Properties()->Add();
    top->SetPropertyName("Options");
    auto child = top->ChildProperties()->Add();
    child->SetPropertyName("Indent");
    child->SetPropertyValue("4");
    ws->SetWorkspaceName("Demo");
    // This has to be set for the round trip: its default is an empty text, and reading that as a
    // Boolean raises 13.
    ws->SetUseOptionExplicit(true);
    ws->SetExecutionStartFile("Main.gen");
    ws->SetTemplateDir("tmpl\\");
    ws->SetOutputDir("out\\");
    ws->SetScriptLanguage(1);
    ws->SetWorkspaceVersion(2);
    return ws;
}

TEST(WorkspaceModel, AWorkspaceWrittenByTheEngineRoundTrips) {
    Ptr<CodeGenWorkspace> ws = EngineWorkspace();
    const std::string text = ws->FullXml();
    // New elements are appended with no white space between them, so neighbours can be matched as
    // one string. PropertyValue comes first although the name was set first, because Bind fixes
    // the order, not the setters.
    EXPECT_TRUE(Contains(text, "<TemplateFile FileName=\"Main.gen\"/><TemplateFile FileName=\"sub\\Class.gen\"/>"
                               "<PersistantProperty PropertyValue=\"7\" PropertyName=\"Counter\"/>"));
    Ptr<CodeGenWorkspace> back = OpenCodeGenWorkspace(text);
    // All attributes are present in the written text, so binding it again adds none and the output
    // is the same character for character.
    EXPECT_EQ(back->FullXml(), text);
    EXPECT_EQ(back->WorkspaceName(), "Demo");
    EXPECT_TRUE(back->UseOptionExplicit());
    EXPECT_EQ(back->ScriptLanguage(), 1);
    EXPECT_EQ(back->TemplateFiles()->Item(Variant(2))->Filename(), "sub\\Class.gen");
    EXPECT_EQ(back->StaticProperties()->Item(Variant(1))->PropertyValue(), "A & B <ltd>");
    EXPECT_EQ(back->PersistantProperties()->Item(Variant(1))->PropertyName(), "Counter");
    EXPECT_EQ(back->DataSourceFiles()->Item(Variant(1))->Filename(), "schema.xsd");
    EXPECT_EQ(back->Addins()->Item(Variant("Sample.Addin"))
                  ->Properties()->Item(Variant("Options"))
                  ->ChildProperties()->Item(Variant("Indent"))->PropertyValue(),
              "4");
}

TEST(WorkspaceModel, DeepAddinPropertyTreesBindAndReleaseWithoutRecursion) {
    // The chain holds 9000 properties inside one another, deep enough that one nested call per
    // level would cost a lot of stack in Bind and in the destructors.
    const int depth = 9000;  // below the DOM's nesting limit
    std::string text = "<CodeGenWorkspace><AddinSaveData AddinProgID='Deep'>";
    for (int i = 0; i < depth; ++i) text += "<AddinProperty PropertyName='n'>";
    for (int i = 0; i < depth; ++i) text += "</AddinProperty>";
    text += "</AddinSaveData></CodeGenWorkspace>";
    Ptr<CodeGenWorkspace> ws = OpenCodeGenWorkspace(text);
    Ptr<AddinPropertyCol> col = ws->Addins()->Item(Variant(1))->Properties();
    int levels = 0;
    // Each step goes from a collection to the child collection of its only member. The innermost
    // property has an empty collection, which ends the loop with levels equal to depth.
    while (col->Count() > 0) {
        ++levels;
        col = col->Item(Variant(1))->ChildProperties();
    }
    EXPECT_EQ(levels, depth);
    // Dropped first, so that no outside reference to the innermost collection is left when the
    // workspace goes.
    col.reset();
    ws.reset();  // the tree is released level by level
}

}  // namespace
}  // namespace bv::wsfile
