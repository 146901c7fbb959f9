// SchemaLoadDialog: the modal progress dialog that turns the project's schema settings
// into a schema model. Its activation runs the parse on the caller's thread; the parser's
// progress reaches the dialog's fields, and pending window events are let through at most
// every 40 ms so that the dialog repaints and Cancel can be pressed. A view (Qt, or a
// test) shows the fields and forwards Cancel and the close box.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "parser/xsd/parser_events.h"
#include "platform/ui/field_model.h"
#include "wizard/app/core/pages/schema_parser_front.h"
#include "wizard/app/core/wizard_context.h"
#include "wizard/project/enums.h"

namespace bv::wizard {

inline constexpr int32_t kErrorSchemaRejected = 2003;
inline constexpr int32_t kBuildCancelled = 21002;
inline constexpr const char* kProcessingCaption = "Processing Schema Please Wait...";

// What the dialog reads of the project's schema settings, in the project file's numbering
// (Schema_CurrentLanguage, Schema_SchemaType, Schema_CollectionMapping).
struct LanguageSettings {
    std::string name;  // class namespace, package or component name
    std::string base;  // base namespace or package (C# and Java)
    int32_t collectionMapping = 0;
    bool isValidCollectionMapping = false;
};
struct SchemaSettings {
    std::string fullPathName;
    int32_t schemaType = wizproj::Schema_SchemaType_XSD;
    int32_t currentLanguage = wizproj::Schema_CurrentLanguage_CPP;
    LanguageSettings cs, cpp, java, vb6;
};

// The parse call's arguments for the settings: language number, project name, base
// namespace (empty for C++ and VB6), collection rule (60 unless the language carries one)
// and the name-mapping file. Error 1 "No Language selected" / "No Collection Mapping
// selected" for values outside the tables.
ParseArguments ParseArgumentsFor(const SchemaSettings& settings);

class SchemaLoadDialog : private parser::ParserEvents {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    static constexpr std::chrono::milliseconds kPumpInterval{40};

    SchemaLoadDialog(WizardContext& ctx, ParserFactory factory);
    ~SchemaLoadDialog() override;
    SchemaLoadDialog(const SchemaLoadDialog&) = delete;
    SchemaLoadDialog& operator=(const SchemaLoadDialog&) = delete;

    void SetArguments(SchemaSettings settings, com::Ptr<com::VbCollection> filter);
    // The work, once the dialog is visible: the parse, its error handling and the pause
    // after success; ends by hiding the dialog. The three "No ... selected" errors end the
    // program in the fatal report.
    void Activate();
    const com::Ptr<schema::ISchema>& Result() const noexcept { return result_; }
    void ClearResult() { result_ = nullptr; }

    // Cancel and the close box: the parse stops at its next question.
    void CancelClicked();
    bool Cancelled() const noexcept { return cancelled_; }

    // The controls: stage label, progress bar (0 to 100; shown for percentages), count
    // box (shown for counters), Cancel.
    ui::Field stageLabel, progressBar, counterBox, cancelButton;
    int32_t ProgressValue() const noexcept { return progressValue_; }

    // Set by the view: lets pending window events through; waits (the pause after
    // success, 1000 ms unless set otherwise); hides the dialog.
    std::function<void()> pumpEvents;
    std::function<void(int ms)> pause;
    std::function<void()> hide;
    int successPauseMs = 1000;
    // Tests put their own clock here.
    Clock clock;

private:
    // ParserEvents
    void UpdateProgress(const std::string& stage, double progress, parser::CounterType type) override;
    void OnCheckForCancelled(bool& cancelled) override;

    void Parse();
    void Hide();

    WizardContext& ctx_;
    ParserFactory factory_;
    SchemaSettings settings_;
    com::Ptr<com::VbCollection> filter_;
    com::Ptr<schema::ISchema> result_;
    bool cancelled_ = false;
    int32_t progressValue_ = 0;
    std::chrono::steady_clock::time_point lastPump_{};
};

// Shows a dialog modally; its activation (Activate) runs while it is up. The program's
// shows a Qt dialog; without one the activation runs at once, with no window.
using ShowLoadDialog = std::function<void(SchemaLoadDialog&)>;

// What the output language page needs to load a schema.
struct SchemaLoading {
    ParserFactory factory = CreateSchemaParser;
    ShowLoadDialog show;
};

// A new dialog for the settings and the filter, shown modally; the model it loaded, or
// none (cancelled, or an error the dialog reported).
com::Ptr<schema::ISchema> LoadSchema(WizardContext& ctx, const SchemaLoading& loading, const SchemaSettings& settings,
                                     com::Ptr<com::VbCollection> filter);

}  // namespace bv::wizard
