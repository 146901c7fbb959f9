// The error numbers the toolkit raises: HRESULTs and the VB run-time errors, with the
// standard texts of the latter.
#pragma once

#include <cstdint>
#include <string_view>

namespace bv::com {

using HRESULT = int32_t;

constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003u);
constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);
constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);
constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80004001u);
constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002u);
constexpr HRESULT DISP_E_EXCEPTION = static_cast<HRESULT>(0x80020009u);
constexpr HRESULT DISP_E_MEMBERNOTFOUND = static_cast<HRESULT>(0x80020003u);
constexpr HRESULT DISP_E_PARAMNOTFOUND = static_cast<HRESULT>(0x80020004u);
constexpr HRESULT DISP_E_TYPEMISMATCH = static_cast<HRESULT>(0x80020005u);
constexpr HRESULT DISP_E_BADPARAMCOUNT = static_cast<HRESULT>(0x8002000Eu);
constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = static_cast<HRESULT>(0x80040111u);
constexpr HRESULT REGDB_E_CLASSNOTREG = static_cast<HRESULT>(0x80040154u);

// Errors raised by an object's own code: FACILITY_ITF, as vbObjectError is.
constexpr HRESULT vbObjectError = static_cast<HRESULT>(0x80040000u);

// VB run-time error numbers.
namespace vb {
constexpr int InvalidProcedureCall = 5;   // "Invalid procedure call or argument"
constexpr int Overflow = 6;               // "Overflow"
constexpr int OutOfMemory = 7;            // "Out of memory"
constexpr int SubscriptOutOfRange = 9;    // "Subscript out of range"
constexpr int ArrayFixed = 10;            // "This array is fixed or temporarily locked"
constexpr int DivisionByZero = 11;        // "Division by zero"
constexpr int TypeMismatch = 13;          // "Type mismatch"
constexpr int FileNotFound = 53;          // "File not found"
constexpr int FileAlreadyExists = 58;     // "File already exists"
constexpr int PermissionDenied = 70;      // "Permission denied"
constexpr int PathNotFound = 76;          // "Path not found"
constexpr int InvalidUseOfNull = 94;      // "Invalid use of Null"
constexpr int ObjectRequired = 424;       // "Object required"
constexpr int ObjectVariableNotSet = 91;  // "Object variable or With block variable not set"
constexpr int NoSuchMember = 438;         // "Object doesn't support this property or method"
constexpr int KeyAlreadyAssociated = 457; // "This key is already associated with an element of this collection"
constexpr int ArgumentNotOptional = 449;  // "Argument not optional"
constexpr int WrongNumberOfArguments = 450; // "Wrong number of arguments or invalid property assignment"
constexpr int CannotCreateObject = 429;   // "ActiveX component can't create object"
}  // namespace vb

// The standard text of a VB run-time error number; empty when it is not one we know.
std::string_view VbErrorText(int number) noexcept;

}  // namespace bv::com
