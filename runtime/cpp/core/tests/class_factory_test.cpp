// The class factory base: the local part and the namespace of an element's xsi:type value,
// resolved with the bindings in scope at the element.
#include <gtest/gtest.h>

#include <string>

#include "bvxmllib5/class_factory_base.h"
#include "bvxmllib5/xml_document.h"
#include "runtime/cpp/xmlio/tests/xml_test_util.h"

namespace BvXmlLib5 {
namespace {

// The using-declarations make both functions public members of the probe, and the test calls them
// as statics, without creating a factory.
struct Probe : CClassfactoryBase {
    using CClassfactoryBase::GetElementType;
    using CClassfactoryBase::GetElementTypeNamespaceUri;
};

// Starts with a space because it is spliced between literals inside a start tag, straight after
// the element name or another attribute.
#define XSI " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""

struct TypeCase {
    const char* what;
    const char* xml;
    int child;  // which child element of the document element is asked; -1: the document element
    const char* type;
    const char* typeNamespace;
};

TEST(ClassFactoryBase, TypeAndNamespace) {
    // A bound prefix decides the namespace. Without a prefix the default namespace in scope is
    // taken, and where there is none, or it is undeclared with an empty xmlns, the namespace of
    // the element itself. The value splits at its first colon, so p:T:U gives the type T:U in the
    // namespace of p.
    const TypeCase cases[] = {
        {"no xsi:type", "<e xmlns=\"urn:d\"/>", -1, "", "urn:d"},
        {"no xsi:type, no namespace", "<e/>", -1, "", ""},
        {"prefixed", "<e xmlns=\"urn:d\" xmlns:p=\"urn:p\"" XSI " xsi:type=\"p:T\"/>", -1, "T", "urn:p"},
        {"unprefixed takes the default namespace in scope", "<q:e xmlns:q=\"urn:e\" xmlns=\"urn:d\"" XSI " xsi:type=\"T\"/>",
         -1, "T", "urn:d"},
        {"unprefixed with no default namespace takes the element's", "<q:e xmlns:q=\"urn:e\"" XSI " xsi:type=\"T\"/>", -1,
         "T", "urn:e"},
        {"default namespace undeclared below", "<r xmlns=\"urn:d\"><q:e xmlns:q=\"urn:e\" xmlns=\"\"" XSI " xsi:type=\"T\"/></r>",
         0, "T", "urn:e"},
        {"prefix declared nowhere", "<e xmlns=\"urn:d\"" XSI " xsi:type=\"z:T\"/>", -1, "T", "urn:d"},
        {"prefix bound on an ancestor", "<r xmlns:p=\"urn:1\"" XSI "><e xsi:type=\"p:T\"/></r>", 0, "T", "urn:1"},
        // A later sibling rebinds p: the element still sees its own scope's binding.
        {"rebound prefix, earlier scope", "<r xmlns:p=\"urn:1\"" XSI "><a xsi:type=\"p:T\"/><b xmlns:p=\"urn:2\" xsi:type=\"p:T\"/></r>",
         0, "T", "urn:1"},
        {"rebound prefix, inner scope", "<r xmlns:p=\"urn:1\"" XSI "><a xsi:type=\"p:T\"/><b xmlns:p=\"urn:2\" xsi:type=\"p:T\"/></r>",
         1, "T", "urn:2"},
        {"two colons", "<e xmlns:p=\"urn:p\"" XSI " xsi:type=\"p:T:U\"/>", -1, "T:U", "urn:p"},
        {"a type attribute in no namespace is not xsi:type", "<e xmlns=\"urn:d\" type=\"T\"/>", -1, "", "urn:d"},
    };
    for (const TypeCase& c : cases) {
        SCOPED_TRACE(c.what);
        CXmlDocument document;
        document.LoadXml(c.xml);
        const CXmlElement* element = document.GetDocumentElement();
        // With -1 the loop does not run and the document element stays selected. With 1 it runs
        // twice: first child, then its next sibling.
        for (int i = 0; i <= c.child; ++i)
            element = i == 0 ? element->GetFirstElement() : element->GetNextSiblingElement();
        // A null element ends the whole test, so later rows are not tried.
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(U8(Probe::GetElementType(element)), c.type);
        EXPECT_EQ(U8(Probe::GetElementTypeNamespaceUri(element)), c.typeNamespace);
    }
}

}  // namespace
}  // namespace BvXmlLib5
