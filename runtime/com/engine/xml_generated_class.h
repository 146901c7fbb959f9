// XmlGeneratedClass: implemented by every generated class beside XmlObjectBase. `Init`
// resets every property (the reader calls it before filling an object); `ClassInfo` is the
// class's one shared description.
#pragma once

#include "platform/com/dispatch_impl.h"

namespace BvXmlComLib5 {

class ClassInfo;

class XmlGeneratedClass {
public:
    virtual ~XmlGeneratedClass() = default;
    virtual void Init() = 0;
    virtual bv::com::Ptr<BvXmlComLib5::ClassInfo> ClassInfo() = 0;

    static const bv::com::DispatchTable<XmlGeneratedClass>& Table();
};

// The library's do-nothing implementation ("BvXmlComLib5.XmlGeneratedClass"): no ClassInfo.
class NullXmlGeneratedClass : public bv::com::DispatchImpl<NullXmlGeneratedClass>, public XmlGeneratedClass {
public:
    void Init() override {}
    bv::com::Ptr<BvXmlComLib5::ClassInfo> ClassInfo() override;

    static const bv::com::DispatchTable<NullXmlGeneratedClass>& Table();
};

}  // namespace BvXmlComLib5
