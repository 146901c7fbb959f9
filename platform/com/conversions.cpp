// Placeholder until the conversions land (minutes away).
#include "platform/com/conversions.h"
#include "platform/com/com_error.h"
namespace bv::com {
[[noreturn]] static void NotYet() { throw ComError(E_NOTIMPL, "bv_com", "not implemented yet"); }
bool CBool(const Variant&) { NotYet(); }
uint8_t CByte(const Variant&) { NotYet(); }
int16_t CInt(const Variant&) { NotYet(); }
int32_t CLng(const Variant&) { NotYet(); }
int64_t CLngLng(const Variant&) { NotYet(); }
float CSng(const Variant&) { NotYet(); }
double CDbl(const Variant&) { NotYet(); }
Currency CCur(const Variant&) { NotYet(); }
Date CDate(const Variant&) { NotYet(); }
std::string CStr(const Variant&) { NotYet(); }
Variant ChangeType(const Variant&, uint16_t) { NotYet(); }
std::string TypeName(const Variant&) { NotYet(); }
Variant ValueOf(const Variant& v) { return v; }
int CompareValues(const Variant&, const Variant&, bool) { NotYet(); }
bool ParseNumber(std::string_view, double&) { NotYet(); }
std::string FormatDouble(double) { NotYet(); }
}  // namespace bv::com
