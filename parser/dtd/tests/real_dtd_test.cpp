// Real DTDs read without error and give the checked-in dumps. Set BV_UPDATE_GOLDEN=1 to
// rewrite the dumps after an intended change.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "parser/dtd/dtd_exception.h"
#include "parser/dtd/tests/dtd_dump.h"

namespace bv::dtd {
namespace {

struct RealDtd {
    const char* path;
    const char* golden;
};


class RealDtds : public ::testing::TestWithParam<RealDtd> {};

TEST_P(RealDtds, ReadWithoutErrorAsTheGoldenDump) {
    const RealDtd& d = GetParam();
    CParser parser;
    try {
        parser.ParseFile(d.path, nullptr);
    } catch (const CDTDParserException& e) {
        FAIL() << e.Description();
    } catch (const CDTDException& e) {
        FAIL() << e.Message() << " (scripts/bootstrap installs docbook-xml, docbook-mathml, docbook-website and w3c-sgml-lib)";
    }
    std::string dump = testing::DumpTables(parser);
    std::string golden = std::string("tests/golden/") + d.golden;
    if (std::getenv("BV_UPDATE_GOLDEN")) std::ofstream(golden, std::ios::binary) << dump;
    std::ifstream in(golden, std::ios::binary);
    ASSERT_TRUE(in) << golden;
    std::stringstream expected;
    expected << in.rdbuf();
    EXPECT_TRUE(dump == expected.str()) << golden << " differs; BV_UPDATE_GOLDEN=1 rewrites it";
}

INSTANTIATE_TEST_SUITE_P(
    Dtds, RealDtds,
    ::testing::Values(RealDtd{"/usr/share/xml/docbook/schema/dtd/4.5/docbookx.dtd", "docbook45.txt"},
                      RealDtd{"/usr/share/xml/w3c-sgml-lib/schema/dtd/REC-xhtml1-20020801/xhtml1-strict.dtd",
                              "xhtml1_strict.txt"},
                      RealDtd{"/usr/share/xml/w3c-sgml-lib/schema/dtd/REC-xhtml1-20020801/xhtml1-transitional.dtd",
                              "xhtml1_transitional.txt"},
                      RealDtd{"/usr/share/xml/w3c-sgml-lib/schema/dtd/REC-xhtml1-20020801/xhtml1-frameset.dtd",
                              "xhtml1_frameset.txt"},
                      // Modules named by public identifier and URL, found through the XML catalogs.
                      RealDtd{"/usr/share/xml/w3c-sgml-lib/schema/dtd/REC-xhtml11-20101123/xhtml11.dtd", "xhtml11.txt"},
                      RealDtd{"/usr/share/xml/docbook/custom/mathml/1.1CR1/dbmathml.dtd", "docbook_mathml.txt"},
                      // Parameter-entity references inside entity literals.
                      RealDtd{"/usr/share/xml/w3c-sgml-lib/schema/dtd/REC-SVG11-20110816/svg11.dtd", "svg11.txt"},
                      RealDtd{"/usr/share/xml/w3c-sgml-lib/schema/dtd/XX-MathML2-20031104/mathml2.dtd", "mathml2.txt"},
                      RealDtd{"/usr/share/xml/w3c-sgml-lib/schema/dtd/CR-wai-aria-20110118/xhtml-aria-1.dtd",
                              "xhtml_aria.txt"},
                      RealDtd{"/usr/share/xml/docbook/custom/website/2.5.0/schema/dtd/website.dtd", "website.txt"},
                      // An empty parameter entity, and element names made of a prefix entity.
                      RealDtd{"/usr/share/xml/schema/xml-core/tr9401.dtd", "oasis_tr9401.txt"},
                      // Character references read again where an entity is included in a literal.
                      RealDtd{"/usr/share/xml/w3c-sgml-lib/schema/dtd/REC-SMIL3-20081201/SMIL30Language.dtd",
                              "smil30_language.txt"}),
    [](const auto& info) {
        std::string name = info.param.golden;
        return name.substr(0, name.find('.'));
    });

}  // namespace
}  // namespace bv::dtd
