// ScriptError: the record of the error that ended a build: section, text, file, position
// and the step that failed.
#pragma once

#include <cstdint>
#include <string>

#include "platform/com/dispatch_impl.h"

namespace bv::script {

enum eFailedOperation : int32_t {
    EFO_CompilingSourceFile = 0,
    EFO_ExecutingCompiledFile = 1,
    EFO_WrittingOutput = 2,
};

class ScriptError : public com::DispatchImpl<ScriptError> {
public:
    static const com::DispatchTable<ScriptError>& Table();

    void Init(const std::string& errorText, const std::string& filename, int32_t lineNo, int32_t columnNo,
              const std::string& section, eFailedOperation failedOperation);

    const std::string& Section() const noexcept { return section_; }
    void SetSection(const std::string& v) { section_ = v; }
    const std::string& ErrorText() const noexcept { return errorText_; }
    void SetErrorText(const std::string& v) { errorText_ = v; }
    const std::string& filename() const noexcept { return filename_; }
    void Setfilename(const std::string& v) { filename_ = v; }
    int32_t ColumnNo() const noexcept { return columnNo_; }
    void SetColumnNo(int32_t v) noexcept { columnNo_ = v; }
    int32_t LineNo() const noexcept { return lineNo_; }
    void SetLineNo(int32_t v) noexcept { lineNo_ = v; }
    eFailedOperation FailedOperation() const noexcept { return failedOperation_; }
    void SetFailedOperation(eFailedOperation v) noexcept { failedOperation_ = v; }

private:
    void InitRaw(com::Variant& errorText, com::Variant& filename, com::Variant& lineNo, com::Variant& columnNo,
                 com::Variant& section, com::Variant& failedOperation);

    std::string section_;
    std::string errorText_;
    std::string filename_;
    int32_t columnNo_ = 0;
    int32_t lineNo_ = 0;
    eFailedOperation failedOperation_ = EFO_CompilingSourceFile;
};

}  // namespace bv::script
