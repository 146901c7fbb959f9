/*
 * Lets the user choose the output language with its names and collection rule, and keeps the boxes
 * and the project's schema settings in step. Showing the page or picking a language runs
 * SelectionStep, which stores the language, fills the boxes from its settings and then calls
 * WriteBack and MappingFileCheck. Later edits reach the project through WriteBack, which ready_
 * holds back while boxes are being filled. An existing name mapping file locks the names and the
 * collection rule and supplies the names. Moving on checks the names and then loads the schema
 * from a plain copy of the settings.
 */
#include "wizard/app/core/pages/output_language_page.h"

#include "common/file_helpers.h"
#include "platform/com/com_error.h"
#include "platform/com/conversions.h"
#include "platform/text/utf8.h"
#include "platform/xml/dom.h"
#include "wizard/app/core/procedures.h"
#include "wizard/app/core/wizard.h"
#include "wizard/project/bsw_wizard_project.h"
#include "wizard/project/enums.h"

namespace bv::wizard {
namespace {

constexpr size_t kMaxNameLength = 100;
// Four digits give at most 9999, which fits the 16-bit version numbers of the project.
constexpr size_t kMaxVersionLength = 4;
constexpr size_t kMaxVb6NameLength = 15;

[[noreturn]] void NoLanguage() { throw com::ComError(1, "", "No Language selected"); }

// Counts code points, not bytes, so a name with accented letters may be as long as one without.
bool AtMost(const std::string& text, size_t codePoints) { return text::Utf8Length(text) <= codePoints; }

// Works for each of the four language elements, since they offer the same two calls. The rule is
// read only when it is valid; otherwise the default in the result stays.
template <class Element>
LanguageSettings Settings(const Element& e, std::string name, std::string base) {
    LanguageSettings s;
    s.name = std::move(name);
    s.base = std::move(base);
    s.isValidCollectionMapping = e.IsValidCollectionMapping();
    if (s.isValidCollectionMapping) s.collectionMapping = e.CollectionMapping();
    return s;
}

// Leaves the rule untouched when it returns false, so the caller has to look at the result first.
template <class Element>
bool HasRule(const Element& e, int32_t& rule) {
    if (!e.IsValidCollectionMapping()) return false;
    rule = e.CollectionMapping();
    return true;
}

}  // namespace

// The C++ and VB6 settings get an empty base, as these languages have none in the project.
SchemaSettings SchemaSettingsOf(const wizproj::Schema& schema) {
    SchemaSettings s;
    s.fullPathName = schema.FullPathName();
    s.schemaType = schema.SchemaType();
    s.currentLanguage = schema.CurrentLanguage();
    s.cs = Settings(*schema.CSharp(), schema.CSharp()->DefaultClassNamespace(), schema.CSharp()->BaseNamespace());
    s.cpp = Settings(*schema.CPP(), schema.CPP()->DefaultClassNamespace(), {});
    s.java = Settings(*schema.Java(), schema.Java()->DefaultPackageName(), schema.Java()->BasePackage());
    s.vb6 = Settings(*schema.VB6(), schema.VB6()->ComponentName(), {});
    return s;
}

// An empty result means that no name could be read: the file did not load, or it has no root or no
// such attribute. An attribute that is present but empty gives an empty string instead, which the
// caller does put into the name box.
std::optional<std::string> MappingClassNamespace(const std::string& file) {
    try {
        com::Ptr<xml::Document> doc = xml::Document::Create();
        doc->setValidateOnParse(false);  // outside input: no DTD is read
        if (!doc->load(file)) return std::nullopt;
        const xml::Node root = doc->documentElement();
        if (!root) return std::nullopt;
        // Takes the first match in document order, so with several namespaces in the file the
        // first one with the attribute supplies the name.
        const xml::Node attribute = root.selectSingleNode("/MappingSchema/Namespace/@ClassNamespace");
        if (!attribute) return std::nullopt;
        return attribute.nodeValue();
    } catch (const std::exception&) {
        // An error from the parser counts the same as a file without the name, so a damaged
        // mapping file does not stop the page.
        return std::nullopt;
    }
}

OutputLanguagePage::OutputLanguagePage(WizardContext& ctx, SchemaLoading loading)
    : PageBase(ctx),
      loading_(std::move(loading)),
      languages_({&rdCS, &rdCPP, &rdJava, &rdVB6}),
      collections_({&rdOriginal, &rdCol, &rdPlural}) {
    lblDefaultNamespace.SetText("Default Namespace");
    lblDescription.SetText("VB Project Description");
    for (ui::Field* box : {&txtLibraryName, &txtBaseNamespace, &txtDescription})
        box->SetValidator([](const std::string& t) { return AtMost(t, kMaxNameLength); });
    for (ui::Field* box : {&txtMajor, &txtMinor, &txtRevision})
        box->SetValidator([](const std::string& t) { return ui::DigitsOnly(t) && AtMost(t, kMaxVersionLength); });
    // Set before the change handlers are attached further down, so these defaults do not cause a
    // WriteBack while the page is being built.
    txtMajor.SetText("1");
    txtMinor.SetText("0");
    txtRevision.SetText("0");
    // The index is also the project's language value, since SelectionStep casts it to that type.
    // The order of the options here, in languages_ and in the enumeration must therefore stay the
    // same.
    for (int32_t l = 0; l < 4; ++l) {
        ui::Field* option[] = {&rdCS, &rdCPP, &rdJava, &rdVB6};
        OnSelected(*option[l], [this, l] {
            // While PageShow sets the option itself, showing_ mutes this handler; PageShow then
            // calls the step on its own.
            if (!showing_) SelectionStep(l);
        });
    }
    for (ui::Field* box : {&txtLibraryName, &txtBaseNamespace, &txtDescription, &txtMajor, &txtMinor, &txtRevision})
        OnTextChange(*box, [this] { WriteBack(); });
    // The position of the option in collections_ is stored as the collection mapping value, so
    // that order too must match the enumeration.
    for (ui::Field* option : {&rdOriginal, &rdCol, &rdPlural}) OnSelected(*option, [this] { WriteBack(); });
}

PageBase::Tooltips OutputLanguagePage::MakeTooltips() {
    // The common beginning of the three collection texts; it ends with a line break, so each text
    // goes on in a new line.
    const std::string when = "When accessesng a collection of elements,\r\n";
    return {
        {&rdCPP,
         {"Do you want to Generate C++ code?",
          "Click this button to generate C++ header, source and project files for:\r\n- Microsoft VC++ 6.0, 7.0, 7.1 "
          "&& 8.0\r\n- GNU g++ 3.2, 3.2.2 && 3.4.1 for Linux"}},
        {&rdJava,
         {"Do you want to Generate Java code?",
          "Click this button to generate Java source and project files for J2SDK 1.3, 1.4 and 1.5"}},
        {&rdCS,
         {"Do you want to Generate .Net code?",
          "Click this button to generate .Net source and project files for\r\n- Microsoft .Net 2002 (C# 7.0)\r\n- "
          "Microsoft .Net 2003 (C# 7.1)\r\n- Microsoft .Net 2005 (C# 8.0)\r\n- Microsoft Pocket PC Compact "
          "Framework  (C# 7.1)"}},
        {&rdVB6,
         {"Do you want to Generate Visual Basic 6.0 code?",
          "Click this button to generate Visual Basic 6.0 (ActiveX DLL) source and project files"}},
        {&rdOriginal,
         {"What default collection mapping should be used?",
          when + "the element name is used as the property that will return the collection,\r\ne.g. AddressCol "
                 "getAddress()"}},
        {&rdCol,
         {"What default collection mapping should be used?",
          when + " 'Col' is appended to the element name. This is then used as the property that will give access "
                 "to the collection,\r\ne.g. AddressCol getAddressCol()"}},
        {&rdPlural,
         {"What default collection mapping should be used?",
          when + " the element name is 'Pluralized'. This is then used as the property that will give access to "
                 "the collection,\r\ne.g. AddressCol getAddresses()"}},
    };
}

// Raises error 91, Visual Basic's code for an object variable that is not set, when no project is
// open. The reference returned belongs to the project.
wizproj::Schema& OutputLanguagePage::ProjectSchema() const {
    const auto& project = TheWizard().WizProject();
    if (!project) com::ThrowVbError(91);
    return *project->Schema();
}

void OutputLanguagePage::PageShow(bool) {
    const int32_t language = ProjectSchema().CurrentLanguage();
    // Checked before an option is touched, so a project without a known language leaves the page
    // as it was.
    if (wizproj::LanguageTypeOf(language) == schema::LanguageType_None) NoLanguage();
    // The values come from the project on every showing, selected or not before.
    showing_ = true;
    // Selecting may or may not fire an option's handler, depending on what was selected before.
    // With the handler muted, the call below is the one run of the step in both cases.
    languages_.Select(language);
    showing_ = false;
    SelectionStep(language);
}

void OutputLanguagePage::SelectionStep(int32_t language) {
    // Each SetText below can fire WriteBack. Without this flag, a change from C# to Java would
    // store the C# base as the Java base package as soon as the name box was filled, before the
    // base box had its new text.
    ready_ = false;
    wizproj::Schema& schema = ProjectSchema();
    // Stored first, because WriteBack and MappingFileCheck at the end read the language back from
    // the project.
    schema.SetCurrentLanguage(static_cast<wizproj::Schema_CurrentLanguage>(language));
    int32_t rule = 0;
    bool hasRule = false;
    switch (language) {
        case wizproj::Schema_CurrentLanguage_CS: {
            const wizproj::CSharp& cs = *schema.CSharp();
            txtLibraryName.SetText(cs.DefaultClassNamespace());
            txtBaseNamespace.SetText(cs.BaseNamespace());
            lblProjectName.SetText("Default C# Class Namespace");
            lblProjectNameTip.SetText("The default namespace used for the generated C# classes");
            lblBaseNamespace.SetText("Base C# Namespace (e.g. com.mycompany)");
            txtBaseNamespaceTip.SetText(
                "The base part of the C# namespace, that all the generated C# classes will be a part of");
            hasRule = HasRule(cs, rule);
            break;
        }
        case wizproj::Schema_CurrentLanguage_CPP: {
            const wizproj::CPP& cpp = *schema.CPP();
            // C++ has no base, so the base box keeps the text of the language before; WriteBack
            // hides it and does not store it for C++.
            txtLibraryName.SetText(cpp.DefaultClassNamespace());
            lblProjectName.SetText("Default C++ Class Namespace");
            lblProjectNameTip.SetText("The default namespace used for the generated C++ classes");
            hasRule = HasRule(cpp, rule);
            break;
        }
        case wizproj::Schema_CurrentLanguage_JAVA: {
            const wizproj::Java& java = *schema.Java();
            txtLibraryName.SetText(java.DefaultPackageName());
            txtBaseNamespace.SetText(java.BasePackage());
            lblProjectName.SetText("Default Java Package Name");
            lblProjectNameTip.SetText("The default package name used for the generated Java classes");
            lblBaseNamespace.SetText("Base Java Package (e.g. com.mycompany)");
            txtBaseNamespaceTip.SetText(
                "The base part of the Java package, that all the generated Java classes will be a part of");
            hasRule = HasRule(java, rule);
            break;
        }
        // VB6 is the one language left here: the options pass 0 to 3, and PageShow has already
        // turned away a value without a language.
        default: {
            const wizproj::VB6& vb6 = *schema.VB6();
            txtLibraryName.SetText(vb6.ComponentName());
            lblProjectName.SetText("VB Component Name (must be less than 16 characters)");
            lblProjectNameTip.SetText("The VB library name of the generated COM component");
            txtDescription.SetText(vb6.Description());
            const std::string major = std::to_string(vb6.MajorVersion());
            // A major version of 0 is shown as 1, and the WriteBack at the end stores it. A
            // project with 0.5.2 thus becomes 1.5.2 once the page is shown.
            txtMajor.SetText(major == "0" || major.empty() ? "1" : major);
            txtMinor.SetText(std::to_string(vb6.MinorVersion()));
            txtRevision.SetText(std::to_string(vb6.Revision()));
            hasRule = HasRule(vb6, rule);
            break;
        }
    }
    // A rule outside the known values selects none, and WriteBack then stores no rule. When the
    // language has no rule yet, the option already selected stays, and WriteBack stores it for
    // this language.
    if (hasRule) collections_.Select(wizproj::ColMappingTypeOf(rule) ? rule : -1);
    // The order matters: WriteBack returns at once until the flag is set. The mapping file comes
    // last, so that its names replace those from the project and reach it through the boxes'
    // handlers.
    ready_ = true;
    WriteBack();
    MappingFileCheck();
}

void OutputLanguagePage::WriteBack() {
    if (!ready_) return;
    wizproj::Schema& schema = ProjectSchema();
    const std::string name = txtLibraryName.Text(), base = txtBaseNamespace.Text();
    auto showDefaultNamespace = [&] {
        // The dot is put in only when there is a base: "com.shop" and "Orders" show
        // "com.shop.Orders", while an empty base shows "Orders" alone.
        lblDefaultNamespace.SetText("Default Namespace : " + base + (base.empty() ? "" : ".") + name);
    };
    const int32_t language = languages_.Selected();
    // Goes by the selected option, so that a page with none selected ends in the error instead of
    // writing to some language.
    switch (language) {
        case wizproj::Schema_CurrentLanguage_CS:
            schema.CSharp()->SetDefaultClassNamespace(name);
            schema.CSharp()->SetBaseNamespace(base);
            showDefaultNamespace();
            break;
        case wizproj::Schema_CurrentLanguage_CPP: schema.CPP()->SetDefaultClassNamespace(name); break;
        case wizproj::Schema_CurrentLanguage_JAVA:
            schema.Java()->SetDefaultPackageName(name);
            schema.Java()->SetBasePackage(base);
            showDefaultNamespace();
            break;
        case wizproj::Schema_CurrentLanguage_VB6: {
            wizproj::VB6& vb6 = *schema.VB6();
            vb6.SetComponentName(name);
            vb6.SetDescription(txtDescription.Text());
            // The boxes take at most four digits, so every value fits.
            auto number = [](const std::string& t) { return static_cast<int16_t>(std::stoi(t)); };
            // An empty box is skipped, since stoi throws on it, and so is a major version of 0.
            // The project keeps its last number while the user clears the box to type another.
            if (txtMajor.Text() != "0" && !txtMajor.Text().empty()) vb6.SetMajorVersion(number(txtMajor.Text()));
            if (!txtMinor.Text().empty()) vb6.SetMinorVersion(number(txtMinor.Text()));
            if (!txtRevision.Text().empty()) vb6.SetRevision(number(txtRevision.Text()));
            break;
        }
        default: NoLanguage();
    }
    const bool named =
        language == wizproj::Schema_CurrentLanguage_CS || language == wizproj::Schema_CurrentLanguage_JAVA;
    const bool vb6 = language == wizproj::Schema_CurrentLanguage_VB6;
    // Only C# and Java have a base, and only VB6 has a description and a version, so the boxes of
    // the other languages are hidden.
    for (ui::Field* f : {&lblBaseNamespace, &txtBaseNamespace, &lblDefaultNamespace}) f->SetVisible(named);
    for (ui::Field* f : {&lblDescription, &txtDescription, &fraVersion}) f->SetVisible(vb6);
    // No selected option gives a negative value, and the project's rule is then left alone.
    if (const int32_t rule = collections_.Selected(); rule >= 0) {
        const auto mapping = static_cast<wizproj::Schema_CollectionMapping>(rule);
        switch (schema.CurrentLanguage()) {
            case wizproj::Schema_CurrentLanguage_CS: schema.CSharp()->SetCollectionMapping(mapping); break;
            case wizproj::Schema_CurrentLanguage_CPP: schema.CPP()->SetCollectionMapping(mapping); break;
            case wizproj::Schema_CurrentLanguage_JAVA: schema.Java()->SetCollectionMapping(mapping); break;
            case wizproj::Schema_CurrentLanguage_VB6: schema.VB6()->SetCollectionMapping(mapping); break;
            default: NoLanguage();
        }
    }
    UpdateState();
}

void OutputLanguagePage::MappingFileCheck() {
    // Lives until the function returns, so the early returns below are covered as well.
    const WaitCursor wait(ctx_);
    wizproj::Schema& schema = ProjectSchema();
    const int32_t language = schema.CurrentLanguage();
    const std::string file = NameMappingFileName(schema.FullPathName(), language);
    // An empty file name counts as no file, without asking the file system.
    const bool exists = !file.empty() && FileHelpers::FileExists(file);
    TheWizard().IsNewMappingFile = !exists;
    // The boxes are unlocked again here when the new choice has no mapping file, so this has to
    // run for both outcomes and before the return below.
    for (ui::Field* f : {&txtBaseNamespace, &txtLibraryName, &rdCol, &rdOriginal, &rdPlural}) f->SetEnabled(!exists);
    if (!exists) return;
    // A file that cannot be read leaves the names as they are (still locked).
    std::optional<std::string> name = MappingClassNamespace(file);
    if (!name) return;
    if (language == wizproj::Schema_CurrentLanguage_CS || language == wizproj::Schema_CurrentLanguage_JAVA) {
        // Split at the last dot: "com.shop.Orders" gives the base "com.shop" and the name
        // "Orders". A name without a dot empties the base. For C++ and VB6 the whole text goes
        // into the name box.
        const size_t dot = name->find_last_of('.');
        if (dot == std::string::npos) {
            txtBaseNamespace.SetText("");
        } else {
            // The base is taken before the name is cut down, as both come from the same string.
            txtBaseNamespace.SetText(name->substr(0, dot));
            *name = name->substr(dot + 1);
        }
    }
    // The boxes are locked for the user, but setting the text still fires WriteBack, which carries
    // the file's names into the project.
    txtLibraryName.SetText(*name);
}

bool OutputLanguagePage::PageMoveNext() {
    const std::string name = txtLibraryName.Text();
    if (name.empty()) {
        WarningBox(ctx_, kWarnLanguageSettings, "Library Name cannot be empty.");
        return false;
    }
    // 15 characters pass and 16 do not, counted in code points. The box itself takes up to 100, so
    // the limit has to be checked here.
    if (rdVB6.Checked() && text::Utf8Length(name) > kMaxVb6NameLength) {
        WarningBox(ctx_, kWarnLanguageSettings,
                   "Visual Basic 6 requires a Component Name which must be less than 16 characters in length.");
        return false;
    }
    // The base box counts whatever the language, hidden or not.
    std::string base = txtBaseNamespace.Text();
    // This check and the next one work on local copies, so the texts in the boxes stay as typed
    // whatever happens to the argument.
    if (!CheckIdentifier(ctx_, base, false, true)) return false;
    std::string checked = name;
    if (!CheckIdentifier(ctx_, checked, false, false)) return false;

    Wizard& w = TheWizard();
    com::Ptr<com::VbCollection> elements = com::MakePtr<com::VbCollection>();
    const com::Ptr<com::VbCollection> list = w.FilterList();
    // Copies the filter into a collection of its own. A missing list ends the loop at once and
    // leaves the collection empty, like a filter without entries.
    for (int32_t i = 0; list && i < list->Count(); ++i) elements->Add(list->At(static_cast<size_t>(i)));
    // The result is handed to the wizard even when it is null. The return value then tests what
    // the wizard holds, so without a schema the user stays on this page.
    w.SetSchema(LoadSchema(ctx_, loading_, SchemaSettingsOf(ProjectSchema()), elements));
    return w.Schema() != nullptr;
}

}  // namespace bv::wizard
