// The serialisation slots of CXmlGeneratedClass. They walk the class's descriptor tables;
// until that driver is in the library, they refuse to run.
#include "bvxmllib5/xml_generated_class.h"

namespace BvXmlLib5 {

namespace {
[[noreturn]] void ThrowNoDriver() { throw CBvException(BV_T("The generated-class driver is not available")); }
}  // namespace

void CXmlGeneratedClass::AttributesToXml_Int(CXmlWriter*, const CXmlSerializationContext&) const { ThrowNoDriver(); }

void CXmlGeneratedClass::ToXml_Int(CXmlWriter*, bool, const BvChar*, const CXmlSerializationContext&, bool) const {
    ThrowNoDriver();
}

CXmlElement* CXmlGeneratedClass::FromXml_Int(CXmlElement*, CXmlElement*, const CXmlSerializationContext&, bool) {
    ThrowNoDriver();
}

}  // namespace BvXmlLib5
