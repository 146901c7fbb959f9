/*
 * Collects values from the user for a template script: it builds a list of typed fields, passes it
 * to a display and reports a refusal as an error. Show picks the display through
 * CurrentRequestFormDisplay, and the display writes accepted input straight into the shared field
 * objects, where the script reads it afterwards. The terminal display runs typed text through
 * CheckRequestText before storing it, and checks mandatory fields only when the user confirms the
 * whole form. Fields must be added before Show is called.
 */
#include "codegen/script/request_form.h"

#include <unistd.h>

#include <array>
#include <ctime>
#include <iostream>
#include <string_view>

#include "platform/com/com_error.h"
#include "platform/com/conversions.h"
#include "platform/com/ole_date.h"

namespace bv::script {

namespace {

constexpr const char* kCrLf = "\r\n";
// The accepted field types, matched exactly and with case. A new type also needs a starting value
// in RequestField::Init and a branch in CheckRequestText.
constexpr std::array<std::string_view, 13> kTypes = {"String", "UI1", "UI2",      "UI4",  "I1",   "I2",   "I4",
                                                     "Date",   "DateTime", "Time", "Path", "File", "Float"};

bool IsOneOf(const std::string& t, std::initializer_list<std::string_view> names) {
    for (auto n : names)
        if (t == n) return true;
    return false;
}

bool IsDateType(const std::string& t) { return IsOneOf(t, {"Date", "DateTime", "Time"}); }

// The text form of a value; empty for null and for values that have none.
std::string TextOf(const com::Variant& v) {
    if (v.IsNull() || v.IsEmpty()) return {};
    // A value that CStr cannot convert gives empty text instead of ending the prompt, and the
    // mandatory-field check then treats it as not filled in.
    try {
        return com::CStr(v);
    } catch (const com::ComError&) {
        return {};
    }
}

// Empty text passes, since there is no character to refuse. This looks at characters only, not
// their order: "1-2" passes for a signed type and is left to the conversion that follows.
bool OnlyChars(const std::string& text, std::string_view allowed) {
    for (char c : text)
        if (allowed.find(c) == std::string_view::npos) return false;
    return true;
}

// Both bounds are allowed values, and an empty result means the value is good: for 0 to 255, 255
// gives empty text and 256 gives the message.
std::string Range(double v, double lo, double hi, const char* message) {
    return (v < lo || v > hi) ? std::string(message) : std::string();
}

// Null means that CurrentRequestFormDisplay chooses a display itself. The pointer is read and
// written without a lock.
RequestFormDisplay* g_display = nullptr;

}  // namespace

// Scripts can only read a field. FieldValue is the default member, so an expression such as
// f.Properties("port") yields the value rather than the field object.
const com::DispatchTable<RequestField>& RequestField::Table() {
    static const com::DispatchTable<RequestField> t = com::DispatchTable<RequestField>("RequestField")
                                                          .Get("FieldType", &RequestField::FieldType)
                                                          .Get("IsOptional", &RequestField::IsOptional)
                                                          .Get("FieldValue", &RequestField::FieldValue)
                                                          .Get("FieldDisplayName", &RequestField::FieldDisplayName)
                                                          .Get("FieldName", &RequestField::FieldName)
                                                          .Default("FieldValue");
    return t;
}

void RequestField::Init(const std::string& name, const std::string& displayName, const std::string& type,
                        bool optional) {
    // The type is checked before any member is assigned, so a failed Init leaves the field as it
    // was.
    bool known = false;
    for (auto t : kTypes) known = known || type == t;
    if (!known) {
        std::string text = "The FieldType must be one of the following";
        for (auto t : kTypes) text += std::string(kCrLf) + "    " + std::string(t);
        throw com::ComError(1, "RequestField.Init", text);
    }
    type_ = type;
    // Optional is tested first, so an optional field starts as null whatever its type. A mandatory
    // one starts with empty text, the current time or 0; empty text must still be filled in before
    // the form can be accepted, while 0 already counts as a value.
    if (optional) value_ = com::Variant::Null();
    else if (IsOneOf(type, {"String", "Path", "File"})) value_ = com::Variant(std::string());
    else if (IsDateType(type)) value_ = com::Variant(com::OleDateFromTime(std::time(nullptr), true));
    else value_ = com::Variant(int16_t{0});
    name_ = name;
    displayName_ = displayName;
    optional_ = optional;
}

const com::DispatchTable<RequestFieldCol>& RequestFieldCol::Table() {
    // These defaults serve script callers and repeat the ones declared in the header for C++
    // callers, so the two sets must be changed together.
    static const com::DispatchTable<RequestFieldCol> t =
        com::DispatchTable<RequestFieldCol>("RequestFieldCol")
            .Method("Add", &RequestFieldCol::Add,
                    com::Defaults{com::Variant(std::string("String")), com::Variant(false), com::Variant::Missing()})
            .Get("Item", &RequestFieldCol::Item)
            .Get("Count", &RequestFieldCol::Count)
            .Method("Remove", &RequestFieldCol::Remove)
            .Default("Item")
            .Enum(&RequestFieldCol::NewEnum);
    return t;
}

Ptr<RequestField> RequestFieldCol::Add(const std::string& FieldName, const std::string& FieldDisplayName,
                                       const std::string& FieldType, bool IsOptional,
                                       const com::Variant& varDefaultValue) {
    auto f = com::MakePtr<RequestField>();
    // Init throws on an unknown type before the field reaches the list, so a failed Add leaves the
    // list unchanged.
    f->Init(FieldName, FieldDisplayName, FieldType, IsOptional);
    // The default replaces the starting value from Init, also for an optional field, and is stored
    // as given without passing through CheckRequestText.
    if (!varDefaultValue.IsMissing()) f->SetFieldValue(varDefaultValue);
    col_->Add(com::Variant(f), com::Variant(FieldName));
    return f;
}

Ptr<RequestField> RequestFieldCol::Item(const com::Variant& vntIndexKey) const {
    return com::ptr_cast<RequestField>(col_->Item(vntIndexKey).objVal());
}

// The reference stays good only while the field is held, normally by the list itself, so do not
// keep it across a Remove.
RequestField& RequestFieldCol::At(std::size_t i) const {
    return *com::ptr_cast<RequestField>(col_->At(i).objVal());
}

const com::DispatchTable<UserRequestForm>& UserRequestForm::Table() {
    static const com::DispatchTable<UserRequestForm> t =
        com::DispatchTable<UserRequestForm>("UserRequestForm")
            .Put("WindowCaption", &UserRequestForm::SetWindowCaption)
            .Get("WindowCaption", &UserRequestForm::WindowCaption)
            .Get("Properties", &UserRequestForm::Properties)
            .Method("Show", &UserRequestForm::Show);
    return t;
}

const Ptr<RequestFieldCol>& UserRequestForm::Properties() {
    if (!properties_) properties_ = com::MakePtr<RequestFieldCol>();
    return properties_;
}

void UserRequestForm::Show() {
    // Tests the member rather than calling Properties(), so showing an untouched form does not
    // create a list.
    if (!properties_ || properties_->Count() == 0)
        throw com::ComError(com::vb::InvalidProcedureCall, "UserRequestForm.Show", "The form has no fields to show");
    // Values the display has already written stay in the fields when it returns false; nothing is
    // rolled back before the error.
    if (!CurrentRequestFormDisplay().Display(*properties_, caption_))
        throw com::ComError(kUserCancelledForm, "UserRequestForm.Show", "User cancelled data collection form");
}

// Numeric text is checked first for its characters and then for its range, so "12a" gets the
// character message and "300" for UI1 gets the range message. A ComError from a conversion is
// turned into its description, which the caller shows like the other messages.
std::string CheckRequestText(const RequestField& field, const std::string& text) {
    const std::string& t = field.FieldType();
    try {
        if (IsOneOf(t, {"UI1", "UI2", "UI4"})) {
            if (!OnlyChars(text, "0123456789"))
                return "This is a numeric field it must contain only the characters (0123456789)";
        } else if (IsOneOf(t, {"I1", "I2", "I4"})) {
            if (!OnlyChars(text, "0123456789+-"))
                return "This is a numeric field it must contain only the characters (0123456789+-)";
        } else if (t == "Float") {
            if (!OnlyChars(text, "+-.0123456789eE"))
                return "This is a numeric field it must contain only the characters (+-.0123456789eE)";
        }
        const com::Variant v(text);
        if (t == "UI1") return Range(com::CLng(v), 0, 255, "The value must be in the range 0 to 255");
        if (t == "UI2") return Range(com::CLng(v), 0, 65535, "The value must be in the range 0 to 65535");
        // Read as a double because the upper bound does not fit a signed 32-bit Long. I4 does the
        // same, so 2147483648 reaches the range test and gets its message instead of an overflow
        // error.
        if (t == "UI4") return Range(com::CDbl(v), 0, 4294967295.0, "The value must be in the range 0 to 4294967295");
        if (t == "I1") return Range(com::CLng(v), -128, 127, "The value must be in the range -128 to 127");
        if (t == "I2") return Range(com::CLng(v), -32768, 32767, "The value must be in the range -32768 to 32767");
        if (t == "I4")
            return Range(com::CDbl(v), -2147483648.0, 2147483647.0,
                         "The value must be in the range -2147483648 to 2147483647");
        if (t == "Float") {
            (void)com::CDbl(v);
            return {};
        }
        if (IsOneOf(t, {"String", "Path", "File"})) return {};
        if (t == "Date" || t == "Time") {
            // Empty text is let through before CDate sees it; EditField then stores null for the
            // optional field.
            if (text.empty() && field.IsOptional()) return {};
            (void)com::CDate(v);
            return {};
        }
        return "Unknonwn type " + t;
    } catch (const com::ComError& e) {
        return e.description();
    }
}

bool TerminalRequestForm::EditField(RequestField& f) {
    // A DateTime field is printed without reading a line, so it keeps its starting value or the
    // default given to Add.
    if (f.FieldType() == "DateTime") {
        out_ << f.FieldDisplayName() << " [DateTime]: " << TextOf(f.FieldValue()) << "\n";
        return true;
    }
    // Asks again after each refused input; only a kept value, an accepted value or the end of
    // input leaves the loop.
    for (;;) {
        out_ << f.FieldDisplayName() << " [" << f.FieldType() << (f.IsOptional() ? ", optional" : "") << "] ("
             << TextOf(f.FieldValue()) << "): " << std::flush;
        std::string line;
        if (!std::getline(in_, line)) return false;
        // Input with CRLF line ends leaves a "\r" after getline; unless it is removed, a bare
        // Enter would not count as empty.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) return true;  // Enter keeps the value
        const std::string text = line == "~" ? std::string() : line;
        const std::string problem = CheckRequestText(f, text);
        if (!problem.empty()) {
            out_ << "Invalid input: " << problem << "\n";
            continue;
        }
        // Null marks an emptied optional field. Dates and times are stored as date values, while
        // the rest stays text, so a UI2 field answered with 9090 holds the string "9090".
        if (text.empty() && f.IsOptional()) f.SetFieldValue(com::Variant::Null());
        else if (f.FieldType() == "Date" || f.FieldType() == "Time") f.SetFieldValue(com::Variant(com::CDate(com::Variant(text))));
        else f.SetFieldValue(com::Variant(text));
        return true;
    }
}

bool TerminalRequestForm::Display(RequestFieldCol& oFields, const std::string& caption) {
    out_ << "User Request Form: " << caption << "\n";
    // Every field is offered once before the confirmation question; the end of input at any of
    // them cancels the form.
    for (int32_t i = 0; i < oFields.Count(); ++i)
        if (!EditField(oFields.At(static_cast<std::size_t>(i)))) return false;
    for (;;) {
        out_ << "OK (Enter), Cancel (c) or a row number to edit (1-" << oFields.Count() << "): " << std::flush;
        std::string line;
        if (!std::getline(in_, line)) return false;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line == "c" || line == "C") return false;
        if (line.empty() || line == "ok" || line == "OK") {
            // Only the first unfilled mandatory field is reported and edited. The loop then asks
            // for confirmation again, and the next OK repeats the search from the start.
            RequestField* missing = nullptr;
            for (int32_t i = 0; i < oFields.Count() && !missing; ++i) {
                RequestField& f = oFields.At(static_cast<std::size_t>(i));
                if (!f.IsOptional() && TextOf(f.FieldValue()).empty()) missing = &f;
            }
            if (!missing) return true;
            out_ << "Field '" << missing->FieldDisplayName() << "' is not optional\n";
            if (!EditField(*missing)) return false;
            continue;
        }
        // Input that CLng refuses leaves row at 0, which fails the range test, so the question is
        // simply repeated. Rows count from 1: row 2 edits the field at position 1.
        int32_t row = 0;
        try {
            row = com::CLng(com::Variant(line));
        } catch (const com::ComError&) {
        }
        if (row >= 1 && row <= oFields.Count()) {
            if (!EditField(oFields.At(static_cast<std::size_t>(row - 1)))) return false;
        }
    }
}

// A display that was set wins over the terminal test. Both streams must be terminals, since the
// prompter writes its questions to one and reads answers from the other. The two built-in displays
// are static, so the returned reference outlives the call.
RequestFormDisplay& CurrentRequestFormDisplay() {
    if (g_display) return *g_display;
    if (::isatty(STDIN_FILENO) && ::isatty(STDOUT_FILENO)) {
        static TerminalRequestForm terminal(std::cin, std::cout);
        return terminal;
    }
    static NoTerminalRequestForm none;
    return none;
}

// The pointer is stored as it is, so a display must stay alive until this is called again with
// null or another one.
void SetRequestFormDisplay(RequestFormDisplay* display) { g_display = display; }

}  // namespace bv::script
