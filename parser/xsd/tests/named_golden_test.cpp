// The named model of the fixture schemas in each output language, pinned as golden dumps.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "parser/xsd/model_dump.h"
#include "parser/xsd/parser.h"
#include "parser/xsd/tests/test_files.h"

namespace bv::parser {
namespace {

using namespace bv::schema;
using testing::ReadFile;

// Set BV_UPDATE_GOLDEN=1 to write them afresh after a deliberate change.
TEST(NamedGolden, NamedModelMatchesItsDumpInEveryLanguage) {
    struct Language {
        LanguageType type;
        const char* name;
    };
    const Language languages[] = {
        {LanguageType_CPP, "cpp"}, {LanguageType_CS, "cs"}, {LanguageType_JAVA, "java"}, {LanguageType_VB6, "vb6"}};
    // The fixtures, and the larger generated schema of the pass 2 goldens.
    for (const char* schema : {"po", "no_target", "mixed300/a"}) {
        for (const auto& l : languages) {
            SCOPED_TRACE(std::string(schema) + " " + l.name);
            auto parser = com::MakePtr<Parser>();
            const auto model = parser->ParseXSD(std::string("tests/schemas/") + schema + ".xsd", "Project", "Com.Example",
                                                l.type, "", false, nullptr, ColMappingType_PostfixCol,
                                                XsdReadOptions{XsdStop::Naming});
            const std::string dump = DumpModel(model);
            std::string base = schema;
            if (base == "mixed300/a") base = "mixed300";
            const std::string golden = "tests/golden/" + base + "." + l.name + ".named.txt";
            if (std::getenv("BV_UPDATE_GOLDEN")) std::ofstream(golden, std::ios::binary) << dump;
            EXPECT_EQ(dump, ReadFile(golden));
        }
    }
}

}  // namespace
}  // namespace bv::parser
