/*
 * Casts objects to the engine's interfaces, checks how many elements a collection holds, and
 * builds the text that error messages quote. The three public casts share one template. The count
 * check takes its options from the given context or, without one, from the calling thread's
 * Global. ReadContext passes document text through TextForMessage, so stray bytes or great length
 * cannot spoil a message.
 */
#include "runtime/com/engine/general.h"

#include <cstdio>

#include "platform/text/utf8.h"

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
    // Null is answered before the cast, so a null result means Nothing went in; a wrong class
    // raises 13.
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
    // The reference outlives the temporary pointer because the thread's Global keeps its own
    // pointer to the default context.
    const XmlSerializationContext& context =
        oContext ? *oContext : *Global::Current().DefaultXmlSerializationContext();
    if (context.IgnoreInvalidCollectionCounts()) return;
    const int32_t count = bv::com::CLng(bv::com::GetProperty(oCol, "Count"));
    static const char* const kSource = "XmlCollectionBase_ValidateCount";
    // The maximum is tested first and -1 switches it off. With a minimum of 1 and a maximum of 3,
    // counts 1 to 3 pass, 4 and 0 raise 107.
    if (count > maxOccurs && maxOccurs != -1)
        Raise(107, kSource, "The Maximum number of [" + ElementName + "] elements allowed in this collection is " +
                                std::to_string(maxOccurs));
    if (count < MinOccurs)
        Raise(107, kSource, "The Minimum number of [" + ElementName + "] elements allowed in this collection is " +
                                std::to_string(MinOccurs));
}

std::string TextForMessage(std::string_view text, std::size_t maxBytes) {
    std::string out;
    std::size_t pos = 0;
    // The limit is tested before each character, so none is cut in half and the result may run a
    // few bytes past maxBytes.
    while (pos < text.size() && out.size() < maxBytes) {
        const std::size_t at = pos;
        const char32_t c = bv::text::DecodeUtf8(text, pos);
        // A replacement character really present in the text takes three bytes, so a step of one
        // byte marks a byte that did not decode.
        if (c == bv::text::kReplacementChar && pos - at == 1) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X", static_cast<unsigned>(static_cast<unsigned char>(text[at])));
            out += buf;
        } else {
            out.append(text.substr(at, pos - at));
        }
    }
    if (pos < text.size()) out += "...";
    return out;
}

std::string ReadContext(const char* what, const std::string& name, std::string_view text) {
    return std::string("Failed to read the ") + what + " [" + name + "] value [" + TextForMessage(text) + "]";
}

}  // namespace BvXmlComLib5::General
