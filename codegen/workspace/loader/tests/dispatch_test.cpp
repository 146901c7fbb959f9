// The model as late-bound callers (add-ins, scripts) see it.
#include <gtest/gtest.h>

#include <vector>

#include "codegen/workspace/loader/global.h"
#include "codegen/workspace/loader/tests/test_support.h"
#include "platform/com/class_registry.h"
#include "platform/com/dispatch.h"

namespace bv::wsfile {
namespace {

using com::Variant;

TEST(WorkspaceDispatch, GlobalOpensAndMembersAreReachedByName) {
    RegisterLoaderLibClasses();
    Variant global(Ptr<com::Object>(com::ClassRegistry::Instance().TryCreate("BVCGLoaderLib5.Global")));
    // Called with no arguments: the text is empty and validation is off, so the empty workspace is
    // opened.
    Variant ws = com::CallMethod(global, "OpenCodeGenWorkspace");
    // The name is in lower case on purpose: lookup by name ignores letter case.
    EXPECT_EQ(com::GetProperty(ws, "scriptstarttag").strVal(), "<%");
    com::LetProperty(ws, "ScriptLanguage", Variant(1));
    EXPECT_EQ(com::GetProperty(ws, "ScriptLanguage").intVal(), 1);

    Variant templates = com::GetProperty(ws, "TemplateFiles");
    Variant t = com::CallMethod(templates, "Add");
    com::LetProperty(t, "Filename", Variant("Main.gen"));
    std::vector<Variant> one{Variant(1)};
    Variant first = com::GetProperty(templates, "", one);  // the default member, Item
    EXPECT_EQ(com::GetProperty(first, "Filename").strVal(), "Main.gen");
    // Late-bound callers say "Filename", but the attribute written to the document is FileName.
    EXPECT_NE(com::GetProperty(ws, "FullXml").strVal().find("<TemplateFile FileName=\"Main.gen\"/>"), std::string::npos);

    Variant addins = com::GetProperty(ws, "Addins");
    Variant a = com::CallMethod(addins, "Add");
    com::LetProperty(a, "AddinProgID", Variant("X.Y"));
    std::vector<Variant> name{Variant("X.Y")};
    EXPECT_TRUE(com::CallMethod(addins, "Exists", name).boolVal());
    Variant props = com::GetProperty(a, "Properties");
    com::CallMethod(props, "Add");
    // props was fetched before Add and still counts the new member, so callers may keep a
    // collection while it grows.
    EXPECT_EQ(com::GetProperty(props, "Count").intVal(), 1);

    // Enumeration walks the members in order.
    auto col = com::ptr_cast<com::Dispatch>(templates.objVal());
    Ptr<com::Enumerator> e = col->NewEnum();
    Variant item;
    int n = 0;
    while (e->Next(item)) ++n;
    // One Add was made on TemplateFiles, so Next succeeds once and then reports the end.
    EXPECT_EQ(n, 1);

    // With the argument left out the name is empty, so the open raises 1 before a document is
    // created.
    EXPECT_EQ(testing::ErrorOf([&] { com::CallMethod(global, "OpenCodeGenWorkspaceFile"); }).number(), 1);
}

}  // namespace
}  // namespace bv::wsfile
