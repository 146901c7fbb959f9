// The model after pass 3 (base classes, substitution groups, class processing, name
// rationalisation) for one small schema per behaviour, pinned as golden dumps together
// with the findings the read logged.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <utility>

#include "parser/xsd/model_dump.h"
#include "parser/xsd/parser.h"
#include "parser/xsd/tests/recording_sink.h"
#include "parser/xsd/tests/test_files.h"

namespace bv::parser {
namespace {

using namespace bv::schema;
using testing::ReadFile;

// Log lines of the read without the banners and headings, then the warnings, then the model.
std::string Trimmed(std::string s) {
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ')) s.pop_back();
    return s;
}

std::string Dump(const std::string& schema) {
    auto parser = com::MakePtr<Parser>();
    testing::RecordingSink sink;
    parser->Events.Attach(&sink);
    const auto model = parser->ParseXSD(schema, "Project", "", LanguageType_CPP, "", true, nullptr,
                                        ColMappingType_Original, XsdReadOptions{XsdStop::Pass3});
    parser->Events.Detach(&sink);
    std::string out = "log\n";
    for (const auto& raw : sink.logs) {
        const std::string line = Trimmed(raw);
        const auto start = line.find_first_not_of(' ');
        if (start == std::string::npos || line[start] == '*' || line[start] == '#' || line[start] == '!') continue;
        if (line.find("Opening XML File") != std::string::npos) continue;
        out += "  " + line + "\n";
    }
    out += "warnings\n";
    for (const auto& w : sink.warnings) out += "  " + Trimmed(w) + "\n";
    return out + DumpModel(model);
}

class Pass3Golden : public ::testing::TestWithParam<const char*> {};

// Set BV_UPDATE_GOLDEN=1 to write the dumps afresh after a deliberate change.
TEST_P(Pass3Golden, ModelMatchesItsDump) {
    const std::string name = GetParam();
    const std::string dump = Dump("tests/schemas/pass2/" + name + ".xsd");
    const std::string golden = "tests/golden/pass3/" + name + ".txt";
    if (std::getenv("BV_UPDATE_GOLDEN")) std::ofstream(golden, std::ios::binary) << dump;
    EXPECT_EQ(dump, ReadFile(golden));
}

INSTANTIATE_TEST_SUITE_P(Behaviours, Pass3Golden,
                         ::testing::Values("extension", "restriction", "abstract", "substitution", "nested_groups",
                                           "local_types", "wildcards", "content", "attributes"));

// A set of our own making: three namespaces with imports and includes, 330 named types,
// every behaviour above in each of its thirty groups (tests/schemas/mixed300/generate.py).
TEST(MixedSchemaSet, ReadsCompletelyAndMatchesItsDump) {
    const std::string dump = Dump("tests/schemas/mixed300/a.xsd");
    const std::string golden = "tests/golden/mixed300.txt";
    if (std::getenv("BV_UPDATE_GOLDEN")) std::ofstream(golden, std::ios::binary) << dump;
    EXPECT_EQ(dump, ReadFile(golden));
}

// Real schema sets as Debian's xmltooling-schemas package installs them (scripts/bootstrap
// installs it): each read must complete, and its model is pinned like the small ones.
class RealSchemaSet : public ::testing::TestWithParam<std::pair<const char*, const char*>> {};

TEST_P(RealSchemaSet, ReadsCompletelyAndMatchesItsDump) {
    const auto [name, path] = GetParam();
    if (!std::ifstream("/usr/share/xml/xmltooling/xmldsig-core-schema.xsd"))
        GTEST_SKIP() << "xmltooling-schemas is not installed (scripts/bootstrap installs it)";
    const std::string dump = Dump(path);
    const std::string golden = std::string("tests/golden/real/") + name + ".txt";
    if (std::getenv("BV_UPDATE_GOLDEN")) std::ofstream(golden, std::ios::binary) << dump;
    EXPECT_EQ(dump, ReadFile(golden));
}

INSTANTIATE_TEST_SUITE_P(
    Xmltooling, RealSchemaSet,
    ::testing::Values(std::pair{"xmldsig", "/usr/share/xml/xmltooling/xmldsig-core-schema.xsd"},
                      std::pair{"xmldsig11", "tests/schemas/real/xmldsig11_set.xsd"},
                      std::pair{"xenc", "/usr/share/xml/xmltooling/xenc-schema.xsd"},
                      std::pair{"xenc11", "/usr/share/xml/xmltooling/xenc11-schema.xsd"},
                      std::pair{"soap_envelope", "/usr/share/xml/xmltooling/soap-envelope.xsd"},
                      std::pair{"xmltooling", "/usr/share/xml/xmltooling/xmltooling.xsd"}),
    [](const auto& info) { return std::string(info.param.first); });

}  // namespace
}  // namespace bv::parser
