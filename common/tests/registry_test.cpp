/*
 * Exercises Registry over a temporary registry store: keys, values, enumerations, deletions and
 * file associations. The tests point reg_ at a place through ClassKey, SectionKey and ValueKey,
 * which stay set from one call to the next, so the order of the setters matters. Some tests go
 * round reg_ to the store itself, to plant data Registry does not write or to check results
 * without moving its keys. Failures are caught with ErrorOf and compared by number, text or both.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <fstream>
#include <functional>

#include "common/registry.h"
#include "platform/com/com_error.h"
#include "platform/com/testing/error_of.h"
#include "platform/registry/testing/temp_registry.h"

namespace bv {
namespace {

using com::testing::ErrorOf;

using com::Variant;
using namespace registry;

class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(registry_.ok());
        reg_->SetClassKey(Registry::HKEY_LOCAL_MACHINE);
        reg_->SetSectionKey("SOFTWARE\\Brevant Technologies\\BSW5");
    }
    void TearDown() override { ASSERT_TRUE(registry_.Remove()); }
    void Write(const char* name, int32_t type, const Variant& v) {
        reg_->SetValueKey(name);
        reg_->SetValueType(type);
        reg_->SetValue(v);
    }
    // Declared before reg_, so it is set up first and destroyed last; the fixture's reg_ never
    // exists without the temporary store.
    registry::testing::TempRegistry registry_{"bvrg"};
    com::Ptr<Registry> reg_ = com::MakePtr<Registry>();
};

TEST_F(RegistryTest, MissingKeyAndValue) {
    EXPECT_FALSE(reg_->KeyExists());
    reg_->SetValueKey("AlwaysUseNameOffset");
    EXPECT_FALSE(reg_->ValueExists());
    reg_->SetDefault(Variant("fallback"));
    reg_->SetValueType(REG_BINARY);
    EXPECT_EQ(reg_->Value().strVal(), "fallback");
    EXPECT_EQ(reg_->ValueType(), REG_BINARY);  // unchanged by a failed read
    // The stale name and the 9 show that a missing key empties the list and zeroes the count
    // instead of leaving both alone.
    std::vector<std::string> names{"stale"};
    int32_t count = 9;
    EXPECT_TRUE(reg_->EnumerateSections(names, count));
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(names.empty());
}

TEST_F(RegistryTest, WriteAndReadBack) {
    struct Case { const char* name; int32_t type; Variant written; int32_t typeRead; Variant read; };
    setenv("BV_TEST_VAR", "expanded", 1);
    // One "%" or two side by side stay REG_SZ. In "%BV_TEST_VAR%/x" the second "%" is 12 places
    // on, so the type becomes REG_EXPAND_SZ and the read gives the variable's text. A big-endian
    // request is stored as REG_DWORD, and bytes come back with one extra 0.
    const Case cases[] = {
        {"Plain", REG_SZ, Variant("100% sure"), REG_SZ, Variant("100% sure")},
        {"Adjacent", REG_SZ, Variant("%%x"), REG_SZ, Variant("%%x")},
        {"Expand", REG_SZ, Variant("%BV_TEST_VAR%/x"), REG_EXPAND_SZ, Variant("expanded/x")},
        {"Number", REG_SZ, Variant(int32_t{12}), REG_SZ, Variant("12")},
        {"Dword", REG_DWORD, Variant(int32_t{-2}), REG_DWORD, Variant(int32_t{-2})},
        {"Short", REG_DWORD_BIG_ENDIAN, Variant(int16_t{7}), REG_DWORD, Variant(int32_t{7})},
        {"Bytes", REG_BINARY, Variant(com::ByteArray{1, 2, 3}), REG_BINARY, Variant(com::ByteArray{1, 2, 3, 0})},
    };
    // All values are written before the first read, so ValueType enters the second loop as
    // REG_BINARY and the reads have to set it anew.
    for (const auto& c : cases) Write(c.name, c.type, c.written);
    EXPECT_TRUE(reg_->KeyExists());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reg_->SetValueKey(c.name);
        EXPECT_TRUE(reg_->ValueExists());
        EXPECT_EQ(reg_->Value(), c.read);
        EXPECT_EQ(reg_->ValueType(), c.typeRead);
    }
    // The reads have left LastValue alone: it is the three bytes passed in, without the extra 0 a
    // read adds.
    EXPECT_EQ(reg_->LastValue(), Variant(com::ByteArray{1, 2, 3}));
    std::vector<std::string> names;
    int32_t count = 0;
    reg_->EnumerateValues(names, count);
    EXPECT_EQ(count, static_cast<int32_t>(std::size(cases)));
    // Names come in the order written; sorted, Adjacent would be first.
    EXPECT_EQ(names.front(), "Plain");
}

TEST_F(RegistryTest, StoredTypesOfSpecialValues) {
    // Read back through the store: the big-endian type and the multi-string come from
    // other writers.
    ASSERT_TRUE(CreateKey(HKEY_LOCAL_MACHINE, reg_->SectionKey()));
    // Registry turns a big-endian write into REG_DWORD, so this value is planted through the
    // store; Value still gives the number 0x01020304, with no swap by the caller.
    SetValue(HKEY_LOCAL_MACHINE, reg_->SectionKey(), "Big", DwordValue(0x01020304u, true));
    SetValue(HKEY_LOCAL_MACHINE, reg_->SectionKey(), "Multi", MultiStringValue({"a", "b"}));
    reg_->SetValueKey("Big");
    EXPECT_EQ(reg_->Value(), Variant(int32_t{0x01020304}));
    EXPECT_EQ(reg_->ValueType(), REG_DWORD_BIG_ENDIAN);
    reg_->SetValueKey("Multi");
    // The length 4 is given because the text holds NULs; without it the string would end after
    // "a".
    EXPECT_EQ(reg_->Value(), Variant(std::string("a\0b\0", 4)));
    EXPECT_EQ(Registry::SwapLong(0x01020304), 0x04030201);
}

TEST_F(RegistryTest, WriteErrors) {
    reg_->SetValueKey("V");
    reg_->SetValueType(REG_DWORD);
    EXPECT_EQ(ErrorOf([&] { reg_->SetValue(Variant("text")); }).number(), com::vb::TypeMismatch);
    EXPECT_EQ(ErrorOf([&] { reg_->SetValue(Variant(1.5)); }).number(), com::vb::TypeMismatch);
    EXPECT_FALSE(reg_->ValueExists());
    reg_->SetValueType(REG_BINARY);
    // The wrong kind of data for REG_BINARY gives the general 26001, not the type mismatch a DWORD
    // write gives.
    EXPECT_EQ(ErrorOf([&] { reg_->SetValue(Variant("text")); }).number(), 26001);
    reg_->SetValueType(11);
    auto e = ErrorOf([&] { reg_->SetValue(Variant("x")); });
    EXPECT_EQ(e.number(), static_cast<com::HRESULT>(0x800469A9u));
    // The root key is printed as a signed Long: 0x80000002 is 2147483650, and less 4294967296 that
    // is -2147483646.
    EXPECT_EQ(e.description(), "Failed to set registry value Key: '-2147483646',Section: '" + reg_->SectionKey() +
                                   "',Key: 'V' to value: 'x'");
    EXPECT_NE(e.source().find(".cRegistry"), std::string::npos);
    reg_->SetClassKey(0x1234);
    reg_->SetValueType(REG_SZ);
    EXPECT_EQ(ErrorOf([&] { reg_->SetValue(Variant("x")); }).number(), 26001);
}

TEST_F(RegistryTest, LateBoundEnumerationsCountFromOne) {
    Write("First", REG_SZ, Variant("1"));
    Write("Second", REG_SZ, Variant("2"));
    // Late-bound, as a script calls it: the array and the count come back through ByRef.
    std::vector<Variant> args(2);
    // names and count refer into args, so they show what Invoke puts there; args must not be
    // resized while they are in use.
    Variant& names = args[0];
    Variant& count = args[1];
    EXPECT_EQ(reg_->Invoke("EnumerateValues", com::DISPATCH_METHOD, args), Variant(true));
    ASSERT_EQ(count, Variant(int32_t{2}));
    // What "For i = 1 To n: x = a(i)" reads.
    EXPECT_EQ(names.LBound(), 1);
    EXPECT_EQ(names.UBound(), 2);
    EXPECT_EQ(names.GetElement({1}).strVal() + names.GetElement({2}).strVal(), "FirstSecond");
    reg_->SetSectionKey("SOFTWARE\\None");
    EXPECT_EQ(reg_->Invoke("EnumerateSections", com::DISPATCH_METHOD, args), Variant(true));
    EXPECT_EQ(count, Variant(int32_t{0}));
    // args still held two names from the first call; now the upper bound is 0, so a loop from 1
    // runs no rounds.
    EXPECT_EQ(names.UBound(), 0);
}

TEST_F(RegistryTest, KeysAndDeletion) {
    reg_->SetSectionKey("SOFTWARE\\Test\\Sub");
    EXPECT_TRUE(reg_->CreateKey());
    reg_->SetSectionKey("SOFTWARE\\Test");
    std::vector<std::string> subs;
    int32_t count = 0;
    reg_->EnumerateSections(subs, count);
    EXPECT_EQ(subs, std::vector<std::string>{"Sub"});
    auto e = ErrorOf([&] { reg_->DeleteKey(); });
    EXPECT_EQ(e.number(), 26001);
    EXPECT_EQ(e.description(), "Failed to delete registry Key: '-2147483646',Section: 'SOFTWARE\\Test");
    reg_->SetValueKey("x");
    // Here the key opens but has no value x; for SOFTWARE\None below the key itself does not open,
    // and the text says so.
    e = ErrorOf([&] { reg_->DeleteValue(); });
    EXPECT_EQ(e.description(), "Failed to delete registry Key: '-2147483646',Section: 'SOFTWARE\\Test',Key: 'x");
    reg_->SetSectionKey("SOFTWARE\\None");
    e = ErrorOf([&] { reg_->DeleteValue(); });
    EXPECT_EQ(e.description(), "Failed to open key '-2147483646',Section: 'SOFTWARE\\None' for delete access");
    reg_->SetSectionKey("SOFTWARE\\Test\\Sub");
    EXPECT_TRUE(reg_->DeleteKey());
    EXPECT_FALSE(reg_->KeyExists());
    reg_->SetClassKey(0x1234);
    EXPECT_EQ(ErrorOf([&] { reg_->CreateKey(); }).description(), "Failed to create registry Key: 'SOFTWARE\\Test\\Sub");
}

TEST_F(RegistryTest, FileAssociations) {
    auto read = [&](int32_t root, const std::string& section) {
        auto v = QueryValue(static_cast<HKEY>(root), section, "");
        return v ? v->data : std::string("<none>");
    };
    // Blanks and quotes around the path are taken off before it is quoted again. The empty open
    // and install texts get the defaults "&Open" and "&Install apd", the extension gets its dot,
    // and icon index -1 writes no DefaultIcon.
    reg_->CreateEXEAssociation("  \"/opt/app/bin/app\" ", "App.Doc", "App document", "apd", "", true, "", false, "",
                               true, "", -1);
    for (int32_t root : {Registry::HKEY_CLASSES_ROOT, Registry::HKEY_LOCAL_MACHINE}) {
        std::string base = root == Registry::HKEY_CLASSES_ROOT ? "" : "SOFTWARE\\Classes\\";
        EXPECT_EQ(read(root, base + ".apd"), "App.Doc");
        EXPECT_EQ(read(root, base + "App.Doc"), "App document");
        EXPECT_EQ(read(root, base + "App.Doc\\shell\\open"), "&Open");
        EXPECT_EQ(read(root, base + "App.Doc\\shell\\open\\command"), "\"/opt/app/bin/app\" \"%1\"");
        EXPECT_EQ(read(root, base + "App.Doc\\shell\\print\\command"), "\"/opt/app/bin/app\" /p \"%1\"");
        EXPECT_EQ(read(root, base + "App.Doc\\shell\\add"), "&Install apd");
        EXPECT_EQ(read(root, base + "App.Doc\\shell\\new"), "<none>");
        EXPECT_EQ(read(root, base + "App.Doc\\DefaultIcon"), "<none>");
    }
    reg_->CreateEXEAssociation("/opt/app", "B.Doc", "B", "b", "Open it", false, "", true, "", false, "", 2);
    EXPECT_EQ(read(Registry::HKEY_CLASSES_ROOT, "B.Doc\\DefaultIcon"), "\"/opt/app\",2");
    EXPECT_EQ(read(Registry::HKEY_CLASSES_ROOT, "B.Doc\\shell\\open"), "Open it");

    reg_->SetClassKey(Registry::HKEY_CLASSES_ROOT);
    reg_->CreateAdditionalEXEAssociations("B.Doc", Variant(com::VariantArray{Variant("edit"), Variant("&Edit"), Variant("ed %1")}));
    EXPECT_EQ(read(Registry::HKEY_CLASSES_ROOT, "B.Doc\\shell\\edit"), "&Edit");
    EXPECT_EQ(read(Registry::HKEY_LOCAL_MACHINE, "SOFTWARE\\Classes\\B.Doc\\shell\\edit\\command"), "ed %1");
    auto e = ErrorOf([&] { reg_->CreateAdditionalEXEAssociations("B.Doc", Variant(com::VariantArray{Variant("x")})); });
    EXPECT_EQ(e.number(), static_cast<com::HRESULT>(0x800469ACu));
    reg_->SetClassKey(Registry::HKEY_CLASSES_ROOT);
    // The empty list has nothing to add, yet the missing class is still an error.
    e = ErrorOf([&] { reg_->CreateAdditionalEXEAssociations("None.Doc", Variant(com::VariantArray{})); });
    EXPECT_EQ(e.number(), static_cast<com::HRESULT>(0x800469ADu));
    EXPECT_EQ(e.description(), "Error - attempt to create additional associations before class defined.");
}

TEST_F(RegistryTest, ThroughDispatch) {
    Write("Name", REG_SZ, Variant("v"));
    Variant r(com::Ptr<com::Dispatch>(com::MakePtr<Registry>()));
    com::LetProperty(r, "ClassKey", Variant(Registry::HKEY_LOCAL_MACHINE));
    com::LetProperty(r, "SectionKey", Variant(reg_->SectionKey()));
    EXPECT_TRUE(com::GetProperty(r, "KeyExists").boolVal());
    com::LetProperty(r, "ValueKey", Variant("Name"));
    EXPECT_TRUE(com::GetProperty(r, "ValueExists").boolVal());
    EXPECT_EQ(com::GetProperty(r, "Value").strVal(), "v");
    com::LetProperty(r, "ValueKey", Variant("Missing"));
    com::LetProperty(r, "Default", Variant("d"));
    EXPECT_EQ(com::GetProperty(r, "Value").strVal(), "d");
}

TEST_F(RegistryTest, DamagedHiveIsThisClassesError) {
    // The block below overwrites the hive with a damaged second line; its closing brace closes the
    // stream, so the text is written out before Registry reads it.
    ASSERT_TRUE(CreateKey(HKEY_LOCAL_MACHINE, "K"));
    { std::ofstream(HiveFile(HKEY_LOCAL_MACHINE)) << "[K]\n\"v\"=dword:zz\n"; }
    reg_->SetSectionKey("K");
    reg_->SetValueKey("v");
    EXPECT_FALSE(reg_->ValueExists());  // the damaged line is left out
    // A read passes over the damaged line, but a write stops with an error that names the file and
    // the place in it.
    auto e = ErrorOf([&] { reg_->SetValue(Variant("x")); });
    EXPECT_EQ(e.number(), 26001);
    EXPECT_NE(e.description().find("HKEY_LOCAL_MACHINE.reg:2:"), std::string::npos) << e.description();
}

TEST(RegistryExpand, EnvironmentStrings) {
    setenv("BV_X", "v", 1);
    struct Case { const char* in; const char* out; };
    // An unset name stays with its percent signs and the scan goes on after it, so %BV_X% further
    // along is still replaced. A lone "%" or an empty "%%" is kept.
    for (auto c : {Case{"%BV_X%", "v"}, Case{"a%BV_X%b%BV_X%", "avbv"}, Case{"%BV_UNSET_9%x%BV_X%", "%BV_UNSET_9%xv"},
                   Case{"100%", "100%"}, Case{"%%", "%%"}})
        EXPECT_EQ(Registry::ExpandEnvStr(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace bv
