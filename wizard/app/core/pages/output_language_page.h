// The fourth page, "Schemawright.ctrlWizPageSelOutputLang": the output language, the
// names the generated code is placed under, the VB6 description and version and the
// default collection naming rule. Every edit goes straight into the project; a name-mapping
// file that exists for the schema and language supplies the names and locks them. Next
// checks the names and loads the schema model with these settings.
#pragma once

#include <optional>

#include "wizard/app/core/pages/page_base.h"
#include "wizard/app/core/pages/schema_load_dialog.h"

namespace bv::wizproj {
class Schema;
}

namespace bv::wizard {

inline constexpr int32_t kWarnLanguageSettings = 3006;

// What the dialog reads of the project's schema settings.
SchemaSettings SchemaSettingsOf(const wizproj::Schema& schema);
// The class namespace a name-mapping file holds ("/MappingSchema/Namespace/@ClassNamespace");
// none when the file cannot be read or has no such attribute.
std::optional<std::string> MappingClassNamespace(const std::string& file);

class OutputLanguagePage : public PageBase {
public:
    OutputLanguagePage(WizardContext& ctx, SchemaLoading loading);

    void PageShow(bool forward) override;
    std::string PageTitle() const override { return "Select Output Language"; }
    std::string PageSummary() const override {
        return "This page allows you to select a language in which to generate your code and a name for your target "
               "component";
    }
    int32_t PageHelpID() const override { return 1006; }
    bool PageMoveNext() override;

    // Languages in the project's numbers: C# 0, C++ 1, Java 2, VB6 3.
    ui::Field rdCS, rdCPP, rdJava, rdVB6;
    ui::Field lblProjectName, txtLibraryName, lblBaseNamespace, txtBaseNamespace, lblDefaultNamespace;
    ui::Field lblDescription, txtDescription, fraVersion, txtMajor, txtMinor, txtRevision;
    // Original 0, AppendCol 1, Pluralize 2.
    ui::Field rdOriginal, rdCol, rdPlural;
    // The tooltips that follow the language (plain text).
    ui::Field lblProjectNameTip, txtBaseNamespaceTip;

protected:
    Tooltips MakeTooltips() override;

private:
    wizproj::Schema& ProjectSchema() const;
    void SelectionStep(int32_t language);
    void WriteBack();
    void MappingFileCheck();

    SchemaLoading loading_;
    OptionGroup languages_, collections_;
    bool ready_ = false;
    bool showing_ = false;
};

}  // namespace bv::wizard
