// The module General of the engine: the casts between the engine's interfaces (13 "Type
// mismatch", source "BvXmlComLib5", for an object that lacks the interface; Nothing stays
// Nothing), the variant assignment and the occurrence check of a collection.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/com/com_error.h"
#include "platform/com/variant.h"

namespace BvXmlComLib5 {

class XmlObjectBase;
class XmlGeneratedClass;
class XmlCollectionBase;
class XmlSerializationContext;

namespace General {

XmlObjectBase* AsXmlObjectBase(const bv::com::Object* obj);
XmlGeneratedClass* AsXmlGeneratedClass(const bv::com::Object* obj);
XmlCollectionBase* AsXmlCollectionBase(const bv::com::Object* obj);
inline XmlObjectBase* AsXmlObjectBase(const bv::com::Variant& v) { return AsXmlObjectBase(v.objVal().get()); }
inline XmlGeneratedClass* AsXmlGeneratedClass(const bv::com::Variant& v) {
    return AsXmlGeneratedClass(v.objVal().get());
}
inline XmlCollectionBase* AsXmlCollectionBase(const bv::com::Variant& v) {
    return AsXmlCollectionBase(v.objVal().get());
}

// `text` for an error description: valid UTF-8 as it stands, every other byte as "\xNN", and
// cut after `maxBytes` ("...") when longer.
std::string TextForMessage(std::string_view text, std::size_t maxBytes = 200);

// The context line of a value read from a document that failed to convert: "Failed to read
// the <what> [<name>] value [<text>]".
std::string ReadContext(const char* what, const std::string& name, std::string_view text);

// Runs `convert` on `text` read from the DOM element or attribute `node`; a failure is
// thrown again with the ReadContext line in front (built only then).
template <class Node, class F>
void Reading(const char* what, const Node& node, std::string_view text, F&& convert) {
    try {
        convert();
    } catch (const bv::com::ComError& e) {
        throw e.WithContext(ReadContext(what, node.nodeName(), text));
    }
}

// An object is shared, any other value copied.
inline void AssignVariant(const bv::com::Variant& source, bv::com::Variant& destination) { destination = source; }

// The occurrence check: `Count` read by name; maximum -1 is unbounded. Error 107 unless the
// context (null: this thread's default) ignores collection counts.
void ValidateCount(const bv::com::Ptr<XmlSerializationContext>& oContext, const bv::com::Variant& oCol,
                   int32_t MinOccurs, int32_t maxOccurs, const std::string& ElementName);

}  // namespace General
}  // namespace BvXmlComLib5
