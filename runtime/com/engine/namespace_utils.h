// NamespaceUtilsCls: recognises the attributes that readers pass over, namespace
// declarations and the schema-instance attributes type, schemaLocation and
// noNamespaceSchemaLocation. Internal; one per thread, from Global.
#pragma once

#include "platform/com/dispatch_impl.h"
#include "platform/xml/dom.h"

namespace BvXmlComLib5 {

class NamespaceUtilsCls : public bv::com::DispatchImpl<NamespaceUtilsCls> {
public:
    bool IsNamespaceAttribute(const bv::xml::Node& oAttr) const;

    static const bv::com::DispatchTable<NamespaceUtilsCls>& Table();
};

}  // namespace BvXmlComLib5
