/*
 * Implements a registry object, offered to late-bound callers as cRegistry, that works like a
 * cursor: classKey_, sectionKey_ and valueKey_ name a place, and the operations act on whatever is
 * set at the time of the call. They run the free functions of namespace registry inside Guard, so
 * a damaged hive surfaces as a ComError. Reading Value stores the type it found in valueType_, and
 * SetValue picks its format from valueType_, so a read influences the next write. The association
 * methods write their keys through WriteClassValue and SetValue and leave the cursor moved.
 */
#include "common/registry.h"

#include <algorithm>
#include <cstdlib>

#include "platform/com/com_error.h"
#include "platform/com/conversions.h"
#include "platform/os/program_path.h"

namespace bv {
namespace {

using namespace registry;

constexpr int kRegistryError = 26001;
// Raised by SetValue for a value type it does not handle and for a store that fails; a key that
// cannot be created gives kRegistryError instead.
constexpr com::HRESULT kSetFailed = static_cast<com::HRESULT>(0x800469A9u);
constexpr com::HRESULT kBadAssociationList = static_cast<com::HRESULT>(0x800469ACu);
constexpr com::HRESULT kNoAssociationClass = static_cast<com::HRESULT>(0x800469ADu);

std::string Trim(const std::string& s) {
    auto b = s.find_first_not_of(' ');
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// Looks for two "%" with at least one character between them: "%A%" qualifies, while "%%" and the
// single "%" of a "%1" argument do not.
bool IsExpandable(const std::string& s) {
    auto first = s.find('%');
    return first != std::string::npos && s.find('%', first + 2) != std::string::npos;
}

}  // namespace

// A damaged hive file is reported as this class's error, with the file and line.
template <class F>
auto Registry::Guard(F&& f) const -> decltype(f()) {
    try {
        return f();
    } catch (const HiveError& e) {
        // Only HiveError is translated here; other exceptions pass through unchanged.
        throw com::ComError(kRegistryError, Source(), e.what());
    }
}

const com::DispatchTable<Registry>& Registry::Table() {
    using R = Registry;
    // Built once, on first use, and shared by all instances. The two Enumerate names lead to the
    // Ref versions, because late-bound callers receive their results in Variants.
    static const com::DispatchTable<R> t =
        com::DispatchTable<R>("cRegistry")
            .Get("KeyExists", &R::KeyExists)
            .Get("ValueExists", &R::ValueExists)
            .Method("CreateKey", &R::CreateKey)
            .Method("DeleteKey", &R::DeleteKey)
            .Method("DeleteValue", &R::DeleteValue)
            .Get("Value", &R::Value)
            .Put("Value", &R::SetValue)
            .Method("EnumerateValues", &R::EnumerateValuesRef)
            .Method("EnumerateSections", &R::EnumerateSectionsRef)
            .Method("CreateEXEAssociation", &R::CreateEXEAssociation)
            .Method("CreateAdditionalEXEAssociations", &R::CreateAdditionalEXEAssociations)
            .Get("ValueType", &R::ValueType)
            .Put("ValueType", &R::SetValueType)
            .Get("ClassKey", &R::ClassKey)
            .Put("ClassKey", &R::SetClassKey)
            .Get("SectionKey", &R::SectionKey)
            .Put("SectionKey", &R::SetSectionKey)
            .Get("ValueKey", &R::ValueKey)
            .Put("ValueKey", &R::SetValueKey)
            .Get("Default", &R::Default)
            .Put("Default", &R::SetDefault);
    return t;
}

std::string Registry::Source() const {
    std::string name;
    try {
        name = os::ProgramFile();
        // Without a "/", rfind gives npos, and npos + 1 wraps to 0, which keeps the whole name.
        name = name.substr(name.rfind('/') + 1);
    } catch (const std::exception&) {
        // Source is called while errors are being built, so a failure to find the program's name
        // must not replace the error being reported.
        name = "bv";
    }
    return name + ".cRegistry";
}

bool Registry::KeyExists() const {
    return Guard([&] { return registry::KeyExists(Root(), sectionKey_); });
}

bool Registry::ValueExists() const {
    return Guard([&] { return QueryValue(Root(), sectionKey_, valueKey_).has_value(); });
}

bool Registry::CreateKey() {
    // A false result becomes an error, so a caller that gets a return value gets true. DeleteKey
    // and DeleteValue work the same way.
    if (!Guard([&] { return registry::CreateKey(Root(), sectionKey_); }))
        throw com::ComError(kRegistryError, Source(), "Failed to create registry Key: '" + sectionKey_);
    return true;
}

bool Registry::DeleteKey() {
    if (!Guard([&] { return registry::DeleteKey(Root(), sectionKey_); }))
        throw com::ComError(kRegistryError, Source(),
                            "Failed to delete registry Key: '" + std::to_string(classKey_) + "',Section: '" + sectionKey_);
    return true;
}

bool Registry::DeleteValue() {
    // Tested first so that a missing key gets its own message, distinct from a deletion that fails
    // inside an existing key.
    if (!KeyExists())
        throw com::ComError(kRegistryError, Source(),
                            "Failed to open key '" + std::to_string(classKey_) + "',Section: '" + sectionKey_ +
                                "' for delete access");
    if (!Guard([&] { return registry::DeleteValue(Root(), sectionKey_, valueKey_); }))
        throw com::ComError(kRegistryError, Source(),
                            "Failed to delete registry Key: '" + std::to_string(classKey_) + "',Section: '" +
                                sectionKey_ + "',Key: '" + valueKey_);
    return true;
}

com::Variant Registry::Value() {
    auto v = Guard([&] { return QueryValue(Root(), sectionKey_, valueKey_); });
    // A value that is not found gives the default and leaves valueType_ as it was.
    if (!v) return default_;
    valueType_ = static_cast<int32_t>(v->type);
    switch (v->type) {
    case REG_SZ: return com::Variant(v->data);
    // Drops the last byte of the stored data; the test for empty data keeps size() - 1 from
    // wrapping around.
    case REG_MULTI_SZ: return com::Variant(v->data.substr(0, v->data.empty() ? 0 : v->data.size() - 1));
    case REG_EXPAND_SZ: return com::Variant(ExpandEnvStr(v->data));
    case REG_DWORD:
    case REG_DWORD_BIG_ENDIAN:
        // Data of another length is not read as a number; it falls through to the byte array
        // below.
        if (v->data.size() == 4) {
            uint32_t le = 0;
            // Puts the number together with the lowest byte first: 78 56 34 12 (hex) becomes
            // 0x12345678. The cast to unsigned char keeps a byte of 0x80 or more from being
            // sign-extended over the higher bits.
            for (int i = 0; i < 4; ++i) le |= static_cast<uint32_t>(static_cast<unsigned char>(v->data[static_cast<size_t>(i)])) << (8 * i);
            int32_t n = static_cast<int32_t>(le);
            return com::Variant(v->type == REG_DWORD ? n : SwapLong(n));
        }
        break;
    default: break;
    }
    com::ByteArray bytes(v->data.begin(), v->data.end());
    // The array is one element longer than the stored data: three bytes give four elements, the
    // last one 0.
    bytes.push_back(0);
    return com::Variant(std::move(bytes));
}

std::string Registry::SetFailureText(const com::Variant& value) const {
    std::string shown;
    // A value that has no text form must not hide the failure being described, so its type name is
    // shown instead.
    try {
        shown = com::CStr(value);
    } catch (const com::ComError&) {
        shown = com::TypeName(value);
    }
    return "Failed to set registry value Key: '" + std::to_string(classKey_) + "',Section: '" + sectionKey_ +
           "',Key: '" + valueKey_ + "' to value: '" + shown + "'";
}

// Converts by valueType_, not by the type of `value`. Conversion and type checks come before the
// registry is touched, so a refused value creates no key.
void Registry::SetValue(const com::Variant& value) {
    registry::Value data;
    switch (valueType_) {
    case REG_SZ:
    case REG_EXPAND_SZ: {
        std::string s = com::CStr(value);
        // The text, not valueType_, decides between the two string types: "%HOME%/x" is stored as
        // REG_EXPAND_SZ even when valueType_ is REG_SZ, and text without such a pair as REG_SZ
        // even when it is REG_EXPAND_SZ.
        data = StringValue(s, IsExpandable(s) ? REG_EXPAND_SZ : REG_SZ);
        break;
    }
    case REG_BINARY:
        if (value.vt() != (com::VT_ARRAY | com::VT_UI1)) throw com::ComError(kRegistryError, Source(), SetFailureText(value));
        data = registry::Value{REG_BINARY, std::string(value.bytesVal().begin(), value.bytesVal().end())};
        break;
    case REG_DWORD:
    case REG_DWORD_BIG_ENDIAN:
        // Only 16-bit and 32-bit integers are accepted; a numeric string or a Double is a type
        // mismatch.
        if (value.vt() != com::VT_I2 && value.vt() != com::VT_I4) com::ThrowVbError(com::vb::TypeMismatch, Source());
        // A negative number keeps its bit pattern: -1 is stored as 0xFFFFFFFF.
        data = DwordValue(static_cast<uint32_t>(static_cast<int32_t>(value.intVal())));
        break;
    default:
        throw com::ComError(kSetFailed, Source(), SetFailureText(value));
    }
    // The section is created before the value is stored, and it stays if storing then fails.
    if (!Guard([&] { return registry::CreateKey(Root(), sectionKey_); }))
        throw com::ComError(kRegistryError, Source(), SetFailureText(value));
    if (!Guard([&] { return registry::SetValue(Root(), sectionKey_, valueKey_, data); }))
        throw com::ComError(kSetFailed, Source(), SetFailureText(value));
    // Reached only after a successful store, so a failed one leaves the previous lastValue_.
    lastValue_ = value;
}

bool Registry::EnumerateValues(std::vector<std::string>& names, int32_t& count) const {
    // When no list comes back, the result is an empty list and a count of 0, not an error.
    // EnumerateSections does the same.
    names = Guard([&] { return ValueNames(Root(), sectionKey_); }).value_or(std::vector<std::string>{});
    count = static_cast<int32_t>(names.size());
    return true;
}

bool Registry::EnumerateSections(std::vector<std::string>& sections, int32_t& count) const {
    sections = Guard([&] { return SubKeyNames(Root(), sectionKey_); }).value_or(std::vector<std::string>{});
    count = static_cast<int32_t>(sections.size());
    return true;
}

namespace {
void ToVariants(const std::vector<std::string>& names, int32_t count, com::Variant& array, com::Variant& n) {
    com::VariantArray a;
    for (const auto& s : names) a.emplace_back(s);
    // Bounds 1 to count, so that a late-bound caller's "For i = 1 To n" reads each name.
    array = com::Variant::MakeArray(std::move(a), 1);
    n = com::Variant(count);
}
}  // namespace

bool Registry::EnumerateValuesRef(com::Variant& names, com::Variant& count) const {
    std::vector<std::string> v;
    int32_t c = 0;
    bool ok = EnumerateValues(v, c);
    ToVariants(v, c, names, count);
    return ok;
}

bool Registry::EnumerateSectionsRef(com::Variant& sections, com::Variant& count) const {
    std::vector<std::string> v;
    int32_t c = 0;
    bool ok = EnumerateSections(v, c);
    ToVariants(v, c, sections, count);
    return ok;
}

// Writes the same text twice: section ".abc" goes to ".abc" under HKEY_CLASSES_ROOT, then to
// "SOFTWARE\Classes\.abc" under HKEY_LOCAL_MACHINE. On return sectionKey_ is as before, but
// classKey_ is left at HKEY_LOCAL_MACHINE.
void Registry::WriteClassValue(const std::string& s) {
    classKey_ = HKEY_CLASSES_ROOT;
    SetValue(com::Variant(s));
    classKey_ = HKEY_LOCAL_MACHINE;
    const std::string old = sectionKey_;
    sectionKey_ = "SOFTWARE\\Classes\\" + old;
    try {
        SetValue(com::Variant(s));
    } catch (...) {
        // The longer section must not survive an error, or the next call would put the prefix in
        // front of it again.
        sectionKey_ = old;
        throw;
    }
    sectionKey_ = old;
}

void Registry::CreateEXEAssociation(const std::string& exePath, const std::string& className,
                                    const std::string& classDescription, const std::string& association,
                                    const std::string& openMenuText, bool supportPrint, const std::string& printMenuText,
                                    bool supportNew, const std::string& newMenuText, bool supportInstall,
                                    const std::string& installMenuText, int32_t defaultIconIndex) {
    std::string path = Trim(exePath);
    // Quotes keep a path with spaces together as one argument in the commands below. They are
    // added only when neither end has one, so a quoted path is not quoted twice.
    if (path.empty() || (path.front() != '"' && path.back() != '"')) path = "\"" + path + "\"";
    auto write = [&](const std::string& section, const std::string& value) {
        // Set for each write, because an earlier read of Value may have left another type here.
        // The empty value name addresses the key's default value, where Windows looks for these
        // texts. After the last write the caller finds these members changed.
        valueType_ = REG_SZ;
        valueKey_.clear();
        sectionKey_ = section;
        WriteClassValue(value);
    };
    const std::string shell = className + "\\shell\\";
    write("." + association, className);
    write(className, classDescription);
    write(shell + "open", openMenuText.empty() ? "&Open" : openMenuText);
    // For the path /opt/x this stores "/opt/x" "%1", both parts in quotes; the shell puts the
    // chosen file in place of %1.
    write(shell + "open\\command", path + " \"%1\"");
    if (supportPrint) {
        write(shell + "print", printMenuText.empty() ? "&Print" : printMenuText);
        write(shell + "print\\command", path + " /p \"%1\"");
    }
    if (supportInstall) {
        write(shell + "add", installMenuText.empty() ? "&Install " + association : installMenuText);
        write(shell + "add\\command", path + " /a \"%1\"");
    }
    if (supportNew) {
        write(shell + "new", newMenuText.empty() ? "&New" : newMenuText);
        write(shell + "new\\command", path + " /n \"%1\"");
    }
    // Any negative index means no icon; 0 is valid and names the first one.
    if (defaultIconIndex > -1) write(className + "\\DefaultIcon", path + "," + std::to_string(defaultIconIndex));
}

void Registry::CreateAdditionalEXEAssociations(const std::string& className, const com::Variant& items) {
    // The list is flat, three entries per verb: six entries define two verbs. An empty array
    // passes this test and then writes nothing.
    if (items.vt() != (com::VT_ARRAY | com::VT_VARIANT) || items.arrayVal().size() % 3 != 0)
        throw com::ComError(kBadAssociationList, Source(),
                            "Invalid parameter list passed to CreateAdditionalEXEAssociations - expected Name/Text/Command");
    // KeyExists looks at sectionKey_, so the class name has to be set before the call.
    sectionKey_ = className;
    if (!KeyExists())
        throw com::ComError(kNoAssociationClass, Source(),
                            "Error - attempt to create additional associations before class defined.");
    const com::VariantArray list = items.arrayVal();
    // Each round takes name, menu text and command; the name becomes the key below "shell", the
    // text its default value, and the command goes into the "command" key beneath it. A failure
    // part way leaves the earlier verbs in place.
    for (size_t i = 0; i + 2 < list.size(); i += 3) {
        const std::string verb = className + "\\shell\\" + com::CStr(list[i]);
        valueType_ = REG_SZ;
        valueKey_.clear();
        sectionKey_ = verb;
        WriteClassValue(com::CStr(list[i + 1]));
        valueKey_.clear();
        sectionKey_ = verb + "\\command";
        WriteClassValue(com::CStr(list[i + 2]));
    }
}

// Reverses the four bytes: 0x12345678 becomes 0x78563412. The work is done unsigned, so that the
// right shifts bring in zeros for negative numbers as well.
int32_t Registry::SwapLong(int32_t v) noexcept {
    auto u = static_cast<uint32_t>(v);
    u = (u >> 24) | ((u >> 8) & 0xFF00u) | ((u << 8) & 0xFF0000u) | (u << 24);
    return static_cast<int32_t>(u);
}

// Replaces %NAME% by the environment variable's value. Inserted text is not scanned again, so a
// "%" inside a value stays as it is.
std::string Registry::ExpandEnvStr(const std::string& s) {
    std::string out;
    size_t pos = 0;
    while (pos < s.size()) {
        size_t open = s.find('%', pos);
        size_t close = open == std::string::npos ? std::string::npos : s.find('%', open + 1);
        if (close == std::string::npos) {
            out += s.substr(pos);
            break;
        }
        out += s.substr(pos, open - pos);
        std::string name = s.substr(open + 1, close - open - 1);
        // "%%" has an empty name and is treated like an unknown one, so both signs stay.
        const char* value = name.empty() ? nullptr : std::getenv(name.c_str());
        if (value) {
            out += value;
            pos = close + 1;
        } else {
            out += s.substr(open, close - open);  // an unknown name stays, its closing % may open another
            // With NOPE unset and HOME set to /root, "%NOPE%HOME%" first yields "%NOPE"; the scan
            // resumes at the second "%", finds HOME and ends with "%NOPE/root". As `close` lies
            // beyond `pos`, each round moves forward.
            pos = close;
        }
    }
    return out;
}

}  // namespace bv
