// The built-in functions the language itself needs: conversions, tests, arrays, Len,
// CreateObject, Eval and Execute. Each is one row of the table at the end; the rest of
// the library adds its rows there.
#include <cmath>

#include "platform/com/conversions.h"
#include "platform/script/vbscript/vb_library.h"
#include "platform/script/vbscript/vb_runtime.h"

namespace bv::script::vbs {

namespace {

using com::Variant;
using lib::Args;
using lib::Given;
using lib::Val;

// Each built-in is a small function that takes the runtime and its arguments, and is reached
// through a table row with its name and its least and greatest argument count. The functions read
// a[0] without checking that it exists, so they rely on the minimum in their row. Conversions take
// the argument's value through Val and leave ranges and errors to the com functions; functions
// that create objects or run code pass the work on to the runtime. CoreBuiltins joins these rows
// with those of the library families.
Variant FnCStr(Runtime&, Args a) { return Variant(com::CStr(Val(a[0]))); }
Variant FnCLng(Runtime&, Args a) { return Variant(com::CLng(Val(a[0]))); }
Variant FnCInt(Runtime&, Args a) { return Variant(com::CInt(Val(a[0]))); }
Variant FnCDbl(Runtime&, Args a) { return Variant(com::CDbl(Val(a[0]))); }
Variant FnCSng(Runtime&, Args a) { return Variant(com::CSng(Val(a[0]))); }
Variant FnCByte(Runtime&, Args a) { return Variant(com::CByte(Val(a[0]))); }
Variant FnCCur(Runtime&, Args a) { return Variant(com::CCur(Val(a[0]))); }
Variant FnCDate(Runtime&, Args a) { return Variant(com::CDate(Val(a[0]))); }
Variant FnCBool(Runtime&, Args a) { return Variant(com::CBool(Val(a[0]))); }

// These four look at the argument itself and don't go through Val: an object must be seen as an
// object here, not as the value of its default member.
Variant FnIsObject(Runtime&, Args a) { return Variant(a[0].IsObject()); }
Variant FnIsEmpty(Runtime&, Args a) { return Variant(a[0].IsEmpty()); }
Variant FnIsNull(Runtime&, Args a) { return Variant(a[0].IsNull()); }
Variant FnIsArray(Runtime&, Args a) { return Variant(a[0].IsArray()); }
Variant FnIsNumeric(Runtime&, Args a) {
    // An object is judged by its value. Nothing has none to read, so it is kept as it is and ends
    // as False below.
    const Variant v = a[0].IsObject() && a[0].objVal() ? Val(a[0]) : a[0];
    // Empty counts as numeric because it converts to 0.
    if (v.IsEmpty()) return Variant(true);
    // A date is kept as a number but is not numeric to VBScript, so it is ruled out before the
    // general test.
    if (v.vt() == com::VT_DATE) return Variant(false);
    if (v.IsNumeric()) return Variant(true);
    if (v.IsString()) {
        double d;
        // Only whether the text parses matters; d just receives the number.
        return Variant(com::ParseNumber(v.strVal(), d));
    }
    return Variant(false);
}

Variant FnTypeName(Runtime&, Args a) { return Variant(com::TypeName(a[0])); }
// An object with a default member answers the kind of its default value.
Variant FnVarType(Runtime&, Args a) {
    // Nothing skips this branch and is answered by the last line with its own type.
    if (a[0].IsObject() && a[0].objVal()) {
        auto* d = dynamic_cast<com::Dispatch*>(a[0].objVal().get());
        auto* inst = dynamic_cast<VbInstance*>(d);
        // A class written in script knows the index of its default member, with -1 for none. Other
        // objects are asked whether they have a member with the empty name.
        const bool hasDefault = inst ? inst->cls().defaultMember >= 0 : (d && d->HasMember(""));
        if (hasDefault) {
            // A default member that takes arguments (a Dictionary's Item) has no value
            // of its own: the object is an object.
            try {
                return Variant(static_cast<int16_t>(com::ValueOf(a[0]).vt()));
            } catch (const com::ComError& e) {
                // Only the two errors that mean "this member needs arguments" are absorbed. Any
                // other error from the default member's own code reaches the script.
                if (e.number() != com::vb::ArgumentNotOptional && e.number() != com::vb::WrongNumberOfArguments) throw;
            }
        }
        return Variant(static_cast<int16_t>(com::VT_DISPATCH));
    }
    return Variant(static_cast<int16_t>(a[0].vt()));
}

// The dimension that UBound and LBound ask about, counted from 1. It is 1 when the argument is
// left out.
int Dimension(Args a) {
    if (!Given(a, 1)) return 1;
    return com::CLng(a[1]);
}
Variant FnUBound(Runtime&, Args a) {
    if (!a[0].IsArray()) com::ThrowVbError(com::vb::TypeMismatch);
    return Variant(a[0].UBound(Dimension(a)));
}
Variant FnLBound(Runtime&, Args a) {
    if (!a[0].IsArray()) com::ThrowVbError(com::vb::TypeMismatch);
    return Variant(a[0].LBound(Dimension(a)));
}
Variant FnArray(Runtime&, Args a) {
    com::VariantArray items;
    items.reserve(a.size());
    // An argument left out, as in Array(1, , 3), becomes an Empty element, so the later ones keep
    // their positions.
    for (Variant& v : a) items.push_back(v.IsMissing() ? Variant() : std::move(v));
    return Variant(std::move(items));
}

// Characters as VBScript counts them: UTF-16 units.
int32_t Utf16Length(const std::string& s) {
    int32_t n = 0;
    // The bytes must be unsigned: as a signed char, no byte would ever reach 0xF0.
    for (unsigned char c : s) {
        if ((c & 0xC0) != 0x80) ++n;
        if (c >= 0xF0) ++n;
    }
    return n;
}
Variant FnLen(Runtime&, Args a) {
    const Variant v = Val(a[0]);
    // Null goes through as Null, whereas CStr below would raise an error on it.
    if (v.IsNull()) return v;
    if (v.IsString()) return Variant(Utf16Length(v.strVal()));
    // Other values are measured by their text, so Len(123) is 3.
    return Variant(Utf16Length(com::CStr(v)));
}

Variant FnCreateObject(Runtime& rt, Args a) { return rt.NewObject(com::CStr(a[0])); }
Variant FnEval(Runtime& rt, Args a) { return rt.Evaluate(com::CStr(a[0])); }
// Runs the code in the scope of the caller, while ExecuteGlobal passes true to run it at script
// level. Neither has a result, so both return Empty.
Variant FnExecute(Runtime& rt, Args a) {
    rt.Execute(com::CStr(a[0]), false);
    return Variant();
}
Variant FnExecuteGlobal(Runtime& rt, Args a) {
    rt.Execute(com::CStr(a[0]), true);
    return Variant();
}

Variant FnGetRef(Runtime& rt, Args a) { return rt.ProcRef(com::CStr(Val(a[0]))); }
Variant FnScriptEngine(Runtime&, Args) { return Variant("VBScript"); }
Variant FnScriptEngineMajorVersion(Runtime&, Args) { return Variant(int32_t{5}); }
Variant FnScriptEngineMinorVersion(Runtime&, Args) { return Variant(int32_t{8}); }
Variant FnScriptEngineBuildVersion(Runtime&, Args) { return Variant(int32_t{0}); }

// The columns are the name, the function, and the least and greatest number of arguments; -1
// stands for no upper limit, as for Array.
constexpr Builtin kCore[] = {
    {"CStr", FnCStr, 1, 1},
    {"CLng", FnCLng, 1, 1},
    {"CInt", FnCInt, 1, 1},
    {"CDbl", FnCDbl, 1, 1},
    {"CSng", FnCSng, 1, 1},
    {"CByte", FnCByte, 1, 1},
    {"CCur", FnCCur, 1, 1},
    {"CDate", FnCDate, 1, 1},
    {"CBool", FnCBool, 1, 1},
    {"IsObject", FnIsObject, 1, 1},
    {"IsEmpty", FnIsEmpty, 1, 1},
    {"IsNull", FnIsNull, 1, 1},
    {"IsArray", FnIsArray, 1, 1},
    {"IsNumeric", FnIsNumeric, 1, 1},
    {"TypeName", FnTypeName, 1, 1},
    {"VarType", FnVarType, 1, 1},
    {"UBound", FnUBound, 1, 2},
    {"LBound", FnLBound, 1, 2},
    {"Array", FnArray, 0, -1},
    {"Len", FnLen, 1, 1},
    {"CreateObject", FnCreateObject, 1, 2},
    {"Eval", FnEval, 1, 1},
    {"Execute", FnExecute, 1, 1},
    {"ExecuteGlobal", FnExecuteGlobal, 1, 1},
    {"GetRef", FnGetRef, 1, 1},
    {"ScriptEngine", FnScriptEngine, 0, 0},
    {"ScriptEngineMajorVersion", FnScriptEngineMajorVersion, 0, 0},
    {"ScriptEngineMinorVersion", FnScriptEngineMinorVersion, 0, 0},
    {"ScriptEngineBuildVersion", FnScriptEngineBuildVersion, 0, 0},
};

struct NamedConstant {
    const char* name;
    int32_t value;
};

// The cast keeps the bits of 0x80040000 in a signed 32-bit value, which makes vbObjectError
// -2147221504. The colours have red in the lowest byte, so vbRed is 0xFF and vbBlue 0xFF0000.
constexpr NamedConstant kNumbers[] = {
    {"vbBinaryCompare", 0}, {"vbTextCompare", 1}, {"vbDatabaseCompare", 2},
    {"vbEmpty", 0}, {"vbNull", 1}, {"vbInteger", 2}, {"vbLong", 3}, {"vbSingle", 4}, {"vbDouble", 5},
    {"vbCurrency", 6}, {"vbDate", 7}, {"vbString", 8}, {"vbObject", 9}, {"vbError", 10},
    {"vbBoolean", 11}, {"vbVariant", 12}, {"vbDataObject", 13}, {"vbDecimal", 14}, {"vbByte", 17},
    {"vbArray", 8192},
    {"vbTrue", -1}, {"vbFalse", 0}, {"vbUseDefault", -2},
    {"vbObjectError", static_cast<int32_t>(0x80040000u)},
    {"vbSunday", 1}, {"vbMonday", 2}, {"vbTuesday", 3}, {"vbWednesday", 4}, {"vbThursday", 5},
    {"vbFriday", 6}, {"vbSaturday", 7}, {"vbUseSystemDayOfWeek", 0},
    {"vbFirstJan1", 1}, {"vbFirstFourDays", 2}, {"vbFirstFullWeek", 3},
    {"vbGeneralDate", 0}, {"vbLongDate", 1}, {"vbShortDate", 2}, {"vbLongTime", 3}, {"vbShortTime", 4},
    {"vbOKOnly", 0}, {"vbOKCancel", 1}, {"vbAbortRetryIgnore", 2}, {"vbYesNoCancel", 3}, {"vbYesNo", 4},
    {"vbRetryCancel", 5}, {"vbCritical", 16}, {"vbQuestion", 32}, {"vbExclamation", 48},
    {"vbInformation", 64}, {"vbOK", 1}, {"vbCancel", 2}, {"vbAbort", 3}, {"vbRetry", 4}, {"vbIgnore", 5},
    {"vbYes", 6}, {"vbNo", 7},
    {"vbBlack", 0}, {"vbRed", 0xFF}, {"vbGreen", 0xFF00}, {"vbYellow", 0xFFFF}, {"vbBlue", 0xFF0000},
    {"vbMagenta", 0xFF00FF}, {"vbCyan", 0xFFFF00}, {"vbWhite", 0xFFFFFF},
};

}  // namespace

// The language's own rows and those of each family of the library, in one table that
// lives as long as the program (the global table points into it).
std::span<const Builtin> CoreBuiltins() {
    // Filled once, on the first call, and constant afterwards. The vector must not grow later,
    // since that could move the rows and break pointers into them.
    static const std::vector<Builtin> all = [] {
        std::vector<Builtin> v(std::begin(kCore), std::end(kCore));
        for (auto family : {lib::StringBuiltins(), lib::MathBuiltins(), lib::DateBuiltins(), lib::FormatBuiltins()})
            v.insert(v.end(), family.begin(), family.end());
        return v;
    }();
    return all;
}

// Hands each constant to the callback, first the strings and then the numbers. ctx is passed on
// untouched, which lets a plain function pointer reach the caller's state.
void ForEachConstant(void (*add)(void* ctx, const char* name, const Variant& value), void* ctx) {
    add(ctx, "vbCrLf", Variant("\r\n"));
    add(ctx, "vbNewLine", Variant("\r\n"));
    add(ctx, "vbCr", Variant("\r"));
    add(ctx, "vbLf", Variant("\n"));
    add(ctx, "vbTab", Variant("\t"));
    add(ctx, "vbFormFeed", Variant("\f"));
    add(ctx, "vbVerticalTab", Variant("\v"));
    add(ctx, "vbNullString", Variant(""));
    // Built with an explicit length of 1, because a "\0" literal read as a C string would end at
    // once and give an empty text.
    add(ctx, "vbNullChar", Variant(std::string(1, '\0')));
    for (const NamedConstant& c : kNumbers) add(ctx, c.name, Variant(c.value));
}

}  // namespace bv::script::vbs
