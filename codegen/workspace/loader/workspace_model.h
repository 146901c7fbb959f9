// The classes of the workspace file model: the root CodeGenWorkspace, the file entries,
// the two property sets and the add-in data, each bound live to one element.
//
//   Ptr<CodeGenWorkspace> ws = OpenCodeGenWorkspace(text);   // global.h
//   ws->TemplateFiles()->Add()->SetFilename("Main.gen");
//   std::string text = ws->FullXml();
//
// Values are kept as the file has them; paths were often written on Windows with "\", so
// the *Path() accessors give them for use here (through bv::ToLinuxPath) while the plain
// accessors read and write the text the user gave.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "codegen/workspace/loader/element.h"
#include "codegen/workspace/loader/element_col.h"
#include "platform/com/dispatch_impl.h"

namespace bv::wsfile {

// An element whose one attribute, FileName, names a file.
class FileEntry : public Element {
public:
    static constexpr const char* kKeyAttribute = nullptr;

    void Bind(xml::Node e, Ptr<xml::Document> d);
    // The attribute FileName (not "Filename").
    std::string Filename() const { return GetText("FileName"); }
    void SetFilename(const std::string& v) { SetText("FileName", v); }
    // Filename as a path of this system.
    std::string FilePath() const;
};

class TemplateFile : public com::DispatchImpl<TemplateFile, FileEntry> {
public:
    static const com::DispatchTable<TemplateFile>& Table();
    static constexpr std::string_view kElementName = "TemplateFile";
    static constexpr std::string_view kColName = "TemplateFileCol";
};
class DataSourceFile : public com::DispatchImpl<DataSourceFile, FileEntry> {
public:
    static const com::DispatchTable<DataSourceFile>& Table();
    static constexpr std::string_view kElementName = "DataSourceFile";
    static constexpr std::string_view kColName = "DataSourceFileCol";
};
class OutputFile : public com::DispatchImpl<OutputFile, FileEntry> {
public:
    static const com::DispatchTable<OutputFile>& Table();
    static constexpr std::string_view kElementName = "OutputFile";
    static constexpr std::string_view kColName = "OutputFileCol";
};

// An element with PropertyValue and PropertyName, created in that order.
class NamedValue : public Element {
public:
    void Bind(xml::Node e, Ptr<xml::Document> d);
    std::string PropertyValue() const { return GetText("PropertyValue"); }
    void SetPropertyValue(const std::string& v) { SetText("PropertyValue", v); }
    std::string PropertyName() const { return GetText("PropertyName"); }
    void SetPropertyName(const std::string& v) { SetText("PropertyName", v); }
};

class StaticProperty : public com::DispatchImpl<StaticProperty, NamedValue> {
public:
    static const com::DispatchTable<StaticProperty>& Table();
    static constexpr std::string_view kElementName = "StaticProperty";
    static constexpr std::string_view kColName = "StaticPropertyCol";
    static constexpr const char* kKeyAttribute = nullptr;
};
// Spelled so in the file format and in the interfaces.
class PersistantProperty : public com::DispatchImpl<PersistantProperty, NamedValue> {
public:
    static const com::DispatchTable<PersistantProperty>& Table();
    static constexpr std::string_view kElementName = "PersistantProperty";
    static constexpr std::string_view kColName = "PersistantPropertyCol";
    static constexpr const char* kKeyAttribute = nullptr;
};

class AddinPropertyCol;

// One name and value an add-in stored, with its own child properties to any depth.
class AddinProperty : public com::DispatchImpl<AddinProperty, NamedValue> {
public:
    static const com::DispatchTable<AddinProperty>& Table();
    static constexpr std::string_view kColName = "AddinPropertyCol";
    static constexpr std::string_view kElementName = "AddinProperty";
    // Item with a text finds the first member whose PropertyName equals it exactly.
    static constexpr const char* kKeyAttribute = "PropertyName";

    void Bind(xml::Node e, Ptr<xml::Document> d);
    const Ptr<AddinPropertyCol>& ChildProperties() const noexcept { return children_; }
    std::string KeyValue() const { return PropertyName(); }

private:
    friend class AddinPropertyCol;
    // The attributes and an empty collection over the element; the collection's Bind
    // fills the tree.
    void BindShallow(xml::Node e, Ptr<xml::Document> d);
    Ptr<AddinPropertyCol> children_;
};

// Binding and releasing walk the tree with a work list, so that a deep tree of properties
// costs no stack per level.
class AddinPropertyCol : public com::DispatchImpl<AddinPropertyCol, ElementCol<AddinProperty>> {
public:
    static const com::DispatchTable<AddinPropertyCol>& Table();
    ~AddinPropertyCol() override;
    void Bind(xml::Node parent, Ptr<xml::Document> doc);

private:
    friend class AddinProperty;
};

// The data one add-in saved; AddinProgID names the add-in's class. The model only keeps
// the name: creating the add-in is its registry's business.
class AddinSaveData : public com::DispatchImpl<AddinSaveData, Element> {
public:
    static const com::DispatchTable<AddinSaveData>& Table();
    static constexpr std::string_view kColName = "AddinSaveDataCol";
    static constexpr std::string_view kElementName = "AddinSaveData";
    // Item with a text finds the first member whose AddinProgID equals it exactly.
    static constexpr const char* kKeyAttribute = "AddinProgID";

    void Bind(xml::Node e, Ptr<xml::Document> d);
    std::string AddinProgID() const { return GetText("AddinProgID"); }
    void SetAddinProgID(const std::string& v) { SetText("AddinProgID", v); }
    const Ptr<AddinPropertyCol>& Properties() const noexcept { return properties_; }
    std::string KeyValue() const { return AddinProgID(); }

private:
    Ptr<AddinPropertyCol> properties_;
};

using TemplateFileCol = ElementCol<TemplateFile>;
using DataSourceFileCol = ElementCol<DataSourceFile>;
using OutputFileCol = ElementCol<OutputFile>;
using StaticPropertyCol = ElementCol<StaticProperty>;
using PersistantPropertyCol = ElementCol<PersistantProperty>;

class AddinSaveDataCol : public com::DispatchImpl<AddinSaveDataCol, ElementCol<AddinSaveData>> {
public:
    static const com::DispatchTable<AddinSaveDataCol>& Table();
    // True when a member's AddinProgID equals the name exactly (letter case included).
    bool Exists(const std::string& sAddinName) const;
};

// The root: the settings of the workspace and its six collections.
class CodeGenWorkspace : public com::DispatchImpl<CodeGenWorkspace, Element> {
public:
    static const com::DispatchTable<CodeGenWorkspace>& Table();
    static constexpr std::string_view kColName = "CodeGenWorkspaceCol";
    static constexpr std::string_view kElementName = "CodeGenWorkspace";
    static constexpr const char* kKeyAttribute = nullptr;

    // Gives the element the nine attributes it lacks ("<%", "%>", "0" and "2" for the
    // last four, the others empty) and collects the children.
    void Bind(xml::Node e, Ptr<xml::Document> d);

    std::string WorkspaceName() const { return GetText("WorkspaceName"); }
    void SetWorkspaceName(const std::string& v) { SetText("WorkspaceName", v); }
    // 13 when the text is empty or no Boolean.
    bool UseOptionExplicit() const { return GetBool("UseOptionExplicit"); }
    void SetUseOptionExplicit(bool v) { SetBool("UseOptionExplicit", v); }
    std::string ExecutionStartFile() const { return GetText("ExecutionStartFile"); }
    void SetExecutionStartFile(const std::string& v) { SetText("ExecutionStartFile", v); }
    std::string TemplateDir() const { return GetText("TemplateDir"); }
    void SetTemplateDir(const std::string& v) { SetText("TemplateDir", v); }
    std::string OutputDir() const { return GetText("OutputDir"); }
    void SetOutputDir(const std::string& v) { SetText("OutputDir", v); }
    std::string ScriptStartTag() const { return GetText("ScriptStartTag"); }
    void SetScriptStartTag(const std::string& v) { SetText("ScriptStartTag", v); }
    std::string ScriptEndTag() const { return GetText("ScriptEndTag"); }
    void SetScriptEndTag(const std::string& v) { SetText("ScriptEndTag", v); }
    // 0 VBScript, 1 JavaScript; 13 for text that is no number, 6 out of range.
    int32_t ScriptLanguage() const { return GetLong("ScriptLanguage"); }
    void SetScriptLanguage(int32_t v) { SetLong("ScriptLanguage", v); }
    int32_t WorkspaceVersion() const { return GetLong("WorkspaceVersion"); }
    void SetWorkspaceVersion(int32_t v) { SetLong("WorkspaceVersion", v); }

    // The three paths for use on this system.
    std::string ExecutionStartFilePath() const;
    std::string TemplateDirPath() const;
    std::string OutputDirPath() const;

    const Ptr<DataSourceFileCol>& DataSourceFiles() const noexcept { return dataSourceFiles_; }
    const Ptr<TemplateFileCol>& TemplateFiles() const noexcept { return templateFiles_; }
    const Ptr<OutputFileCol>& OutputFiles() const noexcept { return outputFiles_; }
    const Ptr<StaticPropertyCol>& StaticProperties() const noexcept { return staticProperties_; }
    const Ptr<PersistantPropertyCol>& PersistantProperties() const noexcept { return persistantProperties_; }
    const Ptr<AddinSaveDataCol>& Addins() const noexcept { return addins_; }

private:
    Ptr<DataSourceFileCol> dataSourceFiles_;
    Ptr<TemplateFileCol> templateFiles_;
    Ptr<OutputFileCol> outputFiles_;
    Ptr<StaticPropertyCol> staticProperties_;
    Ptr<PersistantPropertyCol> persistantProperties_;
    Ptr<AddinSaveDataCol> addins_;
};

}  // namespace bv::wsfile
