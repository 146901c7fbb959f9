// The members each class of the workspace file model offers to late-bound callers, in
// interface order, and the library's registration by ProgID.
#include "codegen/workspace/loader/global.h"
#include "platform/com/class_registry.h"
#include "platform/com/com_error.h"

namespace bv::wsfile {

using com::Defaults;
using com::DispatchTable;
using com::Variant;

namespace {

// Save and Validate come first, Xml and FullXml last, the class's own members between.
template <class T>
DispatchTable<T> Head(const char* name) {
    // The single default belongs to the last parameter of Save, bDoValidation, so a late-bound
    // caller must still give the file name. It is repeated here because a C++ default argument is
    // not part of a member pointer.
    return DispatchTable<T>(name)
        .Method("Save", &Element::Save, Defaults{Variant(false)})
        .Method("Validate", &Element::Validate);
}

// Changes the table it is given and answers the same one, so it must be the last step of a build:
// a member added afterwards would land behind Xml and FullXml.
template <class T>
DispatchTable<T>& Tail(DispatchTable<T>& t) {
    return t.Get("Xml", &Element::Xml).Get("FullXml", &Element::FullXml);
}

// Builds the whole table for a class whose only own member is Filename, readable and writable. T
// must derive from FileEntry, whose member functions are entered under T's name.
template <class T>
DispatchTable<T> FileEntryTable(const char* name) {
    DispatchTable<T> t = Head<T>(name);
    t.Get("Filename", &FileEntry::Filename).Put("Filename", &FileEntry::SetFilename);
    return Tail(t);
}

// Kept apart from Head and Tail so that a class with further members can add them after these
// four, as AddinProperty does with ChildProperties.
template <class T>
DispatchTable<T>& NamedValueMembers(DispatchTable<T>& t) {
    return t.Get("PropertyValue", &NamedValue::PropertyValue)
        .Put("PropertyValue", &NamedValue::SetPropertyValue)
        .Get("PropertyName", &NamedValue::PropertyName)
        .Put("PropertyName", &NamedValue::SetPropertyName);
}

// The complete table for a class that has nothing beyond the name and value pair.
// NamedValueMembers works on t in place, so its answer can be dropped.
template <class T>
DispatchTable<T> NamedValueTable(const char* name) {
    DispatchTable<T> t = Head<T>(name);
    NamedValueMembers(t);
    return Tail(t);
}

}  // namespace

// The table is built on the first call and kept in a function-local static, so later calls answer
// the same object and the reference stays good while the program runs. The other Table functions
// here follow the same pattern.
const DispatchTable<TemplateFile>& TemplateFile::Table() {
    static const DispatchTable<TemplateFile> t = FileEntryTable<TemplateFile>("TemplateFile");
    return t;
}

const DispatchTable<DataSourceFile>& DataSourceFile::Table() {
    static const DispatchTable<DataSourceFile> t = FileEntryTable<DataSourceFile>("DataSourceFile");
    return t;
}

const DispatchTable<OutputFile>& OutputFile::Table() {
    static const DispatchTable<OutputFile> t = FileEntryTable<OutputFile>("OutputFile");
    return t;
}

const DispatchTable<StaticProperty>& StaticProperty::Table() {
    static const DispatchTable<StaticProperty> t = NamedValueTable<StaticProperty>("StaticProperty");
    return t;
}

const DispatchTable<PersistantProperty>& PersistantProperty::Table() {
    static const DispatchTable<PersistantProperty> t = NamedValueTable<PersistantProperty>("PersistantProperty");
    return t;
}

const DispatchTable<AddinProperty>& AddinProperty::Table() {
    // The lambda runs once, to initialise the static. Its deduced return type drops the reference
    // Tail answers, so the table is copied out before the local d goes away.
    static const DispatchTable<AddinProperty> t = [] {
        DispatchTable<AddinProperty> d = Head<AddinProperty>("AddinProperty");
        NamedValueMembers(d);
        // Has a getter and no Put: a late-bound caller can change the child collection through its
        // own members but cannot put another in its place.
        d.Get("ChildProperties", &AddinProperty::ChildProperties);
        return Tail(d);
    }();
    return t;
}

const DispatchTable<AddinPropertyCol>& AddinPropertyCol::Table() {
    // A collection is no Element, so Head and Tail do not apply and there is no Save or Xml here.
    // The members come from the table of ElementCol, which this call builds first if it does not
    // exist yet.
    static const DispatchTable<AddinPropertyCol> t =
        DispatchTable<AddinPropertyCol>("AddinPropertyCol").Inherit(ElementCol<AddinProperty>::Table());
    return t;
}

const DispatchTable<AddinSaveData>& AddinSaveData::Table() {
    static const DispatchTable<AddinSaveData> t = [] {
        DispatchTable<AddinSaveData> d = Head<AddinSaveData>("AddinSaveData");
        d.Get("AddinProgID", &AddinSaveData::AddinProgID)
            .Put("AddinProgID", &AddinSaveData::SetAddinProgID)
            .Get("Properties", &AddinSaveData::Properties);
        return Tail(d);
    }();
    return t;
}

const DispatchTable<AddinSaveDataCol>& AddinSaveDataCol::Table() {
    // Adds Exists to the inherited collection members, which AddinPropertyCol does not offer.
    static const DispatchTable<AddinSaveDataCol> t = DispatchTable<AddinSaveDataCol>("AddinSaveDataCol")
        .Inherit(ElementCol<AddinSaveData>::Table())
        .Method("Exists", &AddinSaveDataCol::Exists);
    return t;
}

const DispatchTable<CodeGenWorkspace>& CodeGenWorkspace::Table() {
    using W = CodeGenWorkspace;
    static const DispatchTable<W> t = [] {
        DispatchTable<W> d = Head<W>("CodeGenWorkspace");
        // The scalar settings, WorkspaceName to WorkspaceVersion, are Get and Put pairs.
        // DataSourceFiles to Addins have a getter only, so late-bound callers cannot replace those
        // objects.
        d.Get("WorkspaceName", &W::WorkspaceName).Put("WorkspaceName", &W::SetWorkspaceName)
            .Get("UseOptionExplicit", &W::UseOptionExplicit).Put("UseOptionExplicit", &W::SetUseOptionExplicit)
            .Get("ExecutionStartFile", &W::ExecutionStartFile).Put("ExecutionStartFile", &W::SetExecutionStartFile)
            .Get("TemplateDir", &W::TemplateDir).Put("TemplateDir", &W::SetTemplateDir)
            .Get("OutputDir", &W::OutputDir).Put("OutputDir", &W::SetOutputDir)
            .Get("ScriptStartTag", &W::ScriptStartTag).Put("ScriptStartTag", &W::SetScriptStartTag)
            .Get("ScriptEndTag", &W::ScriptEndTag).Put("ScriptEndTag", &W::SetScriptEndTag)
            .Get("ScriptLanguage", &W::ScriptLanguage).Put("ScriptLanguage", &W::SetScriptLanguage)
            .Get("WorkspaceVersion", &W::WorkspaceVersion).Put("WorkspaceVersion", &W::SetWorkspaceVersion)
            .Get("DataSourceFiles", &W::DataSourceFiles)
            .Get("TemplateFiles", &W::TemplateFiles)
            .Get("OutputFiles", &W::OutputFiles)
            .Get("StaticProperties", &W::StaticProperties)
            .Get("PersistantProperties", &W::PersistantProperties)
            .Get("Addins", &W::Addins);
        return Tail(d);
    }();
    return t;
}

void Global::PostProcess(const Ptr<CodeGenWorkspace>& ws) {
    // A late-bound caller can pass Nothing, which arrives as a null pointer. It is turned into
    // error 91 here, before the dereference below.
    if (!ws) com::ThrowVbError(com::vb::ObjectVariableNotSet, kLibrarySource);
    PostProcessCodeGenWorkspace(*ws);
}

const DispatchTable<Global>& Global::Table() {
    // OpenCodeGenWorkspace has two optional arguments, an empty text and False, and
    // OpenCodeGenWorkspaceFile has one. PostProcessCodeGenWorkspace has no default, so its
    // workspace must be given.
    static const DispatchTable<Global> t = DispatchTable<Global>("Global")
        .Method("OpenCodeGenWorkspace", &Global::Open, Defaults{Variant(std::string()), Variant(false)})
        .Method("OpenCodeGenWorkspaceFile", &Global::OpenFile, Defaults{Variant(std::string())})
        .Method("PostProcessCodeGenWorkspace", &Global::PostProcess);
    return t;
}

void RegisterLoaderLibClasses() {
    // Registers the factory function, not an object. Global is the one class given a ProgID here.
    com::ClassRegistry::Instance().Register("BVCGLoaderLib5.Global", &com::MakeDispatch<Global>);
}

namespace {
// Exists for the effect of its constructor, which receives the registration function during static
// initialisation. Nothing refers to the constant by name, yet removing it would take away this
// hook.
const com::LibraryRegistrar kRegistrar(&RegisterLoaderLibClasses);
}  // namespace

}  // namespace bv::wsfile
