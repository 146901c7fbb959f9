/*
 * Runs the file and path helpers, most of them against real files in a temporary folder made for
 * each test. Joining, splitting and relative forms are checked with tables of cases; other tests
 * create files, folders and processes and look at the outcome. Failing calls go through ErrorOf,
 * which hands back the error so that number, source and text can be compared. The folder browser
 * and child processes are outside the fixture's care, so the tests that touch them clean up
 * themselves.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <fstream>
#include <functional>
#include <utility>

#include "common/file_helpers.h"
#include "common/file_path.h"
#include "platform/com/com_error.h"
#include "platform/com/testing/error_of.h"
#include "platform/fso/file_system_object.h"
#include "platform/os/testing/temp_dir.h"
#include "platform/os/process.h"
#include "platform/os/program_path.h"
#include "platform/ui/folder_browser.h"

namespace bv {
namespace {

using com::testing::ErrorOf;

class FileHelpersTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A failure here stops the test body from running; with dir_ still empty, P("f.txt") would
        // be "/f.txt".
        ASSERT_TRUE(tmp_.ok());
        dir_ = tmp_.path();
    }
    // true forces the deletion, which has to cope with the read-only file one of the tests leaves.
    void TearDown() override { fso::FileSystemObject().DeleteFolder(dir_, true); }
    std::string P(const std::string& name) const { return dir_ + "/" + name; }
    os::testing::TempDir tmp_{"bvfh"};
    std::string dir_;
};

TEST_F(FileHelpersTest, FullPathNameNeverMovesTheCurrentFolder) {
    const std::string cwd = FileHelpers::GetCurrentDir();
    // sub does not exist, so ".." is resolved from the text and not from the disk.
    EXPECT_EQ(FileHelpers::GetFullPathName("sub/../x.txt", dir_), dir_ + "/x.txt");
    EXPECT_EQ(FileHelpers::GetFullPathName("/abs/p"), "/abs/p");
    EXPECT_EQ(FileHelpers::GetFullPathName("rel"), cwd + "/rel");
    // A folder written with a trailing "/" keeps it, so names can be appended to it.
    EXPECT_EQ(FileHelpers::GetFullPathName("./templates/", dir_), dir_ + "/templates/");
    // Repeated slashes shrink to one, and the next cases show the root staying "/" even when ".."
    // would go above it.
    EXPECT_EQ(FileHelpers::GetFullPathName("out//", dir_), dir_ + "/out/");
    EXPECT_EQ(FileHelpers::GetFullPathName("/", dir_), "/");
    EXPECT_EQ(FileHelpers::GetFullPathName("../", "/"), "/");
    // Unlike the name, the base folder has to exist.
    auto e = ErrorOf([&] { FileHelpers::GetFullPathName("x", P("missing")); });
    EXPECT_EQ(e.source(), "GetFullPathName");
    EXPECT_EQ(e.description(), "Failed to set the current dir to " + P("missing"));
    EXPECT_EQ(e.number(), 2);
    e = ErrorOf([&] { FileHelpers::GetFullPathName("", dir_); });
    EXPECT_EQ(e.number(), 1);
    EXPECT_EQ(e.description(), "No filename specified");
    EXPECT_EQ(FileHelpers::GetCurrentDir(), cwd);
}

TEST_F(FileHelpersTest, SplittingNames) {
    struct Case { const char* path; const char* name; bool hasFolder; const char* folder; bool hasExt; const char* ext; };
    // The rows cover the last dot winning (c.tar.gz gives gz), a dot in a folder name that starts
    // no extension, and a file right under the root.
    const Case cases[] = {
        {"/a/b/c.txt", "c.txt", true, "/a/b", true, "txt"},
        {"c.tar.gz", "c.tar.gz", false, "", true, "gz"},
        {"/a.d/file", "file", true, "/a.d", false, ""},
        {"noext", "noext", false, "", false, ""},
        {"/top", "top", true, "", false, ""},
    };
    // One out string serves all three calls: for "/a.d/file" it holds "/a.d" when the extension is
    // asked for, so a false result must still empty it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        std::string out;
        EXPECT_EQ(FileHelpers::GetFileName(c.path), c.name);
        EXPECT_TRUE(FileHelpers::SplitFileName(c.path, out));
        EXPECT_EQ(out, c.name);
        // "/top" has a folder, the root, whose text is ""; the returned flag is what sets it apart
        // from a bare name.
        EXPECT_EQ(FileHelpers::SplitFilePath(c.path, out), c.hasFolder);
        EXPECT_EQ(out, c.folder);
        EXPECT_EQ(FileHelpers::TryGetFileExtension(c.path, out), c.hasExt);
        EXPECT_EQ(out, c.ext);
    }
    auto e = ErrorOf([] { FileHelpers::GetFileExtension("noext"); });
    EXPECT_EQ(e.number(), 1);
    EXPECT_EQ(e.source(), "GetFilePath");
    EXPECT_EQ(e.description(), "Failed to get the extension for the file noext");
}

TEST(ToLinuxPath, BackslashesOnly) {
    const std::pair<const char*, const char*> cases[] = {
        {"templates\\cpp\\main.tpl", "templates/cpp/main.tpl"},
        {"C:\\Work\\My Schemas\\a.xsd", "C:/Work/My Schemas/a.xsd"},
        {"\\\\server\\share\\x", "//server/share/x"},
        {"already/linux/", "already/linux/"},
        {"mixed\\and/both\\", "mixed/and/both/"},
        {"Case.And Spaces \u00e9", "Case.And Spaces \u00e9"},
        {"", ""},
    };
    for (const auto& [in, want] : cases) EXPECT_EQ(ToLinuxPath(in), want) << in;
}

TEST_F(FileHelpersTest, FilePathAndAppPath) {
    EXPECT_EQ(GetFilePath("/a/b/c"), "/a/b");
    // A file under the root gives "", while a name with no slash at all is an error.
    EXPECT_EQ(GetFilePath("/c"), "");
    auto e = ErrorOf([] { GetFilePath("bare.txt"); });
    EXPECT_EQ(e.number(), 1);
    EXPECT_EQ(e.source(), "GetFilePath");
    EXPECT_EQ(e.description(), "Failed to get the path for the file bare.txt");
    EXPECT_EQ(FileHelpers::GetAppPath(), os::ProgramFolder());
}

TEST_F(FileHelpersTest, RelativePaths) {
    struct Case { const char* path; const char* folder; const char* rel; const char* fileRel; };
    // In the fourth row /w/proj/ is two levels deep, so the path climbs twice to reach /x:
    // "../../x/f.txt". The slash at the end of the folder adds no level.
    const Case cases[] = {
        {"/w/proj/sub/f.txt", "/w/proj", "./sub/f.txt", "./sub/f.txt"},
        {"/w/proj/f.txt", "/w/proj", "./f.txt", "./f.txt"},
        {"/w/other/f.txt", "/w/proj", "../other/f.txt", "../other/f.txt"},
        {"/x/f.txt", "/w/proj/", "../../x/f.txt", "../../x/f.txt"},
        {"rel/f.txt", "/w/proj", "rel/f.txt", "rel/f.txt"},   // no relative form: unchanged
        {"/w/f.txt", "", "/w/f.txt", "/w/f.txt"},
        {"f.txt", "/w", "f.txt", "f.txt"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FileHelpers::GetRelativePath(c.path, c.folder), c.rel) << c.path << " from " << c.folder;
        EXPECT_EQ(FileHelpers::GetFileRelativePath(c.path, c.folder), c.fileRel) << c.path << " from " << c.folder;
    }
    // Folders with a trailing "/" stay folders, and read back to the same place.
    FileHelpers::CreateDirectories(P("proj"));
    // proj was created because GetFullPathName needs its base folder; templates and out do not
    // exist, so the slash at the end alone marks them as folders.
    struct Folder { std::string path, folder, rel; };
    for (const auto& c : {Folder{P("proj/templates/"), P("proj"), "./templates/"}, Folder{P("proj/"), P("proj"), "./"},
                          Folder{P("out/"), P("proj/"), "../out/"}}) {
        const std::string rel = FileHelpers::GetRelativePath(c.path, c.folder);
        EXPECT_EQ(rel, c.rel) << c.path << " from " << c.folder;
        EXPECT_EQ(FileHelpers::GetFullPathName(rel, c.folder), c.path) << rel;
    }
}

TEST_F(FileHelpersTest, ExistenceAndFolderCreation) {
    EXPECT_TRUE(FileHelpers::FileExists(dir_));
    EXPECT_TRUE(FileHelpers::DirectoryExists(dir_));
    FileHelpers::WriteTextFile(P("f.txt"), "x");
    // True for a plain file as well, so the checks on created folders below ask FolderExists.
    EXPECT_TRUE(FileHelpers::DirectoryExists(P("f.txt")));
    EXPECT_FALSE(FileHelpers::FileExists(P("none")));
    FileHelpers::CreateDirectories(P("a/b/c"));
    EXPECT_TRUE(fso::FileSystemObject().FolderExists(P("a/b/c")));
    FileHelpers::CreateDirectories(P("a/b/c"));
    FileHelpers::CreateDirectories(P("d/e/"));
    EXPECT_TRUE(fso::FileSystemObject().FolderExists(P("d/e")));
    const com::ComError e = ErrorOf([&] { FileHelpers::CreateDirectories(P("f.txt/sub")); });
    EXPECT_EQ(e.number(), 76);
    // The folder asked for and what stands in its way.
    EXPECT_EQ(e.description(), "Failed to create the folder " + P("f.txt/sub") + "\r\n" + P("f.txt") + " is a file, not a folder");
}

TEST_F(FileHelpersTest, TextFilesAndTheirErrors) {
    FileHelpers::WriteTextFile(P("t.txt"), "line 1\r\nline 2");
    // The second text is shorter, so a leftover of the first would show in the read.
    FileHelpers::WriteTextFile(P("t.txt"), "replaced");
    EXPECT_EQ(FileHelpers::ReadTextFile(P("t.txt")), "replaced");
    FileHelpers::WriteTextFile(P("empty.txt"), "");
    EXPECT_EQ(FileHelpers::ReadTextFile(P("empty.txt")), "");

    auto e = ErrorOf([&] { FileHelpers::ReadTextFile(P("none.txt")); });
    EXPECT_EQ(e.number(), 53);
    EXPECT_EQ(e.description(), "Failed to open the file " + P("none.txt") + "\r\nFile not found");
    // Writing creates a missing file but not a missing folder, hence 76 and not 53.
    e = ErrorOf([&] { FileHelpers::WriteTextFile(P("no/x.txt"), "x"); });
    EXPECT_EQ(e.number(), 76);
    EXPECT_EQ(e.description(), "Failed to open the file " + P("no/x.txt") + " for update \r\nPath not found");
    // A folder cannot be written as a file, whoever asks: the wizard looks for this text.
    FileHelpers::CreateDirectories(P("folder"));
    e = ErrorOf([&] { FileHelpers::WriteTextFile(P("folder"), "y"); });
    EXPECT_EQ(e.number(), 70);
    EXPECT_EQ(e.description(), "Failed to open the file " + P("folder") + " for update \r\nPermission denied");
    e = ErrorOf([&] { FileHelpers::DeleteFile(P("none.txt"), false); });
    EXPECT_EQ(e.number(), 53);
    EXPECT_EQ(e.source(), "DeleteFile");
    EXPECT_EQ(e.description(), "Failed to delete the file [" + P("none.txt") + "]\r\nFile not found");
    FileHelpers::DeleteFile(P("t.txt"), true);
    EXPECT_FALSE(FileHelpers::FileExists(P("t.txt")));
}

// Refused by the file's mode bits, so for root as well.
TEST_F(FileHelpersTest, PermissionDeniedStaysInTheText) {
    FileHelpers::WriteTextFile(P("ro.txt"), "x");
    // The mode changes after the file is made: 0444 leaves read permission alone, so the second
    // write has to be refused.
    chmod(P("ro.txt").c_str(), 0444);
    auto e = ErrorOf([&] { FileHelpers::WriteTextFile(P("ro.txt"), "y"); });
    EXPECT_EQ(e.number(), 70);
    EXPECT_NE(e.description().find("Permission denied"), std::string::npos);
}

TEST_F(FileHelpersTest, TimeStampsAndTemporaryFiles) {
    FileHelpers::WriteTextFile(P("a"), "1");
    FileHelpers::WriteTextFile(P("b"), "2");
    // Second 1000000000 is 11574 days after 1970-01-01 plus 6400 seconds; with 25569 as the date
    // number of 1970-01-01 that gives 37143 and 6400 / 86400.
    struct timespec times[2] = {{1000000000, 0}, {1000000000, 500000000}};
    utimensat(AT_FDCWD, P("a").c_str(), times, 0);
    // times[1] is the modification time; a and b now differ by 0.4 seconds and must give the same
    // stamp, since fractions of a second are dropped.
    times[1].tv_nsec = 900000000;
    utimensat(AT_FDCWD, P("b").c_str(), times, 0);
    EXPECT_EQ(FileHelpers::GetFileTimeStamp(P("a")), FileHelpers::GetFileTimeStamp(P("b")));
    // 2001-09-09 01:46:40 UTC
    EXPECT_NEAR(FileHelpers::GetFileTimeStamp(P("a")).value, 37143.0 + (1 * 3600 + 46 * 60 + 40) / 86400.0, 1e-9);
    auto e = ErrorOf([&] { FileHelpers::GetFileTimeStamp(P("none")); });
    EXPECT_EQ(e.source(), "GetFileSize");
    EXPECT_EQ(e.description(), "Failed to get the size of file " + P("none"));

    std::string tmp = FileHelpers::GetTempFileName("tmp");
    EXPECT_EQ(tmp.rfind(FileHelpers::GetTempPath() + "tmp", 0), 0u);
    EXPECT_TRUE(FileHelpers::FileExists(tmp));
    // The call has created the file outside dir_, so TearDown would not remove it.
    unlink(tmp.c_str());
    EXPECT_EQ(FileHelpers::ConvertLongToShortPath(com::Variant(dir_)), dir_);
    EXPECT_EQ(ErrorOf([&] { FileHelpers::ConvertLongToShortPath(com::Variant(P("none"))); }).source(),
              "ConvertLongToShortPath");
}

TEST_F(FileHelpersTest, SelectDirectory) {
    // With no folder browser set, the call ends as if the user had cancelled.
    auto e = ErrorOf([] { FileHelpers::SelectDirectory(0, "Select Directory", "/tmp"); });
    EXPECT_EQ(e.number(), 32755);
    EXPECT_EQ(e.source(), "SelectDirectory");
    EXPECT_EQ(e.description(), "Cancel was selected");
    // Takes the place of the dialog. It answers with a path just when the flags are
    // kBrowseFileSystemOnly, so the result also proves which flags were passed.
    struct Pick : ui::FolderBrowser {
        std::optional<std::string> Browse(intptr_t, const std::string&, int32_t flags, const std::string& start) override {
            return flags == ui::kBrowseFileSystemOnly ? std::optional<std::string>(start + "/picked") : std::nullopt;
        }
    };
    ui::SetFolderBrowser(std::make_shared<Pick>());
    EXPECT_EQ(FileHelpers::SelectDirectory(0, "t", "/s"), "/s/picked");
    // The browser is shared beyond this test; left in place, it would answer in later tests too.
    ui::SetFolderBrowser(nullptr);
}

TEST_F(FileHelpersTest, WaitOnProgram) {
    struct Case { bool unlimited; int32_t timeout; };
    // The child needs 0.2 seconds; even a limit of 0 must let it finish and return its exit code
    // 4.
    for (auto c : {Case{true, 0}, Case{false, 0}, Case{false, 5}}) {
        pid_t pid = os::StartProcess({"/bin/sh", "-c", "sleep 0.2; exit 4"});
        EXPECT_EQ(FileHelpers::WaitOnProgram(pid, c.unlimited, c.timeout), 4);
    }
    pid_t pid = os::StartProcess({"sleep", "10"});
    const std::time_t start = std::time(nullptr);
    auto e = ErrorOf([&] { FileHelpers::WaitOnProgram(pid, false, 1); });
    EXPECT_EQ(e.number(), 1);
    EXPECT_EQ(e.source(), "WaitOnProgram");
    EXPECT_EQ(e.description(), "Timed out waiting for process " + std::to_string(pid) + " to complete");
    // time() counts whole seconds, so a difference of 2 proves that more than the 1 second asked
    // for went by; a difference of 1 could be a mere instant.
    EXPECT_GE(std::time(nullptr) - start, 2);
    EXPECT_EQ(os::TryGetExitCode(pid), std::nullopt);  // still running
    // A timeout leaves the child running, so the test has to end it and then wait for it.
    kill(pid, SIGKILL);
    os::WaitForProcess(pid);
    EXPECT_NE(ErrorOf([] { FileHelpers::WaitOnProgram(1, true, 0); }).number(), 0);  // not our child
}

}  // namespace
}  // namespace bv
