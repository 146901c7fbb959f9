// What the engine tests share for reaching the DOM: the library's helper object, a document
// loaded with its whitespace kept, and the first element below a node.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/xml/dom.h"
#include "runtime/com/engine/global.h"
#include "runtime/com/engine/xml_object_base_helper.h"

namespace BvXmlComLib5::testing {

inline XmlObjectBaseHelperCls& Helper() { return *Global::Current().XmlObjectBaseHelper(); }

inline bv::com::Ptr<bv::xml::Document> Load(const std::string& xml) {
    auto doc = bv::xml::Document::Create();
    doc->setPreserveWhiteSpace(true);
    EXPECT_TRUE(doc->loadXML(xml)) << doc->parseError().reason;
    return doc;
}

inline bv::xml::Node FirstElement(const bv::xml::Node& parent) {
    return Helper().FindFirstSliblingElement(parent.firstChild());
}

}  // namespace BvXmlComLib5::testing
