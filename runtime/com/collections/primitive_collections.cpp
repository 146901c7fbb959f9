// Registers "BvXmlComLib5.<name>.1" (and without ".1") for 23 of the primitive collections.
// r8Col is not creatable from outside the library: only the class factory makes it.
#include "runtime/com/collections/primitive_collections.h"

#include "platform/com/class_registry.h"

namespace BvXmlComLib5 {
namespace {
void RegisterPrimitiveCollections() {
    using bv::com::MakeDispatch;
    bv::com::ClassRegistry& r = bv::com::ClassRegistry::Instance();
#define BV_REGISTER(NAME) r.Register("BvXmlComLib5." #NAME ".1", &MakeDispatch<NAME>)
    BV_REGISTER(i1Col);
    BV_REGISTER(i2Col);
    BV_REGISTER(i4Col);
    BV_REGISTER(i8Col);
    BV_REGISTER(ui1Col);
    BV_REGISTER(ui2Col);
    BV_REGISTER(ui4Col);
    BV_REGISTER(ui8Col);
    BV_REGISTER(r4Col);
    BV_REGISTER(decimalCol);
    BV_REGISTER(integerCol);
    BV_REGISTER(datetimeCol);
    BV_REGISTER(dateCol);
    BV_REGISTER(yearMonthCol);
    BV_REGISTER(yearCol);
    BV_REGISTER(timeCol);
    BV_REGISTER(monthDayCol);
    BV_REGISTER(monthCol);
    BV_REGISTER(dayCol);
    BV_REGISTER(durationCol);
    BV_REGISTER(hexBinaryCol);
    BV_REGISTER(base64BinaryCol);
    BV_REGISTER(booleanCol);
#undef BV_REGISTER
}
const bv::com::LibraryRegistrar registrar(&RegisterPrimitiveCollections);
}  // namespace
}  // namespace BvXmlComLib5
