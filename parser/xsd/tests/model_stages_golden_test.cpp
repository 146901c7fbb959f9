// The model after each model stage of a read, pinned as golden dumps (bv-model-dump
// --stop-after gives the same text). Set BV_UPDATE_GOLDEN=1 to write them afresh.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "parser/xsd/model_dump.h"
#include "parser/xsd/parser.h"
#include "parser/xsd/tests/test_files.h"
#include "parser/xsd/xsd_global.h"

namespace bv::parser {
namespace {

using testing::ReadFile;

TEST(ModelStagesGolden, ModelAfterEachStageMatchesItsDump) {
    for (const char* name : {"po", "no_target"})
        for (const XsdStop stop : {XsdStop::Compaction, XsdStop::Pass3, XsdStop::Sort, XsdStop::Checks}) {
            const std::string stage(XsdStopName(stop));
            SCOPED_TRACE(std::string(name) + " " + stage);
            auto parser = com::MakePtr<Parser>();
            const auto model = parser->ParseXSD(std::string("tests/schemas/") + name + ".xsd", "Project", "",
                                                schema::LanguageType_CPP, "", false, nullptr,
                                                schema::ColMappingType_Original, XsdReadOptions{stop});
            const std::string dump = DumpModel(model);
            const std::string golden = std::string("tests/golden/") + name + "." + stage + ".txt";
            if (std::getenv("BV_UPDATE_GOLDEN")) std::ofstream(golden, std::ios::binary) << dump;
            EXPECT_EQ(dump, ReadFile(golden));
        }
}

}  // namespace
}  // namespace bv::parser
