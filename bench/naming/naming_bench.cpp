// bv_naming_bench [SIZES...]: for each size N (default 500, 1000, 2000) builds a model of N
// classes with four attributes each and N/2 global enumerations of three values, then
// times one naming run per output language. Then the same for a derivation chain of N
// classes, each adding one attribute to those it inherits (as the XSD reader copies them).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "parser/naming/remap_names.h"
#include "schema/model/attribute_col.h"
#include "schema/model/attribute_primitive.h"
#include "schema/model/def_class.h"
#include "schema/model/def_class_col.h"
#include "schema/model/def_enum.h"
#include "schema/model/def_enum_col.h"
#include "schema/model/def_enum_value.h"
#include "schema/model/def_enum_value_col.h"
#include "schema/model/namespace_col.h"
#include "schema/model/schema.h"

namespace {
using namespace bv::schema;

// Fills one namespace with classes and enumerations that have no links between them, so the model
// grows in step with n; compare BuildChain, where attributes grow with its square.
bv::com::Ptr<CSchema> Build(int n) {
    auto schema = bv::com::MakePtr<CSchema>();
    auto project = schema->Namespaces()->Add();
    // This namespace gets a class namespace only; the classes and enumerations below all go into
    // the second one, which is also made the default.
    project->SetClassNamespace("Project");
    auto ns = schema->Namespaces()->Add();
    ns->SetSchemaNamespace("urn:bench");
    ns->SetSchemaAlias("b");
    schema->Namespaces()->SetDefault(ns);
    for (int i = 0; i < n; ++i) {
        auto c = schema->Classes()->Add();
        // For n = 500 the divisor is 126, so type0 to type121 are each used four times and type122
        // to type125 three times. The + 1 keeps the divisor above zero when n is below 4.
        c->SetName("type" + std::to_string(i % (n / 4 + 1)));  // namesakes: duplicate letters
        c->SetNamespace(ns);
        for (const char* a : {"name", "value", "next", "item"}) {
            bv::com::Ptr<IAttribute> at(new CAttributePrimitive());
            at->SetName(a);
            // Of the four names only "item" starts with i, so each class has one attribute with
            // "-1" and three with "1".
            at->SetMaxOccurs(a[0] == 'i' ? "-1" : "1");
            c->Attributes()->Add(at);
        }
    }
    for (int i = 0; i < n / 2; ++i) {
        auto e = schema->GlobalEnumerations()->Add();
        e->SetName("enum" + std::to_string(i));
        e->SetNamespace(ns);
        for (const char* v : {"a", "b", "c"}) e->Values()->Add()->SetValue(v);
    }
    return schema;
}

// Class i carries i + 1 attributes, so a chain of n classes holds n(n + 1)/2 of them: 125250 for
// 500 classes and 2001000 for 2000.
bv::com::Ptr<CSchema> BuildChain(int n) {
    auto schema = bv::com::MakePtr<CSchema>();
    schema->Namespaces()->Add()->SetClassNamespace("Project");
    auto ns = schema->Namespaces()->Add();
    ns->SetSchemaNamespace("urn:chain");
    ns->SetSchemaAlias("c");
    schema->Namespaces()->SetDefault(ns);
    bv::com::Ptr<IDefClass> base;
    std::vector<std::string> names;
    for (int i = 0; i < n; ++i) {
        auto c = schema->Classes()->Add();
        c->SetName("link" + std::to_string(i));
        c->SetNamespace(ns);
        // The list keeps growing across classes: link2 gets field0, field1 and field2.
        names.push_back("field" + std::to_string(i));
        for (const auto& a : names) {
            // Each class gets attribute objects of its own; only the names are shared along the
            // chain.
            bv::com::Ptr<IAttribute> at(new CAttributePrimitive());
            at->SetName(a);
            c->Attributes()->Add(at);
        }
        // The first class has no base. From the second on, the link is entered on both sides, base
        // and derived.
        if (base) {
            c->BaseClasses()->AddItem(base);
            base->DerivedClasses()->AddItem(c);
        }
        base = c;
    }
    return schema;
}
}  // namespace

int main(int argc, char** argv) {
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty()) sizes = {500, 1000, 2000};
    const std::pair<LanguageType, const char*> languages[] = {
        {LanguageType_CPP, "cpp"}, {LanguageType_CS, "cs"}, {LanguageType_JAVA, "java"}, {LanguageType_VB6, "vb6"}};
    for (auto build : {&Build, &BuildChain}) {
    std::printf("%s\n%8s %8s %10s\n", build == &Build ? "flat" : "derivation chain", "classes", "language", "ms");
    for (int n : sizes) {
        for (const auto& [language, name] : languages) {
            // A new model for every language, because ReMapNames is handed the schema itself and a
            // later run must not start from one already processed. It is built before the clock
            // starts, so building is not in the time.
            auto schema = build(n);
            const auto start = std::chrono::steady_clock::now();
            bv::parser::ReMapNames(language, *schema, "", "Com.Bench");
            const auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            std::printf("%8d %8s %10.1f\n", n, name, ms);
        }
    }
    }
}
