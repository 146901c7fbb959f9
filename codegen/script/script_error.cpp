/*
 * Holds the details of one script failure, such as its text, file and position, and exposes them
 * to scripts as readable and writable properties. C++ code fills the object through the typed
 * Init, while scripts reach the same assignments through InitRaw, which first converts their
 * Variants.
 */
#include "codegen/script/script_error.h"

#include "platform/com/conversions.h"

namespace bv::script {

// The script name Init leads to InitRaw, not to the typed Init, because script arguments arrive as
// Variants. A new property needs its Get and Put here to be visible to scripts.
const com::DispatchTable<ScriptError>& ScriptError::Table() {
    static const com::DispatchTable<ScriptError> t = com::DispatchTable<ScriptError>("ScriptError")
                                                         .Method("Init", &ScriptError::InitRaw)
                                                         .Get("Section", &ScriptError::Section)
                                                         .Put("Section", &ScriptError::SetSection)
                                                         .Get("ErrorText", &ScriptError::ErrorText)
                                                         .Put("ErrorText", &ScriptError::SetErrorText)
                                                         .Get("filename", &ScriptError::filename)
                                                         .Put("filename", &ScriptError::Setfilename)
                                                         .Get("ColumnNo", &ScriptError::ColumnNo)
                                                         .Put("ColumnNo", &ScriptError::SetColumnNo)
                                                         .Get("LineNo", &ScriptError::LineNo)
                                                         .Put("LineNo", &ScriptError::SetLineNo)
                                                         .Get("FailedOperation", &ScriptError::FailedOperation)
                                                         .Put("FailedOperation", &ScriptError::SetFailedOperation);
    return t;
}

// Overwrites all six values, so nothing from an earlier failure remains when an object is filled
// again.
void ScriptError::Init(const std::string& errorText, const std::string& filename, int32_t lineNo, int32_t columnNo,
                       const std::string& section, eFailedOperation failedOperation) {
    errorText_ = errorText;
    filename_ = filename;
    lineNo_ = lineNo;
    columnNo_ = columnNo;
    section_ = section;
    failedOperation_ = failedOperation;
}

void ScriptError::InitRaw(com::Variant& errorText, com::Variant& filename, com::Variant& lineNo, com::Variant& columnNo,
                          com::Variant& section, com::Variant& failedOperation) {
    // All conversions finish before Init runs, so an argument that cannot be converted throws and
    // leaves the earlier values in place. The operation comes in as a number and is cast to the
    // enum.
    Init(com::CStr(errorText), com::CStr(filename), com::CLng(lineNo), com::CLng(columnNo), com::CStr(section),
         static_cast<eFailedOperation>(com::CLng(failedOperation)));
}

}  // namespace bv::script
