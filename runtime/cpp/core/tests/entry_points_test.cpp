// The serialisation entry points: text, bytes and files in every encoding and compression,
// Fast Infoset, the readers' leniency alike for every input form, reading from trees and
// untyped elements, and how files are replaced.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>

#include "bvxmllib5/xml_document.h"
#include "bvxmllib5/xml_element.h"
#include "runtime/cpp/core/tests/fixture_classes.h"
#include "runtime/cpp/values/file_writer.h"
#include "runtime/cpp/xmlio/tests/xml_test_util.h"

namespace BvXmlLib5 {
namespace {

using namespace BvFixtures;

// Writes record sets through the library's text, stream and file calls, reads them back into fresh
// objects and compares the two. The helpers decode the output on their own, with zlib or a few
// lines of bit work, so the library's writer is not judged by its own reader alone. File cases run
// in a temporary folder made for each test. Cases that change process-wide state, such as a size
// limit or descriptor 1, run in a child process and report through its exit code.
std::string Bytes(const CBinaryData& data) {
    return std::string(reinterpret_cast<const char*>(data.GetData()), data.GetLength());
}

// The opposite of Bytes. The length is passed explicitly, so the zero bytes of UTF-16 and
// compressed data survive; it is narrowed to 32 bits, which bounds the input below 4 GiB.
CBinaryData Data(const std::string& bytes) {
    CBinaryData data;
    data.SetBuffer(reinterpret_cast<const std::uint8_t*>(bytes.data()), static_cast<std::uint32_t>(bytes.size()));
    return data;
}

// gzip or zlib framing, told apart by zlib itself.
std::string Inflate(const std::string& packed) {
    z_stream z{};
    // 15 is the largest window, and adding 32 makes zlib detect a gzip or a zlib header by itself.
    EXPECT_EQ(inflateInit2(&z, 15 + 32), Z_OK);
    std::string out;
    char chunk[16384];
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    z.avail_in = static_cast<uInt>(packed.size());
    int rc = Z_OK;
    // Z_OK means there may be more to come. The end of the stream, damaged data or input that runs
    // out each give another code, so the loop cannot spin on a truncated stream; the check after
    // it accepts only a proper end.
    while (rc == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(chunk);
        z.avail_out = sizeof chunk;
        rc = inflate(&z, Z_NO_FLUSH);
        // avail_out is what was left unused, so the difference is what this round produced: 20000
        // bytes arrive as 16384 and then 3616.
        out.append(chunk, sizeof chunk - z.avail_out);
    }
    EXPECT_EQ(rc, Z_STREAM_END);
    inflateEnd(&z);
    return out;
}

std::string Gzip(const std::string& plain) {
    z_stream z{};
    // Adding 16 to the window size asks for a gzip header and trailer instead of zlib's.
    EXPECT_EQ(deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY), Z_OK);
    // A single deflate call with Z_FINISH reaches Z_STREAM_END only if the whole output fits, so
    // the buffer is sized by zlib's upper bound. The resize below cuts it back to the bytes really
    // produced.
    std::string out(deflateBound(&z, static_cast<uLong>(plain.size())) + 32, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(plain.data()));
    z.avail_in = static_cast<uInt>(plain.size());
    z.next_out = reinterpret_cast<Bytef*>(&out[0]);
    z.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

// A file that cannot be opened gives an empty string, not an error; the two-process case below
// counts on that. On a FIFO it reads until the writer closes.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Truncates and rewrites an existing file. The stream closes on return, so the bytes are in place
// before the caller's next step.
void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::u16string Utf16(const std::string& littleEndian) {
    std::u16string text;
    // The low byte comes first: 3C 00 becomes U+003C. The casts to unsigned char keep bytes from
    // 0x80 up from being sign-extended over the other half. An odd last byte is dropped.
    for (std::size_t i = 0; i + 1 < littleEndian.size(); i += 2)
        text.push_back(static_cast<char16_t>(static_cast<unsigned char>(littleEndian[i]) |
                                             (static_cast<unsigned char>(littleEndian[i + 1]) << 8)));
    return text;
}

// UTF-8 bytes as code points (the test's own small decoder).
std::u32string Utf32(const std::string& utf8) {
    std::u32string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        // The lead byte tells how many bytes follow, and the mask keeps its payload bits. E2 82
        // AC: two follow, the mask 0x0F leaves 2, and the next six-bit groups give 0x82 and then
        // 0x20AC. The input must be well formed, as neither the lead nor the following bytes are
        // checked.
        const int extra = b < 0x80 ? 0 : b < 0xE0 ? 1 : b < 0xF0 ? 2 : 3;
        char32_t c = extra == 0 ? b : b & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        out.push_back(c);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

// A fresh folder for the file cases, removed with its files afterwards.
class EntryPointFiles : public ::testing::Test {
protected:
    // An unset or empty TMPDIR falls back to /tmp. mkdtemp replaces the X's inside the string it
    // is given, so the folder's name is known only after the call.
    void SetUp() override {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp != nullptr && *tmp != 0 ? tmp : "/tmp") + "/bvxml_entry_XXXXXX";
        ASSERT_NE(::mkdtemp(&pattern[0]), nullptr);
        m_folder = pattern;
    }
    // The refusal switch and the folder's mode are restored first, in case a test ended before
    // doing so itself. Without write permission on the folder, rm could not remove its entries for
    // an ordinary user.
    void TearDown() override {
        SetTemporaryFileRefusedForTest(false);
        ::chmod(m_folder.c_str(), 0700);
        std::system(("rm -rf '" + m_folder + "'").c_str());
    }
    std::string Path(const char* name) const { return m_folder + "/" + name; }
    std::string m_folder;
};

// Callers pass c_str() of the returned temporary, which lives until the end of the full
// expression; do not keep that pointer in a variable.
BvString Name(const std::string& path) { return T(path); }

// The four records are counted by a test below, and the set must stay longer than the 1024-byte
// limit used in the size limit case.
CSmartPtr<CRecordSet> Sample() { return MakeSampleSet(4); }

void ExpectSame(const CRecordSet& read, const CRecordSet& written) { EXPECT_TRUE(read.Equals(written)); }

// --- text ------------------------------------------------------------------------------

TEST(EntryPoints, ToXmlWithAndWithoutDeclaration) {
    CSmartPtr<CRecordSet> set = Sample();
    const std::string withDeclaration = U8(set->ToXml());
    // rfind with position 0 tries only the start of the string, so a result of 0 means "starts
    // with".
    EXPECT_EQ(withDeclaration.rfind("<?xml version=\"1.0\"?>", 0), 0u) << withDeclaration.substr(0, 60);
    const std::string bare = U8(set->ToXml(false, false));
    EXPECT_EQ(bare.rfind("<AA:records xmlns:AA=\"urn:fx\"><AA:record ", 0), 0u) << bare.substr(0, 60);
    // The second argument is true here, because the unformatted text checked above runs its tags
    // together and offers no line ends to look at.
    EXPECT_EQ(U8(set->ToXml(false, true, EOLType_CRLF)).find("\r\n") != std::string::npos, true);
    for (bool declaration : {true, false}) {
        CSmartPtr<CRecordSet> back(new CRecordSet());
        back->FromXml(set->ToXml(declaration).c_str());  // the wide build's wchar_t overload
        ExpectSame(*back, *set);
    }
}

TEST(EntryPoints, ToXmlStreamEncodingsAndCompression) {
    CSmartPtr<CRecordSet> set = Sample();
    const std::string utf8 = Bytes(set->ToXmlStream(true, false, XmlEncoding_UTF8));
    EXPECT_EQ(utf8.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", 0), 0u) << utf8.substr(0, 60);
    // 13 is the length of the closing tag, so this also shows that nothing, not even a line end,
    // follows it.
    EXPECT_EQ(utf8.substr(utf8.size() - 13), "</AA:records>");

    struct Row {
        XmlEncoding encoding;
        const char* declaration;  // the declaration the UTF-16 text starts with
    };
    // Both encodings produce the same two-byte layout and differ in the declaration: UNICODE names
    // no encoding at all.
    for (const Row row : {Row{XmlEncoding_UTF16, "<?xml version=\"1.0\" encoding=\"UTF-16\"?>"},
                          Row{XmlEncoding_UNICODE, "<?xml version=\"1.0\"?>"}}) {
        SCOPED_TRACE(row.declaration);
        const std::string bytes = Bytes(set->ToXmlStream(true, false, row.encoding));
        ASSERT_GE(bytes.size(), 2u);
        EXPECT_EQ(bytes.substr(0, 2), std::string("<\0", 2));  // little-endian, no byte-order mark
        const std::u16string text = Utf16(bytes);
        const std::string declaration(row.declaration);
        EXPECT_EQ(text.substr(0, declaration.size()), std::u16string(declaration.begin(), declaration.end()));
        CSmartPtr<CRecordSet> back(new CRecordSet());
        // The bytes carry no byte-order mark, and one of the rows names no encoding either, so the
        // reader has to recognise UTF-16 from the bytes.
        back->FromXmlStream(Data(bytes));
        ExpectSame(*back, *set);
        CSmartPtr<CRecordSet> fromText(new CRecordSet());
        fromText->FromXml(text.c_str());
        ExpectSame(*fromText, *set);
    }

    EXPECT_NE(FailureOf([&] { set->ToXmlStream(true, false, XmlEncoding_NONE); }).find("Unknown Encoding, select UTF-8"),
              std::string::npos);

    struct Packed {
        CompressionType compression;
        std::string magic;
    };
    // The first two bytes identify the framing. For zlib the second one also reflects the
    // compression level, so a change of level can break this row.
    for (const Packed& p : {Packed{CompressionType_GZIP, "\x1F\x8B"}, Packed{CompressionType_ZLIB, "\x78\x01"}}) {
        SCOPED_TRACE(static_cast<int>(p.compression));
        const std::string packed = Bytes(set->ToXmlStream(true, false, XmlEncoding_UTF8, EOLType_LF,
                                                          CXmlSerializationContext(), p.compression));
        EXPECT_EQ(packed.substr(0, 2), p.magic);
        EXPECT_EQ(Inflate(packed), utf8);
        CSmartPtr<CRecordSet> back(new CRecordSet());
        // No compression is named to the reader; it must find that out from the data.
        back->FromXmlStream(reinterpret_cast<const std::uint8_t*>(packed.data()), static_cast<std::uint32_t>(packed.size()));
        ExpectSame(*back, *set);
        // The same bytes as 8-bit text are not XML.
        CSmartPtr<CRecordSet> asText(new CRecordSet());
        EXPECT_THROW(asText->FromXml(packed.c_str()), CBvException);
    }
}

// Documents longer than one block of the text writer, ASCII and not: the bytes are the text's
// own encoding and read back.
TEST(EntryPoints, LongDocumentsInEveryEncoding) {
    for (bool ascii : {true, false}) {
        SCOPED_TRACE(ascii ? "ASCII" : "non-ASCII");
        CSmartPtr<CRecordSet> set = MakeSampleSet(300);
        // The name holds sequences of two, three and four bytes. It sits in record 150 of 300, so
        // plain ASCII comes both before and after it.
        if (!ascii) set->m_records->Item(150)->m_name = T("\xC3\xA9t\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80");
        const BvString text = set->ToXml(false, false);
        ASSERT_GT(text.size(), 20000u);
        const std::string utf8 = Bytes(set->ToXmlStream(false, false, XmlEncoding_UTF8));
        EXPECT_EQ(utf8, U8(text));
        const std::string utf16 = Bytes(set->ToXmlStream(false, false, XmlEncoding_UNICODE));
        std::u16string expected;
        for (char32_t c : std::u32string(Utf32(utf8))) {
            // Builds the expected UTF-16 by hand. Below 0x10000 a code point is one unit; above,
            // it is split into two. For 0x1F600 the remainder is 0xF600, its upper bits 0x3D give
            // 0xD83D and its lower ten bits 0x200 give 0xDE00.
            if (c < 0x10000) {
                expected.push_back(static_cast<char16_t>(c));
            } else {
                expected.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
                expected.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
            }
        }
        // Compared as a plain condition, so a failure does not print two very long documents.
        EXPECT_TRUE(Utf16(utf16) == expected);
        CSmartPtr<CRecordSet> back(new CRecordSet());
        back->FromXmlStream(Data(utf16));
        ExpectSame(*back, *set);
    }
}

TEST(EntryPoints, ReadersAreLenientAlike) {
    // The unknown "zz" stands where the required "tone" is expected, and "yy" follows the last
    // known element, so both a gap and a tail are covered.
    const std::string xml =
        "<records xmlns=\"urn:fx\"><record id=\"1\"><name>n</name><zz/><tone>red</tone><origin x=\"1\"/>"
        "<first>f</first><yy/></record></records>";
    // Widening char by char is correct only because the text is pure ASCII.
    const std::u16string wide(xml.begin(), xml.end());
    CXmlSerializationContext lenient;
    lenient.SetIgnoreUnknownElements(true);
    struct Reader {
        const char* what;
        std::function<void(CRecordSet*, const CXmlSerializationContext&)> read;
    };
    const Reader readers[] = {
        {"8-bit text", [&](CRecordSet* s, const CXmlSerializationContext& c) { s->FromXml(xml.c_str(), c); }},
        {"UTF-16 text", [&](CRecordSet* s, const CXmlSerializationContext& c) { s->FromXml(wide.c_str(), c); }},
        {"bytes", [&](CRecordSet* s, const CXmlSerializationContext& c) { s->FromXmlStream(Data(xml), c); }},
    };
    for (const Reader& r : readers) {
        SCOPED_TRACE(r.what);
        CSmartPtr<CRecordSet> set(new CRecordSet());
        r.read(set, lenient);
        ASSERT_EQ(set->m_records->GetCount(), 1);
        // "first" comes after the unknown "zz", so finding its value shows that reading went on
        // past it.
        EXPECT_EQ(U8(set->m_records->Item(0)->m_pair->m_first), "f");
        CSmartPtr<CRecordSet> strict(new CRecordSet());
        // A strict reader does not name "zz"; it reports the required element it could not find
        // there. The message has one line for each level, outermost first, and must be the same
        // for all three forms of input.
        EXPECT_EQ(FailureOf([&] { r.read(strict, CXmlSerializationContext()); }),
                  "Failed to process the element [records]\nFailed to process the element [record]\n"
                  "Failed to find a required element [tone]");
    }
}

TEST(EntryPoints, DocumentElementOfAnotherName) {
    CSmartPtr<CPoint> point(new CPoint());
    // The root is called "spot", and the object takes that name over: writing it again gives
    // "spot", now with the generated prefix instead of the default namespace.
    point->FromXml("<spot xmlns=\"urn:fx\" x=\"3\"/>");
    EXPECT_EQ(point->m_x, 3);
    EXPECT_EQ(U8(point->ToXml(false, false)), "<AA:spot xmlns:AA=\"urn:fx\" x=\"3\"/>");
}

TEST(EntryPoints, FromXmlElementLeavesTheTreeUsable) {
    CSmartPtr<CRecordSet> set = Sample();
    CXmlDocument document;
    const std::string text = Bytes(set->ToXmlStream(false, false));
    document.LoadXml(text.c_str());
    // The pointer leads into the document's tree, so the document must outlive its use. Reading
    // from it treats a nested record as if it were a root.
    const CXmlElement* record = document.GetDocumentElement()->GetFirstElement();
    CSmartPtr<CRecord> first(new CRecord());
    first->FromXmlElement(record);
    EXPECT_TRUE(first->Equals(*set->m_records->Item(0)));
    // The tree is unchanged: the whole document still reads.
    CSmartPtr<CRecordSet> whole(new CRecordSet());
    whole->FromXmlElement(document.GetDocumentElement());
    ExpectSame(*whole, *set);
    EXPECT_EQ(U8(document.GetDocumentElement()->GetFirstElement()->GetLocalName()), "record");
}

TEST(EntryPoints, UntypedElementFromAnObjectReadsBack) {
    CSmartPtr<CRecordSet> set = Sample();
    CSmartPtr<CElement> element(new CElement(static_cast<const CXmlObjectBase*>(set)));
    EXPECT_EQ(U8(element->GetName()), "records");
    EXPECT_EQ(U8(element->GetNamespace()), "urn:fx");
    // One child for each record of Sample.
    EXPECT_EQ(element->GetChildElements()->GetCount(), 4);
    CSmartPtr<CRecordSet> back(new CRecordSet());
    back->FromXmlElement(static_cast<const CElement*>(element));
    ExpectSame(*back, *set);
}

TEST(EntryPoints, FastInfosetStream) {
    CSmartPtr<CRecordSet> set = Sample();
    const std::string octets = Bytes(set->ToFastInfosetStream());
    // The explicit length 4 is needed because the octets contain zeros, which would end a C string
    // after the first.
    EXPECT_EQ(octets.substr(0, 4), std::string("\xE0\x00\x00\x01", 4));
    CSmartPtr<CRecordSet> back(new CRecordSet());
    back->FromXmlStream(Data(octets));
    ExpectSame(*back, *set);
    const std::string packed =
        Bytes(set->ToFastInfosetStream(FInfoDecl_V10, CXmlSerializationContext(), CompressionType_ZLIB));
    CSmartPtr<CRecordSet> unpacked(new CRecordSet());
    // Two layers have to be recognised from the bytes alone: the zlib framing and the Fast Infoset
    // inside it.
    unpacked->FromXmlStream(Data(packed));
    ExpectSame(*unpacked, *set);
}

// --- files -----------------------------------------------------------------------------

TEST_F(EntryPointFiles, XmlFilesInEveryEncoding) {
    CSmartPtr<CRecordSet> set = Sample();
    struct Row {
        XmlEncoding encoding;
        CompressionType compression;
        const char* name;
    };
    const Row rows[] = {
        {XmlEncoding_UTF8, CompressionType_NONE, "utf8.xml"},
        {XmlEncoding_UTF16, CompressionType_NONE, "utf16.xml"},
        {XmlEncoding_UNICODE, CompressionType_NONE, "unicode.xml"},
        {XmlEncoding_UTF8, CompressionType_GZIP, "utf8.xml.gz"},
        {XmlEncoding_UTF16, CompressionType_GZIP, "utf16.xml.gz"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string path = Path(row.name);
        set->ToXmlFile(Name(path).c_str(), true, true, row.encoding, EOLType_LF, CXmlSerializationContext(),
                       row.compression);
        const bool utf16 = row.encoding != XmlEncoding_UTF8;
        // A UTF-16 file starts with a byte-order mark while the stream form has none, so the mark
        // is put in front of the stream's bytes to get the expected content.
        const std::string plain = (utf16 ? std::string("\xFF\xFE") : std::string()) +
                                  Bytes(set->ToXmlStream(true, true, row.encoding, EOLType_LF));
        const std::string file = ReadFile(path);
        if (row.compression == CompressionType_NONE) {
            EXPECT_EQ(file, plain);
        } else {
            EXPECT_EQ(file.substr(0, 2), "\x1F\x8B");
            EXPECT_EQ(Inflate(file), plain);  // the byte-order mark is inside the stream
        }
        CSmartPtr<CRecordSet> back(new CRecordSet());
        // Neither encoding nor compression is passed, and the reader must not depend on being
        // told.
        back->FromXmlFile(Name(path).c_str());
        ExpectSame(*back, *set);
    }
}

TEST_F(EntryPointFiles, EarlierLayoutOfCompressedUtf16StillReads) {
    CSmartPtr<CRecordSet> set = Sample();
    const std::string path = Path("old.xml.gz");
    // Here the mark stands in front of the gzip data and is not compressed. A reader that looks
    // for the gzip signature only at the first byte would miss it.
    WriteFile(path, "\xFF\xFE" + Gzip(Bytes(set->ToXmlStream(true, false, XmlEncoding_UTF16))));
    CSmartPtr<CRecordSet> back(new CRecordSet());
    back->FromXmlFile(Name(path).c_str());
    ExpectSame(*back, *set);
}

TEST_F(EntryPointFiles, EveryCompressedFormFillsTheObjectAlike) {
    CSmartPtr<CRecordSet> set = Sample();
    const std::string gz = Path("a.xml.gz");
    const std::string fi = Path("a.finf");
    set->ToXmlFile(Name(gz).c_str(), true, false, XmlEncoding_UTF8, EOLType_LF, CXmlSerializationContext(),
                   CompressionType_GZIP);
    set->ToFastInfosetFile(Name(fi).c_str());
    // The file and the stream form must agree byte for byte.
    EXPECT_EQ(ReadFile(fi), Bytes(set->ToFastInfosetStream()));
    const CBinaryData zlib =
        set->ToXmlStream(true, false, XmlEncoding_UTF8, EOLType_LF, CXmlSerializationContext(), CompressionType_ZLIB);
    CSmartPtr<CRecordSet> fromGz(new CRecordSet());
    fromGz->FromXmlFile(Name(gz).c_str());
    CSmartPtr<CRecordSet> fromZlib(new CRecordSet());
    fromZlib->FromXmlStream(zlib);
    CSmartPtr<CRecordSet> fromFi(new CRecordSet());
    fromFi->FromXmlFile(Name(fi).c_str());
    ExpectSame(*fromGz, *set);
    ExpectSame(*fromZlib, *fromGz);
    ExpectSame(*fromFi, *fromGz);
}

TEST_F(EntryPointFiles, FileOperationsRefuseZlibAndTouchNothing) {
    CSmartPtr<CRecordSet> set = Sample();
    const std::string fresh = Path("none.xml");
    const std::string existing = Path("kept.xml");
    WriteFile(existing, "before");
    // One path does not exist and the other holds text. The refusal therefore has to come before a
    // file is created or truncated, which the two checks after the loop confirm.
    for (const std::string& path : {fresh, existing}) {
        EXPECT_EQ(FailureOf([&] {
                      set->ToXmlFile(Name(path).c_str(), true, true, XmlEncoding_UTF8, EOLType_LF,
                                     CXmlSerializationContext(), CompressionType_ZLIB);
                  }),
                  "ZLIB Compression only available for To Stream methods.");
        EXPECT_EQ(FailureOf([&] {
                      set->ToFastInfosetFile(Name(path).c_str(), FInfoDecl_None, CXmlSerializationContext(),
                                             CompressionType_ZLIB);
                  }),
                  "ZLIB Compression only available for To Stream methods.");
    }
    EXPECT_NE(::access(fresh.c_str(), F_OK), 0);
    EXPECT_EQ(ReadFile(existing), "before");
}

// In a child process: the write fails on the file size limit (which also holds for root)
// and the file keeps its old content.
[[noreturn]] void WriteUnderSizeLimit(const CRecordSet* set, const std::string& path) {
    // By default this signal ends the process. When it is ignored, the write past the limit fails
    // with an error that the library can turn into an exception.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    // The limit is 1024 bytes. A document that fitted would be written without failure, and the
    // child would then exit with 1.
    limit.rlim_cur = 1024;
    limit.rlim_max = 1024;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    bool failed = false;
    try {
        set->ToXmlFile(Name(path).c_str());
    } catch (const CBvException&) {
        failed = true;
    }
    // Exit code 0 needs both the exception and the untouched content. _Exit skips the destructors
    // and exit handlers that the child has inherited from the test program.
    std::_Exit(failed && ReadFile(path) == "before" ? 0 : 1);
}

// In a child process: descriptor 1 goes to a regular file, as a shell redirection does, and
// the object is written to /dev/stdout; the file must still be the one descriptor 1 writes to.
[[noreturn]] void WriteToRedirectedStdout(const CRecordSet* set, const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Each kind of failure has its own code: 2 for the setup, 3 for a write that threw and 4 for a
    // file that was replaced.
    if (fd < 0 || ::dup2(fd, 1) < 0) std::_Exit(2);
    struct stat before {};
    ::fstat(1, &before);
    try {
        set->ToXmlFile(BV_T("/dev/stdout"));
    } catch (const CBvException&) {
        std::_Exit(3);
    }
    struct stat after {};
    // Had the write renamed a new file over the path, the path would have another inode, and
    // descriptor 1 would still lead to the old file.
    if (::stat(path.c_str(), &after) != 0 || after.st_ino != before.st_ino) std::_Exit(4);
    std::_Exit(0);
}

// How files are replaced. Each row prepares its target and says what must hold afterwards.
TEST_F(EntryPointFiles, FilesAreReplacedWholeOrNotAtAll) {
    CSmartPtr<CRecordSet> set = Sample();
    // The reference for the cases below: ToXmlFile with its default arguments has to give the same
    // bytes as this stream.
    const std::string content = Bytes(set->ToXmlStream(true, true));
    auto write = [&](const std::string& path) { set->ToXmlFile(Name(path).c_str()); };

    {
        SCOPED_TRACE("a write that fails part-way (file size limit) leaves the file as it was");
        const std::string path = Path("limited.xml");
        WriteFile(path, "before");
        // The statement runs in a child process, so the size limit never reaches the tests that
        // follow. The empty pattern accepts whatever the child prints.
        EXPECT_EXIT(WriteUnderSizeLimit(set, path), ::testing::ExitedWithCode(0), "");
        EXPECT_EQ(ReadFile(path), "before");
    }
    {
        SCOPED_TRACE("a content failure leaves the file as it was");
        const std::string path = Path("content.xml");
        WriteFile(path, "before");
        CSmartPtr<CRecordSet> broken = Sample();
        // The bad value is in the second record, so a valid one comes before the failure.
        broken->m_records->Item(1)->m_tone = 9;
        EXPECT_THROW(broken->ToXmlFile(Name(path).c_str()), CBvValidationException);
        EXPECT_EQ(ReadFile(path), "before");
    }
    {
        SCOPED_TRACE("the mode is kept");
        const std::string path = Path("mode.xml");
        WriteFile(path, "before");
        ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
        write(path);
        struct stat info {};
        ASSERT_EQ(::stat(path.c_str(), &info), 0);
        // The mask drops the file type bits and keeps the permissions. The mode was set by chmod
        // above, which the umask does not affect.
        EXPECT_EQ(info.st_mode & 07777, 0640u);
        EXPECT_EQ(ReadFile(path), content);
    }
    {
        SCOPED_TRACE("a symbolic link's target is replaced and the link kept");
        const std::string target = Path("target.xml");
        const std::string link = Path("link.xml");
        WriteFile(target, "before");
        ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
        write(link);
        struct stat info {};
        // lstat looks at the link itself; stat would follow it and could not show whether the link
        // had survived.
        ASSERT_EQ(::lstat(link.c_str(), &info), 0);
        EXPECT_TRUE(S_ISLNK(info.st_mode));
        EXPECT_EQ(ReadFile(target), content);
    }
    {
        SCOPED_TRACE("/dev/null is written in place");
        EXPECT_NO_THROW(write("/dev/null"));
        struct stat info {};
        ASSERT_EQ(::stat("/dev/null", &info), 0);
        // Replacing the path by a rename would leave a regular file where the character device
        // was.
        EXPECT_TRUE(S_ISCHR(info.st_mode));
    }
    {
        SCOPED_TRACE("/dev/stdout redirected to a regular file is written into that file");
        const std::string path = Path("stdout.txt");
        EXPECT_EXIT(WriteToRedirectedStdout(set, path), ::testing::ExitedWithCode(0), "");
        EXPECT_EQ(ReadFile(path), content);
    }
    {
        SCOPED_TRACE("a FIFO is written in place");
        const std::string fifo = Path("pipe");
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
        std::string received;
        // The reader needs its own thread, because opening a FIFO for writing waits until someone
        // opens it for reading. It finishes when the writer closes, which lets join return.
        std::thread reader([&] { received = ReadFile(fifo); });
        EXPECT_NO_THROW(write(fifo));
        reader.join();
        EXPECT_EQ(received, content);
        struct stat info {};
        ASSERT_EQ(::stat(fifo.c_str(), &info), 0);
        EXPECT_TRUE(S_ISFIFO(info.st_mode));
    }
    {
        SCOPED_TRACE("a writable file in a folder that refuses new files is written in place");
        const std::string path = Path("inplace.xml");
        WriteFile(path, "before");
        // With mode 0500 nothing new can be created in the folder, but the existing file stays
        // writable. Root ignores that mode, so the refusal is simulated by the switch instead.
        if (::geteuid() == 0) {
            SetTemporaryFileRefusedForTest(true);  // no folder's mode refuses root
        } else {
            ASSERT_EQ(::chmod(m_folder.c_str(), 0500), 0);
        }
        write(path);
        SetTemporaryFileRefusedForTest(false);
        ::chmod(m_folder.c_str(), 0700);
        EXPECT_EQ(ReadFile(path), content);
    }
    {
        SCOPED_TRACE("a read-only file is refused, also for root");
        const std::string path = Path("readonly.xml");
        WriteFile(path, "before");
        ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
        // The permission bits would not stop root, so the refusal cannot be left to the system
        // alone. 0x0D is 13, the code for permission denied.
        EXPECT_EQ(FailureOf([&] { write(path); }),
                  "Failed to write data to the file [" + path + "] error [0x0000000D]");
        EXPECT_EQ(ReadFile(path), "before");
    }
    {
        SCOPED_TRACE("a new file in a missing folder names the system's error");
        const std::string path = Path("missing/new.xml");
        EXPECT_EQ(FailureOf([&] { write(path); }),
                  "Failed to write data to the file [" + path + "] error [0x00000002]");
    }
    {
        SCOPED_TRACE("an empty file name creates nothing");
        // An empty name ends in the same error as a missing folder, 2, meaning no such file or
        // directory; the brackets show the name as it was given.
        EXPECT_EQ(FailureOf([&] { set->ToXmlFile(BV_T("")); }), "Failed to write data to the file [] error [0x00000002]");
    }
    {
        SCOPED_TRACE("two processes writing one file: it always holds one of them whole");
        const std::string path = Path("shared.xml");
        CSmartPtr<CRecordSet> other = MakeSampleSet(7);
        // Seven records against four give two different texts, so a mixture of both or a cut-off
        // file matches neither.
        const std::string otherContent = Bytes(other->ToXmlStream(true, true));
        pid_t children[2];
        for (int k = 0; k < 2; ++k) {
            children[k] = ::fork();
            if (children[k] == 0) {
                // Child 0 writes the small set and child 1 the large one, 40 times each, so the
                // replacements overlap. The child must leave through _Exit, or it would go on
                // running the rest of the tests.
                for (int i = 0; i < 40; ++i) (k == 0 ? set : other)->ToXmlFile(Name(path).c_str());
                std::_Exit(0);
            }
        }
        bool whole = true;
        for (int i = 0; i < 200; ++i) {
            const std::string now = ReadFile(path);
            // An empty result is accepted because the file may not exist until the first write is
            // done. Anything else has to be one of the two texts in full.
            if (!now.empty() && now != content && now != otherContent) whole = false;
        }
        for (pid_t child : children) {
            int status = 0;
            ::waitpid(child, &status, 0);
            // Waiting also reaps the children, and a writer that ended by a signal or an exception
            // fails here.
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
        EXPECT_TRUE(whole);
        // Read again once both writers are done: now the file must exist, so an empty result no
        // longer passes.
        const std::string last = ReadFile(path);
        EXPECT_TRUE(last == content || last == otherContent);
    }
    // No temporary file is left behind by any of the rows.
    const std::string listing = m_folder + "/.listing";
    // ls -A also shows names that start with a dot. The listing lies in the same folder but does
    // not end in ".tmp", so it does not count itself; without a match grep -c prints 0.
    std::system(("ls -A '" + m_folder + "' | grep -c '\\.tmp$' > '" + listing + "'").c_str());
    EXPECT_EQ(ReadFile(listing), "0\n");
}

}  // namespace
}  // namespace BvXmlLib5
