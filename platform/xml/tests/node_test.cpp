// Nodes: names, values, navigation, tree changes, attributes.
#include <gtest/gtest.h>

#include "platform/com/com_error.h"
#include "platform/xml/dom.h"
#include "platform/xml/tests/test_util.h"

namespace bv::xml {
namespace {

using testing::Parse;

// Children of the root by index: 0 text "t1", 1 child, 2 the CDATA section, 3 the pi instruction,
// 4 the comment, 5 q:x. The row table picks nodes by these numbers, so a node added in the middle
// shifts them. The default namespace urn:d reaches the unprefixed child element but not the
// unprefixed id attribute.
constexpr const char* kSample =
    "<?xml version=\"1.0\"?>"
    "<!-- top -->"
    "<p:root xmlns:p=\"urn:p\" id=\"7\" xmlns=\"urn:d\" p:at=\"v\">"
    "t1<child>inner</child><![CDATA[c<d]]><?pi data?><!--note--><q:x xmlns:q=\"urn:q\"/>"
    "</p:root>";

// Nodes are reached by several routes (item, firstChild, nextSibling, attributes), so a row can
// fail through navigation as well as through a wrong name or value.
TEST(NodeTest, KindsNamesAndValues) {
    auto d = Parse(kSample);
    Node root = d->documentElement();
    struct Row {
        Node n;
        NodeType type;
        const char *name, *base, *prefix, *ns, *value;
    };
    Node child = root.childNodes().item(1);
    // The XML declaration counts as a node: it is child 0 of the document, with its
    // pseudo-attributes as its value, which makes the top comment child 1. Elements and the
    // document have an empty value; their content is read with text().
    const Row rows[] = {
        {d->node(), NODE_DOCUMENT, "#document", "", "", "", ""},
        {d->node().firstChild(), NODE_PROCESSING_INSTRUCTION, "xml", "xml", "", "", "version=\"1.0\""},
        {d->node().childNodes().item(1), NODE_COMMENT, "#comment", "", "", "", " top "},
        {root, NODE_ELEMENT, "p:root", "root", "p", "urn:p", ""},
        {root.firstChild(), NODE_TEXT, "#text", "", "", "", "t1"},
        {child, NODE_ELEMENT, "child", "child", "", "urn:d", ""},
        {child.nextSibling(), NODE_CDATA_SECTION, "#cdata-section", "", "", "", "c<d"},
        {root.childNodes().item(3), NODE_PROCESSING_INSTRUCTION, "pi", "pi", "", "", "data"},
        {root.childNodes().item(4), NODE_COMMENT, "#comment", "", "", "", "note"},
        {root.lastChild(), NODE_ELEMENT, "q:x", "x", "q", "urn:q", ""},
        {root.attributes().getNamedItem("p:at"), NODE_ATTRIBUTE, "p:at", "at", "p", "urn:p", "v"},
        {root.attributes().getNamedItem("id"), NODE_ATTRIBUTE, "id", "id", "", "", "7"},
        {root.attributes().getNamedItem("xmlns"), NODE_ATTRIBUTE, "xmlns", "xmlns", "", "http://www.w3.org/2000/xmlns/", "urn:d"},
        {root.attributes().getNamedItem("xmlns:p"), NODE_ATTRIBUTE, "xmlns:p", "p", "xmlns", "http://www.w3.org/2000/xmlns/", "urn:p"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // A null handle ends the test here, because asking it for a name throws instead of failing
        // one expectation.
        ASSERT_TRUE(r.n);
        EXPECT_EQ(r.n.nodeType(), r.type);
        EXPECT_EQ(r.n.nodeName(), r.name);
        EXPECT_EQ(r.n.baseName(), r.base);
        EXPECT_EQ(r.n.prefix(), r.prefix);
        EXPECT_EQ(r.n.namespaceURI(), r.ns);
        EXPECT_EQ(r.n.nodeValue(), r.value);
    }
}

TEST(NodeTest, TextIsAllDescendantTextAndTypedValueIsTheText) {
    auto d = Parse(kSample);
    Node root = d->documentElement();
    // "t1" + "inner" + "c<d": CDATA counts as text, while the data of the processing instruction
    // and the comment "note" are left out.
    EXPECT_EQ(root.text(), "t1innerc<d");
    EXPECT_EQ(root.nodeTypedValue(), "t1innerc<d");
    EXPECT_EQ(root.attributes().getNamedItem("id").nodeTypedValue(), "7");
    // The document adds nothing to the root's text, so the top comment and the declaration are
    // skipped as well.
    EXPECT_EQ(d->node().text(), "t1innerc<d");
}

TEST(NodeTest, Navigation) {
    auto d = Parse("<a><b/><c/><d/></a>");
    Node a = d->documentElement();
    Node b = a.firstChild(), c = b.nextSibling(), dd = a.lastChild();
    EXPECT_EQ(c.nodeName(), "c");
    EXPECT_EQ(dd.previousSibling(), c);
    EXPECT_EQ(c.previousSibling(), b);
    // Past either end of the sibling chain comes a null Node, which tests false; nothing is
    // thrown.
    EXPECT_FALSE(b.previousSibling());
    EXPECT_FALSE(dd.nextSibling());
    EXPECT_EQ(c.parentNode(), a);
    EXPECT_EQ(a.parentNode(), d->node());
    EXPECT_FALSE(d->node().parentNode());
    // Comparing raw pointers shows that the node hands back the very same Document object, not a
    // second one over the same tree.
    EXPECT_EQ(c.ownerDocument().get(), d.get());
    EXPECT_FALSE(d->node().ownerDocument());
    EXPECT_TRUE(a.hasChildNodes());
    EXPECT_FALSE(b.hasChildNodes());
    NodeList kids = a.childNodes();
    ASSERT_EQ(kids.length(), 3);
    EXPECT_EQ(kids.item(2), dd);
    // With three children the valid indexes are 0 to 2. One past the end and a negative index both
    // give a null node.
    EXPECT_FALSE(kids.item(3));
    EXPECT_FALSE(kids.item(-1));
    std::string names;
    for (Node n : kids) names += n.nodeName();
    EXPECT_EQ(names, "bcd");
    // An attribute has no parent node and no siblings.
    auto withAttrs = Parse("<a x='1' y='2'/>");
    // The element has two attributes, so a wrongly exposed sibling link would show here: x has y
    // after it in the map, yet neither leads to the other.
    Node x = withAttrs->documentElement().attributes().item(0);
    EXPECT_FALSE(x.parentNode());
    EXPECT_FALSE(x.nextSibling());
    EXPECT_FALSE(withAttrs->documentElement().attributes().item(1).previousSibling());
}

TEST(NodeTest, HandlesKeepTheDocumentAlive) {
    // Declared outside the block so that it outlives d. Once the block ends, this handle alone
    // must keep the whole tree, parents included.
    Node b;
    {
        auto d = Parse("<a><b>x</b></a>");
        b = d->documentElement().firstChild();
    }
    EXPECT_EQ(b.text(), "x");
    EXPECT_EQ(b.ownerDocument()->documentElement().nodeName(), "a");
}

TEST(NodeTest, ChildNodesIsLive) {
    auto d = Parse("<a><b/><c/><d/></a>");
    Node a = d->documentElement();
    NodeList kids = a.childNodes();
    EXPECT_EQ(kids.item(2).nodeName(), "d");  // fills the position cache
    EXPECT_EQ(kids.length(), 3);
    // The new first child moves the others up by one, to z b c d. A position remembered from
    // before the insert would still give d at 2 instead of 3.
    a.insertBefore(d->createElement("z"), a.firstChild());
    EXPECT_EQ(kids.length(), 4);
    EXPECT_EQ(kids.item(0).nodeName(), "z");
    EXPECT_EQ(kids.item(3).nodeName(), "d");
    // Item 1 is now b, so z c d remains and both the length and the positions must be worked out
    // afresh.
    a.removeChild(kids.item(1));
    EXPECT_EQ(kids.length(), 3);
    EXPECT_EQ(kids.item(1).nodeName(), "c");
    a.insertBefore(d->createElement("y"), a.lastChild());
    // A null reference node means append: y went in before d, giving z c y d, and w lands after
    // it.
    a.insertBefore(d->createElement("w"), Node());
    std::string names;
    for (Node n : kids) names += n.nodeName();
    EXPECT_EQ(names, "zcydw");
    EXPECT_EQ(a.lastChild().previousSibling().nodeName(), "d");
}

TEST(NodeTest, TreeChanges) {
    auto d = Parse("<a><b/><c/></a>");
    Node a = d->documentElement();
    Node b = a.firstChild(), c = a.lastChild();
    Node x = d->createElement("x");
    EXPECT_EQ(a.appendChild(x), x);
    EXPECT_EQ(d->xml(), "<a><b/><c/><x/></a>");
    a.insertBefore(x, b);  // moves it
    EXPECT_EQ(d->xml(), "<a><x/><b/><c/></a>");
    EXPECT_EQ(a.removeChild(b), b);
    EXPECT_FALSE(b.parentNode());
    EXPECT_EQ(d->xml(), "<a><x/><c/></a>");
    // The new node comes first and the old one second, and the old one is returned. Here b,
    // detached by the step above, goes back in where c stood.
    EXPECT_EQ(a.replaceChild(b, c), c);
    EXPECT_EQ(d->xml(), "<a><x/><b/></a>");
    x.appendChild(d->createTextNode("t"));
    x.appendChild(d->createComment("k"));
    // The text "]]>" would end a CDATA section early, so the markup splits it: "]]" closes the
    // first section's content and ">" opens the second's.
    x.appendChild(d->createCDATASection("]]>"));
    x.appendChild(d->createProcessingInstruction("go", "now"));
    EXPECT_EQ(a.xml(), "<a><x>t<!--k--><![CDATA[]]]]><![CDATA[>]]><?go now?></x><b/></a>");
    // Removed nodes stay usable and can go back in.
    a.appendChild(c);
    EXPECT_EQ(a.lastChild(), c);
}

TEST(NodeTest, RefusedTreeChangesThrowAndChangeNothing) {
    auto d = Parse("<a><b><c/></b></a>");
    auto other = Parse("<o/>");
    Node a = d->documentElement(), b = a.firstChild(), c = b.firstChild();
    Node attr = d->createAttribute("n");
    // Takes the markup before the call, requires a ComError, then compares, so a change that is
    // half made before the throw is caught too.
    auto refused = [&](auto&& f) {
        std::string before = d->xml();
        EXPECT_THROW(f(), com::ComError);
        EXPECT_EQ(d->xml(), before);
    };
    refused([&] { c.appendChild(b); });                     // under itself
    refused([&] { b.appendChild(b); });
    refused([&] { a.appendChild(attr); });                  // attribute as a child
    refused([&] { a.appendChild(other->documentElement()); });  // another document
    // The document already has the root a, and it may hold only one element.
    refused([&] { d->appendChild(d->createElement("r2")); });   // second root
    refused([&] { d->appendChild(d->createTextNode("t")); });
    refused([&] { a.removeChild(c); });                     // not a child
    // The reference node must be a direct child: c is a grandchild of a, so it gives no place to
    // insert at. The replaceChild case below fails for the same reason.
    refused([&] { a.insertBefore(d->createElement("z"), c); });
    // c is empty, so firstChild gives a null node, and the call on it must throw a ComError.
    refused([&] { c.firstChild().nodeName(); });            // null node
    refused([&] { d->createTextNode("t").appendChild(d->createElement("e")); });
    refused([&] { a.replaceChild(d->createTextNode("x"), c); });
    // Replacing the root keeps one root.
    d->node().replaceChild(d->createElement("n"), a);
    // The old root leaves in the same call that brings the new one, so the limit of one root does
    // not refuse it.
    EXPECT_EQ(d->xml(), "<n/>");
}

TEST(NodeTest, CloneNode) {
    auto d = Parse("<a k='1'><b>t</b></a>");
    Node a = d->documentElement();
    // A shallow clone drops the children but still copies the attributes.
    Node shallow = a.cloneNode(false), deep = a.cloneNode(true);
    EXPECT_EQ(shallow.xml(), "<a k=\"1\"/>");
    EXPECT_EQ(deep.xml(), "<a k=\"1\"><b>t</b></a>");
    EXPECT_FALSE(deep.parentNode());
    EXPECT_EQ(deep.ownerDocument().get(), d.get());
    deep.firstChild().setText("changed");
    deep.setAttribute("k", "2");
    EXPECT_EQ(a.xml(), "<a k=\"1\"><b>t</b></a>");  // the copy shares nothing
}

TEST(NodeTest, ValuesAndText) {
    auto d = Parse("<a x='1'>old<b/></a>");
    Node a = d->documentElement();
    a.firstChild().setNodeValue("new");
    EXPECT_EQ(a.xml(), "<a x=\"1\">new<b/></a>");
    // Replaces all the children, b included, and leaves the attributes alone. The ampersand is
    // given raw and escaped only in the markup.
    a.setText("only & this");
    EXPECT_EQ(a.xml(), "<a x=\"1\">only &amp; this</a>");
    a.setNodeTypedValue("");
    EXPECT_EQ(a.xml(), "<a x=\"1\"/>");
    a.attributes().item(0).setNodeTypedValue("9");
    EXPECT_EQ(a.getAttribute("x"), "9");
    // An element has no value to set, so writing one throws, though reading it gives an empty
    // string.
    EXPECT_THROW(a.setNodeValue("v"), com::ComError);
    EXPECT_EQ(a.nodeValue(), "");
}

TEST(NodeTest, ElementAttributes) {
    auto d = Parse("<a x='1'/>");
    Node a = d->documentElement();
    EXPECT_EQ(a.getAttribute("x"), "1");
    // A missing attribute is nullopt, which keeps it apart from one that is present but empty.
    EXPECT_EQ(a.getAttribute("y"), std::nullopt);
    a.setAttribute("y", "2");
    a.setAttribute("x", "3");  // keeps its place
    EXPECT_EQ(a.xml(), "<a x=\"3\" y=\"2\"/>");
    a.removeAttribute("x");
    // Removing an absent attribute does nothing and does not throw.
    a.removeAttribute("missing");
    EXPECT_EQ(a.xml(), "<a y=\"2\"/>");
    // Asking a node that is not an element is an error, not a missing attribute.
    EXPECT_THROW(d->createTextNode("t").getAttribute("x"), com::ComError);
}

TEST(NodeTest, AttributeMapInDocumentOrderWithNamespaceDeclarations) {
    auto d = Parse("<r a='1' xmlns='urn:d' p:b='2' xmlns:p='urn:p' c='3'/>");
    NamedNodeMap m = d->documentElement().attributes();
    ASSERT_EQ(m.length(), 5);
    std::string order;
    for (long i = 0; i < m.length(); ++i) order += m.item(i).nodeName() + " ";
    EXPECT_EQ(order, "a xmlns p:b xmlns:p c ");
    EXPECT_FALSE(m.item(5));
    // The prefix declared after its use still applies to the whole tag.
    EXPECT_EQ(m.getQualifiedItem("b", "urn:p").nodeValue(), "2");
    // The lookup matches local name and namespace together: b lives in urn:p, so an empty
    // namespace does not find it.
    EXPECT_FALSE(m.getQualifiedItem("b", ""));
    EXPECT_EQ(m.getQualifiedItem("a", "").nodeValue(), "1");  // unprefixed: no namespace
    EXPECT_EQ(m.getNamedItem("c").nodeValue(), "3");
    EXPECT_FALSE(m.getNamedItem("C"));
}

TEST(NodeTest, AttributeMapChanges) {
    auto d = Parse("<r a='1' b='2'/>");
    Node r = d->documentElement();
    NamedNodeMap m = r.attributes();
    Node nb = d->createAttribute("b");
    nb.setNodeValue("new");
    EXPECT_EQ(m.setNamedItem(nb), nb);  // replaces in place
    Node z = d->createAttribute("z");
    m.setNamedItem(z);
    // b keeps its second place with the new value, and z, never given a value, is written as an
    // empty one.
    EXPECT_EQ(r.xml(), "<r a=\"1\" b=\"new\" z=\"\"/>");
    Node removed = m.removeNamedItem("a");
    EXPECT_EQ(removed.nodeValue(), "1");
    // A name no longer in the map gives a null node, not an exception.
    EXPECT_FALSE(m.removeNamedItem("a"));
    EXPECT_EQ(r.xml(), "<r b=\"new\" z=\"\"/>");
    Node other = d->createElement("o");
    EXPECT_THROW(other.attributes().setNamedItem(nb), com::ComError);  // in use by r
    EXPECT_THROW(m.setNamedItem(d->createElement("e")), com::ComError);
}

TEST(NodeTest, GetElementsByTagName) {
    auto d = Parse("<a><b i='1'><b i='2'/></b><c><b i='3'/></c></a>");
    NodeList l = d->documentElement().getElementsByTagName("b");
    ASSERT_EQ(l.length(), 3);
    // The i values follow document order, so the b nested in the first b comes second, ahead of
    // the one under c.
    for (long i = 0; i < 3; ++i) EXPECT_EQ(l.item(i).getAttribute("i"), std::to_string(i + 1));
    // The star matches every element, and from the document node the root counts as a descendant:
    // a, b, b, c, b make 5.
    EXPECT_EQ(d->node().getElementsByTagName("*").length(), 5);
    EXPECT_EQ(d->documentElement().getElementsByTagName("a").length(), 0);  // descendants only
}

TEST(NodeTest, CreateNodeAndNames) {
    auto d = Document::Create();
    EXPECT_EQ(d->createNode(NODE_ELEMENT, "p:e", "urn:p").namespaceURI(), "urn:p");
    EXPECT_EQ(d->createNode(NODE_TEXT, "", "").nodeType(), NODE_TEXT);
    EXPECT_EQ(d->createNode(NODE_COMMENT, "", "").nodeType(), NODE_COMMENT);
    // The xmlns prefix decides the namespace even though an empty one is passed.
    EXPECT_EQ(d->createNode(NODE_ATTRIBUTE, "xmlns:q", "").namespaceURI(), kXmlnsNamespace);
    // In turn: empty, starting with a digit, and holding a space, a markup character or a quote.
    for (const char* bad : {"", "1a", "a b", "a<b", "a\"b"}) {
        EXPECT_THROW(d->createElement(bad), com::ComError) << bad;
    }
    EXPECT_THROW(d->createNode(NODE_DOCUMENT, "d", ""), com::ComError);
    EXPECT_THROW(d->createProcessingInstruction("a b", ""), com::ComError);
}

TEST(NodeTest, BuildingADocumentFromNothing) {
    auto d = Document::Create();
    EXPECT_FALSE(d->documentElement());
    // An instruction named xml put first serves as the declaration and is written with a line
    // break after it.
    d->appendChild(d->createProcessingInstruction("xml", "version=\"1.0\""));
    Node r = d->appendChild(d->createElement("r"));
    r.setAttribute("k", "v");
    EXPECT_EQ(d->documentElement(), r);
    EXPECT_EQ(d->xml(), "<?xml version=\"1.0\"?>\r\n<r k=\"v\"/>");
}

}  // namespace
}  // namespace bv::xml
