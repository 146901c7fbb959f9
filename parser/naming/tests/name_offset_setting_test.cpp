// With the machine value AlwaysUseNameOffset present, the suffixes start at "A" for the
// duplicate number 0. The setting is read once per process, so this program has one test.
#include <gtest/gtest.h>

#include "common/registry.h"
#include "parser/naming/duplicate_suffix.h"
#include "parser/naming/name_offset_setting.h"
#include "platform/registry/registry_store.h"
#include "platform/registry/testing/temp_registry.h"

namespace bv::parser {
namespace {

TEST(NameOffsetSetting, ValuePresentWhateverItsData) {
    registry::testing::TempRegistry registry("bvoffset");
    ASSERT_TRUE(registry.ok());

    EXPECT_FALSE(ReadAlwaysUseNameOffset());  // no key yet
    com::Ptr<Registry> reg(new Registry());
    reg->SetClassKey(Registry::HKEY_LOCAL_MACHINE);
    reg->SetSectionKey(kNameOffsetSection);
    reg->SetValueKey("Other");
    reg->SetValueType(registry::REG_SZ);
    reg->SetValue(com::Variant("1"));
    EXPECT_FALSE(ReadAlwaysUseNameOffset());  // the key alone is not enough
    reg->SetValueKey(kNameOffsetValue);
    reg->SetValue(com::Variant(""));  // an empty text still turns it on
    EXPECT_TRUE(ReadAlwaysUseNameOffset());

    EXPECT_EQ(GetDuplicateSuffix(0), "A");
    EXPECT_EQ(GetDuplicateSuffix(25), "Z");
    EXPECT_EQ(GetDuplicateSuffix(676), "[A");
    EXPECT_EQ(GetDuplicateSuffix(677), "");
    EXPECT_EQ(DuplicateSuffixOrNumber(677), "");  // the bare name again: taken, so the caller goes on
    EXPECT_EQ(DuplicateSuffixOrNumber(678), "678");

    // Read once: removing the value changes nothing in this process.
    reg->DeleteValue();
    EXPECT_FALSE(ReadAlwaysUseNameOffset());
    EXPECT_EQ(GetDuplicateSuffix(0), "A");
}

}  // namespace
}  // namespace bv::parser
