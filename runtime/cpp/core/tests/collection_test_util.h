// Helpers of the collection tests: a listener that counts, calls of the protected
// serialisation operations, and writing an object as the content of a root element.
#ifndef BVXMLLIB5_CORE_TESTS_COLLECTION_TEST_UTIL_H
#define BVXMLLIB5_CORE_TESTS_COLLECTION_TEST_UTIL_H

#include <string>

#include "bvxmllib5/xml_document.h"
#include "bvxmllib5/xml_object_base.h"
#include "bvxmllib5/xml_serialization_context.h"
#include "bvxmllib5/xml_text_writer.h"
#include "runtime/cpp/xmlio/tests/xml_test_util.h"

namespace BvXmlLib5 {

/// Counts the change notifications it receives. Lives on the stack; never reference counted.
class CountingListener : public CXmlObjectBase {
public:
    CXmlObjectBase* GetBase() override { return this; }
    BvString GetNamespace() const override { return BvString(); }
    int events = 0;

protected:
    BvString GetTargetNamespace() const override { return BvString(); }
    void OnEvent(CXmlObjectBase*, MsgType, void*) override { ++events; }
    void ToXml_Int(CXmlWriter*, bool, const BvChar*, const CXmlSerializationContext&, bool) const override {}
    CXmlElement* FromXml_Int(CXmlElement*, CXmlElement* cursor, const CXmlSerializationContext&, bool) override {
        return cursor;
    }
};

/// The protected forwarders of the object base, opened for tests.
struct Forward : CXmlObjectBase {
    static void ToXml(const CXmlObjectBase* object, CXmlWriter* writer, const CXmlSerializationContext& context) {
        CXmlObjectBase::ToXml_Int(object, writer, false, BV_T(""), context, false);
    }
    static CXmlElement* FromXml(CXmlObjectBase* object, CXmlElement* element, CXmlElement* cursor,
                                const CXmlSerializationContext& context) {
        return CXmlObjectBase::FromXml_Int(object, element, cursor, context);
    }
};

/// The object written inside <root>, as UTF-8, formatting off.
inline std::string WrittenInRoot(const CXmlObjectBase* object,
                                 const CXmlSerializationContext& context = CXmlSerializationContext()) {
    CXmlTextWriter writer;
    writer.SetFormat(false);
    writer.WriteStartElement(BV_T("root"), BV_T(""));
    Forward::ToXml(object, &writer, context);
    writer.WriteEndElement();
    return U8(writer.GetXml());
}

}  // namespace BvXmlLib5

#endif
