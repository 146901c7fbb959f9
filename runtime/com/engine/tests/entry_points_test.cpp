// The entry points over a hand-written object: what is written (header, processing
// instructions, encodings, line ends), how files are replaced, and what reading hands on.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "platform/com/class_registry.h"
#include "platform/com/dispatch.h"
#include "platform/com/testing/error_of.h"
#include "platform/os/testing/temp_dir.h"
#include "platform/text/utf8.h"
#include "runtime/com/com_config.h"
#include "runtime/com/engine/tests/dom_fixture.h"
#include "runtime/com/engine/tests/root_object.h"
#include "runtime/com/engine/xml_serialization_context.h"

namespace BvXmlComLib5 {
namespace {

using bv::com::Variant;
using bv::com::testing::ErrorOf;
using testing::RootObject;
using testing::Helper;

// Reads bytes as they are, without line end translation, since the tests compare CR LF and UTF-16
// exactly. A file that cannot be opened reads as "", the same as an empty one. On a fifo it blocks
// until the writer closes.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces any existing content. The stream is a temporary, so the file is flushed and closed
// before the function returns.
void WriteAll(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Turns the byte array into a string so that it can be compared with one; zero bytes are kept.
std::string Bytes(const Variant& v) {
    const auto& b = v.bytesVal();
    return std::string(b.begin(), b.end());
}

// Low byte first and without a byte order mark: "t" becomes 74 00. This is right for ASCII only,
// so the tests spell out the two bytes of é themselves.
std::string Utf16(const std::string& ascii) {
    std::string out;
    for (char c : ascii) {
        out += c;
        out += '\0';
    }
    return out;
}

TEST(EntryPoints, WritingTable) {
    auto obj = bv::com::MakePtr<RootObject>();
    // Indented output ends with a line end after the root, unformatted output does not. The line
    // end after the header is written in both cases, as the CR LF row shows.
    struct Row {
        const char* name;
        bool header;
        XmlFormatting format;
        EOLType eol;
        const char* expected;
    } rows[] = {
        {"header, no encoding named", true, XmlFormatting_Indented, EOLType_LF,
         "<?xml version=\"1.0\"?>\n<root a=\"1\">t</root>\n"},
        {"no header", false, XmlFormatting_Indented, EOLType_LF, "<root a=\"1\">t</root>\n"},
        {"CR LF", true, XmlFormatting_None, EOLType_CRLF, "<?xml version=\"1.0\"?>\r\n<root a=\"1\">t</root>"},
    };
    for (const Row& r : rows) {
        // A new context for each row, so nothing carries over from the previous one.
        ContextPtr context = bv::com::MakePtr<XmlSerializationContext>();
        EXPECT_EQ(Helper().ToXml(*obj, r.header, r.format, r.eol, context), r.expected) << r.name;
        EXPECT_TRUE(obj->wroteRoot);
    }
}

TEST(EntryPoints, ProcessingInstructionsInOrderAlsoWithoutHeader) {
    auto obj = bv::com::MakePtr<RootObject>();
    ContextPtr context = bv::com::MakePtr<XmlSerializationContext>();
    // Instructions belong to the context, not to the object, and are written in the order they
    // were added.
    context->ProcessingInstructions()->Add(Variant("<?a x?>"));
    context->ProcessingInstructions()->Add(Variant("<?b y?>"));
    EXPECT_EQ(Helper().ToXml(*obj, true, XmlFormatting_Indented, EOLType_LF, context),
              "<?xml version=\"1.0\"?>\n<?a x?>\n<?b y?>\n<root a=\"1\">t</root>\n");
    // The same context is used a second time: writing does not use up its instructions, and
    // leaving out the header drops the declaration alone.
    EXPECT_EQ(Helper().ToXml(*obj, false, XmlFormatting_Indented, EOLType_LF, context),
              "<?a x?>\n<?b y?>\n<root a=\"1\">t</root>\n");
}

TEST(EntryPoints, DefaultContextIsLeftInTheCallersVariable) {
    auto obj = bv::com::MakePtr<RootObject>();
    // Left null on purpose. ToXml takes it by reference and stores the default context there.
    ContextPtr none;
    Helper().ToXml(*obj, true, XmlFormatting_Indented, EOLType_LF, none);
    ASSERT_TRUE(none);
    EXPECT_EQ(none, Global::Current().DefaultXmlSerializationContext());
    // The object must be handed the very context that the caller now holds, not another one.
    EXPECT_EQ(obj->writeContext, none);

    // Through Dispatch: the by-reference variable is filled, and a given context is kept.
    Variant helper(Global::Current().XmlObjectBaseHelper());
    // The last argument is a null object reference, the late-bound form of a context variable that
    // is not set; after the call args[4] has to hold the default context.
    std::vector<Variant> args{Variant(obj), true, int32_t{XmlFormatting_None}, int32_t{EOLType_LF},
                              Variant(bv::com::Ptr<bv::com::Object>())};
    EXPECT_EQ(bv::com::CallMethod(helper, "ToXml", args).strVal(), "<?xml version=\"1.0\"?>\n<root a=\"1\">t</root>");
    EXPECT_EQ(args[4].objVal(), bv::com::Ptr<bv::com::Object>(none));
    // With the object alone the defaults apply. The expected text shows them: a header, LF line
    // ends and the final line end of indented output.
    std::vector<Variant> one{Variant(obj)};
    EXPECT_EQ(bv::com::CallMethod(helper, "ToXml", one).strVal(), "<?xml version=\"1.0\"?>\n<root a=\"1\">t</root>\n");

    // Reading with no context uses the default and changes nothing of the caller's.
    ContextPtr stillNone;
    Helper().FromXml(*obj, "<root/>", stillNone);
    EXPECT_FALSE(stillNone);
    EXPECT_EQ(obj->readContext, none);
}

TEST(EntryPoints, StreamEncodings) {
    auto obj = bv::com::MakePtr<RootObject>();
    // One character beyond ASCII, so the encodings really differ: it takes the bytes C3 A9 in
    // UTF-8 and E9 00 in UTF-16.
    obj->text = "\xC3\xA9";  // é
    ContextPtr context;
    // UTF16 and UNICODE produce the same byte layout, but UNICODE names no encoding in the header.
    // Neither stream starts with a byte order mark, unlike the UTF-16 file in
    // FileDefaultsAndUtf16. The zero byte is added as std::string(1, '\0') because a literal would
    // end there.
    struct Row {
        int32_t encoding;
        std::string expected;
    } rows[] = {
        {XmlEncoding_UTF8, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root a=\"1\">\xC3\xA9</root>\n"},
        {XmlEncoding_UTF16, Utf16("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<root a=\"1\">") + "\xE9" +
                                std::string(1, '\0') + Utf16("</root>\n")},
        {XmlEncoding_UNICODE,
         Utf16("<?xml version=\"1.0\"?>\n<root a=\"1\">") + "\xE9" + std::string(1, '\0') + Utf16("</root>\n")},
    };
    for (const Row& r : rows)
        EXPECT_EQ(Bytes(Helper().ToXmlStream(*obj, true, XmlFormatting_Indented, r.encoding, EOLType_LF, context)),
                  r.expected)
            << r.encoding;
}

TEST(EntryPoints, EncodingsThatAreNoneOrUnknownAreRefusedBeforeAnything) {
    bv::os::testing::TempDir dir;
    auto obj = bv::com::MakePtr<RootObject>();
    ContextPtr context;
    // NONE is a known value that is not allowed here and raises 6; a number outside the
    // enumeration raises 5 and is quoted in the message.
    struct Row {
        int32_t encoding;
        int number;
        const char* text;
    } rows[] = {
        {XmlEncoding_NONE, 6, "Encoding type XmlEncoding_NONE is not valid, select a valid encoding (ie UTF-8)"},
        {7, 5, "Encoding type 7 is not valid, select a valid encoding (ie UTF-8)"},
        {-1, 5, "Encoding type -1 is not valid, select a valid encoding (ie UTF-8)"},
    };
    for (const Row& r : rows) {
        const std::string file = dir.File("none.xml");
        auto e = ErrorOf(
            [&] { Helper().ToXmlFile(*obj, file, true, XmlFormatting_Indented, r.encoding, EOLType_CRLF, context); });
        EXPECT_EQ(e.number(), r.number);
        EXPECT_EQ(e.source(), "ToXmlFile");
        EXPECT_EQ(e.description(), r.text);
        EXPECT_FALSE(std::filesystem::exists(file));
        // The stream variant reports "ToXmlFile" as its source as well, and callers may see that
        // name.
        e = ErrorOf([&] { Helper().ToXmlStream(*obj, true, XmlFormatting_Indented, r.encoding, EOLType_LF, context); });
        EXPECT_EQ(e.number(), r.number);
        EXPECT_EQ(e.source(), "ToXmlFile");
    }
    // Covers temporary files too: the encoding has to be refused before anything is created in the
    // folder.
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(EntryPoints, FileDefaultsAndUtf16) {
    bv::os::testing::TempDir dir;
    auto obj = bv::com::MakePtr<RootObject>();
    Variant helper(Global::Current().XmlObjectBaseHelper());
    // Only the object and the path are passed, so the text below shows the file defaults: header,
    // UTF-8, indented output and CR LF, where ToXml defaults to LF.
    std::vector<Variant> args{Variant(obj), Variant(dir.File("a.xml"))};
    bv::com::CallMethod(helper, "ToXmlFile", args);
    EXPECT_EQ(ReadAll(dir.File("a.xml")), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<root a=\"1\">t</root>\r\n");

    ContextPtr context;
    // A UTF-16 file begins with the byte order mark FF FE, after which come the same little-endian
    // bytes as in a stream.
    Helper().ToXmlFile(*obj, dir.File("b.xml"), true, XmlFormatting_Indented, XmlEncoding_UTF16, EOLType_CRLF,
                       context);
    EXPECT_EQ(ReadAll(dir.File("b.xml")),
              "\xFF\xFE" + Utf16("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n<root a=\"1\">t</root>\r\n"));
    // Both read back.
    auto other = bv::com::MakePtr<RootObject>();
    // The reader gets no hint about the encoding and has to work it out from the file itself.
    Helper().FromXmlFile(*other, dir.File("b.xml"), nullptr);
    EXPECT_EQ(other->readText, "t");
    // Nothing but the two files is left in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2);
}

// What ToXmlFile leaves behind in each case of the file it replaces.
class FileReplacement : public ::testing::Test {
protected:
    // A failed assertion here keeps the test body from running, so no test goes on without its
    // folder. The short text "old" makes it plain whether the target was replaced.
    void SetUp() override {
        ASSERT_TRUE(dir.ok());
        target = dir.File("doc.xml");
        WriteAll(target, "old");
    }
    // No header and no formatting, so the file holds exactly the text in written.
    void Write(const std::string& path) {
        ContextPtr context;
        Helper().ToXmlFile(*obj, path, false, XmlFormatting_None, XmlEncoding_UTF8, EOLType_LF, context);
    }
    // Counts what is in the folder. One entry means the target alone, so a temporary file left
    // behind shows up as a second.
    std::size_t Entries() { return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(dir.path()), {})); }

    bv::os::testing::TempDir dir;
    std::string target;
    bv::com::Ptr<RootObject> obj = bv::com::MakePtr<RootObject>();
    const std::string written = "<root a=\"1\">t</root>";
};

TEST_F(FileReplacement, AFailingWriteLeavesTheOldFile) {
    // Far more than the 4096 bytes allowed below, so the write is certain to hit the limit.
    obj->text = std::string(100000, 'x');
    struct rlimit old {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // Going over the file size limit raises SIGXFSZ, which by default ends the process. Ignored,
    // it turns into a failed write that ToXmlFile can report. This has to be done before the limit
    // is lowered.
    auto previous = signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    // Lowers the soft limit only; with the hard limit untouched, the old value can be set again
    // without privileges.
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    auto e = ErrorOf([&] { Write(target); });
    // The limit and the signal handler belong to the whole process, so both are put back before
    // any check can report or leave the test.
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, previous);
    EXPECT_NE(e.number(), 0);
    EXPECT_EQ(ReadAll(target), "old");
    EXPECT_EQ(Entries(), 1u);  // no temporary file left
}

TEST_F(FileReplacement, AContentFailureLeavesTheOldFile) {
    // Makes the object itself fail while its content is being written; its own error text has to
    // reach the caller unchanged.
    obj->failWriting = true;
    EXPECT_EQ(ErrorOf([&] { Write(target); }).description(), "content failure");
    EXPECT_EQ(ReadAll(target), "old");
    EXPECT_EQ(Entries(), 1u);
}

TEST_F(FileReplacement, ModeIsKept) {
    // A mode that a newly created file would not normally get, so it can only be there afterwards
    // if it was carried over.
    ASSERT_EQ(chmod(target.c_str(), 0640), 0);
    Write(target);
    EXPECT_EQ(ReadAll(target), written);
    struct stat st {};
    ASSERT_EQ(stat(target.c_str(), &st), 0);
    // The mask removes the file type bits and keeps the permission bits, including set-id and
    // sticky.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST_F(FileReplacement, ALinksTargetIsReplacedAndTheLinkStays) {
    const std::string link = dir.File("link.xml");
    ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
    // Renaming a new file over the link's path would turn the link into a plain file and leave the
    // target old, so the link has to be resolved first.
    Write(link);
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadAll(target), written);
    EXPECT_EQ(Entries(), 2u);
}

TEST_F(FileReplacement, DevicesAndFifosAreWrittenInPlace) {
    // Renaming a file over a device or fifo would put a regular file in its place, so these have
    // to be opened and written directly.
    Write("/dev/null");
    const std::string fifo = dir.File("pipe");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::string got;
    // Opening a fifo blocks until the other end is opened too, so reading needs its own thread or
    // Write would never return.
    std::thread reader([&] { got = ReadAll(fifo); });
    Write(fifo);
    // Joined before got is looked at: only then is the text complete and no longer shared between
    // threads.
    reader.join();
    EXPECT_EQ(got, written);
    EXPECT_EQ(std::filesystem::status(fifo).type(), std::filesystem::file_type::fifo);
}

TEST_F(FileReplacement, AFolderRefusingNewFilesIsWrittenInPlace) {
    // As root a folder's mode refuses nothing, so the refusal is injected.
    const TempFileHook previous = SetToXmlFileTempHook([](const std::string&) { return false; });
    Write(target);
    SetToXmlFileTempHook(previous);
    EXPECT_EQ(ReadAll(target), written);
    EXPECT_EQ(Entries(), 1u);
}

TEST_F(FileReplacement, AReadOnlyFileIsRefusedAndKept) {
    // The folder is still writable, and replacing a file by renaming needs no more than that. The
    // target's own mode therefore has to be respected explicitly for the write to be refused.
    ASSERT_EQ(chmod(target.c_str(), 0444), 0);
    auto e = ErrorOf([&] { Write(target); });
    EXPECT_NE(e.number(), 0);
    EXPECT_NE(e.description().find(target), std::string::npos) << e.description();
    EXPECT_EQ(ReadAll(target), "old");
    EXPECT_EQ(Entries(), 1u);
}

TEST(EntryPoints, ReadingHandsTheRootAndItsFirstChildElement) {
    auto obj = bv::com::MakePtr<RootObject>();
    // The comment adds nothing to the text and is passed over as a child: two blanks, one blank
    // and "y" give "   y", and the first child element is x. The name keeps its prefix, as in
    // "p:r".
    struct Row {
        const char* xml;
        const char* name;
        const char* child;
        const char* text;
    } rows[] = {
        {"<root a=\"1\">t</root>", "root", "(none)", "t"},
        {"<other>  <!--c--> <x/>y<z/></other>", "other", "x", "   y"},
        {"<?pi?><p:r xmlns:p=\"urn:p\"><q/></p:r>", "p:r", "q", ""},
    };
    for (const Row& r : rows) {
        Helper().FromXml(*obj, r.xml, nullptr);
        EXPECT_EQ(obj->readName, r.name) << r.xml;
        EXPECT_EQ(obj->readChild, r.child) << r.xml;
        EXPECT_EQ(obj->readText, r.text) << r.xml;
        EXPECT_FALSE(obj->readOptional);
    }
}

TEST(EntryPoints, ParseFailuresAre103AndSayWhere) {
    bv::os::testing::TempDir dir;
    auto obj = bv::com::MakePtr<RootObject>();
    std::string deep;
    // The loop runs one step past the limit and numbers the tags, so the message can be checked
    // for the first element that is too deep, e1001. The tags stay open because the limit is hit
    // before the end of the text.
    for (int i = 0; i <= kMaxElementDepth; ++i) deep += "<e" + std::to_string(i + 1) + ">";
    struct Row {
        const char* name;
        std::string xml;
        std::string contains;
    } rows[] = {
        {"empty", "", "Failed to parse XML\r\n"},
        {"malformed", "<root>\n<a></b>\n</root>", "(line 2, column"},
        {"nested too deep", deep, "e1001"},
        // The reason may quote the input: what is not UTF-8 is escaped.
        {"not UTF-8 in a name", "<root><a\xFF\xFE/></root>", "Failed to parse XML\r\n"},
        {"not UTF-8 in text", "<root>\xC3</root>", "Failed to parse XML\r\n"},
    };
    for (const Row& r : rows) {
        // Reset for each row so that the check at the end proves the object was not asked to read
        // anything.
        obj->reads = 0;
        auto e = ErrorOf([&] { Helper().FromXml(*obj, r.xml, nullptr); });
        EXPECT_EQ(e.number(), 103) << r.name;
        EXPECT_EQ(e.source(), "XmlObjectBase") << r.name;
        // A search limited to position 0 succeeds only if the description starts with this text.
        EXPECT_EQ(e.description().rfind("Failed to parse XML\r\n", 0), 0u) << r.name;
        EXPECT_NE(e.description().find(r.contains), std::string::npos) << r.name << ": " << e.description();
        EXPECT_TRUE(bv::text::IsValidUtf8(e.description())) << r.name << ": " << e.description();
        EXPECT_EQ(obj->reads, 0) << r.name;
    }
    // Exactly at the bound it reads.
    std::string atBound;
    // The same depth as the limit, with closing tags, must still be read. The count goes from 0 to
    // exactly 1.
    for (int i = 0; i < kMaxElementDepth; ++i) atBound += "<e>";
    for (int i = 0; i < kMaxElementDepth; ++i) atBound += "</e>";
    Helper().FromXml(*obj, atBound, nullptr);
    EXPECT_EQ(obj->reads, 1);

    const std::string missing = dir.File("missing.xml");
    auto e = ErrorOf([&] { Helper().FromXmlFile(*obj, missing, nullptr); });
    EXPECT_EQ(e.number(), 103);
    EXPECT_NE(e.description().find("The File [" + missing + "] could not be found\r\n"), std::string::npos);
    // A URL is a missing file: nothing is fetched.
    e = ErrorOf([&] { Helper().FromXmlFile(*obj, "http://localhost/doc.xml", nullptr); });
    EXPECT_NE(e.description().find("could not be found"), std::string::npos) << e.description();

    const std::string bad = dir.File("bad.xml");
    WriteAll(bad, "<root>\n\n<a>\n</root>");
    e = ErrorOf([&] { Helper().FromXmlFile(*obj, bad, nullptr); });
    EXPECT_EQ(e.number(), 103);
    EXPECT_NE(e.description().find(bad + ", line 4, column"), std::string::npos) << e.description();
}

TEST(EntryPoints, ExternalEntitiesAreNotRead) {
    bv::os::testing::TempDir dir;
    const std::string secret = dir.File("secret.txt");
    WriteAll(secret, "SECRET");
    auto obj = bv::com::MakePtr<RootObject>();
    // The entity points to a real, readable file, so its content would turn up in the text if the
    // parser followed the reference.
    const std::string xml = "<!DOCTYPE root [<!ENTITY s SYSTEM \"file://" + secret + "\">]><root>&s;</root>";
    auto e = ErrorOf([&] { Helper().FromXml(*obj, xml, nullptr); });
    // Either outcome is accepted: the document may be refused, or read with the entity left
    // unresolved. What counts is that the file's content does not appear.
    if (e.number() == 0) {
        EXPECT_EQ(obj->readText.find("SECRET"), std::string::npos);
    }
}

TEST(EntryPoints, GlobalIsPerThreadAndTheSameObjectWithinOne) {
    Global* here = &Global::Current();
    EXPECT_EQ(here->XmlObjectBaseHelper(), Global::Current().XmlObjectBaseHelper());
    // Creating the class by name has to return this thread's existing object, not a second one
    // with a default context of its own.
    auto created = bv::com::CreateObject("BvXmlComLib5.Global");
    EXPECT_EQ(created.get(), here);
    ContextPtr mine = here->DefaultXmlSerializationContext();
    ContextPtr theirs;
    Global* there = nullptr;
    // Joined at once, so both variables are set before they are compared. theirs holds a reference
    // that keeps the other context alive, while there is compared as an address and not used to
    // reach the object.
    std::thread([&] {
        there = &Global::Current();
        theirs = Global::Current().DefaultXmlSerializationContext();
    }).join();
    EXPECT_NE(there, here);
    EXPECT_NE(theirs, mine);
    // The late-bound property has to lead to the same context as the direct call.
    EXPECT_EQ(bv::com::GetProperty(Variant(created), "DefaultXmlSerializationContext").objVal(),
              bv::com::Ptr<bv::com::Object>(mine));
}

}  // namespace
}  // namespace BvXmlComLib5
