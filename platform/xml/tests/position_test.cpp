// Source positions: where elements and their attributes were read.
#include <gtest/gtest.h>

#include "platform/xml/dom.h"
#include "platform/xml/tests/test_util.h"

namespace bv::xml {
namespace {

using testing::Parse;

void ExpectAt(const Node& n, long line, long column) {
    ASSERT_TRUE(n);
    EXPECT_EQ(n.sourceLine(), line) << n.nodeName();
    EXPECT_EQ(n.sourceColumn(), column) << n.nodeName();
}

TEST(PositionTest, ElementsAndTheirAttributesAnswerTheirStartTag) {
    // Columns count characters: the "é" and "€" before <c> are one column each.
    const char* text =
        "<?xml version=\"1.0\"?>\n"
        "<!-- <a> in a comment\n"
        "     spans two lines -->\n"
        "<root id=\"1\"\n"
        "      other=\"2\">\n"
        "  <a/><b x=\"y\">\xC3\xA9\xE2\x82\xAC<c/></b>\r\n"
        "\t<d><![CDATA[\n<e/>\n]]><e/></d>\r"
        "<f/></root>";
    auto d = Parse(text, true);
    Node root = d->documentElement();
    Node b = root.selectSingleNode("b");
    Node dd = root.selectSingleNode("d");
    struct Row {
        const char* what;
        Node n;
        long line, column;
    } rows[] = {
        {"root", root, 4, 1},
        {"root/@id", root.attributes().getNamedItem("id"), 4, 1},
        {"root/@other (on the tag's second line)", root.attributes().getNamedItem("other"), 4, 1},
        {"a", root.selectSingleNode("a"), 6, 3},
        {"b", b, 6, 7},
        {"b/@x", b.attributes().getNamedItem("x"), 6, 7},
        {"c after two multi-byte characters", b.selectSingleNode("c"), 6, 18},
        {"d after a tab (CR LF before it)", dd, 7, 2},
        {"e after a CDATA section with line ends", dd.selectSingleNode("e"), 9, 4},
        {"f after a lone CR", root.selectSingleNode("f"), 10, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        ExpectAt(r.n, r.line, r.column);
    }
}

TEST(PositionTest, ElementsFromAnEntityAnswerTheReference) {
    auto d = Document::Create();
    d->setValidateOnParse(false);
    ASSERT_TRUE(d->loadXML("<!DOCTYPE r [<!ENTITY e \"\n\n<x a='1'><y/></x>\">]>\n<r>\n  &e;<z/></r>"));
    // Elements from an entity's value answer where it is referenced; the value's own line
    // ends move nothing.
    Node r = d->documentElement();
    ExpectAt(r, 4, 1);
    ExpectAt(r.selectSingleNode("x"), 5, 3);
    ExpectAt(r.selectSingleNode("x/y"), 5, 3);
    ExpectAt(r.selectSingleNode("x/@a"), 5, 3);
    ExpectAt(r.selectSingleNode("z"), 5, 6);
}

TEST(PositionTest, OtherNodesAnswerZero) {
    auto d = Parse("<?xml version=\"1.0\"?><!--c--><?pi x?>\n<r>text<![CDATA[x]]><!--c--><?p y?></r>");
    Node r = d->documentElement();
    const Node nodes[] = {d->node(), d->node().firstChild(), d->node().childNodes().item(1),
                          d->node().childNodes().item(2), r.childNodes().item(0), r.childNodes().item(1),
                          r.childNodes().item(2), r.childNodes().item(3)};
    for (const Node& n : nodes) {
        SCOPED_TRACE(n.nodeName());
        ExpectAt(n, 0, 0);
    }
    ExpectAt(r, 2, 1);
}

TEST(PositionTest, NodesMadeCopiedOrMovedInCodeAnswerZero) {
    auto d = Parse("<r a=\"1\">\n <x b=\"2\"><y/></x>\n</r>");
    Node r = d->documentElement();
    Node x = r.selectSingleNode("x");
    ExpectAt(x, 2, 2);

    Node made = d->createElement("m");
    made.setAttribute("k", "v");
    ExpectAt(made, 0, 0);
    ExpectAt(made.attributes().getNamedItem("k"), 0, 0);
    ExpectAt(d->createNode(NODE_ELEMENT, "p:n", "urn:p"), 0, 0);
    ExpectAt(d->createAttribute("z"), 0, 0);

    // A copy is made in code, though its source was read; its value slot stays a value.
    Node copy = x.cloneNode(true);
    ExpectAt(copy, 0, 0);
    ExpectAt(copy.attributes().getNamedItem("b"), 0, 0);
    ExpectAt(copy.firstChild(), 0, 0);
    EXPECT_EQ(copy.xml(), "<x b=\"2\"><y/></x>");
    EXPECT_EQ(copy.nodeValue(), "");

    // An element moved in the tree keeps where it was read; an attribute taken off its
    // element no longer stands there.
    made.appendChild(x);
    ExpectAt(x, 2, 2);
    Node b = x.attributes().removeNamedItem("b");
    ExpectAt(b, 0, 0);
    r.attributes().setNamedItem(b);
    ExpectAt(b, 0, 0);
    ExpectAt(r.attributes().getNamedItem("a"), 1, 1);
    r.removeAttribute("a");
    Node a2 = d->createAttribute("a");
    r.attributes().setNamedItem(a2);
    ExpectAt(a2, 0, 0);

    // setText on an element replaces children; the element's own position stays.
    x.setText("t");
    ExpectAt(x, 2, 2);
    EXPECT_EQ(x.nodeValue(), "");
}

TEST(PositionTest, ReloadAndFilesInOtherEncodings) {
    testing::TempDir dir;
    // UTF-16 with BOM: positions are in characters, as for UTF-8.
    std::string utf16 = "\xFF\xFE";
    for (char c : std::string("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n<r>\r\n  <s/></r>")) {
        utf16 += c;
        utf16 += '\0';
    }
    auto d = Document::Create();
    ASSERT_TRUE(d->load(dir.Write("u16.xml", utf16))) << d->parseError().reason;
    ExpectAt(d->documentElement(), 2, 1);
    ExpectAt(d->documentElement().firstChild(), 3, 3);

    // Windows-1252: "€" is one byte in the file and one column.
    ASSERT_TRUE(d->load(dir.Write("cp.xml", "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n<r>\x80\x80<s/></r>")));
    ExpectAt(d->documentElement().selectSingleNode("s"), 2, 6);

    Node old = d->documentElement();
    ASSERT_TRUE(d->loadXML("<q>\n\n<t/></q>"));
    ExpectAt(d->documentElement(), 1, 1);
    ExpectAt(d->documentElement().firstChild(), 3, 1);
    ExpectAt(old, 2, 1);  // a handle into the old tree still answers the old file
}

}  // namespace
}  // namespace bv::xml
