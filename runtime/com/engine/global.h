// Global: the application object that hands out the engine's shared objects. One set per
// thread: each member is made on the first request on a thread and kept until the thread
// ends, so options set on DefaultXmlSerializationContext hold for every later read or write
// of that thread that is given no context. "BvXmlComLib5.Global" answers the calling
// thread's object.
#pragma once

#include "platform/com/dispatch_impl.h"

namespace BvXmlComLib5 {

class ConversionsCls;
class WhitespaceUtilsCls;
class XmlObjectBaseHelperCls;
class XmlSerializationContext;
class NamespaceUtilsCls;

class Global : public bv::com::DispatchImpl<Global> {
public:
    using Maker = bv::com::Ptr<bv::com::Dispatch> (*)();

    // This thread's object.
    static Global& Current();

    bv::com::Ptr<bv::com::Dispatch> ClassFactory();
    bv::com::Ptr<ConversionsCls> Conversions();
    bv::com::Ptr<WhitespaceUtilsCls> WhitespaceUtils();
    bv::com::Ptr<XmlObjectBaseHelperCls> XmlObjectBaseHelper();
    bv::com::Ptr<bv::com::Dispatch> XmlGeneratedClassHelper();
    bv::com::Ptr<XmlSerializationContext> DefaultXmlSerializationContext();
    // Internal to the library.
    bv::com::Ptr<NamespaceUtilsCls> NamespaceUtils();

    // Inside the library: how the class factory and the generated-class helper are made
    // (their areas set these when the library loads). Until set, the member raises 429.
    static void SetClassFactoryMaker(Maker maker);
    static void SetXmlGeneratedClassHelperMaker(Maker maker);

    static const bv::com::DispatchTable<Global>& Table();

    Global();
    ~Global() override;

private:
    bv::com::Ptr<bv::com::Dispatch> classFactory_;
    bv::com::Ptr<ConversionsCls> conversions_;
    bv::com::Ptr<WhitespaceUtilsCls> whitespace_;
    bv::com::Ptr<XmlObjectBaseHelperCls> helper_;
    bv::com::Ptr<bv::com::Dispatch> generatedClassHelper_;
    bv::com::Ptr<XmlSerializationContext> defaultContext_;
    bv::com::Ptr<NamespaceUtilsCls> namespaceUtils_;
};

}  // namespace BvXmlComLib5
