/*
 * Checks how a namespace is tested against a schema-style namespace list and how an element is
 * matched by name. NameTester makes the protected tests of the object base callable, and the list
 * table is run through both the free functions and these members, which must agree on the answer
 * and on the failure text. The element tests parse a small document and ask the same questions
 * under contexts that compare namespaces, ignore them, or describe a DTD.
 */
#include <gtest/gtest.h>

#include <functional>

#include "bvxmllib5/xml_document.h"
#include "bvxmllib5/smart_ptr.h"
#include "bvxmllib5/xml_object_base.h"
#include "bvxmllib5/xml_serialization_context.h"
#include "runtime/cpp/xmlio/tests/xml_test_util.h"

namespace BvXmlLib5 {
namespace {

// Opens the protected name tests of the object base.
class NameTester : public CXmlObjectBase {
public:
    CXmlObjectBase* GetBase() override { return this; }
    BvString GetNamespace() const override { return BvString(); }
    using CXmlObjectBase::DoesElementNameMatch;
    using CXmlObjectBase::IsNamespaceValid;
    using CXmlObjectBase::TestNamespace;

protected:
    BvString GetTargetNamespace() const override { return BvString(); }
    void ToXml_Int(CXmlWriter*, bool, const BvChar*, const CXmlSerializationContext&, bool) const override {}
    // Returns the cursor as it came, so this stub consumes no elements.
    CXmlElement* FromXml_Int(CXmlElement*, CXmlElement* cursor, const CXmlSerializationContext&, bool) override {
        return cursor;
    }
};

struct ListCase {
    const BvChar* uri;
    const BvChar* list;
    const BvChar* target;
    bool valid;
};

// An empty uri means no namespace, and it passes in every row that has one, even against a list of
// plain URIs. The rows for ##other differ only in the uri: urn:t equals the target and is refused,
// urn:u is accepted. The last row has an empty target, so ##targetNamespace does not let urn:a
// through.
const ListCase kListCases[] = {
    {BV_T("urn:any"), BV_T("##any"), BV_T("urn:t"), true},
    {BV_T(""), BV_T("##any"), BV_T("urn:t"), true},
    {BV_T("urn:t"), BV_T("##other"), BV_T("urn:t"), false},
    {BV_T("urn:u"), BV_T("##other"), BV_T("urn:t"), true},
    {BV_T(""), BV_T("##other"), BV_T("urn:t"), true},
    {BV_T(""), BV_T("##local"), BV_T("urn:t"), true},
    {BV_T("urn:t"), BV_T("##local"), BV_T("urn:t"), false},
    {BV_T("urn:t"), BV_T("##targetNamespace urn:x"), BV_T("urn:t"), true},
    {BV_T("urn:x"), BV_T("##targetNamespace urn:x"), BV_T("urn:t"), true},
    {BV_T("urn:y"), BV_T("##targetNamespace urn:x"), BV_T("urn:t"), false},
    {BV_T("urn:b"), BV_T("urn:a urn:b"), BV_T("urn:t"), true},
    {BV_T("urn:c"), BV_T("urn:a urn:b"), BV_T("urn:t"), false},
    {BV_T(""), BV_T("urn:a urn:b"), BV_T("urn:t"), true},  // a URI entry accepts no namespace
    {BV_T(""), BV_T(""), BV_T("urn:t"), true},
    {BV_T("urn:t"), BV_T(""), BV_T("urn:t"), false},
    {BV_T("urn:b"), BV_T("urn:a  urn:b"), BV_T("urn:t"), true},  // empty entry between two blanks
    {BV_T("urn:z"), BV_T("urn:a  urn:b "), BV_T("urn:t"), false},
    {BV_T("urn:a"), BV_T("##targetNamespace"), BV_T(""), false},
};

TEST(NamespaceList, FreeFunctionsAndMembersAnswerAlike) {
    NameTester* tester = new NameTester;
    // The smart pointer looks after the lifetime of the object, so there is no delete; the raw
    // pointer is just for the calls.
    CSmartPtr<NameTester> hold(tester);
    for (const ListCase& c : kListCases) {
        const std::string label = U8(c.uri) + " in [" + U8(c.list) + "]";
        EXPECT_EQ(IsNamespaceInList(c.uri, c.list, c.target), c.valid) << label;
        EXPECT_EQ(tester->IsNamespaceValid(c.uri, c.list, c.target), c.valid) << label;
        // For the row with urn:y this gives "Invalid namespace [urn:y]. The namespace must be one
        // of [##targetNamespace urn:x] where the target namespace is [urn:t]".
        const std::string message = "Invalid namespace [" + U8(c.uri) + "]. The namespace must be one of [" +
                                    U8(c.list) + "] where the target namespace is [" + U8(c.target) + "]";
        // Both lambdas capture the row by reference, so they must run within this pass of the
        // loop.
        const std::function<void()> tests[] = {[&] { TestNamespaceInList(c.uri, c.list, c.target); },
                                                [&] { tester->TestNamespace(c.uri, c.list, c.target); }};
        for (const auto& test : tests) {
            if (c.valid) {
                EXPECT_NO_THROW(test()) << label;
                continue;
            }
            EXPECT_THROW(test(), CBvInvalidNamespaceException) << label;
            // The call is made a second time because EXPECT_THROW checks the type but does not
            // hand over the text.
            EXPECT_EQ(FailureOf(test), message) << label;
        }
    }
}

TEST(ElementNameMatch, DtdAndIgnoreFlagSkipTheNamespace) {
    CXmlDocument document;
    // The element a inherits urn:r from the default namespace of the root, while b replaces it
    // with urn:other. The two siblings therefore need different namespaces to match.
    document.LoadXml("<r xmlns='urn:r'><a/><b xmlns='urn:other'/></r>");
    const CXmlElement* root = document.GetDocumentElement();
    ASSERT_NE(root, nullptr);
    const CXmlElement* a = root->GetFirstElement();
    ASSERT_NE(a, nullptr);
    const CXmlElement* b = a->GetNextSiblingElement();
    ASSERT_NE(b, nullptr);

    NameTester* tester = new NameTester;
    CSmartPtr<NameTester> hold(tester);
    CXmlSerializationContext xsd;
    // Under the default XSD context both parts must agree: a wrong namespace fails with the right
    // name, and a wrong name fails with the right namespace.
    EXPECT_TRUE(tester->DoesElementNameMatch(xsd, a, BV_T("a"), BV_T("urn:r")));
    EXPECT_FALSE(tester->DoesElementNameMatch(xsd, a, BV_T("a"), BV_T("urn:other")));
    EXPECT_FALSE(tester->DoesElementNameMatch(xsd, a, BV_T("b"), BV_T("urn:r")));
    EXPECT_TRUE(tester->DoesElementNameMatch(xsd, b, BV_T("b"), BV_T("urn:other")));
    EXPECT_FALSE(tester->DoesElementNameMatch(xsd, b, BV_T("b"), BV_T("urn:r")));

    CXmlSerializationContext ignoring;
    ignoring.SetIgnoreNamespaces(true);
    // The namespace is wrong here and still matches; the next check has the right namespace but
    // the wrong name, which shows that the flag does not relax the name.
    EXPECT_TRUE(tester->DoesElementNameMatch(ignoring, b, BV_T("b"), BV_T("urn:r")));
    EXPECT_FALSE(tester->DoesElementNameMatch(ignoring, b, BV_T("a"), BV_T("urn:other")));

    CXmlSerializationContext dtd;
    // The schema type alone switches the namespace comparison off; SetIgnoreNamespaces is not
    // called on this context.
    dtd.SetSchemaType(SchemaType_DTD);
    EXPECT_TRUE(tester->DoesElementNameMatch(dtd, b, BV_T("b"), BV_T("urn:r")));
    EXPECT_TRUE(tester->DoesElementNameMatch(dtd, a, BV_T("a"), BV_T("")));
    // The name r belongs to the parent of a, so it fails although urn:r is the namespace of a.
    EXPECT_FALSE(tester->DoesElementNameMatch(dtd, a, BV_T("r"), BV_T("urn:r")));

    // A document read for a DTD has no namespaces; names are matched on the local name.
    CXmlDocument dtdDocument(SchemaType_DTD);
    dtdDocument.LoadXml("<r><item/></r>");
    const CXmlElement* item = dtdDocument.GetDocumentElement()->GetFirstElement();
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(tester->DoesElementNameMatch(dtd, item, BV_T("item"), BV_T("urn:ignored")));
}

}  // namespace
}  // namespace BvXmlLib5
