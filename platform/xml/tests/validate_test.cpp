// DTD validation: validateOnParse with a DOCTYPE, and validate().
#include <gtest/gtest.h>

#include "platform/xml/dom.h"
#include "platform/xml/tests/test_util.h"

namespace bv::xml {
namespace {

using testing::TempDir;

constexpr const char* kSubset =
    "<!DOCTYPE CodeGenWorkspace [\n"
    "<!ELEMENT CodeGenWorkspace (TemplateFile*)>\n"
    "<!ATTLIST CodeGenWorkspace WorkspaceName CDATA #REQUIRED>\n"
    "<!ELEMENT TemplateFile EMPTY>\n"
    "<!ATTLIST TemplateFile FileName CDATA #REQUIRED>\n"
    "]>\n";

TEST(ValidateTest, InternalSubsetOnParse) {
    auto d = Document::Create();
    EXPECT_TRUE(d->validateOnParse());
    EXPECT_TRUE(d->loadXML(std::string(kSubset) + "<CodeGenWorkspace WorkspaceName='w'><TemplateFile FileName='t'/></CodeGenWorkspace>"))
        << d->parseError().reason;
    const std::string invalid = std::string(kSubset) + "<CodeGenWorkspace WorkspaceName='w'>\n  <Stray/>\n</CodeGenWorkspace>";
    EXPECT_FALSE(d->loadXML(invalid));
    const ParseError& e = d->parseError();
    EXPECT_EQ(e.errorCode, kErrorValidation);
    EXPECT_EQ(e.line, 8);
    EXPECT_GT(e.linepos, 1);
    EXPECT_EQ(e.srcText, "  <Stray/>");
    EXPECT_NE(e.reason.find("Stray"), std::string::npos) << e.reason;
    EXPECT_FALSE(d->documentElement());
    d->setValidateOnParse(false);
    EXPECT_TRUE(d->loadXML(invalid));
}

TEST(ValidateTest, LocalDtdFileBesideTheDocument) {
    TempDir dir;
    dir.Write("ws.dtd", "<!ELEMENT ws (f*)><!ELEMENT f EMPTY><!ATTLIST f n CDATA #REQUIRED>");
    auto d = Document::Create();
    EXPECT_TRUE(d->load(dir.Write("good.xml", "<!DOCTYPE ws SYSTEM \"ws.dtd\"><ws><f n='1'/></ws>"))) << d->parseError().reason;
    EXPECT_FALSE(d->load(dir.Write("bad.xml", "<!DOCTYPE ws SYSTEM \"ws.dtd\">\n<ws><f/></ws>")));
    EXPECT_EQ(d->parseError().line, 2);
    EXPECT_NE(d->parseError().reason.find("n"), std::string::npos);
    EXPECT_EQ(d->parseError().url, dir.File("bad.xml"));
    EXPECT_FALSE(d->load(dir.Write("nodtd.xml", "<!DOCTYPE ws SYSTEM \"absent.dtd\"><ws/>")));
    EXPECT_NE(d->parseError().reason.find("absent.dtd"), std::string::npos) << d->parseError().reason;
}

TEST(ValidateTest, EncodedFilesValidateAsRead) {
    TempDir dir;
    auto d = Document::Create();
    const std::string cp1252 = "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n"
                               "<!DOCTYPE a [<!ELEMENT a (#PCDATA)>]>\n<a>\x80</a>";
    ASSERT_TRUE(d->load(dir.Write("w.xml", cp1252))) << d->parseError().reason;
    EXPECT_EQ(d->documentElement().text(), "\xE2\x82\xAC");
    std::u16string u = u"<!DOCTYPE a [<!ELEMENT a EMPTY>]>\n<a>\u00E9</a>";
    std::string bytes = "\xFF\xFE";
    for (char16_t c : u) {
        bytes.push_back(static_cast<char>(c & 0xFF));
        bytes.push_back(static_cast<char>(c >> 8));
    }
    EXPECT_FALSE(d->load(dir.Write("u.xml", bytes)));  // EMPTY, yet it has text
    EXPECT_EQ(d->parseError().errorCode, kErrorValidation);
    EXPECT_EQ(d->parseError().line, 2);
    EXPECT_EQ(d->parseError().srcText, "<a>\xC3\xA9</a>");
}

TEST(ValidateTest, UrlDtdIsRefusedNotFetched) {
    auto d = Document::Create();
    EXPECT_FALSE(d->loadXML("<!DOCTYPE a SYSTEM \"http://192.0.2.1/a.dtd\"><a/>"));
    EXPECT_EQ(d->parseError().errorCode, kErrorValidation);
    EXPECT_NE(d->parseError().reason.find("http://192.0.2.1/a.dtd"), std::string::npos) << d->parseError().reason;
    EXPECT_NE(d->parseError().reason.find("URL"), std::string::npos);
}

TEST(ValidateTest, ValidateTheCurrentTree) {
    auto d = Document::Create();
    ASSERT_TRUE(d->loadXML(std::string(kSubset) + "<CodeGenWorkspace WorkspaceName='w'/>"));
    EXPECT_EQ(d->validate().errorCode, 0);
    d->documentElement().appendChild(d->createElement("TemplateFile"));  // lacks FileName
    ParseError e = d->validate();
    EXPECT_EQ(e.errorCode, kErrorValidation);
    EXPECT_NE(e.reason.find("FileName"), std::string::npos) << e.reason;
    EXPECT_EQ(d->parseError().errorCode, 0);  // the load's result is untouched
    auto plain = Document::Create();
    ASSERT_TRUE(plain->loadXML("<a/>"));
    EXPECT_EQ(plain->validate().errorCode, kErrorNoDtd);
}

}  // namespace
}  // namespace bv::xml
