// The model after pass 1, pinned as golden dumps, and the namespace rules behind it.
#include <gtest/gtest.h>

#include "parser/xsd/tests/test_files.h"

#include <fstream>
#include <set>
#include <sstream>

#include "parser/xsd/model_dump.h"
#include "parser/xsd/parser.h"
#include "parser/xsd/xsd_global.h"
#include "parser/xsd/xsd_namespace_helper.h"
#include "platform/com/com_error.h"
#include "schema/model/def_class_col.h"
#include "schema/model/namespace_col.h"

namespace bv::parser {
namespace {

using com::Ptr;
using namespace bv::schema;
using testing::ReadFile;
using testing::WriteTemp;

// Golden dumps: set BV_UPDATE_GOLDEN=1 to write them afresh after a deliberate change.
TEST(Pass1Golden, ModelAfterPassOneMatchesItsDump) {
    // The schema and golden paths are relative, so the test has to run from the directory that
    // holds tests/.
    for (const char* name : {"po", "no_target"}) {
        SCOPED_TRACE(name);
        auto parser = com::MakePtr<Parser>();
        const auto model = parser->ParseXSD(std::string("tests/schemas/") + name + ".xsd", "Project", "",
                                            LanguageType_CPP, "", false, nullptr, ColMappingType_Original,
                                            XsdReadOptions{XsdStop::Pass1});
        // The read stops at XsdStop::Pass1, so the dump shows the model before any later pass has
        // changed it.
        const std::string dump = DumpModel(model);
        const std::string golden = std::string("tests/golden/") + name + ".pass1.txt";
        // The temporary stream closes at the end of this statement, before ReadFile opens the same
        // path. An update run therefore compares the dump with what it has just written. Binary
        // mode keeps the line ends as DumpModel made them.
        if (std::getenv("BV_UPDATE_GOLDEN")) std::ofstream(golden, std::ios::binary) << dump;
        EXPECT_EQ(dump, ReadFile(golden));
    }
}

// Writes a schema that is nothing but its root tag, with rootAttributes pasted in behind the xs
// declaration, and runs PopulateTargetNamespace alone on a fresh model. Every entry found
// afterwards comes from that one call.
Ptr<ISchema> Namespaces(const std::string& rootAttributes) {
    const std::string file = WriteTemp("ns.xsd", "<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema' " +
                                                     rootAttributes + "/>");
    Ptr<ISchema> model = com::MakePtr<CSchema>();
    // "Proj" comes back as the class namespace of the entry with the empty URI; "tns" appears in
    // none of the expected entries.
    PopulateTargetNamespace(file, "tns", "Proj", model);
    return model;
}

// uri|alias|class per entry, "*" after the default.
std::string Entries(const Ptr<ISchema>& model) {
    std::string out;
    const auto ns = model->Namespaces();
    // The model's collections count from 1, so the last index is Count() itself.
    for (int32_t i = 1; i <= ns->Count(); ++i) {
        const auto n = ns->Item(i);
        out += n->SchemaNamespace().str() + "|" + n->SchemaAlias().str() + "|" + n->ClassNamespace().str();
        // The default is recognised by object identity, not by comparing URIs. "||Proj* " thus
        // reads as empty URI, empty alias, class namespace Proj, default entry.
        if (n.get() == ns->Default().get()) out += "*";
        out += " ";
    }
    return out;
}

TEST(TargetNamespace, EntriesFollowTheRootAttributesInDocumentOrder) {
    struct Case {
        const char* attributes;
        const char* entries;
    };
    // The entry with the empty URI comes first in each case and stays the default until a
    // targetNamespace takes that over. A second prefix for the XML Schema namespace adds no entry,
    // and neither does the plain xmlns='urn:d'. Two prefixes for one URI give one entry under the
    // later alias: a and b for urn:a end as b.
    const Case cases[] = {
        {"xmlns:a='urn:a'", "||Proj* urn:a|a|a "},
        {"targetNamespace='urn:t' xmlns:t='urn:t'", "||Proj urn:t|t|t* "},
        // The same entries whichever attribute comes first: each namespace once.
        {"xmlns:t='urn:t' targetNamespace='urn:t'", "||Proj urn:t|t|t* "},
        {"xmlns:x='http://www.w3.org/2001/XMLSchema' xmlns='urn:d'", "||Proj* "},
        {"xmlns:a='urn:a' xmlns:b='urn:a'", "||Proj* urn:a|b|b "},
    };
    // The attributes are streamed into the message because they are what tells one failing row
    // from another.
    for (const auto& c : cases) EXPECT_EQ(Entries(Namespaces(c.attributes)), c.entries) << c.attributes;
}

TEST(TargetNamespace, UnknownUriHasNoNamespaceObject) {
    const auto model = Namespaces("");
    try {
        // The helper has to throw here; reaching the next line fails the test, as the catch block
        // would otherwise never be checked.
        XsdNamespaceHelper::GetNamespaceObject("urn:none", model);
        ADD_FAILURE();
    } catch (const com::ComError& e) {
        EXPECT_EQ(e.description(), "Failed to find a namespace object for the uri [urn:none]");
    }
    // The same unknown URI asked of XSDGlobal gives a null pointer instead of an exception, so
    // callers of the two lookups need different handling.
    XSDGlobal reader;
    EXPECT_EQ(reader.GetNamespace("urn:none"), nullptr);
}

TEST(NamespaceAliases, GeneratedAliasesKeepTheHistoricStartAndStayLettersPastIt) {
    XSDGlobal reader;
    // A declared prefix "AA" pushes the first generated alias on.
    auto declared = reader.Model()->Namespaces()->Add();
    declared->SetSchemaNamespace("urn:declared");
    declared->SetSchemaAlias("AA");
    std::vector<std::string> aliases;
    for (int i = 0; i < 800; ++i) {
        reader.AddNamespace("urn:n" + std::to_string(i));
        // Reads the alias of the last entry, which relies on AddNamespace appending exactly one
        // entry for each new URI.
        aliases.push_back(reader.Model()->Namespaces()->Item(reader.Model()->Namespaces()->Count())->SchemaAlias().str());
    }
    // With the declared AA counted as the first alias, AP at index 14 is the 16th and qP at index
    // 62 the 64th.
    EXPECT_EQ(aliases[0], "AB");
    EXPECT_EQ(aliases[14], "AP");
    EXPECT_EQ(aliases[15], "QA");
    EXPECT_EQ(aliases[62], "qP");
    EXPECT_EQ(aliases[63], "AQ");  // past the 64th: the upper-case sequence goes on
    // A set drops duplicates, so equal sizes mean that all 800 generated aliases differ.
    std::set<std::string> unique(aliases.begin(), aliases.end());
    EXPECT_EQ(unique.size(), aliases.size());
    for (const auto& a : aliases)
        for (char ch : a) EXPECT_TRUE((ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z')) << a;
    // The XML Schema namespace and a known URI add nothing.
    const int32_t count = reader.Model()->Namespaces()->Count();
    reader.AddNamespace("http://www.w3.org/2001/XMLSchema");
    reader.AddNamespace("urn:n0");
    EXPECT_EQ(reader.Model()->Namespaces()->Count(), count);
}

TEST(Pass1, RootClassesCarryTheirItemAndRemovalFlag) {
    XSDGlobal reader;
    reader.ParseXSD("tests/schemas/po.xsd", "P", "", LanguageType_CPP, "", false, nullptr, ColMappingType_Original,
                    XsdReadOptions{XsdStop::Pass1});
    std::string seen;
    for (const auto& w : reader.AllClasses()) {
        // One token per class: the name, "+" if it may be removed when unused or "-" if not, the
        // item type as a number, and "p" once processed. The joined string also pins the order of
        // AllClasses().
        seen += w->ClassDef()->Name().str() + (w->RemoveIfUnused() ? "+" : "-") +
                std::to_string(w->SchemaItem()->itemType()) + (w->Processed() ? "p" : "") + " ";
    }
    // Elements (16387) stay; complex types (9216) may go; nothing is filled yet.
    EXPECT_EQ(seen, "Order-16387 Note-16387 Address-16387 Item+9216 Status+9216 ");
}

TEST(Pass1, DeepContentAndRecursiveTypesAreWalkedWithoutDeepRecursion) {
    // 200 nested sequences and a type that contains itself.
    std::string text = "<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema' targetNamespace='urn:d' xmlns:d='urn:d'>"
                       "<xs:element name='root' type='d:T'/><xs:complexType name='T'>";
    // The schema, the complex type and the innermost element add three levels, so the document is
    // 203 deep and stays below that limit.
    const int depth = 200;  // the XML reader's own limit is 256 levels
    for (int i = 0; i < depth; ++i) text += "<xs:sequence>";
    // urn:deep is named only here, inside the innermost sequence, so finding it in the model shows
    // that the walk got to the bottom. The element self refers back to T, which a walk without a
    // stop would follow forever.
    text += "<xs:element name='self' type='d:T' minOccurs='0'/><xs:any namespace='urn:deep'/>";
    for (int i = 0; i < depth; ++i) text += "</xs:sequence>";
    text += "</xs:complexType></xs:schema>";
    const std::string file = WriteTemp("deep.xsd", text);
    auto parser = com::MakePtr<Parser>();
    const auto model = parser->ParseXSD(file, "P", "", LanguageType_CPP, "", false, nullptr, ColMappingType_Original,
                                        XsdReadOptions{XsdStop::Pass1});
    EXPECT_TRUE(model->Namespaces()->Exists("urn:deep"));
    // The 200 sequences and the local element self add no class in this pass, and T counts once
    // although both root and self refer to it.
    EXPECT_EQ(model->Classes()->Count(), 2);  // root and T
}

}  // namespace
}  // namespace bv::parser
