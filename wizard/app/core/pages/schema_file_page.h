// The second page, "Schemawright.ctrlWizPageSelSchemaFile". For a new project: the schema
// file and its kind; Next creates the project (or reuses or replaces the project file
// beside the schema) and lists the schema's top-level elements. For an open project: its
// schema, fixed, with its kind and the two XDR options, written into the project at once.
#pragma once

#include "wizard/app/core/pages/page_base.h"

namespace bv::wizard {

inline constexpr int32_t kWarnProjectExists = 3003;
inline constexpr int32_t kWarnSchemaMissing = 3004;
inline constexpr const char* kSchemaBrowseTitle = "Select Schema Source File";
inline constexpr const char* kSchemaBrowseFilter =
    "All Formats (*.xsd;*.xdr;*.dtd;)|*.xsd;*.xdr;*.dtd;|W3C XSD Schema (*.xsd)|*.xsd|Microsoft XDR Schema "
    "(*.xdr)|*.xdr|W3C DTD Schema (*.dtd)|*.dtd|All Files (*.*)|*.*";
inline constexpr const char* kSchemaBrowseExt = "*.xsd";
// Explorer style, the file must exist, no read-only box.
inline constexpr int kSchemaBrowseFlags = 0x81004;

class SchemaFilePage : public PageBase {
public:
    explicit SchemaFilePage(WizardContext& ctx);

    void PageShow(bool forward) override;
    std::string PageTitle() const override;
    std::string PageSummary() const override;
    int32_t PageHelpID() const override;
    bool PageMoveNext() override;

    void Browse();

    ui::Field optCreateNew, txtInfer, optSelectExisting, fraSelectSchema, txtSchemaFile, btnFileSearch;
    // The kinds: DTD 0, XDR 1, XSD 2 as the project numbers them.
    ui::Field rdXSD, rdXDR, rdDTD;
    ui::Field chkAllowUserAttributes, chkIgnoreSimpleElements;

protected:
    Tooltips MakeTooltips() override;

private:
    bool ProjectOpen() const;
    void LockInputs(bool enabled);
    void SchemaTextChanged();
    void SetXdrBoxes(bool enabled);
    void Sync();
    // The project's kind of the selected button; -1 for none.
    int32_t SelectedKind() const;

    OptionGroup top_, kinds_;
    // Set while PageShow fills the controls from the project: nothing goes back to it.
    bool filling_ = false;
};

}  // namespace bv::wizard
