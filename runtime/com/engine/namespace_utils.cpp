/*
 * Decides whether an attribute is namespace or schema-instance markup instead of data, by
 * comparing its local name, namespace and prefix. The dispatch table offers the same test to
 * late-bound callers, unwrapping the node and passing it to the C++ method. No state is kept
 * between calls.
 */
#include "runtime/com/engine/namespace_utils.h"

#include "platform/xml/dom_dispatch.h"
#include "runtime/com/values/xml_text_writer.h"

namespace BvXmlComLib5 {

bool NamespaceUtilsCls::IsNamespaceAttribute(const bv::xml::Node& oAttr) const {
    // A null node raises 91 before its members are read.
    if (!oAttr) bv::com::ThrowVbError(91, "NamespaceUtilsCls");
    const std::string local = oAttr.baseName();
    const std::string ns = oAttr.namespaceURI();
    // The name alone is not enough: xsi:type matches, but a plain type="a" has an empty namespace,
    // fails all three tests and counts as data.
    if ((local == "noNamespaceSchemaLocation" || local == "schemaLocation" || local == "type" || local == "xmlns") &&
        (ns == bv::xml::kXmlnsNamespace || ns == XmlTextWriter::kXsiNamespace))
        return true;
    // Covers a default declaration, xmlns="...", reported without a namespace.
    if (local == "xmlns" && ns.empty()) return true;
    // Covers prefixed declarations such as xmlns:a, whose local name is a.
    return oAttr.prefix() == "xmlns";
}

const bv::com::DispatchTable<NamespaceUtilsCls>& NamespaceUtilsCls::Table() {
    static const bv::com::DispatchTable<NamespaceUtilsCls> t =
        bv::com::DispatchTable<NamespaceUtilsCls>("NamespaceUtilsCls")
            .MethodRaw("IsNamespaceAttribute", [](NamespaceUtilsCls& self, std::span<bv::com::Variant> args) {
                // One argument exactly; too few and too many both raise 450 here.
                if (args.size() != 1) bv::com::ThrowVbError(450, "NamespaceUtilsCls");
                return bv::com::Variant(self.IsNamespaceAttribute(bv::xml::FromDispatch(args[0])));
            });
    return t;
}

}  // namespace BvXmlComLib5
