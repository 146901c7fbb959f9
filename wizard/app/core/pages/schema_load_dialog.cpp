/*
 * Turns schema settings into the parser's arguments, runs one parse on the calling thread and
 * keeps the resulting model, or none. LoadSchema builds a dialog, hands it the settings and
 * filter, lets the view or a direct call run Activate, and then reads the result. During the parse
 * the parser calls back into UpdateProgress and OnCheckForCancelled: the first lets window events
 * through, so that a Cancel click can set the flag which the second reports. The arguments must be
 * set before activation.
 */
#include "wizard/app/core/pages/schema_load_dialog.h"

#include <cmath>
#include <exception>
#include <optional>

#include "platform/com/com_error.h"
#include "wizard/app/core/procedures.h"
#include "wizard/project/enums.h"

namespace bv::wizard {
namespace {

[[noreturn]] void DialogError(const char* description) { throw com::ComError(1, "", description); }

}  // namespace

ParseArguments ParseArgumentsFor(const SchemaSettings& s) {
    ParseArguments a;
    const LanguageSettings* lang = nullptr;
    switch (s.currentLanguage) {
        case wizproj::Schema_CurrentLanguage_CS: lang = &s.cs; a.baseNamespace = s.cs.base; break;
        case wizproj::Schema_CurrentLanguage_CPP: lang = &s.cpp; break;
        case wizproj::Schema_CurrentLanguage_JAVA: lang = &s.java; a.baseNamespace = s.java.base; break;
        case wizproj::Schema_CurrentLanguage_VB6: lang = &s.vb6; break;
        // Besides rejecting the value, this throw keeps lang from being null below; a new language
        // needs a case that sets it.
        default: DialogError("No Language selected");
    }
    a.language = wizproj::LanguageTypeOf(s.currentLanguage);
    a.projectName = lang->name;
    // The stored rule counts only when the flag beside it is set. With the defaults,
    // collectionMapping 0 and the flag false, the lookup gets Original and not 0.
    const std::optional<schema::ColMappingType> rule = wizproj::ColMappingTypeOf(
        lang->isValidCollectionMapping ? lang->collectionMapping : wizproj::Schema_CollectionMapping_Original);
    if (!rule) DialogError("No Collection Mapping selected");
    a.collectionMapping = *rule;
    a.fileName = s.fullPathName;
    a.mappingFile = NameMappingFileName(s.fullPathName, s.currentLanguage);
    a.enableLog = false;
    return a;
}

SchemaLoadDialog::SchemaLoadDialog(WizardContext& ctx, ParserFactory factory)
    : ctx_(ctx), factory_(std::move(factory)) {
    progressBar.SetVisible(true);
    counterBox.SetVisible(false);
}

SchemaLoadDialog::~SchemaLoadDialog() = default;

void SchemaLoadDialog::SetArguments(SchemaSettings settings, com::Ptr<com::VbCollection> filter) {
    settings_ = std::move(settings);
    filter_ = std::move(filter);
}

void SchemaLoadDialog::CancelClicked() {
    cancelled_ = true;
    cancelButton.SetEnabled(false);
}

void SchemaLoadDialog::Hide() {
    if (hide) hide();
}

void SchemaLoadDialog::Activate() {
    cancelled_ = false;
    result_ = nullptr;
    ParseArguments args;
    com::Ptr<SchemaParserFront> parser;
    // Setup is kept apart from the parse because errors here, including a parser that can't be
    // created, go to the fatal report and not to the schema error box.
    try {
        args = ParseArgumentsFor(settings_);
        args.elementsToInclude = filter_;
        // Checked before the parse starts, so that the dereference in the switch below has a
        // value.
        if (!wizproj::SchemaKindOf(settings_.schemaType)) DialogError("No schema type selected");
        parser = factory_();
    } catch (const com::ComError& e) {
        FatalError(ctx_, e.number(), e.description());
    } catch (const std::exception& e) {
        FatalError(ctx_, 51, e.what());
    }
    // Every error of the parse itself is the schema's: the user sees it and the page
    // stays. Only a cancel closes without a word.
    try {
        parser->Attach(this);
        // The parser is given a plain pointer to this dialog. The destructor of this local takes
        // it back after success and after a throw alike, before the catch blocks run and before
        // the dialog goes away.
        struct Detach {
            SchemaParserFront& p;
            parser::ParserEvents* e;
            ~Detach() { p.Detach(e); }
        } detach{*parser, this};
        parser->Init("");
        switch (*wizproj::SchemaKindOf(settings_.schemaType)) {
            case schema::SchemaKind_Xsd: result_ = parser->ParseXSD(args); break;
            case schema::SchemaKind_Xdr: result_ = parser->ParseXDR(args); break;
            case schema::SchemaKind_Dtd: result_ = parser->ParseDTD(args); break;
        }
    } catch (const com::ComError& e) {
        result_ = nullptr;
        if (e.number() != kBuildCancelled) ErrorBox(ctx_, kErrorSchemaRejected, e.description());
        Hide();
        return;
    } catch (const std::exception& e) {
        result_ = nullptr;
        ErrorBox(ctx_, kErrorSchemaRejected, e.what());
        Hide();
        return;
    }
    if (pause && successPauseMs > 0) pause(successPauseMs);
    Hide();
}

void SchemaLoadDialog::UpdateProgress(const std::string& stage, double progress, parser::CounterType type) {
    try {
        stageLabel.SetText(stage);
        if (type == parser::Percentage) {
            progressBar.SetVisible(true);
            counterBox.SetVisible(false);
            // Progress comes as a fraction: 0.256 shows 26 and 1.5 is cut to 100. A non-finite
            // value shows 0, since lround has no defined result for it.
            const double percent = std::isfinite(progress) ? progress * 100.0 : 0.0;
            progressValue_ = percent < 0 ? 0 : percent > 100 ? 100 : static_cast<int32_t>(std::lround(percent));
            progressBar.SetText(std::to_string(progressValue_));
        } else {
            progressBar.SetVisible(false);
            counterBox.SetVisible(true);
            counterBox.SetText(std::to_string(static_cast<long long>(progress)));
        }
        // A large schema reports thousands of times: let events through only now and then.
        const auto now = clock ? clock() : std::chrono::steady_clock::now();
        // The fields are already updated by now; only the event pump is skipped. A Cancel click
        // therefore waits for the first report that comes at least 40 ms after the last pump.
        if (now - lastPump_ < kPumpInterval) return;
        lastPump_ = now;
        if (pumpEvents) pumpEvents();
    } catch (...) {
        // A failure of the display must not stop the parse.
    }
}

void SchemaLoadDialog::OnCheckForCancelled(bool& cancelled) { cancelled = cancelled_; }

com::Ptr<schema::ISchema> LoadSchema(WizardContext& ctx, const SchemaLoading& loading, const SchemaSettings& settings,
                                     com::Ptr<com::VbCollection> filter) {
    SchemaLoadDialog dialog(ctx, loading.factory);
    dialog.SetArguments(settings, std::move(filter));
    dialog.ClearResult();
    if (loading.show) loading.show(dialog);
    else dialog.Activate();
    return dialog.Result();
}

}  // namespace bv::wizard
