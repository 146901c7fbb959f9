// The members each class of the library offers to scripts and late-bound callers, and
// the library's registration by ProgID.
#include "codegen/template/include_file_col.h"
#include "codegen/template/output_line.h"
#include "codegen/template/output_line_col.h"
#include "codegen/template/register.h"
#include "codegen/template/template_file.h"
#include "platform/com/class_registry.h"
#include "platform/com/enumerators.h"

namespace bv::tmpl {

using bv::com::DispatchTable;
using bv::com::Variant;

// Built on the first call and kept for the life of the program, so the returned reference stays
// valid. Each entry is a getter: callers going through this table can read a line but not assign
// to it, and ShiftLineNo stays out of their reach.
const DispatchTable<OutputLine>& OutputLine::Table() {
    static const DispatchTable<OutputLine> t = DispatchTable<OutputLine>("OutputLine")
        .Get("ColumnNo", &OutputLine::ColumnNo)
        .Get("LineNo", &OutputLine::LineNo)
        .Get("TemplateFilename", &OutputLine::TemplateFilename)
        .Get("Script", &OutputLine::Script)
        .Get("IsScript", &OutputLine::IsScript)
        .Get("IsAutoOutput", &OutputLine::IsAutoOutput);
    return t;
}

// Add, Append, Remove and Clear are left out on purpose of this table, which offers reading only;
// C++ code in the library calls them directly.
const DispatchTable<OutputLineCol>& OutputLineCol::Table() {
    static const DispatchTable<OutputLineCol> t = DispatchTable<OutputLineCol>("OutputLineCol")
        .Get("AsString", &OutputLineCol::AsString)
        .Method("Item", &OutputLineCol::Item)
        .Get("Count", &OutputLineCol::Count)
        .Default("Item")
        .Enum(&OutputLineCol::Enumerate, "NewEnum");
    return t;
}

// Both lambdas capture a bare this, so an owning pointer to the list goes along with them. The
// index counts from 0, unlike Item: i = 0 yields what Item(1) returns. It is not checked here and
// must stay below the size.
bv::com::Ptr<bv::com::Enumerator> OutputLineCol::Enumerate() {
    return bv::com::MakePtr<bv::com::IndexEnumerator>(
        bv::com::Ptr<bv::com::Object>(this), [this] { return lines_.size(); },
        [this](size_t i) { return Variant(lines_[i]); });
}

const DispatchTable<IncludeFileCol>& IncludeFileCol::Table() {
    static const DispatchTable<IncludeFileCol> t = DispatchTable<IncludeFileCol>("IncludeFileCol")
        .Method("Item", &IncludeFileCol::Item)
        .Get("Count", &IncludeFileCol::Count)
        .Default("Item")
        .Enum(&IncludeFileCol::Enumerate, "NewEnum");
    return t;
}

// Works as OutputLineCol::Enumerate does, but each element is a name wrapped in a Variant rather
// than a line object.
bv::com::Ptr<bv::com::Enumerator> IncludeFileCol::Enumerate() {
    return bv::com::MakePtr<bv::com::IndexEnumerator>(
        bv::com::Ptr<bv::com::Object>(this), [this] { return names_.size(); },
        [this](size_t i) { return Variant(names_[i]); });
}

// Late-bound callers find members by these strings, so the spelling, "Dependancies" included, is
// part of the interface. AllLines and Dependancies have no Put and cannot be assigned through the
// table.
const DispatchTable<TemplateFile>& TemplateFile::Table() {
    static const DispatchTable<TemplateFile> t = DispatchTable<TemplateFile>("TemplateFile")
        .Get("FunctionLevelProtection", &TemplateFile::FunctionLevelProtection)
        .Put("FunctionLevelProtection", &TemplateFile::SetFunctionLevelProtection)
        .Get("OutputDirective", &TemplateFile::OutputDirective)
        .Put("OutputDirective", &TemplateFile::SetOutputDirective)
        .Get("TemplateDir", &TemplateFile::TemplateDir)
        .Put("TemplateDir", &TemplateFile::SetTemplateDir)
        .Get("StartTag", &TemplateFile::StartTag)
        .Put("StartTag", &TemplateFile::SetStartTag)
        .Get("EndTag", &TemplateFile::EndTag)
        .Put("EndTag", &TemplateFile::SetEndTag)
        .Get("Language", &TemplateFile::Language)
        .Put("Language", &TemplateFile::SetLanguage)
        .Method("ParseFile", &TemplateFile::ParseFile,
                bv::com::Defaults{Variant(std::string()), Variant(true), Variant(false)})
        .Get("AllLines", &TemplateFile::AllLines)
        .Get("Dependancies", &TemplateFile::Dependancies);
    return t;
}

// Only TemplateFile gets a ProgID; the line and collection classes are not registered for creation
// by name.
void RegisterTemplateLibClasses() {
    bv::com::ClassRegistry::Instance().Register("BVTemplateLib5.TemplateFile",
                                                &bv::com::MakeDispatch<TemplateFile>);
}

namespace {
// Constructed during static initialization, which hands over the registration function without any
// explicit call from other code.
const bv::com::LibraryRegistrar kRegistrar(&RegisterTemplateLibClasses);
}  // namespace

}  // namespace bv::tmpl
