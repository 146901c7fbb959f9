/*
 * Exercises opening and saving of TextDocument against real files, checking error codes, contents
 * and leftover files. Each test gets its own temporary folder, which is removed afterwards. The
 * tests write raw bytes, run Open or Save on them, then read the bytes back without going through
 * the document. Several also list the folder, so a stray file left by a save fails the test.
 */
#include <dirent.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/os/os_error.h"
#include "wizard/editor/text_document.h"

namespace bv::editor {
namespace {

class DocumentFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the X's in place, so the template has to be a writable array, not a
        // pointer to a literal.
        char tmpl[] = "/tmp/bv_editor_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
    }
    void TearDown() override {
        std::string cmd = "rm -rf '" + dir_ + "'";
        [[maybe_unused]] int rc = std::system(cmd.c_str());
    }
    std::string Path(const std::string& name) const { return dir_ + "/" + name; }
    static void Write(const std::string& path, const std::string& bytes) {
        // The temporary stream is closed at the end of the statement, so the bytes are on file
        // before the caller goes on.
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // readdir gives no fixed order; a test expecting more than one name must sort the result
    // first.
    std::vector<std::string> Entries() const {
        std::vector<std::string> out;
        if (DIR* d = opendir(dir_.c_str())) {
            while (dirent* e = readdir(d))
                if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") out.push_back(e->d_name);
            closedir(d);
        }
        return out;
    }
    std::string dir_;
};

// The cases share in.txt and out.txt, so from the second on Save replaces an existing file. The
// "empty" case, for one, must leave nothing of the "one\r\ntwo" saved before it. A final line end
// counts as opening one more, empty line: "a\r\nb\r\n" has 3.
TEST_F(DocumentFileTest, ReadsAndWritesByteForByte) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* lineEnd;
        int lines;
    } cases[] = {
        {"CR LF with a final line end", "a\r\nb\r\n", "\r\n", 3},
        {"LF", "a\nb\nc", "\n", 3},
        {"stray CR before the pair", "x\r\r\ny", "\r\n", 1},
        {"CR LF without a final line end", "one\r\ntwo", "\r\n", 2},
        {"empty", "", "\r\n", 1},
        {"no line feed at all", std::string(5000, 'q') + "\r", "\r\n", 1},
        {"LF after a 3,000-byte first line", std::string(3000, 'z') + "\nsecond\r\n", "\n", 3},
        {"UTF-8 and a stray byte", "\xC3\xA9t\xC3\xA9\r\n\xFF\xFE", "\r\n", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string in = Path("in.txt");
        const std::string out = Path("out.txt");
        Write(in, c.bytes);
        TextDocument d;
        ASSERT_EQ(d.Open(in), 0u);
        EXPECT_EQ(d.LineEnd(), c.lineEnd);
        EXPECT_EQ(d.LineCount(), c.lines);
        ASSERT_EQ(d.Save(out), 0u);
        EXPECT_EQ(Read(out), c.bytes);
    }
    std::vector<std::string> left = Entries();
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"in.txt", "out.txt"}));
}

TEST_F(DocumentFileTest, OpenErrors) {
    Write(Path("plain"), "x");
    struct Case {
        const char* name;
        std::string path;
        int err;
    } cases[] = {
        {"missing file", Path("nothing.txt"), ENOENT},
        {"a folder", dir_, EISDIR},
        {"a path through a regular file", Path("plain/x.txt"), ENOTDIR},
    };
    // Pins one mapping to a literal; the loop below only compares results of the same function.
    EXPECT_EQ(os::Win32ErrorFromErrno(ENOENT), 2u);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TextDocument d;
        d.New();
        EXPECT_EQ(d.Open(c.path), os::Win32ErrorFromErrno(c.err));
        EXPECT_EQ(d.LineCount(), 0);  // left empty; the control calls New
        EXPECT_TRUE(d.History().Empty());
    }
}

TEST_F(DocumentFileTest, OpenClearsTheHistoryAndSaveKeepsIt) {
    Write(Path("a.txt"), "abc");
    TextDocument d;
    d.New();
    TextPosition p;
    d.InsertText(p, "x");
    ASSERT_EQ(d.Save(Path("b.txt")), 0u);
    EXPECT_EQ(d.History().Size(), 1u);
    ASSERT_EQ(d.Open(Path("a.txt")), 0u);
    EXPECT_TRUE(d.History().Empty());
    // "abc" gives 3; the earlier "x" was only 1 wide.
    EXPECT_EQ(d.WidestLine(), 3);
}

// The size limit holds for a whole process, so the save runs in a forked child. With SIGXFSZ
// ignored, a write past 4,096 bytes fails with EFBIG instead of killing the child, and the
// 100,000-byte text is sure to hit it. The child reports through its exit code.
TEST_F(DocumentFileTest, FailedSaveLeavesTheTargetWhole) {
    const std::string target = Path("target.txt");
    const std::string old = "old contents\r\n";
    Write(target, old);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);
        rlimit lim{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &lim);
        TextDocument d;
        d.New();
        TextPosition p;
        d.SetUndoRecording(false);
        d.PlainInsert(p, std::string(100000, 'n'));
        const uint32_t rc = d.Save(target);
        // _exit skips the exit handlers and the fixture's TearDown, which would delete the folder
        // the parent still has to inspect.
        _exit(rc == os::Win32ErrorFromErrno(EFBIG) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(Read(target), old);
    EXPECT_EQ(Entries(), std::vector<std::string>{"target.txt"});
}

// Permission bits don't stop root from writing, so getting EACCES there takes a check of the file
// mode itself.
TEST_F(DocumentFileTest, SaveRefusesAReadOnlyFile) {
    const std::string target = Path("locked.txt");
    Write(target, "old");
    ASSERT_EQ(chmod(target.c_str(), 0444), 0);
    TextDocument d;
    d.New();
    EXPECT_EQ(d.Save(target), os::Win32ErrorFromErrno(EACCES));  // root included
    EXPECT_EQ(Read(target), "old");
    EXPECT_EQ(Entries(), std::vector<std::string>{"locked.txt"});
}

TEST_F(DocumentFileTest, SaveIntoAFileThatIsNoFolder) {
    Write(Path("plain"), "x");
    TextDocument d;
    d.New();
    EXPECT_EQ(d.Save(Path("plain/out.txt")), os::Win32ErrorFromErrno(ENOTDIR));
    EXPECT_EQ(Read(Path("plain")), "x");
    EXPECT_EQ(Entries(), std::vector<std::string>{"plain"});
}

}  // namespace
}  // namespace bv::editor
