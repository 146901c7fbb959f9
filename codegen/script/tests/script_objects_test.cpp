// The script objects on their own: Sys (output, hand-coded blocks, Execute), File and
// Misc.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "codegen/script/file_object.h"
#include "codegen/script/system_object.h"
#include "codegen/script/tests/runner_support.h"
#include "common/registry.h"
#include "platform/com/testing/error_of.h"
#include "platform/registry/testing/temp_registry.h"

namespace bv::script {
namespace {

using com::Variant;
using com::testing::ErrorOf;

class ScriptObjects : public ::testing::Test, public testing::RunnerFixture {
protected:
    void SetUp() override {
        sys = com::MakePtr<SystemObject>();
        sys->SetOwner(runner);
        sys->SetOutputFilename("gen.cpp");
        sys->SetOutputBuffer(com::MakePtr<helpers::StringBuffer>());
        file = com::MakePtr<FileObject>();
        file->SetOwner(runner);
    }
    void TearDown() override { sys->SetOwner(nullptr); }
    std::string Out() const { return sys->OutputBuffer()->Text(); }
    void WriteOut(const std::string& name, const std::string& text) const {
        std::ofstream(dir.File(name), std::ios::binary) << text;
    }
    // One generation of a file with two blocks, written where the next one reads it.
    std::string Generate() {
        sys->SetOutputBuffer(com::MakePtr<helpers::StringBuffer>());
        sys->Output("header\r\n");
        sys->InsertHandCodedBlock("A1", "// ", "", Variant("// default A1"));
        sys->InsertHandCodedBlock("A10", "/* ", " */");
        const std::string text = Out();
        WriteOut("gen.cpp", text);
        return text;
    }

    com::Ptr<SystemObject> sys;
    com::Ptr<FileObject> file;
};

const std::string kStartA1 = "//  ##HAND_CODED_BLOCK_START ID=\"A1\"## DO NOT MODIFY ANYTHING OUTSIDE OF THESE TAGS\r\n";
const std::string kEndA1 = "//  ##HAND_CODED_BLOCK_END ID=\"A1\"## DO NOT MODIFY ANYTHING OUTSIDE OF THESE TAGS\r\n";

TEST_F(ScriptObjects, OutputHasNoLineEndsOfItsOwn) {
    sys->Output("a");
    sys->Output("b");
    EXPECT_EQ(Out(), "ab");
}

TEST_F(ScriptObjects, HandCodedBlocksAreKeptAcrossTwoGenerations) {
    const std::string first = Generate();
    EXPECT_EQ(first.substr(0, 8 + kStartA1.size()), "header\r\n" + kStartA1);
    EXPECT_NE(first.find(kStartA1 + "// default A1\r\n" + kEndA1), std::string::npos);
    EXPECT_NE(first.find("/*  ##HAND_CODED_BLOCK_START ID=\"A10\"## DO NOT MODIFY ANYTHING OUTSIDE OF THESE TAGS */\r\n"
                         "/*  ##HAND_CODED_BLOCK_END ID=\"A10\""),
              std::string::npos);

    // The user writes code into both blocks; the next generation keeps it, byte for byte,
    // and does not write the default again. A1 does not match A10's block.
    std::string edited = first;
    edited.replace(edited.find("// default A1\r\n"), 15, "int mine = 1;\r\n\r\n  // kept\r\n");
    const std::string a10 = "ID=\"A10\"## DO NOT MODIFY ANYTHING OUTSIDE OF THESE TAGS */\r\n";
    edited.insert(edited.find(a10) + a10.size(), "other();\r\n");
    WriteOut("gen.cpp", edited);
    const std::string second = Generate();
    EXPECT_EQ(second, edited);
    EXPECT_EQ(Generate(), edited);  // and again
}

TEST_F(ScriptObjects, HandCodedBlockEdgeCases) {
    // An empty block found is used instead of the default.
    WriteOut("gen.cpp", kStartA1 + kEndA1);
    sys->InsertHandCodedBlock("A1", "// ", "", Variant("dflt"));
    EXPECT_EQ(Out(), kStartA1 + kEndA1);
    // A start line without an end line: everything after it.
    WriteOut("gen.cpp", "x\n" + kStartA1 + "l1\nl2\n");
    sys->SetOutputBuffer(com::MakePtr<helpers::StringBuffer>());
    sys->InsertHandCodedBlock("A1", "// ", "");
    EXPECT_EQ(Out(), kStartA1 + "l1\r\nl2\r\n" + kEndA1);
    // No previous file: the default; an empty default writes nothing.
    std::filesystem::remove(dir.File("gen.cpp"));
    sys->SetOutputBuffer(com::MakePtr<helpers::StringBuffer>());
    sys->InsertHandCodedBlock("A1", "// ", "", Variant(""));
    EXPECT_EQ(Out(), kStartA1 + kEndA1);
    // A previous output that cannot be read is an error, not a lost block.
    std::filesystem::create_directory(dir.File("gen.cpp"));
    EXPECT_NE(ErrorOf([&] { sys->InsertHandCodedBlock("A1", "// ", ""); }).number(), 0);
}

TEST_F(ScriptObjects, NestedTemplateKeepsTheCallersBlocks) {
    // The caller's own output file holds its block; the nested template's file holds a
    // block of the same name with other text. After the nested run the caller still reads
    // its own file.
    WriteOut("outer.txt", kStartA1 + "outer code\r\n" + kEndA1);
    WriteOut("inner.txt", kStartA1 + "inner code\r\n" + kEndA1);
    owner.scripts["inner"] = Main("Sys.InsertHandCodedBlock('A1', '// ', '');");
    owner.scripts["outer"] = Main(
        "Sys.ProcessTemplateFile('inner', 'inner.txt');\r\nSys.InsertHandCodedBlock('A1', '// ', '');");
    EXPECT_EQ(runner->RunScript("outer", "outer.txt"), nullptr);
    ASSERT_EQ(owner.outputs.size(), 2u);
    EXPECT_EQ(owner.outputs[0].second, kStartA1 + "inner code\r\n" + kEndA1);
    EXPECT_EQ(owner.outputs[1].second, kStartA1 + "outer code\r\n" + kEndA1);
}

TEST_F(ScriptObjects, ExecuteRunsTheCommandLineInTheShell) {
    EXPECT_EQ(sys->Execute("echo hi; echo 'a  b'"), "hi\na  b\n");
    EXPECT_EQ(sys->Execute("true"), "");
    EXPECT_EQ(sys->Execute("exit 3"), "");  // the exit code is not the result
    // The command's own redirections and quoting are the shell's; nothing is filtered.
    EXPECT_EQ(sys->Execute("printf '%s' \"x > y\" 2>/dev/null"), "x > y");
    const auto e = ErrorOf([&] { sys->Execute("exec sleep 3 2>/dev/null", 1); });
    EXPECT_EQ(e.number(), 1);
    EXPECT_EQ(e.description().rfind("Timed out waiting for process ", 0), 0u);
}

TEST_F(ScriptObjects, ExecuteStopsWhenTheBuildIsCancelled) {
    bool cancel = false;
    runner->SetCancelCheck([&] { return cancel; });
    cancel = true;
    EXPECT_EQ(ErrorOf([&] { sys->Execute("exec sleep 3 2>/dev/null"); }).number(), ScriptControl::kCancelled);
}

// A cancelled command leaves nothing running: not the members of a pipeline, nor those
// that ignore SIGTERM.
TEST_F(ScriptObjects, ExecuteCancelledEndsEverythingTheCommandStarted) {
    for (const char* command : {"sleep 30 | cat", "trap '' TERM; sleep 30 | cat"}) {
        SCOPED_TRACE(command);
        const std::string pidFile = dir.File("member.pid");
        ::unlink(pidFile.c_str());
        pid_t member = 0;
        runner->SetCancelCheck([&] {
            std::ifstream in(pidFile);
            in >> member;
            return member > 0;
        });
        const std::string line = std::string("(") + command + ") & echo $! > '" + pidFile + "'; wait";
        EXPECT_EQ(ErrorOf([&] { sys->Execute(line); }).number(), ScriptControl::kCancelled);
        ASSERT_GT(member, 0);
        bool gone = false;
        for (int i = 0; i < 300 && !gone; ++i) {
            std::ifstream stat("/proc/" + std::to_string(member) + "/stat");
            std::string all((std::istreambuf_iterator<char>(stat)), {});
            gone = all.empty() || all.find(") Z") != std::string::npos;
            if (!gone) ::usleep(10000);
        }
        EXPECT_TRUE(gone) << "the command's process " << member << " still runs";
    }
}

TEST_F(ScriptObjects, FileNamesAreTakenBelowTheOutputFolderExactly) {
    WriteOut("ab.txt", "x");
    EXPECT_TRUE(file->DoesFileExist("ab.txt"));
    EXPECT_TRUE(file->DoesDirExist("ab.txt"));  // the same test: a file is there
    EXPECT_TRUE(file->DoesFileExist(dir.File("ab.txt")));
    EXPECT_FALSE(file->DoesFileExist("a*.txt"));  // no pattern is expanded
    file->DeleteFile("a?.txt");
    EXPECT_TRUE(file->DoesFileExist("ab.txt"));
    EXPECT_NO_THROW(file->DeleteFile("missing.txt"));
    file->DeleteFile("ab.txt");
    EXPECT_FALSE(file->DoesFileExist("ab.txt"));
    file->MkDir("one/two");
    EXPECT_TRUE(std::filesystem::is_directory(dir.File("one/two")));
    EXPECT_TRUE(file->DoesDirExist("one"));
    // A folder is not a file to delete: the failure names the file as the script gave it.
    const auto e = ErrorOf([&] { file->DeleteFile("one"); });
    EXPECT_NE(e.number(), 0);
    EXPECT_EQ(e.description().rfind("Failed to delete the file one\r\n", 0), 0u) << e.description();
    EXPECT_EQ(file->TempPath().back(), '/');
    EXPECT_FALSE(file->CodeGenPath().empty());
    EXPECT_NE(file->CodeGenPath().back(), '/');
    EXPECT_EQ(file->GetPathRelativeTo("/a/b/c.txt", "/a/"), "./b/c.txt");
}

TEST(MiscObject, GuidsCollectionsAndTypeLibraries) {
    auto misc = com::MakePtr<MiscObject>();
    const std::string a = misc->CreateGUID(), b = misc->CreateGUID();
    EXPECT_EQ(a.size(), 38u);
    EXPECT_EQ(a.front(), '{');
    EXPECT_EQ(a.back(), '}');
    EXPECT_NE(a, b);
    EXPECT_EQ(misc->NewCollection()->TypeName(), "Collection");
    EXPECT_EQ(misc->NewBvCollection()->TypeName(), "BVCollection");

    bv::registry::testing::TempRegistry reg;
    ASSERT_TRUE(reg.ok());
    const std::string guid = "{11111111-2222-3333-4444-555555555555}";
    const auto e = ErrorOf([&] { misc->PathToTypeLib(guid, "1.0"); });
    EXPECT_EQ(e.number(), 1);
    EXPECT_EQ(e.source(), "PathToTypeLib");
    EXPECT_EQ(e.description(),
              "The path HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\TypeLib\\" + guid + "\\1.0\\0\\win32 could not be read");
    auto r = com::MakePtr<Registry>();
    r->SetClassKey(Registry::HKEY_LOCAL_MACHINE);
    r->SetSectionKey("SOFTWARE\\Classes\\TypeLib\\" + guid + "\\1.0\\0\\win32");
    r->SetValueKey("");
    r->SetValue(Variant("/opt/lib/thing.tlb"));
    EXPECT_EQ(misc->PathToTypeLib(guid, "1.0"), "/opt/lib/thing.tlb");
}

}  // namespace
}  // namespace bv::script
