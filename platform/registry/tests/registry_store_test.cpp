/*
 * Runs the registry calls against real hive files in a scratch folder and checks both what the
 * calls answer and what the files hold. The fixture points the registry at a new folder for each
 * test, so the tests share no keys. Some tests go through the calls alone; others first write a
 * hive file by hand, as another program or a damaged disk might leave it, and then read or change
 * it through the calls. That works because each call loads the hive from disk again.
 */
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/registry/registry_store.h"
#include "platform/registry/testing/temp_registry.h"

namespace bv::registry {
namespace {

class RegistryStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(registry_.ok());
        dir_ = registry_.path();
    }
    // Remove also unsets BV_REGISTRY_DIR, and it fails the test when something in the folder
    // cannot be deleted. The destructor of registry_ calls it a second time.
    void TearDown() override { ASSERT_TRUE(registry_.Remove()); }
    // The hives go to the subfolder "hives", so dir_ is the folder above the hive files, not their
    // own.
    testing::TempRegistry registry_{"bvreg", "hives"};
    std::string dir_;
};

TEST_F(RegistryStoreTest, HiveFilesFollowTheSettings) {
    EXPECT_EQ(HiveFile(HKEY_LOCAL_MACHINE), dir_ + "/hives/HKEY_LOCAL_MACHINE.reg");
    EXPECT_EQ(HiveFile(0x1234), "");
    // Without the fixture's folder the XDG variables decide. Only HiveFile is called from here on,
    // so the made-up folders need not exist.
    unsetenv("BV_REGISTRY_DIR");
    setenv("XDG_CONFIG_HOME", "/cfg/home", 1);
    // Only the first entry of the colon-separated list counts: "/cfg/machine:/other" gives
    // "/cfg/machine".
    setenv("XDG_CONFIG_DIRS", "/cfg/machine:/other", 1);
    EXPECT_EQ(HiveFile(HKEY_CURRENT_USER), "/cfg/home/bv-registry/HKEY_CURRENT_USER.reg");
    EXPECT_EQ(HiveFile(HKEY_CLASSES_ROOT), "/cfg/machine/bv-registry/HKEY_CLASSES_ROOT.reg");
    unsetenv("XDG_CONFIG_DIRS");
    EXPECT_EQ(HiveFile(HKEY_LOCAL_MACHINE), "/etc/xdg/bv-registry/HKEY_LOCAL_MACHINE.reg");
}

TEST_F(RegistryStoreTest, KeysAndValuesRoundTripThroughTheFile) {
    const char* key = "SOFTWARE\\Brevant Technologies\\BSW5";
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, key));
    EXPECT_FALSE(SetValue(HKEY_LOCAL_MACHINE, key, "x", StringValue("y")));  // no key yet
    ASSERT_TRUE(CreateKey(HKEY_LOCAL_MACHINE, key));
    // CreateKey was given only the deepest key; the one above it exists by implication and is
    // found in another case.
    EXPECT_TRUE(KeyExists(HKEY_LOCAL_MACHINE, "software\\BREVANT TECHNOLOGIES"));
    // The lists differ by single NULs: no items is one NUL, one empty text is two, so a reader
    // that trims or merges NULs would mix them up. Type 11 has no name in ValueType and has to
    // keep its number.
    const std::pair<const char*, Value> values[] = {
        {"", StringValue("default")},
        {"Text", StringValue("quote \" backslash \\ newline \n tab \t nul \0 end" + std::string(1, '\x01'))},
        {"Expand", StringValue("%HOME%/x", REG_EXPAND_SZ)},
        {"Multi", MultiStringValue({"a", "b c", ""})},
        {"Inner", MultiStringValue({"a", "", "b"})},
        {"OneEmpty", MultiStringValue({""})},
        {"NoItems", MultiStringValue({})},
        {"Count", DwordValue(42)},
        {"Big", DwordValue(0x01020304, true)},
        {"Bin", Value{REG_BINARY, std::string("\x00\xff\x10", 3)}},
        {"Empty", Value{REG_BINARY, ""}},
        {"Odd", Value{11, "12345678"}},
        {"\xC3\xA9t\xC3\xA9", StringValue("\xE2\x82\xAC")},
    };
    // All values are set before the first is read back, so a later rewrite that harmed an earlier
    // value would show.
    for (const auto& [name, v] : values) ASSERT_TRUE(SetValue(HKEY_LOCAL_MACHINE, key, name, v)) << name;
    for (const auto& [name, v] : values) {
        auto got = QueryValue(HKEY_LOCAL_MACHINE, key, name);
        ASSERT_TRUE(got) << name;
        EXPECT_EQ(*got, v) << name;
    }
    EXPECT_EQ(QueryValue(HKEY_LOCAL_MACHINE, key, "count")->data, DwordValue(42).data);  // names without case
    EXPECT_FALSE(QueryValue(HKEY_LOCAL_MACHINE, key, "missing"));
    EXPECT_FALSE(QueryValue(HKEY_CURRENT_USER, key, "Count"));  // another hive

    auto names = ValueNames(HKEY_LOCAL_MACHINE, key);
    ASSERT_TRUE(names);
    // The exact count also shows that the refused "x" above left nothing behind.
    EXPECT_EQ(names->size(), std::size(values));
    // Creation order: "Text" was set second, after the default value.
    EXPECT_EQ((*names)[1], "Text");
    EXPECT_TRUE(DeleteValue(HKEY_LOCAL_MACHINE, key, "TEXT"));
    EXPECT_FALSE(DeleteValue(HKEY_LOCAL_MACHINE, key, "Text"));
}

TEST_F(RegistryStoreTest, SubKeysAndDeletion) {
    ASSERT_TRUE(CreateKey(HKEY_CURRENT_USER, "A\\zeta"));
    // The lower-case "a" must find the existing "A" instead of making a second key, and the final
    // backslash must not add an empty name.
    ASSERT_TRUE(CreateKey(HKEY_CURRENT_USER, "a\\Beta\\"));
    // Beta was created last but sorts first, and both names keep the case they were created with.
    EXPECT_EQ(SubKeyNames(HKEY_CURRENT_USER, "A"), (std::vector<std::string>{"Beta", "zeta"}));
    EXPECT_FALSE(SubKeyNames(HKEY_CURRENT_USER, "None"));
    EXPECT_FALSE(DeleteKey(HKEY_CURRENT_USER, "A"));  // has subkeys
    EXPECT_TRUE(DeleteKey(HKEY_CURRENT_USER, "A\\ZETA"));
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, "A\\zeta"));
    EXPECT_FALSE(DeleteKey(HKEY_CURRENT_USER, ""));
    EXPECT_FALSE(CreateKey(0x1234, "x"));
    // A hive entry takes one line, so a name with a line break is refused.
    EXPECT_FALSE(CreateKey(HKEY_CURRENT_USER, "bad\nname"));
}

// Every value type, with raw data and with data in the forms the hive writes as text,
// reads back the same after being set and after a rewrite of the hive for another change.
TEST_F(RegistryStoreTest, EveryValueTypeAndRawDataRoundTrip) {
    ASSERT_TRUE(CreateKey(HKEY_CURRENT_USER, "T"));
    // Data that does not fit the text form of its type must come back byte for byte: a two-byte
    // REG_DWORD, or the list "a" with one NUL where a complete one has two. The large type numbers
    // reach up to the highest a uint32_t holds.
    const std::pair<const char*, Value> values[] = {
        {"none", Value{REG_NONE, "\x01"}},
        {"ten digits", Value{1000000000u, "\x01"}},
        {"largest", Value{4294967295u, "\x01\x02"}},
        {"nine digits", Value{999999999u, ""}},
        {"multi no bytes", Value{REG_MULTI_SZ, ""}},
        {"multi unended", Value{REG_MULTI_SZ, std::string("a\0b", 3)}},
        {"multi one nul", Value{REG_MULTI_SZ, std::string("a\0", 2)}},
        {"multi list", MultiStringValue({"a", "", "b"})},
        {"dword short", Value{REG_DWORD, "\x01\x02"}},
        {"sz", StringValue("x")},
    };
    for (const auto& [name, v] : values) ASSERT_TRUE(SetValue(HKEY_CURRENT_USER, "T", name, v)) << name;
    // The first round reads what the sets left; the second reads after one more change, which
    // loads and writes out every value again.
    for (int rewrite = 0; rewrite < 2; ++rewrite) {
        if (rewrite) {
            ASSERT_TRUE(SetValue(HKEY_CURRENT_USER, "T", "unrelated", StringValue("y")));
        }
        // Comparing the optional itself makes a missing value a plain mismatch instead of a bad
        // dereference.
        for (const auto& [name, v] : values) EXPECT_EQ(QueryValue(HKEY_CURRENT_USER, "T", name), v) << name;
    }

    // The same, written by another program.
    const std::string file = HiveFile(HKEY_LOCAL_MACHINE);
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next call. The bytes 61,00,62 are "a", NUL, "b".
    std::ofstream(file) << "[K]\n@=hex(4294967295):01\n\"m\"=hex(7):\n\"n\"=hex(7):61,00,62\n";
    // This set makes the registry load the handwritten lines and write them in its own form, which
    // the reads below then see.
    ASSERT_TRUE(SetValue(HKEY_LOCAL_MACHINE, "K", "unrelated", StringValue("y")));
    EXPECT_EQ(QueryValue(HKEY_LOCAL_MACHINE, "K", ""), (Value{4294967295u, "\x01"}));
    EXPECT_EQ(QueryValue(HKEY_LOCAL_MACHINE, "K", "m"), (Value{REG_MULTI_SZ, ""}));
    EXPECT_EQ(QueryValue(HKEY_LOCAL_MACHINE, "K", "n"), (Value{REG_MULTI_SZ, std::string("a\0b", 3)}));
}

// A damaged line leaves the rest of the hive readable; a change is refused with the file
// and line, and the file is left as it was.
TEST_F(RegistryStoreTest, DamagedHiveNamesFileAndLine) {
    ASSERT_TRUE(CreateKey(HKEY_LOCAL_MACHINE, "K"));
    const std::string file = HiveFile(HKEY_LOCAL_MACHINE);
    // In turn: two digits where a dword has eight, no closing quote, a digit that is not hex, no
    // closing bracket, text after the value, and an unknown escape.
    const char* bad[] = {"\"v\"=dword:12", "\"v\"=\"unterminated", "\"v\"=hex:0g", "[Key", "\"v\"=\"x\" tail", "\"v\"=\"\\q\""};
    for (const char* line : bad) {
        SCOPED_TRACE(line);
        // The bad line always comes third, after the comment and [K], hence the ":3:" expected in
        // the error.
        const std::string text = std::string("; comment\n[K]\n") + line + "\n\"after\"=\"kept\"\n[L]\n@=\"other\"\n";
        std::ofstream(file) << text;
        EXPECT_FALSE(QueryValue(HKEY_LOCAL_MACHINE, "K", "v"));
        EXPECT_EQ(QueryValue(HKEY_LOCAL_MACHINE, "L", "")->data, "other");
        // Below a damaged key line the values have no key to go to.
        EXPECT_EQ(QueryValue(HKEY_LOCAL_MACHINE, "K", "after").has_value(), line[0] != '[');
        try {
            // The change is to the intact key L, yet it is refused: saving rewrites the whole hive
            // and would lose the damaged line.
            SetValue(HKEY_LOCAL_MACHINE, "L", "w", StringValue("x"));
            ADD_FAILURE() << "changed";
        } catch (const HiveError& e) {
            EXPECT_NE(std::string(e.what()).find(file + ":3:"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(line), std::string::npos) << e.what();
        }
        std::ifstream in(file);
        EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), text);
    }
    // Lines ended by CR LF must read without the CR sticking to the key or the text.
    std::ofstream(file) << "[K]\r\n@=\"crlf\"\r\n";
    EXPECT_EQ(QueryValue(HKEY_LOCAL_MACHINE, "K", "")->data, "crlf");
}

TEST_F(RegistryStoreTest, KeyPathsAreBoundedAndReadWithoutRecursion) {
    std::string deepest;
    // Builds k0\k1\...\k511: 512 names in 2449 bytes, so the depth is at its limit while the
    // length is far below its own.
    for (int i = 0; i < 512; ++i) deepest += (i ? "\\k" : "k") + std::to_string(i);
    ASSERT_TRUE(CreateKey(HKEY_CURRENT_USER, deepest));
    ASSERT_TRUE(SetValue(HKEY_CURRENT_USER, deepest, "v", StringValue("deep")));
    EXPECT_EQ(QueryValue(HKEY_CURRENT_USER, deepest, "v")->data, "deep");
    EXPECT_FALSE(CreateKey(HKEY_CURRENT_USER, deepest + "\\one more"));
    EXPECT_FALSE(CreateKey(HKEY_CURRENT_USER, std::string(256, 'n')));
    EXPECT_TRUE(CreateKey(HKEY_CURRENT_USER, std::string(255, 'n')));
    // The implied keys above the deepest one get no lines of their own.
    std::ifstream written(HiveFile(HKEY_CURRENT_USER));
    std::string all((std::istreambuf_iterator<char>(written)), std::istreambuf_iterator<char>());
    // One line for the deepest key fits easily; a line for each of its 511 parents would take
    // hundreds of thousands of bytes.
    EXPECT_LT(all.size(), 2 * deepest.size() + 1000);

    // Hive files holding one huge key line: refused with the file and line, quickly.
    const std::string file = HiveFile(HKEY_LOCAL_MACHINE);
    struct Case {
        const char* what;
        std::string line;
        const char* error;
    };
    std::string deep600k = "[";
    while (deep600k.size() < 600000) deep600k += "a\\";
    deep600k += "a]";
    // The cut falls just after an "a", so the closing bracket makes a well-formed line again. Both
    // long lines are also too deep, but the length is the error expected.
    std::string deep100k = deep600k.substr(0, 100000) + "]";
    const Case cases[] = {
        {"600 KB of levels", deep600k, "longer than 32767 bytes"},
        {"100 KB of levels", deep100k, "longer than 32767 bytes"},
        {"513 levels", "[" + deepest + "\\x]", "deeper than 512 levels"},
        {"a long name", "[a\\" + std::string(300, 'n') + "]", "key name longer than 255 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(file) << "; hive\n[K]\n" << c.line << "\n";
        EXPECT_TRUE(KeyExists(HKEY_LOCAL_MACHINE, "K"));  // the line is left out
        try {
            SetValue(HKEY_LOCAL_MACHINE, "K", "v", StringValue("x"));
            ADD_FAILURE() << "no error";
        } catch (const HiveError& e) {
            const std::string what = e.what();
            EXPECT_EQ(what.find(file + ":3: "), 0u) << what.substr(0, 300);
            EXPECT_NE(what.find(c.error), std::string::npos) << what.substr(0, 300);
            EXPECT_LT(what.size(), 1000u);  // the line is quoted by its start
        }
    }
}

// Several processes changing one hive at once: each load-change-save holds the hive's
// file lock, so no process writes over another's change.
TEST_F(RegistryStoreTest, ChangesFromSeveralProcessesAreAllKept) {
    // Created before the forks, so that the children only compete in setting values.
    ASSERT_TRUE(CreateKey(HKEY_CURRENT_USER, "Shared"));
    constexpr int kProcesses = 8, kValues = 40;
    std::vector<pid_t> children;
    for (int p = 0; p < kProcesses; ++p) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            bool ok = true;
            for (int i = 0; i < kValues; ++i) {
                // Names such as "p3v7" are unique across the processes, so each lost change lowers
                // the final count by one.
                const std::string name = "p" + std::to_string(p) + "v" + std::to_string(i);
                // The call stands before "&& ok", so it still runs after an earlier failure.
                ok = SetValue(HKEY_CURRENT_USER, "Shared", name, DwordValue(static_cast<uint32_t>(i))) && ok;
                // Readers at the same time see a whole hive.
                ok = KeyExists(HKEY_CURRENT_USER, "Shared") && ok;
            }
            // The child must not return into the test, where TearDown would remove the folder the
            // others still use. Its exit code is how the parent learns of a failure.
            _exit(ok ? 0 : 1);
        }
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    auto names = ValueNames(HKEY_CURRENT_USER, "Shared");
    ASSERT_TRUE(names);
    // 8 processes with 40 values each: 320 names.
    EXPECT_EQ(names->size(), static_cast<size_t>(kProcesses * kValues));
}

}  // namespace
}  // namespace bv::registry
