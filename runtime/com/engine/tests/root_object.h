// A hand-written XmlObjectBase for the entry point tests: writes <root a="1">t</root> (or
// fails on request) and records what reading hands it.
#pragma once

#include <string>

#include "platform/com/dispatch_impl.h"
#include "runtime/com/engine/global.h"
#include "runtime/com/engine/xml_object_base.h"
#include "runtime/com/engine/xml_object_base_helper.h"
#include "runtime/com/values/lib_error.h"
#include "runtime/com/values/xml_text_writer.h"

namespace BvXmlComLib5::testing {

// Stands in for a generated class: the flags and texts at the end are set by a test before a call,
// and the recorded values are looked at after it.
class RootObject : public bv::com::DispatchImpl<RootObject>, public XmlObjectBase {
public:
    bool IsSuitableSubstitution(const std::string& name) override { return name == "RootObject"; }
    std::string ElementName() override { return name; }
    std::string TargetNamespace() override { return ns; }
    // Changes the same field that ElementName answers and ToXmlInt writes, so a new name shows in
    // the next output.
    void PrivateSetElementName(const std::string& v) override { name = v; }
    void AttributesToXmlInt(const WriterPtr& out, const ContextPtr&) override { out->WriteAttributeString("a", "1"); }
    bv::xml::Node FromXmlInt(const bv::xml::Node& parent, const bv::xml::Node& child, const ContextPtr& context,
                             bool isOptionalChoice) override {
        // Records everything before returning. The null node at the end tells the caller that no
        // child is left to read.
        ++reads;
        readName = parent.nodeName();
        readChild = child ? child.nodeName() : "(none)";
        readText = Global::Current().XmlObjectBaseHelper()->GetElementText(parent);
        readContext = context;
        readOptional = isOptionalChoice;
        return {};
    }
    void ToXmlInt(const WriterPtr& out, bool root, const std::string& uri, const ContextPtr& context,
                  bool) override {
        // Comes before any record or output, so after a failure wroteRoot and writeContext still
        // hold what they held before, and this object has written nothing.
        if (failWriting) Raise(1, "RootObject", "content failure");
        wroteRoot = root;
        writeContext = context;
        out->WriteStartElement(name, uri);
        // Must stand between the start tag and the text, since an attribute can only be added
        // while the start tag is open.
        AttributesToXmlInt(out, context);
        out->WriteString(text);
        out->WriteEndElement();
    }

    static const bv::com::DispatchTable<RootObject>& Table() {
        static const bv::com::DispatchTable<RootObject> t =
            bv::com::DispatchTable<RootObject>("RootObject").Inherit(XmlObjectBase::Table());
        return t;
    }

    std::string name = "root";
    std::string ns;
    std::string text = "t";
    bool failWriting = false;
    // What the last read and write saw.
    int reads = 0;
    std::string readName, readChild, readText;
    ContextPtr readContext, writeContext;
    // Starts as true, so a test that expects false can tell that a read really set it.
    bool readOptional = true;
    bool wroteRoot = false;
};

}  // namespace BvXmlComLib5::testing
