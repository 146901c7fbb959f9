// The makers and tests of unique identifiers: forms and limits, case rules by language,
// duplicate suffixes (also past the letters) and the VB6 limit left by the library name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parser/naming/class_level_names.h"
#include "parser/naming/duplicate_suffix.h"
#include "parser/naming/identifier_cleaner.h"
#include "parser/naming/remap_names_common.h"
#include "parser/naming/tests/model_builder.h"
#include "parser/naming/unique_names.h"
#include "platform/com/com_error.h"

namespace bv::parser {
namespace {

using schema::LanguageType_CPP;
using schema::LanguageType_CS;
using schema::LanguageType_JAVA;
using schema::LanguageType_VB6;
using com::Ptr;
using testing::ModelBuilder;

constexpr auto& kLanguages = testing::kAllLanguages;
using UniqueNames = testing::OrdersModelTest;

TEST_F(UniqueNames, SecondClassOfOneNameGetsALetter) {
    auto first = m.Class(ns, "Order");
    auto second = m.Class(ns, "Order");
    const auto language = LanguageType_CPP;
    first->SetMappedClassName(MakeUniqueClassName(language, *m.schema, ns.get(), "Order", "C", ""));
    second->SetMappedClassName(MakeUniqueClassName(language, *m.schema, ns.get(), "Order", "C", ""));
    EXPECT_EQ(first->MappedClassName().str(), "COrder");
    EXPECT_EQ(second->MappedClassName().str(), "COrderA");
    first->SetMappedClassColName(MakeUniqueClassName(language, *m.schema, ns.get(), "Order", "C", "Col"));
    second->SetMappedClassColName(MakeUniqueClassName(language, *m.schema, ns.get(), "Order", "C", "Col"));
    EXPECT_EQ(first->MappedClassColName().str(), "COrderCol");
    EXPECT_EQ(second->MappedClassColName().str(), "COrderACol");
}

// Class-level names: exact in C++ and C#, without case in Java and VB6.
TEST_F(UniqueNames, ClassNameCaseRules) {
    m.Class(ns, "Order", "Order");
    struct Case {
        schema::LanguageType language;
        const char* expected;
    };
    for (const Case& c : {Case{LanguageType_CPP, "order"}, Case{LanguageType_CS, "order"},
                          Case{LanguageType_JAVA, "orderA"}, Case{LanguageType_VB6, "orderA"}}) {
        EXPECT_EQ(MakeUniqueClassName(c.language, *m.schema, ns.get(), "order", "", ""), c.expected)
            << c.language;
    }
}

TEST_F(UniqueNames, ClassLevelScope) {
    auto other = m.Namespace("urn:other", "Other", "OtherNs");
    auto cls = m.Class(other, "Order", "Order");
    auto local = ModelBuilder::LocalEnum(cls, "Kind");
    local->SetMappedEnumColName("KindCol");
    m.GlobalEnum(other, "Size")->SetMappedEnumColName("SizeCol");
    for (const char* name : {"Order", "KindCol", "SizeCol"}) {
        // Another namespace's names are free in C++, C# and Java; VB6 has one scope.
        EXPECT_FALSE(ClassNameTaken(LanguageType_CPP, *m.schema, ns.get(), name, nullptr)) << name;
        EXPECT_FALSE(ClassNameTaken(LanguageType_JAVA, *m.schema, ns.get(), name, nullptr)) << name;
        EXPECT_TRUE(ClassNameTaken(LanguageType_CPP, *m.schema, other.get(), name, nullptr)) << name;
        EXPECT_TRUE(ClassNameTaken(LanguageType_VB6, *m.schema, ns.get(), name, nullptr)) << name;
    }
    // Self is left out of the comparison.
    EXPECT_FALSE(ClassNameTaken(LanguageType_CPP, *m.schema, other.get(), "Order", cls.get()));
    EXPECT_FALSE(ClassNameTaken(LanguageType_CPP, *m.schema, other.get(), "KindCol", local.get()));
    // C# and Java class names may not be a namespace name; VB6 not the library name.
    EXPECT_FALSE(ClassNameTaken(LanguageType_CPP, *m.schema, ns.get(), "OtherNs", nullptr));
    EXPECT_TRUE(ClassNameTaken(LanguageType_CS, *m.schema, ns.get(), "OtherNs", nullptr));
    EXPECT_TRUE(ClassNameTaken(LanguageType_JAVA, *m.schema, ns.get(), "OtherNs", nullptr));
    EXPECT_FALSE(ClassNameTaken(LanguageType_JAVA, *m.schema, ns.get(), "otherns", nullptr));
    EXPECT_TRUE(ClassNameTaken(LanguageType_VB6, *m.schema, ns.get(), "ordersns", nullptr));
}

// A naming run files the names once: a renamed class no longer holds its old name, and
// holds its new one once the run files it again.
TEST_F(UniqueNames, FiledNamesFollowRenames) {
    auto cls = m.Class(ns, "Order", "COrder");
    auto e = m.GlobalEnum(ns, "Size");
    e->SetMappedEnumName("Size");
    ClassLevelNames names(LanguageType_CPP, *m.schema);
    EXPECT_TRUE(names.ClassNameTaken(ns.get(), "COrder", nullptr));
    cls->SetMappedClassName("CPurchase");
    e->SetMappedEnumName("Extent");
    EXPECT_FALSE(names.ClassNameTaken(ns.get(), "COrder", nullptr));
    EXPECT_FALSE(names.EnumNameTaken(ns.get(), "Size", nullptr));
    names.Note(*cls);
    names.Note(*e);
    EXPECT_TRUE(names.ClassNameTaken(ns.get(), "CPurchase", nullptr));
    EXPECT_TRUE(names.EnumNameTaken(ns.get(), "Extent", nullptr));
    EXPECT_EQ(MakeUniqueClassName(names, ns.get(), "Purchase", "C", ""), "CPurchaseA");
    EXPECT_EQ(MakeUniqueEnumName(names, ns.get(), "Extent", "", ""), "ExtentA");
}

TEST_F(UniqueNames, EnumerationNames) {
    auto cls = m.Class(ns, "Order", "Order");
    auto local = ModelBuilder::LocalEnum(cls, "Status");
    local->SetMappedEnumName("Status");
    auto global = m.GlobalEnum(ns, "Size");
    EXPECT_EQ(MakeUniqueEnumName(LanguageType_CPP, *m.schema, ns.get(), "Status", "", ""), "StatusA");
    EXPECT_EQ(MakeUniqueEnumName(LanguageType_CPP, *m.schema, ns.get(), "Order", "", ""), "OrderA");
    // MappedEnumName compares exactly, also in Java; VB6 ignores case.
    EXPECT_EQ(MakeUniqueEnumName(LanguageType_JAVA, *m.schema, ns.get(), "status", "", ""), "status");
    EXPECT_EQ(MakeUniqueEnumName(LanguageType_VB6, *m.schema, ns.get(), "status", "", ""), "statusA");
    EXPECT_FALSE(EnumNameTaken(LanguageType_CPP, *m.schema, ns.get(), "Status", local.get()));
    // VB6 compares no collection names for enumerations.
    global->SetMappedEnumColName("SizeCol");
    EXPECT_FALSE(EnumNameTaken(LanguageType_VB6, *m.schema, ns.get(), "SizeCol", nullptr));
    EXPECT_TRUE(EnumNameTaken(LanguageType_CPP, *m.schema, ns.get(), "SizeCol", nullptr));
}

TEST_F(UniqueNames, MemberNames) {
    auto cls = m.Class(ns, "Order", "COrder");
    auto a = ModelBuilder::Attribute(cls, "total");
    a->SetMappedGetterName("GetTotal");
    a->SetMappedIsValidName("IsValidTotal");
    auto b = ModelBuilder::Attribute(cls, "count");
    for (auto language : kLanguages) {
        EXPECT_TRUE(MemberNameTaken(language, *m.schema, cls, "GetTotal", nullptr)) << language;
        EXPECT_TRUE(MemberNameTaken(language, *m.schema, cls, "IsValidTotal", nullptr)) << language;
        EXPECT_TRUE(MemberNameTaken(language, *m.schema, cls, "COrder", nullptr)) << language;
        EXPECT_FALSE(MemberNameTaken(language, *m.schema, cls, "GetTotal", a.get())) << language;
        EXPECT_FALSE(MemberNameTaken(language, *m.schema, cls, "Count", nullptr)) << language;
    }
    // Member names differing only in case clash in VB6 alone.
    EXPECT_EQ(MakeUniqueMemberName(LanguageType_VB6, *m.schema, cls, b.get(), "Total", "get", ""), "getTotalA");
    EXPECT_EQ(MakeUniqueMemberName(LanguageType_CPP, *m.schema, cls, b.get(), "Total", "get", ""), "getTotal");
    // Only the Java maker leaves its own attribute out.
    EXPECT_EQ(MakeUniqueMemberName(LanguageType_JAVA, *m.schema, cls, a.get(), "Total", "Get", ""), "GetTotal");
    EXPECT_EQ(MakeUniqueMemberName(LanguageType_CS, *m.schema, cls, a.get(), "Total", "Get", ""), "GetTotalA");
}

// The index of a class's names answers as reading the attributes does: for every language,
// each self, names held twice, names differing in case only, empty names, and an attribute
// detached and renamed while the others stay filed.
TEST_F(UniqueNames, MemberNameIndexAnswersAsTheAttributesDo) {
    auto cls = m.Class(ns, "Order", "COrder");
    auto a = ModelBuilder::Attribute(cls, "total");
    a->SetMappedGetterName("GetTotal");
    a->SetMappedSetterName("GetTotal");
    a->SetMappedDisplayName("Total");
    auto b = ModelBuilder::Attribute(cls, "count");
    b->SetMappedGetterName("gettotal");
    b->SetMappedMemberName("m_Count");
    b->SetMappedDisplayName("total");
    auto c = ModelBuilder::Attribute(cls, "price");
    c->SetMappedMemberName("m_Count");
    const std::vector<std::string> names = {"GetTotal", "gettotal", "GETTOTAL", "m_Count", "M_COUNT", "Total",
                                            "total",    "",         "COrder",   "GetPrice", "m_Price"};
    const IAttribute* selves[] = {nullptr, a.get(), b.get(), c.get()};
    auto agree = [&](const MemberNameIndex& index, schema::LanguageType language, const std::string& stage) {
        for (const auto& n : names)
            for (const auto* self : selves) {
                EXPECT_EQ(MemberNameTaken(language, *m.schema, cls, n, self, &index),
                          MemberNameTaken(language, *m.schema, cls, n, self))
                    << stage << " " << language << " " << n;
                EXPECT_EQ(DisplayNameTaken(language, *m.schema, *cls, n, self, &index),
                          DisplayNameTaken(language, *m.schema, *cls, n, self))
                    << stage << " display " << language << " " << n;
            }
    };
    for (auto language : kLanguages) {
        MemberNameIndex index(language, *cls);
        agree(index, language, "filed");
        index.Detach(*c);
        agree(index, language, "detached");
        c->SetMappedGetterName("GetPrice");
        c->SetMappedMemberName("m_Price");
        c->SetMappedDisplayName("Total");
        agree(index, language, "renamed");
        index.Attach(*c);
        agree(index, language, "attached");
        c->SetMappedGetterName("");
        c->SetMappedMemberName("m_Count");
        c->SetMappedDisplayName("");
    }
    MemberNameIndex index(LanguageType_CPP, *cls);
    index.Detach(*a);
    EXPECT_THROW(index.Detach(*b), com::ComError);
    EXPECT_THROW(index.Attach(*b), com::ComError);
}

TEST_F(UniqueNames, MemberEqualToANamespaceName) {
    auto cls = m.Class(ns, "Order", "COrder");
    EXPECT_EQ(MakeUniqueMemberName(LanguageType_CPP, *m.schema, cls, nullptr, "OrdersNs", "", ""), "OrdersNsA");
    EXPECT_EQ(MakeUniqueMemberName(LanguageType_VB6, *m.schema, cls, nullptr, "ordersns", "", ""), "ordersnsA");
}

// C#: a member may not be named as a class derived from its declaring class.
TEST_F(UniqueNames, CSharpMemberAgainstDerivedClasses) {
    auto base = m.Class(ns, "Base", "Base");
    auto derived = m.Class(ns, "Special", "Special");
    ModelBuilder::Derive(base, derived);
    ModelBuilder::Attribute(base, "Special");
    auto inherited = ModelBuilder::Attribute(derived, "Special");
    EXPECT_TRUE(MemberNameTaken(LanguageType_CS, *m.schema, derived, "Special", inherited.get()));
    EXPECT_FALSE(MemberNameTaken(LanguageType_CPP, *m.schema, base, "Special", nullptr));
    EXPECT_TRUE(MemberNameTaken(LanguageType_CS, *m.schema, base, "Special", nullptr));
    EXPECT_EQ(MakeUniqueMemberName(LanguageType_CS, *m.schema, base, nullptr, "Special", "", ""), "SpecialA");
    // No attribute of that name, but the class has derived classes: their names count.
    auto extra = m.Class(ns, "Extra", "Extra");
    ModelBuilder::Derive(base, extra);
    EXPECT_TRUE(MemberNameTaken(LanguageType_CS, *m.schema, base, "Extra", nullptr));
    EXPECT_FALSE(MemberNameTaken(LanguageType_CPP, *m.schema, base, "Extra", nullptr));
    // The search compares the schema names of the attributes with the candidate.
    EXPECT_FALSE(MemberNameTaken(LanguageType_CS, *m.schema, derived, "Other", nullptr));
}

TEST_F(UniqueNames, DisplayNamesAreNeverShortened) {
    auto cls = m.Class(ns, "Order", "COrder");
    auto a = ModelBuilder::Attribute(cls, "total");
    a->SetMappedDisplayName("Total");
    const std::string longName(120, 'x');
    for (auto language : kLanguages) {
        EXPECT_EQ(MakeUniqueDisplayName(language, *m.schema, *cls, nullptr, longName, "", ""), longName);
        EXPECT_EQ(MakeUniqueDisplayName(language, *m.schema, *cls, a.get(), "Total", "", ""), "TotalA");
        EXPECT_FALSE(DisplayNameTaken(language, *m.schema, *cls, "Total", a.get()));
    }
    EXPECT_EQ(MakeUniqueDisplayName(LanguageType_CS, *m.schema, *cls, nullptr, "total", "", ""), "total");
    EXPECT_EQ(MakeUniqueDisplayName(LanguageType_VB6, *m.schema, *cls, nullptr, "total", "", ""), "totalA");
}

TEST_F(UniqueNames, EnumerationValues) {
    auto e = m.GlobalEnum(ns, "Sign");
    struct Case {
        std::string value;
        std::string cpp, cs, java, vb6;
    };
    const Case cases[] = {
        {"", "EmptyEnum", "EmptyEnum", "EmptyEnum", "EmptyEnum"},
        {"+", "_", "Plus", "Plus", "Plus"},
        {"a-b", "a_b", "aMinusb", "aMinusb", "aMinusb"},
        {"2nd", "n2nd", "n2nd", "n2nd", "n2nd"},
        {"class", "class_", "class_", "class_", "class"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MakeUniqueEnumValueName(LanguageType_CPP, *m.schema, *e, nullptr, c.value, "", ""), c.cpp);
        EXPECT_EQ(MakeUniqueEnumValueName(LanguageType_CS, *m.schema, *e, nullptr, c.value, "", ""), c.cs);
        EXPECT_EQ(MakeUniqueEnumValueName(LanguageType_JAVA, *m.schema, *e, nullptr, c.value, "", ""), c.java);
        EXPECT_EQ(MakeUniqueEnumValueName(LanguageType_VB6, *m.schema, *e, nullptr, c.value, "", ""), c.vb6);
    }
    // "+" and "-" in C++ both clean to "_": the second gets a letter.
    auto plus = ModelBuilder::Value(e, "+");
    auto minus = ModelBuilder::Value(e, "-");
    plus->SetMappedValue(MakeUniqueEnumValueName(LanguageType_CPP, *m.schema, *e, plus.get(), "+", "", ""));
    minus->SetMappedValue(MakeUniqueEnumValueName(LanguageType_CPP, *m.schema, *e, minus.get(), "-", "", ""));
    EXPECT_EQ(plus->MappedValue().str(), "_");
    EXPECT_EQ(minus->MappedValue().str(), "_A");
    // The value being named does not clash with itself.
    EXPECT_EQ(MakeUniqueEnumValueName(LanguageType_CPP, *m.schema, *e, plus.get(), "+", "", ""), "_");
}

// Forms and limits of the kinds, by language: a long name shows where each cuts.
TEST_F(UniqueNames, LimitsByKindAndLanguage) {
    const std::string name(200, 'n');
    auto cls = m.Class(ns, "Order", "COrder");
    auto e = m.GlobalEnum(ns, "Sign");
    struct Case {
        schema::LanguageType language;
        size_t classLevel, member, enumValue;
    };
    // VB6: 37 less the 8 characters of "OrdersNs" for class-level names.
    const Case cases[] = {
        {LanguageType_CPP, 96, 50, 96},
        {LanguageType_CS, 96, 96, 96},
        {LanguageType_JAVA, 50, 50, 50},
        {LanguageType_VB6, 28, 94, 36},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MakeUniqueClassName(c.language, *m.schema, ns.get(), name, "", "").size(), c.classLevel) << c.language;
        EXPECT_EQ(MakeUniqueEnumName(c.language, *m.schema, ns.get(), name, "", "").size(), c.classLevel) << c.language;
        EXPECT_EQ(MakeUniqueMemberName(c.language, *m.schema, cls, nullptr, name, "", "").size(), c.member) << c.language;
        EXPECT_EQ(MakeUniqueEnumValueName(c.language, *m.schema, *e, nullptr, name, "", "").size(), c.enumValue)
            << c.language;
    }
    EXPECT_EQ(MakeUniqueNamespaceName(LanguageType_CPP, *m.schema, name, "", "").size(), 24u);
    EXPECT_EQ(MakeVB6NamespaceName(name, "", "").size(), 16u);
    EXPECT_EQ(MakeVB6NamespaceName("Orders", "", ""), "Orders");
}

TEST_F(UniqueNames, DottedNamespaces) {
    for (auto language : {LanguageType_CS, LanguageType_JAVA}) {
        EXPECT_EQ(MakeUniqueNamespaceName(language, *m.schema, "Alias", "", ""), ".Alias");
        EXPECT_EQ(MakeUniqueNamespaceName(language, *m.schema, "", "Com.Base.", ""), "Com.Base");
        // The whole dotted name is still looked up among the reserved words.
        EXPECT_EQ(MakeUniqueNamespaceName(language, *m.schema, "", "Base.", ""), "base_");
        EXPECT_EQ(MakeUniqueNamespaceName(language, *m.schema, "Alias", "Base", ""), "Base.Alias");
        EXPECT_EQ(MakeUniqueNamespaceName(language, *m.schema, "Alias", "Base.", ""), "Base.Alias");
        EXPECT_EQ(MakeUniqueNamespaceName(language, *m.schema, "My-Alias", "Com.Base", ""), "Com.Base.My_Alias");
        // A reserved word as the schema alias is replaced in its own segment.
        for (const std::string alias : {"event", "new", "default", "class", "int", "base"})
            EXPECT_EQ(MakeUniqueNamespaceName(language, *m.schema, alias, "Com.Base", ""), "Com.Base." + alias + "_");
    }
    m.Namespace("urn:x", "X", "Base.Alias");
    EXPECT_EQ(MakeUniqueNamespaceName(LanguageType_CS, *m.schema, "Alias", "Base", ""), "Base.AliasA");
    EXPECT_EQ(MakeUniqueNamespaceName(LanguageType_JAVA, *m.schema, "Alias", "Base", ""), "Base.AliasA");
    // Java never shortens; C# shortens only its retries, to 50.
    const std::string name(80, 'a');
    EXPECT_EQ(MakeUniqueNamespaceName(LanguageType_JAVA, *m.schema, name, "", "").size(), 81u);
    EXPECT_EQ(MakeUniqueNamespaceName(LanguageType_CS, *m.schema, name, "", "").size(), 81u);
    m.Namespace("urn:y", "Y", "." + name);
    // The first retry adds no letters, but its shortened form is already free.
    EXPECT_EQ(MakeUniqueNamespaceName(LanguageType_CS, *m.schema, name, "", ""), std::string(".").append(48, 'a'));
}

TEST_F(UniqueNames, Vb6ClassLimitFollowsTheLibraryName) {
    ns->SetClassNamespace(std::string(30, 'L'));
    EXPECT_EQ(MakeUniqueClassName(LanguageType_VB6, *m.schema, nullptr, "CustomerOrder", "", ""), "Custrder");
    EXPECT_EQ(MakeUniqueEnumName(LanguageType_VB6, *m.schema, nullptr, "CustomerOrder", "", ""), "Custrder");
}

// A library name of 37 characters or more leaves no room: the names keep 15 characters
// and the caller hears of it, once per distinct text through OncePerText.
TEST_F(UniqueNames, Vb6LibraryNameTooLong) {
    ns->SetClassNamespace(std::string(40, 'L'));
    std::vector<std::string> warnings;
    const WarningLog log = OncePerText([&](const std::string& w) { warnings.push_back(w); });
    EXPECT_EQ(MakeUniqueClassName(LanguageType_VB6, *m.schema, nullptr, "CustomerOrderLine", "", "", log),
              "CustomerrderLine");
    EXPECT_EQ(MakeUniqueEnumName(LanguageType_VB6, *m.schema, nullptr, "Short", "", "", log), "Short");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(std::string(40, 'L')), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("15 characters"), std::string::npos) << warnings[0];
    // Once per maker call, however many tries it makes.
    std::vector<std::string> raw;
    m.Class(ns, "Short", "Short");
    EXPECT_EQ(MakeUniqueClassName(LanguageType_VB6, *m.schema, nullptr, "Short", "", "",
                                  [&](const std::string& w) { raw.push_back(w); }),
              "ShortA");
    EXPECT_EQ(raw.size(), 1u);
    // Without a log the names are cut all the same.
    EXPECT_EQ(MakeUniqueClassName(LanguageType_VB6, *m.schema, nullptr, "CustomerOrderLine", "", ""),
              "CustomerrderLine");
}

TEST_F(UniqueNames, FreeNameIsOnlyCleaned) {
    for (auto language : kLanguages) {
        EXPECT_EQ(MakeUniqueClassName(language, *m.schema, ns.get(), "Line Item", "", ""), "Line_Item") << language;
    }
}

// Past the letters the makers go on with decimal numbers.
TEST_F(UniqueNames, SuffixesPastTheLetters) {
    std::vector<std::string> taken{"X"};
    for (int32_t n = 1; n <= 677; ++n) taken.push_back(CleanIdentifier(LanguageType_CPP, std::string("X").append(GetDuplicateSuffix(n))));
    for (const auto& t : taken) m.Class(ns, "X", t);
    EXPECT_EQ(MakeUniqueClassName(LanguageType_CPP, *m.schema, ns.get(), "X", "", ""), "X678");
    m.Class(ns, "X", "X678");
    EXPECT_EQ(MakeUniqueClassName(LanguageType_CPP, *m.schema, ns.get(), "X", "", "Col"), "XCol");
    EXPECT_EQ(MakeUniqueClassName(LanguageType_CPP, *m.schema, ns.get(), "X", "", ""), "X679");
}

// A library name of 32 to 36 characters leaves 1 to 5: too little for a duplicate letter
// or a suffix to survive shortening. Below 6 the names keep 15 characters, with the
// warning; at 6 they are cut but every class and collection still gets a name of its own.
TEST_F(UniqueNames, Vb6ClassLimitHasAFloor) {
    struct FloorCase {
        size_t libraryName;
        bool warned;
        std::vector<std::string> names;  // class, its namesake, then their collections
    };
    const FloorCase cases[] = {
        {31, false, {"Cusder", "CuerA", "CuerCl", "CuerAl"}},
        {32, true, {"CustomerOrder", "CustomerOrderA", "CustomrOrderCol", "CustomrOrderACol"}},
        {36, true, {"CustomerOrder", "CustomerOrderA", "CustomrOrderCol", "CustomrOrderACol"}},
    };
    for (const auto& c : cases) {
        ModelBuilder model;
        auto lib = model.Namespace("urn:orders", "Orders", std::string(c.libraryName, 'L'));
        model.schema->Namespaces()->SetDefault(lib);
        std::vector<std::string> warnings;
        const WarningLog log = [&](const std::string& w) { warnings.push_back(w); };
        std::vector<std::string> names;
        for (const char* suffix : {"", "Col"}) {
            for (int k = 0; k < 2; ++k) {
                names.push_back(MakeUniqueClassName(LanguageType_VB6, *model.schema, nullptr, "CustomerOrder", "",
                                                    suffix, log));
                model.Class(lib, "CustomerOrder", names.back());
            }
        }
        EXPECT_EQ(names, c.names) << c.libraryName;
        EXPECT_EQ(!warnings.empty(), c.warned) << c.libraryName;
    }
}

// Past the letters the duplicate number stays whole, suffix and all, and the name is
// shortened instead: "678Col" cut to "67ol" would be the same for 679.
TEST_F(UniqueNames, DuplicateNumbersAreNeverShortened) {
    ns->SetClassNamespace(std::string(22, 'L'));  // a VB6 limit of 15
    for (int32_t n = 0; n <= 677; ++n)
        m.Class(ns, "X", CleanIdentifier(LanguageType_VB6,
                                         AbbreviateName("", "CustomerOrder", GetDuplicateSuffix(n) + "Col", 15)));
    for (const char* expected : {"Custrder678Col", "Custrder679Col", "Custrder680Col"}) {
        const std::string name = MakeUniqueClassName(LanguageType_VB6, *m.schema, nullptr, "CustomerOrder", "", "Col");
        EXPECT_EQ(name, expected);
        m.Class(ns, "X", name);
    }
}

}  // namespace
}  // namespace bv::parser
