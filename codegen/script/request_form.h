// Request forms: a template script stops a build to ask the user for values.
//
//   Set f = Sys.CreateUserRequestForm()
//   f.Properties.Add "port", "Port number", "UI2", False, 8080
//   f.Show                      ' 21008 when the user cancels
//   port = f.Properties("port")
//
// RequestField is one wanted value, RequestFieldCol the ordered list (keyed by FieldName
// without case), UserRequestForm the list, a caption and Show. Show hands the list to a
// RequestFormDisplay: on a terminal a line-by-line prompter, without one a display that
// cancels at once (a build never waits for input nobody can give). The wizard sets its
// own grid through SetRequestFormDisplay.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>

#include "platform/com/dispatch_impl.h"
#include "platform/com/vb_collection.h"

namespace bv::script {

using com::Ptr;

inline constexpr com::HRESULT kUserCancelledForm = 21008;

class RequestField : public com::DispatchImpl<RequestField> {
public:
    static const com::DispatchTable<RequestField>& Table();
    const std::string& FieldType() const noexcept { return type_; }
    bool IsOptional() const noexcept { return optional_; }
    const com::Variant& FieldValue() const noexcept { return value_; }
    const std::string& FieldDisplayName() const noexcept { return displayName_; }
    const std::string& FieldName() const noexcept { return name_; }
    // Library only: checks the type (error 1, "RequestField.Init", the list of types) and
    // sets the starting value: null when optional, else the type's own.
    void Init(const std::string& name, const std::string& displayName, const std::string& type, bool optional);
    void SetFieldValue(const com::Variant& v) { value_ = v; }

private:
    std::string name_, displayName_, type_;
    bool optional_ = false;
    com::Variant value_;
};

class RequestFieldCol : public com::DispatchImpl<RequestFieldCol> {
public:
    static const com::DispatchTable<RequestFieldCol>& Table();
    Ptr<RequestField> Add(const std::string& FieldName, const std::string& FieldDisplayName,
                          const std::string& FieldType = "String", bool IsOptional = false,
                          const com::Variant& varDefaultValue = com::Variant::Missing());
    Ptr<RequestField> Item(const com::Variant& vntIndexKey) const;
    int32_t Count() const noexcept { return col_->Count(); }
    void Remove(const com::Variant& vntIndexKey) { col_->Remove(vntIndexKey); }
    Ptr<com::Enumerator> NewEnum() override { return col_->NewEnum(); }
    // The field at a 0-based position; no checks.
    RequestField& At(std::size_t i) const;

private:
    Ptr<com::VbCollection> col_ = com::MakePtr<com::VbCollection>();
};

// What shows the fields to the user: true when accepted. It writes entered values into
// the fields themselves.
class RequestFormDisplay {
public:
    virtual ~RequestFormDisplay() = default;
    virtual bool Display(RequestFieldCol& oFields, const std::string& caption) = 0;
};

class UserRequestForm : public com::DispatchImpl<UserRequestForm> {
public:
    static const com::DispatchTable<UserRequestForm>& Table();
    const std::string& WindowCaption() const noexcept { return caption_; }
    void SetWindowCaption(const std::string& v) { caption_ = v; }
    // Made empty on first read.
    const Ptr<RequestFieldCol>& Properties();
    // 21008 "User cancelled data collection form" unless the display accepts; a form
    // without fields raises 5 and shows nothing.
    void Show();

private:
    std::string caption_ = "User Data Request Form";
    Ptr<RequestFieldCol> properties_;
};

// The checks of one value as the user typed it: empty when the text is good for the
// field's type, else the description ("The value must be in the range 0 to 255").
std::string CheckRequestText(const RequestField& field, const std::string& text);

// The line-by-line prompter. Each field is asked in turn ("Label [Type] (value): "); an
// empty line keeps the value, "~" empties it, end of input cancels. Then "OK" is asked:
// Enter (or "ok") accepts after the mandatory-field check, "c" cancels, a row number
// edits that row again.
class TerminalRequestForm : public RequestFormDisplay {
public:
    TerminalRequestForm(std::istream& in, std::ostream& out) : in_(in), out_(out) {}
    bool Display(RequestFieldCol& oFields, const std::string& caption) override;

private:
    // False at the end of input.
    bool EditField(RequestField& f);
    std::istream& in_;
    std::ostream& out_;
};

// Without a terminal: cancels at once.
class NoTerminalRequestForm : public RequestFormDisplay {
public:
    bool Display(RequestFieldCol&, const std::string&) override { return false; }
};

// The display Show uses: the one set, else the terminal prompter on stdin/stdout when
// both are terminals, else NoTerminalRequestForm.
RequestFormDisplay& CurrentRequestFormDisplay();
// Not owned; null goes back to the default. Set once, on the runner's thread.
void SetRequestFormDisplay(RequestFormDisplay* display);

}  // namespace bv::script
