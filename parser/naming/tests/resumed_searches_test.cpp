// The makers resume their duplicate letters where the last search of the same candidates
// ended. Whatever happened in between (a name given up, an attribute detached, long names
// that shorten alike, names differing only in case), each answer must be the one a search
// from the first candidate gives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parser/naming/class_level_names.h"
#include "parser/naming/member_scopes.h"
#include "parser/naming/remap_names.h"
#include "parser/naming/tests/model_builder.h"
#include "parser/naming/unique_names.h"

namespace bv::parser {
namespace {

using schema::LanguageType_CPP;
using schema::LanguageType_CS;
using schema::LanguageType_JAVA;
using schema::LanguageType_VB6;
using com::Ptr;
using testing::ModelBuilder;

constexpr auto& kLanguages = testing::kAllLanguages;
using ResumedSearches = testing::OrdersModelTest;

// Names of 70 characters that differ only in the middle: every one shortens alike.
std::string LongName(const std::string& head, int i) {
    return head + std::string(30, 'x') + std::to_string(i) + std::string(30, 'x') + "End";
}

// Member and display names, an attribute at a time as the attribute stage names them, with
// names given up between the searches: by the detached attribute (free for every maker) and
// by detaching an attribute (free for the Java maker, which leaves its own attribute out).
TEST_F(ResumedSearches, MemberNamesGoBackToANameGivenUp) {
    for (auto language : kLanguages) {
        auto cls = m.Class(ns, "Order", "COrder");
        std::vector<Ptr<IAttribute>> a;
        for (const char* n : {"v", "v", "v", "v", "v"}) a.push_back(ModelBuilder::Attribute(cls, n));
        a[0]->SetMappedGetterName("GetV");
        a[0]->SetMappedDisplayName("v");
        a[1]->SetMappedGetterName("GetVA");
        a[1]->SetMappedDisplayName("vA");
        MemberScopes scopes;
        MemberNameIndex index(language, *cls, &scopes);
        // Names `at` as the stage does and checks each answer against a search from the start.
        auto name = [&](const Ptr<IAttribute>& at, const std::string& step) {
            const std::string getter = MakeUniqueMemberName(language, *m.schema, cls, at.get(), "V", "Get", "", &index);
            EXPECT_EQ(getter, MakeUniqueMemberName(language, *m.schema, cls, at.get(), "V", "Get", ""))
                << language << " " << step;
            const std::string display = MakeUniqueDisplayName(language, *m.schema, *cls, at.get(), "v", "", "", &index);
            EXPECT_EQ(display, MakeUniqueDisplayName(language, *m.schema, *cls, at.get(), "v", "", ""))
                << language << " display " << step;
            at->SetMappedGetterName(getter);
            at->SetMappedDisplayName(display);
        };
        for (int i : {2, 3}) {
            index.Detach(*a[i]);
            name(a[i], "namesake " + std::to_string(i));
            index.Attach(*a[i]);
        }
        index.Detach(*a[1]);
        name(a[1], "detached");  // Java: its own GetVA again; the others: the next letter
        a[1]->SetMappedGetterName("Other");
        a[1]->SetMappedDisplayName("other");
        index.Attach(*a[1]);
        index.Detach(*a[4]);
        name(a[4], "after a rename");
        if (language == LanguageType_CPP) {
            EXPECT_EQ(a[4]->MappedGetterName().str(), "GetVA") << "the name given up, not the next letter";
            EXPECT_EQ(a[4]->MappedDisplayName().str(), "vA");
        }
        index.Attach(*a[4]);
    }
}

// The C# test of derived class names through the run's shared indexes agrees with the
// walks over the model: declaring classes down a chain, names equal to an attribute's or a
// derived class's, a class without the attribute, and a cycle of base classes.
TEST_F(ResumedSearches, SharedScopesAnswerTheCSharpTestAsTheWalksDo) {
    auto root = m.Class(ns, "Root", "Root");
    auto mid = m.Class(ns, "Mid", "Mid");
    auto leaf = m.Class(ns, "Leaf", "Leaf");
    auto other = m.Class(ns, "Other", "Id");
    ModelBuilder::Derive(root, mid);
    ModelBuilder::Derive(mid, leaf);
    ModelBuilder::Derive(mid, other);
    for (const auto& c : {root, mid, leaf, other}) ModelBuilder::Attribute(c, "Id");
    ModelBuilder::Attribute(leaf, "Leaf");
    ModelBuilder::Attribute(mid, "Mid");
    auto a = m.Class(ns, "A", "A");  // a cycle: A and B each the other's base
    auto b = m.Class(ns, "B", "B");
    ModelBuilder::Derive(a, b);
    ModelBuilder::Derive(b, a);
    for (const auto& c : {a, b}) {
        ModelBuilder::Attribute(c, "A");
        ModelBuilder::Attribute(c, "B");
    }
    const std::vector<std::string> names = {"Id", "Leaf", "Mid", "Root", "A", "B", "Other", ""};
    MemberScopes scopes;  // shared by every class, as in a run
    for (int pass = 0; pass < 2; ++pass)  // the second pass reads what the first remembered
        for (const auto& c : {leaf, other, mid, root, a, b}) {
            MemberNameIndex index(LanguageType_CS, *c, &scopes);
            for (const auto& n : names)
                EXPECT_EQ(MemberNameTaken(LanguageType_CS, *m.schema, c, n, nullptr, &index),
                          MemberNameTaken(LanguageType_CS, *m.schema, c, n, nullptr))
                    << c->Name().str() << " " << n << " pass " << pass;
        }
}

// Class names: a class that gives its name up (a clash with the name-mapping file) makes
// the name free again for the next class of that name.
TEST_F(ResumedSearches, ClassNamesGoBackToANameGivenUp) {
    for (auto language : kLanguages) {
        ModelBuilder model;
        auto n = model.Namespace("urn:orders", "Orders", "OrdersNs");
        model.schema->Namespaces()->SetDefault(n);
        auto first = model.Class(n, "Order", "COrder");
        model.Class(n, "Order", "COrderA");
        auto third = model.Class(n, "Order");
        auto fourth = model.Class(n, "Order");
        ClassLevelNames names(language, *model.schema);
        const std::string given = MakeUniqueClassName(names, n.get(), "Order", "C", "");
        EXPECT_EQ(given, MakeUniqueClassName(language, *model.schema, n.get(), "Order", "C", "")) << language;
        third->SetMappedClassName(given);
        names.Note(*third);
        first->SetMappedClassName("Zed");
        names.Note(*first);
        const std::string again = MakeUniqueClassName(names, n.get(), "Order", "C", "");
        EXPECT_EQ(again, MakeUniqueClassName(language, *model.schema, n.get(), "Order", "C", "")) << language;
        EXPECT_EQ(again, "COrder") << language;
        fourth->SetMappedClassName(again);
        names.Note(*fourth);
    }
}

// Requests that differ but try the same candidates (long names that shorten alike, names
// that clean alike) share one search; each answer is still that of its own search.
TEST_F(ResumedSearches, LongNamesThatShortenAlike) {
    for (auto language : kLanguages) {
        ModelBuilder model;
        auto n = model.Namespace("urn:orders", "Orders", "OrdersNs");
        model.schema->Namespaces()->SetDefault(n);
        auto cls = model.Class(n, "Order", "COrder");
        std::vector<Ptr<IAttribute>> attributes;
        for (int i = 0; i < 40; ++i) attributes.push_back(ModelBuilder::Attribute(cls, LongName("m", i)));
        MemberNameIndex index(language, *cls);
        for (int i = 0; i < 40; ++i) {
            const auto& at = attributes[i];
            const std::string name = LongName(i % 2 ? "M" : "m", i);  // two shapes of one letter
            index.Detach(*at);
            const std::string given = MakeUniqueMemberName(language, *model.schema, cls, at.get(), name, "Get", "", &index);
            EXPECT_EQ(given, MakeUniqueMemberName(language, *model.schema, cls, at.get(), name, "Get", ""))
                << language << " member " << i;
            at->SetMappedGetterName(given);
            index.Attach(*at);
        }
        ClassLevelNames names(language, *model.schema);
        for (int i = 0; i < 40; ++i) {
            auto c = model.Class(n, LongName("T", i));
            for (const char* suffix : {"", "Col"}) {
                const std::string name = LongName(i % 3 ? "T" : "t", i);
                const std::string given = MakeUniqueClassName(names, n.get(), name, "C", suffix);
                EXPECT_EQ(given, MakeUniqueClassName(language, *model.schema, n.get(), name, "C", suffix))
                    << language << " class " << i << suffix;
                if (*suffix) c->SetMappedClassColName(given);
                else c->SetMappedClassName(given);
                names.Note(*c);
            }
        }
    }
}

// The candidates a run keeps for its member and display makers, shared by every class it
// names: namesakes of requests that join to the same text but split it otherwise between
// prefix and name (so shorten otherwise), and a store kept for another language (not used
// there), give what the makers build afresh.
TEST_F(ResumedSearches, KeptCandidatesAnswerAsBuiltAfresh) {
    const std::string tail = std::string(60, 'q') + "Z";
    struct Request {
        std::string prefix, name;
    };
    const std::vector<Request> requests = {{"Get", "v"},          {"Ge", "tv"},          {"Get", "v"},
                                           {"Get", "Ab" + tail},  {"Get", "Ab" + tail},  {"GetA", "b" + tail},
                                           {"GetA", "b" + tail},  {"", "GetAb" + tail},  {"", "GetAb" + tail}};
    for (auto kept : kLanguages) {
        MadeCandidates made(kept);  // filled by its own language, offered to every language
        for (auto language : kLanguages) {
            for (int c = 0; c < 3; ++c) {
                auto cls = m.Class(ns, "Order" + std::to_string(c), "COrder" + std::to_string(c));
                std::vector<Ptr<IAttribute>> attributes;
                for (size_t i = 0; i < requests.size(); ++i) attributes.push_back(ModelBuilder::Attribute(cls, "v"));
                MemberNameIndex index(language, *cls, nullptr, &made);
                for (size_t i = 0; i < requests.size(); ++i) {
                    const auto& at = attributes[i];
                    const auto& r = requests[i];
                    index.Detach(*at);
                    const std::string member =
                        MakeUniqueMemberName(language, *m.schema, cls, at.get(), r.name, r.prefix, "", &index);
                    EXPECT_EQ(member, MakeUniqueMemberName(language, *m.schema, cls, at.get(), r.name, r.prefix, ""))
                        << language << " class " << c << " member " << i;
                    const std::string display =
                        MakeUniqueDisplayName(language, *m.schema, *cls, at.get(), r.name, r.prefix, "", &index);
                    EXPECT_EQ(display, MakeUniqueDisplayName(language, *m.schema, *cls, at.get(), r.name, r.prefix, ""))
                        << language << " class " << c << " display " << i;
                    at->SetMappedGetterName(member);
                    at->SetMappedDisplayName(display);
                    index.Attach(*at);
                }
            }
        }
    }
}

// File names are compared without case and with punctuation made "_": names that differ
// only so, or that shorten alike, share a search, past the letters into the numbers too.
TEST_F(ResumedSearches, FileNamesOfNamesakesPastTheLetters) {
    const std::vector<std::string> spellings = {"item", "ITEM", "It-em", "It_em", "it.em"};
    NamingRun run(LanguageType_CPP);
    for (int i = 0; i < 720; ++i) {
        const bool longName = i % 7 == 3;
        const std::string name = longName ? LongName("f", i) : spellings[i % spellings.size()];
        const std::string prefix = i % 11 == 5 ? "Attr_Order_" : "";
        const std::string suffix = i % 4 == 1 ? "Col" : "";
        NamingRun fresh(LanguageType_CPP);  // the same names given, nothing remembered
        fresh.fileNames = run.fileNames;
        const std::string expected = MakeUniqueFileName(fresh, name, prefix, suffix);
        EXPECT_EQ(MakeUniqueFileName(run, name, prefix, suffix), expected) << i << " " << name;
    }
}

}  // namespace
}  // namespace bv::parser
