// The object model of each fixture schema, compared with its golden dump. Set
// BV_UPDATE_GOLDEN=1 to rewrite the golden files after a deliberate change.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/xsd/som_dump.h"
#include "platform/xsd/tests/test_support.h"

namespace bv::xsd {
namespace {

// Loads each listed schema into a fresh cache, dumps all the namespaces it holds and compares the
// text with a stored file. A case's name picks the golden file and also ends the test's name, so
// it must be unique and use only letters, digits and underscores.
struct GoldenCase {
    const char* name;
    const char* ns;
    const char* schema;
};

// Binary mode keeps line ends as stored, so the comparison is byte for byte. A file that cannot be
// opened gives an empty string, which then fails as a mismatch with the dump.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class GoldenTest : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(GoldenTest, DumpMatchesGolden) {
    const GoldenCase& c = GetParam();
    auto cache = testing::Load(c.ns, c.schema);
    std::string dump = DumpSchemaCache(*cache);
    std::string golden = std::string("tests/golden/") + c.name + ".txt";
    // Only the variable's presence counts, so even "0" rewrites the files. The temporary stream is
    // closed at the end of this statement, so the read below sees the complete new text.
    if (std::getenv("BV_UPDATE_GOLDEN")) std::ofstream(golden, std::ios::binary) << dump;
    EXPECT_EQ(ReadFile(golden), dump) << "golden file " << golden;
}

// The namespace of each case must equal the schema's targetNamespace, or the load is refused.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, GoldenTest,
    ::testing::Values(GoldenCase{"particles", "urn:particles", "tests/schemas/particles.xsd"},
                      GoldenCase{"derivation", "urn:derivation", "tests/schemas/derivation.xsd"},
                      GoldenCase{"simple_types", "urn:simple", "tests/schemas/simple_types.xsd"},
                      GoldenCase{"includes", "urn:main", "tests/schemas/includes.xsd"},
                      GoldenCase{"recursion", "urn:recursion", "tests/schemas/recursion.xsd"},
                      GoldenCase{"recursive_content", "urn:recursive", "tests/schemas/recursive_content.xsd"},
                      GoldenCase{"redefine", "urn:redefine", "tests/schemas/redefine.xsd"},
                      GoldenCase{"facets", "urn:facets", "tests/schemas/facets.xsd"},
                      GoldenCase{"xsd_namespace", "http://www.w3.org/2001/XMLSchema", "tests/schemas/xsd_namespace.xsd"},
                      GoldenCase{"version_1_5", "urn:v15", "tests/schemas/version_1_5.xsd"},
                      GoldenCase{"external_dtd", "urn:dtd", "tests/schemas/external_dtd.xsd"},
                      GoldenCase{"sample", "urn:example:purchase-order", "../../examples/sample.xsd"}),
    [](const ::testing::TestParamInfo<GoldenCase>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace bv::xsd
