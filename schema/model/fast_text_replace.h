// CFastTextReplace: replaces characters of a text by other texts from a table the caller
// fills first. Characters are Unicode code points; those below 256 with a one-character
// replacement are looked up in two arrays, every other one in a map.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "platform/com/dispatch_impl.h"
#include "platform/com/nullable_string.h"

namespace bv::schema {

class IFastTextReplace : public com::Dispatch {
public:
    virtual void AddReplacement(const com::NullableString& chr, const com::NullableString& replaceString) = 0;
    virtual com::NullableString replaceString(const com::NullableString& str) const = 0;
};

class CFastTextReplace final : public com::DispatchImpl<CFastTextReplace, IFastTextReplace> {
public:
    static constexpr std::string_view kClassName = "FastTextReplace";

    // Records that `chr` (exactly one character) becomes `replaceString`; a later call for
    // the same character replaces the earlier one.
    void AddReplacement(const com::NullableString& chr, const com::NullableString& replaceString) override;
    // `str` with every recorded character replaced once (replacements are not rescanned).
    com::NullableString replaceString(const com::NullableString& str) const override;

    static const com::DispatchTable<CFastTextReplace>& Table();

private:
    std::array<int32_t, 256> flags_{};
    std::array<char32_t, 256> single_{};
    std::map<char32_t, std::string> texts_;
};

}  // namespace bv::schema
