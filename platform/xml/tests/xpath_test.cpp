// The XPath subset of selectNodes and selectSingleNode.
#include <gtest/gtest.h>

#include "platform/com/com_error.h"
#include "platform/xml/dom.h"
#include "platform/xml/tests/test_util.h"

namespace bv::xml {
namespace {

using testing::Parse;

// Two Class elements with LongName A are children of the root and a third sits inside Other. Their
// Name values differ, so a result shows exactly which ones matched.
constexpr const char* kMapping =
    "<MappingSchema Language='CPP'>"
    "<Class LongName='A' Name='a1'><Attribute Name='x'/><Attribute Name='y'/></Class>"
    "<Class LongName='B' Name='b1'><Attribute Name='x'/></Class>"
    "<Class LongName='A' Name='a2'/>"
    "<Namespace SchemaNamespace='urn:s' ClassNamespace='Lib.Core'/>"
    "<Other><Class LongName='A' Name='deep'/></Other>"
    "</MappingSchema>";

// The Name attributes (or values of selected attributes) joined by blanks.
std::string Names(const NodeList& l) {
    std::string s;
    for (Node n : l) {
        if (!s.empty()) s += ' ';
        // An element without a Name gives its node name instead, as the root does for
        // "/MappingSchema".
        s += n.nodeType() == NODE_ATTRIBUTE ? n.nodeValue() : n.getAttribute("Name").value_or(n.nodeName());
    }
    return s;
}

TEST(XPathTest, SupportedForms) {
    auto d = Parse(kMapping);
    Node root = d->documentElement();
    Node classA = root.firstChild();
    struct Case {
        Node context;
        const char* expr;
        const char* expected;
    };
    // Results come in document order, and a step looks at children only: Class from the root does
    // not find the one named deep.
    const Case cases[] = {
        {root, "Class", "a1 b1 a2"},
        {root, "Class[@LongName=\"A\"]", "a1 a2"},
        {root, "Class[@LongName='B']", "b1"},
        {root, "Class[ @LongName = 'A' ]", "a1 a2"},
        {root, "Class[@LongName=\"C\"]", ""},
        {root, "Class/Attribute[@Name='x']", "x x"},
        {root, "Class/@Name", "a1 b1 a2"},
        {root, "Other/Class", "deep"},
        {classA, "Attribute[@Name=\"y\"]", "y"},
        {classA, "/MappingSchema/Namespace/@ClassNamespace", "Lib.Core"},  // absolute from anywhere
        {d->node(), "MappingSchema/@Language", "CPP"},
        {d->node(), "/MappingSchema", "MappingSchema"},
        {root, "Nothing/Here", ""},
        {root, "@Missing", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Names(c.context.selectNodes(c.expr)), c.expected) << c.expr;
    }
    // Two elements match here; the single form returns the first.
    EXPECT_EQ(root.selectSingleNode("Class[@LongName='A']").getAttribute("Name"), "a1");
    EXPECT_FALSE(root.selectSingleNode("Class[@LongName='Z']"));
}

TEST(XPathTest, RejectedExpressionsNameThemselves) {
    auto d = Parse(kMapping);
    Node root = d->documentElement();
    // Unsupported or broken syntax throws instead of giving an empty list, so a caller can tell it
    // from an expression that matches nothing.
    for (const char* expr : {"", "/", "//Class", "Class[1]", "Class[@a='1'][@b='2']", "Class[@a=1]", "Class[@a='1'",
                             "Class[@a=\"1']", "@Name/Class", "Class/", "*", ".", "..", "Class | Other",
                             "text()", "Class[@a!='1']"}) {
        try {
            root.selectNodes(expr);
            ADD_FAILURE() << "accepted: " << expr;
        } catch (const com::ComError& e) {
            // The description must hold the whole expression in single quotes; for the empty
            // expression that is just the two quotes.
            EXPECT_NE(e.description().find("'" + std::string(expr) + "'"), std::string::npos) << e.description();
        }
    }
    EXPECT_THROW(root.selectSingleNode("Class["), com::ComError);
}

TEST(XPathTest, ValuesFromModelNamesCannotBreakOut) {
    auto d = Parse(kMapping);
    Node root = d->documentElement();
    // A name that tries to close the literal and add a predicate of its own.
    std::string hostile = "A\"][@Name=\"b1";
    // The joined text is Class[@LongName="A"][@Name="b1"], with balanced quotes and brackets. It
    // is refused because it has two predicates on one step, the form also rejected in the list
    // above.
    EXPECT_THROW(root.selectNodes("Class[@LongName=\"" + hostile + "\"]"), com::ComError);
    // A value holding one kind of quote is wrapped in the other. XPath 1.0 has no escape inside a
    // literal, so a value with both kinds cannot be written as one and throws.
    EXPECT_EQ(QuoteXPathLiteral("it's"), "\"it's\"");
    EXPECT_EQ(QuoteXPathLiteral("say \"x\""), "'say \"x\"'");
    EXPECT_THROW(QuoteXPathLiteral("both ' and \""), com::ComError);
    // A quoted value with the other kind of quote inside matches exactly.
    root.firstChild().setAttribute("LongName", "it's");
    EXPECT_EQ(Names(root.selectNodes("Class[@LongName=" + QuoteXPathLiteral("it's") + "]")), "a1");
}

}  // namespace
}  // namespace bv::xml
