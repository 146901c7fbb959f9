// Helpers of the generated-class driver tests: writing an object as the document element and
// reading one from a document, through the protected slots of the object base.
#ifndef BVXMLLIB5_CORE_TESTS_DRIVER_TEST_UTIL_H
#define BVXMLLIB5_CORE_TESTS_DRIVER_TEST_UTIL_H

#include <memory>
#include <string>

#include "bvxmllib5/xml_document.h"
#include "bvxmllib5/xml_object_base.h"
#include "bvxmllib5/xml_serialization_context.h"
#include "bvxmllib5/xml_text_writer.h"
#include "runtime/cpp/core/tests/fixture_classes.h"
#include "runtime/cpp/xmlio/tests/xml_test_util.h"

namespace BvXmlLib5 {

struct Driver : CXmlObjectBase {
    /// The object written as the document element (UTF-8, formatting off).
    static std::string Write(const CXmlObjectBase* object,
                             const CXmlSerializationContext& context = CXmlSerializationContext()) {
        CXmlTextWriter writer;
        writer.SetFormat(false);
        CXmlObjectBase::ToXml_Int(object, &writer, true, BvFixtures::kNs, context, false);
        return U8(writer.GetXml());
    }
    /// Reads `object` from the document `xml` (UTF-8 text).
    static void Read(CXmlObjectBase* object, const std::string& xml,
                     const CXmlSerializationContext& context = CXmlSerializationContext()) {
        CXmlDocument document(context.GetSchemaType());
        document.LoadXml(xml.c_str());
        CXmlElement* root = document.GetDocumentElement();
        CXmlObjectBase::FromXml_Int(object, root, root->GetFirstElement(), context);
    }
};

}  // namespace BvXmlLib5

#endif
