// Output: the bytes of xml and save.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "platform/com/com_error.h"
#include "platform/xml/dom.h"
#include "platform/xml/tests/test_util.h"

namespace bv::xml {
namespace {

using testing::Parse;
using testing::ReadFile;
using testing::TempDir;

TEST(OutputTest, MsxmlForm) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"<?xml version='1.0'?>\n<a/>", "<?xml version=\"1.0\"?>\r\n<a/>"},
        {"<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\"?><a/>",
         "<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\"?>\r\n<a/>"},
        {"<a></a>", "<a/>"},
        {"<a>x &lt; &amp; &gt; \" '</a>", "<a>x &lt; &amp; &gt; \" '</a>"},
        {"<a v='&lt;&amp;&gt;&quot;&apos;'/>", "<a v=\"&lt;&amp;>&quot;'\"/>"},
        {"<a v='&#10;&#13;&#9;'/>", "<a v=\"&#10;&#13;&#9;\"/>"},
        {"<a v='x\ny'/>", "<a v=\"x y\"/>"},  // normalised on reading, as XML says
        {"<!--c--><?p d?><a/><!--e-->", "<!--c-->\r\n<?p d?>\r\n<a/>\r\n<!--e-->"},
        {"<a>\r\nx\ry</a>", "<a>\nx\ny</a>"},
        {"<a><![CDATA[<&>]]></a>", "<a><![CDATA[<&>]]></a>"},
        {"<r xmlns:p='urn:p'><p:a p:b='1'/></r>", "<r xmlns:p=\"urn:p\"><p:a p:b=\"1\"/></r>"},
    };
    for (const Case& c : cases) {
        auto d = Document::Create();
        ASSERT_TRUE(d->loadXML(c.in)) << c.in << ": " << d->parseError().reason;
        EXPECT_EQ(d->xml(), c.out) << c.in;
    }
}

TEST(OutputTest, AttributeValuesReadBackUnchanged) {
    const std::string value = "a\nb\r\nc\td \"q\" <&>";
    auto d = Parse("<a/>");
    d->documentElement().setAttribute("v", value);
    auto back = Parse(d->xml());
    EXPECT_EQ(back->documentElement().getAttribute("v"), value);
}

TEST(OutputTest, DoctypeIsKept) {
    auto d = Document::Create();
    d->setValidateOnParse(false);
    const char* text = "<?xml version=\"1.0\"?>\r\n<!DOCTYPE a SYSTEM \"a.dtd\" [<!ELEMENT a (#PCDATA)>]>\r\n<a/>";
    ASSERT_TRUE(d->loadXML(text)) << d->parseError().reason;
    EXPECT_EQ(d->xml(), text);
    EXPECT_EQ(d->node().childNodes().item(1).nodeType(), NODE_DOCUMENT_TYPE);
}

TEST(OutputTest, CommentsAndPisOfTheInternalSubsetStayInIt) {
    const std::string text = "<!DOCTYPE a [\n<!-- the root -->\n<?note x?>\n<!ELEMENT a EMPTY>\n]>\r\n<a/>";
    auto d = Parse(text);
    EXPECT_EQ(d->xml(), text);
    EXPECT_EQ(d->childNodes().length(), 2);  // the DOCTYPE and the root, nothing moved out
}

TEST(OutputTest, CreatedNamespacedNodesAreDeclaredWhereNeeded) {
    auto d = Parse("<r xmlns:p='urn:p'/>");
    Node r = d->documentElement();
    Node inScope = r.appendChild(d->createNode(NODE_ELEMENT, "p:a", "urn:p"));
    Node fresh = r.appendChild(d->createNode(NODE_ELEMENT, "q:b", "urn:q"));
    fresh.appendChild(d->createNode(NODE_ELEMENT, "q:c", "urn:q"));
    Node dflt = r.appendChild(d->createNode(NODE_ELEMENT, "e", "urn:e"));
    Node at = d->createNode(NODE_ATTRIBUTE, "s:x", "urn:s");
    inScope.attributes().setNamedItem(at);
    EXPECT_EQ(r.xml(),
              "<r xmlns:p=\"urn:p\"><p:a s:x=\"\" xmlns:s=\"urn:s\"/><q:b xmlns:q=\"urn:q\"><q:c/></q:b>"
              "<e xmlns=\"urn:e\"/></r>");
    auto back = Parse(d->xml());  // and the output reads back with the same namespaces
    EXPECT_EQ(back->documentElement().childNodes().item(1).firstChild().namespaceURI(), "urn:q");
}

TEST(OutputTest, SaveWritesUtf8ThroughATemporaryFile) {
    TempDir dir;
    auto d = Parse("<?xml version=\"1.0\"?><a>\xE2\x82\xAC</a>");
    std::string path = dir.File("out.xml");
    d->save(path);
    EXPECT_EQ(ReadFile(path), "<?xml version=\"1.0\"?>\r\n<a>\xE2\x82\xAC</a>");
    size_t files = 0;
    for (auto& e : std::filesystem::directory_iterator(dir.path())) (void)e, ++files;
    EXPECT_EQ(files, 1u);  // no temporary left behind
    struct stat st{};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(st.st_mode & 0777, 0666u & ~mask);  // a new file's mode, not a temporary file's
    // A file saved over keeps its permissions.
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    d->save(path);
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST(OutputTest, SaveUsesTheDeclaredEncoding) {
    TempDir dir;
    struct Case {
        const char* encoding;
        std::string expectedBody;
    };
    const Case cases[] = {
        {"windows-1252", "<a>\x80&#1046;</a>"},  // the euro sign is a byte; Cyrillic Zhe has none
        {"ISO-8859-1", "<a>&#8364;&#1046;</a>"},
    };
    for (const Case& c : cases) {
        auto d = Parse(std::string("<?xml version=\"1.0\" encoding=\"") + c.encoding + "\"?><a>\xE2\x82\xAC\xD0\x96</a>");
        std::string path = dir.File("enc.xml");
        d->save(path);
        std::string expected = std::string("<?xml version=\"1.0\" encoding=\"") + c.encoding + "\"?>\r\n" + c.expectedBody;
        EXPECT_EQ(ReadFile(path), expected) << c.encoding;
        auto back = Document::Create();
        ASSERT_TRUE(back->load(path));
        EXPECT_EQ(back->documentElement().text(), "\xE2\x82\xAC\xD0\x96");
    }
    auto d = Parse("<?xml version=\"1.0\" encoding=\"UTF-16\"?><a>\xC3\xA9</a>");
    std::string path = dir.File("u16.xml");
    d->save(path);
    std::string bytes = ReadFile(path);
    ASSERT_GE(bytes.size(), 4u);
    EXPECT_EQ(bytes.substr(0, 4), std::string("\xFF\xFE<\0", 4));
    auto back = Document::Create();
    ASSERT_TRUE(back->load(path)) << back->parseError().reason;
    EXPECT_EQ(back->documentElement().text(), "\xC3\xA9");
}

TEST(OutputTest, FailedSaveLeavesTheOldFileAndNamesThePath) {
    TempDir dir;
    auto d = Parse("<a/>");
    try {
        d->save(dir.File("missing/sub/out.xml"));
        FAIL() << "no error";
    } catch (const com::ComError& e) {
        EXPECT_NE(e.description().find("missing/sub/out.xml"), std::string::npos) << e.description();
    }
    auto bad = Parse("<?xml version=\"1.0\" encoding=\"no-such-charset\"?><a/>");
    std::string path = dir.Write("keep.xml", "keep");
    EXPECT_THROW(bad->save(path), com::ComError);
    EXPECT_EQ(ReadFile(path), "keep");
}

}  // namespace
}  // namespace bv::xml
