/*
 * Keeps one table of object factories keyed by ProgID and creates objects from it. Register fills
 * the table and, for a versioned name, also maintains an entry for the name without its version.
 * CreateObject goes through TryCreate to look up and run a factory, and turns a missing entry into
 * a VB error. The table is guarded by a mutex that is held only while it is read or changed. The
 * static registrar at the end enters this library's own classes at load time.
 */
#include "platform/com/class_registry.h"

#include <algorithm>
#include <cctype>

#include "platform/com/com_error.h"
#include "platform/com/dictionary.h"
#include "platform/com/vb_collection.h"

namespace bv::com {

namespace {

constexpr const char* kSource = "ClassRegistry";

// The lambda takes unsigned char because isdigit is undefined for negative char values.
bool IsNumber(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}

// Splits "Lib.Class.6.0" into "Lib.Class" and {6, 0}: the trailing all-digit parts after
// at least two named parts. No version leaves `version` empty.
std::string_view SplitVersion(std::string_view progId, std::vector<int>& version) {
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        std::size_t dot = progId.find('.', start);
        parts.push_back(progId.substr(start, dot == std::string_view::npos ? dot : dot - start));
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    // For "Lib.Class.6.0" this goes from 4 down to 2, leaving {6, 0} as the version. "Lib.1" ends
    // with one named part, so it is returned whole with no version.
    std::size_t named = parts.size();
    while (named > 0 && IsNumber(parts[named - 1])) --named;
    version.clear();
    if (named < 2 || named == parts.size()) return progId;
    for (std::size_t i = named; i < parts.size(); ++i) {
        // Version parts are small; clamp anything absurd rather than overflow.
        int n = 0;
        // Digits are dropped once n passes 99999999, so n never exceeds 999999999 and fits a
        // 32-bit int.
        for (char c : parts[i]) n = n > 99999999 ? n : n * 10 + (c - '0');
        version.push_back(n);
    }
    // The parts are views into progId, so the pointer difference is the length up to the last
    // named part: 9 for "Lib.Class.6.0". The result is a view as well and lives no longer than the
    // caller's text.
    std::size_t len = static_cast<std::size_t>(parts[named - 1].data() + parts[named - 1].size() - progId.data());
    return progId.substr(0, len);
}

}  // namespace

// Built on first call, so registrars that run during static initialisation, in whatever order,
// find it ready.
ClassRegistry& ClassRegistry::Instance() {
    static ClassRegistry registry;
    return registry;
}

void ClassRegistry::Register(std::string_view progId, Factory factory) {
    std::vector<int> version;
    std::string_view independent = SplitVersion(progId, version);
    // Without a dot, rfind gives npos and npos + 1 wraps to 0, so the whole name is tested and "6"
    // is refused. "Lib.1" is refused too, as it has no version but ends in a number.
    if (progId.empty() || !factory || (version.empty() && IsNumber(progId.substr(progId.rfind('.') + 1))))
        throw ComError(E_INVALIDARG, kSource, "Invalid ProgID [" + std::string(progId) + "]");

    std::lock_guard lock(mutex_);
    // Overwrites an entry derived from a versioned name as well; with `derived` false, that name
    // no longer follows later versions.
    classes_[std::string(progId)] = Entry{std::string(progId), factory, version, false};
    if (version.empty()) return;
    // The version-independent name follows the highest version, unless it was itself
    // registered explicitly.
    auto it = classes_.find(independent);
    // Versions compare part by part as numbers, so {10} beats {9}. An equal version also passes,
    // which lets a repeated registration replace the factory under both names.
    if (it == classes_.end()) {
        classes_.emplace(std::string(independent), Entry{std::string(independent), factory, version, true});
    } else if (it->second.derived && it->second.version <= version) {
        it->second.factory = factory;
        it->second.version = version;
    }
}

ClassRegistry::Factory ClassRegistry::Find(std::string_view progId) const {
    std::lock_guard lock(mutex_);
    auto it = classes_.find(progId);
    return it == classes_.end() ? nullptr : it->second.factory;
}

bool ClassRegistry::IsRegistered(std::string_view progId) const {
    return Find(progId) != nullptr;
}

Ptr<Dispatch> ClassRegistry::TryCreate(std::string_view progId) const {
    // Find has released the lock by now, so a factory may itself use the registry; the mutex is
    // not recursive.
    Factory f = Find(progId);
    // Add-ins (shared libraries named in a registration folder) would be consulted here,
    // for a ProgID that no linked library registered.
    return f ? f() : nullptr;
}

std::vector<std::string> ClassRegistry::ProgIds() const {
    std::vector<std::string> out;
    {
        std::lock_guard lock(mutex_);
        // Derived names are left out, so a class registered only with a version is listed once.
        for (const auto& [name, e] : classes_)
            if (!e.derived) out.push_back(e.progId);
    }
    std::sort(out.begin(), out.end(), text::CaseInsensitiveLess());
    return out;
}

Ptr<Dispatch> CreateObject(std::string_view progId) {
    Ptr<Dispatch> obj = ClassRegistry::Instance().TryCreate(progId);
    if (!obj) {
        throw ComError(vb::CannotCreateObject, kSource,
                       std::string(VbErrorText(vb::CannotCreateObject)) + ": '" + std::string(progId) + "'");
    }
    return obj;
}

// May be called again after the registrar has run: it replaces both entries with the same
// factories.
void RegisterComClasses() {
    ClassRegistry& r = ClassRegistry::Instance();
    r.Register("VBA.Collection", &MakeDispatch<VbCollection>);
    r.Register("Scripting.Dictionary", &MakeDispatch<Dictionary>);
}

namespace {
const LibraryRegistrar registrar(&RegisterComClasses);
}  // namespace

}  // namespace bv::com
