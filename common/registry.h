// Registry: a place in the registry chosen by ClassKey (a root key), SectionKey (the key
// path below it, names joined by "\") and ValueKey (the value name, "" for the key's
// default value), and the tests, reads, writes, enumerations and deletions made there.
// Errors carry the source "<program>.cRegistry".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/com/dispatch_impl.h"
#include "platform/registry/registry_store.h"

namespace bv {

class Registry : public com::DispatchImpl<Registry> {
public:
    // Root keys as the Long values callers hold.
    static constexpr int32_t HKEY_CLASSES_ROOT = static_cast<int32_t>(registry::HKEY_CLASSES_ROOT);
    static constexpr int32_t HKEY_CURRENT_USER = static_cast<int32_t>(registry::HKEY_CURRENT_USER);
    static constexpr int32_t HKEY_LOCAL_MACHINE = static_cast<int32_t>(registry::HKEY_LOCAL_MACHINE);

    static const com::DispatchTable<Registry>& Table();

    // The key can be opened.
    bool KeyExists() const;
    // The key opens and holds the value ValueKey.
    bool ValueExists() const;
    // Creates the key (and the keys above it); 26001 when it cannot.
    bool CreateKey();
    // Deletes the key, which must have no subkeys; 26001 when it cannot.
    bool DeleteKey();
    // Deletes the value ValueKey; 26001 when the key does not open or the value cannot go.
    bool DeleteValue();
    // The data of ValueKey, ValueType set to its type: text for REG_SZ (REG_EXPAND_SZ with
    // environment variables expanded; REG_MULTI_SZ with its inner NULs), a Long for the
    // DWORD types, bytes (one more element than the data) for any other type. Default
    // when the key or value cannot be read.
    com::Variant Value();
    // Writes by ValueType: REG_SZ or REG_EXPAND_SZ as text (REG_EXPAND_SZ when it holds
    // "%" and another "%" at least two places later); REG_BINARY a whole byte array;
    // REG_DWORD or REG_DWORD_BIG_ENDIAN an Integer or Long as REG_DWORD (13 "Type
    // mismatch" for anything else). The key is created when missing.
    void SetValue(const com::Variant& value);
    // Value / subkey names of the key; true also when the key does not open (count 0).
    bool EnumerateValues(std::vector<std::string>& names, int32_t& count) const;
    bool EnumerateSections(std::vector<std::string>& sections, int32_t& count) const;
    // Shell file associations written to HKEY_CLASSES_ROOT and HKEY_LOCAL_MACHINE
    // "SOFTWARE\Classes".
    void CreateEXEAssociation(const std::string& exePath, const std::string& className,
                              const std::string& classDescription, const std::string& association,
                              const std::string& openMenuText, bool supportPrint, const std::string& printMenuText,
                              bool supportNew, const std::string& newMenuText, bool supportInstall,
                              const std::string& installMenuText, int32_t defaultIconIndex);
    // `items` holds triples of verb name, menu text and command.
    void CreateAdditionalEXEAssociations(const std::string& className, const com::Variant& items);

    int32_t ValueType() const noexcept { return valueType_; }
    void SetValueType(int32_t v) noexcept { valueType_ = v; }
    int32_t ClassKey() const noexcept { return classKey_; }
    void SetClassKey(int32_t v) noexcept { classKey_ = v; }
    const std::string& SectionKey() const noexcept { return sectionKey_; }
    void SetSectionKey(const std::string& v) { sectionKey_ = v; }
    const std::string& ValueKey() const noexcept { return valueKey_; }
    void SetValueKey(const std::string& v) { valueKey_ = v; }
    const com::Variant& Default() const noexcept { return default_; }
    void SetDefault(const com::Variant& v) { default_ = v; }
    // The value of the last successful write.
    const com::Variant& LastValue() const noexcept { return lastValue_; }

    // The four bytes of `v` in reverse order.
    static int32_t SwapLong(int32_t v) noexcept;
    // `s` with %NAME% replaced by the environment variable NAME (left as it is when unset).
    static std::string ExpandEnvStr(const std::string& s);

private:
    template <class F>
    auto Guard(F&& f) const -> decltype(f());
    registry::HKEY Root() const noexcept { return static_cast<registry::HKEY>(classKey_); }
    std::string Source() const;
    std::string SetFailureText(const com::Variant& value) const;
    void WriteClassValue(const std::string& s);
    bool EnumerateValuesRef(com::Variant& names, com::Variant& count) const;
    bool EnumerateSectionsRef(com::Variant& sections, com::Variant& count) const;

    int32_t classKey_ = HKEY_LOCAL_MACHINE;
    std::string sectionKey_;
    std::string valueKey_;
    com::Variant lastValue_;
    com::Variant default_;
    int32_t valueType_ = registry::REG_SZ;
};

}  // namespace bv
