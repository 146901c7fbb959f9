// The Automation / VB conversions of a Variant. Failures throw ComError with the VB
// run-time numbers: 13 "Type mismatch", 6 "Overflow", 94 "Invalid use of Null".
// Number text is read and written in the C locale, never the user's.
#pragma once

#include <string>

#include "platform/com/variant.h"

namespace bv::com {

bool CBool(const Variant& v);
uint8_t CByte(const Variant& v);
int16_t CInt(const Variant& v);        // rounds half to even
int32_t CLng(const Variant& v);        // rounds half to even
int64_t CLngLng(const Variant& v);
float CSng(const Variant& v);
double CDbl(const Variant& v);
Currency CCur(const Variant& v);
Date CDate(const Variant& v);
std::string CStr(const Variant& v);    // doubles: the shortest text that reads back, as VB prints

// Converts to the given Automation kind (VariantChangeType).
Variant ChangeType(const Variant& v, uint16_t vt);

// VB's TypeName() and VarType().
std::string TypeName(const Variant& v);

// The default value of an object (its default member), or the value itself.
Variant ValueOf(const Variant& v);

// VB comparison of two values: -1, 0, 1 (a Null operand raises 94 "Invalid use of Null").
// textCompare folds case as Option Compare Text does.
int CompareValues(const Variant& a, const Variant& b, bool textCompare = false);

// Reads a number as VB does (leading/trailing blanks, &H / &O prefixes, exponent);
// false when the text is not numeric.
bool ParseNumber(std::string_view text, double& out);

// Prints a double as VB's CStr does: up to 15 significant digits, E notation beyond.
std::string FormatDouble(double d);

}  // namespace bv::com
