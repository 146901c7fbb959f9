/*
 * Ties three ProgIDs to the MakeDispatch factories that create their objects; the namespace-scope
 * registrar at the end receives RegisterLibClasses during static initialisation, so no caller has
 * to name it.
 */
#include "runtime/com/values/register_classes.h"

#include "platform/com/class_registry.h"
#include "runtime/com/values/binary_data.h"
#include "runtime/com/values/date_time.h"
#include "runtime/com/values/date_time_span.h"

namespace BvXmlComLib5 {

void RegisterLibClasses() {
    using bv::com::MakeDispatch;
    bv::com::ClassRegistry& r = bv::com::ClassRegistry::Instance();
    r.Register("BvXmlComLib5.DateTime.1", &MakeDispatch<DateTime>);
    r.Register("BvXmlComLib5.DateTimeSpan.1", &MakeDispatch<DateTimeSpan>);
    r.Register("BvXmlComLib5.BinaryData.1", &MakeDispatch<BinaryData>);
}

namespace {
const bv::com::LibraryRegistrar registrar(&RegisterLibClasses);
}

}  // namespace BvXmlComLib5
