#include "wizard/app/core/pages/schema_file_page.h"

#include "common/file_helpers.h"
#include "platform/text/case_fold.h"
#include "platform/ui/ui_host.h"
#include "wizard/app/core/procedures.h"
#include "wizard/app/core/wizard.h"
#include "wizard/project/bsw_wizard_project.h"
#include "wizard/project/enums.h"

namespace bv::wizard {

using enum wizproj::Schema_SchemaType;

SchemaFilePage::SchemaFilePage(WizardContext& ctx)
    : PageBase(ctx), top_({&optCreateNew, &optSelectExisting}), kinds_({&rdDTD, &rdXDR, &rdXSD}) {
    // Choosing an existing schema is what the page is for: it starts selected.
    top_.Select(1);
    kinds_.Select(Schema_SchemaType_XSD);
    SetXdrBoxes(false);
    OnTextChange(txtSchemaFile, [this] { SchemaTextChanged(); });
    OnSelected(rdXSD, [this] {
        SetXdrBoxes(false);
        Sync();
    });
    OnSelected(rdDTD, [this] {
        SetXdrBoxes(false);
        Sync();
    });
    OnSelected(rdXDR, [this] {
        SetXdrBoxes(true);
        Sync();
    });
    OnSelected(optCreateNew, [this] { Sync(); });
    OnSelected(optSelectExisting, [this] { Sync(); });
    OnCheckedChange(chkAllowUserAttributes, [this] { Sync(); });
    OnCheckedChange(chkIgnoreSimpleElements, [this] { Sync(); });
}

bool SchemaFilePage::ProjectOpen() const { return HasWizard() && TheWizard().WizProject(); }

std::string SchemaFilePage::PageTitle() const {
    return ProjectOpen() ? "Load a Wizard Project File for your XML Schema"
                         : "Create a Wizard Project File for your XML Schema";
}

std::string SchemaFilePage::PageSummary() const {
    return ProjectOpen() ? "This page displays the current XML Schema (XSD, XDR, DTD) associated with your existing "
                           "Wizard Project. You can also select options specific to your type of schema."
                         : "This page allows you to select an XML Schema (XSD, XDR, DTD) for your new Wizard "
                           "Project. To select a schema please specify the full path and file name or select the "
                           "'Browse' button.";
}

int32_t SchemaFilePage::PageHelpID() const { return ProjectOpen() ? 1003 : 1004; }

PageBase::Tooltips SchemaFilePage::MakeTooltips() {
    return {
        {&txtSchemaFile,
         {"Which XML Schema do you want to use?",
          "Specify which XML Schema file you want to generate code from.\r\n\r\nUse the 'Browse' button to select "
          "your XML Schema file."}},
        {&btnFileSearch,
         {"Do you want to browse for your XML Schema file?", "Click this button to browse for your XML Schema file."}},
        {&rdXSD, {"Is your XML Schema an XSD?", "Click this button if your XML Schema is an XSD."}},
        {&rdXDR, {"Is your XML Schema an XDR?", "Click this button if your XML Schema is an XDR."}},
        {&rdDTD, {"Is your XML Schema an DTD?", "Click this button if your XML Schema is an DTD."}},
    };
}

void SchemaFilePage::Browse() {
    std::string name = txtSchemaFile.Text();
    if (BrowseForFile(kSchemaBrowseTitle, kSchemaBrowseFilter, kSchemaBrowseExt, kSchemaBrowseFlags, name))
        txtSchemaFile.SetText(name);
}

void SchemaFilePage::SetXdrBoxes(bool enabled) {
    chkAllowUserAttributes.SetEnabled(enabled);
    chkIgnoreSimpleElements.SetEnabled(enabled);
}

void SchemaFilePage::LockInputs(bool enabled) {
    for (ui::Field* f : {&optCreateNew, &optSelectExisting, &txtSchemaFile, &btnFileSearch, &txtInfer})
        f->SetEnabled(enabled);
}

void SchemaFilePage::SchemaTextChanged() {
    const std::string name(TrimBlanks(txtSchemaFile.Text()));
    std::string extension;
    if (!name.empty() && FileHelpers::FileExists(name) && FileExtension(name, extension)) {
        const std::string kind = text::UCase(extension);
        if (kind == "XSD") kinds_.Select(Schema_SchemaType_XSD);
        else if (kind == "XDR") kinds_.Select(Schema_SchemaType_XDR);
        else if (kind == "DTD") kinds_.Select(Schema_SchemaType_DTD);
    }
    Sync();
}

int32_t SchemaFilePage::SelectedKind() const { return kinds_.Selected(); }

void SchemaFilePage::Sync() {
    // The enabling step: only while no project fixes the inputs.
    if (optSelectExisting.Enabled()) {
        const bool existing = optSelectExisting.Checked();
        for (ui::Field* f : {&btnFileSearch, &txtSchemaFile, &rdXSD, &rdXDR, &rdDTD}) f->SetEnabled(existing);
        // The XDR options stay with the XDR kind, as the kind buttons set them.
        SetXdrBoxes(existing && rdXDR.Checked());
        txtInfer.SetEnabled(!existing);
    }
    if (!HasWizard()) return;
    if (ProjectOpen() && !filling_) {
        wizproj::Schema& schema = *TheWizard().WizProject()->Schema();
        const int32_t kind = SelectedKind();
        if (kind == Schema_SchemaType_DTD || kind == Schema_SchemaType_XDR) {
            schema.SetSchemaType(static_cast<wizproj::Schema_SchemaType>(kind));
            schema.SetXDRAllowAdditionalAttributes(chkAllowUserAttributes.Checked());
            schema.SetXDRIgnoreSimpleElements(chkIgnoreSimpleElements.Checked());
        } else if (kind == Schema_SchemaType_XSD) {
            schema.SetSchemaType(Schema_SchemaType_XSD);
        }
    }
    UpdateState();
}

void SchemaFilePage::PageShow(bool) {
    Wizard& w = TheWizard();
    if (!w.WizProject()) {
        txtSchemaFile.SetText("");
        LockInputs(true);
        kinds_.Select(Schema_SchemaType_XSD);
        SetXdrBoxes(false);
        if (txtSchemaFile.Text().empty() && !w.CmdLineFileName.empty()) txtSchemaFile.SetText(w.CmdLineFileName);
    } else {
        // The project's values are read before the controls' events could write any back.
        const wizproj::Schema& schema = *w.WizProject()->Schema();
        const int32_t kind = schema.SchemaType();
        filling_ = true;
        top_.Select(1);
        txtSchemaFile.SetText(schema.FullPathName());
        chkAllowUserAttributes.SetChecked(schema.XDRAllowAdditionalAttributes());
        chkIgnoreSimpleElements.SetChecked(schema.XDRIgnoreSimpleElements());
        LockInputs(false);
        filling_ = false;
        kinds_.Select(wizproj::SchemaKindOf(kind) ? kind : -1);
        if (kind == Schema_SchemaType_XDR) SetXdrBoxes(true);
        else if (kind == Schema_SchemaType_DTD || kind == Schema_SchemaType_XSD) SetXdrBoxes(false);
    }
    Sync();
}

bool SchemaFilePage::PageMoveNext() {
    const WaitCursor wait(ctx_);
    if (!optSelectExisting.Checked()) return false;
    Wizard& w = TheWizard();
    if (!w.WizProject()) {
        bool result = false;
        const std::string schemaFile(TrimBlanks(txtSchemaFile.Text()));
        if (!schemaFile.empty() && FileHelpers::FileExists(schemaFile)) {
            const std::string projectFile = ProjectFileName(schemaFile);
            bool create = true;
            if (FileHelpers::FileExists(projectFile)) {
                const int answer = WarningBox(
                    ctx_, kWarnProjectExists,
                    "The project file '" + projectFile +
                        "' already exists.\r\n\r\nDo you want to use the existing project and schema to object "
                        "mappings?\r\n\r\nWARNING: Selecting 'No' will delete the existing project and language "
                        "mapping files.",
                    ui::vbYesNoCancel);
                if (answer == ui::vbYes) {
                    result = w.OpenWizProject(projectFile);
                    create = false;
                } else if (answer == ui::vbNo) {
                    // Files that cannot go (a folder of that name, a file the system
                    // keeps) are told with the reason, and the page stays.
                    try {
                        w.DeleteProjectFiles(projectFile, schemaFile);
                    } catch (const com::ComError& e) {
                        ErrorBox(ctx_, kErrorCreateProject,
                                 "Failed to create project file for schema " + schemaFile + "\r\n" +
                                     UserFileProblem(e.description(), projectFile));
                        return false;
                    }
                } else {
                    return false;
                }
            }
            if (create) {
                const int32_t kind = SelectedKind();
                if (!w.CreateWizProject(schemaFile, kind < 0 ? Schema_SchemaType_XSD : kind)) return false;
                result = true;
            }
        }
        if (!result) {
            WarningBox(ctx_, kWarnSchemaMissing,
                       "Failed to find schema.\r\n\r\nPlease enter the full path and file name of an XML Schema (XSD, "
                       "XDR, DTD) file");
            return false;
        }
    }
    return w.ParseSchema();
}

}  // namespace bv::wizard
