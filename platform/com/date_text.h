// Date text of OLE dates: what CDate reads and what CStr writes, US English. Internal to
// bv_com's conversions.
#pragma once

#include <string>
#include <string_view>

namespace bv::com::detail {

// True for a date within years 100..9999.
bool DateInRange(double d);
// d itself; 6 outside years 100..9999.
double CheckedDate(double d);
// Date text to an OLE date; false when the text is no date. `currentYear` fills in a
// date written without its year ("1/15").
bool ParseDateText(std::string_view text, double& out, int currentYear);
bool ParseDateText(std::string_view text, double& out);  // this year, local time
// "M/D/YYYY h:mm:ss AM"; the date alone at midnight, the time alone on day 0.
std::string FormatDate(double v);

}  // namespace bv::com::detail
