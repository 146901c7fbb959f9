/*
 * Checks the os library against the real system: its own binaries, the clock, a raised signal and
 * files in the temporary folder. The tests stand alone and can run in any order. What they share
 * is outside the code, namely the process's interrupt flag, which is cleared before and after use,
 * and the temporary folder, where each test removes what it made when it reaches its end.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cerrno>
#include <regex>
#include <set>
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/os/guid.h"
#include "platform/os/interrupt.h"
#include "platform/os/os_error.h"
#include "platform/os/program_path.h"
#include "platform/os/temp_files.h"
#include "platform/os/tick_count.h"

namespace bv::os {
namespace {

TEST(ProgramPath, ProgramAndLibraryFolders) {
    std::string exe = ProgramFile();
    EXPECT_EQ(exe.front(), '/');
    EXPECT_NE(exe.find("bv_os_tests"), std::string::npos);
    EXPECT_EQ(ProgramFolder(), exe.substr(0, exe.rfind('/')));
    // A function of the library lives in the library, not in the program.
    std::string lib = LibraryFile(reinterpret_cast<const void*>(&TickCount64));
    EXPECT_NE(lib.find("libbv_os"), std::string::npos) << lib;
    EXPECT_EQ(LibraryFolder(reinterpret_cast<const void*>(&TickCount64)), lib.substr(0, lib.rfind('/')));
}

TEST(Guid, FormatAndUniqueness) {
    const std::regex form("\\{[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}\\}");
    std::set<std::string> seen;
    for (int i = 0; i < 100; ++i) {
        std::string g = NewGuidString();
        // 32 hex digits, 4 hyphens and 2 braces make 38; the form then fixes the version digit 4
        // and the variant digit 8, 9, A or B.
        ASSERT_EQ(g.size(), 38u);
        EXPECT_TRUE(std::regex_match(g, form)) << g;
        seen.insert(g);
    }
    EXPECT_EQ(seen.size(), 100u);
    // The first three fields are stored low byte first, so 78 56 34 12 prints as 12345678 and BC
    // 9A as 9ABC; the last eight bytes print in order.
    Guid fixed{0x78, 0x56, 0x34, 0x12, 0xBC, 0x9A, 0xF0, 0xDE, 1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(GuidToString(fixed), "{12345678-9ABC-DEF0-0102-030405060708}");
}

TEST(TickCount, NeverGoesBack) {
    uint64_t a = TickCount64();
    usleep(20000);
    uint64_t b = TickCount64();
    // Only a lower bound, 5 ms under the sleep: a busy machine may stretch the sleep by any
    // amount.
    EXPECT_GE(b, a + 15);
}

TEST(Interrupt, SigIntOnlySetsTheFlag) {
    InstallInterruptHandler();
    ClearInterrupt();
    EXPECT_FALSE(InterruptRequested());
    // raise returns after the handler has run, so the flag can be read at once; without the
    // handler SIGINT would end the test program.
    std::raise(SIGINT);
    EXPECT_TRUE(InterruptRequested());
    ClearInterrupt();
    EXPECT_FALSE(InterruptRequested());
}

TEST(TempFiles, CreatesDistinctEmptyFiles) {
    std::string dir = TempFolder();
    EXPECT_EQ(dir.back(), '/');
    std::string a = CreateTempFile("bvt", ".tmp");
    std::string b = CreateTempFile("bvt", ".tmp");
    EXPECT_NE(a, b);
    EXPECT_EQ(a.rfind(dir, 0), 0u);
    struct stat st {};
    ASSERT_EQ(stat(a.c_str(), &st), 0);
    EXPECT_EQ(st.st_size, 0);
    EXPECT_TRUE(std::regex_match(TempName(), std::regex("rad[0-9A-F]{5}\\.tmp")));
    unlink(a.c_str());
    unlink(b.c_str());
}

TEST(TempFiles, AtomicWriteReplacesWhole) {
    std::string path = CreateTempFile("bvt", ".txt");
    WriteFileAtomically(path, "first");
    WriteFileAtomically(path, "second text");
    std::ifstream in(path);
    std::string s((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(s, "second text");
    std::string link = path + ".link";
    ASSERT_EQ(symlink(path.c_str(), link.c_str()), 0);
    WriteFileAtomically(link, "through the link", true);
    // lstat looks at the link itself, where stat would follow it and report the regular file.
    struct stat st {};
    ASSERT_EQ(lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    // A new stream is needed: the rename put another file under this name, and `in` still has the
    // old one open.
    std::ifstream again(path);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(again)), {}), "through the link");
    unlink(link.c_str());
    unlink(path.c_str());
    EXPECT_THROW(WriteFileAtomically("/nonexistent-folder-bv/x.txt", "x"), std::system_error);
}

// A file without its owner's write bit is never replaced, root included; a link to a
// file not made yet is written through; a writer dropped before Commit leaves nothing.
TEST(TempFiles, AtomicWriteRefusesReadOnlyAndLeavesNoTemporary) {
    const std::string dir = TempFolder() + "bvt-atomic-" + std::to_string(getpid());
    ASSERT_EQ(mkdir(dir.c_str(), 0700), 0);
    auto read = [](const std::string& p) {
        std::ifstream in(p);
        return std::string((std::istreambuf_iterator<char>(in)), {});
    };
    const std::string locked = dir + "/locked.txt";
    WriteFileAtomically(locked, "old");
    // Root may write despite mode 0444, so the refusal has to come from the mode bits, not from a
    // failed open.
    ASSERT_EQ(chmod(locked.c_str(), 0444), 0);
    const std::string link = dir + "/link";
    ASSERT_EQ(symlink("locked.txt", link.c_str()), 0);
    for (const std::string& p : {locked, link}) {
        try {
            WriteFileAtomically(p, "new");
            ADD_FAILURE() << p;
        } catch (const std::system_error& e) {
            EXPECT_EQ(e.code().value(), EACCES);
            // The message must hold the path as the caller gave it, so for the link its own name,
            // not only the target's.
            EXPECT_NE(std::string(e.what()).find(p), std::string::npos) << e.what();
        }
    }
    EXPECT_EQ(read(locked), "old");
    const std::string later = dir + "/later";
    ASSERT_EQ(symlink("made-later.txt", later.c_str()), 0);
    WriteFileAtomically(later, "made");
    EXPECT_EQ(read(dir + "/made-later.txt"), "made");
    {
        // The block ends the writer without a Commit, so its destructor has to drop the text.
        AtomicFile f(dir + "/made-later.txt");
        f.Write("dropped");
    }
    EXPECT_EQ(read(dir + "/made-later.txt"), "made");
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    // A leftover temporary file would show up here as a fifth name.
    EXPECT_EQ(names, (std::vector<std::string>{"later", "link", "locked.txt", "made-later.txt"}));
    std::filesystem::remove_all(dir);
}

TEST(OsError, MapsToTheSystemNumbers) {
    struct Case { int err; uint32_t win32; int32_t hr; };
    // Each HRESULT is 0x80070000 plus the Win32 code: EEXIST gives 80, which is 0x50, hence
    // 0x80070050.
    for (auto c : {Case{ENOENT, 2, int32_t(0x80070002u)}, Case{ENOTDIR, 3, int32_t(0x80070003u)},
                   Case{EACCES, 5, int32_t(0x80070005u)}, Case{EEXIST, 80, int32_t(0x80070050u)}}) {
        EXPECT_EQ(Win32ErrorFromErrno(c.err), c.win32);
        EXPECT_EQ(HResultFromErrno(c.err), c.hr);
    }
    EXPECT_FALSE(ErrnoMessage(ENOENT).empty());
}

}  // namespace
}  // namespace bv::os
