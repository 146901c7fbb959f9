// Pass 2 on long chains: references, substitution heads and nested local types are
// followed without a stack frame per link, and every class of the chain is filled.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "parser/xsd/parser.h"
#include "parser/xsd/tests/scratch_dir.h"
#include "schema/model/attribute_col.h"
#include "schema/model/def_class_col.h"

namespace bv::parser {
namespace {

using namespace bv::schema;

constexpr const char* kHead =
    "<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema' targetNamespace='urn:c' xmlns:c='urn:c' "
    "elementFormDefault='qualified'>\n";

// Read through pass 3 by default; a test of pass 2 alone stops before compaction, which
// folds group classes used once into their users.
com::Ptr<ISchema> Read(const std::string& name, const std::string& body, XsdStop stop = XsdStop::Pass3) {
    const std::string path = bv::parser::testing::ScratchDir() + "/" + name;
    std::ofstream(path, std::ios::binary) << kHead << body << "</xs:schema>\n";
    auto parser = com::MakePtr<Parser>();
    return parser->ParseXSD(path, "P", "", LanguageType_CPP, "", false, nullptr, ColMappingType_Original,
                            XsdReadOptions{stop});
}

com::Ptr<IDefClass> ClassNamed(const com::Ptr<ISchema>& model, const std::string& name) {
    const auto classes = model->Classes();
    for (int32_t i = 1; i <= classes->Count(); ++i)
        if (classes->Item(i)->Name().str() == name) return classes->Item(i);
    return nullptr;
}

TEST(Pass2Chains, ElementReferenceChainIsFilledLinkByLink) {
    constexpr int kLinks = 3000;
    std::string body;
    for (int i = 0; i < kLinks; ++i)
        body += "<xs:element name='e" + std::to_string(i) + "'><xs:complexType><xs:sequence><xs:element ref='c:e" +
                std::to_string(i + 1) + "' minOccurs='0'/></xs:sequence></xs:complexType></xs:element>\n";
    body += "<xs:element name='e" + std::to_string(kLinks) + "' type='xs:string'/>\n";
    const auto model = Read("ref_chain.xsd", body);
    for (int i : {0, kLinks / 2, kLinks - 1}) {
        const auto cls = ClassNamed(model, "e" + std::to_string(i));
        ASSERT_TRUE(cls) << i;
        ASSERT_EQ(cls->Attributes()->Count(), 1) << i;
        EXPECT_EQ(cls->Attributes()->Item(1)->Name().str(), "e" + std::to_string(i + 1));
        EXPECT_EQ(cls->Attributes()->Item(1)->Cardinality(), Cardinality_OPTIONAL);
    }
}

TEST(Pass2Chains, SubstitutionChainGivesOneGroupClassPerHead) {
    constexpr int kLinks = 1000;
    std::string body = "<xs:complexType name='T'><xs:sequence><xs:element name='v' type='xs:int'/></xs:sequence>"
                       "</xs:complexType>\n<xs:element name='s0' type='c:T'/>\n";
    for (int i = 1; i <= kLinks; ++i)
        body += "<xs:element name='s" + std::to_string(i) + "' type='c:T' substitutionGroup='c:s" +
                std::to_string(i - 1) + "'/>\n";
    const auto model = Read("sub_chain.xsd", body, XsdStop::Pass2);
    for (int i : {0, kLinks / 2, kLinks - 2}) {
        const auto group = ClassNamed(model, "SubGrps" + std::to_string(i));
        ASSERT_TRUE(group) << i;
        EXPECT_EQ(group->Type(), Type_CHOICE);
        // The head itself, then the next link's own group (it heads one too).
        ASSERT_EQ(group->Attributes()->Count(), 2) << i;
        EXPECT_EQ(group->Attributes()->Item(2)->Name().str(), "SubGrps" + std::to_string(i + 1));
    }
    EXPECT_FALSE(ClassNamed(model, "SubGrps" + std::to_string(kLinks)));
}

TEST(Pass2Chains, NestedLocalTypesAreFilledByLaterWalks) {
    constexpr int kDepth = 80;  // three elements a level; libxml2 refuses depths above 256
    std::string open, close;
    for (int i = 0; i < kDepth; ++i) {
        open += "<xs:element name='n'><xs:complexType><xs:sequence>";
        close = "</xs:sequence></xs:complexType></xs:element>" + close;
    }
    const auto model =
        Read("nested.xsd", "<xs:element name='top'><xs:complexType><xs:sequence>" + open +
                               "<xs:element name='leaf' type='xs:int'/>" + close +
                               "</xs:sequence></xs:complexType></xs:element>\n");
    // One class per level, each holding the next; names shortened in pass 3.
    int filled = 0;
    const auto classes = model->Classes();
    for (int32_t i = 1; i <= classes->Count(); ++i)
        if (classes->Item(i)->Attributes()->Count() == 1) ++filled;
    EXPECT_EQ(filled, kDepth + 1);
    EXPECT_TRUE(ClassNamed(model, "n"));
}

}  // namespace
}  // namespace bv::parser
