/*
 * Runs the file-system object against a real temporary folder, first by direct C++ calls and at
 * the end through dispatch by name. Tests set up and inspect files with standard streams and stat,
 * so that a fault in the object is not hidden by using it to check itself. Error cases are tables
 * of small functions whose thrown number is compared with the expected one.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <functional>

#include "platform/com/class_registry.h"
#include "platform/com/com_error.h"
#include "platform/com/testing/error_of.h"
#include "platform/fso/file_system_object.h"
#include "platform/fso/fso_error.h"
#include "platform/os/testing/temp_dir.h"

namespace bv::fso {
namespace {

using com::testing::ErrorNumberOf;

using com::Variant;

// GoogleTest makes a new fixture for each test, so each one starts with its own temporary folder
// and its own object. The folder is emptied and removed by the DeleteFolder under test.
class FsoTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tmp_.ok());
        dir_ = tmp_.path();
    }
    void TearDown() override {
        fso_->DeleteFolder(dir_, true);
    }
    std::string P(const std::string& name) const { return dir_ + "/" + name; }
    // The temporary stream closes at the end of the statement, so the text is on disk when Put
    // returns. Binary mode here and in Get keeps line ends exactly as written.
    void Put(const std::string& name, const std::string& text) { std::ofstream(P(name), std::ios::binary) << text; }
    std::string Get(const std::string& name) {
        std::ifstream in(P(name), std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), {});
    }

    os::testing::TempDir tmp_{"bvfso"};
    std::string dir_;
    com::Ptr<FileSystemObject> fso_ = com::MakePtr<FileSystemObject>();
};

TEST_F(FsoTest, ExistenceAndFolders) {
    Put("f.txt", "x");
    EXPECT_TRUE(fso_->FileExists(P("f.txt")));
    EXPECT_FALSE(fso_->FileExists(dir_));
    EXPECT_TRUE(fso_->FolderExists(dir_));
    EXPECT_FALSE(fso_->FolderExists(P("f.txt")));
    auto sub = fso_->CreateFolder(P("sub"));
    EXPECT_EQ(sub->Path(), P("sub"));
    EXPECT_TRUE(fso_->FolderExists(P("sub")));
    Put("sub/inner.txt", "y");
    // The folder still holds a file, so this also checks that the contents go first, and without
    // `force`.
    fso_->DeleteFolder(P("sub"));
    EXPECT_FALSE(fso_->FolderExists(P("sub")));
}

TEST_F(FsoTest, ErrorNumbers) {
    Put("f.txt", "x");
    struct Case { const char* what; std::function<void()> f; int number; };
    // The cases share f.txt and each is expected to fail without changing it. "none.txt" lies in
    // an existing folder and gives 53, while names under "no/" lack their parent and give 76. Mode
    // 3 lies between the valid values 2 and 8 and must be refused with 5.
    const Case cases[] = {
        {"create existing folder", [&] { fso_->CreateFolder(dir_); }, 58},
        {"create below missing", [&] { fso_->CreateFolder(P("no/sub")); }, 76},
        {"delete missing file", [&] { fso_->DeleteFile(P("none.txt")); }, 53},
        {"delete missing folder", [&] { fso_->DeleteFolder(P("none")); }, 76},
        {"get missing file", [&] { fso_->GetFile(P("none.txt")); }, 53},
        {"get missing folder", [&] { fso_->GetFolder(P("none")); }, 76},
        {"open missing", [&] { fso_->OpenTextFile(P("none.txt")); }, 53},
        {"open in missing folder", [&] { fso_->OpenTextFile(P("no/x.txt")); }, 76},
        {"create in missing folder", [&] { fso_->CreateTextFile(P("no/x.txt")); }, 76},
        {"create without overwrite", [&] { fso_->CreateTextFile(P("f.txt"), false); }, 58},
        {"copy missing", [&] { fso_->CopyFile(P("none.txt"), P("c.txt")); }, 53},
        {"copy without overwrite", [&] { fso_->CopyFile(P("f.txt"), P("f.txt"), false); }, 58},
        {"move onto existing", [&] { fso_->MoveFile(P("f.txt"), P("f.txt")); }, 58},
        {"bad mode", [&] { fso_->OpenTextFile(P("f.txt"), 3); }, 5},
    };
    for (const auto& c : cases) EXPECT_EQ(ErrorNumberOf(c.f), c.number) << c.what;
}

TEST_F(FsoTest, ErrnoToErrorNumber) {
    struct Case { int err; std::string path; int number; };
    // The two ENOENT rows differ only in whether the parent exists. ENOSPC has no VB number, so 0
    // is expected.
    const Case cases[] = {
        {ENOENT, P("none.txt"), 53}, {ENOENT, P("no/none.txt"), 76}, {ENOTDIR, P("x"), 76},
        {EEXIST, P("x"), 58},        {EACCES, P("x"), 70},           {EPERM, P("x"), 70},
        {EROFS, P("x"), 70},         {EISDIR, P("x"), 70},           {ENOSPC, P("x"), 0},
    };
    for (const auto& c : cases) EXPECT_EQ(FileErrorNumber(c.err, c.path), c.number) << c.err << " " << c.path;
    try {
        ThrowFileError(EACCES, P("x"));
        ADD_FAILURE();
    } catch (const com::ComError& e) {
        // An error with a VB number carries the bare VB text, without the path.
        EXPECT_EQ(e.description(), "Permission denied");
        EXPECT_EQ(e.source(), "Scripting.FileSystemObject");
    }
    try {
        ThrowFileError(ENOSPC, P("x"));
        ADD_FAILURE();
    } catch (const com::ComError& e) {
        // With no VB number the HRESULT made from the errno is thrown instead, and the description
        // must name the path.
        EXPECT_EQ(e.number(), static_cast<com::HRESULT>(0x80070070u));
        EXPECT_NE(e.description().find(P("x")), std::string::npos);
    }
}

// A read-only file is refused to every path that would replace it, by its mode bits, so
// the same holds when the tests run as root.
TEST_F(FsoTest, ReadOnlyFiles) {
    Put("ro.txt", "x");
    Put("src.txt", "new");
    chmod(P("ro.txt").c_str(), 0444);
    struct Case {
        const char* what;
        std::function<void()> f;
    };
    const Case cases[] = {
        {"OpenTextFile for writing", [&] { fso_->OpenTextFile(P("ro.txt"), ForWriting); }},
        {"OpenTextFile for appending", [&] { fso_->OpenTextFile(P("ro.txt"), ForAppending); }},
        {"CreateTextFile", [&] { fso_->CreateTextFile(P("ro.txt"), true); }},
        {"CopyFile", [&] { fso_->CopyFile(P("src.txt"), P("ro.txt"), true); }},
        {"DeleteFile", [&] { fso_->DeleteFile(P("ro.txt")); }},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ErrorNumberOf(c.f), 70) << c.what;
        // Checked after every case, because a refusal that came too late would have emptied or
        // replaced the file the next cases rely on.
        EXPECT_EQ(Get("ro.txt"), "x") << c.what;
    }
    EXPECT_EQ(fso_->OpenTextFile(P("ro.txt"))->ReadAll(), "x");  // reading is fine
    // `force` skips the mode check, and unlink then succeeds since the folder itself is writable.
    fso_->DeleteFile(P("ro.txt"), true);
    EXPECT_FALSE(fso_->FileExists(P("ro.txt")));
}

TEST_F(FsoTest, CopyMoveDelete) {
    Put("a.txt", "alpha");
    fso_->CreateFolder(P("d"));
    // The trailing "/" makes this a copy into the folder, under the source's own name.
    fso_->CopyFile(P("a.txt"), P("d/"));
    EXPECT_EQ(Get("d/a.txt"), "alpha");
    chmod(P("a.txt").c_str(), 0750);
    fso_->CopyFile(P("a.txt"), P("b.txt"));
    struct stat st {};
    ASSERT_EQ(stat(P("b.txt").c_str(), &st), 0);
    // b.txt is new, so it must take the mode 0750 set on a.txt just above; the copy sets it with
    // chmod, which the umask does not touch.
    EXPECT_EQ(st.st_mode & 0777, 0750u);
    fso_->MoveFile(P("b.txt"), P("c.txt"));
    EXPECT_FALSE(fso_->FileExists(P("b.txt")));
    EXPECT_EQ(Get("c.txt"), "alpha");
    fso_->DeleteFile(P("c.txt"));
    EXPECT_FALSE(fso_->FileExists(P("c.txt")));
}

TEST_F(FsoTest, TextStreams) {
    auto w = fso_->CreateTextFile(P("t.txt"));
    EXPECT_TRUE(fso_->FileExists(P("t.txt")));
    w->Write("one");
    w->WriteLine(" two");
    w->WriteBlankLines(1);
    w->WriteLine("three");
    EXPECT_EQ(w->Line(), 4);
    // Reading from a stream opened for writing is 54; the reverse is checked on the reader below.
    EXPECT_EQ(ErrorNumberOf([&] { w->ReadLine(); }), 54);
    w->Close();
    EXPECT_EQ(Get("t.txt"), "one two\r\n\r\nthree\r\n");

    auto a = fso_->OpenTextFile(P("t.txt"), ForAppending);
    // Ends in a bare "\n" on purpose, so the file now mixes both kinds of line end.
    a->Write("four\n");
    a->Close();

    auto r = fso_->OpenTextFile(P("t.txt"));
    std::vector<std::string> lines;
    while (!r->AtEndOfStream()) lines.push_back(r->ReadLine());
    // Both line ends are accepted and removed, and the final one does not yield an extra empty
    // line.
    EXPECT_EQ(lines, (std::vector<std::string>{"one two", "", "three", "four"}));
    // Reading past the end is error 62, not an empty string.
    EXPECT_EQ(ErrorNumberOf([&] { r->ReadLine(); }), 62);
    EXPECT_EQ(ErrorNumberOf([&] { r->Write("x"); }), 54);

    // ReadAll, unlike ReadLine, returns the line ends as they are in the file.
    EXPECT_EQ(fso_->OpenTextFile(P("t.txt"))->ReadAll(), "one two\r\n\r\nthree\r\nfour\n");
    // Opening for writing does not lose the old text before the new is in place.
    auto w2 = fso_->OpenTextFile(P("t.txt"), ForWriting);
    EXPECT_EQ(Get("t.txt").substr(0, 3), "one");
    w2->Write("new");
    w2.reset();  // released without Close: the text is still written
    EXPECT_EQ(Get("t.txt"), "new");
}

TEST_F(FsoTest, UnicodeStreams) {
    auto w = fso_->CreateTextFile(P("u.txt"), true, true);
    w->Write("\xC3\xA9\n");
    w->Close();
    // The byte order mark FF FE comes first, then U+00E9 as E9 00 and the line feed as 0A 00, low
    // byte first. The length 6 is given because the text holds zero bytes, at the first of which
    // the string would otherwise end.
    EXPECT_EQ(Get("u.txt"), std::string("\xFF\xFE\xE9\x00\n\x00", 6));
    // The byte order mark must not show up in the text, which comes back as UTF-8.
    EXPECT_EQ(fso_->OpenTextFile(P("u.txt"), ForReading, false, TristateTrue)->ReadLine(), "\xC3\xA9");
}

TEST_F(FsoTest, FileAndFolderObjects) {
    Put("b.txt", "12345");
    // Created after b.txt, so finding it first below shows that the list is in name order rather
    // than order of creation.
    Put("a.txt", "");
    fso_->CreateFolder(P("z"));
    auto f = fso_->GetFile(P("b.txt"));
    EXPECT_EQ(f->Name(), "b.txt");
    EXPECT_EQ(f->Size(), 5.0);
    EXPECT_GT(f->DateLastModified().value, 40000.0);
    EXPECT_EQ(f->ParentFolder()->Path(), dir_);
    auto folder = fso_->GetFolder(dir_);
    auto files = folder->Files();
    // The folder "z" is not counted here; it shows up only in SubFolders.
    ASSERT_EQ(files->Count(), 2);
    EXPECT_EQ(com::GetProperty(files->At(0), "Name").strVal(), "a.txt");
    Variant key[] = {Variant("B.TXT")};
    // The key differs from the file name in case, so the lookup must ignore case.
    EXPECT_EQ(com::GetProperty(com::GetProperty(Variant(files), "Item", key), "Name").strVal(), "b.txt");
    EXPECT_EQ(folder->SubFolders()->Count(), 1);
    // The root has no parent, and a null pointer stands for Nothing.
    EXPECT_FALSE(fso_->GetFolder("/")->ParentFolder());
}

TEST_F(FsoTest, ThroughDispatch) {
    // Nothing here registers the class, so creation by name relies on the registration done at
    // load.
    Variant fso(com::CreateObject("Scripting.FileSystemObject"));
    Variant create[] = {Variant(P("d.txt"))};
    // Only the path is passed; `overwrite` and `unicode` come from the defaults in the dispatch
    // table.
    Variant stream = com::CallMethod(fso, "CreateTextFile", create);
    Variant line[] = {Variant("hello")};
    com::CallMethod(stream, "WriteLine", line);
    com::CallMethod(stream, "Close");
    Variant open[] = {Variant(P("d.txt")), Variant(int32_t{1})};
    Variant in = com::CallMethod(fso, "OpenTextFile", open);
    EXPECT_EQ(com::CallMethod(in, "ReadLine").strVal(), "hello");
    EXPECT_TRUE(com::GetProperty(in, "AtEndOfStream").boolVal());
    Variant build[] = {Variant("/x"), Variant("y")};
    EXPECT_EQ(com::CallMethod(fso, "BuildPath", build).strVal(), "/x/y");
    EXPECT_EQ(com::CallMethod(fso, "GetTempName").strVal().substr(0, 3), "rad");
}

}  // namespace
}  // namespace bv::fso
