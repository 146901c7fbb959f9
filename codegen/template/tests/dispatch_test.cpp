// The compiler as scripts and late-bound callers see it: created by ProgID, called by
// member name with optional arguments, its line lists indexed and enumerated.
#include <gtest/gtest.h>

#include <vector>

#include "codegen/template/register.h"
#include "codegen/template/tests/test_support.h"
#include "platform/com/class_registry.h"

namespace bv::tmpl {
namespace {

using bv::com::Variant;

Variant Call(const Variant& obj, std::string_view name, int kind, std::vector<Variant> args = {}) {
    return bv::com::ptr_cast<bv::com::Dispatch>(obj.objVal())->Invoke(name, kind, args);
}

TEST(Dispatch, CompileThroughTheProgId) {
    RegisterTemplateLibClasses();
    const Variant t(bv::com::CreateObject("BVTemplateLib5.TemplateFile"));
    ASSERT_TRUE(t.IsObject());
    Call(t, "TemplateDir", bv::com::DISPATCH_PROPERTYPUT, {Variant("fixtures/")});
    Call(t, "language", bv::com::DISPATCH_PROPERTYPUT, {Variant(int32_t{lang_javascript})});
    EXPECT_EQ(Call(t, "Language", bv::com::DISPATCH_PROPERTYGET).intVal(), lang_javascript);
    EXPECT_EQ(Call(t, "OutputDirective", bv::com::DISPATCH_PROPERTYGET).strVal(), "Sys.Output");

    // FnName and the rest left out: no procedure wrapper, the empty first line of
    // Option Explicit's place in JScript.
    Call(t, "ParseFile", bv::com::DISPATCH_METHOD, {Variant("nested.tpl")});
    const Variant all = Call(t, "AllLines", bv::com::DISPATCH_PROPERTYGET);
    EXPECT_EQ(Call(all, "Count", bv::com::DISPATCH_PROPERTYGET).intVal(), 13);
    const Variant first = Call(all, "", bv::com::DISPATCH_PROPERTYGET, {Variant(int32_t{1})});
    EXPECT_EQ(Call(first, "Script", bv::com::DISPATCH_PROPERTYGET).strVal(), "");
    const Variant second = Call(all, "Item", bv::com::DISPATCH_METHOD, {Variant(int32_t{2})});
    EXPECT_EQ(Call(second, "Script", bv::com::DISPATCH_PROPERTYGET).strVal(), "Sys.Output(\"top\");");
    EXPECT_EQ(Call(second, "LineNo", bv::com::DISPATCH_PROPERTYGET).intVal(), 1);

    int count = 0;
    auto lines = bv::com::ptr_cast<bv::com::Dispatch>(all.objVal())->NewEnum();
    for (Variant v; lines->Next(v);) ++count;
    EXPECT_EQ(count, 13);

    const Variant deps = Call(t, "Dependancies", bv::com::DISPATCH_PROPERTYGET);
    EXPECT_EQ(Call(deps, "Count", bv::com::DISPATCH_PROPERTYGET).intVal(), 2);
    EXPECT_EQ(Call(deps, "", bv::com::DISPATCH_PROPERTYGET, {Variant(int32_t{2})}).strVal(), "inc/b.inc");
    std::vector<std::string> names;
    auto e = bv::com::ptr_cast<bv::com::Dispatch>(deps.objVal())->NewEnum();
    for (Variant v; e->Next(v);) names.push_back(v.strVal());
    EXPECT_EQ(names, (std::vector<std::string>{"inc/a.inc", "inc/b.inc"}));
}

TEST(Dispatch, TagCheckAndCompileErrorsPassThrough) {
    const Variant t(bv::com::MakePtr<TemplateFile>());
    const auto tag = testing::ErrorOf([&] { Call(t, "StartTag", bv::com::DISPATCH_PROPERTYPUT, {Variant("<")}); });
    EXPECT_EQ(tag.number(), 1);
    EXPECT_EQ(tag.source(), "StartTag");
    Call(t, "TemplateDir", bv::com::DISPATCH_PROPERTYPUT, {Variant("fixtures/")});
    const auto e = testing::ErrorOf(
        [&] { Call(t, "ParseFile", bv::com::DISPATCH_METHOD, {Variant("self.tpl"), Variant("MainSub")}); });
    EXPECT_EQ(e.number(), 21001);
    EXPECT_EQ(e.source(), "2|24|self%2Etpl");
}

}  // namespace
}  // namespace bv::tmpl
