#include "runtime/com/engine/general.h"

#include "platform/com/conversions.h"
#include "platform/com/dispatch.h"
#include "runtime/com/engine/global.h"
#include "runtime/com/engine/xml_collection_base.h"
#include "runtime/com/engine/xml_generated_class.h"
#include "runtime/com/engine/xml_object_base.h"
#include "runtime/com/engine/xml_serialization_context.h"
#include "runtime/com/values/lib_error.h"

namespace BvXmlComLib5::General {

namespace {
template <class I>
I* As(const bv::com::Object* obj) {
    if (!obj) return nullptr;
    auto* p = dynamic_cast<I*>(const_cast<bv::com::Object*>(obj));
    if (!p) bv::com::ThrowVbError(13, "BvXmlComLib5");
    return p;
}
}  // namespace

XmlObjectBase* AsXmlObjectBase(const bv::com::Object* obj) { return As<XmlObjectBase>(obj); }
XmlGeneratedClass* AsXmlGeneratedClass(const bv::com::Object* obj) { return As<XmlGeneratedClass>(obj); }
XmlCollectionBase* AsXmlCollectionBase(const bv::com::Object* obj) { return As<XmlCollectionBase>(obj); }

void ValidateCount(const bv::com::Ptr<XmlSerializationContext>& oContext, const bv::com::Variant& oCol,
                   int32_t MinOccurs, int32_t maxOccurs, const std::string& ElementName) {
    const XmlSerializationContext& context =
        oContext ? *oContext : *Global::Current().DefaultXmlSerializationContext();
    if (context.IgnoreInvalidCollectionCounts()) return;
    const int32_t count = bv::com::CLng(bv::com::GetProperty(oCol, "Count"));
    static const char* const kSource = "XmlCollectionBase_ValidateCount";
    if (count > maxOccurs && maxOccurs != -1)
        Raise(107, kSource, "The Maximum number of [" + ElementName + "] elements allowed in this collection is " +
                                std::to_string(maxOccurs));
    if (count < MinOccurs)
        Raise(107, kSource, "The Minimum number of [" + ElementName + "] elements allowed in this collection is " +
                                std::to_string(MinOccurs));
}

}  // namespace BvXmlComLib5::General
