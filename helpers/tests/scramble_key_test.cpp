/*
 * Checks where the scramble key comes from: the built-in one when the registry holds no values,
 * the registry's table and mask when it does, and a ComError when a value is malformed. Each test
 * runs on its own temporary registry, so values set by one cannot reach another.
 */
#include <gtest/gtest.h>

#include "helpers/scramble_key.h"
#include "helpers/xfile.h"
#include "platform/com/com_error.h"
#include "platform/registry/registry_store.h"
#include "platform/registry/testing/temp_registry.h"

namespace bv::helpers {
namespace {

using namespace registry;

// SetUp creates the product key because the tests write values straight into it; TearDown fails
// the test if the temporary registry cannot be removed.
class ScrambleKeyTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(registry_.ok());
        ASSERT_TRUE(CreateKey(HKEY_LOCAL_MACHINE, kProductMachineKey));
    }
    void TearDown() override { ASSERT_TRUE(registry_.Remove()); }
    registry::testing::TempRegistry registry_{"bvsk"};
};

TEST_F(ScrambleKeyTest, BuiltInUnlessTheRegistrySaysOtherwise) {
    const ScrambleKey& builtIn = BuiltInScrambleKey();
    EXPECT_EQ(CurrentScrambleKey().table, builtIn.table);
    EXPECT_EQ(CurrentScrambleKey().mask, builtIn.mask);
    std::string table(80, '\0');
    // The largest entry is 79 * 3 = 237, which still fits a byte; entry 10 is 30, as checked
    // below.
    for (int i = 0; i < 80; ++i) table[static_cast<size_t>(i)] = static_cast<char>(i * 3);
    ASSERT_TRUE(SetValue(HKEY_LOCAL_MACHINE, kProductMachineKey, kScrambleTableValue, Value{REG_BINARY, table}));
    ASSERT_TRUE(SetValue(HKEY_LOCAL_MACHINE, kProductMachineKey, kScrambleMaskValue, DwordValue(0x5A)));
    ScrambleKey k = CurrentScrambleKey();
    EXPECT_EQ(k.table[10], 30);
    EXPECT_EQ(k.mask, 0x5A);
    // Text scrambled with one key does not read back with another.
    std::string bytes = ScrambleText("abc", k);
    EXPECT_EQ(UnscrambleLines(bytes, k), std::vector<std::string>{"abc"});
    EXPECT_NE(UnscrambleLines(bytes, builtIn), std::vector<std::string>{"abc"});
}

TEST_F(ScrambleKeyTest, WrongValuesAreErrors) {
    // One table is a byte short of 80, the other has the wrong value type. Both messages must name
    // the offending value.
    const Value bad[] = {Value{REG_BINARY, std::string(79, 'x')}, StringValue("text")};
    for (const auto& v : bad) {
        ASSERT_TRUE(SetValue(HKEY_LOCAL_MACHINE, kProductMachineKey, kScrambleTableValue, v));
        try {
            CurrentScrambleKey();
            ADD_FAILURE();
        } catch (const com::ComError& e) {
            EXPECT_NE(e.description().find("TemplateScrambleTable"), std::string::npos) << e.description();
        }
    }
    // The bad table has to go first, or it would raise the error and the mask would go untested.
    // 256 is the first number too large for a one-byte mask.
    DeleteValue(HKEY_LOCAL_MACHINE, kProductMachineKey, kScrambleTableValue);
    ASSERT_TRUE(SetValue(HKEY_LOCAL_MACHINE, kProductMachineKey, kScrambleMaskValue, DwordValue(256)));
    EXPECT_THROW(CurrentScrambleKey(), com::ComError);
}

}  // namespace
}  // namespace bv::helpers
