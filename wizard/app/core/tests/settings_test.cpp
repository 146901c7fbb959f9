/*
 * Checks how the wizard's options and its list of recent projects are kept in the registry.
 * Settings are written as text below the program's key and read back with a default that covers
 * missing, malformed or wrongly typed values. The recent list is built on those settings: a count,
 * and values named "Project1" upwards, newest first. Each test runs on its own temporary registry,
 * and several load a second list object to see what was really stored and not just held in memory.
 */
#include "wizard/app/core/settings.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/registry/registry_store.h"
#include "platform/registry/testing/temp_registry.h"
#include "wizard/app/core/recent_items.h"

namespace bv::wizard {
namespace {

const std::string kRecentPath = std::string(kSettingsKey) + "\\Recent";

class SettingsTest : public ::testing::Test {
protected:
    // The temporary registry has to be in place before any setting is touched. If it isn't, the
    // fatal assertion makes the test body be skipped.
    void SetUp() override { ASSERT_TRUE(reg_.ok()); }
    registry::testing::TempRegistry reg_;
};

TEST_F(SettingsTest, DefaultsWhenNothingIsStored) {
    EXPECT_FALSE(GetBoolSetting(kOptionsSection, kDisableShowVersion, false));
    EXPECT_TRUE(GetBoolSetting(kOptionsSection, kPostGeneration, true));
    EXPECT_EQ(GetSetting(kOptionsSection, kCPPCompiler, kCompilerNotSet), "NOT SET XXXXXXXXXXXXXXXXXXXXX");
    EXPECT_EQ(GetIntSetting(kRecentSection, kRecentCount, 0), 0);
}

TEST_F(SettingsTest, StoredAsTextBelowTheProgramsKey) {
    ASSERT_TRUE(SaveBoolSetting(kOptionsSection, kAlwaysSaveProject, true));
    ASSERT_TRUE(SaveIntSetting(kRecentSection, kRecentCount, 3));
    // Reading the raw values pins the stored form: a boolean is the text "True" and a number is
    // its decimal text, not a DWORD.
    EXPECT_EQ(registry::QueryValue(registry::HKEY_CURRENT_USER, "Software\\Schemawright\\Options", "AlwaysSaveProject"),
              registry::StringValue("True"));
    EXPECT_EQ(registry::QueryValue(registry::HKEY_CURRENT_USER, kRecentPath, "Projects"), registry::StringValue("3"));
    EXPECT_TRUE(GetBoolSetting(kOptionsSection, kAlwaysSaveProject, false));
    EXPECT_EQ(GetIntSetting(kRecentSection, kRecentCount, 0), 3);
}

TEST_F(SettingsTest, ValuesReadWithoutCaseAndBadOnesAsTheDefault) {
    struct Case {
        const char* stored;
        bool asBool;  // read with the default true
        int32_t asInt;  // read with the default -7
    };
    // Blanks around a value are ignored, but anything else that is not a number gives the default.
    // Numbers are held to 16 bits, so "32768", one above the largest signed value, reads as -7.
    // None of the stored numbers is -7, so a fallback can't be mistaken for a real value.
    const Case cases[] = {
        {"TRUE", true, -7},   {"false", false, -7}, {" False ", false, -7}, {"maybe", true, -7},
        {"", true, -7},       {"1", true, 1},       {" 12 ", true, 12},     {"-3", true, -3},
        {"3x", true, -7},     {"32768", true, -7},  {"+-5", true, -7},      {"99999999999999", true, -7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        ASSERT_TRUE(SaveSetting(kOptionsSection, "Value", c.stored));
        EXPECT_EQ(GetBoolSetting(kOptionsSection, "Value", true), c.asBool);
        EXPECT_EQ(GetIntSetting(kOptionsSection, "Value", -7), c.asInt);
    }
}

TEST_F(SettingsTest, AValueOfAnotherTypeOrADamagedStoreReadsAsTheDefault) {
    ASSERT_TRUE(SaveSetting(kOptionsSection, kDisableShowDemo, "True"));
    // The DWORD replaces the text stored just before. Its value 1 is not taken for true: a value
    // that isn't text is treated as missing.
    ASSERT_TRUE(registry::SetValue(registry::HKEY_CURRENT_USER, "Software\\Schemawright\\Options", kDisableShowDemo,
                                   registry::DwordValue(1)));
    EXPECT_FALSE(GetBoolSetting(kOptionsSection, kDisableShowDemo, false));
    // A section header without its closing bracket makes the whole store unreadable. Reads then
    // fall back to the default, while a save reports false, so callers who care must look at its
    // result.
    std::ofstream(registry::HiveFile(registry::HKEY_CURRENT_USER)) << "[Software\\Schemawright\\Options\n";
    EXPECT_TRUE(GetBoolSetting(kOptionsSection, kPostGeneration, true));
    EXPECT_FALSE(SaveBoolSetting(kOptionsSection, kPostGeneration, false));
}

std::vector<std::string> Names(std::initializer_list<const char*> names) { return {names.begin(), names.end()}; }

TEST_F(SettingsTest, RecentListWithoutASectionIsEmpty) {
    CRecentItems recent;
    recent.LoadRecentItems();
    EXPECT_TRUE(recent.RecentItems().empty());
    EXPECT_EQ(recent.MaxItems, 50);
}

TEST_F(SettingsTest, RecentListRoundTripKeepsEmptyAndMissingItems) {
    SaveIntSetting(kRecentSection, kRecentCount, 3);
    SaveSetting(kRecentSection, "Project1", "/p/a.swproj");
    SaveSetting(kRecentSection, "Project3", "");
    CRecentItems recent;
    recent.LoadRecentItems();
    // The count rules, not the values present. "Project2" was never written, but it still takes
    // its place as an empty item, so the later ones keep their positions.
    EXPECT_EQ(recent.RecentItems(), Names({"/p/a.swproj", "", ""}));
    recent.AddRecentItem("/p/b.swproj");
    CRecentItems again;
    again.LoadRecentItems();
    EXPECT_EQ(again.RecentItems(), Names({"/p/b.swproj", "/p/a.swproj", "", ""}));
}

TEST_F(SettingsTest, RecentListNonNumericCountReadsAsEmpty) {
    SaveSetting(kRecentSection, kRecentCount, "many");
    SaveSetting(kRecentSection, "Project1", "/p/a.swproj");
    CRecentItems recent;
    recent.LoadRecentItems();
    EXPECT_TRUE(recent.RecentItems().empty());
}

TEST_F(SettingsTest, AddingAListedProjectMovesItToTheFrontWithCase) {
    CRecentItems recent;
    for (const char* name : {"/c", "/b", "/a"}) recent.AddRecentItem(name);
    EXPECT_EQ(recent.RecentItems(), Names({"/a", "/b", "/c"}));
    // Adding a listed name moves it and leaves no second copy. Names are compared with case, so
    // "/A" below becomes a new item beside "/a".
    recent.AddRecentItem("/c");
    EXPECT_EQ(recent.RecentItems(), Names({"/c", "/a", "/b"}));
    recent.AddRecentItem("/A");
    EXPECT_EQ(recent.RecentItems(), Names({"/A", "/c", "/a", "/b"}));
}

TEST_F(SettingsTest, RecentListKeepsElevenAtMostAndLeavesKeysAboveTheCount) {
    CRecentItems recent;
    for (int i = 1; i <= 14; ++i) recent.AddRecentItem("/p" + std::to_string(i));
    // Fourteen names were added but eleven stay. The oldest fall off the end, which leaves "/p14"
    // down to "/p4".
    ASSERT_EQ(recent.RecentItems().size(), 11u);
    EXPECT_EQ(recent.RecentItems().front(), "/p14");
    EXPECT_EQ(recent.RecentItems().back(), "/p4");
    EXPECT_EQ(GetIntSetting(kRecentSection, kRecentCount, 0), 11);

    recent.MaxItems = 2;  // writes two; the old keys 3 to 11 stay
    recent.AddRecentItem("/q");
    EXPECT_EQ(recent.RecentItems().size(), 11u);
    EXPECT_EQ(GetIntSetting(kRecentSection, kRecentCount, 0), 2);
    // MaxItems limits what is written, not the list in memory. The list now starts "/q", "/p14",
    // "/p13", but just the first two are stored, so "Project3" still holds "/p12" from the save
    // before. The count of 2 keeps a later load from picking up such leftovers.
    EXPECT_EQ(GetSetting(kRecentSection, "Project2"), "/p14");
    EXPECT_EQ(GetSetting(kRecentSection, "Project3"), "/p12");
    EXPECT_EQ(GetSetting(kRecentSection, "Project11"), "/p4");
    CRecentItems again;
    again.LoadRecentItems();
    EXPECT_EQ(again.RecentItems(), Names({"/q", "/p14"}));
}

}  // namespace
}  // namespace bv::wizard
