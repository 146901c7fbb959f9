// The workspace file model on any text, with and without validation: every setting and
// every member is read, and a workspace that opens opens again from its own markup to the
// same markup.
#include "codegen/workspace/loader/global.h"
#include "fuzz/fuzz_input.h"
#include "platform/com/com_error.h"

namespace {

using namespace bv::wsfile;

// A ComError from `read` ends only that one call, so the getters after it still run. Left
// uncaught, it would leave LLVMFuzzerTestOneInput and stop the fuzzer as a crash. A getter called
// without this wrapper must therefore not throw on a workspace that has opened.
template <class F>
void Read(F&& read) {
    try {
        read();
    } catch (const bv::com::ComError&) {  // a setting whose text is no Boolean or number
    }
}

// Recursion is bounded by the loop condition: ReadAll starts at depth 0, levels 0 to 63 are read,
// and a call at depth 64 returns without touching its collection. This keeps deeply nested input
// from using up the stack.
void ReadProperties(const AddinPropertyCol& col, int depth) {
    for (int32_t i = 1; i <= col.Count() && depth < 64; ++i) {
        const auto p = col.Item(bv::com::Variant(i));
        (void)p->PropertyName();
        (void)p->PropertyValue();
        ReadProperties(*p->ChildProperties(), depth + 1);
    }
}

void ReadAll(const CodeGenWorkspace& ws) {
    (void)ws.WorkspaceName();
    Read([&] { (void)ws.UseOptionExplicit(); });
    Read([&] { (void)ws.ScriptLanguage(); });
    Read([&] { (void)ws.WorkspaceVersion(); });
    (void)ws.ExecutionStartFilePath();
    (void)ws.TemplateDirPath();
    (void)ws.OutputDirPath();
    for (int32_t i = 1; i <= ws.TemplateFiles()->Count(); ++i)
        (void)ws.TemplateFiles()->Item(bv::com::Variant(i))->FilePath();
    for (int32_t i = 1; i <= ws.DataSourceFiles()->Count(); ++i)
        (void)ws.DataSourceFiles()->Item(bv::com::Variant(i))->FilePath();
    for (int32_t i = 1; i <= ws.OutputFiles()->Count(); ++i)
        (void)ws.OutputFiles()->Item(bv::com::Variant(i))->FilePath();
    for (int32_t i = 1; i <= ws.StaticProperties()->Count(); ++i)
        (void)ws.StaticProperties()->Item(bv::com::Variant(i))->PropertyValue();
    for (int32_t i = 1; i <= ws.PersistantProperties()->Count(); ++i)
        (void)ws.PersistantProperties()->Item(bv::com::Variant(i))->PropertyValue();
    for (int32_t i = 1; i <= ws.Addins()->Count(); ++i) {
        const auto addin = ws.Addins()->Item(bv::com::Variant(i));
        (void)ws.Addins()->Exists(addin->AddinProgID());
        ReadProperties(*addin->Properties(), 0);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = bv::fuzz::Text(data, size);
    // Each mode opens a workspace of its own, and text refused in one mode is still tried in the
    // other.
    for (bool validate : {false, true}) {
        bv::com::Ptr<CodeGenWorkspace> ws;
        try {
            ws = OpenCodeGenWorkspace(text, validate);
        } catch (const bv::com::ComError&) {
            continue;
        }
        ReadAll(*ws);
        // Writing happens outside any try block, so an error here counts as a failure of the
        // target. The markup is reopened without validation in both passes.
        const std::string markup = ws->FullXml();
        bv::com::Ptr<CodeGenWorkspace> again;
        try {
            again = OpenCodeGenWorkspace(markup, false);
        } catch (const bv::com::ComError&) {
            bv::fuzz::Broken("the workspace's own markup does not open");
        }
        if (again->FullXml() != markup) bv::fuzz::Broken("the workspace's markup changes when opened again");
    }
    return 0;
}
