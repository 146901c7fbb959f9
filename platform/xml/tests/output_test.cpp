// Output: the bytes of xml and save.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <set>

#include "platform/com/com_error.h"
#include "platform/xml/dom.h"
#include "platform/xml/tests/test_util.h"

namespace bv::xml {
namespace {

using testing::Parse;
using testing::ReadFile;
using testing::TempDir;

// Each row is loaded from a string and written back with xml(), so the expected text shows the
// writer's own form, not the spelling of the input.
TEST(OutputTest, MsxmlForm) {
    struct Case {
        const char* in;
        const char* out;
    };
    // Top-level nodes are separated by CR LF whether the input had a line feed or nothing between
    // them. Text escapes <, & and > but leaves quotes; attribute values escape <, &, the double
    // quote and line or tab characters but leave > and the apostrophe.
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
        // The reason is printed on failure, and the assert stops the test before the markup of a
        // document that did not load is compared.
        ASSERT_TRUE(d->loadXML(c.in)) << c.in << ": " << d->parseError().reason;
        EXPECT_EQ(d->xml(), c.out) << c.in;
    }
}

TEST(OutputTest, AttributeValuesReadBackUnchanged) {
    // A raw tab or line break in an attribute value is read back as a space, so each must be
    // written as a reference: "b\r\nc" needs &#13;&#10; between the letters.
    const std::string value = "a\nb\r\nc\td \"q\" <&>";
    auto d = Parse("<a/>");
    d->documentElement().setAttribute("v", value);
    auto back = Parse(d->xml());
    EXPECT_EQ(back->documentElement().getAttribute("v"), value);
}

TEST(OutputTest, DoctypeIsKept) {
    auto d = Document::Create();
    // This test writes no a.dtd, so the load must not depend on validating against it.
    d->setValidateOnParse(false);
    const char* text = "<?xml version=\"1.0\"?>\r\n<!DOCTYPE a SYSTEM \"a.dtd\" [<!ELEMENT a (#PCDATA)>]>\r\n<a/>";
    ASSERT_TRUE(d->loadXML(text)) << d->parseError().reason;
    EXPECT_EQ(d->xml(), text);
    // Index 0 is the XML declaration, which puts the document type at 1.
    EXPECT_EQ(d->node().childNodes().item(1).nodeType(), NODE_DOCUMENT_TYPE);
}

TEST(OutputTest, CommentsAndPisOfTheInternalSubsetStayInIt) {
    // Compared character for character, so the line feeds inside the subset must stay as they are;
    // only the break after the DOCTYPE is CR LF.
    const std::string text = "<!DOCTYPE a [\n<!-- the root -->\n<?note x?>\n<!ELEMENT a EMPTY>\n]>\r\n<a/>";
    auto d = Parse(text);
    EXPECT_EQ(d->xml(), text);
    EXPECT_EQ(d->childNodes().length(), 2);  // the DOCTYPE and the root, nothing moved out
}

TEST(OutputTest, CreatedNamespacedNodesAreDeclaredWhereNeeded) {
    auto d = Parse("<r xmlns:p='urn:p'/>");
    Node r = d->documentElement();
    // r already binds p to urn:p, so this element needs no declaration of its own.
    Node inScope = r.appendChild(d->createNode(NODE_ELEMENT, "p:a", "urn:p"));
    Node fresh = r.appendChild(d->createNode(NODE_ELEMENT, "q:b", "urn:q"));
    // The declaration of q written on the parent q:b covers this child, which must not repeat it.
    fresh.appendChild(d->createNode(NODE_ELEMENT, "q:c", "urn:q"));
    Node dflt = r.appendChild(d->createNode(NODE_ELEMENT, "e", "urn:e"));
    // The prefix comes from an attribute here, so the declaration of s has to appear on the
    // element that carries it, p:a.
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
    // Counts the entries of the folder after the save; anything beyond out.xml would be a
    // leftover.
    for (auto& e : std::filesystem::directory_iterator(dir.path())) (void)e, ++files;
    EXPECT_EQ(files, 1u);  // no temporary left behind
    struct stat st{};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // The mask can be read only by setting it, so it is set to 0 and put back at once. Files made
    // between the two calls would get wide permissions.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // With a mask of 022 this expects 0644. A temporary file made for its owner alone would show
    // 0600 if its mode were kept.
    EXPECT_EQ(st.st_mode & 0777, 0666u & ~mask);  // a new file's mode, not a temporary file's
    // A file saved over keeps its permissions.
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    // 0640 is not what a mask of 022 would give a new file, so seeing it again shows that the mode
    // was carried over from the file being replaced.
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
    // The text is the euro sign (U+20AC) and Zhe (U+0416). Windows-1252 has the euro sign at byte
    // 0x80, ISO-8859-1 does not, so there it becomes &#8364;; neither has Zhe, which becomes
    // &#1046; in both.
    const Case cases[] = {
        {"windows-1252", "<a>\x80&#1046;</a>"},  // the euro sign is a byte; Cyrillic Zhe has none
        {"ISO-8859-1", "<a>&#8364;&#1046;</a>"},
    };
    for (const Case& c : cases) {
        // The string is UTF-8 whatever its declaration says: the declared encoding matters for the
        // bytes that save writes, not for text parsed from memory.
        auto d = Parse(std::string("<?xml version=\"1.0\" encoding=\"") + c.encoding + "\"?><a>\xE2\x82\xAC\xD0\x96</a>");
        std::string path = dir.File("enc.xml");
        d->save(path);
        std::string expected = std::string("<?xml version=\"1.0\" encoding=\"") + c.encoding + "\"?>\r\n" + c.expectedBody;
        EXPECT_EQ(ReadFile(path), expected) << c.encoding;
        auto back = Document::Create();
        // Loading from the file does go by the declared encoding, which turns byte 0x80 back into
        // the euro sign.
        ASSERT_TRUE(back->load(path));
        EXPECT_EQ(back->documentElement().text(), "\xE2\x82\xAC\xD0\x96");
    }
    auto d = Parse("<?xml version=\"1.0\" encoding=\"UTF-16\"?><a>\xC3\xA9</a>");
    std::string path = dir.File("u16.xml");
    d->save(path);
    std::string bytes = ReadFile(path);
    ASSERT_GE(bytes.size(), 4u);
    // The file starts with the little-endian byte order mark and then "<" as two bytes. The length
    // is passed because the last of the four bytes is NUL, where a plain C string would end.
    EXPECT_EQ(bytes.substr(0, 4), std::string("\xFF\xFE<\0", 4));
    auto back = Document::Create();
    ASSERT_TRUE(back->load(path)) << back->parseError().reason;
    EXPECT_EQ(back->documentElement().text(), "\xC3\xA9");
}

// Every encoding save writes reads back, characters it lacks as references; multi-byte
// ones and those without ASCII as it is go through iconv on reading.
TEST(OutputTest, EveryEncodingSaveWritesLoadsBack) {
    TempDir dir;
    // Mixes accented Latin, the euro sign, Japanese and Chinese characters, so the listed
    // encodings differ in which of them they can hold. The CR LF must also survive, which takes a
    // reference for the CR.
    const std::string text = "A \xC3\xA9 \xE2\x82\xAC \xE6\x97\xA5\xE6\x9C\xAC \xE4\xB8\xAD\r\nz";
    for (const char* enc : {"UTF-8", "UTF-16", "UTF-16BE", "UTF-32", "UCS-2", "UTF-7", "Shift_JIS", "EUC-JP", "GB2312",
                            "Big5", "ISO-2022-JP", "EBCDIC-US", "IBM037", "windows-1252", "ISO-8859-5"}) {
        // The first 12 bytes end on a whole character: "A " is 2, the accented letter 2, a space
        // 1, the euro sign 3, a space 1 and the first Japanese character 3. Changing the text can
        // make this cut fall inside a character, and the result would not be valid UTF-8.
        auto d = Parse(std::string("<?xml version=\"1.0\" encoding=\"") + enc + "\"?>\n<a b='" + text.substr(0, 12) + "'>\n<c/></a>");
        d->documentElement().lastChild().setText(text);
        const std::string path = dir.File("enc.xml");
        ASSERT_NO_THROW(d->save(path)) << enc;
        auto back = Document::Create();
        ASSERT_TRUE(back->load(path)) << enc << ": " << back->parseError().reason;
        EXPECT_EQ(back->documentElement().lastChild().text(), text) << enc;
        EXPECT_EQ(back->documentElement().getAttribute("b"), text.substr(0, 12)) << enc;
        EXPECT_EQ(back->documentElement().lastChild().sourceLine(), 2) << enc;  // lines as in the file
    }
    auto d = Parse("<?xml version=\"1.0\" encoding=\"no-such-charset\"?><a/>");
    // Gives the failing save an existing file to damage, so that the check below has something to
    // show.
    const std::string path = dir.Write("keep.xml", "<old/>");
    EXPECT_THROW(d->save(path), com::ComError);
    EXPECT_EQ(ReadFile(path), "<old/>");  // refused before the file was touched
}

// A character the encoding lacks is a character reference where XML reads one (text,
// attribute values; a CDATA section is split around it) and refused where it would say
// something else or not load (names, comments, processing instructions), before the file
// is touched.
TEST(OutputTest, CharactersAnEncodingLacksReadBackOrAreRefused) {
    const std::string nichi = "\xE6\x97\xA5";  // U+65E5
    // Each kind places the same character somewhere else in the markup. The flag says whether that
    // place has no way to spell it when the encoding lacks it.
    struct Kind {
        const char* name;
        std::string markup;  // inside <r>
        bool refusedWhereLacking;
    };
    // The text row holds "[" because EBCDIC-US lacks that too and must write a reference for it.
    // The CDATA row puts "]]" right before a character that may force a split, so the section's
    // end and its content must not run together.
    const Kind kinds[] = {
        {"text", "<t>x" + nichi + "[y]</t>", false},
        {"attribute value", "<t v='" + nichi + "'/>", false},
        {"CDATA", "<t><![CDATA[<" + nichi + "\xC3\xA9]]" + nichi + "]]></t>", false},
        {"comment", "<!-- c " + nichi + " -->", true},
        {"processing instruction data", "<?p d" + nichi + "?>", true},
        {"processing instruction target", "<?p" + nichi + " d?>", true},
        {"element name", "<e" + nichi + "/>", true},
        {"attribute name", "<t a" + nichi + "='1'/>", true},
    };
    // Those lacking U+65E5; EBCDIC-US lacks "[" too, so it cannot write a CDATA section.
    const std::set<std::string> lacking = {"windows-1252", "ISO-8859-1", "ISO-8859-5", "US-ASCII", "EBCDIC-US", "IBM037"};
    TempDir dir;
    for (const char* enc : {"UTF-8", "UTF-16", "UTF-16BE", "UTF-32", "UTF-7", "Shift_JIS", "EUC-JP", "GB2312", "Big5",
                            "ISO-2022-JP", "EBCDIC-US", "IBM037", "windows-1252", "ISO-8859-1", "ISO-8859-5", "US-ASCII"}) {
        for (const Kind& k : kinds) {
            SCOPED_TRACE(std::string(enc) + ", " + k.name);
            auto d = Parse(std::string("<?xml version=\"1.0\" encoding=\"") + enc + "\"?>\n<r>" + k.markup + "</r>");
            // Written afresh in each round, so a refused save is checked against the old content
            // and not against the file of the round before.
            const std::string path = dir.Write("kinds.xml", "<old/>");
            // CDATA is not marked as refused in general, since a section can be split around a
            // missing character. EBCDIC-US is the exception, because the opening of a section
            // itself needs "[".
            const bool refused = (k.refusedWhereLacking && lacking.count(enc)) ||
                                 (std::string(k.name) == "CDATA" && std::string(enc) == "EBCDIC-US");
            if (refused) {
                // The exception is caught by hand because its description is looked at: it must
                // name the character in U+ form.
                try {
                    d->save(path);
                    ADD_FAILURE() << "saved";
                } catch (const com::ComError& e) {
                    EXPECT_NE(e.description().find("U+"), std::string::npos) << e.description();
                }
                EXPECT_EQ(ReadFile(path), "<old/>");
                continue;
            }
            ASSERT_NO_THROW(d->save(path));
            auto back = Document::Create();
            ASSERT_TRUE(back->load(path)) << back->parseError().reason << "\n" << ReadFile(path);
            // Both are the single node under r, one from memory and one from the saved file. Where
            // the encoding forced a CDATA section apart, t has more children afterwards, but
            // text() joins them to the same string.
            Node was = d->documentElement().firstChild(), now = back->documentElement().firstChild();
            EXPECT_EQ(now.nodeName(), was.nodeName());
            EXPECT_EQ(now.text(), was.text());
            EXPECT_EQ(now.nodeValue(), was.nodeValue());
            // The comparisons above do not look at attributes, so the two attribute kinds need
            // checks of their own.
            if (std::string(k.name) == "attribute value") {
                EXPECT_EQ(now.getAttribute("v"), nichi);
            }
            if (std::string(k.name) == "attribute name") {
                EXPECT_EQ(now.getAttribute("a" + nichi), "1");
            }
        }
    }
}

// What a reader refuses is refused when written: a processing instruction named "xml"
// other than the declaration, bytes that are not UTF-8, and encodings that iconv writes
// but that do not read back.
TEST(OutputTest, WhatDoesNotLoadBackIsRefusedWhenWritten) {
    TempDir dir;
    const std::string path = dir.Write("keep.xml", "<old/>");
    auto pi = Parse("<?xml version=\"1.0\"?><a/>");
    // The name xml is kept for the declaration at the very start. The node can be created and
    // appended inside an element, and the refusal comes when the markup is produced, by xml() and
    // save() alike.
    pi->documentElement().appendChild(pi->createProcessingInstruction("xml", "version=\"1.0\""));
    EXPECT_THROW(pi->xml(), com::ComError);
    EXPECT_THROW(pi->save(path), com::ComError);
    auto second = Parse("<a/>");
    // The name is refused in any mix of upper and lower case, and here also for coming after the
    // root.
    second->appendChild(second->createProcessingInstruction("XmL", "x"));
    EXPECT_THROW(second->xml(), com::ComError);
    auto decl = Parse("<a/>");  // a declaration put first is fine
    decl->node().insertBefore(decl->createProcessingInstruction("xml", "version=\"1.0\""), decl->documentElement());
    EXPECT_EQ(decl->xml(), "<?xml version=\"1.0\"?>\r\n<a/>");

    auto bytes = Parse("<a/>");
    Node a = bytes->documentElement();
    // Byte 0xE9 opens a three-byte sequence that never follows. The cases below add 0xFF, which
    // UTF-8 never uses, 0xC3 without its second byte, and 0x80 with no lead byte after a valid
    // character. All are refused at the setter or create call, before anything is written.
    EXPECT_THROW(bytes->createTextNode("caf\xE9"), com::ComError);
    EXPECT_THROW(a.setAttribute("v", "\xFF"), com::ComError);
    EXPECT_THROW(bytes->createComment("\xC3"), com::ComError);
    EXPECT_THROW(a.setText("ok \xC3\xA9 then \x80"), com::ComError);
    EXPECT_THROW(bytes->createElement("caf\xE9"), com::ComError);
    EXPECT_THROW(a.setAttribute("n\xFF", "v"), com::ComError);
    EXPECT_THROW(bytes->createProcessingInstruction("p\xC3", "d"), com::ComError);

    for (const char* enc : {"unicode", "ISO-2022-KR"}) {
        // Parsing accepts these declarations because the text comes from memory; the encoding is
        // refused only when the file is to be written.
        auto d = Parse(std::string("<?xml version=\"1.0\" encoding=\"") + enc + "\"?><a>x</a>");
        EXPECT_THROW(d->save(path), com::ComError) << enc;
    }
    // Every failed save above aimed at this one file, so a single check at the end covers them
    // all.
    EXPECT_EQ(ReadFile(path), "<old/>");
}

TEST(OutputTest, CrInTextReadsBack) {
    auto d = Parse("<a/>");
    // A reader turns a raw CR, alone or before LF, into LF. Each CR is therefore written as &#13;
    // while the LF stays raw, so "\r\n" comes out as the reference followed by a line feed.
    d->documentElement().setText("x\ry\r\nz");
    EXPECT_EQ(d->xml(), "<a>x&#13;y&#13;\nz</a>");
    EXPECT_EQ(Parse(d->xml())->documentElement().text(), "x\ry\r\nz");
}

// What XML 1.0 cannot hold is refused when it is set, and when it is written.
TEST(OutputTest, UnwritableContentIsRefused) {
    auto d = Parse("<a/>");
    Node a = d->documentElement();
    // The actions are stored and not run while the table is built, so each one throws inside its
    // own expectation and is reported under its name.
    struct Case {
        const char* name;
        std::function<void()> act;
    };
    // The NUL case gives the length 3, as the string would otherwise stop after "a". The bytes ED
    // A0 80 spell the surrogate U+D800, which is no character by itself. The last row creates a
    // valid comment first, so it is the later setNodeValue that must check.
    const Case cases[] = {
        {"control in text", [&] { d->createTextNode("a\x01b"); }},
        {"NUL in setText", [&] { a.setText(std::string("a\0b", 3)); }},
        {"U+FFFE in attribute", [&] { a.setAttribute("v", "\xEF\xBF\xBE"); }},
        {"U+FFFF in CDATA", [&] { d->createCDATASection("\xEF\xBF\xBF"); }},
        {"unpaired surrogate", [&] { d->createTextNode("\xED\xA0\x80"); }},
        {"double hyphen in comment", [&] { d->createComment("a--b"); }},
        {"final hyphen in comment", [&] { d->createComment("a-"); }},
        {"PI end in data", [&] { d->createProcessingInstruction("p", "a?>b"); }},
        {"comment value set", [&] { a.appendChild(d->createComment("ok")).setNodeValue("x--"); }},
    };
    for (const Case& c : cases) EXPECT_THROW(c.act(), com::ComError) << c.name;
    // The allowed side of the same limits: tab, line feed and CR are the control characters XML
    // 1.0 permits, U+FFFD lies just below the refused U+FFFE, and the last character lies above
    // U+FFFF.
    EXPECT_NO_THROW(d->createTextNode("tab\tlf\ncr\r \xEF\xBF\xBD \xF0\x9F\x98\x80"));
    // A prefix that nothing binds cannot be written so that it reads back.
    auto u = Parse("<a/>");
    // createElement takes a prefix without a namespace, and appending it works as well; the error
    // comes once markup is asked for.
    u->documentElement().appendChild(u->createElement("p:b"));
    EXPECT_THROW(u->xml(), com::ComError);
    TempDir dir;
    const std::string path = dir.Write("keep.xml", "<old/>");
    EXPECT_THROW(u->save(path), com::ComError);
    EXPECT_EQ(ReadFile(path), "<old/>");
}

TEST(OutputTest, NamespacesOfMovedAndSubtreeNodesAreDeclared) {
    auto d = Parse("<r xmlns='urn:d' xmlns:p='urn:p'><p:a p:x='1'><b/></p:a></r>");
    Node r = d->documentElement();
    Node a = r.firstChild();
    // The markup of a subtree carries the declarations it uses.
    EXPECT_EQ(a.xml(), "<p:a xmlns:p=\"urn:p\" p:x=\"1\"><b xmlns=\"urn:d\"/></p:a>");
    auto sub = Parse(a.xml());
    EXPECT_EQ(sub->documentElement().firstChild().namespaceURI(), "urn:d");
    // An element in no namespace under a default namespace says so.
    r.appendChild(d->createElement("plain"));
    // Alone, the element has no default namespace around it and needs no mark. Inside r it would
    // fall into urn:d, so the whole document must write xmlns="" on it.
    EXPECT_EQ(r.lastChild().xml(), "<plain/>");
    auto back = Parse(d->xml());
    EXPECT_EQ(back->documentElement().lastChild().namespaceURI(), "");
    EXPECT_NE(d->xml().find("<plain xmlns=\"\"/>"), std::string::npos) << d->xml();
    // A loaded element moved out of the scope of its declaration keeps its namespace.
    auto other = Parse("<top/>");
    Node moved = other->documentElement().appendChild(other->createNode(NODE_ELEMENT, "p:m", "urn:p"));
    // While it sits under p:m, the one declaration there covers both elements.
    moved.appendChild(other->createNode(NODE_ELEMENT, "p:n", "urn:p"));
    Node n = moved.firstChild();
    // The node is moved, not copied. It leaves the scope of p:m and becomes its sibling, so the
    // markup must declare p on each of them.
    other->documentElement().appendChild(n);
    EXPECT_EQ(other->xml(), "<top><p:m xmlns:p=\"urn:p\"/><p:n xmlns:p=\"urn:p\"/></top>");
}

TEST(OutputTest, FailedSaveLeavesTheOldFileAndNamesThePath) {
    TempDir dir;
    auto d = Parse("<a/>");
    try {
        // Neither folder in this path exists, so the file cannot be created. The error must carry
        // the path the caller gave, not just a system message.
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

// A read-only file is never replaced, whoever saves (root too); a link is written through.
TEST(OutputTest, SaveRefusesReadOnlyFilesAndWritesThroughLinks) {
    TempDir dir;
    auto d = Parse("<new/>");
    const std::string locked = dir.Write("locked.xml", "<old/>");
    // Permission bits do not stop root from writing, so the save cannot rely on a failed open and
    // has to look at the mode itself.
    ASSERT_EQ(::chmod(locked.c_str(), 0444), 0);
    try {
        d->save(locked);
        ADD_FAILURE() << "saved over a read-only file";
    } catch (const com::ComError& e) {
        EXPECT_NE(e.description().find("locked.xml"), std::string::npos) << e.description();
    }
    EXPECT_EQ(ReadFile(locked), "<old/>");
    const std::string viaLink = dir.File("via.xml");
    ASSERT_EQ(::symlink(locked.c_str(), viaLink.c_str()), 0);
    // The link leads to the read-only file, so the permissions of the target decide, not those of
    // the link.
    EXPECT_THROW(d->save(viaLink), com::ComError);
    EXPECT_EQ(ReadFile(locked), "<old/>");

    // Through a link to a file, and a link to a file not made yet.
    for (const char* target : {"target.xml", "later.xml"}) {
        SCOPED_TRACE(target);
        const std::string t = dir.File(target);
        // Only target.xml is created beforehand. The link to later.xml points at nothing until the
        // save makes the file.
        if (std::string(target) == "target.xml") dir.Write(target, "<old/>");
        const std::string link = dir.File(std::string("link-") + target);
        // The target is a bare name, which resolves against the folder of the link. A save that
        // resolved it against the working directory would put the file elsewhere, and the read of
        // t below would not find it.
        ASSERT_EQ(::symlink(target, link.c_str()), 0);  // relative to its folder
        d->save(link);
        struct stat st{};
        // lstat describes the link itself where stat would follow it. This shows that the save did
        // not replace the link with a plain file.
        ASSERT_EQ(::lstat(link.c_str(), &st), 0);
        EXPECT_TRUE(S_ISLNK(st.st_mode));
        EXPECT_EQ(ReadFile(t), "<new/>");
    }
}

}  // namespace
}  // namespace bv::xml
