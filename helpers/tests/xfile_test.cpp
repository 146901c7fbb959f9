/*
 * Runs text files through Convert and Read and compares the resulting lines, then checks the
 * scrambling functions on their own and the command-line tool as a child process. Every test uses
 * a temporary registry, because both directions look up the key there, and temporary files that
 * are deleted afterwards. Error cases also check that an existing output file keeps its content.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "helpers/xfile.h"
#include "platform/com/class_registry.h"
#include "platform/com/com_error.h"
#include "platform/os/process.h"
#include "platform/os/temp_files.h"
#include "platform/registry/registry_store.h"
#include "platform/registry/testing/temp_registry.h"

namespace bv::helpers {
namespace {

class XFileTest : public ::testing::Test {
protected:
    // The key comes from the registry: no setting of the machine may reach these tests.
    void SetUp() override { ASSERT_TRUE(registry_.ok()); }
    void TearDown() override {
        for (auto& p : files_) unlink(p.c_str());
        ASSERT_TRUE(registry_.Remove());
    }
    // The stream is a temporary, so it is closed and its bytes are on file before the path is
    // returned. The path is noted for TearDown to delete.
    std::string File(const std::string& content) {
        std::string p = os::CreateTempFile("bvx", ".txt");
        std::ofstream(p, std::ios::binary) << content;
        files_.push_back(p);
        return p;
    }
    // The file already exists and is empty, so a Convert to it replaces a file rather than
    // creating one.
    std::string NewPath() { return File(""); }
    static std::string Slurp(const std::string& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), {});
    }
    // At counts from 0, unlike the positions taken by Item, which start at 1.
    static std::vector<std::string> Lines(const com::Ptr<BVCollection>& c) {
        std::vector<std::string> out;
        for (int32_t i = 0; i < c->Count(); ++i) out.push_back(c->At(static_cast<size_t>(i)).strVal());
        return out;
    }
    registry::testing::TempRegistry registry_{"bvxf"};
    std::vector<std::string> files_;
};

TEST_F(XFileTest, ConvertThenReadGivesTheLines) {
    using L = std::vector<std::string>;
    struct Case { std::string text; L lines; };
    // A line feed ends a line and does not open another: "a\r\n\r\n" is "a" and an empty line,
    // while an empty file has no lines at all.
    const Case cases[] = {
        {"a\r\nb", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"a\r\n\r\n", {"a", ""}},
        {"", {}},
        {"\n", {""}},
        {"one\rtwo\r\n", {"one\rtwo"}},   // a lone CR is kept
        {"last without end", {"last without end"}},
        {"\xEF\xBB\xBFwith BOM\n", {"with BOM"}},
        {"\xC3\xA9t\xC3\xA9 \xF0\x9F\x98\x80\n", {"\xC3\xA9t\xC3\xA9 \xF0\x9F\x98\x80"}},
    };
    XFile x;
    for (const auto& c : cases) {
        std::string in = File(c.text), out = NewPath();
        x.Convert(in, out);
        EXPECT_EQ(Lines(x.Read(out)), c.lines) << c.text;
    }
}

// Six characters make 12 bytes, two for each UTF-16 unit. The longer text starts with the same
// six, yet its first 12 bytes differ, so a cut or extended scrambled file does not unscramble to
// its old text.
TEST_F(XFileTest, ScrambledFormDependsOnLength) {
    const ScrambleKey& k = BuiltInScrambleKey();
    std::string a = ScrambleText("abcdef", k), b = ScrambleText("abcdefg", k);
    ASSERT_EQ(a.size(), 12u);
    EXPECT_NE(a.substr(0, 12), b.substr(0, 12));
    EXPECT_EQ(a.find("a\0b"), std::string::npos);
    // Scrambling is its own inverse over the same length.
    std::string plain = a;
    Scramble(std::span(reinterpret_cast<uint8_t*>(plain.data()), plain.size()), k);
    // The explicit length is needed because the literal contains NUL bytes.
    EXPECT_EQ(plain, std::string("a\0b\0c\0d\0e\0f\0", 12));
    // An odd last byte of a scrambled file is ignored.
    std::string odd("a\0b\0Z", 5);
    // All five bytes are scrambled, the stray one included, since the total length affects the
    // result; UnscrambleLines undoes it over the same five.
    Scramble(std::span(reinterpret_cast<uint8_t*>(odd.data()), odd.size()), k);
    EXPECT_EQ(UnscrambleLines(odd, k), std::vector<std::string>{"ab"});
}

// The earlier content must vanish, and reading a zero-byte file gives an empty collection instead
// of an error.
TEST_F(XFileTest, EmptyInputGivesEmptyFile) {
    std::string in = File(""), out = File("previous");
    XFile().Convert(in, out);
    EXPECT_EQ(Slurp(out), "");
    EXPECT_EQ(XFile().Read(out)->Count(), 0);
}

TEST_F(XFileTest, ReadOfMissingFile) {
    try {
        XFile().Read("/nonexistent-bv/missing.gen");
        FAIL();
    } catch (const com::ComError& e) {
        // The HRESULT form of "file not found".
        EXPECT_EQ(e.number(), static_cast<com::HRESULT>(0x80070002u));
        EXPECT_EQ(e.source(), "BVHelperLib5.XFile.1");
        EXPECT_EQ(e.description().rfind("Error opening file: ", 0), 0u);
        // The fixed prefix is 20 characters long, so anything beyond it is the system's own
        // message.
        EXPECT_GT(e.description().size(), 20u);
    }
}

// The byte 0xFF can never occur in UTF-8. It stands on the second line, so the message must read
// path, then 2, then the byte.
TEST_F(XFileTest, ConvertRefusesBadInputAndKeepsTheOutput) {
    std::string in = File("good\nbad \xFF here\n"), out = File("untouched");
    try {
        XFile().Convert(in, out);
        FAIL();
    } catch (const com::ComError& e) {
        EXPECT_NE(e.description().find(in + ":2:"), std::string::npos) << e.description();
        EXPECT_NE(e.description().find("0xFF"), std::string::npos);
    }
    // The input is checked before anything is written, so the output survives.
    EXPECT_EQ(Slurp(out), "untouched");
    EXPECT_THROW(XFile().Convert("/nonexistent-bv/in.txt", out), com::ComError);
    EXPECT_THROW(XFile().Convert(File("x"), "/nonexistent-bv/out.bin"), com::ComError);
    // A read-only output is never replaced, root included.
    ASSERT_EQ(chmod(out.c_str(), 0444), 0);
    EXPECT_THROW(XFile().Convert(File("x"), out), com::ComError);
    EXPECT_EQ(Slurp(out), "untouched");
}

// The exit codes tell the outcomes apart: 0 for success, 2 for a wrong number of arguments, 1 for
// a failed conversion.
TEST_F(XFileTest, ToolRoundTrip) {
    std::string in = File("line 1\r\nline 2\n"), out = NewPath();
    pid_t pid = os::StartProcess({BV_SCRAMBLE_TOOL, in, out});
    ASSERT_EQ(os::WaitForProcess(pid), std::optional<int>(0));
    EXPECT_EQ(Lines(XFile().Read(out)), (std::vector<std::string>{"line 1", "line 2"}));
    pid = os::StartProcess({BV_SCRAMBLE_TOOL, in});
    EXPECT_EQ(os::WaitForProcess(pid), std::optional<int>(2));
    pid = os::StartProcess({BV_SCRAMBLE_TOOL, "/nonexistent-bv/in.txt", out});
    EXPECT_EQ(os::WaitForProcess(pid), std::optional<int>(1));
}

TEST_F(XFileTest, ToolUsesTheKeyOfTheRegistry) {
    using namespace registry;
    // This fixture only sets up the registry, so the product key must be created before a value
    // can be stored in it.
    ASSERT_TRUE(CreateKey(HKEY_LOCAL_MACHINE, kProductMachineKey));
    ASSERT_TRUE(SetValue(HKEY_LOCAL_MACHINE, kProductMachineKey, kScrambleMaskValue, DwordValue(0x21)));
    std::string in = File("own key\n"), out = NewPath();
    pid_t pid = os::StartProcess({BV_SCRAMBLE_TOOL, in, out});
    ASSERT_EQ(os::WaitForProcess(pid), std::optional<int>(0));
    // Reading back works only if the child process saw the same temporary registry as this one.
    EXPECT_EQ(Lines(XFile().Read(out)), std::vector<std::string>{"own key"});
    // Shows that the registry's mask really was used; with the built-in key the text would have
    // come back here.
    EXPECT_NE(UnscrambleLines(Slurp(out), BuiltInScrambleKey()), std::vector<std::string>{"own key"});
}

TEST_F(XFileTest, ThroughDispatch) {
    std::string in = File("x\ny\n"), out = NewPath();
    com::Variant x(com::CreateObject("BVHelperLib5.XFile"));
    com::Variant conv[] = {com::Variant(in), com::Variant(out)};
    com::CallMethod(x, "Convert", conv);
    com::Variant rd[] = {com::Variant(out)};
    // The result is itself a collection object, so its Count can be asked for by name.
    com::Variant lines = com::CallMethod(x, "Read", rd);
    EXPECT_EQ(com::GetProperty(lines, "Count").intVal(), 2);
}

}  // namespace
}  // namespace bv::helpers
