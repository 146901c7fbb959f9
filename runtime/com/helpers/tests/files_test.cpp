/*
 * Runs the two file writers, CBinaryFile and CUnicodeFile, against real files and compares the
 * bytes left on disk and the exact error fields. The fixture gives a test its own scratch
 * directory and removes it afterwards. Some tests go through a Variant and a member name, as a
 * script would, and others call the C++ methods directly. A writer must be opened before it can
 * append or close, and after Close the same object can open another file. File contents are read
 * back by ReadAll or fs::file_size, independently of the writers.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>

#include "runtime/com/helpers/binary_file.h"
#include "runtime/com/helpers/file_types.h"
#include "runtime/com/helpers/tests/help_test_util.h"
#include "runtime/com/helpers/unicode_file.h"

namespace BvXmlComHelp5 {
namespace {

using namespace testing;
namespace fs = std::filesystem;

// Binary mode keeps zero bytes and line ends as they are. A file that cannot be opened reads as an
// empty string, so existence has to be checked separately.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class Files : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name together keep parallel runs and neighbouring tests out
        // of each other's files.
        dir_ = fs::temp_directory_path() / ("bvxmlcomhelp5_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override {
        std::error_code ec;
        // Just OpenFailures creates "ro"; in the other tests this call fails into ec, which is
        // ignored. The error_code overloads keep cleanup from throwing.
        fs::permissions(dir_ / "ro", fs::perms::owner_all, ec);
        fs::remove_all(dir_, ec);
    }
    std::string Path(const char* name) const { return (dir_ / name).string(); }

    fs::path dir_;
};

// Callers that go through a Variant pass the open flags as plain integers, so renumbering an
// enumerator would break them without a compile error.
TEST(FileEnums, AutomationValues) {
    EXPECT_EQ(FOF_CREATE_NEW, 1);
    EXPECT_EQ(FOF_CREATE_ALWAYS, 2);
    EXPECT_EQ(FOF_OPEN_EXISTING, 3);
    EXPECT_EQ(FOF_OPEN_ALWAYS, 4);
    EXPECT_EQ(FOF_TRUNCATE_EXISTING, 5);
    EXPECT_EQ(FS_OPEN, 1);
    EXPECT_EQ(FS_CLOSED, 2);
}

TEST_F(Files, BinaryFileWritesBytesAndArrays) {
    auto f = bv::com::MakePtr<CBinaryFile>();
    // The Variant refers to the same object as f, so calls by name and direct calls act on one
    // state.
    const Variant v{bv::com::Ptr<bv::com::Object>(f)};
    EXPECT_EQ(Get(v, "Status").intVal(), FS_CLOSED);
    EXPECT_EQ(Get(v, "Filename").strVal(), "");
    const std::string path = Path("out.bin");
    Call(v, "OpenFile", {path, int32_t(FOF_CREATE_ALWAYS)});
    EXPECT_EQ(Get(v, "Status").intVal(), FS_OPEN);
    EXPECT_EQ(Get(v, "Filename").strVal(), path);
    Call(v, "AppendByte", {uint8_t(0x41)});
    // The zero in the middle must be written like the other bytes and must not end the data.
    Call(v, "AppendByteArray", {Variant(bv::com::ByteArray{0x42, 0x00, 0x43})});
    // A byte array with another lower bound is still one dimension of bytes.
    Variant bounded = Variant::MakeArray({bv::com::ArrayBound{3, 3}}, bv::com::VT_UI1);
    // bytesRef() counts from zero whatever the lower bound is, so this sets the first of three
    // elements. The other two stay zero and are written as well.
    bounded.bytesRef()[0] = 0x44;
    Call(v, "AppendByteArray", {bounded});
    Call(v, "Close");
    EXPECT_EQ(Get(v, "Status").intVal(), FS_CLOSED);
    EXPECT_EQ(Get(v, "Filename").strVal(), "");
    // The length is given because the literal holds zeros: 1 byte from AppendByte, 3 from the
    // first array and 3 from the bounded one make 7.
    EXPECT_EQ(ReadAll(path), std::string("AB\0C\x44\0\0", 7));
}

TEST_F(Files, RefusedArraysWriteNothing) {
    CBinaryFile f;
    const std::string path = Path("refused.bin");
    f.OpenFile(path, FOF_CREATE_NEW);
    Variant twoD = Variant::MakeArray({bv::com::ArrayBound{0, 2}, bv::com::ArrayBound{0, 2}}, bv::com::VT_UI1);
    // In order: an array of Variants, a two-dimensional byte array, a string, a bare integer and
    // an empty Variant. An element type other than byte is refused even when its values would fit
    // in bytes.
    const Variant refused[] = {Variant(bv::com::VariantArray{Variant(uint8_t(1))}), twoD, Variant(std::string("ab")),
                               Variant(int32_t(1)), Variant()};
    for (const Variant& r : refused) {
        bv::com::ComError e = ErrorOf([&] { f.AppendByteArray(r); });
        EXPECT_EQ(e.number(), bv::com::E_FAIL);
        EXPECT_EQ(e.source(), "BvXmlComHelp5.BinaryFile.1");
        EXPECT_EQ(e.description(),
                  "A Variant containing a 1 dimensional Byte Array was expected, the type supplied is not acceptable");
    }
    f.Close();
    // OpenFile created the file, so a size of zero shows that each array was refused before a byte
    // went out.
    EXPECT_EQ(fs::file_size(path), 0u);
}

TEST_F(Files, OpenFailures) {
    CBinaryFile f;
    struct Case {
        std::string name;
        int32_t flags;
        int code;
    };
    { std::ofstream(Path("exists")) << "x"; }
    // One object serves all the cases, so a failed open must leave it closed and reusable. The
    // last two flags, 0 and 6, lie just outside the range 1 to 5 and give EINVAL although the file
    // exists.
    const Case cases[] = {
        {Path("missing"), FOF_OPEN_EXISTING, ENOENT},
        {Path("missing"), FOF_TRUNCATE_EXISTING, ENOENT},
        {Path("exists"), FOF_CREATE_NEW, EEXIST},
        {Path("nodir/x"), FOF_CREATE_ALWAYS, ENOENT},
        {Path("exists"), 0, EINVAL},
        {Path("exists"), 6, EINVAL},
    };
    for (const Case& c : cases) {
        bv::com::ComError e = ErrorOf([&] { f.OpenFile(c.name, c.flags); });
        EXPECT_EQ(e.number(), bv::com::E_FAIL);
        EXPECT_EQ(e.description(), "Failed to open file [" + c.name + "], Error Code " + std::to_string(c.code));
        EXPECT_EQ(f.Status(), FS_CLOSED);
        EXPECT_EQ(f.Filename(), "");
    }
    // The refused opens must have no side effects: "exists" is not truncated, and "missing" is not
    // created.
    EXPECT_EQ(ReadAll(Path("exists")), "x");
    EXPECT_FALSE(fs::exists(Path("missing")));

    // A file marked read-only is refused, also to root (who could write it).
    { std::ofstream(Path("ro")) << "keep"; }
    fs::permissions(Path("ro"), fs::perms::owner_read);
    // These three flags accept an existing file, so the refusal can come only from its
    // permissions. Code 13 is EACCES on Linux.
    for (int32_t flags : {FOF_CREATE_ALWAYS, FOF_OPEN_EXISTING, FOF_TRUNCATE_EXISTING}) {
        bv::com::ComError e = ErrorOf([&] { f.OpenFile(Path("ro"), flags); });
        EXPECT_EQ(e.description(), "Failed to open file [" + Path("ro") + "], Error Code 13");
    }
    EXPECT_EQ(ReadAll(Path("ro")), "keep");
}

TEST_F(Files, StateErrors) {
    CBinaryFile f;
    CUnicodeFile u;
    const struct {
        // The lambdas hold f and u by reference. Both stay unopened through the whole table, so
        // the cases do not depend on their order.
        std::function<void()> call;
        const char* source;
        const char* text;
    } cases[] = {
        {[&] { f.AppendByte(1); }, "BvXmlComHelp5.BinaryFile.1", "No files are open, Use OpenFile before attempting to append to it"},
        {[&] { f.AppendByteArray(Variant(bv::com::ByteArray{1})); }, "BvXmlComHelp5.BinaryFile.1",
         "No files are open, Use OpenFile before attempting to append to it"},
        {[&] { f.Close(); }, "BvXmlComHelp5.BinaryFile.1", "No files are open, Use OpenFile before attempting to close it"},
        {[&] { u.AppendString("a"); }, "BvXmlComHelp5.UnicodeFile.1", "No files are open, Use OpenFile before attempting to append to it"},
        {[&] { u.Close(); }, "BvXmlComHelp5.UnicodeFile.1", "No files are open, Use OpenFile before attempting to close it"},
    };
    for (const auto& c : cases) {
        bv::com::ComError e = ErrorOf(c.call);
        EXPECT_EQ(e.number(), bv::com::E_FAIL);
        EXPECT_EQ(e.source(), c.source);
        EXPECT_EQ(e.description(), c.text);
    }

    // A second OpenFile fails and leaves the first file open.
    f.OpenFile(Path("first"), FOF_CREATE_ALWAYS);
    // The open-file check has to come before the path is touched; otherwise FOF_CREATE_ALWAYS
    // would already have created "second", which the last line of this test rules out.
    bv::com::ComError e = ErrorOf([&] { f.OpenFile(Path("second"), FOF_CREATE_ALWAYS); });
    EXPECT_EQ(e.description(), "Another file is already open, close this file before opening a new one");
    EXPECT_EQ(f.Filename(), Path("first"));
    EXPECT_EQ(f.Status(), FS_OPEN);
    f.AppendByte('z');
    f.Close();
    EXPECT_EQ(ReadAll(Path("first")), "z");
    EXPECT_FALSE(fs::exists(Path("second")));
}

TEST_F(Files, OpenExistingOverwritesFromTheStartAndKeepsTheTail) {
    { std::ofstream(Path("long")) << "0123456789"; }
    CBinaryFile f;
    // Writing begins at offset 0 in spite of the Append names. Three bytes replace "012" and the
    // tail "3456789" stays, giving "abc3456789".
    f.OpenFile(Path("long"), FOF_OPEN_EXISTING);
    f.AppendByteArray(Variant(bv::com::ByteArray{'a', 'b', 'c'}));
    f.Close();
    EXPECT_EQ(ReadAll(Path("long")), "abc3456789");

    // On an existing file FOF_OPEN_ALWAYS behaves like FOF_OPEN_EXISTING: the position is back at
    // 0 and one byte changes, with no truncation.
    f.OpenFile(Path("long"), FOF_OPEN_ALWAYS);
    f.AppendByte('X');
    f.Close();
    EXPECT_EQ(ReadAll(Path("long")), "Xbc3456789");

    f.OpenFile(Path("long"), FOF_TRUNCATE_EXISTING);
    f.AppendByte('T');
    f.Close();
    EXPECT_EQ(ReadAll(Path("long")), "T");

    // For a missing name the same flag creates the file, even if nothing is appended before Close.
    f.OpenFile(Path("fresh"), FOF_OPEN_ALWAYS);
    f.Close();
    EXPECT_TRUE(fs::exists(Path("fresh")));
}

TEST_F(Files, UnicodeFileWritesUtf16LittleEndianBehindTheMark) {
    auto u = bv::com::MakePtr<CUnicodeFile>();
    const Variant v{bv::com::Ptr<bv::com::Object>(u)};
    Call(v, "OpenFile", {Path("u.txt"), int32_t(FOF_CREATE_NEW)});
    Call(v, "AppendString", {std::string("a")});
    Call(v, "AppendString", {std::string("b")});
    Call(v, "Close");
    // OpenFile writes the mark FF FE once and the appends add none of their own, so two letters
    // give 2 + 2 + 2 = 6 bytes.
    EXPECT_EQ(ReadAll(Path("u.txt")), std::string("\xFF\xFE\x61\x00\x62\x00", 6));

    u->OpenFile(Path("u2.txt"), FOF_CREATE_NEW);
    u->AppendString("\xC3\xA9\xF0\x9F\x98\x80");  // U+00E9, U+1F600 (a surrogate pair)
    u->Close();
    // U+1F600 less 0x10000 is 0xF600. Its upper ten bits, 0x3D, give D83D and its lower ten,
    // 0x200, give DE00; low byte first that is 3D D8 00 DE.
    EXPECT_EQ(ReadAll(Path("u2.txt")), std::string("\xFF\xFE\xE9\x00\x3D\xD8\x00\xDE", 8));
}

TEST_F(Files, WriteFailuresCarryErrno) {
    // /dev/full is a Linux device that opens normally but fails writes with ENOSPC, which is 28.
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    CBinaryFile f;
    f.OpenFile("/dev/full", FOF_OPEN_EXISTING);
    // The error must come from the append itself, so written data may not be held back until
    // Close. The file stays open afterwards, as the next append reports a write error and not a
    // missing file.
    bv::com::ComError e = ErrorOf([&] { f.AppendByte(1); });
    EXPECT_EQ(e.description(), "Failed to write 1 byte to the file [/dev/full], Error Code 28");
    e = ErrorOf([&] { f.AppendByteArray(Variant(bv::com::ByteArray(5, 0))); });
    EXPECT_EQ(e.description(), "Failed to write 5 bytes to the file [/dev/full], Error Code 28");
    f.Close();

    CUnicodeFile u;
    // The mark is written during OpenFile, so here the open itself fails, and the object must go
    // back to closed with no file name.
    e = ErrorOf([&] { u.OpenFile("/dev/full", FOF_OPEN_EXISTING); });
    EXPECT_EQ(e.source(), "BvXmlComHelp5.UnicodeFile.1");
    EXPECT_EQ(e.description(), "Failed to write the unicode header to the file [/dev/full], Error Code 28");
    EXPECT_EQ(u.Status(), FS_CLOSED);
    EXPECT_EQ(u.Filename(), "");
}

}  // namespace
}  // namespace BvXmlComHelp5
