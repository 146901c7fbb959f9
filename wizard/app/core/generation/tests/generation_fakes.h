// Fakes for pages 5 and 6 and the post-generation steps: a controller over plain values,
// a workspace that records what it is given and plays a script of events, a log, the two
// dialogs, a program finder and a starter that record.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "wizard/app/core/generation/build_workspace.h"
#include "wizard/app/core/generation/generation_controller.h"
#include "wizard/app/core/generation/log_pane.h"
#include "wizard/app/core/generation/post_generation.h"
#include "wizard/app/core/generation/programs.h"
#include "platform/ui/ui_host.h"
#include "wizard/app/core/tests/fake_context.h"
#include "wizard/app/core/wizard_interfaces.h"

namespace bv::wizard::generation::testing {

// The project as plain public fields: a test fills them before the call and reads them after it.
// The output options live inside setup, so what StoreOutputOptions writes is what the next
// ReadSetup returns.
class FakeController : public GenerationController {
public:
    bool open = true;
    GenerationSetup setup;
    PostBuildOptions postBuild;
    com::Ptr<schema::ISchema> model;
    bool newMappingFile = true;
    std::vector<std::string> deleted;  // "base|language"
    int saves = 0;
    std::vector<com::Variant> tags;
    std::map<std::string, std::string> options;
    int stores = 0;

    bool ProjectOpen() const override { return open; }
    std::string SchemaFullPath() const override { return setup.schemaFullPath; }
    int32_t CurrentLanguage() const override { return setup.language; }
    OutputOptions LoadOutputOptions() const override { return setup.output; }
    void StoreOutputOptions(const OutputOptions& o) override {
        setup.output = o;
        ++stores;
    }
    GenerationSetup ReadSetup() const override { return setup; }
    PostBuildOptions PostBuild() const override { return postBuild; }
    void SetPostBuild(const PostBuildOptions& o) override { postBuild = o; }
    com::Ptr<schema::ISchema> Schema() const override { return model; }
    bool IsNewMappingFile() const override { return newMappingFile; }
    // Deletes nothing: base "Order" with language 2 is noted as "Order|2".
    void DeleteMappingFile(const std::string& base, int32_t language) override {
        deleted.push_back(base + "|" + std::to_string(language));
    }
    void SaveProject() override { ++saves; }
    std::vector<com::Variant> FilterTags() const override { return tags; }
    std::string GetOption(const std::string& key, const std::string& def) const override {
        auto it = options.find(key);
        return it == options.end() ? def : it->second;
    }
    void SaveOption(const std::string& key, const std::string& value) override { options[key] = value; }
    // Knows exactly "True" and "False". Anything else, an absent key or a lower-case "true" among
    // them, gives the default.
    bool GetBoolOption(const std::string& key, bool def) const override {
        const std::string v = GetOption(key, "");
        return v == "True" ? true : v == "False" ? false : def;
    }
};

// The window side: counts UpdateState.
class FakeWindow : public IWizardController {
public:
    int updates = 0;
    const std::vector<HostedPage>& PageStack() const override { return pages; }
    // Throws rather than answering, so a page that goes through the window for its controller,
    // instead of the function it was given, fails the test at once.
    IWizard& Wizard() override { throw std::logic_error("no controller"); }
    IWizardPage& AddWizardPage(const std::string&, const std::string&) override {
        throw std::logic_error("no pages");
    }
    IWizardPage* CurrentPage() override { return nullptr; }
    void MoveNextPage() override {}
    void MovePreviousPage() override {}
    void CloseWizard() override {}
    void UpdateState() override { ++updates; }
    std::vector<HostedPage> pages;
};

// The text is that of the latest log only, since New empties it, while news gains one entry per
// New and so counts the logs opened.
class RecordingLog : public LogPane {
public:
    std::string text;
    std::vector<bool> news;
    void New(bool readOnly) override {
        text.clear();
        news.push_back(readOnly);
    }
    void Append(const std::string& t) override { text += t; }
};

// Records every setting and parameter, in order; ExecuteScript runs `script` with the
// attached sinks.
class RecordingWorkspace : public BuildWorkspace {
public:
    struct Param {
        std::string key;
        com::Variant value;
    };
    // A parameter is noted here as "Add key" without its value, which goes to params; the shared
    // list lets a test compare the order of settings and parameters.
    std::vector<std::string> calls;  // "Setting=value", in order
    std::vector<Param> params;
    // Not owned: whoever attaches a sink must detach it before it dies.
    std::vector<workspace::WorkSpaceEvents*> sinks;
    std::function<void(RecordingWorkspace&)> script;

    void Attach(workspace::WorkSpaceEvents* s) override { sinks.push_back(s); }
    // Removes every entry for this sink, and does nothing when it was not attached.
    void Detach(workspace::WorkSpaceEvents* s) override { std::erase(sinks, s); }
    void SetWorkspaceName(const std::string& v) override { calls.push_back("WorkspaceName=" + v); }
    void SetFilename(const std::string& v) override { calls.push_back("Filename=" + v); }
    void SetUseOptionExplicit(bool v) override { calls.push_back(std::string("UseOptionExplicit=") + (v ? "1" : "0")); }
    void SetScriptStartTag(const std::string& v) override { calls.push_back("ScriptStartTag=" + v); }
    void SetScriptEndTag(const std::string& v) override { calls.push_back("ScriptEndTag=" + v); }
    void SetScriptLanguage(int32_t v) override { calls.push_back("ScriptLanguage=" + std::to_string(v)); }
    void SetOutputPath(const std::string& v) override { calls.push_back("OutputPath=" + v); }
    void SetTemplatePath(const std::string& v) override { calls.push_back("TemplatePath=" + v); }
    void SetEncrypted(bool v) override { calls.push_back(std::string("Encrypted=") + (v ? "1" : "0")); }
    void SetExecutionStartFile(const std::string& v) override { calls.push_back("ExecutionStartFile=" + v); }
    void AddStaticProperty(const std::string& key, const com::Variant& value) override {
        calls.push_back("Add " + key);
        params.push_back({key, value});
    }
    void ExecuteScript() override {
        // Noted before the script runs, so the call is on record even when the script throws.
        calls.push_back("ExecuteScript");
        if (script) script(*this);
    }
    template <class F>
    void Raise(F&& f) {
        // Goes over a copy, so a sink may detach itself while handling the event without upsetting
        // the loop. One detached by an earlier sink in the same round is still called.
        for (auto* s : std::vector(sinks)) f(*s);
    }
    // The first parameter with this key, or null when there is none; the tests mostly dereference
    // it unchecked. The pointer leads into params, so adding another parameter may invalidate it.
    const com::Variant* Find(const std::string& key) const {
        for (const auto& p : params)
            if (p.key == key) return &p.value;
        return nullptr;
    }
};

// Makes a new workspace on each request and keeps them all, so earlier runs can still be examined.
// Each sits behind its own pointer, so references to it survive the growth of the list.
class RecordingHost : public WorkspaceHost {
public:
    std::function<void(RecordingWorkspace&)> script;
    std::vector<std::unique_ptr<RecordingWorkspace>> runs;
    int finished = 0;
    BuildWorkspace& GetWorkspace() override {
        runs.push_back(std::make_unique<RecordingWorkspace>());
        // Copied when the run starts: a script set later affects only later runs.
        runs.back()->script = script;
        return *runs.back();
    }
    // Counts only; the workspace stays in runs, where a test can look at it.
    void RunFinished() override { ++finished; }
};

// Scripted dialogs: each call runs the given action on the dialog and answers its result.
class ScriptedDialogs : public PostGenerationDialogs {
public:
    // An action left unset means the dialog is not expected, and showing it throws. The count goes
    // up first, so it includes that attempt.
    std::function<bool(PostGenerateDialog&)> options;
    std::function<bool(SelectItemDialog&)> chooser;
    int optionsShown = 0, choosersShown = 0;
    std::vector<std::pair<std::string, std::string>> lastItems;
    bool ShowOptions(PostGenerateDialog& d) override {
        ++optionsShown;
        if (!options) throw std::logic_error("unexpected options dialog");
        return options(d);
    }
    bool ShowSelectItem(SelectItemDialog& d) override {
        ++choosersShown;
        // Copied before the action runs, so the choices on offer can be checked after the dialog
        // is gone.
        lastItems = d.items;
        if (!chooser) throw std::logic_error("unexpected chooser");
        return chooser(d);
    }
};

// Starts no process; started[0][0] is the program of the first call, and its arguments follow in
// the same entry.
class RecordingStarter : public ProgramStarter {
public:
    std::vector<std::vector<std::string>> started;
    void Start(const std::vector<std::string>& argv) override { started.push_back(argv); }
};

}  // namespace bv::wizard::generation::testing
