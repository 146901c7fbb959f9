// Helpers shared by the compiler's tests: scratch folders, compiling, error capture.
#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "codegen/template/template_file.h"
#include "platform/com/com_error.h"
#include "platform/com/testing/error_of.h"
#include "platform/os/testing/temp_dir.h"

namespace bv::tmpl::testing {

// A fresh folder below the system's temporary folder, removed with the object.
class ScratchDir {
public:
    ScratchDir();
    // The folder with a trailing "/", ready to be a TemplateDir.
    std::string Dir() const { return dir_.path() + "/"; }
    // Writes `text` as is (no line end added) to `name` below the folder.
    void Write(const std::string& name, const std::string& text) const;

private:
    bv::os::testing::TempDir dir_{"bv_template_test_"};
};

using bv::com::testing::ErrorOf;

// A compiler with the workspace's settings for `language`, reading below `dir`.
inline bv::com::Ptr<TemplateFile> MakeCompiler(const std::string& dir, ScriptLanguage language) {
    auto t = bv::com::MakePtr<TemplateFile>();
    t->SetTemplateDir(dir);
    t->SetLanguage(language);
    return t;
}

// The script of `name`, compiled as the workspace does ("MainSub", Option Explicit).
inline std::string CompileAsString(const std::string& dir, const std::string& name, ScriptLanguage language) {
    auto t = MakeCompiler(dir, language);
    t->ParseFile(name, "MainSub", true, false);
    return t->AllLines()->AsString();
}

std::string Replace(std::string s, const std::string& from, const std::string& to);

// The script a golden file holds: its lines (LF line ends, one after the last line)
// joined by CR LF. Empty when the file cannot be read.
std::string GoldenScript(const std::string& path);

}  // namespace bv::tmpl::testing
