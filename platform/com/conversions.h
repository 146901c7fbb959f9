// The Automation / VB conversions of a Variant. Failures throw ComError with the VB
// run-time numbers: 13 "Type mismatch", 6 "Overflow", 94 "Invalid use of Null" (any
// conversion of Null but to Null), 91 for Nothing used as a value.
// Number text is read and written in the C locale, never the user's.
//
// The rules, in short:
// - Empty is 0, "" and False; Boolean True is -1 as a number (255 / all ones for the
//   unsigned kinds, as Automation has it); CStr(True) is "True".
// - Integers round half to even: CInt(2.5) = 2, CInt(3.5) = 4, CLng("2.5") = 2.
// - Number text, as VB reads it under an English (United States) locale: blanks around;
//   one sign, before the number (blanks may follow it), after it ("5-") or as parentheses
//   ("(5)" is -5); one "$" before the digits or the sign; "," between digits of the whole
//   part ("1,000"); digits with one '.'; an exponent with E or D; &H hex, &O or & octal.
//   No "inf"/"nan". Hex text fills the target's width as two's complement:
//   CInt("&HFFFF") = -1, CLng("&HFFFF") = 65535, CLng("&HFFFFFFFF") = -1; as a double it
//   is read as a Long up to 32 bits. CBool also takes "True" / "False" in any case.
// - CStr of a Double: 15 significant digits, trailing zeros dropped, E notation when the
//   exponent is below -4 or 15 and above ("0.1", "0.333333333333333", "1E+20", "1E-05");
//   a Single the same with 7 digits. Currency: up to 4 decimals ("1.5"). Error: "Error n".
// - Dates are OLE dates. CStr of a date: "M/D/YYYY h:mm:ss AM" (US, fixed): the date
//   alone when the time is 0, the time alone when the date part is 0 ("12:00:00 AM" for
//   0). CDate reads YYYY-MM-DD[( |T)hh:mm[:ss]], YYYY/MM/DD, M/D/YYYY, M-D-YYYY, M/D (this
//   year), dates with an English month name or its abbreviation ("January 15, 2024",
//   "Jan 15 2024", "15 Jan 2024", "15-Jan-2024", "Jan 15"), each with an optional time
//   [h:mm[:ss] [AM|PM]], and a time alone (two-digit years 1930..2029; a first number
//   above 12 is read as the day); other text raises 13; numbers outside years 100..9999
//   raise 6.
// - Currency from a Double rounds the Double's shortest decimal form half to even at the
//   fourth decimal (CCur(0.00015) = 0.0002).
// - An object converts through its default member (ValueOf).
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

// VB's TypeName(): "Empty", "Null", "Integer", "Long", "Double", "String", "Variant()",
// "Byte()", ...; for an object its Dispatch::TypeName(), "Object" when it is no Dispatch,
// "Nothing" for a null object. Kinds VB lacks: "SByte", "UInteger", "ULong", "ULongLong".
// (VarType() is Variant::vt().)
std::string TypeName(const Variant& v);

// The default value of an object (its default member, followed while it answers an
// object), or the value itself. Nothing raises 91; an object that is no Dispatch, 13.
Variant ValueOf(const Variant& v);

// VB comparison of two values: -1, 0, 1 (a Null operand raises 94 "Invalid use of Null").
// Numbers (Boolean, dates and currency included) compare by value; strings binary (UTF-8
// byte order, which is code point order) or, with textCompare, without case as Option
// Compare Text does; Empty is 0 against a number and "" against a string; as for two
// Variants in VB, a number is less than any string. Errors and arrays raise 13.
int CompareValues(const Variant& a, const Variant& b, bool textCompare = false);

// Reads a number as VB does (leading/trailing blanks, &H / &O prefixes, exponent);
// false when the text is not numeric or out of the range of a Double.
bool ParseNumber(std::string_view text, double& out);

// Prints a double as VB's CStr does: up to 15 significant digits, E notation beyond
// (NaN and infinities as "1.#QNAN", "-1.#IND", "1.#INF", "-1.#INF").
std::string FormatDouble(double d);

}  // namespace bv::com
