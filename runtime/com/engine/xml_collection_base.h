// XmlCollectionBase: implemented by every collection the engine reads and writes, typed or
// generated, beside XmlObjectBase. The engine calls ValidateCount and MinOccurs; class
// factories call Init on the collections they create. A collection announces changes of
// its items through OnCollectionChange (a choice that follows its members' counts listens).
#pragma once

#include <cstdint>
#include <string>

#include "platform/com/dispatch_impl.h"
#include "platform/com/events.h"

namespace BvXmlComLib5 {

class XmlSerializationContext;

// The event interface of a collection.
class XmlCollectionBaseEvents {
public:
    virtual ~XmlCollectionBaseEvents() = default;
    virtual void OnCollectionChange() {}
};

class XmlCollectionBase {
public:
    XmlCollectionBase() = default;
    // A copy starts without listeners; an assignment keeps the target's.
    XmlCollectionBase(const XmlCollectionBase&) {}
    XmlCollectionBase& operator=(const XmlCollectionBase&) { return *this; }
    virtual ~XmlCollectionBase() = default;

    // The occurrence check of the items (error 107 unless the context ignores counts).
    virtual void ValidateCount(const bv::com::Ptr<XmlSerializationContext>& oContext) = 0;
    virtual void Init(const std::string& strElementName, const std::string& strElementNamespaceUri,
                      int32_t iMinOccurs, int32_t iMaxOccurs) = 0;
    virtual int32_t MinOccurs() = 0;

    // Where listeners attach.
    bv::com::EventSource<XmlCollectionBaseEvents>& CollectionEvents() noexcept { return events_; }

    static const bv::com::DispatchTable<XmlCollectionBase>& Table();

protected:
    void FireOnCollectionChange() {
        events_.Raise([](XmlCollectionBaseEvents& s) { s.OnCollectionChange(); });
    }

private:
    bv::com::EventSource<XmlCollectionBaseEvents> events_;
};

}  // namespace BvXmlComLib5
